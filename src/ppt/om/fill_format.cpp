#include "ppt/om/fill_format.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "ppt/model/background.h"
#include "ppt/om/enums.h"
#include "ppt/om/picture_file.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

namespace ns = xml::ns;

// The theme colour each index of the old eight-colour schemes stands for.
constexpr std::array<const char*, 9> kSchemeColours = {"", "bg1", "tx1", "bg2", "tx2", "accent1", "accent2", "hlink",
                                                        "folHlink"};

bool isColour(pugi::xml_node node)
{
    const std::string_view local = xml::localName(node);
    return node.type() == pugi::node_element && local.size() > 3 && local.substr(local.size() - 3) == "Clr";
}

pugi::xml_node colourOf(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children())
        if (isColour(child))
            return child;
    return {};
}

// Replaces the colour element under parent by a new one of the kind, keeping its modifiers
// (the alpha that says how transparent it is, above all).
pugi::xml_node replaceColour(pugi::xml_node parent, std::string_view kind, const std::string& value)
{
    pugi::xml_node old = colourOf(parent);
    pugi::xml_node colour = old ? xml::insertChildBefore(parent, old, ns::dml, kind, "a")
                                : xml::appendChild(parent, ns::dml, kind, "a");
    xml::setAttribute(colour, {}, "val", value);
    if (old) {
        for (pugi::xml_node modifier : old.children())
            colour.append_copy(modifier);
        parent.remove_child(old);
    }
    return colour;
}

struct Fill {
    opc::Part* part;
    pugi::xml_node properties;
    pugi::xml_node fill;
    std::string_view kind() const { return xml::localName(fill); }
};

Fill currentFill(const detail::ObjectHandle& handle)
{
    opc::Part& part = *handle.part;
    const pugi::xml_node props = model::ensureBackgroundProperties(part);
    return {&part, props, model::backgroundFill(props)};
}

// The background's fill as a solid one (made from what it was when it was another kind).
pugi::xml_node solidFill(Fill& f)
{
    if (f.kind() == "solidFill")
        return f.fill;
    std::unordered_set<std::string> old;
    f.fill = model::replaceBackgroundFill(f.properties, "solidFill", old);
    xml::setAttribute(xml::appendChild(f.fill, ns::dml, "srgbClr", "a"), {}, "val", "FFFFFF");
    model::releaseRelationships(*f.part, old);
    return f.fill;
}

std::string hexColour(int rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return text;
}

void checkTriState(const char* member, int value)
{
    if (value != msoTrue && value != msoCTrue && value != msoFalse)
        throw detail::invalidArgument(member, QStringLiteral("无效的值 %1").arg(value));
}

} // namespace

int ColorFormat::RGB() const
{
    constexpr const char* member = "ColorFormat.RGB";
    handle_.check(member);
    return detail::guarded(member, [&] {
        const pugi::xml_node props = xml::child(model::background(*handle_.part), ns::pml, "bgPr");
        const pugi::xml_node fill = model::backgroundFill(props);
        pugi::xml_node colour;
        if (fore_ && xml::localName(fill) == "solidFill")
            colour = colourOf(fill);
        else if (xml::localName(fill) == "pattFill")
            colour = colourOf(xml::child(fill, ns::dml, fore_ ? "fgClr" : "bgClr"));
        if (xml::localName(colour) != "srgbClr")
            return fore_ ? 0 : 0xFFFFFF;
        const unsigned v = std::stoul(xml::attribute(colour, {}, "val").as_string("0"), nullptr, 16);
        return static_cast<int>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
    });
}

void ColorFormat::setRGB(int value)
{
    constexpr const char* member = "ColorFormat.RGB";
    handle_.check(member);
    if (value < 0 || value > 0xFFFFFF)
        throw detail::invalidArgument(member, QStringLiteral("无效的颜色 %1").arg(value));
    detail::guarded(member, [&] {
        Fill f = currentFill(handle_);
        if (f.kind() == "pattFill")
            replaceColour(xml::child(f.fill, ns::dml, fore_ ? "fgClr" : "bgClr"), "srgbClr", hexColour(value));
        else if (fore_)
            replaceColour(solidFill(f), "srgbClr", hexColour(value));
        handle_.part->markChanged();
    });
}

int ColorFormat::SchemeColor() const
{
    constexpr const char* member = "ColorFormat.SchemeColor";
    handle_.check(member);
    return detail::guarded(member, [&] {
        const pugi::xml_node props = xml::child(model::background(*handle_.part), ns::pml, "bgPr");
        const pugi::xml_node fill = model::backgroundFill(props);
        const pugi::xml_node colour = colourOf(xml::localName(fill) == "pattFill"
                                                   ? xml::child(fill, ns::dml, fore_ ? "fgClr" : "bgClr")
                                                   : fill);
        if (xml::localName(colour) == "schemeClr") {
            const std::string_view val = xml::attribute(colour, {}, "val").value();
            for (std::size_t i = 1; i < kSchemeColours.size(); ++i)
                if (val == kSchemeColours[i])
                    return static_cast<int>(i);
        }
        return static_cast<int>(ppNotSchemeColor);
    });
}

