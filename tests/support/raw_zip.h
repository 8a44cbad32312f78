#pragma once
// Zip files in the shapes real writers produce, byte by byte, for the reader's tests: data
// descriptors as streaming writers add them, ZIP64 records as forced by Info-ZIP or Python,
// extra fields that differ between the local header and the directory, archive comments,
// bytes before the first entry and after the end record.

#include <cstdint>
#include <string>

#include "support/package_builder.h"

namespace testsupport {

struct RawZipShape {
    enum class Descriptor { None, WithSignature, WithoutSignature, Zip64 };
    Descriptor descriptor = Descriptor::None;  // sizes and checksum after the data, zero in the local header
    bool zip64Entries = false;    // every size and offset in ZIP64 extra fields (0xFFFFFFFF in the records)
    bool zip64End = false;        // a ZIP64 end record and locator before the end record
    bool zip64EndMarkers = false; // the end record's counts and offsets set to their 0xFF.. markers
    std::string localExtra;       // extra fields of each local header (before any ZIP64 field)
    std::string centralExtra;     // extra fields of each directory record
    std::string comment;          // archive comment
    std::string prefix;           // bytes before the first entry
    bool offsetsIncludePrefix = true;  // false: offsets count from the first entry, as in "cat stub a.zip"
    std::string trailer;          // bytes after the end record
};

// The entries, deflated (or stored where an entry asks for it), laid out in the given shape.
std::string rawZip(const PackageEntries& entries, const RawZipShape& shape);

// One extra field: id, 16-bit length, data.
std::string extraField(std::uint16_t id, const std::string& data);

} // namespace testsupport
