// Saving a package: the entries in their order, unchanged ones copied as stored, through a
// temporary file that replaces the target only when complete.

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ppt/opc/atomic_file.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/zip_archive.h"
#include "ppt/opc/zip_writer.h"

namespace ppt::opc {

namespace {

constexpr std::string_view kRelationshipsContentType = "application/vnd.openxmlformats-package.relationships+xml";

PackageError changedOnDisk()
{
    return PackageError(PackageErrorKind::ChangedOnDisk,
                        QStringLiteral("文件在打开后已被其他程序修改或替换，为免覆盖他人的更改，未保存"));
}

ZipEntry newEntry(const std::string& itemName)
{
    ZipEntry e;
    e.name = itemName;
    for (unsigned char c : itemName)
        if (c >= 0x80)
            e.flags = 0x0800;  // the name is UTF-8
    return e;
}

bool relationshipsToWrite(const std::optional<Relationships>& rels) { return rels && rels->changed(); }

// An anonymous file in memory for the zip of an enveloped save: it never appears on disk.
UniqueFd memoryFile()
{
    UniqueFd fd(::memfd_create("vellomar-package", MFD_CLOEXEC));
    if (!fd)
        throwWriteError(errno, "memfd_create");
    return fd;
}

std::string readWhole(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throwWriteError(errno, "fstat");
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    if (!readAt(fd, 0, bytes.data(), bytes.size()))
        throwWriteError(EIO, "read");
    return bytes;
}

void writeWhole(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwWriteError(errno, "write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

void Package::writeTo(const std::filesystem::path& target, bool replacingOriginal, const Envelope* envelope)
{
    // The entries to copy are read from the open file: it must still be the file we read.
    const auto source = FileIdentity::ofFd(archive_->fd());
    if (!source || !(*source == archive_->identity()))
        throw changedOnDisk();

    // A symbolic link stays a link: the file it points at is replaced.
    std::error_code ec;
    std::filesystem::path real = target;
    if (std::filesystem::is_symlink(target, ec))
        real = std::filesystem::weakly_canonical(target, ec);
    struct stat original {};
    const bool targetExists = ::stat(real.c_str(), &original) == 0;
    if (replacingOriginal && (!targetExists || !(FileIdentity::of(original) == diskIdentity_)))
        throw changedOnDisk();
    if (targetExists && S_ISDIR(original.st_mode))
        throw PackageError(PackageErrorKind::WriteFailed, QStringLiteral("目标是一个文件夹"));
    // Replacing goes through a rename, which a file's own permissions do not stop; a file its
    // owner may not write is read-only and is not replaced.
    if (targetExists && !(original.st_mode & S_IWUSR))
        throw PackageError(PackageErrorKind::AccessDenied, QStringLiteral("文件是只读的，不能覆盖"));

    // A part getting its first relationships needs the .rels content type declared, before
    // [Content_Types].xml is written.
    for (const auto& p : parts_)
        if (!p->removed_ && !p->relsEntry_ && relationshipsToWrite(p->rels_) && !p->rels_->empty())
            contentTypes_.addDefault("rels", kRelationshipsContentType);

    TemporaryFile temporary = TemporaryFile::createBeside(real);
    UniqueFd zipInMemory = envelope ? memoryFile() : UniqueFd();
    ZipWriter writer(envelope ? zipInMemory.get() : temporary.fd());
    const std::vector<ZipEntry>& entries = archive_->entries();
    std::vector<Item> written;
    written.reserve(items_.size() + 8);
    auto copyOrWrite = [&](const Item& item, bool changed, auto&& content) {
        if (changed)
            writer.addEntry(entries[item.entry], content());
        else
            writer.copyEntry(*archive_, entries[item.entry]);
        written.push_back({item.kind, written.size(), item.part});
    };
    for (const Item& item : items_) {
        switch (item.kind) {
        case ItemKind::ContentTypes:
            copyOrWrite(item, contentTypes_.changed(), [&] { return contentTypes_.serialize(); });
            break;
        case ItemKind::PackageRelationships:
            copyOrWrite(item, packageRels_.changed(), [&] { return packageRels_.serialize(); });
            break;
        case ItemKind::Part:
            if (!item.part->removed_)
                copyOrWrite(item, item.part->changed_, [&] { return item.part->bytes(); });
            break;
        case ItemKind::PartRelationships:
            if (!item.part->removed_)
                copyOrWrite(item, relationshipsToWrite(item.part->rels_), [&] { return item.part->rels_->serialize(); });
            break;
        case ItemKind::Other:
            copyOrWrite(item, false, [] { return std::string(); });
            break;
        }
    }
    for (const auto& p : parts_) {
        if (p->removed_ || p->entry_)
            continue;
        writer.addEntry(newEntry(p->name().zipItemName()), p->bytes());
        written.push_back({ItemKind::Part, written.size(), p.get()});
    }
    for (const auto& p : parts_) {
        if (p->removed_ || p->relsEntry_ || !relationshipsToWrite(p->rels_) || p->rels_->empty())
            continue;
        writer.addEntry(newEntry(p->name().relationshipsPartName().zipItemName()), p->rels_->serialize());
        written.push_back({ItemKind::PartRelationships, written.size(), p.get()});
    }
    writer.finish(archive_->comment());
    if (envelope)
        writeWhole(temporary.fd(), (*envelope)(readWhole(zipInMemory.get())));
    if (targetExists)
        temporary.copyAttributesFrom(original);
    // Checked once more just before the rename, to keep the window for a lost update short.
    if (replacingOriginal) {
        const auto now = FileIdentity::ofPath(real);
        if (!now || !(*now == diskIdentity_))
            throw changedOnDisk();
    }
    temporary.commit(real);

    // The package now reads from the zip it wrote (the file, or the zip in memory behind an
    // envelope); nothing is pending any more.
    diskIdentity_ = FileIdentity::ofFd(temporary.fd()).value_or(FileIdentity{});
    enveloped_ = envelope != nullptr;
    UniqueFd zipFd = envelope ? std::move(zipInMemory) : temporary.releaseFd();
    const auto identity = FileIdentity::ofFd(zipFd.get());
    archive_ = std::make_unique<ZipArchive>(std::move(zipFd), writer.takeEntries(), archive_->comment(),
                                            identity.value_or(FileIdentity{}));
    items_ = std::move(written);
    for (const auto& p : parts_) {
        p->entry_.reset();
        p->relsEntry_.reset();
    }
    for (const Item& item : items_) {
        if (item.kind == ItemKind::Part)
            item.part->entry_ = item.entry;
        else if (item.kind == ItemKind::PartRelationships)
            item.part->relsEntry_ = item.entry;
    }
    for (const auto& p : parts_) {
        p->changed_ = false;
        if (p->rels_)
            p->rels_->markSaved();
    }
    contentTypes_.markSaved();
    packageRels_.markSaved();
    structureChanged_ = false;
    path_ = target;
}

} // namespace ppt::opc
