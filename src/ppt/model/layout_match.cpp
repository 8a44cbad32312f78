#include "ppt/model/layout_match.h"

#include <vector>

#include "ppt/model/presentation_part.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

std::string layoutType(opc::Part& layout)
{
    const pugi::xml_attribute type = xml::attribute(layout.xml().document_element(), {}, "type");
    return type ? type.value() : "cust";
}

std::string layoutName(opc::Part& layout)
{
    const pugi::xml_node cSld = xml::child(layout.xml().document_element(), xml::ns::pml, "cSld");
    return xml::attribute(cSld, {}, "name").value();
}

opc::Part* matchingLayout(opc::Part& master, opc::Part* sourceLayout)
{
    const std::vector<opc::Part*> layouts = layoutParts(master);
    if (layouts.empty())
        return nullptr;
    opc::Part* like = sourceLayout ? layoutLike(master, *sourceLayout) : nullptr;
    return like ? like : layouts.front();
}

opc::Part* layoutLike(opc::Part& master, opc::Part& sourceLayout)
{
    const std::vector<opc::Part*> layouts = layoutParts(master);
    const std::string type = layoutType(sourceLayout);
    const std::string name = layoutName(sourceLayout);
    opc::Part* sameType = nullptr;
    opc::Part* sameName = nullptr;
    for (opc::Part* layout : layouts) {
        const bool typeMatches = layoutType(*layout) == type;
        const bool nameMatches = !name.empty() && layoutName(*layout) == name;
        if (typeMatches && nameMatches)
            return layout;
        // Every user-made layout is of type "cust": for those only the name tells them apart.
        if (typeMatches && type != "cust" && !sameType)
            sameType = layout;
        if (nameMatches && !sameName)
            sameName = layout;
    }
    return sameType ? sameType : sameName;
}

void addLayoutToMaster(opc::Part& master, opc::Part& layout, std::uint32_t id)
{
    namespace ns = xml::ns;
    pugi::xml_node root = master.xml().document_element();
    pugi::xml_node list = xml::child(root, ns::pml, "sldLayoutIdLst");
    if (!list) {
        // The list follows p:clrMap in a master.
        const pugi::xml_node clrMap = xml::child(root, ns::pml, "clrMap");
        const pugi::xml_node after = clrMap ? clrMap.next_sibling() : pugi::xml_node();
        list = after ? xml::insertChildBefore(root, after, ns::pml, "sldLayoutIdLst", "p")
                     : xml::appendChild(root, ns::pml, "sldLayoutIdLst", "p");
    }
    pugi::xml_node entry = xml::appendChild(list, ns::pml, "sldLayoutId", "p");
    entry.append_attribute("id") = id;
    xml::setAttribute(entry, ns::rel, "id", master.addRelationship(opc::reltype::slideLayout, layout), "r");
    master.markChanged();
}

} // namespace ppt::model
