#include "ppt/model/layout_match.h"

#include <vector>

#include "ppt/model/presentation_part.h"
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
    if (!sourceLayout)
        return layouts.front();
    const std::string type = layoutType(*sourceLayout);
    const std::string name = layoutName(*sourceLayout);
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
    if (sameType)
        return sameType;
    if (sameName)
        return sameName;
    return layouts.front();
}

} // namespace ppt::model
