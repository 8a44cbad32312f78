// The picture run and the header and footer run end to end on copies of real
// presentations: what the engine reads back, what ooxml-check says of every output, and
// what LibreOffice shows (slide text, notes pages, and the colours of the rendered pages).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/slides/header_footer_run.h"
#include "ops/slides/master_picture_run.h"
#include "ppt/om/application.h"
#include "ppt/om/designs.h"
#include "ppt/om/headers_footers.h"
#include "ppt/om/master.h"
#include "ppt/om/presentations.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/corpus.h"
#include "support/fake_message_box.h"
#include "support/fake_text_editor.h"
#include "support/package_check.h"
#include "support/temp_dir.h"
#include "ui/batch_run_host.h"

namespace {

using ops::slides::HeaderFooterInputs;
using ops::slides::MasterPictureInputs;

// Returns the path it was given, so that a picture can be written and named in one statement.
QString writeJpeg(const QString& path, QColor colour, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // 3780 dots per metre x 0.0254 is about 96 dpi, so an image of 80 x 40 pixels is 60 x 30
    // points at its natural size.
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    return path;
}

// The inputs are callables, so the lambdas capture by copy and stay valid after this function has
// returned. The picture goes to 2, 2 points with a width of 40 and no height given. An empty
// background path switches the background part off.
MasterPictureInputs pictureInputs(const QString& masterPicture, const QString& background, bool clear)
{
    MasterPictureInputs in;
    in.masterPicture = [] { return true; };
    in.masterPicturePath = [=] { return masterPicture; };
    in.clearMaster = [=] { return clear; };
    in.leftText = [] { return QStringLiteral("2"); };
    in.topText = [] { return QStringLiteral("2"); };
    in.manualWidth = [] { return true; };
    in.widthText = [] { return QStringLiteral("40"); };
    in.background = [=] { return !background.isEmpty(); };
    in.backgroundPath = [=] { return background; };
    in.hideMasterShapes = [] { return false; };
    return in;
}

// Each text is a word of its own, so it can be counted in a rendered page without meeting the
// deck's text, and the footer has Chinese characters to take it beyond ASCII. The slide number
// setting is always applied; showNumbers says whether it shows or hides the numbers.
HeaderFooterInputs headerFooterInputs(bool showNumbers)
{
    HeaderFooterInputs in;
    in.slideNumber = [] { return true; };
    in.showSlideNumber = [=] { return showNumbers; };
    in.footer = [] { return true; };
    in.footerText = [] { return QStringLiteral("VFOOTER页脚"); };
    in.dateTime = [] { return true; };
    in.dateText = [] { return QStringLiteral("VDATE2024"); };
    in.noteHeader = [] { return true; };
    in.noteHeaderText = [] { return QStringLiteral("VNHEAD"); };
    in.noteFooter = [] { return true; };
    in.noteFooterText = [] { return QStringLiteral("VNFOOT"); };
    return in;
}

// LibreOffice's rendering: the PDF of the slides (or of the notes pages only).
QString renderPdf(const QString& pptx, const QString& workDir, bool notesPages)
{
    // Slides and notes pages of one document give a PDF of the same name, so each kind has its own
    // folder.
    const QString outDir = workDir + (notesPages ? "/notes" : "/slides");
    QDir().mkpath(outDir);
    const QString filter = notesPages ? R"(pdf:impress_pdf_Export:{"ExportNotesPages":{"type":"boolean","value":"true"},)"
                                        R"("ExportOnlyNotesPages":{"type":"boolean","value":"true"}})"
                                      : "pdf";
    // The profile lies in the work folder, which keeps this soffice apart from one already running
    // under the user's own profile.
    QProcess soffice;
    soffice.start("soffice", {"-env:UserInstallation=file://" + workDir + "/lo-profile", "--headless", "--convert-to",
                              filter, "--outdir", outDir, pptx});
    // Four minutes are allowed for the conversion. After a kill the second wait lets the process
    // end; otherwise it returns at once.
    if (!soffice.waitForFinished(240000))
        soffice.kill();
    soffice.waitForFinished();
    // Success is judged by the PDF being there, and an empty string tells the caller that there is
    // none. For hf.pptx the name looked for is hf.pdf.
    const QString pdf = outDir + "/" + QFileInfo(pptx).completeBaseName() + ".pdf";
    return QFileInfo::exists(pdf) ? pdf : QString();
}

// The text of each page of the PDF.
QStringList pageTexts(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"});
    text.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so two pages "a" and "b" split into "a", "b" and
    // an empty rest. Only that one rest is dropped, so a blank last page still counts as a page.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Page images at 36 dpi (half a point per pixel).
std::vector<QImage> pageImages(const QString& pdf, const QString& workDir)
{
    const QString prefix = workDir + "/page";
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "36", "-png", pdf, prefix});
    ppm.waitForFinished(120000);
    std::vector<QImage> images;
    // pdftoppm pads the page numbers to equal width, page-01 to page-10 for ten pages, so the
    // order by name is the order of the pages.
    QStringList names = QDir(workDir).entryList({"page*.png"}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        images.emplace_back(workDir + "/" + name);
    return images;
}

// Each channel may be off by up to 59, which leaves room for JPEG compression and rendering. Pure
// red and pure blue differ by 255 in two channels, so they cannot be confused.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 && std::abs(a.blue() - b.blue()) < 60;
}

