#include "support/raw_zip.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

void put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string deflateRaw(const std::string& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("raw zip: deflateInit2");
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("raw zip: deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Written {
    std::uint16_t method;
    std::uint32_t crc;
    std::uint64_t compressed;
    std::uint64_t size;
    std::uint64_t offset;
};

} // namespace

std::string extraField(std::uint16_t id, const std::string& data)
{
    std::string out;
    put(out, id, 2);
    put(out, data.size(), 2);
    return out + data;
}

std::string rawZip(const PackageEntries& entries, const RawZipShape& shape)
{
    using Descriptor = RawZipShape::Descriptor;
    const bool descriptor = shape.descriptor != Descriptor::None;
    std::string out = shape.prefix;
    const std::uint64_t base = shape.offsetsIncludePrefix ? 0 : shape.prefix.size();
    std::vector<Written> written;
    for (const PackageEntry& entry : entries) {
        const std::string data = entry.stored ? entry.data : deflateRaw(entry.data);
        Written w{static_cast<std::uint16_t>(entry.stored ? 0 : 8),
                  static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                                     entry.data.size())),
                  data.size(), entry.data.size(), out.size() - base};
        std::string extra = shape.localExtra;
        if (shape.zip64Entries) {
            std::string z;
            put(z, descriptor ? 0 : w.size, 8);
            put(z, descriptor ? 0 : w.compressed, 8);
            extra += extraField(0x0001, z);
        }
        put(out, 0x04034b50, 4);
        put(out, shape.zip64Entries ? 45 : 20, 2);
        put(out, descriptor ? 0x0008 : 0, 2);
        put(out, w.method, 2);
        put(out, 0, 2);
        put(out, 0x21, 2);
        put(out, descriptor ? 0 : w.crc, 4);
        put(out, shape.zip64Entries ? 0xFFFFFFFF : descriptor ? 0 : w.compressed, 4);
        put(out, shape.zip64Entries ? 0xFFFFFFFF : descriptor ? 0 : w.size, 4);
        put(out, entry.name.size(), 2);
        put(out, extra.size(), 2);
        out += entry.name + extra + data;
        if (shape.descriptor == Descriptor::WithSignature || shape.descriptor == Descriptor::Zip64)
            put(out, 0x08074b50, 4);
        if (descriptor) {
            put(out, w.crc, 4);
            const int width = shape.descriptor == Descriptor::Zip64 ? 8 : 4;
            put(out, w.compressed, width);
            put(out, w.size, width);
        }
        written.push_back(w);
    }

    const std::uint64_t directoryOffset = out.size() - base;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Written& w = written[i];
        std::string extra = shape.centralExtra;
        if (shape.zip64Entries) {
            std::string z;
            put(z, w.size, 8);
            put(z, w.compressed, 8);
            put(z, w.offset, 8);
            extra = extraField(0x0001, z) + extra;
        }
        put(out, 0x02014b50, 4);
        put(out, 0x031E, 2);  // made on Unix
        put(out, shape.zip64Entries ? 45 : 20, 2);
        put(out, descriptor ? 0x0008 : 0, 2);
        put(out, w.method, 2);
        put(out, 0, 2);
        put(out, 0x21, 2);
        put(out, w.crc, 4);
        put(out, shape.zip64Entries ? 0xFFFFFFFF : w.compressed, 4);
        put(out, shape.zip64Entries ? 0xFFFFFFFF : w.size, 4);
        put(out, entries[i].name.size(), 2);
        put(out, extra.size(), 2);
        put(out, 0, 2);
        put(out, 0, 2);
        put(out, 0, 2);
        put(out, 0100644u << 16, 4);
        put(out, shape.zip64Entries ? 0xFFFFFFFF : w.offset, 4);
        out += entries[i].name + extra;
    }
    const std::uint64_t directorySize = out.size() - base - directoryOffset;

    if (shape.zip64End) {
        const std::uint64_t recordOffset = out.size() - base;
        put(out, 0x06064b50, 4);
        put(out, 44, 8);
        put(out, 0x031E, 2);
        put(out, 45, 2);
        put(out, 0, 4);
        put(out, 0, 4);
        put(out, entries.size(), 8);
        put(out, entries.size(), 8);
        put(out, directorySize, 8);
        put(out, directoryOffset, 8);
        put(out, 0x07064b50, 4);
        put(out, 0, 4);
        put(out, recordOffset, 8);
        put(out, 1, 4);
    }
    const bool markers = shape.zip64EndMarkers;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, markers ? 0xFFFF : entries.size(), 2);
    put(out, markers ? 0xFFFF : entries.size(), 2);
    put(out, markers ? 0xFFFFFFFF : directorySize, 4);
    put(out, markers ? 0xFFFFFFFF : directoryOffset, 4);
    put(out, shape.comment.size(), 2);
    out += shape.comment;
    return out + shape.trailer;
}

} // namespace testsupport