void ColorFormat::setSchemeColor(int value)
{
    constexpr const char* member = "ColorFormat.SchemeColor";
    handle_.check(member);
    if (value < ppBackground || value > ppAccent3)
        throw detail::invalidArgument(member, QStringLiteral("无效的配色方案颜色 %1").arg(value));
    detail::guarded(member, [&] {
        Fill f = currentFill(handle_);
        const std::string name = kSchemeColours[static_cast<std::size_t>(value)];
        if (f.kind() == "pattFill")
            replaceColour(xml::child(f.fill, ns::dml, fore_ ? "fgClr" : "bgClr"), "schemeClr", name);
        else if (fore_)
            replaceColour(solidFill(f), "schemeClr", name);
        handle_.part->markChanged();
    });
}

int FillFormat::Visible() const
{
    constexpr const char* member = "FillFormat.Visible";
    handle_.check(member);
    return detail::guarded(member, [&] {
        const pugi::xml_node props = xml::child(model::background(*handle_.part), ns::pml, "bgPr");
        return xml::localName(model::backgroundFill(props)) == "noFill" ? msoFalse : msoTrue;
    });
}

void FillFormat::setVisible(int value)
{
    constexpr const char* member = "FillFormat.Visible";
    handle_.check(member);
    checkTriState(member, value);
    detail::guarded(member, [&] {
        Fill f = currentFill(handle_);
        if (value == msoFalse) {
            if (f.kind() != "noFill") {
                std::unordered_set<std::string> old;
                model::replaceBackgroundFill(f.properties, "noFill", old);
                model::releaseRelationships(*f.part, old);
            }
        } else if (f.kind() == "noFill" || !f.fill) {
            solidFill(f);
        }
        handle_.part->markChanged();
    });
}

ColorFormat FillFormat::ForeColor() const
{
    handle_.check("FillFormat.ForeColor");
    return ColorFormat(handle_, true);
}

ColorFormat FillFormat::BackColor() const
{
    handle_.check("FillFormat.BackColor");
    return ColorFormat(handle_, false);
}

float FillFormat::Transparency() const
{
    constexpr const char* member = "FillFormat.Transparency";
    handle_.check(member);
    return detail::guarded(member, [&] {
        const pugi::xml_node props = xml::child(model::background(*handle_.part), ns::pml, "bgPr");
        const pugi::xml_node fill = model::backgroundFill(props);
        pugi::xml_node alpha;
        if (xml::localName(fill) == "solidFill")
            alpha = xml::child(colourOf(fill), ns::dml, "alpha");
        else if (xml::localName(fill) == "blipFill")
            alpha = xml::child(xml::child(fill, ns::dml, "blip"), ns::dml, "alphaModFix");
        const char* attribute = xml::localName(alpha) == "alpha" ? "val" : "amt";
        return alpha ? 1.0f - xml::attribute(alpha, {}, attribute).as_float(100000) / 100000.0f : 0.0f;
    });
}

void FillFormat::setTransparency(float value)
{
    constexpr const char* member = "FillFormat.Transparency";
    handle_.check(member);
    if (!(value >= 0.0f && value <= 1.0f))
        throw detail::invalidArgument(member, QStringLiteral("透明度必须在 0 到 1 之间"));
    detail::guarded(member, [&] {
        Fill f = currentFill(handle_);
        pugi::xml_node holder;
        std::string_view local = "alpha";
        if (f.kind() == "solidFill") {
            holder = colourOf(f.fill);
        } else if (f.kind() == "blipFill") {
            holder = xml::child(f.fill, ns::dml, "blip");
            local = "alphaModFix";
        }
        if (!holder)
            return;
        pugi::xml_node alpha = xml::child(holder, ns::dml, local);
        const long opacity = std::lround((1.0 - value) * 100000);
        if (opacity >= 100000) {
            if (alpha)
                holder.remove_child(alpha);
        } else {
            if (!alpha)
                alpha = xml::appendChild(holder, ns::dml, local, "a");
            xml::setAttribute(alpha, {}, local == "alpha" ? "val" : "amt", std::to_string(opacity));
        }
        handle_.part->markChanged();
    });
}

void FillFormat::UserPicture(const QString& PictureFile)
{
    constexpr const char* member = "FillFormat.UserPicture";
    handle_.check(member);
    const detail::StoredPicture picture = detail::storePictureFile(*handle_.document, PictureFile, member);
    detail::guarded(member, [&] {
        opc::Part& part = *handle_.part;
        Fill f = currentFill(handle_);
        std::unordered_set<std::string> old;
        pugi::xml_node fill = model::replaceBackgroundFill(f.properties, "blipFill", old);
        const std::string relId = detail::imageRelationship(part, *picture.part);
        xml::setAttribute(fill, {}, "dpi", "0");
        xml::setAttribute(fill, {}, "rotWithShape", "1");
        xml::setAttribute(xml::appendChild(fill, ns::dml, "blip", "a"), ns::rel, "embed", relId, "r");
        xml::appendChild(fill, ns::dml, "srcRect", "a");
        xml::appendChild(xml::appendChild(fill, ns::dml, "stretch", "a"), ns::dml, "fillRect", "a");
        model::releaseRelationships(part, old);
        part.markChanged();
    });
}

} // namespace ppt
