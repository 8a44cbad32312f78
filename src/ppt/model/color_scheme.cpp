#include "ppt/model/color_scheme.h"

#include <array>

#include "ppt/model/design_copy.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/document.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

constexpr std::array<std::string_view, 12> kSlots{"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                                  "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};

// The master's p:clrMap, or the slide's own map when its override carries one.
pugi::xml_node colorMapOf(opc::Part& slide)
{
    const pugi::xml_node override = colorMapOverride(slide);
    if (pugi::xml_node own = xml::child(override, ns::dml, "overrideClrMapping"))
        return own;
    opc::Part* master = masterOfSlide(slide);
    return master ? xml::child(master->xml().document_element(), ns::pml, "clrMap") : pugi::xml_node();
}

std::int64_t colorValue(pugi::xml_node slot)
{
    for (pugi::xml_node c = slot.first_child(); c; c = c.next_sibling()) {
        const std::string_view local = xml::localName(c);
        const char* hex = local == "srgbClr" ? xml::attribute(c, {}, "val").value()
                          : local == "sysClr" ? xml::attribute(c, {}, "lastClr").value()
                                              : "";
        if (std::string_view(hex).size() == 6)
            return std::strtol(hex, nullptr, 16);
    }
    return -1;
}

} // namespace

opc::Part* themeOfMaster(opc::Part& master)
{
    opc::Part* theme = master.firstRelatedPart(opc::reltype::theme);
    return theme && !theme->isRemoved() ? theme : nullptr;
}

pugi::xml_node themeColorScheme(opc::Part& theme)
{
    return xml::child(xml::child(theme.xml().document_element(), ns::dml, "themeElements"), ns::dml, "clrScheme");
}

std::string colorSchemeKey(pugi::xml_node clrScheme)
{
    std::string key;
    for (std::string_view slot : kSlots) {
        key += slot;
        key += '=';
        key += std::to_string(colorValue(xml::child(clrScheme, ns::dml, slot)));
        key += ';';
    }
    return key;
}

pugi::xml_node colorMapOverride(opc::Part& slide)
{
    return xml::child(slide.xml().document_element(), ns::pml, "clrMapOvr");
}

bool setColorMapOverride(opc::Part& slide, pugi::xml_node override)
{
    pugi::xml_node root = slide.xml().document_element();
    pugi::xml_node own = xml::child(root, ns::pml, "clrMapOvr");
    if (!override) {
        if (!own)
            return false;
        root.remove_child(own);
        return true;
    }
    // p:clrMapOvr follows p:cSld in a slide.
    pugi::xml_node copy;
    if (own) {
        copy = root.insert_copy_before(override, own);
        root.remove_child(own);
    } else if (pugi::xml_node cSld = xml::child(root, ns::pml, "cSld")) {
        copy = root.insert_copy_after(override, cSld);
    } else {
        copy = root.append_copy(override);
    }
    // The copy keeps the source's prefixes; make sure they mean the same here.
    copy.set_name(xml::qualifiedName(root, ns::pml, "clrMapOvr", "p").c_str());
    for (pugi::xml_node c = copy.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            c.set_name(xml::qualifiedName(root, ns::dml, xml::localName(c), "a").c_str());
    return true;
}

std::int64_t slideColor(opc::Part& slide, std::string_view role)
{
    opc::Part* master = masterOfSlide(slide);
    opc::Part* theme = master ? themeOfMaster(*master) : nullptr;
    if (!theme)
        return -1;
    std::string slot(role);
    if (role == "bg1" || role == "tx1" || role == "bg2" || role == "tx2") {
        const pugi::xml_attribute mapped = xml::attribute(colorMapOf(slide), {}, role);
        slot = mapped ? mapped.value() : (role == "bg1" ? "lt1" : role == "tx1" ? "dk1" : role == "bg2" ? "lt2" : "dk2");
    }
    return colorValue(xml::child(themeColorScheme(*theme), ns::dml, slot));
}

void replaceColorScheme(pugi::xml_document& theme, pugi::xml_node scheme)
{
    pugi::xml_node elements = xml::child(theme.document_element(), ns::dml, "themeElements");
    pugi::xml_node own = xml::child(elements, ns::dml, "clrScheme");
    if (!own || !scheme)
        return;
    pugi::xml_node copy = elements.insert_copy_before(scheme, own);
    elements.remove_child(own);
    std::vector<pugi::xml_node> stack{copy};
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        n.set_name((std::string(xml::qualifiedName(elements, ns::dml, xml::localName(n), "a"))).c_str());
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                stack.push_back(c);
    }
}

} // namespace ppt::model
