#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

using namespace ppt::opc;
using namespace testsupport;
namespace ns = ppt::xml::ns;

namespace {

TEST(PackageOpen, FindsTheMainPartAndFollowsRelationshipsByType)
{
    const TempPackage file = makePackage(minimalPresentation());
    const auto package = openPackage(file.path());
    Part& main = package->mainPart();
    EXPECT_EQ(main.name().str(), "/ppt/presentation.xml");
    EXPECT_EQ(main.contentType(), "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml");

    const auto slides = main.relatedParts(reltype::slide);
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0], package->part("/ppt/slides/slide1.xml"));
    EXPECT_EQ(main.relatedPart("rId2"), slides[0]);
    Part* layout = slides[0]->firstRelatedPart(reltype::slideLayout);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->name().str(), "/ppt/slideLayouts/slideLayout1.xml");
    EXPECT_EQ(layout->firstRelatedPart(reltype::slideMaster), package->part("/PPT/SlideMasters/slideMaster1.xml"));
    EXPECT_EQ(slides[0]->findRelationship(reltype::slideLayout, *layout), "rId1");
    EXPECT_EQ(package->relationships().firstOfType(reltype::coreProperties)->target, "docProps/core.xml");
    EXPECT_EQ(package->parts().size(), 6u);  // content types and relationships are no parts
    EXPECT_FALSE(package->isChanged());
}

TEST(PackageOpen, ReadsAPartOnlyWhenItIsUsed)
{
    // The slide's stored checksum is wrong, so reading it fails, but only when it is read.
    const TempPackage file = makePackage(minimalPresentation());
    patchCentralRecord(file.path(), "ppt/slides/slide1.xml", 16, 0x12345678);
    const auto package = openPackage(file.path());
    Part* slide = package->part("/ppt/slides/slide1.xml");
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(package->mainPart().isXmlLoaded());
    EXPECT_FALSE(slide->isXmlLoaded());
    try {
        slide->xml();
        FAIL() << "a damaged part was read";
    } catch (const PackageError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("ppt/slides/slide1.xml"))) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("校验和"))) << e.what();
    }
    EXPECT_TRUE(package->part("/ppt/theme/theme1.xml")->xml().document_element());
}

TEST(PackageOpen, OtherPrefixesAndStrictUrisReadTheSame)
{
    PackageEntries entries = minimalPresentation();
    entries = withEntry(entries, "[Content_Types].xml",
                        R"(<ct:Types xmlns:ct="http://schemas.openxmlformats.org/package/2006/content-types">)"
                        R"(<ct:Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                        R"(<ct:Default Extension="xml" ContentType="application/xml"/>)"
                        R"(<ct:Override PartName="/ppt/presentation.xml" ContentType="application/x-main"/></ct:Types>)");
    entries = withEntry(entries, "_rels/.rels",
                        R"(<pr:Relationships xmlns:pr="http://schemas.openxmlformats.org/package/2006/relationships">)"
                        R"(<pr:Relationship Id="rId1" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument" Target="/ppt/presentation.xml"/>)"
                        R"(</pr:Relationships>)");
    entries = withEntry(entries, "ppt/presentation.xml",
                        R"(<pres xmlns="http://purl.oclc.org/ooxml/presentationml/main" xmlns:q="http://purl.oclc.org/ooxml/officeDocument/relationships">)"
                        R"(<presentation/><sldIdLst><sldId id="256" q:id="rId2"/></sldIdLst></pres>)");
    // The root above is not a presentation element: refused, whatever the prefixes.
    {
        const TempPackage file = makePackage(entries);
        EXPECT_THROW(openPackage(file.path()), PackageError);
    }
    entries = withEntry(entries, "ppt/presentation.xml",
                        R"(<presentation xmlns="http://purl.oclc.org/ooxml/presentationml/main" xmlns:q="http://purl.oclc.org/ooxml/officeDocument/relationships">)"
                        R"(<sldIdLst><sldId id="256" q:id="rId2"/></sldIdLst></presentation>)");
    const TempPackage file = makePackage(entries);
    const auto package = openPackage(file.path());
    Part& main = package->mainPart();
    EXPECT_EQ(main.contentType(), "application/x-main");
    const pugi::xml_node list = ppt::xml::child(main.xml().document_element(), ns::pml, "sldIdLst");
    const pugi::xml_node id = ppt::xml::child(list, ns::pml, "sldId");
    ASSERT_TRUE(id);
    Part* slide = main.relatedPart(ppt::xml::attribute(id, ns::rel, "id").value());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->name().str(), "/ppt/slides/slide1.xml");
}

