#include "ppt/model/page_setup.h"

#include <array>
#include <cmath>
#include <string>

#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

struct Kind {
    std::string_view typeName;
    std::int64_t cx;  // 0 for custom
    std::int64_t cy;
};

// Index = kind - 1. The paper kinds are slightly smaller than their paper, as the slide must
// fit inside the printable area; the two Japanese B sizes keep the proportions of the ISO ones
// to their paper, and the Hagaki card is the card itself, upright.
constexpr std::array<Kind, 16> kKinds{{
    {"screen4x3", 9144000, 6858000},    // 10 x 7.5 in
    {"letter", 9144000, 6858000},       // 10 x 7.5 in
    {"A4", 9906000, 6858000},           // 10.83 x 7.5 in
    {"35mm", 10287000, 6858000},        // 11.25 x 7.5 in
    {"overhead", 9144000, 6858000},     // 10 x 7.5 in
    {"banner", 7315200, 914400},        // 8 x 1 in
    {"custom", 0, 0},
    {"ledger", 12179808, 9134856},      // 13.32 x 9.99 in
    {"A3", 12801600, 9601200},          // 14 x 10.5 in
    {"B4ISO", 10826496, 8119872},       // 11.84 x 8.88 in
    {"B5ISO", 7168896, 5376672},        // 7.84 x 5.88 in
    {"B4JIS", 11164824, 8348472},       // 12.21 x 9.13 in
    {"B5JIS", 7379208, 5559552},        // 8.07 x 6.08 in
    {"hagakiCard", 3600000, 5328000},   // 100 x 148 mm
    {"screen16x9", 9144000, 5143500},   // 10 x 5.625 in
    {"screen16x10", 9144000, 5715000},  // 10 x 6.25 in
}};

constexpr std::int64_t kDefaultNotesCx = 6858000;
constexpr std::int64_t kDefaultNotesCy = 9144000;

// p:presentation children that come after p:sldSz and after p:notesSz, in schema order.
constexpr std::array<std::string_view, 9> kAfterNotesSize{
    "smartTags", "embeddedFontLst", "custShowLst", "photoAlbum", "custDataLst",
    "kinsoku",   "defaultTextStyle", "modifyVerifier", "extLst"};

bool near(std::int64_t a, std::int64_t b) { return std::llabs(a - b) * 200 <= b; }

std::int64_t positive(pugi::xml_node element, std::string_view name, std::int64_t fallback)
{
    const long long value = xml::attribute(element, {}, name).as_llong(0);
    return value > 0 ? value : fallback;
}

pugi::xml_node insertBefore(pugi::xml_node root, pugi::xml_node before, std::string_view local)
{
    return before ? xml::insertChildBefore(root, before, ns::pml, local, "p")
                  : xml::appendChild(root, ns::pml, local, "p");
}

pugi::xml_node followerOfNotesSize(pugi::xml_node root)
{
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        for (std::string_view name : kAfterNotesSize)
            if (xml::is(child, ns::pml, name))
                return child;
    return {};
}

pugi::xml_node ensureNotesSize(pugi::xml_node root)
{
    pugi::xml_node notesSz = xml::child(root, ns::pml, "notesSz");
    if (!notesSz) {
        notesSz = insertBefore(root, followerOfNotesSize(root), "notesSz");
        xml::setAttribute(notesSz, {}, "cx", std::to_string(kDefaultNotesCx));
        xml::setAttribute(notesSz, {}, "cy", std::to_string(kDefaultNotesCy));
    }
    return notesSz;
}

bool setNumber(pugi::xml_node element, std::string_view name, std::int64_t value)
{
    const std::string text = std::to_string(value);
    const pugi::xml_attribute existing = xml::attribute(element, {}, name);
    if (existing && text == existing.value())
        return false;
    xml::setAttribute(element, {}, name, text);
    return true;
}

} // namespace

int slideSizeKind(std::string_view typeName)
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].typeName == typeName)
            return int(i) + 1;
    return kCustomSlideSize;
}

