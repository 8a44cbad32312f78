#include "ppt/model/slide_removal.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ppt/model/node_lifetime.h"
#include "ppt/model/relationship_references.h"
#include "ppt/opc/package.h"
#include "ppt/opc/part_release.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

constexpr std::string_view kP14 = "http://schemas.microsoft.com/office/powerpoint/2010/main";

struct Reference {
    opc::Part* source;
    std::string id;
};

// Every relationship of a live part other than slide that points at slide.
std::vector<Reference> referencesTo(opc::Package& package, opc::Part& slide)
{
    std::vector<Reference> refs;
    for (opc::Part* part : package.parts()) {
        if (part == &slide)
            continue;
        for (const opc::Relationship& r : part->relationships().all())
            if (r.targetMode == opc::TargetMode::Internal && part->relatedPart(r.id) == &slide)
                refs.push_back({part, r.id});
    }
    return refs;
}

bool isRelationshipAttribute(pugi::xml_node element, pugi::xml_attribute attribute)
{
    const std::string_view name = attribute.name();
    const auto colon = name.find(':');
    return colon != std::string_view::npos &&
           ns::canonicalNamespace(xml::lookupNamespace(element, name.substr(0, colon))) == ns::rel;
}

// The elements of root naming the relationship, with the attribute that names it.
std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> namers(pugi::xml_node root, const std::string& id)
{
    std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> found;
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            if (id == a.value() && isRelationshipAttribute(element, a))
                found.emplace_back(element, a);
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return found;
}

bool isHyperlink(pugi::xml_node element)
{
    const std::string_view local = xml::localName(element);
    return (local == "hlinkClick" || local == "hlinkMouseOver" || local == "hlinkHover") &&
           ns::canonicalNamespace(xml::namespaceUri(element)) == ns::dml;
}

bool isSlideListEntry(pugi::xml_node element)
{
    const std::string_view local = xml::localName(element);
    return (local == "sldId" || local == "sld") && ns::canonicalNamespace(xml::namespaceUri(element)) == ns::pml;
}

// Removes what in source's XML named the relationship to the deleted slide: slide-list
// entries (the slide list, custom shows, the outline view) and hyperlinks go; any other
// attribute naming it is dropped. Returns the slide ids (p:sldId id) of removed entries.
std::vector<std::string> dropReferences(opc::Part& source, const std::string& id)
{
    std::vector<std::string> slideIds;
    std::unordered_set<std::string> released;
    for (auto [element, attribute] : namers(source.xml().document_element(), id)) {
        if (isSlideListEntry(element)) {
            if (xml::localName(element) == "sldId")
                slideIds.emplace_back(element.attribute("id").value());
            element.parent().remove_child(element);
        } else if (isHyperlink(element)) {
            // A sound played on the click may go with the link.
            for (const std::string& inner : relationshipIdsIn(element))
                released.insert(inner);
            element.parent().remove_child(element);
        } else {
            element.remove_attribute(attribute);
        }
    }
    source.removeRelationship(id);
    released.erase(id);
    releaseRelationships(source, released);
    source.markChanged();
    return slideIds;
}

// Section lists (p14:sectionLst) name slides by their slide id.
void dropFromSections(opc::Part& presentation, const std::vector<std::string>& slideIds)
{
    if (slideIds.empty())
        return;
    const std::unordered_set<std::string> ids(slideIds.begin(), slideIds.end());
    const pugi::xml_node extLst = xml::child(presentation.xml().document_element(), ns::pml, "extLst");
    std::vector<pugi::xml_node> doomed;
    std::vector<pugi::xml_node> pending{extLst};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (xml::is(element, kP14, "sldId") && ids.count(element.attribute("id").value())) {
            doomed.push_back(element);
            continue;
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    for (pugi::xml_node element : doomed)
        element.parent().remove_child(element);
}

} // namespace

void removeSlide(opc::Part& presentation, opc::Part& slide)
{
    opc::Package& package = slide.package();
    // Everything that can fail is read before anything changes.
    const std::vector<Reference> refs = referencesTo(package, slide);
    for (const Reference& ref : refs)
        ref.source->xml();
    std::vector<opc::Part*> targets;
    for (const opc::Relationship& r : slide.relationships().all())
        if (r.targetMode == opc::TargetMode::Internal)
            if (opc::Part* target = slide.relatedPart(r.id); target && target != &slide)
                targets.push_back(target);

    std::vector<std::string> slideIds;
    for (const Reference& ref : refs) {
        std::vector<std::string> ids = dropReferences(*ref.source, ref.id);
        if (ref.source == &presentation)
            slideIds.insert(slideIds.end(), ids.begin(), ids.end());
    }
    dropFromSections(presentation, slideIds);
    package.removePart(slide);
    noteNodesRemoved();
    opc::removeUnreachableParts(package, targets);
}

} // namespace ppt::model
