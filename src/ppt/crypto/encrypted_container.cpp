#include "ppt/crypto/encrypted_container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>

#include "ppt/crypto/primitives.h"

namespace ppt::crypto {

namespace {

// Little-endian pieces of the data-space structures.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A length-prefixed UTF-16LE string, padded to a multiple of 4 bytes.
void putUnicode(std::string& out, const char* ascii)
{
    const std::size_t length = std::strlen(ascii);
    put32(out, static_cast<std::uint32_t>(length * 2));
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(ascii[i]);
        out.push_back('\0');
    }
    if ((length * 2) % 4 != 0)
        out.append(2, '\0');
}

void putVersion(std::string& out)
{
    put32(out, 0x00000001);  // major 1, minor 0
}

constexpr const char* kDataSpaceName = "StrongEncryptionDataSpace";
constexpr const char* kTransformName = "StrongEncryptionTransform";

std::string versionStream()
{
    std::string s;
    putUnicode(s, "Microsoft.Container.DataSpaces");
    putVersion(s);  // reader
    putVersion(s);  // updater
    putVersion(s);  // writer
    return s;
}

std::string dataSpaceMapStream()
{
    std::string entry;
    put32(entry, 1);  // one reference component
    put32(entry, 0);  // a stream
    putUnicode(entry, "EncryptedPackage");
    putUnicode(entry, kDataSpaceName);
    std::string s;
    put32(s, 8);  // header length
    put32(s, 1);  // one entry
    put32(s, static_cast<std::uint32_t>(entry.size() + 4));
    return s + entry;
}

std::string dataSpaceDefinitionStream()
{
    std::string s;
    put32(s, 8);  // header length
    put32(s, 1);  // one transform
    putUnicode(s, kTransformName);
    return s;
}

std::string primaryTransformStream()
{
    std::string header;
    put32(header, 1);  // transform type
    putUnicode(header, "{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}");
    std::string s;
    put32(s, static_cast<std::uint32_t>(header.size() + 4));  // bytes before the transform name
    s += header;
    putUnicode(s, "Microsoft.Container.EncryptionTransform");
    putVersion(s);
    putVersion(s);
    putVersion(s);
    put32(s, 0);  // encryption name: empty
    put32(s, 0);  // block size
    put32(s, 0);  // cipher mode
    put32(s, 4);  // reserved
    return s;
}

void ensureGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

void writeStream(GsfOutfile* parent, const char* name, const std::string& data)
{
    GsfOutput* child = gsf_outfile_new_child(parent, name, FALSE);
    if (!child)
        throw CryptoError("gsf_outfile_new_child");
    const bool ok = gsf_output_write(child, data.size(), reinterpret_cast<const guint8*>(data.data()));
    const bool closed = gsf_output_close(child);
    g_object_unref(child);
    if (!ok || !closed)
        throw CryptoError("gsf_output_write");
}

GsfOutfile* storage(GsfOutfile* parent, const char* name)
{
    GsfOutput* child = gsf_outfile_new_child(parent, name, TRUE);
    if (!child)
        throw CryptoError("gsf_outfile_new_child");
    return GSF_OUTFILE(child);
}

void closeStorage(GsfOutfile* dir)
{
    const bool closed = gsf_output_close(GSF_OUTPUT(dir));
    g_object_unref(dir);
    if (!closed)
        throw CryptoError("gsf_output_close");
}

std::string readStream(GsfInfile* parent, const char* name)
{
    GsfInput* child = gsf_infile_child_by_name(parent, name);
    if (!child)
        throw CryptoError(std::string("no stream ") + name);
    const gsf_off_t size = gsf_input_size(child);
    std::string out(static_cast<std::size_t>(size), '\0');
    const bool ok = size == 0 || gsf_input_read(child, static_cast<size_t>(size), reinterpret_cast<guint8*>(out.data()));
    g_object_unref(child);
    if (!ok)
        throw CryptoError("gsf_input_read");
    return out;
}

} // namespace

std::string writeEncryptedContainer(const EncryptedStreams& streams)
{
    ensureGsf();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    if (!ole) {
        g_object_unref(memory);
        throw CryptoError("gsf_outfile_msole_new");
    }
    std::string result;
    try {
        GsfOutfile* dataSpaces = storage(ole, "\006DataSpaces");
        writeStream(dataSpaces, "Version", versionStream());
        writeStream(dataSpaces, "DataSpaceMap", dataSpaceMapStream());
        GsfOutfile* info = storage(dataSpaces, "DataSpaceInfo");
        writeStream(info, kDataSpaceName, dataSpaceDefinitionStream());
        closeStorage(info);
        GsfOutfile* transforms = storage(dataSpaces, "TransformInfo");
        GsfOutfile* transform = storage(transforms, kTransformName);
        writeStream(transform, "\006Primary", primaryTransformStream());
        closeStorage(transform);
        closeStorage(transforms);
        closeStorage(dataSpaces);
        writeStream(ole, "EncryptionInfo", streams.encryptionInfo);
        writeStream(ole, "EncryptedPackage", streams.encryptedPackage);
        if (!gsf_output_close(GSF_OUTPUT(ole)))
            throw CryptoError("gsf_output_close");
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        const gsf_off_t size = gsf_output_size(memory);
        result.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    } catch (...) {
        g_object_unref(ole);
        g_object_unref(memory);
        throw;
    }
    g_object_unref(ole);
    if (!gsf_output_is_closed(memory))
        gsf_output_close(memory);
    g_object_unref(memory);
    return result;
}

EncryptedStreams readEncryptedContainer(const std::string& file)
{
    ensureGsf();
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                           static_cast<gsf_off_t>(file.size()), FALSE);
    GError* error = nullptr;
    GsfInfile* ole = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (!ole) {
        if (error)
            g_error_free(error);
        throw CryptoError("not a compound file");
    }
    EncryptedStreams streams;
    try {
        streams.encryptionInfo = readStream(ole, "EncryptionInfo");
        streams.encryptedPackage = readStream(ole, "EncryptedPackage");
    } catch (...) {
        g_object_unref(ole);
        throw;
    }
    g_object_unref(ole);
    return streams;
}

} // namespace ppt::crypto
