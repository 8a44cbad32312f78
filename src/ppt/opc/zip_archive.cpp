#include "ppt/opc/zip_archive.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <optional>

#include "ppt/opc/package_error.h"

namespace ppt::opc {

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kCentralRecordSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// A directory larger than this is not a presentation's (100 000 entries of 1 KB each).
constexpr std::uint64_t kMaxDirectorySize = std::uint64_t{128} << 20;

// Little-endian fields of a record held in memory; reading past the end yields zeros and
// sets failed, so a truncated record is noticed once instead of at every field.
struct FieldReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos = 0;
    bool failed = false;

    std::uint64_t read(int bytes)
    {
        if (pos + bytes > size) {
            failed = true;
            pos = size;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{data[pos + i]} << (8 * i);
        pos += bytes;
        return value;
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(read(4)); }
    std::uint64_t u64() { return read(8); }
    std::string bytes(std::size_t n)
    {
        if (pos + n > size) {
            failed = true;
            pos = size;
            return {};
        }
        std::string out(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        return out;
    }
};

FieldReader fields(const std::string& s) { return {reinterpret_cast<const unsigned char*>(s.data()), s.size()}; }

QString memberName(const std::string& name) { return QString::fromUtf8(name.data(), static_cast<int>(name.size())); }

std::string readBlock(int fd, std::uint64_t offset, std::size_t size, const QString& what)
{
    std::string block(size, '\0');
    if (!readAt(fd, offset, block.data(), size))
        throw invalidPackage(QStringLiteral("读取%1失败，文件不完整").arg(what));
    return block;
}

// Takes the ZIP64 extra field out of a directory record's extra data, filling in the values
// the record marked as 0xFFFFFFFF; the other fields are kept for writing back.
bool applyZip64Extra(ZipEntry& entry, const std::string& extra, bool wideUncompressed, bool wideCompressed,
                     bool wideOffset)
{
    FieldReader r = fields(extra);
    while (r.pos + 4 <= r.size) {
        const std::size_t start = r.pos;
        const std::uint16_t id = r.u16();
        const std::uint16_t length = r.u16();
        if (r.pos + length > r.size)
            return false;
        if (id != 0x0001) {
            entry.centralExtra.append(extra, start, 4 + length);
            r.pos += length;
            continue;
        }
        FieldReader z{r.data + r.pos, length};
        if (wideUncompressed)
            entry.uncompressedSize = z.u64();
        if (wideCompressed)
            entry.compressedSize = z.u64();
        if (wideOffset)
            entry.localHeaderOffset = z.u64();
        if (z.failed)
            return false;
        wideUncompressed = wideCompressed = wideOffset = false;
        r.pos += length;
    }
    // Trailing bytes too short for a field header are kept as they were.
    if (r.pos < r.size)
        entry.centralExtra.append(extra, r.pos, std::string::npos);
    return !(wideUncompressed || wideCompressed || wideOffset);
}

// Reads forward through the file in windows: the local headers of small entries lie close
// together, so checking them costs one system call per window instead of one per entry.
class WindowReader {
public:
    WindowReader(int fd, std::uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}

    // size bytes at offset, or nullptr when the file ends before.
    const unsigned char* at(std::uint64_t offset, std::size_t size)
    {
        if (offset >= start_ && offset + size <= start_ + buffer_.size())
            return buffer_.data() + (offset - start_);
        if (offset > fileSize_ || size > fileSize_ - offset)
            return nullptr;
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(std::max(kWindow, size), fileSize_ - offset));
        buffer_.resize(length);
        if (!readAt(fd_, offset, buffer_.data(), length)) {
            buffer_.clear();
            return nullptr;
        }
        start_ = offset;
        return buffer_.data();
    }

private:
    static constexpr std::size_t kWindow = 16 << 10;
    int fd_;
    std::uint64_t fileSize_;
    std::uint64_t start_ = 0;
    std::vector<unsigned char> buffer_;
};

// Where end-of-directory records may start in the last bytes of a file, most likely first.
// A record whose comment ends where the file ends is what a writer leaves; but files often
// carry bytes after it (a newline added in transfer, padding to a block), and the common
// readers take the last record that leads to a directory, so every signature is a candidate.
std::vector<std::size_t> endRecordCandidates(const std::string& tail)
{
    std::vector<std::size_t> exact;
    std::vector<std::size_t> other;
    if (tail.size() < kEndRecordSize)
        return exact;
    for (std::size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;) {
        FieldReader r{reinterpret_cast<const unsigned char*>(tail.data()) + i, tail.size() - i};
        if (r.u32() != kEndSignature)
            continue;
        r.pos = 20;
        (i + kEndRecordSize + r.u16() == tail.size() ? exact : other).push_back(i);
    }
    exact.insert(exact.end(), other.begin(), other.end());
    return exact;
}

} // namespace

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::unique_ptr<ZipArchive> ZipArchive::open(UniqueFd fd, const ZipLimits& limits)
{
    const auto identity = FileIdentity::ofFd(fd.get());
    if (!identity)
        throw invalidPackage(QStringLiteral("无法读取文件信息"));
    std::unique_ptr<ZipArchive> archive(new ZipArchive(std::move(fd), *identity));
    archive->fileSize_ = static_cast<std::uint64_t>(identity->size);
    archive->readDirectory(limits);
    archive->readLocalHeaders();
    return archive;
}

