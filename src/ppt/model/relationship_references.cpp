#include "ppt/model/relationship_references.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "ppt/opc/package.h"
#include "ppt/opc/part_release.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {

bool isRelationshipAttribute(pugi::xml_node element, pugi::xml_attribute attribute)
{
    const char* name = attribute.name();
    const char* colon = std::strchr(name, ':');
    if (!colon)
        return false;  // unprefixed attributes have no namespace
    const std::string_view prefix(name, static_cast<std::size_t>(colon - name));
    if (prefix == "xmlns" || prefix == "xml")
        return false;
    return xml::ns::canonicalNamespace(xml::lookupNamespace(element, prefix)) == xml::ns::rel;
}

} // namespace

std::unordered_set<std::string> relationshipIdsIn(pugi::xml_node subtree)
{
    std::unordered_set<std::string> ids;
    if (!subtree)
        return ids;
    // Iterative walk: parts may nest deeply.
    std::vector<pugi::xml_node> pending{subtree};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            if (*a.value() && isRelationshipAttribute(element, a))
                ids.insert(a.value());
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return ids;
}

void releaseRelationships(opc::Part& part, const std::unordered_set<std::string>& ids)
{
    if (ids.empty())
        return;
    const std::unordered_set<std::string> stillNamed = relationshipIdsIn(part.xml().document_element());
    std::vector<opc::Part*> released;
    for (const std::string& id : ids) {
        if (stillNamed.count(id) || !part.relationships().find(id))
            continue;
        if (opc::Part* target = part.relatedPart(id))
            released.push_back(target);
        part.removeRelationship(id);
    }
    opc::removeUnreachableParts(part.package(), released);
}

} // namespace ppt::model
