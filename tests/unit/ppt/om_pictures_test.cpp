// Pictures on masters and slides (Shapes.AddPicture, positions written) and the master's
// background fill; slides following the master background and showing its shapes.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "ppt/om/automation_error.h"
#include "ppt/om/fill_format.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shape_range.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"

namespace {

using namespace testsupport;

// A picture file of the size and resolution, written by Qt's own image writers.
QString writeImage(const QString& folder, const QString& name, int w, int h, double dpi, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// A GIF header: Qt has no GIF writer, and only the header is read.
QString writeGif(const QString& folder, int w, int h)
{
    std::string bytes = "GIF89a";
    bytes += char(w & 0xFF), bytes += char(w >> 8), bytes += char(h & 0xFF), bytes += char(h >> 8);
    bytes += std::string("\x00\x00\x00\x3B", 4);
    const QString path = folder + QStringLiteral("/p.gif");
    writeFileBytes(path, bytes);
    return path;
}

int mediaParts(const QString& package)
{
    int n = 0;
    for (const ZipItem& item : readZip(package))
        n += item.name.rfind("ppt/media/", 0) == 0;
    return n;
}

std::string entry(const QString& package, const std::string& name)
{
    const std::vector<ZipItem> items = readZip(package);
    const ZipItem* item = findItem(items, name);
    return item ? item->data : std::string();
}

DeckDescription twoSlides()
{
    DeckDescription deck;
    deck.slides = {textShape("A", textBody(paragraph(run("a")))), ""};
    deck.masterShapes = textShape("Title", textBody(paragraph(run("master"))), R"(<p:ph type="title"/>)",
                                  xfrm(0, 0, 100, 100));
    return deck;
}

TEST(Pictures, NaturalSizeComesFromPixelsAndResolution)
{
    auto open = openDeck(twoSlides());
    const QString folder = open->package.folder();
    struct Case {
        QString path;
        float width, height;
    } cases[] = {
        {writeImage(folder, "a.png", 200, 100, 144, "PNG"), 100, 50},
        {writeImage(folder, "b.jpg", 96, 48, 96, "JPEG"), 72, 36},
        {writeImage(folder, "c.bmp", 30, 60, 72, "BMP"), 30, 60},
        {writeGif(folder, 48, 24), 36, 18},
    };
    ppt::Shapes shapes = open->presentation.SlideMaster().Shapes();
    for (const Case& c : cases) {
        ppt::Shape pic = shapes.AddPicture(c.path, ppt::msoFalse, ppt::msoTrue, 326, 236, -1, -1);
        EXPECT_EQ(pic.Type(), ppt::msoPicture) << c.path.toStdString();
        EXPECT_NEAR(pic.Width(), c.width, 0.01) << c.path.toStdString();
        EXPECT_NEAR(pic.Height(), c.height, 0.01) << c.path.toStdString();
        EXPECT_NEAR(pic.Left(), 326, 0.01);
    }
    // A width alone keeps the aspect ratio.
    EXPECT_NEAR(shapes.AddPicture(cases[0].path, 0, -1, 0, 0, 50).Height(), 25, 0.01);
    open->reopen();
    EXPECT_EQ(open->presentation.SlideMaster().Shapes().Count(), 6);
    EXPECT_EQ(mediaParts(open->package.path()), 4);
    const std::string types = entry(open->package.path(), "[Content_Types].xml");
    EXPECT_NE(types.find("image/gif"), std::string::npos);
}

TEST(Pictures, OneImageIsStoredOnceAndWidthScalesTheHeight)
{
    auto open = openDeck(twoSlides());
    const QString a = writeImage(open->package.folder(), "a.png", 100, 50, 72, "PNG");
    ASSERT_TRUE(QFile::copy(a, open->package.folder() + "/copy.png"));
    ppt::Shapes shapes = open->presentation.SlideMaster().Shapes();
    ppt::Shape first = shapes.AddPicture(a, 0, -1, 326, 236);
    shapes.AddPicture(open->package.folder() + "/copy.png", 0, -1, 1, 2);
    first.setLeft(10);
    first.setTop(20);
    first.setWidth(200);
    EXPECT_EQ(first.Left(), 10);
    EXPECT_EQ(first.Top(), 20);
    EXPECT_EQ(first.Width(), 200);
    EXPECT_NEAR(first.Height(), 100, 0.05) << "the aspect ratio is locked";
    // A shape without locks keeps its height.
    ppt::Shape title = shapes.Item(1);
    title.setWidth(50);
    EXPECT_NEAR(title.Height(), 100.0 / 12700, 1e-6);
    open->reopen();
    EXPECT_EQ(mediaParts(open->package.path()), 1);
    EXPECT_NEAR(open->presentation.SlideMaster().Shapes().Item(2).Height(), 100, 0.05);
}

TEST(Pictures, FilesThatAreNoPictureAreRefused)
{
    auto open = openDeck(twoSlides());
    const QString folder = open->package.folder();
    writeFileBytes(folder + "/notes.txt", "just text");
    const QString padded = writeImage(folder, " blank.png", 10, 10, 96, "PNG");
    ppt::Shapes shapes = open->presentation.SlideMaster().Shapes();
    struct Case {
        QString path;
        int number;
    } refused[] = {
        {folder + "/notes.txt", ppt::errnum::invalidArgument},
        {folder + "/missing.png", ppt::errnum::fileNotFound},
        {folder + "/ blank.png ", ppt::errnum::fileNotFound},  // the name as given, not trimmed
    };
    for (const Case& c : refused) {
        try {
            shapes.AddPicture(c.path, 0, -1, 0, 0);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), c.number) << e.Description().toStdString();
        }
    }
    EXPECT_NO_THROW(shapes.AddPicture(padded, 0, -1, 0, 0));
    EXPECT_THROW(shapes.AddPicture(padded, ppt::msoTrue, 0, 0, 0), ppt::AutomationError);
    EXPECT_EQ(shapes.Count(), 2);
}