TEST(PackageOpen, ToleratesMissingRelationshipsAndTargetsThatNameNoPart)
{
    PackageEntries entries = withoutEntry(minimalPresentation(), "ppt/slideLayouts/_rels/slideLayout1.xml.rels");
    entries = withEntry(
        entries, "ppt/slides/_rels/slide1.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="#_ftn1"/>)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/missing.png"/>)"
        R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../../../../etc/passwd"/>)"
        R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../theme/theme1.xml" TargetMode="External"/>)"
        R"(<Relationship Id="rId6" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="file:///ppt/theme/theme1.xml"/>)"
        R"(</Relationships>)");
    entries.push_back({"../escape.xml", "<x/>"});
    entries.push_back({"ppt/orphans/_rels/nothing.xml.rels", "<not xml"});
    const TempPackage file = makePackage(entries);
    const auto package = openPackage(file.path());
    Part* layout = package->part("/ppt/slideLayouts/slideLayout1.xml");
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->relationships().empty());
    EXPECT_EQ(layout->firstRelatedPart(reltype::slideMaster), nullptr);

    Part* slide = package->part("/ppt/slides/slide1.xml");
    EXPECT_EQ(slide->relationships().all().size(), 6u);
    for (const char* id : {"rId2", "rId3", "rId4", "rId5", "rId6"})
        EXPECT_EQ(slide->relatedPart(id), nullptr) << id;
    EXPECT_EQ(slide->relatedParts(reltype::image).size(), 0u);
    EXPECT_EQ(package->part("/escape.xml"), nullptr);
}

struct BrokenCase {
    const char* label;
    std::function<void(const QString& path)> make;
    PackageErrorKind kind;
    const char* cause;  // part of the description
};

void writeEntries(const QString& path, const PackageEntries& entries) { writeZip(path, entries); }

TEST(PackageOpen, RefusesBrokenPackagesWithTheCause)
{
    const std::string word =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";
    const std::vector<BrokenCase> cases = {
        {"missing", [](const QString&) {}, PackageErrorKind::NotFound, "文件不存在"},
        {"empty", [](const QString& p) { writeFileBytes(p, ""); }, PackageErrorKind::NotAPackage, "文件为空"},
        {"text", [](const QString& p) { writeFileBytes(p, std::string(5000, 'x')); }, PackageErrorKind::NotAPackage,
         "找不到 ZIP 目录"},
        {"truncated",
         [](const QString& p) {
             writeEntries(p, minimalPresentation());
             const std::string bytes = fileBytes(p);
             writeFileBytes(p, bytes.substr(0, bytes.size() / 2));
         },
         PackageErrorKind::NotAPackage, "找不到 ZIP 目录"},
        {"no content types",
         [](const QString& p) { writeEntries(p, withoutEntry(minimalPresentation(), "[Content_Types].xml")); },
         PackageErrorKind::NotAPackage, "[Content_Types].xml"},
        {"bad content types",
         [](const QString& p) { writeEntries(p, withEntry(minimalPresentation(), "[Content_Types].xml", "<Types")); },
         PackageErrorKind::NotAPackage, "[Content_Types].xml"},
        {"no package relationships",
         [](const QString& p) { writeEntries(p, withoutEntry(minimalPresentation(), "_rels/.rels")); },
         PackageErrorKind::NotAPackage, "_rels/.rels"},
        {"no main part",
         [](const QString& p) { writeEntries(p, withoutEntry(minimalPresentation(), "ppt/presentation.xml")); },
         PackageErrorKind::NotAPackage, "主部件"},
        {"a word document",
         [&](const QString& p) { writeEntries(p, withEntry(minimalPresentation(), "ppt/presentation.xml", word)); },
         PackageErrorKind::NotAPackage, "不是演示文稿"},
        {"main part not xml",
         [](const QString& p) { writeEntries(p, withEntry(minimalPresentation(), "ppt/presentation.xml", "<p:pres")); },
         PackageErrorKind::NotAPackage, "ppt/presentation.xml"},
        {"encrypted", [](const QString& p) { writeFileBytes(p, compoundFile("EncryptionInfo")); },
         PackageErrorKind::Encrypted, "加密"},
        {"legacy", [](const QString& p) { writeFileBytes(p, compoundFile("PowerPoint Document")); },
         PackageErrorKind::LegacyFormat, "LibreOffice"},
        {"password-protected .ppt", [](const QString& p) { writeFileBytes(p, legacyPresentationFile(0xF3D1C4DF)); },
         PackageErrorKind::Encrypted, "文件已加密（受密码保护），无法打开"},
        {"ordinary .ppt", [](const QString& p) { writeFileBytes(p, legacyPresentationFile(0xE391C05F)); },
         PackageErrorKind::LegacyFormat, "LibreOffice"},
        {"damaged compound file",
         [](const QString& p) { writeFileBytes(p, compoundFile("EncryptionInfo").substr(0, 700)); },
         PackageErrorKind::LegacyFormat, "LibreOffice"},
    };
    for (const BrokenCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.pptx"));
        c.make(path);
        const std::string before = fileBytes(path);
        try {
            openPackage(path);
            ADD_FAILURE() << c.label << ": opened";
        } catch (const PackageError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.label << ": " << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.cause))) << c.label << ": " << e.what();
        }
        EXPECT_EQ(fileBytes(path), before) << c.label;
    }
}

TEST(PackageOpen, RefusesAFolder)
{
    QTemporaryDir dir;
    EXPECT_THROW(openPackage(dir.path()), PackageError);
}

} // namespace