// pdftoppm stands for the poppler tools as a whole, pdftotext among them.
bool haveTools()
{
    return !QStandardPaths::findExecutable("soffice").isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

// Each test has its own folder, log, message box and text editor. The two runs share these, so a
// test can send one document through both and look at the result once.
class SlideRuns : public testing::Test {
protected:
    void SetUp() override
    {
        Module1::IsRecordError = true;
        Module1::LogFilePath = dir_.path() + "/run.log";
    }

    // A writable copy of a corpus file, or "" when the corpus lacks it.
    QString copy(const QString& file, const QString& name)
    {
        // The file may lie in a subfolder of the corpus, as legacy/headers_footers.ppt does; the
        // separate name puts the copy directly into the test's folder.
        const QString source = testsupport::corpusDir() + "/" + file;
        if (!QFile::exists(source))
            return {};
        const QString target = dir_.path() + "/" + name;
        // QFile::copy refuses to overwrite an existing target.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    void runPictures(const QStringList& documents, const MasterPictureInputs& in)
    {
        testsupport::FakePanelHost host;
        host.entries = documents;
        ops::BatchRun(host, ops::slides::masterPictureRun(in)).execute();
    }

    void runHeadersFooters(const QStringList& documents, const HeaderFooterInputs& in)
    {
        testsupport::FakePanelHost host;
        host.entries = documents;
        ops::BatchRun(host, ops::slides::headerFooterRun(in)).execute();
    }

    QString log() const
    {
        QFile file(Module1::LogFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    testsupport::TempDir dir_;
    testsupport::ScopedFakeMessageBox box_;
    testsupport::ScopedFakeTextEditor editor_;
};

TEST_F(SlideRuns, MasterAndBackgroundPicturesShowOnEverySlide)
{
    const QString document = copy("layouts.pptx", "layouts.pptx");
    if (document.isEmpty())
        GTEST_SKIP() << "layouts.pptx is not in the corpus";
    const QString blue = writeJpeg(dir_.path() + "/blue.jpg", Qt::blue, 80, 40);
    const QString red = writeJpeg(dir_.path() + "/red.jpg", Qt::red, 64, 48);
    // Twice, emptying the master each time: one picture stays.
    runPictures({document}, pictureInputs(blue, red, true));
    // Had the second run not emptied the master first, it would hold two pictures and the count
    // below would fail.
    runPictures({document}, pictureInputs(blue, red, true));
    // One closing message for each run, and no other prompt in between.
    EXPECT_EQ(box_->prompts(), (std::vector<QString>{u"图像批量设置完毕！"_qs, u"图像批量设置完毕！"_qs}));
    EXPECT_EQ(log(), QString());

    {
        // The block ends the life of the presentation and the application before the file is
        // checked and rendered. The document is opened read-only and without a window, so looking
        // at it changes nothing.
        auto app = ppt::createApplication();
        ppt::Presentation p = app->Presentations().Open(document, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
        ppt::Shapes master = p.SlideMaster().Shapes();
        // Asserted, not expected, because the lines below ask for item 1.
        ASSERT_EQ(master.Count(), 1);
        EXPECT_EQ(master.Item(1).Type(), ppt::msoPicture);
        EXPECT_FLOAT_EQ(master.Item(1).Left(), 2);
        EXPECT_NEAR(master.Item(1).Width(), 40, 0.01);
        // Only the width was given. The height follows from the picture's proportions: 40 x 40 /
        // 80 = 20.
        EXPECT_NEAR(master.Item(1).Height(), 20, 0.01);
        EXPECT_EQ(p.Slides().Range().FollowMasterBackground(), ppt::msoTrue);
    }
    const QString original = testsupport::corpusDir() + "/layouts.pptx";
    if (!testsupport::ooxmlCheckTool().isEmpty())
        EXPECT_EQ(testsupport::ooxmlCheck(original, document), QString());

    if (!haveTools())
        GTEST_SKIP() << "LibreOffice or poppler is not installed";
    const QString pdf = renderPdf(document, dir_.path(), false);
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<QImage> pages = pageImages(pdf, dir_.path());
    ASSERT_EQ(pages.size(), 10u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QImage& page = pages[i];
        // 36 dpi: a point is half a pixel. The picture covers 2..42 x 2..22 points.
        EXPECT_TRUE(near(page.pixelColor(11, 6), Qt::blue)) << "page " << i + 1 << ": " << page.pixelColor(11, 6).name().toStdString();
        // Three pixels up from the bottom left corner, well clear of the master picture, so only
        // the background can show here.
        EXPECT_TRUE(near(page.pixelColor(2, page.height() - 3), Qt::red)) << "page " << i + 1;
    }
}

// Layouts with backgrounds of their own (solid, gradient) follow the master's new picture,
// as a title master once did, so the picture is behind every slide.
TEST_F(SlideRuns, LayoutBackgroundsGiveWayToTheMasterPicture)
{
    const QString document = copy("themes.pptx", "themes.pptx");
    if (document.isEmpty())
        GTEST_SKIP() << "themes.pptx is not in the corpus";
    const QString red = writeJpeg(dir_.path() + "/red.jpg", Qt::red, 64, 48);
    // The master keeps its shapes this time, so the check below samples a corner where the
    // background should show.
    runPictures({document}, pictureInputs(red, red, false));
    EXPECT_EQ(log(), QString());
    if (!testsupport::ooxmlCheckTool().isEmpty())
        EXPECT_EQ(testsupport::ooxmlCheck(testsupport::corpusDir() + "/themes.pptx", document), QString());
    if (!haveTools())
        GTEST_SKIP() << "LibreOffice or poppler is not installed";
    const std::vector<QImage> pages = pageImages(renderPdf(document, dir_.path(), false), dir_.path());
    // If the conversion failed there are no images, and the loop below would pass without having
    // looked at one.
    ASSERT_FALSE(pages.empty());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(near(pages[i].pixelColor(2, pages[i].height() - 3), Qt::red)) << "page " << i + 1;
}

TEST_F(SlideRuns, HeadersFootersShowOnSlidesAndNotesPagesAndRepeatWithoutDoubling)
{
    const QString document = copy("layouts.pptx", "hf.pptx");
    if (document.isEmpty())
        GTEST_SKIP() << "layouts.pptx is not in the corpus";
    runHeadersFooters({document}, headerFooterInputs(true));
    // The second run meets the footers written by the first and must replace them, not add to
    // them.
    runHeadersFooters({document}, headerFooterInputs(true));
    EXPECT_EQ(log(), QString());

    {
        auto app = ppt::createApplication();
        ppt::Presentation p = app->Presentations().Open(document, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
        for (const ppt::Slide& slide : p.Slides()) {
            int footers = 0;
            // Each comparison adds 0 or 1. The conditions stand in this order so that the text is
            // asked for only from placeholders that have a text frame.
            for (const ppt::Shape& shape : slide.Shapes())
                footers += shape.Type() == ppt::msoPlaceholder && shape.HasTextFrame() &&
                           shape.TextFrame().TextRange().Text() == u"VFOOTER页脚"_qs;
            EXPECT_EQ(footers, 1);
        }
    }
    if (!testsupport::ooxmlCheckTool().isEmpty())
        EXPECT_EQ(testsupport::ooxmlCheck(testsupport::corpusDir() + "/layouts.pptx", document), QString());

    if (!haveTools())
        GTEST_SKIP() << "LibreOffice or poppler is not installed";
    const QStringList slides = pageTexts(renderPdf(document, dir_.path(), false));
    ASSERT_EQ(slides.size(), 10);
    for (int i = 0; i < slides.size(); ++i) {
        // An exact count, since a footer written twice would still satisfy a mere search.
        EXPECT_EQ(slides[i].count(u"VFOOTER页脚"_qs), 1) << i + 1;
        EXPECT_EQ(slides[i].count("VDATE2024"), 1) << i + 1;
        // The page is split at white space and a whole word must equal the number, so the 1
        // expected on the first slide is not found inside a 10 or a 2024.
        EXPECT_TRUE(slides[i].split(QRegularExpression("\\s+")).contains(QString::number(i + 1))) << i + 1;
    }
    // Notes pages: the slide that has notes shows the header and footer.
    const QStringList notes = pageTexts(renderPdf(document, dir_.path(), true));
    int withHeader = 0;
    // Header and footer must stand on the same page to count. One such page is enough, as not
    // every slide has notes.
    for (const QString& page : notes)
        withHeader += page.contains("VNHEAD") && page.contains("VNFOOT");
    EXPECT_GE(withHeader, 1);

    // Hiding the numbers takes them off every slide.
    runHeadersFooters({document}, headerFooterInputs(false));
    // Opened only after the third run, so it reads what that run wrote.
    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(document, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    for (const ppt::Slide& slide : p.Slides())
        EXPECT_EQ(slide.HeadersFooters().SlideNumber().Visible(), ppt::msoFalse);
    // The master is checked as well as the slides, since the setting is written there too.
    EXPECT_EQ(p.SlideMaster().HeadersFooters().SlideNumber().Visible(), ppt::msoFalse);
}

// Both runs over every good presentation of the corpus: nothing logged but what cannot
// apply, and every output passes ooxml-check against its original.
TEST_F(SlideRuns, EveryGoodFileComesOutValid)
{
    if (testsupport::ooxmlCheckTool().isEmpty())
        GTEST_SKIP() << "ooxml-check is not there";
    const QString blue = writeJpeg(dir_.path() + "/blue.jpg", Qt::blue, 80, 40);
    QStringList documents;
    QStringList originals;
    // The two lists grow together, so index i names a copy and the original it came from.
    for (const QString& original : testsupport::goodPresentations()) {
        const QString name = QFileInfo(original).fileName();
        documents << copy(name, name);
        originals << original;
    }
    // All the documents go through each run as one batch, and the second run works on the output
    // of the first, so the check below judges both together.
    runPictures(documents, pictureInputs(blue, blue, false));
    runHeadersFooters(documents, headerFooterInputs(true));
    EXPECT_EQ(log(), QString());
    for (int i = 0; i < documents.size(); ++i)
        EXPECT_EQ(testsupport::ooxmlCheck(originals[i], documents[i]), QString()) << originals[i].toStdString();
}

} // namespace

namespace {

// A legacy .ppt goes through a working copy: the footer and date written reach the .ppt.
TEST_F(SlideRuns, LegacyPresentationGetsItsFooters)
{
    const QString document = copy("legacy/headers_footers.ppt", "legacy.ppt");
    if (document.isEmpty())
        GTEST_SKIP() << "legacy/headers_footers.ppt is not in the corpus";
    // Asked before the run, because the rendered pages are the only place where this test looks
    // for the result.
    if (!haveTools())
        GTEST_SKIP() << "LibreOffice or poppler is not installed";
    runHeadersFooters({document}, headerFooterInputs(true));
    EXPECT_EQ(log(), QString());
    const QStringList slides = pageTexts(renderPdf(document, dir_.path(), false));
    // An empty list would mean that no PDF came out, and the loop below would then check nothing.
    ASSERT_FALSE(slides.isEmpty());
    for (int i = 0; i < slides.size(); ++i) {
        // Here it is enough that the text is on each page; how often it occurs is left open.
        EXPECT_TRUE(slides[i].contains(u"VFOOTER页脚"_qs)) << i + 1 << slides[i].toStdString();
        EXPECT_TRUE(slides[i].contains("VDATE2024")) << i + 1;
    }
}

} // namespace
