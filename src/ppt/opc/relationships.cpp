#include "ppt/opc/relationships.h"

#include <algorithm>
#include <charconv>

#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/document.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::opc {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                  std::tolower(static_cast<unsigned char>(y)); });
}

} // namespace

Relationships Relationships::parse(std::string_view bytes, std::string_view partName)
{
    pugi::xml_document doc;
    const xml::ParseOutcome outcome = xml::parse(doc, bytes);
    if (!outcome.ok)
        throw invalidPackage(QStringLiteral("关系部件 %1 不是有效的 XML：%2")
                                 .arg(QString::fromStdString(std::string(partName)),
                                      QString::fromStdString(outcome.error)));
    const pugi::xml_node root = doc.document_element();
    if (!xml::is(root, xml::ns::packageRelationships, "Relationships"))
        throw invalidPackage(QStringLiteral("关系部件 %1 不是关系清单").arg(QString::fromStdString(std::string(partName))));

    Relationships result;
    for (pugi::xml_node n : xml::children(root, xml::ns::packageRelationships, "Relationship")) {
        Relationship r;
        r.id = n.attribute("Id").value();
        r.type = n.attribute("Type").value();
        r.target = n.attribute("Target").value();
        r.targetMode = equalsIgnoringCase(n.attribute("TargetMode").value(), "External") ? TargetMode::External
                                                                                          : TargetMode::Internal;
        // Kept even with an empty target: markup may still refer to the id, and writing the
        // part back without it would leave that reference dangling.
        if (r.id.empty() || !result.byId_.emplace(r.id, result.items_.size()).second)
            continue;
        result.items_.push_back(std::move(r));
    }
    return result;
}

const Relationship* Relationships::find(std::string_view id) const
{
    const auto it = byId_.find(std::string(id));
    return it == byId_.end() ? nullptr : &items_[it->second];
}

void Relationships::reindex()
{
    byId_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        byId_.emplace(items_[i].id, i);
}

std::vector<const Relationship*> Relationships::ofType(std::string_view type) const
{
    std::vector<const Relationship*> result;
    const std::string canonical = reltype::canonicalRelationshipType(type);
    for (const Relationship& r : items_)
        if (r.type == type || reltype::canonicalRelationshipType(r.type) == canonical)
            result.push_back(&r);
    return result;
}

const Relationship* Relationships::firstOfType(std::string_view type) const
{
    const std::string canonical = reltype::canonicalRelationshipType(type);
    for (const Relationship& r : items_)
        if (r.type == type || reltype::canonicalRelationshipType(r.type) == canonical)
            return &r;
    return nullptr;
}

std::string Relationships::add(std::string_view type, std::string_view target, TargetMode mode)
{
    // PowerPoint numbers ids rId1, rId2, ...; a new one goes above the highest in use.
    unsigned long highest = 0;
    for (const Relationship& r : items_) {
        if (!r.id.starts_with("rId"))
            continue;
        unsigned long n = 0;
        const char* first = r.id.data() + 3;
        const char* last = r.id.data() + r.id.size();
        if (auto [ptr, ec] = std::from_chars(first, last, n); ec == std::errc() && ptr == last)
            highest = std::max(highest, n);
    }
    // A hostile file may already use the largest number; then the count wraps, and the
    // first unused number is taken instead so two relationships never share an id.
    unsigned long next = highest + 1;
    std::string id = "rId" + std::to_string(next);
    while (byId_.count(id) != 0)
        id = "rId" + std::to_string(++next);
    byId_.emplace(id, items_.size());
    items_.push_back({id, std::string(type), std::string(target), mode});
    changed_ = true;
    return id;
}

bool Relationships::addWithId(const Relationship& relationship)
{
    if (relationship.id.empty() || byId_.count(relationship.id) != 0)
        return false;
    byId_.emplace(relationship.id, items_.size());
    items_.push_back(relationship);
    changed_ = true;
    return true;
}

bool Relationships::remove(std::string_view id)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Relationship& r) { return r.id == id; });
    if (it == items_.end())
        return false;
    items_.erase(it);
    reindex();
    changed_ = true;
    return true;
}

std::string Relationships::serialize() const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = std::string(xml::ns::packageRelationships).c_str();
    for (const Relationship& r : items_) {
        pugi::xml_node n = root.append_child("Relationship");
        n.append_attribute("Id") = r.id.c_str();
        n.append_attribute("Type") = r.type.c_str();
        n.append_attribute("Target") = r.target.c_str();
        if (r.targetMode == TargetMode::External)
            n.append_attribute("TargetMode") = "External";
    }
    return xml::serialize(doc);
}

} // namespace ppt::opc
