/*
 * Finds a slide's comments through its relationships and takes single comments out of their lists.
 * An entry pairs a list part with a node handle into that part's XML, so it is spent once
 * removeComment has used it. When the last comment goes, the slide's XML references to the list
 * are cleared first and the relationships released after.
 */
#include "ppt/model/comments.h"

#include <string>
#include <unordered_set>

#include "ppt/model/node_lifetime.h"
#include "ppt/model/relationship_references.h"
#include "ppt/opc/part.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/opc/relationships.h"
#include "ppt/xml/element.h"

namespace ppt::model {

namespace {

namespace rt = opc::reltype;

// Compares the local name alone, so p:cm and p188:cm both count.
bool isComment(pugi::xml_node node)
{
    return node.type() == pugi::node_element && xml::localName(node) == "cm";
}

void addComments(std::vector<CommentEntry>& into, opc::Part& slide, std::string_view type)
{
    for (opc::Part* list : slide.relatedParts(type)) {
        if (!list || list->isRemoved())
            continue;
        for (pugi::xml_node cm = list->xml().document_element().first_child(); cm; cm = cm.next_sibling())
            if (isComment(cm))
                into.push_back({list, cm});
    }
}

// The slide's p:ext elements that name one of ids (the modern comment reference); an
// extension list left empty goes too.
bool removeExtensionsNaming(pugi::xml_node root, const std::unordered_set<std::string>& ids)
{
    bool removed = false;
    for (pugi::xml_node extLst = root.first_child(); extLst;) {
        // The sibling is taken beforehand because extLst may be removed below, and a removed node
        // cannot lead on to the next.
        const pugi::xml_node nextList = extLst.next_sibling();
        if (extLst.type() == pugi::node_element && xml::localName(extLst) == "extLst") {
            for (pugi::xml_node ext = extLst.first_child(); ext;) {
                const pugi::xml_node next = ext.next_sibling();
                const std::unordered_set<std::string> named = relationshipIdsIn(ext);
                for (const std::string& id : ids)
                    if (named.count(id)) {
                        extLst.remove_child(ext);
                        removed = true;
                        // One match is enough; going on could remove the same element twice.
                        break;
                    }
                ext = next;
            }
            // Whitespace or other text left between the elements does not keep the list alive.
            if (!extLst.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
                root.remove_child(extLst);
        }
        extLst = nextList;
    }
    return removed;
}

} // namespace

std::vector<CommentEntry> slideComments(opc::Part& slide)
{
    std::vector<CommentEntry> comments;
    addComments(comments, slide, rt::comments);
    addComments(comments, slide, rt::modernComment);
    return comments;
}

void removeComment(opc::Part& slide, const CommentEntry& entry)
{
    opc::Part& list = *entry.list;
    pugi::xml_node root = list.xml().document_element();
    root.remove_child(entry.comment);
    noteNodesRemoved();
    list.markChanged();
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (isComment(n))
            return;

    // The list is empty: the slide lets go of it.
    std::unordered_set<std::string> ids;
    // Ids are chosen by the part they lead to, because a slide may relate to several lists and the
    // others have to stay. Two relationships to the same list give both ids.
    for (std::string_view type : {rt::comments, rt::modernComment})
        for (const opc::Relationship* r : slide.relationships().ofType(type))
            if (slide.relatedPart(r->id) == &list)
                ids.insert(r->id);
    if (removeExtensionsNaming(slide.xml().document_element(), ids))
        noteNodesRemoved();
    slide.markChanged();
    releaseRelationships(slide, ids);
}

} // namespace ppt::model
