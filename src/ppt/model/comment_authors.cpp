/*
 * Brings comments of a source presentation into a destination by matching their authors against
 * the destination's author list. Each kind of list is loaded on first use into a document of its
 * own, edited while comments are rewritten and stored by commit, so the destination's part keeps
 * its old bytes until then. Classic authors are matched by name and initials and take a
 * destination number; modern authors are matched by id and keep it. The rewriting works on the
 * copier's planned XML, so it comes before the copier's commit, and this class's commit after it.
 */
#include "ppt/model/comment_authors.h"

#include <algorithm>
#include <string_view>

#include "ppt/model/part_copy.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/document.h"
#include "ppt/xml/element.h"

namespace ppt::model {

namespace {

namespace rt = opc::reltype;

// The empty list that list() parses when the destination has none. New entries take their prefix
// from this root, so its name and its namespace declaration have to agree.
constexpr const char* kClassicRoot =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:cmAuthorLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"/>";
constexpr const char* kModernRoot =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p188:authorLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p188=\"http://schemas.microsoft.com/office/powerpoint/2018/8/main\"/>";
constexpr std::string_view kClassicType = "application/vnd.openxmlformats-officedocument.presentationml.commentAuthors+xml";
constexpr std::string_view kModernType = "application/vnd.ms-powerpoint.authors+xml";

// Throws invalidPackage when the bytes do not parse; name serves the message alone. The document
// lives on the heap, so node handles into it stay valid when its owner is moved.
std::unique_ptr<pugi::xml_document> parsed(std::string_view bytes, const std::string& name)
{
    auto doc = std::make_unique<pugi::xml_document>();
    const xml::ParseOutcome outcome = xml::parse(*doc, bytes);
    if (!outcome.ok)
        throw opc::invalidPackage(QStringLiteral("部件 %1 不是有效的 XML：%2")
                                      .arg(QString::fromStdString(name), QString::fromStdString(outcome.error)));
    return doc;
}

// Elements of the list by local name, whatever prefix the file gives the namespace.
std::vector<pugi::xml_node> elements(pugi::xml_node parent, std::string_view local)
{
    // The result is a snapshot: an author appended later is not in it, which is why both rewriting
    // methods ask again for each comment.
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && xml::localName(n) == local)
            result.push_back(n);
    return result;
}

// The name the file uses for an element of the list's namespace ("p:cmAuthor").
std::string sameNamespace(pugi::xml_node root, std::string_view local)
{
    // The prefix is cut from the root's name together with its colon: "p:cmAuthorLst" gives
    // "p:cmAuthor", while a root without a prefix gives plain "cmAuthor".
    const std::string_view name = root.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string(local) : std::string(name.substr(0, colon + 1)) + std::string(local);
}

} // namespace

CommentAuthorMerge::CommentAuthorMerge(PartCopier& copier) : copier_(copier) {}
CommentAuthorMerge::~CommentAuthorMerge() = default;

// Loads target once and returns the same document on later calls, so authors added for one slide's
// comments are found for the next slide's.
CommentAuthorMerge::AuthorList& CommentAuthorMerge::list(AuthorList& target, std::string_view relationshipType,
                                                          const char* rootXml)
{
    if (target.doc)
        return target;
    target.existing = copier_.destination().mainPart().firstRelatedPart(relationshipType);
    target.doc = target.existing ? parsed(target.existing->bytes(), target.existing->name().str()) : parsed(rootXml, "");
    return target;
}

// Gives an empty node when the source has no list or the id is not in it. Callers can go on with
// that, since the attributes of an empty node read as empty strings.
pugi::xml_node CommentAuthorMerge::sourceAuthor(std::string_view relationshipType, std::string_view id)
{
    opc::Part* sourceList = copier_.source().mainPart().firstRelatedPart(relationshipType);
    if (!sourceList)
        return {};
    const std::string_view local = rt::sameRelationshipType(relationshipType, rt::authors) ? "author" : "cmAuthor";
    for (pugi::xml_node author : elements(sourceList->xml().document_element(), local))
        if (std::string_view(xml::attribute(author, {}, "id").value()) == id)
            return author;
    return {};
}

