#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "package_test_support.h"
#include "ppt/opc/package_error.h"
#include "support/raw_zip.h"

using namespace ppt::opc;
using namespace testsupport;

namespace {

using Descriptor = RawZipShape::Descriptor;

// Shapes that Python's zipfile, Info-ZIP unzip, libzip and LibreOffice all open.
struct ShapeCase {
    const char* label;
    RawZipShape shape;
};

std::vector<ShapeCase> realShapes()
{
    // Info-ZIP's extended timestamp and Unix ids: longer in the local header than in the directory.
    const std::string localExtra = extraField(0x5455, std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x00", 9)) +
                                   extraField(0x7875, std::string("\x01\x04\xe8\x03\x00\x00\x04\xe8\x03\x00\x00", 11));
    const std::string centralExtra = extraField(0x5455, std::string("\x03\x00\x00\x00\x00", 5)) +
                                     extraField(0x7875, std::string());
    std::vector<ShapeCase> cases;
    auto add = [&](const char* label, auto change) {
        RawZipShape shape;
        change(shape);
        cases.push_back({label, shape});
    };
    add("plain", [](RawZipShape&) {});
    add("one newline after the end record", [](RawZipShape& s) { s.trailer = "\n"; });
    add("padded with zeros to a block", [](RawZipShape& s) { s.trailer = std::string(3000, '\0'); });
    add("archive comment", [](RawZipShape& s) { s.comment = "written by a build script"; });
    add("comment and a newline", [](RawZipShape& s) {
        s.comment = "note";
        s.trailer = "\r\n";
    });
    add("data descriptors with signature", [](RawZipShape& s) { s.descriptor = Descriptor::WithSignature; });
    add("data descriptors without signature", [](RawZipShape& s) { s.descriptor = Descriptor::WithoutSignature; });
    add("ZIP64 data descriptors", [](RawZipShape& s) {
        s.descriptor = Descriptor::Zip64;
        s.zip64Entries = true;
    });
    add("extra fields differing between headers", [&](RawZipShape& s) {
        s.localExtra = localExtra;
        s.centralExtra = centralExtra;
    });
    add("alignment padding in the local header", [](RawZipShape& s) {
        s.localExtra = extraField(0xD935, std::string(7, '\0'));
    });
    add("ZIP64 everywhere, as forced by the writer", [](RawZipShape& s) {
        s.zip64Entries = true;
        s.zip64End = true;
        s.zip64EndMarkers = true;
    });
    add("ZIP64 end record beside ordinary counts", [](RawZipShape& s) { s.zip64End = true; });
    add("self-extracting stub, offsets from the file's start", [](RawZipShape& s) {
        s.prefix = "#!/bin/sh\nexit 0\n" + std::string(500, 'x');
    });
    add("stub put before a finished zip", [](RawZipShape& s) {
        s.prefix = std::string(777, '\x7f');
        s.offsetsIncludePrefix = false;
    });
    add("stub before a ZIP64 zip", [](RawZipShape& s) {
        s.prefix = std::string(64, 'y');
        s.offsetsIncludePrefix = false;
        s.zip64Entries = true;
        s.zip64End = true;
        s.zip64EndMarkers = true;
    });
    add("stub, descriptors, comment and a newline", [](RawZipShape& s) {
        s.prefix = "MZ" + std::string(100, '\0');
        s.offsetsIncludePrefix = false;
        s.descriptor = Descriptor::WithSignature;
        s.comment = "c";
        s.trailer = "\n";
    });
    return cases;
}

TEST(ZipShapes, ArchivesThatCommonReadersOpenOpenAndSave)
{
    const PackageEntries entries = minimalPresentation();
    for (const ShapeCase& c : realShapes()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shape.pptx"));
        const std::string bytes = rawZip(entries, c.shape);
        writeFileBytes(path, bytes);
        try {
            const auto package = openPackage(path);
            for (const PackageEntry& entry : entries) {
                Part* part = package->part("/" + entry.name);
                if (part) {
                    EXPECT_EQ(part->bytes(), entry.data) << c.label << ": " << entry.name;
                }
            }
            EXPECT_EQ(fileBytes(path), bytes) << c.label;
            // A changed package is written as a plain zip that an independent reader takes.
            Part* slide = package->part("/ppt/slides/slide1.xml");
            slide->setBytes(slide->bytes() + " ");
            package->save();
        } catch (const PackageError& e) {
            ADD_FAILURE() << c.label << ": " << e.what();
            continue;
        }
        const std::vector<ZipItem> items = readZip(path);
        ASSERT_EQ(items.size(), entries.size()) << c.label;
        for (const PackageEntry& entry : entries) {
            const ZipItem* item = findItem(items, entry.name);
            ASSERT_NE(item, nullptr) << c.label << ": " << entry.name;
            if (entry.name != "ppt/slides/slide1.xml") {
                EXPECT_EQ(item->data, entry.data) << c.label << ": " << entry.name;
            }
        }
    }
}

TEST(ZipShapes, LeniencyDoesNotLetBrokenDirectoriesThrough)
{
    const PackageEntries entries = minimalPresentation();
    const std::string good = rawZip(entries, {});
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    struct Case {
        const char* label;
        std::string bytes;
        const char* cause;
    };
    std::string shiftedDirectory = good;
    shiftedDirectory[end + 16] = static_cast<char>(shiftedDirectory[end + 16] + 1);  // directory offset one too high
    std::string fakeEnd = good;
    // A damaged end record, then a second one pointing nowhere: the first is read as a stub's
    // shifted offsets, and the local headers show that it is not.
    fakeEnd[end + 16] = 0x10;
    fakeEnd += std::string("PK\x05\x06\0\0\0\0\1\0\1\0\x2e\0\0\0\xf0\xff\0\0\0\0", 22);
    const std::vector<Case> cases = {
        {"directory offset off by one", shiftedDirectory, "ZIP"},
        {"only end records that point at no directory", fakeEnd, "本地头部已损坏"},
        {"stub with the local headers cut away", std::string(200, 'x') + good.substr(good.find("PK\x01\x02")), ""},
        {"end record alone after text", std::string(5000, 'x') + good.substr(end), "ZIP"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.pptx"));
        writeFileBytes(path, c.bytes);
        try {
            openPackage(path);
            ADD_FAILURE() << c.label << ": opened";
        } catch (const PackageError& e) {
            EXPECT_EQ(e.kind(), PackageErrorKind::NotAPackage) << c.label << ": " << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.cause))) << c.label << ": " << e.what();
        }
    }
}

} // namespace
