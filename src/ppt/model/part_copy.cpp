#include "ppt/model/part_copy.h"

#include <deque>
#include <functional>

#include "ppt/model/media_index.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/document.h"

namespace ppt::model {

namespace {

namespace rt = opc::reltype;

std::size_t contentHash(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

bool isOfType(const opc::Relationship& r, std::string_view type) { return rt::sameRelationshipType(r.type, type); }

// Parts that belong to the structure of a presentation (its slides, layouts, masters): a
// copied part never drags one of them along unless the caller's policy says where it goes.
bool isStructural(const opc::Relationship& r)
{
    for (std::string_view type : {rt::slide, rt::slideLayout, rt::slideMaster, rt::notesSlide, rt::notesMaster,
                                  rt::handoutMaster, rt::officeDocument, rt::commentAuthors, rt::authors,
                                  rt::presProps, rt::viewProps, rt::tableStyles})
        if (isOfType(r, type))
            return true;
    return false;
}

constexpr std::string_view kHdPhoto = "http://schemas.microsoft.com/office/2007/relationships/hdphoto";

bool isMediaRelationship(const opc::Relationship& r)
{
    return isOfType(r, rt::image) || isOfType(r, rt::media) || isOfType(r, rt::video) || isOfType(r, rt::audio) ||
           isOfType(r, kHdPhoto);
}

bool isXmlContentType(std::string_view type)
{
    return type.ends_with("+xml") || type == "application/xml" || type == "text/xml";
}

} // namespace

std::string namePatternOf(const opc::PartName& name)
{
    const std::string& full = name.str();
    const std::size_t slash = full.rfind('/');
    std::size_t dot = full.rfind('.');
    if (dot == std::string::npos || dot < slash)
        dot = full.size();
    std::size_t digits = dot;
    while (digits > slash + 1 && full[digits - 1] >= '0' && full[digits - 1] <= '9')
        --digits;
    return full.substr(0, digits) + "%1" + full.substr(dot);
}

PartCopier::PartCopier(opc::Package& destination, opc::Package& source, MediaIndex* media)
    : destination_(destination), source_(source), media_(media)
{
}

opc::PartName PartCopier::freeName(std::string_view pattern)
{
    const std::string text(pattern);
    const std::size_t at = text.find("%1");
    if (at == std::string::npos)
        throw opc::PackageError(opc::PackageErrorKind::Unsupported,
                                QStringLiteral("部件名模式无效：%1").arg(QString::fromStdString(text)));
    // Numbers go up from the last one given for the pattern, so naming stays linear however
    // many parts of a kind are copied.
    unsigned& n = nextNumber_[text];
    for (;;) {
        ++n;
        std::string candidate = text;
        candidate.replace(at, 2, std::to_string(n));
        const auto name = opc::PartName::parse(candidate);
        if (!name)
            throw opc::PackageError(opc::PackageErrorKind::Unsupported,
                                    QStringLiteral("部件名模式无效：%1").arg(QString::fromStdString(text)));
        if (!destination_.part(*name) && !reservedKeys_.contains(name->key())) {
            reservedKeys_.insert(name->key());
            return *name;
        }
    }
}

int PartCopier::reserve(opc::Part& source, std::string_view namePattern)
{
    if (const int existing = plannedCopyOf(source); existing >= 0)
        return existing;
    Planned p;
    p.name = freeName(namePattern.empty() ? namePatternOf(source.name()) : std::string(namePattern));
    p.contentType = source.contentType();
    p.data = source.bytes();
    p.source = &source;
    planned_.push_back(std::move(p));
    const int index = static_cast<int>(planned_.size()) - 1;
    bySource_.emplace(&source, index);
    return index;
}

int PartCopier::create(std::string_view namePattern, std::string_view contentType, std::string data)
{
    Planned p;
    p.name = freeName(namePattern);
    p.contentType = std::string(contentType);
    p.data = std::move(data);
    planned_.push_back(std::move(p));
    return static_cast<int>(planned_.size()) - 1;
}

std::string PartCopier::freeId(const Planned& p) const
{
    auto used = [&](const std::string& candidate) {
        for (const PlannedRelationship& r : p.relationships)
            if (r.relationship.id == candidate)
                return true;
        return false;
    };
    unsigned n = static_cast<unsigned>(p.relationships.size());
    std::string id;
    do
        id = "rId" + std::to_string(++n);
    while (used(id));
    return id;
}

std::string PartCopier::relate(int from, std::string_view type, int to)
{
    Planned& p = planned_.at(static_cast<std::size_t>(from));
    std::string id = freeId(p);
    p.relationships.push_back({{id, std::string(type), {}, opc::TargetMode::Internal}, to, nullptr});
    return id;
}

std::string PartCopier::relateToExisting(int from, std::string_view type, opc::Part& to)
{
    Planned& p = planned_.at(static_cast<std::size_t>(from));
    std::string id = freeId(p);
    p.relationships.push_back({{id, std::string(type), {}, opc::TargetMode::Internal}, -1, &to});
    return id;
}

bool PartCopier::keepsRelationship(int index, std::string_view id) const
{
    for (const PlannedRelationship& r : planned_.at(static_cast<std::size_t>(index)).relationships)
        if (r.relationship.id == id)
            return true;
    return false;
}

bool PartCopier::hasRelationshipOfType(int index, std::string_view type) const
{
    for (const PlannedRelationship& r : planned_.at(static_cast<std::size_t>(index)).relationships)
        if (rt::sameRelationshipType(r.relationship.type, type))
            return true;
    return false;
}

int PartCopier::plannedCopyOf(const opc::Part& source) const
{
    const auto it = bySource_.find(&source);
    return it == bySource_.end() ? -1 : it->second;
}

const opc::PartName& PartCopier::plannedName(int index) const { return planned_.at(static_cast<std::size_t>(index)).name; }

pugi::xml_document& PartCopier::xml(int index)
{
    Planned& p = planned_.at(static_cast<std::size_t>(index));
    if (!p.xml) {
        auto doc = std::make_unique<pugi::xml_document>();
        const xml::ParseOutcome outcome = xml::parse(*doc, p.data);
        if (!outcome.ok)
            throw opc::invalidPackage(QStringLiteral("部件 %1 不是有效的 XML：%2")
                                          .arg(QString::fromStdString(p.source ? p.source->name().str() : p.name.str()),
                                               QString::fromStdString(outcome.error)));
        p.xml = std::move(doc);
    }
    return *p.xml;
}

int PartCopier::sharedMedia(opc::Part& target, const opc::Relationship& r, opc::Part*& existing)
{
    existing = nullptr;
    if (!isMediaRelationship(r) || !target.relationships().empty())
        return -1;
    const std::string bytes = target.bytes();
    if (media_ && (existing = media_->find(destination_, bytes)))
        return -1;
    const std::size_t hash = contentHash(bytes);
    const auto [first, last] = plannedMedia_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (planned_[static_cast<std::size_t>(it->second)].data == bytes)
            return it->second;
    const int index = reserve(target);
    plannedMedia_.emplace(hash, index);
    return index;
}

PartCopier::PlannedRelationship PartCopier::planOne(opc::Part& from, const opc::Relationship& r,
                                                     const RelationshipPolicy& policy)
{
    opc::Part* target = r.targetMode == opc::TargetMode::External ? nullptr : from.relatedPart(r.id);
    if (target && target->isRemoved())
        target = nullptr;
    PlannedRelationship result{r, -1, nullptr};
    RelationshipChoice choice = policy ? policy(from, r, target) : RelationshipChoice{};
    using Kind = RelationshipChoice::Kind;
    switch (choice.kind) {
    case Kind::ToExisting:
        result.existing = choice.existing;
        return result;
    case Kind::ToPlanned:
        result.planned = choice.planned;
        return result;
    case Kind::Drop:
        result.relationship.id.clear();
        return result;
    case Kind::Default:
        break;
    }
    // External targets, and internal ones that name no part, are kept as written.
    if (!target)
        return result;
    if (const int copied = plannedCopyOf(*target); copied >= 0) {
        result.planned = copied;
        return result;
    }
    if (isStructural(r)) {
        result.relationship.id.clear();
        return result;
    }
    result.planned = sharedMedia(*target, r, result.existing);
    if (!result.existing && result.planned < 0)
        result.planned = reserve(*target);
    return result;
}

void PartCopier::planRelationships(int index, const RelationshipPolicy& policy)
{
    // A worklist rather than recursion: a hostile chain of parts cannot exhaust the stack.
    std::deque<int> pending{index};
    std::unordered_set<int> done;
    while (!pending.empty()) {
        const int current = pending.front();
        pending.pop_front();
        if (!done.insert(current).second)
            continue;
        opc::Part* source = planned_[static_cast<std::size_t>(current)].source;
        if (!source)
            continue;
        const std::size_t before = planned_.size();
        std::vector<PlannedRelationship> relationships;
        for (const opc::Relationship& r : source->relationships().all()) {
            PlannedRelationship planned = planOne(*source, r, policy);
            if (!planned.relationship.id.empty())
                relationships.push_back(std::move(planned));
        }
        planned_[static_cast<std::size_t>(current)].relationships = std::move(relationships);
        for (std::size_t added = before; added < planned_.size(); ++added)
            pending.push_back(static_cast<int>(added));
    }
}

int PartCopier::copy(opc::Part& source, const RelationshipPolicy& policy, std::string_view namePattern)
{
    const bool known = plannedCopyOf(source) >= 0;
    const int index = reserve(source, namePattern);
    if (!known)
        planRelationships(index, policy);
    return index;
}

void PartCopier::commit()
{
    opc::ContentTypes& types = destination_.contentTypes();
    for (Planned& p : planned_) {
        // Pictures and media get a Default for their extension, as packages written by
        // PowerPoint have, instead of one Override each.
        const std::string extension = p.name.extension();
        if (!extension.empty() && !isXmlContentType(p.contentType) && !types.hasDefault(extension))
            types.addDefault(extension, p.contentType);
        std::string data = p.xml ? xml::serialize(*p.xml) : std::move(p.data);
        p.committed = &destination_.addPart(p.name, p.contentType, std::move(data));
    }
    for (Planned& p : planned_) {
        opc::Relationships& rels = p.committed->relationships();
        const std::string base = p.name.directory();
        for (PlannedRelationship& r : p.relationships) {
            opc::Relationship relationship = r.relationship;
            if (r.planned >= 0)
                relationship.target = opc::relativeTarget(base, planned_[static_cast<std::size_t>(r.planned)].name);
            else if (r.existing)
                relationship.target = opc::relativeTarget(base, r.existing->name());
            if (r.planned >= 0 || r.existing)
                relationship.targetMode = opc::TargetMode::Internal;
            if (!rels.addWithId(relationship))
                rels.add(relationship.type, relationship.target, relationship.targetMode);
        }
    }
}

opc::Part& PartCopier::committed(int index) const
{
    opc::Part* part = planned_.at(static_cast<std::size_t>(index)).committed;
    if (!part)
        throw opc::PackageError(opc::PackageErrorKind::Unsupported, QStringLiteral("部件尚未复制"));
    return *part;
}

} // namespace ppt::model
