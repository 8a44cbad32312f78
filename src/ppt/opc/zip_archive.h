#pragma once
// Reading a zip file the way a presentation package needs it: the central directory is read
// and checked once (bounds, overlaps, local headers), entries are inflated on request under
// size limits, and each entry's stored bytes can be located for a raw copy. The file stays
// open for those reads; renaming or replacing it meanwhile does not disturb them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ppt/opc/atomic_file.h"
#include "ppt/opc/unique_fd.h"

namespace ppt::opc {

struct ZipEntry {
    std::string name;  // as stored (UTF-8 when flag bit 11 is set; bytes otherwise)
    std::uint16_t versionMadeBy = 20;
    std::uint16_t versionNeeded = 20;
    std::uint16_t flags = 0;
    std::uint16_t method = 8;
    std::uint16_t modTime = 0;
    std::uint16_t modDate = 0x21;  // 1980-01-01, as Office writes
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t localHeaderOffset = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::string centralExtra;  // extra fields of the directory record, without the ZIP64 one
    std::string comment;
    std::uint64_t dataOffset = 0;  // first byte of the stored data
    std::uint64_t recordEnd = 0;   // one past the entry's last byte (after a data descriptor)
};

struct ZipLimits {
    std::uint64_t maxEntries = 100'000;
    std::uint64_t maxDeclaredTotal = std::uint64_t{16} << 30;
};

class ZipArchive {
public:
    // Reads and checks the directory of the open file fd. Throws PackageError (NotAPackage
    // with the cause, TooLarge).
    static std::unique_ptr<ZipArchive> open(UniqueFd fd, const ZipLimits& limits);
    // An archive whose directory is already known (the file this engine just wrote).
    ZipArchive(UniqueFd fd, std::vector<ZipEntry> entries, std::string comment, FileIdentity identity);

    const std::vector<ZipEntry>& entries() const { return entries_; }
    const std::string& comment() const { return comment_; }
    int fd() const { return fd_.get(); }
    // The file's identity when it was opened, to notice later changes on disk.
    const FileIdentity& identity() const { return identity_; }

    // The entry's uncompressed bytes. Throws PackageError when its declared size is above
    // maxSize (TooLarge), when it inflates to more or fewer bytes than declared, or when the
    // checksum differs (NotAPackage): a zip bomb stops at its declared size.
    std::string read(const ZipEntry& entry, std::uint64_t maxSize) const;

private:
    ZipArchive(UniqueFd fd, FileIdentity identity) : fd_(std::move(fd)), identity_(identity) {}
    // Where the directory lies, as one end record tells it.
    struct DirectoryPlace {
        std::uint64_t count = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;  // in the file
        std::uint64_t shift = 0;   // added to every recorded offset (bytes put before the archive)
        std::string comment;
    };
    DirectoryPlace placeDirectory(const std::string& tail, std::size_t endPos, std::uint64_t tailOffset,
                                  const ZipLimits& limits) const;
    bool hasCentralSignatureAt(std::uint64_t offset) const;
    void readDirectory(const ZipLimits& limits);
    void readLocalHeaders();

    UniqueFd fd_;
    FileIdentity identity_;
    std::uint64_t fileSize_ = 0;
    std::uint64_t directoryOffset_ = 0;
    std::vector<ZipEntry> entries_;
    std::string comment_;
};

// Reads exactly size bytes at offset; false on a short read or an error.
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size);

} // namespace ppt::opc
