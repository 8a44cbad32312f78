#include "ppt/model/background.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "ppt/model/relationship_references.h"
#include "ppt/model/slide_part.h"
#include "ppt/opc/package.h"
#include "ppt/opc/part_release.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

bool isFill(pugi::xml_node node)
{
    if (ns::canonicalNamespace(xml::namespaceUri(node)) != ns::dml)
        return false;
    const std::string_view local = xml::localName(node);
    return local == "noFill" || local == "solidFill" || local == "gradFill" || local == "blipFill" ||
           local == "pattFill" || local == "grpFill";
}

pugi::xml_node commonSlideData(opc::Part& part)
{
    return xml::child(part.xml().document_element(), ns::pml, "cSld");
}

// The colour element of a theme style reference, as a solid fill's colour.
void solidFrom(pugi::xml_node fill, pugi::xml_node bgRef)
{
    for (pugi::xml_node colour : bgRef.children()) {
        if (colour.type() == pugi::node_element) {
            fill.append_copy(colour);
            return;
        }
    }
    xml::setAttribute(xml::appendChild(fill, ns::dml, "srgbClr", "a"), {}, "val", "FFFFFF");
}

} // namespace

pugi::xml_node background(opc::Part& part)
{
    return xml::child(commonSlideData(part), ns::pml, "bg");
}

pugi::xml_node ensureBackgroundProperties(opc::Part& part)
{
    pugi::xml_node cSld = commonSlideData(part);
    pugi::xml_node bg = xml::child(cSld, ns::pml, "bg");
    if (pugi::xml_node props = xml::child(bg, ns::pml, "bgPr"))
        return props;
    pugi::xml_node bgRef = xml::child(bg, ns::pml, "bgRef");
    if (!bg)
        bg = xml::insertChildBefore(cSld, cSld.first_child(), ns::pml, "bg", "p");
    pugi::xml_node props = xml::insertChildBefore(bg, bg.first_child(), ns::pml, "bgPr", "p");
    pugi::xml_node fill = xml::appendChild(props, ns::dml, "solidFill", "a");
    solidFrom(fill, bgRef);
    xml::appendChild(props, ns::dml, "effectLst", "a");
    if (bgRef)
        bg.remove_child(bgRef);
    return props;
}

pugi::xml_node backgroundFill(pugi::xml_node properties)
{
    for (pugi::xml_node child : properties.children()) {
        if (isFill(child))
            return child;
    }
    return {};
}

pugi::xml_node replaceBackgroundFill(pugi::xml_node properties, std::string_view kind,
                                     std::unordered_set<std::string>& oldIds)
{
    const pugi::xml_node old = backgroundFill(properties);
    pugi::xml_node fill;
    if (old) {
        oldIds.merge(relationshipIdsIn(old));
        fill = xml::insertChildBefore(properties, old, ns::dml, kind, "a");
        properties.remove_child(old);
    } else {
        fill = xml::insertChildBefore(properties, properties.first_child(), ns::dml, kind, "a");
    }
    if (!xml::child(properties, ns::dml, "effectLst") && !xml::child(properties, ns::dml, "effectDag"))
        properties.insert_child_after(xml::qualifiedName(properties, ns::dml, "effectLst", "a").c_str(), fill);
    return fill;
}

bool removeBackground(opc::Part& part)
{
    pugi::xml_node bg = background(part);
    if (!bg)
        return false;
    const std::unordered_set<std::string> ids = relationshipIdsIn(bg);
    bg.parent().remove_child(bg);
    releaseRelationships(part, ids);
    return true;
}

bool copyInheritedBackground(opc::Part& part)
{
    if (background(part))
        return false;
    opc::Part* from = inheritancePart(part);
    pugi::xml_node source;
    for (int level = 0; from && !from->isRemoved() && level < 2 && !source; ++level) {
        source = background(*from);
        if (!source)
            from = inheritancePart(*from);
    }
    if (!source)
        return false;
    pugi::xml_node cSld = commonSlideData(part);
    pugi::xml_node copy = cSld.insert_copy_before(source, cSld.first_child());
    // A picture background names the picture by the source's relationship; the copy needs its own.
    std::vector<pugi::xml_node> pending{copy};
    while (!pending.empty()) {
        pugi::xml_node element = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a : element.attributes()) {
            const std::string_view name = a.name();
            const auto colon = name.find(':');
            if (colon == std::string_view::npos ||
                ns::canonicalNamespace(xml::lookupNamespace(element, name.substr(0, colon))) != ns::rel)
                continue;
            const opc::Relationship* rel = from->relationships().find(a.value());
            opc::Part* target = rel ? from->relatedPart(a.value()) : nullptr;
            if (!target) {
                a.set_value("");
                continue;
            }
            std::string id = part.findRelationship(rel->type, *target);
            if (id.empty())
                id = part.addRelationship(rel->type, *target);
            a.set_value(id.c_str());
        }
        for (pugi::xml_node child : element.children())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return true;
}

bool showsMasterShapes(opc::Part& slide)
{
    const pugi::xml_attribute a = xml::attribute(slide.xml().document_element(), {}, "showMasterSp");
    return !a || a.as_bool();
}

bool setShowsMasterShapes(opc::Part& slide, bool shown)
{
    if (showsMasterShapes(slide) == shown)
        return false;
    pugi::xml_node root = slide.xml().document_element();
    if (shown)
        root.remove_attribute(xml::attribute(root, {}, "showMasterSp"));
    else
        xml::setAttribute(root, {}, "showMasterSp", "0");
    return true;
}

} // namespace ppt::model
