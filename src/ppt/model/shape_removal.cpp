#include "ppt/model/shape_removal.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "ppt/model/alternate_content.h"
#include "ppt/model/animation_targets.h"
#include "ppt/model/node_lifetime.h"
#include "ppt/model/relationship_references.h"
#include "ppt/model/shape_tree.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

bool isAlternative(pugi::xml_node node)
{
    return xml::is(node, ns::markupCompatibility, "Choice") || xml::is(node, ns::markupCompatibility, "Fallback");
}

// The element to take out of its container: the shape, or the mc:AlternateContent block it
// is a variant of (the other variant would show in its place), or its group when the shape
// is the group's last member.
pugi::xml_node removalUnit(pugi::xml_node shape)
{
    pugi::xml_node unit = shape;
    while (true) {
        while (isAlternative(unit.parent()) && isAlternateContent(unit.parent().parent()))
            unit = unit.parent().parent();
        const pugi::xml_node group = parentGroup(unit);
        if (!group || shapeElements(group).size() > 1)
            return unit;
        unit = group;
    }
}

// The ids (p:cNvPr id) of the shapes inside unit, which animations refer to.
std::unordered_set<std::string> shapeIdsIn(pugi::xml_node unit)
{
    std::unordered_set<std::string> ids;
    std::vector<pugi::xml_node> pending{unit};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (xml::localName(element) == "cNvPr" && ns::canonicalNamespace(xml::namespaceUri(element)) == ns::pml) {
            if (const char* id = element.attribute("id").value(); *id)
                ids.insert(id);
            continue;
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return ids;
}

// A diagram's drawing (the shapes PowerPoint drew for it) hangs off the part holding the
// diagram, but only the diagram's data part names that relationship (dsp:dataModelExt relId).
void addDiagramDrawings(opc::Part& part, pugi::xml_node unit, std::unordered_set<std::string>& ids)
{
    std::vector<pugi::xml_node> pending{unit};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (xml::is(element, ns::diagram, "relIds")) {
            const pugi::xml_attribute dm = xml::attribute(element, ns::rel, "dm");
            opc::Part* data = dm ? part.relatedPart(dm.value()) : nullptr;
            if (!data || data->isRemoved())
                continue;
            for (const pugi::xpath_node& relId : data->xml().select_nodes("//*[local-name()='dataModelExt']/@relId"))
                ids.insert(relId.attribute().value());
            continue;
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
}

} // namespace

void removeShape(opc::Part& part, pugi::xml_node shape)
{
    const pugi::xml_node unit = removalUnit(shape);
    std::unordered_set<std::string> named = relationshipIdsIn(unit);
    addDiagramDrawings(part, unit, named);
    const std::unordered_set<std::string> shapeIds = shapeIdsIn(unit);

    const pugi::xml_node root = part.xml().document_element();
    unit.parent().remove_child(unit);
    noteNodesRemoved();
    removeAnimationsOf(root, shapeIds);

    releaseRelationships(part, named);
}

} // namespace ppt::model
