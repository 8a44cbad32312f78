/*
 * Opens a presentation package, ties its ZIP entries to parts and relationships, and edits that
 * structure in memory. open checks the file and hands its descriptor to the archive; load then
 * classifies the entries, reads the content types, pairs relationships with their sources and
 * finds the main part. parts_ owns the Part objects, while byKey_ and items_ point into it. Adding
 * and removing parts must keep parts_, byKey_ and contentTypes_ in step. The save functions differ
 * only in the arguments they pass to writeTo.
 */
#include "ppt/opc/package.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "ppt/opc/atomic_file.h"
#include "ppt/opc/compound_file.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/opc/zip_archive.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::opc {

namespace {

// The cast to unsigned char is required, since std::tolower is undefined for negative char values
// other than EOF.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// The key of the part whose relationships a relationships part holds ("/" for the package's
// own), or "" when the name does not follow the _rels convention.
std::string relationshipsSource(const PartName& relsName)
{
    // The name must really be a relationships part, because the two resize calls below cut off
    // "_rels/" and ".rels" unchecked and a shorter string would underflow. "/_rels/.rels" leaves
    // "/" and an empty file name, which means the package itself; "/ppt/_rels/.rels" has no source
    // and gives "".
    std::string dir = relsName.directory();       // "/ppt/slides/_rels/"
    std::string file = relsName.fileName();       // "slide1.xml.rels"
    dir.resize(dir.size() - 6);                   // "/ppt/slides/"
    file.resize(file.size() - 5);                 // "slide1.xml"
    if (file.empty())
        return dir == "/" ? "/" : "";
    const auto source = PartName::parse(dir + file);
    return source ? source->key() : "";
}

} // namespace

std::unique_ptr<Package> Package::open(const std::filesystem::path& path, const PackageLimits& limits)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only a permission error is reported as such; other failures of stat count as a missing
        // file.
        if (errno == EACCES)
            throw PackageError(PackageErrorKind::AccessDenied, QStringLiteral("没有读取文件的权限"));
        throw PackageError(PackageErrorKind::NotFound, QStringLiteral("文件不存在"));
    }
    if (S_ISDIR(st.st_mode))
        throw invalidPackage(QStringLiteral("这是一个文件夹"));
    if (!S_ISREG(st.st_mode))
        throw invalidPackage(QStringLiteral("不是普通文件"));
    // Non-blocking, so that a file swapped for a pipe after the check above cannot hang the
    // open; the check is repeated on what was opened.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        if (errno == EACCES || errno == EPERM)
            throw PackageError(PackageErrorKind::AccessDenied, QStringLiteral("没有读取文件的权限"));
        throw PackageError(PackageErrorKind::NotFound, QStringLiteral("无法打开文件"));
    }
    // This also refills st from the descriptor, so the size passed on below belongs to the file
    // actually opened and not to whatever the path named earlier.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw invalidPackage(QStringLiteral("不是普通文件"));
    // The probe runs before the ZIP reader so that encrypted and old-format files get their own
    // error instead of a general complaint about a broken archive.
    switch (probeCompoundFile(fd.get(), static_cast<std::uint64_t>(st.st_size))) {
    case CompoundFileKind::Encrypted:
        throw PackageError(PackageErrorKind::Encrypted, encryptedFileDescription());
    case CompoundFileKind::Other:
        throw PackageError(PackageErrorKind::LegacyFormat,
                           QStringLiteral("文件是 PowerPoint 97-2003 格式（.ppt）或其他复合文档，需要 LibreOffice 转换后才能打开"));
    case CompoundFileKind::NotCompound:
        break;
    }
    auto archive = ZipArchive::open(std::move(fd), {limits.maxEntries, limits.maxDeclaredTotal});
    // The unique_ptr owns the package before load() runs, so an exception from there destroys the
    // half-loaded object together with its archive.
    std::unique_ptr<Package> package(new Package(path, std::move(archive), limits));
    package->load();
    return package;
}

// The identity is taken from the member archive_, as the parameter has been moved from by then.
// Members are initialised in declaration order, so archive_ has to be declared before
// diskIdentity_.
Package::Package(std::filesystem::path path, std::unique_ptr<ZipArchive> archive, const PackageLimits& limits)
    : path_(std::move(path)), limits_(limits), archive_(std::move(archive)), diskIdentity_(archive_->identity())
{
}

Package::~Package() = default;

