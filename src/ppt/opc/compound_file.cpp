/*
 * Sorts an open file into one of the three kinds by following the structures inside it.
 * probeCompoundFile checks the signature, sets up a Reader for the sector size named in the
 * header, has readFat load the table that chains sectors, and walks the directory through that
 * table. The directory entries it needs become StreamPlace values, from which readStreamStart
 * fetches the bytes for the last check. The FAT must be complete before the walk, and a structure
 * that cannot be followed leads to Other.
 */
#include "ppt/opc/compound_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ppt/opc/zip_archive.h"

namespace ppt::opc {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Larger values in a chain or list are markers such as end of chain or free sector, not sector
// numbers, so the loops below stop at them or skip them.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;

// Puts the bytes together one by one, so host byte order and alignment do not matter: FE FF FF FF
// gives 0xFFFFFFFE. Each byte is widened before the shift, since a high byte shifted as an int
// could reach the sign bit.
std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The stream name of a directory entry equals name (ASCII) in UTF-16LE.
bool entryNamed(const unsigned char* entry, const char* name)
{
    const std::size_t length = std::strlen(name);
    // The length field counts bytes and includes the terminating zero character: "EncryptionInfo"
    // has 14 characters, so the field must hold (14 + 1) * 2 = 30. The comparison is
    // case-sensitive.
    const std::uint16_t nameBytes = le16(entry + 0x40);
    if (nameBytes != (length + 1) * 2)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (le16(entry + 2 * i) != static_cast<unsigned char>(name[i]))
            return false;
    return true;
}

// Fetches sectors by number. It borrows the descriptor and does not close it, so fd must stay open
// as long as the Reader is used. The shift is the exponent of the sector size: 9 gives 512 bytes,
// 12 gives 4096.
class Reader {
public:
    Reader(int fd, std::uint64_t fileSize, unsigned shift) : fd_(fd), fileSize_(fileSize), sectorSize_(1u << shift) {}

    std::uint64_t sectorCount() const { return fileSize_ / sectorSize_; }
    std::size_t sectorSize() const { return sectorSize_; }

    bool sector(std::uint32_t id, std::vector<unsigned char>& out) const
    {
        // The header occupies the first sector-sized block, so sector 0 starts one sector into the
        // file; with 512-byte sectors, sector 2 starts at 1536. Widening id to 64 bits first keeps
        // a large number from wrapping around.
        const std::uint64_t offset = (std::uint64_t{id} + 1) * sectorSize_;
        if (id > kMaxRegularSector || offset >= fileSize_)
            return false;
        out.assign(sectorSize_, 0);
        // The last sector may be cut short by the file's end; the missing bytes read as zeros.
        const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(sectorSize_, fileSize_ - offset));
        return readAt(fd_, offset, out.data(), available);
    }

private:
    int fd_;
    std::uint64_t fileSize_;
    std::size_t sectorSize_;
};

// Reads the FAT (the table chaining sectors) through the header's and the DIFAT's lists.
bool readFat(const Reader& reader, const unsigned char* header, std::vector<std::uint32_t>& fat)
{
    // A file cannot hold more sectors than its length allows; the extra one admits a last sector
    // that is cut short. Longer lists are refused, which also ends a DIFAT chain that loops.
    const std::uint64_t limit = reader.sectorCount() + 1;
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < 109; ++i) {
        const std::uint32_t id = le32(header + 0x4C + 4 * i);
        if (id <= kMaxRegularSector)
            fatSectors.push_back(id);
    }
    std::uint32_t difat = le32(header + 0x44);
    std::vector<unsigned char> sector;
    for (std::uint64_t guard = 0; difat <= kMaxRegularSector; ++guard) {
        if (guard > limit || !reader.sector(difat, sector))
            return false;
        // The last four bytes of a DIFAT sector link to the next one, and the rest are FAT sector
        // numbers: 127 numbers and one link in a 512-byte sector.
        const std::size_t perSector = reader.sectorSize() / 4 - 1;
        for (std::size_t i = 0; i < perSector; ++i) {
            const std::uint32_t id = le32(sector.data() + 4 * i);
            if (id <= kMaxRegularSector)
                fatSectors.push_back(id);
        }
        difat = le32(sector.data() + 4 * perSector);
    }
    if (fatSectors.size() > limit)
        return false;
    // The sectors are appended in list order, because the position in fat is itself a sector
    // number: fat[n] names the sector that follows n.
    for (std::uint32_t id : fatSectors) {
        if (!reader.sector(id, sector))
            return false;
        for (std::size_t i = 0; i < reader.sectorSize(); i += 4)
            fat.push_back(le32(sector.data() + i));
    }
    return true;
}

// Where a stream starts, as its directory entry says.
struct StreamPlace {
    bool found = false;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
};

StreamPlace placeOf(const unsigned char* entry)
{
    return {true, le32(entry + 0x74), le32(entry + 0x78)};
}