ZipArchive::ZipArchive(UniqueFd fd, std::vector<ZipEntry> entries, std::string comment, FileIdentity identity)
    : fd_(std::move(fd)), identity_(identity), fileSize_(static_cast<std::uint64_t>(identity.size)),
      entries_(std::move(entries)), comment_(std::move(comment))
{
}

bool ZipArchive::hasCentralSignatureAt(std::uint64_t offset) const
{
    unsigned char signature[4];
    return offset + 4 <= fileSize_ && readAt(fd_.get(), offset, signature, 4) &&
           fields(std::string(reinterpret_cast<char*>(signature), 4)).u32() == kCentralSignature;
}

// Reads the end record at endOffset (and the ZIP64 records it leads to) and finds the
// directory it describes. Throws PackageError when the record leads nowhere.
ZipArchive::DirectoryPlace ZipArchive::placeDirectory(const std::string& tail, std::size_t endPos,
                                                      std::uint64_t tailOffset, const ZipLimits& limits) const
{
    FieldReader end{reinterpret_cast<const unsigned char*>(tail.data()) + endPos, tail.size() - endPos};
    end.u32();
    const std::uint16_t disk = end.u16();
    const std::uint16_t directoryDisk = end.u16();
    end.u16();
    DirectoryPlace place;
    place.count = end.u16();
    place.size = end.u32();
    std::uint64_t declaredOffset = end.u32();
    // A comment that runs past the end of the file is cut where the file ends.
    const std::size_t commentLength = end.u16();
    place.comment = tail.substr(endPos + kEndRecordSize, commentLength);
    const std::uint64_t endOffset = tailOffset + endPos;
    std::uint64_t limit = endOffset;

    if (place.count == 0xFFFF || place.size == 0xFFFFFFFF || declaredOffset == 0xFFFFFFFF) {
        // ZIP64: a locator just before the end record points at the 64-bit end record. With
        // bytes put before the archive afterwards, that record lies where the locator ends
        // minus its fixed size instead.
        if (endOffset >= 20) {
            const std::string locator = readBlock(fd_.get(), endOffset - 20, 20, QStringLiteral("ZIP64 目录定位"));
            FieldReader l = fields(locator);
            if (l.u32() == kZip64LocatorSignature) {
                l.u32();
                const std::uint64_t declaredRecord = l.u64();
                const auto recordAt = [&](std::uint64_t offset) -> std::string {
                    if (offset > endOffset - 20 || endOffset - 20 - offset < 56)
                        return {};
                    std::string record = readBlock(fd_.get(), offset, 56, QStringLiteral("ZIP64 目录记录"));
                    return fields(record).u32() == kZip64EndSignature ? record : std::string();
                };
                std::uint64_t recordOffset = declaredRecord;
                std::string record = recordAt(recordOffset);
                if (record.empty() && endOffset >= 20 + 56) {
                    recordOffset = endOffset - 20 - 56;
                    record = recordAt(recordOffset);
                }
                if (record.empty())
                    throw invalidPackage(QStringLiteral("ZIP64 目录记录已损坏"));
                FieldReader z = fields(record);
                z.pos = 32;
                place.count = z.u64();
                place.size = z.u64();
                declaredOffset = z.u64();
                limit = recordOffset;
            }
        }
    }
    if (disk != 0 || directoryDisk != 0)
        throw invalidPackage(QStringLiteral("不支持分卷 ZIP 文件"));
    if (place.count > limits.maxEntries)
        throw PackageError(PackageErrorKind::TooLarge, QStringLiteral("文件包含的成员过多（%1 个，上限 %2 个）")
                                                           .arg(place.count)
                                                           .arg(limits.maxEntries));
    if (declaredOffset > limit || place.size > limit - declaredOffset || place.size > kMaxDirectorySize ||
        place.size < place.count * kCentralRecordSize)
        throw invalidPackage(QStringLiteral("ZIP 目录位置或大小无效"));
    // The directory lies where the record says, or, when bytes were put before the archive
    // without correcting its offsets (a stub concatenated in front), right before the end
    // records; every offset then moves by the length of those bytes.
    place.offset = declaredOffset;
    if (place.count > 0 && !hasCentralSignatureAt(place.offset)) {
        place.offset = limit - place.size;
        if (place.offset <= declaredOffset || !hasCentralSignatureAt(place.offset))
            throw invalidPackage(QStringLiteral("ZIP 目录位置或大小无效"));
    }
    place.shift = place.offset - declaredOffset;
    return place;
}

