#include "ppt/model/slide_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

// The children of p:presentation in schema order.
constexpr std::array<std::string_view, 17> kOrder{
    "sldMasterIdLst", "notesMasterIdLst", "handoutMasterIdLst", "sldIdLst", "sldSz",       "notesSz",
    "smartTags",      "embeddedFontLst",  "custShowLst",        "photoAlbum", "custDataLst", "kinsoku",
    "defaultTextStyle", "modifyVerifier", "extLst",             "",           ""};

std::size_t rank(std::string_view local)
{
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (!kOrder[i].empty() && kOrder[i] == local)
            return i;
    return kOrder.size();
}

// The list element, made in its schema place when the part has none.
pugi::xml_node listElement(opc::Part& presentation, std::string_view list)
{
    pugi::xml_node root = presentation.xml().document_element();
    if (pugi::xml_node existing = xml::child(root, ns::pml, list))
        return existing;
    const std::size_t mine = rank(list);
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && xml::namespaceUri(c) == ns::pml && rank(xml::localName(c)) > mine)
            return xml::insertChildBefore(root, c, ns::pml, list, "p");
    return xml::appendChild(root, ns::pml, list, "p");
}

bool liveSlide(opc::Part& presentation, pugi::xml_node sldId)
{
    const pugi::xml_attribute rid = xml::attribute(sldId, ns::rel, "id");
    const opc::Part* target = rid ? presentation.relatedPart(rid.value()) : nullptr;
    return target && !target->isRemoved();
}

std::vector<pugi::xml_node> elementsNamed(pugi::xml_node parent, std::string_view local)
{
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && xml::localName(c) == local)
            result.push_back(c);
    return result;
}

} // namespace

std::uint32_t nextSlideId(opc::Part& presentation)
{
    const pugi::xml_node list = xml::child(presentation.xml().document_element(), ns::pml, "sldIdLst");
    std::uint64_t highest = 255;
    for (pugi::xml_node id : xml::children(list, ns::pml, "sldId"))
        highest = std::max<std::uint64_t>(highest, xml::attribute(id, {}, "id").as_ullong());
    // Slide ids stay below 2^31; a file that used the top gets the first gap instead.
    if (highest + 1 < 2147483648ULL)
        return static_cast<std::uint32_t>(highest + 1);
    std::vector<std::uint64_t> used;
    for (pugi::xml_node id : xml::children(list, ns::pml, "sldId"))
        used.push_back(xml::attribute(id, {}, "id").as_ullong());
    std::sort(used.begin(), used.end());
    std::uint32_t candidate = 256;
    for (std::uint64_t u : used)
        if (u == candidate)
            ++candidate;
    return candidate;
}

std::uint32_t slideIdAt(opc::Part& presentation, int position)
{
    const pugi::xml_node list = xml::child(presentation.xml().document_element(), ns::pml, "sldIdLst");
    int n = 0;
    for (pugi::xml_node id : xml::children(list, ns::pml, "sldId"))
        if (liveSlide(presentation, id) && ++n == position)
            return xml::attribute(id, {}, "id").as_uint();
    return 0;
}

void insertSlideIds(opc::Part& presentation, int position,
                    const std::vector<std::pair<std::uint32_t, std::string>>& entries)
{
    pugi::xml_node list = listElement(presentation, "sldIdLst");
    // The entry the new ones go before: the one after the position-th existing slide.
    pugi::xml_node before;
    int n = 0;
    for (pugi::xml_node id : xml::children(list, ns::pml, "sldId")) {
        if (n == position) {
            before = id;
            break;
        }
        if (liveSlide(presentation, id))
            ++n;
    }
    if (position == 0)
        before = xml::child(list, ns::pml, "sldId");
    for (const auto& [id, rid] : entries) {
        pugi::xml_node entry = before ? xml::insertChildBefore(list, before, ns::pml, "sldId", "p")
                                      : xml::appendChild(list, ns::pml, "sldId", "p");
        entry.append_attribute("id") = id;
        xml::setAttribute(entry, ns::rel, "id", rid, "r");
    }
    presentation.markChanged();
}