std::string_view slideSizeTypeName(int kind)
{
    if (kind < kFirstSlideSizeKind || kind > kLastSlideSizeKind)
        return "custom";
    return kKinds[std::size_t(kind - 1)].typeName;
}

std::optional<SlideSize> presetSlideSize(int kind)
{
    if (kind < kFirstSlideSizeKind || kind > kLastSlideSizeKind || kind == kCustomSlideSize)
        return std::nullopt;
    const Kind& k = kKinds[std::size_t(kind - 1)];
    return SlideSize{k.cx, k.cy};
}

bool matchesSlideSizeKind(const SlideSize& size, int kind)
{
    const std::optional<SlideSize> preset = presetSlideSize(kind);
    if (!preset)
        return false;
    return (near(size.cx, preset->cx) && near(size.cy, preset->cy)) ||
           (near(size.cx, preset->cy) && near(size.cy, preset->cx));
}

int slideSizeKind(opc::Part& presentation)
{
    const pugi::xml_node sldSz = xml::child(presentation.xml().document_element(), ns::pml, "sldSz");
    const pugi::xml_attribute type = xml::attribute(sldSz, {}, "type");
    return type ? slideSizeKind(type.value()) : kCustomSlideSize;
}

SlideSize notesSize(opc::Part& presentation)
{
    const pugi::xml_node notesSz = xml::child(presentation.xml().document_element(), ns::pml, "notesSz");
    return SlideSize{positive(notesSz, "cx", kDefaultNotesCx), positive(notesSz, "cy", kDefaultNotesCy)};
}

int firstSlideNumber(opc::Part& presentation)
{
    const pugi::xml_attribute number = xml::attribute(presentation.xml().document_element(), {}, "firstSlideNum");
    return number ? number.as_int(1) : 1;
}

void writeSlideSize(opc::Part& presentation, const SlideSize& size, int kind)
{
    pugi::xml_node root = presentation.xml().document_element();
    pugi::xml_node sldSz = xml::child(root, ns::pml, "sldSz");
    bool changed = false;
    if (!sldSz) {
        // Before p:notesSz, which every valid presentation part has.
        sldSz = insertBefore(root, ensureNotesSize(root), "sldSz");
        changed = true;
    }
    changed |= setNumber(sldSz, "cx", size.cx);
    changed |= setNumber(sldSz, "cy", size.cy);
    const pugi::xml_attribute type = xml::attribute(sldSz, {}, "type");
    if (kind == kCustomSlideSize || kind < kFirstSlideSizeKind || kind > kLastSlideSizeKind) {
        if (type) {
            sldSz.remove_attribute(type);
            changed = true;
        }
    } else if (!type || slideSizeTypeName(kind) != type.value()) {
        xml::setAttribute(sldSz, {}, "type", slideSizeTypeName(kind));
        changed = true;
    }
    if (changed)
        presentation.markChanged();
}

void writeNotesSize(opc::Part& presentation, const SlideSize& size)
{
    pugi::xml_node root = presentation.xml().document_element();
    const bool existed = bool(xml::child(root, ns::pml, "notesSz"));
    pugi::xml_node notesSz = ensureNotesSize(root);
    bool changed = !existed;
    changed |= setNumber(notesSz, "cx", size.cx);
    changed |= setNumber(notesSz, "cy", size.cy);
    if (changed)
        presentation.markChanged();
}

void writeFirstSlideNumber(opc::Part& presentation, int number)
{
    pugi::xml_node root = presentation.xml().document_element();
    const pugi::xml_attribute existing = xml::attribute(root, {}, "firstSlideNum");
    if (number == 1 && existing) {
        root.remove_attribute(existing);  // 1 is the default
        presentation.markChanged();
        return;
    }
    if (number == 1)
        return;
    if (setNumber(root, "firstSlideNum", number))
        presentation.markChanged();
}

} // namespace ppt::model