void ZipArchive::readDirectory(const ZipLimits& limits)
{
    if (fileSize_ < kEndRecordSize)
        throw invalidPackage(fileSize_ == 0 ? QStringLiteral("文件为空") : QStringLiteral("找不到 ZIP 目录"));

    // The end record sits in the last 22 bytes plus a comment of up to 65535 bytes. Comments
    // are rare, so a short tail is tried before the longest possible one. The first candidate
    // that leads to a directory is taken; when none does, the most likely one's fault is told.
    std::optional<DirectoryPlace> place;
    std::optional<PackageError> firstFault;
    for (const std::uint64_t span : {std::uint64_t{4096}, std::uint64_t{kEndRecordSize + 0xFFFF}}) {
        const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, span));
        const std::uint64_t tailOffset = fileSize_ - tailSize;
        const std::string tail = readBlock(fd_.get(), tailOffset, tailSize, QStringLiteral("文件末尾"));
        firstFault.reset();
        for (const std::size_t candidate : endRecordCandidates(tail)) {
            try {
                place = placeDirectory(tail, candidate, tailOffset, limits);
                break;
            } catch (const PackageError& e) {
                if (e.kind() == PackageErrorKind::TooLarge)
                    throw;
                if (!firstFault)
                    firstFault = e;
            }
        }
        if (place || tailSize == fileSize_)
            break;
    }
    if (!place) {
        if (firstFault)
            throw *firstFault;
        throw invalidPackage(QStringLiteral("找不到 ZIP 目录"));
    }
    comment_ = place->comment;
    const std::uint64_t count = place->count;
    const std::uint64_t directorySize = place->size;
    const std::uint64_t directoryOffset = place->offset;
    directoryOffset_ = directoryOffset;

    const std::string directory = readBlock(fd_.get(), directoryOffset, static_cast<std::size_t>(directorySize),
                                            QStringLiteral("ZIP 目录"));
    FieldReader r = fields(directory);
    std::uint64_t declaredTotal = 0;
    entries_.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (r.u32() != kCentralSignature)
            throw invalidPackage(QStringLiteral("ZIP 目录已损坏（第 %1 个目录项）").arg(i + 1));
        ZipEntry e;
        e.versionMadeBy = r.u16();
        e.versionNeeded = r.u16();
        e.flags = r.u16();
        e.method = r.u16();
        e.modTime = r.u16();
        e.modDate = r.u16();
        e.crc32 = r.u32();
        e.compressedSize = r.u32();
        e.uncompressedSize = r.u32();
        const std::uint16_t nameLength = r.u16();
        const std::uint16_t extraLength = r.u16();
        const std::uint16_t commentLength = r.u16();
        const std::uint16_t entryDisk = r.u16();
        e.internalAttributes = r.u16();
        e.externalAttributes = r.u32();
        e.localHeaderOffset = r.u32();
        e.name = r.bytes(nameLength);
        const std::string extra = r.bytes(extraLength);
        e.comment = r.bytes(commentLength);
        if (r.failed)
            throw invalidPackage(QStringLiteral("ZIP 目录被截断（第 %1 个目录项）").arg(i + 1));
        if (!applyZip64Extra(e, extra, e.uncompressedSize == 0xFFFFFFFF, e.compressedSize == 0xFFFFFFFF,
                             e.localHeaderOffset == 0xFFFFFFFF))
            throw invalidPackage(QStringLiteral("成员 %1 的 ZIP64 信息已损坏").arg(memberName(e.name)));
        if (e.localHeaderOffset > directoryOffset - place->shift)
            throw invalidPackage(QStringLiteral("成员 %1 超出 ZIP 数据范围").arg(memberName(e.name)));
        e.localHeaderOffset += place->shift;
        if (entryDisk != 0 && entryDisk != 0xFFFF)
            throw invalidPackage(QStringLiteral("不支持分卷 ZIP 文件"));
        if (e.name.empty() || e.name.find('\0') != std::string::npos)
            throw invalidPackage(QStringLiteral("第 %1 个成员的名称无效").arg(i + 1));
        declaredTotal += e.uncompressedSize;
        if (e.uncompressedSize > limits.maxDeclaredTotal || declaredTotal > limits.maxDeclaredTotal)
            throw PackageError(PackageErrorKind::TooLarge,
                               QStringLiteral("成员 %1 解压后的总大小超过上限").arg(memberName(e.name)));
        entries_.push_back(std::move(e));
    }
}

