#include "ppt/model/hyperlinks.h"

#include "ppt/model/node_lifetime.h"
#include "ppt/model/relationship_references.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

bool isHyperlinkElement(pugi::xml_node node)
{
    if (node.type() != pugi::node_element || ns::canonicalNamespace(xml::namespaceUri(node)) != ns::dml)
        return false;
    const std::string_view name = xml::localName(node);
    if (name != "hlinkClick" && name != "hlinkMouseOver" && name != "hlinkHover")
        return false;
    // An action without a link (next slide, end show ...) is no hyperlink.
    const pugi::xml_attribute id = xml::attribute(node, ns::rel, "id");
    return id && *id.value();
}

} // namespace

std::vector<pugi::xml_node> hyperlinkElements(opc::Part& part)
{
    std::vector<pugi::xml_node> found;
    std::vector<pugi::xml_node> pending{part.xml().document_element()};
    // Depth first, children in order, so the list follows the document.
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (isHyperlinkElement(element)) {
            found.push_back(element);
            continue;
        }
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return found;
}

pugi::xml_node hyperlinkRun(pugi::xml_node hyperlink)
{
    const pugi::xml_node rPr = hyperlink.parent();
    if (!xml::is(rPr, ns::dml, "rPr"))
        return {};
    const pugi::xml_node run = rPr.parent();
    return xml::is(run, ns::dml, "r") ? run : pugi::xml_node();
}

bool setHyperlinkText(pugi::xml_node hyperlink, const std::string& text)
{
    const pugi::xml_node run = hyperlinkRun(hyperlink);
    if (!run)
        return false;
    pugi::xml_node t = xml::child(run, ns::dml, "t");
    if (!t)
        t = xml::appendChild(run, ns::dml, "t", "a");
    t.text().set(text.c_str());
    return true;
}

void removeHyperlink(opc::Part& part, pugi::xml_node hyperlink)
{
    const std::unordered_set<std::string> ids = relationshipIdsIn(hyperlink);
    hyperlink.parent().remove_child(hyperlink);
    noteNodesRemoved();
    releaseRelationships(part, ids);
    part.markChanged();
}

} // namespace ppt::model