TEST(Background, FiveWritesEndInAStretchedPictureStoredOnce)
{
    auto open = openDeck(twoSlides());
    const QString picture = writeImage(open->package.folder(), "bg.jpg", 40, 30, 96, "JPEG");
    for (int run = 0; run < 2; ++run) {
        ppt::FillFormat fill = open->presentation.SlideMaster().Background().Fill();
        fill.setVisible(ppt::msoTrue);
        fill.ForeColor().setRGB(0xFFFFFF);
        EXPECT_EQ(fill.ForeColor().RGB(), 0xFFFFFF);
        fill.BackColor().setSchemeColor(ppt::ppAccent1);
        fill.setTransparency(0);
        fill.UserPicture(picture);
        open->reopen();
    }
    const std::string master = entry(open->package.path(), "ppt/slideMasters/slideMaster1.xml");
    const auto bg = master.find("<p:bg><p:bgPr><a:blipFill");
    ASSERT_NE(bg, std::string::npos) << master;
    EXPECT_NE(master.find("<a:stretch><a:fillRect/></a:stretch></a:blipFill><a:effectLst/></p:bgPr></p:bg>"),
              std::string::npos);
    EXPECT_EQ(mediaParts(open->package.path()), 1);
    const std::string rels = entry(open->package.path(), "ppt/slideMasters/_rels/slideMaster1.xml.rels");
    EXPECT_EQ(rels.find("relationships/image"), rels.rfind("relationships/image")) << rels;

    // A colour fill afterwards lets the picture go.
    ppt::FillFormat fill = open->presentation.SlideMaster().Background().Fill();
    fill.ForeColor().setRGB(0x0000FF);
    fill.setTransparency(0.25f);
    EXPECT_FLOAT_EQ(fill.Transparency(), 0.25f);
    open->reopen();
    EXPECT_EQ(mediaParts(open->package.path()), 0);
    EXPECT_NE(entry(open->package.path(), "ppt/slideMasters/slideMaster1.xml")
                  .find(R"(<a:srgbClr val="FF0000"><a:alpha val="75000"/></a:srgbClr>)"),
              std::string::npos);
}

TEST(Background, SlidesFollowTheMasterAndHideItsShapes)
{
    DeckDescription deck = twoSlides();
    auto open = openDeck(deck);
    ppt::SlideRange all = open->presentation.Slides().Range();
    EXPECT_EQ(all.FollowMasterBackground(), ppt::msoTrue);
    open->presentation.SlideMaster().Background().Fill().setVisible(ppt::msoTrue);
    open->presentation.Slides().Range(1).setFollowMasterBackground(ppt::msoFalse);
    EXPECT_EQ(all.FollowMasterBackground(), ppt::msoTriStateMixed);
    all.setFollowMasterBackground(ppt::msoTrue);
    EXPECT_EQ(all.FollowMasterBackground(), ppt::msoTrue);
    EXPECT_EQ(all.DisplayMasterShapes(), ppt::msoTrue);
    all.setDisplayMasterShapes(ppt::msoFalse);
    open->reopen();
    EXPECT_EQ(open->presentation.Slides().Range().DisplayMasterShapes(), ppt::msoFalse);
    EXPECT_NE(entry(open->package.path(), "ppt/slides/slide2.xml").find(R"(showMasterSp="0")"), std::string::npos);
    EXPECT_EQ(entry(open->package.path(), "ppt/slides/slide1.xml").find("<p:bg>"), std::string::npos);
}

} // namespace