void ZipArchive::readLocalHeaders()
{
    // Entries in file order, to check that none overlaps the next and to find where each ends.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return entries_[a].localHeaderOffset < entries_[b].localHeaderOffset; });

    WindowReader window(fd_.get(), fileSize_);
    for (std::size_t k = 0; k < order.size(); ++k) {
        ZipEntry& e = entries_[order[k]];
        // Names are decoded only for a message: most packages have hundreds of entries.
        const auto member = [&] { return memberName(e.name); };
        const ZipEntry* next = k + 1 < order.size() ? &entries_[order[k + 1]] : nullptr;
        const std::uint64_t nextStart = next ? next->localHeaderOffset : directoryOffset_;
        // Entries sharing bytes are how small zips inflate to huge sizes; a presentation has none.
        auto overlap = [&] {
            return next ? invalidPackage(QStringLiteral("成员 %1 与成员 %2 重叠").arg(member(), memberName(next->name)))
                        : invalidPackage(QStringLiteral("成员 %1 超出 ZIP 数据范围").arg(member()));
        };
        if (e.localHeaderOffset + kLocalHeaderSize + e.name.size() > nextStart)
            throw overlap();
        const std::size_t headerSize = kLocalHeaderSize + e.name.size();
        const unsigned char* header = window.at(e.localHeaderOffset, headerSize);
        if (!header)
            throw invalidPackage(QStringLiteral("读取成员 %1 的头部失败，文件不完整").arg(member()));
        FieldReader h{header, headerSize};
        if (h.u32() != kLocalSignature)
            throw invalidPackage(QStringLiteral("成员 %1 的本地头部已损坏").arg(member()));
        h.pos = 26;
        const std::uint16_t nameLength = h.u16();
        const std::uint16_t extraLength = h.u16();
        if (nameLength != e.name.size() || std::memcmp(header + kLocalHeaderSize, e.name.data(), nameLength) != 0)
            throw invalidPackage(QStringLiteral("成员 %1 的本地头部与目录不一致").arg(member()));
        e.dataOffset = e.localHeaderOffset + kLocalHeaderSize + nameLength + extraLength;
        const std::uint64_t dataEnd = e.dataOffset + e.compressedSize;
        if (dataEnd < e.dataOffset || dataEnd > nextStart)
            throw overlap();
        e.recordEnd = dataEnd;
        if (e.flags & 0x0008) {
            // A data descriptor follows the data: 12 or 20 bytes, each optionally after a signature.
            const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(24, nextStart - dataEnd));
            const unsigned char* d = window.at(dataEnd, available);
            if (!d)
                throw invalidPackage(QStringLiteral("成员 %1 的数据描述符不完整").arg(member()));
            FieldReader dr{d, available};
            const bool signature = dr.u32() == kDescriptorSignature;
            const std::size_t base = signature ? 4 : 0;
            FieldReader wide{d + base + 4, available >= base + 20 ? 16u : 0u};
            const bool zip64 = available >= base + 20 && wide.u64() == e.compressedSize &&
                               wide.u64() == e.uncompressedSize;
            e.recordEnd = dataEnd + std::min<std::uint64_t>(available, base + (zip64 ? 20 : 12));
        }
    }
}