// Works in passes, because entries may come in any order: a relationships part can precede its
// source, and [Content_Types].xml can be the last entry. Each entry gets an Item, so items_
// mirrors the archive's order. A thrown error leaves the object half filled.
void Package::load()
{
    const std::vector<ZipEntry>& entries = archive_->entries();
    std::optional<std::size_t> contentTypesEntry;
    std::optional<std::size_t> packageRelsEntry;
    items_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& itemName = entries[i].name;
        if (equalsIgnoringCase(itemName, "[Content_Types].xml")) {
            if (contentTypesEntry)
                throw invalidPackage(QStringLiteral("包中有两个 [Content_Types].xml"));
            contentTypesEntry = i;
            items_.push_back({ItemKind::ContentTypes, i});
            continue;
        }
        const auto name = PartName::fromZipItem(itemName);
        // A name that is no valid part name is not an error; the entry is kept as Other.
        if (!name) {
            items_.push_back({ItemKind::Other, i});
            continue;
        }
        if (name->isRelationshipsPart()) {
            items_.push_back({ItemKind::PartRelationships, i});
            continue;
        }
        if (byKey_.contains(name->key()))
            throw invalidPackage(QStringLiteral("包中有重复的部件 %1").arg(text(name->str())));
        // The content type is left empty here and filled in once the list has been parsed. Each
        // Part is allocated on its own, so the pointers in byKey_ and items_ stay valid when
        // parts_ grows.
        auto part = std::unique_ptr<Part>(new Part(*this, *name, {}));
        part->entry_ = i;
        byKey_.emplace(name->key(), part.get());
        items_.push_back({ItemKind::Part, i, part.get()});
        parts_.push_back(std::move(part));
    }
    if (!contentTypesEntry)
        throw invalidPackage(QStringLiteral("缺少 [Content_Types].xml"));
    contentTypes_ = ContentTypes::parse(readEntry(*contentTypesEntry));
    for (auto& part : parts_)
        part->contentType_ = contentTypes_.typeOf(part->name_);

    // Tie each relationships part to its source; one whose source is missing stays as it is.
    for (Item& item : items_) {
        if (item.kind != ItemKind::PartRelationships)
            continue;
        // Items have this kind only if their name parsed in the first pass, so the optional holds
        // a value. The first relationships entry for a part wins; a further one for the same part
        // becomes Other.
        const std::string source = relationshipsSource(*PartName::fromZipItem(entries[item.entry].name));
        if (source == "/" && !packageRelsEntry) {
            item.kind = ItemKind::PackageRelationships;
            packageRelsEntry = item.entry;
        } else if (auto it = byKey_.find(source); it != byKey_.end() && !it->second->relsEntry_) {
            item.part = it->second;
            item.part->relsEntry_ = item.entry;
        } else {
            item.kind = ItemKind::Other;
        }
    }
    if (!packageRelsEntry)
        throw invalidPackage(QStringLiteral("缺少包关系 _rels/.rels"));
    packageRels_ = Relationships::parse(readEntry(*packageRelsEntry), "/_rels/.rels");

    // Takes the first officeDocument relationship that leads to an existing part. External targets
    // and names without a part give null and are passed over.
    for (const Relationship* r : packageRels_.ofType(reltype::officeDocument)) {
        if ((mainPart_ = relatedPart(*r, "/")))
            break;
    }
    if (!mainPart_)
        throw invalidPackage(QStringLiteral("找不到演示文稿主部件"));
    // The root element decides, not the content type: real files carry the macro-enabled
    // type under a .pptx name, and a renamed document of another kind must not open.
    if (!xml::is(mainPart_->xml().document_element(), xml::ns::pml, "presentation"))
        throw invalidPackage(QStringLiteral("主部件 %1 不是演示文稿").arg(text(mainPart_->name().str())));
}

std::string Package::readEntry(std::size_t entry)
{
    const ZipEntry& e = archive_->entries().at(entry);
    // Comparing with the remaining budget avoids the overflow that adding the sizes could cause.
    // With a limit of 100 and 70 already used, an entry declaring 40 fails because 40 > 30.
    // Reading the same entry twice counts twice.
    if (e.uncompressedSize > limits_.maxInflatedTotal - inflated_)
        throw PackageError(PackageErrorKind::TooLarge, QStringLiteral("读取的解压数据总量超过上限（成员 %1）")
                                                           .arg(QString::fromUtf8(e.name.c_str())));
    std::string data = archive_->read(e, limits_.maxPartSize);
    inflated_ += data.size();
    return data;
}

Part* Package::part(const PartName& name) const
{
    const auto it = byKey_.find(name.key());
    return it == byKey_.end() ? nullptr : it->second;
}

Part* Package::part(std::string_view absoluteName) const
{
    const auto name = PartName::parse(absoluteName);
    return name ? part(*name) : nullptr;
}