// The stream's first bytes (up to out.size()), following the FAT from its first sector, or
// for a stream below the cutoff, the mini stream held in the root entry's sectors.
bool readStreamStart(const Reader& reader, const std::vector<std::uint32_t>& fat, const StreamPlace& root,
                     const StreamPlace& stream, std::uint32_t cutoff, std::vector<unsigned char>& out)
{
    // A short stream shrinks out, so the caller has to check the size again afterwards.
    if (stream.size < out.size())
        out.resize(static_cast<std::size_t>(stream.size));
    std::vector<unsigned char> sector;
    // Streams of at least the cutoff size lie in ordinary sectors. Only the first sector is
    // copied, which covers the 16 bytes requested below.
    if (stream.size >= cutoff) {
        if (!reader.sector(stream.start, sector))
            return false;
        std::memcpy(out.data(), sector.data(), std::min(out.size(), sector.size()));
        return true;
    }
    // 64-byte mini sectors; a presentation's "Current User" stream fits in one of them.
    const std::uint64_t offset = std::uint64_t{stream.start} * 64;
    std::uint32_t id = root.start;
    // Walks the root entry's chain to the sector holding the mini sector. With start 10 and
    // 512-byte sectors the offset is 640, so one link is followed and the data begins at byte 128
    // of that sector.
    for (std::uint64_t skip = offset / reader.sectorSize(); skip > 0; --skip) {
        if (id >= fat.size())
            return false;
        id = fat[id];
    }
    if (!reader.sector(id, sector))
        return false;
    const std::size_t at = static_cast<std::size_t>(offset % reader.sectorSize());
    if (at + out.size() > sector.size())
        return false;
    std::memcpy(out.data(), sector.data() + at, out.size());
    return true;
}

// A PowerPoint 97-2003 file saved with a password marks its CurrentUserAtom with another
// header token than an ordinary one.
bool isEncryptedPresentation(const Reader& reader, const std::vector<std::uint32_t>& fat, const StreamPlace& root,
                             const StreamPlace& currentUser, std::uint32_t cutoff)
{
    constexpr std::uint32_t kEncryptedToken = 0xF3D1C4DF;
    std::vector<unsigned char> start(16);
    if (!currentUser.found || !root.found || !readStreamStart(reader, fat, root, currentUser, cutoff, start) ||
        start.size() < 16)
        return false;
    return le32(start.data() + 12) == kEncryptedToken;
}

} // namespace

CompoundFileKind probeCompoundFile(int fd, std::uint64_t fileSize)
{
    unsigned char header[kHeaderSize] = {};
    if (fileSize < sizeof(kSignature) || !readAt(fd, 0, header, std::min<std::uint64_t>(fileSize, kHeaderSize)))
        return CompoundFileKind::NotCompound;
    if (std::memcmp(header, kSignature, sizeof(kSignature)) != 0)
        return CompoundFileKind::NotCompound;
    // The signature matched, but the header fields read below would lie past the end of the file.
    if (fileSize < kHeaderSize)
        return CompoundFileKind::Other;
    const unsigned shift = le16(header + 0x1E);
    if (shift != 9 && shift != 12)
        return CompoundFileKind::Other;

    const Reader reader(fd, fileSize, shift);
    std::vector<std::uint32_t> fat;
    if (!readFat(reader, header, fat))
        return CompoundFileKind::Other;

    // Walk the directory's sector chain; the FAT bounds it, and a cycle ends at the guard.
    std::uint32_t id = le32(header + 0x30);
    std::vector<unsigned char> sector;
    StreamPlace root;
    StreamPlace currentUser;
    // A chain without repeats has no more links than the FAT has entries, so the guard stops only
    // a walk that has begun to repeat.
    for (std::uint64_t guard = 0; id <= kMaxRegularSector && guard <= fat.size(); ++guard) {
        if (!reader.sector(id, sector))
            return CompoundFileKind::Other;
        for (std::size_t off = 0; off + kDirectoryEntrySize <= sector.size(); off += kDirectoryEntrySize) {
            const unsigned char* entry = sector.data() + off;
            if (entry[0x42] == 2 && entryNamed(entry, "EncryptionInfo"))
                return CompoundFileKind::Encrypted;
            // The first root entry is kept. Its chain holds the mini stream, which readStreamStart
            // needs for small streams.
            if (entry[0x42] == 5 && !root.found)
                root = placeOf(entry);
            if (entry[0x42] == 2 && entryNamed(entry, "Current User"))
                currentUser = placeOf(entry);
        }
        if (id >= fat.size())
            break;
        id = fat[id];
        if (id == kEndOfChain)
            break;
    }
    // This waits until the walk is over, because it needs both the root and the "Current User"
    // entry, whichever comes first.
    if (isEncryptedPresentation(reader, fat, root, currentUser, le32(header + 0x38)))
        return CompoundFileKind::Encrypted;
    return CompoundFileKind::Other;
}

} // namespace ppt::opc
