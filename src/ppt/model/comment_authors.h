#pragma once
// Comment authors are listed once per presentation: ppt/commentAuthors.xml for the classic
// comments, ppt/authors.xml for the threaded (modern) ones. Comments copied from another
// presentation name authors of the source's list; this makes them name authors of the
// destination's list, adding the authors it lacks, so that no comment loses its author.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ppt/opc/package.h"

namespace ppt::model {

class PartCopier;

class CommentAuthorMerge {
public:
    explicit CommentAuthorMerge(PartCopier& copier);
    ~CommentAuthorMerge();

    // Rewrites a planned copy of a classic comment list (p:cmLst): author ids of the
    // destination's list, comment numbers that are new for their author.
    void classicComments(int planned);
    // Rewrites a planned copy of a modern comment list: the slide it names becomes newSlideId.
    void modernComments(int planned, unsigned newSlideId);

    // Writes the author lists the comments need, after the copier's commit.
    void commit();

private:
    struct AuthorList {
        opc::Part* existing = nullptr;                 // the destination's list part, if any
        std::unique_ptr<pugi::xml_document> doc;       // the list as it will be
        bool changed = false;
    };
    AuthorList& list(AuthorList& target, std::string_view relationshipType, const char* rootXml);
    pugi::xml_node sourceAuthor(std::string_view relationshipType, std::string_view id);
    void write(AuthorList& list, std::string_view relationshipType, std::string_view contentType,
               std::string_view namePattern);

    PartCopier& copier_;
    AuthorList classic_;
    AuthorList modern_;
    std::unique_ptr<pugi::xml_document> noSourceList_;
};

} // namespace ppt::model
