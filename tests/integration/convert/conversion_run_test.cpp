// The conversion run with the real LibreOffice on copies of corpus presentations: one run
// per format over a .pptx and a legacy .ppt, each checked for the files that format writes.
// Each run starts LibreOffice once for all its documents.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/documents/format_conversion.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/slide_summary.h"
#include "ppt/om/application.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/fake_message_box.h"
#include "support/fake_text_editor.h"
#include "support/temp_dir.h"
#include "support/fake_panel_host.h"

using ppt::bridge::PresentationSummary;
using ppt::bridge::readPresentationSummary;

namespace {

// A file that cannot be opened reads as empty, so a missing output differs from any original that
// has content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One pixel is 914400 / 96 = 9525 EMU, so a slide 9144000 EMU wide comes to 960 pixels. Rounding
// to the nearest keeps sizes that are not whole multiples from losing a pixel.
QSize slideSizeInPixels(const PresentationSummary& s)
{
    // 96 dots per inch, 914400 EMU per inch.
    return QSize(int(std::lround(s.slideWidthEmu / 9525.0)), int(std::lround(s.slideHeightEmu / 9525.0)));
}

// The smallest .pptx of the corpus that has slides, and the smallest legacy .ppt.
QString smallestMatching(const QStringList& files, const std::function<bool(const QString&)>& fits)
{
    // The size is compared before fits is called, so the costlier check runs only on files smaller
    // than the best so far. Of equal sizes the first wins, and the result is empty if nothing
    // fits.
    QString best;
    for (const QString& f : files)
        if ((best.isEmpty() || QFileInfo(f).size() < QFileInfo(best).size()) && fits(f))
            best = f;
    return best;
}

QString smallPptxWithSlides()
{
    QStringList pptx;
    for (const QString& f : testsupport::goodPresentations())
        if (f.endsWith(".pptx"))
            pptx << f;
    return smallestMatching(pptx, [](const QString& f) {
        try {
            return !readPresentationSummary(f).slides.empty();
        } catch (const std::exception&) {
            // A presentation whose summary cannot be read counts as not fitting, so the search
            // goes on with the others.
            return false;
        }
    });
}

QString smallPpt()
{
    QStringList ppt;
    for (const QFileInfo& f : QDir(testsupport::corpusDir() + "/legacy").entryInfoList({"*.ppt"}, QDir::Files))
        ppt << f.absoluteFilePath();
    return smallestMatching(ppt, [](const QString&) { return true; });
}

// The src attributes of a page's images, in page order.
QStringList imageSources(const QByteArray& html)
{
    // The [^>]* keeps the match inside one tag, so other attributes may come before src. Only
    // double-quoted values are found, and they are returned as written, still URL-encoded.
    static const QRegularExpression img(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
    QStringList sources;
    for (auto it = img.globalMatch(QString::fromUtf8(html)); it.hasNext();)
        sources << it.next().captured(1);
    return sources;
}

// Copies one document of each kind into src/, lets convert() write to out/, and keeps the error
// log in the same temporary folder. The message box is a fake, so a run's closing message is
// recorded and can be checked.
class ConversionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        pptx_ = smallPptxWithSlides();
        ppt_ = smallPpt();
        // A skip in SetUp returns at once and the test body does not run, so a machine without the
        // corpus files or LibreOffice reports a skip and not a failure.
        if (pptx_.isEmpty() || ppt_.isEmpty())
            GTEST_SKIP() << "the corpus lacks a .pptx with slides or a legacy .ppt";
        if (ppt::bridge::LibreOffice::findSoffice().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        QDir().mkpath(src());
        for (const QString& from : {pptx_, ppt_})
            ASSERT_TRUE(QFile::copy(from, src() + "/" + QFileInfo(from).fileName()));
        // These are static settings shared with the code under test. Errors go to a log in the
        // temporary folder, and convert() takes the mere existence of that file as a failed run.
        Module1::IsRecordError = true;
        Module1::LogFilePath = dir_.path() + "/run.log";
    }

    QString src() const { return dir_.path() + "/src"; }
    QString out() const { return dir_.path() + "/out"; }
    QString listed(const QString& corpusFile) const { return src() + "/" + QFileInfo(corpusFile).fileName(); }
    QString outputBase(const QString& corpusFile) const
    {
        // completeBaseName drops only the last suffix, so a.b.pptx gives a.b.
        return out() + "/" + QFileInfo(corpusFile).completeBaseName();
    }

    // One run of the conversion over both documents into out/.
    void convert(short format)
    {
        host_.entries = {listed(pptx_), listed(ppt_)};
        // The fake box keeps its calls across runs, so the count is taken first and exactly one
        // more is expected: the closing message, with no error or question before it.
        const size_t shown = box_->calls().size();
        // The run gets the output folder and the format as callables; format is captured by value
        // and out() is worked out when asked for.
        ops::RunParameters p = ops::documents::formatConversionRun({[this] { return out(); }, [=] { return format; }});
        ops::BatchRun(host_, std::move(p)).execute();
        ASSERT_EQ(box_->calls().size(), shown + 1);
        EXPECT_EQ(box_->calls().back().prompt.toStdString(), "类型转换完成！");
        EXPECT_FALSE(QFile::exists(Module1::LogFilePath)) << readAll(Module1::LogFilePath).toStdString();
    }

    void expectImages(const QString& folder, const QString& extension, const PresentationSummary& summary)
    {
        // File names count slides from 1. Both lists are sorted the same way because number 10
        // sorts before number 2 as text, and comparing whole lists also rejects stray files.
        QStringList expected;
        for (size_t i = 0; i < summary.slides.size(); ++i)
            expected << QStringLiteral("幻灯片%1%2").arg(i + 1).arg(extension);
        QStringList present = QDir(folder).entryList(QDir::Files);
        present.sort();
        expected.sort();
        ASSERT_EQ(present, expected) << folder.toStdString();
        for (const QString& name : expected) {
            const QImage image(folder + "/" + name);
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_EQ(image.size(), slideSizeInPixels(summary)) << name.toStdString();
        }
    }

    testsupport::TempDir dir_;
    testsupport::FakePanelHost host_;
    testsupport::ScopedFakeMessageBox box_;
    testsupport::ScopedFakeTextEditor editor_;
    QString pptx_, ppt_;
};

TEST_F(ConversionRun, EachFormatWritesItsOutputsForEveryDocument)
{
    // .pptx first: the legacy document's converted copy says how many slides it has.
    convert(ppt::ppSaveAsOpenXMLPresentation);
    // A .pptx saved as .pptx is expected to come out byte for byte the same as its source.
    EXPECT_EQ(readAll(outputBase(pptx_) + ".pptx"), readAll(listed(pptx_)));
    const PresentationSummary fromPpt = readPresentationSummary(outputBase(ppt_) + ".pptx");
    ASSERT_FALSE(fromPpt.slides.empty());
    {
        // Opens the converted copy through the object model as well, so that two readers have to
        // agree on the slide count.
        auto app = ppt::createApplication();
        ppt::Presentation pres = app->Presentations().Open(outputBase(ppt_) + ".pptx", ppt::msoTrue);
        EXPECT_EQ(pres.Slides().Count(), int(fromPpt.slides.size()));
        pres.Close();
    }
    // Pairs each document's output path, without suffix, with the summary that the checks of all
    // later formats use.
    const std::vector<std::pair<QString, PresentationSummary>> docs = {
        {outputBase(pptx_), readPresentationSummary(pptx_)}, {outputBase(ppt_), fromPpt}};

    const struct {
        short format;
        const char* extension;
    } imageFormats[] = {{ppt::ppSaveAsJPG, ".jpg"}, {ppt::ppSaveAsBMP, ".bmp"}, {ppt::ppSaveAsGIF, ".gif"}};
    for (const auto& f : imageFormats) {
        SCOPED_TRACE(f.extension);
        convert(f.format);
        for (const auto& [base, summary] : docs)
            expectImages(base, QString::fromLatin1(f.extension), summary);
        // expectImages accepts no other files in the folder, so pictures left from the .jpg run
        // would fail the .bmp run.
        for (const auto& [base, summary] : docs)
            QDir(base).removeRecursively(); // the next picture format writes the same folders
    }

    convert(ppt::ppSaveAsHTML);
    for (const auto& [base, summary] : docs) {
        SCOPED_TRACE(base.toStdString());
        const QString page = base + ".htm";
        const QStringList sources = imageSources(readAll(page));
        ASSERT_EQ(sources.size(), qsizetype(summary.slides.size()));
        for (const QString& source : sources) {
            // Sources are URLs relative to the page, so they are resolved against its own URL;
            // toLocalFile also decodes percent escapes, which non-ASCII names may contain.
            const QString file = QUrl::fromLocalFile(page).resolved(QUrl(source)).toLocalFile();
            // The page's pictures have to lie in the folder named after it, so two pages in out/
            // cannot share them.
            EXPECT_TRUE(file.startsWith(base + ".files/")) << file.toStdString();
            EXPECT_FALSE(QImage(file).isNull()) << file.toStdString();
        }
    }

    convert(ppt::ppSaveAsWebArchive);
    for (const auto& [base, summary] : docs) {
        SCOPED_TRACE(base.toStdString());
        const QByteArray archive = readAll(base + ".mht");
        EXPECT_TRUE(archive.startsWith("MIME-Version: 1.0")) << archive.left(80).toStdString();
        EXPECT_TRUE(archive.contains("multipart/related"));
        // The archive is one file, so the pictures are counted by their part headers: one per
        // slide, beside a single HTML part.
        EXPECT_EQ(archive.count("Content-Type: image/"), qsizetype(summary.slides.size()));
        EXPECT_EQ(archive.count("Content-Type: text/html"), 1);
    }

    // The listed documents were only read.
    EXPECT_EQ(readAll(listed(pptx_)), readAll(pptx_));
    // The run was given the copies in src/, so the corpus files serve as the untouched reference.
    EXPECT_EQ(readAll(listed(ppt_)), readAll(ppt_));
}

} // namespace
