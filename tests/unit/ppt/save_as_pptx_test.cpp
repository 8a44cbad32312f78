#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ppt/om/application.h"
#include "support/package_builder.h"
#include "support/package_check.h"

using namespace ppt;
using namespace testsupport;

namespace {

const std::string kPresentationMain = "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const PackageEntry& entryNamed(const PackageEntries& entries, const std::string& name)
{
    for (const PackageEntry& e : entries)
        if (e.name == name)
            return e;
    throw std::runtime_error("no entry " + name);
}

// The minimal presentation opened as another kind: its main content type, and with macros
// the VBA project (with its data part) and a printer-settings part that stays.
PackageEntries presentationOfKind(const std::string& mainType, bool macros)
{
    PackageEntries entries = minimalPresentation();
    std::string types = replaced(entryNamed(entries, "[Content_Types].xml").data, kPresentationMain, mainType);
    std::string rels = entryNamed(entries, "ppt/_rels/presentation.xml.rels").data;
    if (macros) {
        types = replaced(types, "<Default Extension=\"xml\"",
                         R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"
                         R"(<Default Extension="xml")");
        types = replaced(types, "</Types>",
                         R"(<Override PartName="/ppt/vbaData.xml" ContentType="application/vnd.ms-word.vbaData+xml"/>)"
                         R"(<Override PartName="/ppt/printerSettings/printerSettings1.bin" ContentType="application/vnd.openxmlformats-officedocument.presentationml.printerSettings"/>)"
                         "</Types>");
        rels = replaced(rels, "</Relationships>",
                        R"(<Relationship Id="rId9" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)"
                        R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/printerSettings" Target="printerSettings/printerSettings1.bin"/>)"
                        "</Relationships>");
        entries.push_back({"ppt/vbaProject.bin", std::string("\xD0\xCF\x11\xE0 not really a project", 26)});
        entries.push_back(
            {"ppt/_rels/vbaProject.bin.rels",
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.microsoft.com/office/2006/relationships/wordVbaData" Target="vbaData.xml"/>)"
             R"(</Relationships>)"});
        entries.push_back({"ppt/vbaData.xml", R"(<wne:vbaSuppData xmlns:wne="http://schemas.microsoft.com/office/word/2006/wordml"/>)"});
        entries.push_back({"ppt/printerSettings/printerSettings1.bin", std::string(64, '\x01')});
    }
    entries = withEntry(entries, "[Content_Types].xml", types);
    return withEntry(entries, "ppt/_rels/presentation.xml.rels", rels);
}

TEST(SaveAsPptx, WritesAnOrdinaryPresentationWithoutMacros)
{
    struct Case {
        const char* fileName;
        std::string mainType;
        bool macros;
    };
    const Case cases[] = {
        {"macros.pptm", "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml", true},
        {"template.potx", "application/vnd.openxmlformats-officedocument.presentationml.template.main+xml", false},
        {"show.ppsx", "application/vnd.openxmlformats-officedocument.presentationml.slideshow.main+xml", false},
        {"template.potm", "application/vnd.ms-powerpoint.template.macroEnabled.main+xml", true},
    };
    for (const Case& c : cases) {
        const TempPackage file = makePackage(presentationOfKind(c.mainType, c.macros), QString::fromUtf8(c.fileName));
        const std::string before = fileBytes(file.path());
        const QString output = file.folder() + QStringLiteral("/out.pptx");
        {
            auto app = createApplication();
            Presentation p = app->Presentations().Open(file.path(), msoFalse, msoFalse, msoFalse);
            p.SaveAs(output, ppSaveAsOpenXMLPresentation, msoTriStateMixed);
            p.Close();
            app->Quit();
        }
        EXPECT_EQ(fileBytes(file.path()), before) << c.fileName;
        const std::vector<ZipItem> items = readZip(output);
        const ZipItem* types = findItem(items, "[Content_Types].xml");
        const ZipItem* rels = findItem(items, "ppt/_rels/presentation.xml.rels");
        ASSERT_TRUE(types && rels) << c.fileName;
        EXPECT_NE(types->data.find("PartName=\"/ppt/presentation.xml\" ContentType=\"" + kPresentationMain + "\""),
                  std::string::npos)
            << c.fileName << ": " << types->data;
        EXPECT_EQ(types->data.find(c.mainType), std::string::npos) << c.fileName;
        EXPECT_EQ(types->data.find("vbaProject"), std::string::npos) << c.fileName;
        EXPECT_EQ(types->data.find("vbaData"), std::string::npos) << c.fileName;
        EXPECT_EQ(rels->data.find("vbaProject"), std::string::npos) << c.fileName;
        EXPECT_EQ(findItem(items, "ppt/vbaProject.bin"), nullptr) << c.fileName;
        EXPECT_EQ(findItem(items, "ppt/_rels/vbaProject.bin.rels"), nullptr) << c.fileName;
        EXPECT_EQ(findItem(items, "ppt/vbaData.xml"), nullptr) << c.fileName;
        if (c.macros) {
            EXPECT_NE(findItem(items, "ppt/printerSettings/printerSettings1.bin"), nullptr) << c.fileName;
            EXPECT_NE(types->data.find("/ppt/printerSettings/printerSettings1.bin"), std::string::npos) << c.fileName;
        }
        EXPECT_TRUE(unreachableParts(output).isEmpty()) << c.fileName << ": " << unreachableParts(output).join(' ').toStdString();
        if (!ooxmlCheckTool().isEmpty()) {
            EXPECT_EQ(ooxmlCheck(file.path(), output), QString()) << c.fileName;
        }
    }
}

} // namespace
