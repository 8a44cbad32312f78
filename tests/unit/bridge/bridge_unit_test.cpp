// The parts of the LibreOffice bridge that need no LibreOffice: reading slide facts from a
// package, the image encoders, and where outputs go.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <zip.h>

#include "ppt/om/bridge_error_conversion.h"
#include "ppt/bridge/save_as.h"
#include "ppt/bridge/slide_images.h"
#include "ppt/bridge/slide_summary.h"

using namespace ppt::bridge;

namespace {

// A zip holding the given entries.
void writeZip(const QString& path, const std::map<std::string, std::string>& entries)
{
    int error = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

struct Vocabulary {
    std::string pml, dml, rel;
};
const Vocabulary transitional{"http://schemas.openxmlformats.org/presentationml/2006/main",
                              "http://schemas.openxmlformats.org/drawingml/2006/main",
                              "http://schemas.openxmlformats.org/officeDocument/2006/relationships"};
const Vocabulary strict{"http://purl.oclc.org/ooxml/presentationml/main", "http://purl.oclc.org/ooxml/drawingml/main",
                        "http://purl.oclc.org/ooxml/officeDocument/relationships"};

std::string slideXml(const Vocabulary& v, const std::string& extraRootAttrs, const std::string& body)
{
    // Unusual prefixes on purpose: only the namespace URIs may matter.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pm:sld xmlns:pm=\"" + v.pml + "\" xmlns:d=\"" + v.dml + "\" " +
           extraRootAttrs + "><pm:cSld><pm:spTree>" + body + "</pm:spTree></pm:cSld></pm:sld>";
}

std::string shape(const std::string& paragraphs)
{
    return "<pm:sp><pm:txBody><d:bodyPr/>" + paragraphs + "</pm:txBody></pm:sp>";
}

// A presentation whose show order (sldIdLst) differs from its part names, with a hidden
// slide, text split over runs, a line break, a field, a table and a group.
std::map<std::string, std::string> fixture(const Vocabulary& v, const std::string& officeDocType)
{
    std::map<std::string, std::string> e;
    e["[Content_Types].xml"] = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    e["_rels/.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + officeDocType + "\" Target=\"ppt/presentation.xml\"/></Relationships>";
    e["ppt/presentation.xml"] =
        "<p:presentation xmlns:p=\"" + v.pml + "\" xmlns:rr=\"" + v.rel + "\">"
        "<p:sldIdLst><p:sldId id=\"256\" rr:id=\"rId3\"/><p:sldId id=\"257\" rr:id=\"rId2\"/>"
        "<p:sldId id=\"258\" rr:id=\"rId4\"/></p:sldIdLst>"
        "<p:sldSz cx=\"12192000\" cy=\"6858000\"/></p:presentation>";
    e["ppt/_rels/presentation.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId2\" Type=\"x/slide\" Target=\"slides/slide1.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"x/slide\" Target=\"/ppt/slides/slide2.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"x/slide\" Target=\"../ppt/slides/slide3.xml\"/></Relationships>";
    e["ppt/slides/slide2.xml"] = slideXml(
        v, "",
        shape("<d:p><d:r><d:t>Hel</d:t></d:r><d:r><d:t>lo</d:t></d:r><d:br/><d:r><d:t>world</d:t></d:r></d:p>"
              "<d:p/><d:p><d:fld type=\"slidenum\"><d:t>7</d:t></d:fld></d:p>"));
    e["ppt/slides/slide1.xml"] = slideXml(
        v, "show=\"0\"",
        "<pm:grpSp>" + shape("<d:p><d:r><d:t>中文 &amp; &lt;tags&gt;</d:t></d:r></d:p>") +
            "</pm:grpSp><pm:graphicFrame><d:graphic><d:graphicData><d:tbl><d:tr><d:tc><d:txBody>"
            "<d:p><d:r><d:t>cell</d:t></d:r></d:p></d:txBody></d:tc></d:tr></d:tbl></d:graphicData></d:graphic>"
            "</pm:graphicFrame>");
    e["ppt/slides/slide3.xml"] = slideXml(v, "", "");
    return e;
}

TEST(SlideSummary, ReadsShowOrderTextHiddenAndSizeInBothVocabularies)
{
    const struct {
        const char* name;
        Vocabulary vocabulary;
        std::string officeDocType;
    } cases[] = {
        {"transitional", transitional,
         "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"},
        {"strict", strict, "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pptx");
        writeZip(path, fixture(c.vocabulary, c.officeDocType));
        const PresentationSummary s = readPresentationSummary(path);
        EXPECT_EQ(s.slideWidthEmu, 12192000);
        EXPECT_EQ(s.slideHeightEmu, 6858000);
        ASSERT_EQ(s.slides.size(), 3u);
        EXPECT_EQ(s.slides[0].text, QStringLiteral("Hello world 7"));
        EXPECT_FALSE(s.slides[0].hidden);
        EXPECT_EQ(s.slides[1].text, QStringLiteral("中文 & <tags> cell"));
        EXPECT_TRUE(s.slides[1].hidden);
        EXPECT_EQ(s.slides[2].text, QString());
        EXPECT_FALSE(s.slides[2].hidden);
    }
}

TEST(SlideSummary, ElementsOfForeignNamespacesAreNotTakenForSlideContent)
{
    QTemporaryDir dir;
    auto entries = fixture(transitional, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
    // Same local names, other namespace: neither a slide id nor text.
    entries["ppt/presentation.xml"] =
        "<p:presentation xmlns:p=\"" + transitional.pml + "\" xmlns:r=\"" + transitional.rel +
        "\" xmlns:x=\"urn:other\"><p:sldIdLst><x:sldId r:id=\"rId2\"/><p:sldId x:id=\"rId3\"/>"
        "<p:sldId r:id=\"rId4\"/></p:sldIdLst></p:presentation>";
    entries["ppt/slides/slide3.xml"] =
        slideXml(transitional, "xmlns:q=\"urn:other\"", shape("<q:p><q:r><q:t>no</q:t></q:r></q:p>"));
    const QString path = dir.filePath("foreign.pptx");
    writeZip(path, entries);
    const PresentationSummary s = readPresentationSummary(path);
    ASSERT_EQ(s.slides.size(), 2u);  // the x:id entry has no slide part but keeps its place
    EXPECT_EQ(s.slides[0].text, QString());
    EXPECT_EQ(s.slides[1].text, QString());
    EXPECT_EQ(s.slideWidthEmu, 9144000);  // no p:sldSz: the default 10 x 7.5 in
}

TEST(SlideSummary, TextComesFromTheShapesShownOnly)
{
    QTemporaryDir dir;
    auto entries = fixture(transitional, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
    // A shape offered twice in an alternate-content block is shown, and read, once; a run
    // holding only a blank keeps the words apart; a group inside a group still contributes
    // its members.
    entries["ppt/slides/slide2.xml"] = slideXml(
        transitional,
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\"",
        "<mc:AlternateContent><mc:Choice Requires=\"p14\">" + shape("<d:p><d:r><d:t>shown</d:t></d:r></d:p>") +
            "</mc:Choice><mc:Fallback>" + shape("<d:p><d:r><d:t>fallback</d:t></d:r></d:p>") +
            "</mc:Fallback></mc:AlternateContent>" +
            shape("<d:p><d:r><d:t>two</d:t></d:r><d:r><d:t> </d:t></d:r><d:r><d:t>words</d:t></d:r></d:p>") +
            "<pm:grpSp><pm:grpSp>" +
            shape("<d:p><d:r><d:t>nested</d:t></d:r></d:p>") + "</pm:grpSp></pm:grpSp>");
    const QString path = dir.filePath("shown.pptx");
    writeZip(path, entries);
    EXPECT_EQ(readPresentationSummary(path).slides[0].text, QStringLiteral("shown two words nested"));
}

TEST(SlideSummary, SlideSizesThatAreNotPositiveNumbersTakeTheDefault)
{
    const struct {
        const char* sldSz;
        qint64 cx, cy;
    } cases[] = {
        {"<p:sldSz cx=\"0\" cy=\"5143500\"/>", 9144000, 5143500},
        {"<p:sldSz cx=\"-12192000\" cy=\"wide\"/>", 9144000, 6858000},
        {"<p:sldSz cy=\"1079500\"/>", 9144000, 1079500},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sldSz);
        auto entries =
            fixture(transitional, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
        entries["ppt/presentation.xml"] = "<p:presentation xmlns:p=\"" + transitional.pml + "\">" + c.sldSz +
                                          "</p:presentation>";
        const QString path = dir.filePath("size.pptx");
        writeZip(path, entries);
        const PresentationSummary s = readPresentationSummary(path);
        EXPECT_EQ(s.slideWidthEmu, c.cx);
        EXPECT_EQ(s.slideHeightEmu, c.cy);
        EXPECT_TRUE(s.slides.empty());
    }
}

TEST(SlideSummary, UnreadableFilesAreDocumentErrors)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath("text.pptx");
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    const QString noMain = dir.filePath("nomain.pptx");
    writeZip(noMain, {{"[Content_Types].xml", "<Types/>"}});
    const QString badXml = dir.filePath("badxml.pptx");
    auto entries = fixture(transitional, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
    entries["ppt/presentation.xml"] = "<p:presentation";
    writeZip(badXml, entries);

    for (const QString& path : {notZip, noMain, badXml, dir.filePath("missing.pptx")}) {
        SCOPED_TRACE(path.toStdString());
        try {
            readPresentationSummary(path);
            ADD_FAILURE() << "no error";
        } catch (const BridgeError& e) {
            EXPECT_EQ(e.kind(), BridgeError::Kind::Document);
            EXPECT_TRUE(e.cause().contains(QFileInfo(path).fileName())) << e.cause().toStdString();
        }
    }
}

TEST(SlidePixelSize, IsNinetySixDotsPerInchOfTheSlide)
{
    const struct {
        qint64 cx, cy;
        int w, h;
    } cases[] = {
        {9144000, 6858000, 960, 720},     // 4:3
        {12192000, 6858000, 1280, 720},   // 16:9
        {12188825, 6858000, 1280, 720},   // rounds
        {1800225, 1079500, 189, 113},     // tiny custom size
    };
    for (const auto& c : cases) {
        PresentationSummary s;
        s.slideWidthEmu = c.cx;
        s.slideHeightEmu = c.cy;
        EXPECT_EQ(slidePixelSize(s), QSize(c.w, c.h)) << c.cx << "x" << c.cy;
    }
}

QImage testPicture()
{
    QImage image(321, 123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 100, 123, QColor(200, 30, 30));
    p.fillRect(100, 0, 100, 123, QColor(30, 160, 40));
    QLinearGradient g(200, 0, 321, 0);
    g.setColorAt(0, Qt::blue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(200, 0, 121, 123, g);
    return image;
}

TEST(EncodeImage, EveryFormatDecodesToTheSamePicture)
{
    const QImage original = testPicture();
    const struct {
        ImageFormat format;
        const char* readerFormat;
        int tolerance;  // per channel
    } cases[] = {
        {ImageFormat::Jpeg, "jpeg", 40},
        {ImageFormat::Bmp, "bmp", 0},
        {ImageFormat::Gif, "gif", 40},
        {ImageFormat::Png, "png", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readerFormat);
        QByteArray data = encodeImage(original, c.format);
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray(c.readerFormat));
        const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
        ASSERT_EQ(decoded.size(), original.size());
        for (const QPoint pt : {QPoint(50, 60), QPoint(150, 60), QPoint(205, 10), QPoint(315, 100)}) {
            const QColor a = original.pixelColor(pt), b = decoded.pixelColor(pt);
            EXPECT_LE(std::abs(a.red() - b.red()), c.tolerance) << pt.x();
            EXPECT_LE(std::abs(a.green() - b.green()), c.tolerance) << pt.x();
            EXPECT_LE(std::abs(a.blue() - b.blue()), c.tolerance) << pt.x();
        }
    }
}

TEST(EncodeImage, GifOfAFewColoursKeepsThemExactly)
{
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(5, 5, QColor(250, 0, 0));
    QByteArray data = encodeImage(image, ImageFormat::Gif);
    const QImage decoded = QImage::fromData(data, "GIF").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(decoded.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(decoded.pixelColor(5, 5), QColor(250, 0, 0));
}

TEST(OutputFolders, AreNamedLikeTheOutputWithoutItsExtension)
{
    const struct {
        const char* output;
        const char* images;
        const char* pageFiles;
    } cases[] = {
        {"/out/a.jpg", "/out/a", "/out/a.files"},
        {"/out/报告.v2.htm", "/out/报告.v2", "/out/报告.v2.files"},
        {"/out.d/noext", "/out.d/noext", "/out.d/noext.files"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(imageFolderFor(QString::fromUtf8(c.output)), QString::fromUtf8(c.images));
        EXPECT_EQ(pageFilesFolderFor(QString::fromUtf8(c.output)), QString::fromUtf8(c.pageFiles));
    }
}

TEST(ToAutomationError, NamesTheMemberAndTheCause)
{
    const BridgeError e(BridgeError::Kind::Unavailable, QStringLiteral("找不到 LibreOffice（PATH 中没有 soffice）"));
    const ppt::AutomationError a = toAutomationError("Presentation.SaveAs", e);
    EXPECT_EQ(a.Description(), QStringLiteral("Presentation.SaveAs: 找不到 LibreOffice（PATH 中没有 soffice）"));
    EXPECT_NE(a.Number(), 0);
}

} // namespace