std::vector<Part*> Package::parts() const
{
    std::vector<Part*> result;
    result.reserve(parts_.size());
    // Removed parts stay in parts_ and are filtered out here.
    for (const auto& p : parts_)
        if (!p->removed_)
            result.push_back(p.get());
    return result;
}

// baseDirectory is the folder that relative targets start from, "/" for the package's own
// relationships. Null covers an external target, an unresolvable name and a part that does not
// exist.
Part* Package::relatedPart(const Relationship& relationship, std::string_view baseDirectory) const
{
    if (relationship.targetMode == TargetMode::External)
        return nullptr;
    const auto name = resolveTarget(baseDirectory, relationship.target);
    return name ? part(*name) : nullptr;
}

Part& Package::addPart(const PartName& name, std::string_view contentType, std::string data)
{
    // The check goes through byKey_, which removePart clears, so the name of a removed part can be
    // used again.
    if (name.empty() || name.isRelationshipsPart() || part(name))
        throw PackageError(PackageErrorKind::Unsupported,
                           QStringLiteral("无法添加部件 %1（名称无效或已存在）").arg(text(name.str())));
    // An Override is written only if the list does not already give this type; a part covered by a
    // matching Default for its extension needs none.
    if (contentTypes_.typeOf(name) != contentType)
        contentTypes_.setOverride(name, contentType);
    auto created = std::unique_ptr<Part>(new Part(*this, name, std::string(contentType)));
    if (!data.empty())
        created->data_ = std::move(data);
    created->changed_ = true;
    Part& result = *created;
    byKey_.emplace(name.key(), created.get());
    parts_.push_back(std::move(created));
    structureChanged_ = true;
    return result;
}

// The Part is marked and not destroyed, so pointers to it remain valid. It disappears from lookups
// at once, but relationships that point to it are not touched. A second call, or a part of another
// package, has no effect.
void Package::removePart(Part& part)
{
    if (part.removed_ || &part.package() != this)
        return;
    part.removed_ = true;
    byKey_.erase(part.name().key());
    contentTypes_.removeOverride(part.name());
    structureChanged_ = true;
}

void Package::setContentType(Part& part, std::string_view contentType)
{
    if (part.contentType_ == contentType)
        return;
    // The type is held both in the part and in contentTypes_, and both are updated here. Changing
    // only one would let them disagree.
    part.contentType_ = std::string(contentType);
    if (contentTypes_.typeOf(part.name()) != contentType)
        contentTypes_.setOverride(part.name(), contentType);
}

// Counts up from 1 and returns the first free name, so gaps are filled: with slide1 and slide3
// present, "/ppt/slides/slide%1.xml" gives slide2. Nothing is reserved; until addPart is called,
// another call returns the same name.
PartName Package::nextPartName(std::string_view pattern) const
{
    const std::string text(pattern);
    const auto at = text.find("%1");
    if (at == std::string::npos)
        throw PackageError(PackageErrorKind::Unsupported, QStringLiteral("部件名模式无效：%1").arg(QString::fromStdString(text)));
    for (unsigned n = 1;; ++n) {
        std::string candidate = text;
        candidate.replace(at, 2, std::to_string(n));
        const auto name = PartName::parse(candidate);
        // A pattern that yields no valid name is refused here, as counting on would not lead to a
        // usable one.
        if (!name)
            throw PackageError(PackageErrorKind::Unsupported, QStringLiteral("部件名模式无效：%1").arg(QString::fromStdString(text)));
        if (!part(*name))
            return *name;
    }
}

// Collects flags kept in different places: added or removed parts, the content types, the package
// relationships, and each part's data and relationships. A part whose rels_ is null is judged by
// its own flag alone.
bool Package::isChanged() const
{
    if (structureChanged_ || contentTypes_.changed() || packageRels_.changed())
        return true;
    for (const auto& p : parts_)
        if (p->changed_ || (p->rels_ && p->rels_->changed()))
            return true;
    return false;
}

void Package::save() { writeTo(path_, true); }

void Package::saveAs(const std::filesystem::path& target)
{
    std::error_code ec;
    // Compares the files themselves and not the spelling of the paths, so a link or a relative
    // path to the opened file counts as the same. With the error_code overload a target that does
    // not exist yet throws nothing and is treated as a different file.
    const bool same = std::filesystem::equivalent(target, path_, ec);
    writeTo(target, same && !ec);
}

void Package::save(const Envelope& envelope) { writeTo(path_, true, &envelope); }

// Decides whether the target is the opened file just as the other saveAs does, and passes the
// envelope on by address, so it must outlive the call to writeTo.
void Package::saveAs(const std::filesystem::path& target, const Envelope& envelope)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(target, path_, ec);
    writeTo(target, same && !ec, &envelope);
}

} // namespace ppt::opc
