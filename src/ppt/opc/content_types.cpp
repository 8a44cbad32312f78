/*
 * Keeps the content-type list in memory as two ordered vectors, with a hash index from part key to
 * position in the override vector. parse fills them from XML, lookups try the index before the
 * defaults, and serialize writes both vectors back in order. Edits that alter an entry raise
 * changed_, which stays up until markSaved. Whatever moves an element of overrides_ has to bring
 * overrideAt_ up to date as well.
 */
#include "ppt/opc/content_types.h"

#include <algorithm>

#include "ppt/opc/package_error.h"
#include "ppt/xml/document.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::opc {

namespace {

// Changes only A to Z, whatever the locale, and leaves other bytes, including those of UTF-8
// sequences, as they are.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

ContentTypes ContentTypes::parse(std::string_view bytes)
{
    pugi::xml_document doc;
    const xml::ParseOutcome outcome = xml::parse(doc, bytes);
    if (!outcome.ok)
        throw invalidPackage(QStringLiteral("[Content_Types].xml 不是有效的 XML：%1").arg(QString::fromStdString(outcome.error)));
    const pugi::xml_node types = doc.document_element();
    if (!xml::is(types, xml::ns::contentTypes, "Types"))
        throw invalidPackage(QStringLiteral("[Content_Types].xml 不是内容类型清单"));

    ContentTypes result;
    for (pugi::xml_node n : xml::children(types, xml::ns::contentTypes, "Default")) {
        // Extensions are stored without a dot and in lower case, so ".PNG" and "png" are the same
        // entry. The first Default for an extension wins and later duplicates are dropped, whereas
        // a repeated Override replaces the earlier type through setOverride.
        std::string_view ext = n.attribute("Extension").value();
        if (ext.starts_with('.'))
            ext.remove_prefix(1);
        if (!ext.empty() && !result.hasDefault(ext))
            result.defaults_.push_back({lowerAscii(ext), n.attribute("ContentType").value()});
    }
    for (pugi::xml_node n : xml::children(types, xml::ns::contentTypes, "Override")) {
        // An Override naming no valid part cannot apply to anything; it is dropped.
        if (auto part = PartName::parse(n.attribute("PartName").value()))
            result.setOverride(*part, n.attribute("ContentType").value());
    }
    // setOverride raised the flag while the list was being filled; a freshly read list counts as
    // unchanged.
    result.changed_ = false;
    return result;
}

std::string ContentTypes::typeOf(const PartName& part) const
{
    // An Override decides even if its content type is empty; the defaults are then not consulted.
    if (const auto it = overrideAt_.find(part.key()); it != overrideAt_.end())
        return overrides_[it->second].contentType;
    // The comparison is exact and the stored extensions are lower-case, so a Default is found only
    // if extension() returns lower case.
    const std::string ext = part.extension();
    for (const Default& d : defaults_)
        if (d.extension == ext)
            return d.contentType;
    return {};
}

bool ContentTypes::hasDefault(std::string_view extension) const
{
    const std::string ext = lowerAscii(extension);
    return std::any_of(defaults_.begin(), defaults_.end(), [&](const Default& d) { return d.extension == ext; });
}

// Setting the type a part already has leaves changed_ alone, so a repeated call does not make the
// package look edited.
void ContentTypes::setOverride(const PartName& part, std::string_view contentType)
{
    if (const auto it = overrideAt_.find(part.key()); it != overrideAt_.end()) {
        Override& o = overrides_[it->second];
        if (o.contentType != contentType) {
            o.contentType = std::string(contentType);
            changed_ = true;
        }
        return;
    }
    // The index entry takes the size before push_back, which is the position the new element is
    // about to get.
    overrideAt_.emplace(part.key(), overrides_.size());
    overrides_.push_back({part, std::string(contentType)});
    changed_ = true;
}

void ContentTypes::removeOverride(const PartName& part)
{
    const auto it = overrideAt_.find(part.key());
    if (it == overrideAt_.end())
        return;
    // Erasing moves each later override down by one: after position 2 goes, the former 3 is 2. The
    // index is therefore rebuilt, which makes a removal linear in the number of overrides.
    overrides_.erase(overrides_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
    changed_ = true;
}

void ContentTypes::reindex()
{
    overrideAt_.clear();
    for (std::size_t i = 0; i < overrides_.size(); ++i)
        overrideAt_.emplace(overrides_[i].part.key(), i);
}

// An existing Default stays even if its type differs from contentType. A caller that needs the
// given type has to compare with typeOf or defaultType. Unlike parse, this does not strip a
// leading dot.
void ContentTypes::addDefault(std::string_view extension, std::string_view contentType)
{
    if (hasDefault(extension))
        return;
    defaults_.push_back({lowerAscii(extension), std::string(contentType)});
    changed_ = true;
}

std::string ContentTypes::defaultType(std::string_view extension) const
{
    const std::string key = lowerAscii(extension);
    for (const Default& d : defaults_)
        if (d.extension == key)
            return d.contentType;
    return {};
}

void ContentTypes::removeDefault(std::string_view extension)
{
    const std::string key = lowerAscii(extension);
    // remove_if moves the entries to keep forward without reordering them and returns the end when
    // nothing matched, in which case changed_ stays untouched.
    const auto kept = std::remove_if(defaults_.begin(), defaults_.end(), [&](const Default& d) { return d.extension == key; });
    if (kept == defaults_.end())
        return;
    defaults_.erase(kept, defaults_.end());
    changed_ = true;
}

// Builds a new document from the vectors, so anything else the parsed XML contained is not
// written. changed_ is not reset here, because producing the text does not yet mean it was stored.
std::string ContentTypes::serialize() const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node types = doc.append_child("Types");
    types.append_attribute("xmlns") = std::string(xml::ns::contentTypes).c_str();
    for (const Default& d : defaults_) {
        pugi::xml_node n = types.append_child("Default");
        n.append_attribute("Extension") = d.extension.c_str();
        n.append_attribute("ContentType") = d.contentType.c_str();
    }
    for (const Override& o : overrides_) {
        pugi::xml_node n = types.append_child("Override");
        // The temporary string lives until the end of this statement, and pugixml copies the
        // value, so no pointer into it remains.
        n.append_attribute("PartName") = o.part.str().c_str();
        n.append_attribute("ContentType") = o.contentType.c_str();
    }
    return xml::serialize(doc);
}

} // namespace ppt::opc