std::uint32_t nextMasterOrLayoutId(opc::Part& presentation)
{
    // Master and layout ids share one range, from 2^31 up.
    std::uint64_t highest = 2147483647ULL;
    const pugi::xml_node list = xml::child(presentation.xml().document_element(), ns::pml, "sldMasterIdLst");
    for (pugi::xml_node id : xml::children(list, ns::pml, "sldMasterId")) {
        highest = std::max<std::uint64_t>(highest, xml::attribute(id, {}, "id").as_ullong());
        const pugi::xml_attribute rid = xml::attribute(id, ns::rel, "id");
        opc::Part* master = rid ? presentation.relatedPart(rid.value()) : nullptr;
        if (!master || master->isRemoved())
            continue;
        const pugi::xml_node layouts = xml::child(master->xml().document_element(), ns::pml, "sldLayoutIdLst");
        for (pugi::xml_node layout : xml::children(layouts, ns::pml, "sldLayoutId"))
            highest = std::max<std::uint64_t>(highest, xml::attribute(layout, {}, "id").as_ullong());
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(highest + 1, 0xFFFFFFFFULL));
}

void appendMasterId(opc::Part& presentation, std::uint32_t id, const std::string& relationshipId)
{
    pugi::xml_node entry = xml::appendChild(listElement(presentation, "sldMasterIdLst"), ns::pml, "sldMasterId", "p");
    entry.append_attribute("id") = id;
    xml::setAttribute(entry, ns::rel, "id", relationshipId, "r");
    presentation.markChanged();
}

void setNotesMasterId(opc::Part& presentation, const std::string& relationshipId)
{
    pugi::xml_node list = listElement(presentation, "notesMasterIdLst");
    while (pugi::xml_node old = list.first_child())
        list.remove_child(old);
    pugi::xml_node entry = xml::appendChild(list, ns::pml, "notesMasterId", "p");
    xml::setAttribute(entry, ns::rel, "id", relationshipId, "r");
    presentation.markChanged();
}

void addToSection(opc::Part& presentation, std::uint32_t afterId, const std::vector<std::uint32_t>& ids)
{
    const pugi::xml_node extLst = xml::child(presentation.xml().document_element(), ns::pml, "extLst");
    pugi::xml_node sections;
    for (pugi::xml_node ext : xml::children(extLst, ns::pml, "ext"))
        for (pugi::xml_node c = ext.first_child(); c && !sections; c = c.next_sibling())
            if (c.type() == pugi::node_element && xml::localName(c) == "sectionLst")
                sections = c;
    if (!sections || ids.empty())
        return;
    pugi::xml_node list;    // the section's p14:sldIdLst
    pugi::xml_node after;   // the entry the new ones follow; none: at the list's start
    for (pugi::xml_node section : elementsNamed(sections, "section")) {
        for (pugi::xml_node l : elementsNamed(section, "sldIdLst")) {
            if (!list)
                list = l;  // the first section, for slides put at the very start
            for (pugi::xml_node entry : elementsNamed(l, "sldId"))
                if (afterId != 0 && xml::attribute(entry, {}, "id").as_uint() == afterId) {
                    list = l;
                    after = entry;
                }
            if (after)
                break;
        }
        if (after)
            break;
    }
    if (!list) {
        std::vector<pugi::xml_node> all = elementsNamed(sections, "section");
        if (all.empty())
            return;
        const std::string section = all.front().name();
        const std::size_t colon = section.find(':');
        const std::string prefix = colon == std::string::npos ? std::string() : section.substr(0, colon + 1);
        list = all.front().append_child((prefix + "sldIdLst").c_str());
    }
    const std::string_view listName = list.name();
    const std::size_t colon = listName.find(':');
    const std::string entryName =
        (colon == std::string_view::npos ? std::string() : std::string(listName.substr(0, colon + 1))) + "sldId";
    for (std::uint32_t id : ids) {
        pugi::xml_node entry = after ? list.insert_child_after(entryName.c_str(), after)
                                     : list.prepend_child(entryName.c_str());
        entry.append_attribute("id") = id;
        after = entry;
    }
    presentation.markChanged();
}

} // namespace ppt::model
