#pragma once
// Copying parts from one package into another: a part, its relationships and the parts they
// reach, under names that are free in the destination. A copy is planned first, reading
// everything it needs from the source (which may fail), and committed afterwards, which only
// adds to the destination: a source that cannot be read leaves the destination as it was.
//
// Copied parts keep their relationship ids, so the r:id references in their XML stay valid
// without being rewritten. Pictures, sounds and videos that the destination (or this copy)
// holds already are shared, not stored twice.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "ppt/opc/package.h"

namespace ppt::model {

class MediaIndex;

// What becomes of one relationship of a part being copied.
struct RelationshipChoice {
    enum class Kind {
        Default,     // copy the target along (or share it, for media), keep external ones
        ToExisting,  // point at a part the destination has already
        ToPlanned,   // point at a part of this copy
        Drop,        // leave the relationship out
    };
    Kind kind = Kind::Default;
    opc::Part* existing = nullptr;
    int planned = -1;

    static RelationshipChoice toExisting(opc::Part* part) { return {Kind::ToExisting, part, -1}; }
    static RelationshipChoice toPlanned(int index) { return {Kind::ToPlanned, nullptr, index}; }
    static RelationshipChoice drop() { return {Kind::Drop, nullptr, -1}; }
};

// Decides for a relationship of `from` (a source part) whose target is `target` (nullptr for
// an external one, or one that names no part).
using RelationshipPolicy =
    std::function<RelationshipChoice(opc::Part& from, const opc::Relationship& relationship, opc::Part* target)>;

class PartCopier {
public:
    // media: the destination's index of pictures and media (nullptr: nothing is shared).
    PartCopier(opc::Package& destination, opc::Package& source, MediaIndex* media);

    // Plans a copy of a source part under a free name made from its own ("image3.png" becomes
    // "imageN.png"), or from namePattern ("/ppt/slides/slide%1.xml"); its relationships are
    // planned by planRelationships. Returns the planned part's index.
    int reserve(opc::Part& source, std::string_view namePattern = {});
    // Plans the relationships of a reserved part and, depth first, the parts they reach.
    void planRelationships(int index, const RelationshipPolicy& policy = {});
    // reserve and planRelationships in one.
    int copy(opc::Part& source, const RelationshipPolicy& policy = {}, std::string_view namePattern = {});
    // A new part that has no source (a list the destination lacks).
    int create(std::string_view namePattern, std::string_view contentType, std::string data);
    // Adds a relationship to a planned part, towards another planned part; returns its id.
    std::string relate(int from, std::string_view type, int to);

    // Adds a relationship to a planned part, towards a part of the destination.
    std::string relateToExisting(int from, std::string_view type, opc::Part& to);
    // Whether the planned part keeps the source relationship of that id (false: dropped).
    bool keepsRelationship(int index, std::string_view id) const;
    // Whether the planned part has a relationship of the type.
    bool hasRelationshipOfType(int index, std::string_view type) const;

    // The planned copy of a source part, or -1.
    int plannedCopyOf(const opc::Part& source) const;
    const opc::PartName& plannedName(int index) const;
    // The planned part's XML, parsed from the source bytes on first use, for edits before commit.
    pugi::xml_document& xml(int index);

    // Adds every planned part with its relationships to the destination. Makes no change
    // that can fail halfway.
    void commit();
    // The destination part made for a planned one (after commit).
    opc::Part& committed(int index) const;

    opc::Package& destination() const { return destination_; }
    opc::Package& source() const { return source_; }

private:
    struct PlannedRelationship {
        opc::Relationship relationship;  // target text kept for external and unresolved ones
        int planned = -1;
        opc::Part* existing = nullptr;
    };
    struct Planned {
        opc::PartName name;
        std::string contentType;
        std::string data;
        std::unique_ptr<pugi::xml_document> xml;
        std::vector<PlannedRelationship> relationships;
        opc::Part* source = nullptr;
        opc::Part* committed = nullptr;
    };

    opc::PartName freeName(std::string_view pattern);
    std::string freeId(const Planned& p) const;
    PlannedRelationship planOne(opc::Part& from, const opc::Relationship& r, const RelationshipPolicy& policy);
    int sharedMedia(opc::Part& target, const opc::Relationship& r, opc::Part*& existing);

    opc::Package& destination_;
    opc::Package& source_;
    MediaIndex* media_;
    std::vector<Planned> planned_;
    std::unordered_map<const opc::Part*, int> bySource_;
    std::unordered_set<std::string> reservedKeys_;
    std::unordered_map<std::string, unsigned> nextNumber_;      // per name pattern
    std::unordered_multimap<std::size_t, int> plannedMedia_;   // media of this copy, by content hash
};

// "/ppt/media/image%1.png" for "/ppt/media/image12.png": the pattern new names of the kind
// are made from.
std::string namePatternOf(const opc::PartName& name);

} // namespace ppt::model