std::string ZipArchive::read(const ZipEntry& entry, std::uint64_t maxSize) const
{
    const QString member = memberName(entry.name);
    if (entry.uncompressedSize > maxSize)
        throw PackageError(PackageErrorKind::TooLarge,
                           QStringLiteral("成员 %1 解压后超过大小上限（%2 字节）").arg(member, QString::number(maxSize)));
    if (entry.flags & 0x0001)
        throw PackageError(PackageErrorKind::Unsupported, QStringLiteral("成员 %1 使用了 ZIP 加密").arg(member));

    std::string out(static_cast<std::size_t>(entry.uncompressedSize), '\0');
    if (entry.method == 0) {
        if (entry.compressedSize != entry.uncompressedSize)
            throw invalidPackage(QStringLiteral("成员 %1 的大小与目录不符").arg(member));
        if (!readAt(fd_.get(), entry.dataOffset, out.data(), out.size()))
            throw invalidPackage(QStringLiteral("成员 %1 的数据不完整").arg(member));
    } else if (entry.method == 8) {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            throw PackageError(PackageErrorKind::Unsupported, QStringLiteral("无法初始化解压缩"));
        std::string chunk(std::min<std::uint64_t>(entry.compressedSize, 1 << 18), '\0');
        std::uint64_t offset = entry.dataOffset;
        std::uint64_t remaining = entry.compressedSize;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        // The output buffer holds exactly the declared size: a stream that would go past it is
        // corrupt or a bomb, and inflation stops there. One spare byte, offered once the buffer is
        // full, shows whether the stream wants more.
        std::uint64_t produced = 0;
        int status = Z_OK;
        bool overflow = false;
        for (;;) {
            if (z.avail_in == 0 && remaining > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, chunk.size()));
                if (!readAt(fd_.get(), offset, chunk.data(), n)) {
                    status = Z_DATA_ERROR;
                    break;
                }
                offset += n;
                remaining -= n;
                z.next_in = reinterpret_cast<Bytef*>(chunk.data());
                z.avail_in = static_cast<uInt>(n);
            }
            const std::uint64_t room = entry.uncompressedSize - produced;
            unsigned char spare = 0;
            z.next_out = room == 0 ? &spare : reinterpret_cast<Bytef*>(out.data() + produced);
            z.avail_out = room == 0 ? 1u : static_cast<uInt>(std::min<std::uint64_t>(room, 1u << 30));
            const uInt before = z.avail_out;
            status = inflate(&z, Z_NO_FLUSH);
            const uInt written = before - z.avail_out;
            if (room == 0 && written > 0) {
                overflow = true;
                break;
            }
            produced += written;
            // Z_OK means progress was made; anything else ends the stream, well or badly.
            if (status != Z_OK)
                break;
        }
        inflateEnd(&z);
        if (overflow)
            throw invalidPackage(QStringLiteral("成员 %1 解压后的数据多于目录所记").arg(member));
        if (status != Z_STREAM_END || produced != entry.uncompressedSize)
            throw invalidPackage(QStringLiteral("成员 %1 的压缩数据已损坏").arg(member));
    } else {
        throw PackageError(PackageErrorKind::Unsupported,
                           QStringLiteral("成员 %1 使用了不支持的压缩方式（%2）").arg(member, QString::number(entry.method)));
    }
    const auto crc = ::crc32_z(0L, reinterpret_cast<const Bytef*>(out.data()), out.size());
    if (crc != entry.crc32)
        throw invalidPackage(QStringLiteral("成员 %1 的校验和不符").arg(member));
    return out;
}

} // namespace ppt::opc