// Ids are numbered separately in each presentation, so id 0 may be one person in the source and
// another in the destination; hence the match by name and initials. Comments whose source author
// is missing share one entry with both strings empty.
void CommentAuthorMerge::classicComments(int planned)
{
    AuthorList& authors = list(classic_, rt::commentAuthors, kClassicRoot);
    pugi::xml_node root = authors.doc->document_element();
    const std::string authorName = sameNamespace(root, "cmAuthor");
    for (pugi::xml_node cm : elements(copier_.xml(planned).document_element(), "cm")) {
        // The source's authorId is read here, before the end of the loop overwrites it with the
        // destination's.
        const pugi::xml_node from = sourceAuthor(rt::commentAuthors, xml::attribute(cm, {}, "authorId").value());
        const std::string name = xml::attribute(from, {}, "name").value();
        const std::string initials = xml::attribute(from, {}, "initials").value();
        pugi::xml_node to;
        unsigned highest = 0;
        bool any = false;
        for (pugi::xml_node author : elements(root, "cmAuthor")) {
            highest = std::max(highest, xml::attribute(author, {}, "id").as_uint());
            any = true;
            if (!to && name == xml::attribute(author, {}, "name").value() &&
                initials == xml::attribute(author, {}, "initials").value())
                to = author;
        }
        // The new id is one above the highest, so gaps are not refilled: ids 0 and 3 give 4, and
        // an empty list starts at 0. The colour index is the count before the append modulo 8, so
        // the ninth author gets 0 again.
        if (!to) {
            const std::size_t count = elements(root, "cmAuthor").size();
            to = root.append_child(authorName.c_str());
            to.append_attribute("id") = any ? highest + 1 : 0;
            to.append_attribute("name") = name.c_str();
            to.append_attribute("initials") = initials.c_str();
            to.append_attribute("lastIdx") = 0;
            to.append_attribute("clrIdx") = static_cast<unsigned>(count % 8);
        }
        // Comment numbers count up per author; a copied comment takes the next one.
        pugi::xml_attribute lastIdx = xml::attribute(to, {}, "lastIdx");
        if (!lastIdx)
            lastIdx = to.append_attribute("lastIdx");
        // With lastIdx at 7 the comment gets idx 8 and the author's lastIdx becomes 8, so that
        // author's next comment gets 9.
        const unsigned next = lastIdx.as_uint() + 1;
        lastIdx.set_value(next);
        pugi::xml_attribute idx = xml::attribute(cm, {}, "idx");
        if (!idx)
            idx = cm.append_attribute("idx");
        idx.set_value(next);
        pugi::xml_attribute authorId = xml::attribute(cm, {}, "authorId");
        if (!authorId)
            authorId = cm.append_attribute("authorId");
        authorId.set_value(xml::attribute(to, {}, "id").value());
        authors.changed = true;
    }
}

void CommentAuthorMerge::modernComments(int planned, unsigned newSlideId)
{
    AuthorList& authors = list(modern_, rt::authors, kModernRoot);
    pugi::xml_node root = authors.doc->document_element();
    const std::string authorName = sameNamespace(root, "author");
    // Walks the whole comment list: replies name authors too, and every comment names its slide.
    std::vector<pugi::xml_node> stack{copier_.xml(planned).document_element()};
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        // Children are pushed before the checks below, so elements under one that is skipped by
        // continue are still visited.
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                stack.push_back(c);
        if (xml::localName(node) == "sldMk") {
            if (pugi::xml_attribute id = xml::attribute(node, {}, "sldId"))
                id.set_value(newSlideId);
            continue;
        }
        const pugi::xml_attribute authorId = xml::attribute(node, {}, "authorId");
        if (!authorId)
            continue;
        const std::string_view id = authorId.value();
        const std::vector<pugi::xml_node> known = elements(root, "author");
        const bool present = std::any_of(known.begin(), known.end(), [&](pugi::xml_node a) {
            return std::string_view(xml::attribute(a, {}, "id").value()) == id;
        });
        if (present)
            continue;
        // The attributes are copied as they stand, id included, so the comment itself needs no
        // rewriting. For an author the source does not list, an entry with the id alone is added,
        // and later comments by that author find it present.
        const pugi::xml_node from = sourceAuthor(rt::authors, id);
        pugi::xml_node to = root.append_child(authorName.c_str());
        if (from)
            for (pugi::xml_attribute a : from.attributes())
                to.append_attribute(a.name()) = a.value();
        else
            to.append_attribute("id") = std::string(id).c_str();
        authors.changed = true;
    }
}

void CommentAuthorMerge::write(AuthorList& list, std::string_view relationshipType, std::string_view contentType,
                               std::string_view namePattern)
{
    // No document means no comment list of this kind was rewritten; an unchanged one already held
    // the authors that were needed.
    if (!list.doc || !list.changed)
        return;
    opc::Package& destination = copier_.destination();
    if (list.existing) {
        list.existing->setBytes(xml::serialize(*list.doc));
        return;
    }
    // The list's usual name when it is free ("/ppt/commentAuthors.xml"), else a numbered one.
    std::string usual(namePattern);
    // The pattern has to contain "%1": without it find gives npos, for which erase throws
    // out_of_range.
    usual.erase(usual.find("%1"), 2);
    const auto plain = opc::PartName::parse(usual);
    const opc::PartName name = plain && !destination.part(*plain) ? *plain : destination.nextPartName(namePattern);
    opc::Part& part = destination.addPart(name, contentType, xml::serialize(*list.doc));
    // list() finds an author list through this relationship of the main part; an existing list was
    // found that way and needs no new one.
    destination.mainPart().addRelationship(relationshipType, part);
}

void CommentAuthorMerge::commit()
{
    write(classic_, rt::commentAuthors, kClassicType, "/ppt/commentAuthors%1.xml");
    write(modern_, rt::authors, kModernType, "/ppt/authors%1.xml");
}

} // namespace ppt::model
