#include "ppt/model/animation_targets.h"

#include <string_view>
#include <vector>

#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

bool isPml(pugi::xml_node node, std::string_view local)
{
    return node.type() == pugi::node_element && xml::localName(node) == local &&
           ns::canonicalNamespace(xml::namespaceUri(node)) == ns::pml;
}

// Time nodes: the containers and the behaviours a time-node list holds.
bool isTimeNode(pugi::xml_node node)
{
    for (std::string_view local : {"par", "seq", "excl", "anim", "animClr", "animEffect", "animMotion", "animRot",
                                   "animScale", "cmd", "set", "audio", "video"})
        if (isPml(node, local))
            return true;
    return false;
}

bool hasElementChild(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

// The first element below timing naming one of the shapes as its target (p:spTgt, p:inkTgt).
pugi::xml_node firstTargetIn(pugi::xml_node timing, const std::unordered_set<std::string>& ids)
{
    std::vector<pugi::xml_node> pending{timing};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if ((isPml(element, "spTgt") || isPml(element, "inkTgt")) && ids.count(element.attribute("spid").value()))
            return element;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return {};
}

// Removes node, a time node, and every ancestor time node left without children. Returns
// false when the walk reached the top of the tree: the whole timing is to go.
bool removeTimeNode(pugi::xml_node node)
{
    while (true) {
        pugi::xml_node list = node.parent();
        list.remove_child(node);
        if (hasElementChild(list))
            return true;
        if (isPml(list, "subTnLst")) {
            list.parent().remove_child(list);  // optional: an empty one may simply go
            return true;
        }
        if (!isPml(list, "childTnLst"))
            return false;  // p:tnLst, or markup the walk does not know
        const pugi::xml_node cTn = list.parent();
        node = cTn.parent();
        if (!isTimeNode(node))
            return false;
    }
}

void removeBuildEntries(pugi::xml_node timing, const std::unordered_set<std::string>& ids)
{
    pugi::xml_node bldLst = xml::child(timing, ns::pml, "bldLst");
    if (!bldLst)
        return;
    for (pugi::xml_node entry = bldLst.first_child(); entry;) {
        const pugi::xml_node next = entry.next_sibling();
        if (entry.type() == pugi::node_element && ids.count(entry.attribute("spid").value()))
            bldLst.remove_child(entry);
        entry = next;
    }
    if (!hasElementChild(bldLst))
        timing.remove_child(bldLst);
}

} // namespace

void removeAnimationsOf(pugi::xml_node root, const std::unordered_set<std::string>& shapeIds)
{
    pugi::xml_node timing = xml::child(root, ns::pml, "timing");
    if (!timing || shapeIds.empty())
        return;
    // One target at a time, searched afresh: removing an effect frees the nodes inside it,
    // other targets among them.
    while (const pugi::xml_node target = firstTargetIn(timing, shapeIds)) {
        pugi::xml_node node = target.parent();
        while (node && node != timing && !isTimeNode(node))
            node = node.parent();
        if (!node || node == timing || !removeTimeNode(node)) {
            root.remove_child(timing);
            return;
        }
    }
    removeBuildEntries(timing, shapeIds);
    if (!hasElementChild(timing))
        root.remove_child(timing);
}

} // namespace ppt::model
