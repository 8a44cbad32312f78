// Inserting slides with and without their source formatting, compared by rendering: kept, the
// inserted slides look like the source's own slides in LibreOffice; not kept, they take the
// destination's design and look different.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/native_path.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_part.h"
#include "ppt/om/application.h"
#include "ppt/om/color_scheme.h"
#include "ppt/om/designs.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "ppt/opc/package.h"
#include "support/corpus.h"
#include "support/office_checks.h"

using namespace testsupport;

namespace {

// What the test needs to know about a presentation to choose it as source or destination. The zero
// defaults matter: slides == 0 makes both selection loops pass a file over.
struct Shape {
    int masters = 0;
    int slides = 0;
    bool anyHidden = false;
    std::int64_t width = 0, height = 0;
};

Shape shapeOf(const QString& path)
{
    Shape s;
    // A package that cannot be opened is not an error here: the exception is swallowed and the
    // zeros stay, so the file just drops out of the selection.
    try {
        auto package = ppt::opc::Package::open(fsnames::toFsPath(path));
        s.masters = static_cast<int>(ppt::model::masterParts(package->mainPart()).size());
        const ppt::model::SlideSize size = ppt::model::slideSize(package->mainPart());
        s.width = size.cx;
        s.height = size.cy;
        for (ppt::opc::Part* slide : ppt::model::slideParts(package->mainPart())) {
            ++s.slides;
            // One hidden slide rules a file out, because LibreOffice leaves hidden slides out of
            // the PDF and page numbers would no longer match slide numbers.
            s.anyHidden = s.anyHidden || ppt::model::isHidden(*slide);
        }
    } catch (const std::exception&) {
    }
    return s;
}

// The pages of a PDF as small images.
std::vector<QImage> pageImages(const QString& pdf, const QString& outDir)
{
    // The PDF's base name starts each image's name, which keeps the pages of several PDFs apart in
    // one folder.
    const QString prefix = outDir + "/" + QFileInfo(pdf).completeBaseName();
    QProcess pdftoppm;
    // At 24 dpi a slide 10 inches wide becomes 240 pixels. pdftoppm pads page numbers with zeros
    // to one width, so sorting by name below gives page order.
    pdftoppm.start("pdftoppm", {"-r", "24", "-png", pdf, prefix});
    pdftoppm.waitForFinished(300000);
    std::vector<QImage> pages;
    for (const QFileInfo& f : QDir(outDir).entryInfoList({QFileInfo(prefix).fileName() + "-*.png"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(f.absoluteFilePath()).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// Mean difference of two pictures, 0 (equal) to 1, the second scaled to the first's size.
double difference(const QImage& a, const QImage& b)
{
    // Scaling to exactly a's size, whatever the proportions, keeps every (x, y) of the loop inside
    // both images.
    const QImage c = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = c.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Three channels of at most 255 each per pixel: if every channel is off by 51 everywhere, the
    // result is 153 / 765 = 0.2.
    return sum / (3.0 * 255.0 * a.width() * a.height());
}

} // namespace

TEST(KeepFormattingRender, KeptSlidesLookLikeTheSourceAndOthersTakeTheDestinationsDesign)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler is not installed";
    // The source: the presentation with the most designs; the destination: the smallest one
    // of one design and the same slide size (inserted slides are not resized).
    QString source, destination;
    // Starting at 1 with a strict comparison means a source needs at least two masters; on a tie
    // the earlier file stays.
    int mostMasters = 1;
    Shape sourceShape;
    for (const QString& file : goodPresentations()) {
        const Shape s = shapeOf(file);
        if (s.slides > 0 && !s.anyHidden && s.masters > mostMasters) {
            mostMasters = s.masters;
            source = file;
            sourceShape = s;
        }
    }
    // -1 stands for no candidate yet, so the first match is taken whatever its size.
    qint64 smallest = -1;
    for (const QString& file : goodPresentations()) {
        const Shape s = shapeOf(file);
        if (file == source || s.slides == 0 || s.anyHidden || s.masters != 1 || s.width != sourceShape.width ||
            s.height != sourceShape.height)
            continue;
        if (smallest < 0 || QFileInfo(file).size() < smallest) {
            smallest = QFileInfo(file).size();
            destination = file;
        }
    }
    if (source.isEmpty() || destination.isEmpty())
        GTEST_SKIP() << "no presentation with several designs, or none with one";

    QTemporaryDir dir;
    const int destinationSlides = shapeOf(destination).slides;
    QStringList outputs;
    // The order fixes the indexes used later: outputs[0] is the plain file, outputs[1] the kept
    // one.
    for (bool keep : {false, true}) {
        const QString output = dir.filePath(keep ? "kept.pptx" : "plain.pptx");
        ASSERT_TRUE(QFile::copy(destination, output));
        // QFile::copy carries the permissions over, so a copy of a read-only file could not be
        // saved without this.
        QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner);
        auto app = ppt::createApplication();
        ppt::Presentation p = app->Presentations().Open(output, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        // Inserts after the last slide, so the destination's own slides keep their numbers: with 3
        // of them, source slide 1 becomes slide 4, which is destinationSlides + k for k = 1.
        const int inserted = p.Slides().InsertFromFile(source, destinationSlides, 1, -1);
        if (keep) {
            // The source has to be open beside the output while its designs and colour schemes are
            // read; it is closed without being saved.
            ppt::Presentation from = app->Presentations().Open(source, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            for (int k = 1; k <= inserted; ++k) {
                p.Slides().Item(destinationSlides + k).setDesign(from.Slides().Item(k).Design());
                p.Slides().Item(destinationSlides + k).setColorScheme(from.Slides().Item(k).ColorScheme());
            }
            from.Close();
        }
        p.Save();
        p.Close();
        app->Quit();
        outputs << output;
    }
    const QString sourceCopy = dir.filePath("source.pptx");
    ASSERT_TRUE(QFile::copy(source, sourceCopy));
    const QStringList pdfs = libreOfficeConvertAll({sourceCopy, outputs[0], outputs[1]}, dir.path(), "pdf");
    for (const QString& pdf : pdfs)
        ASSERT_FALSE(pdf.isEmpty());
    const std::vector<QImage> sourcePages = pageImages(pdfs[0], dir.path());
    const std::vector<QImage> plainPages = pageImages(pdfs[1], dir.path());
    const std::vector<QImage> keptPages = pageImages(pdfs[2], dir.path());
    // These counts also guard the indexing below, so they must stop the test rather than just
    // report.
    ASSERT_EQ(plainPages.size(), static_cast<std::size_t>(destinationSlides) + sourcePages.size());
    ASSERT_EQ(keptPages.size(), plainPages.size());

    double kept = 0, plain = 0;
    for (std::size_t k = 0; k < sourcePages.size(); ++k) {
        // Pages count from 0 here: with 3 destination slides, source page 0 is compared with page
        // 3, the fourth.
        const double keptDifference = difference(sourcePages[k], keptPages[destinationSlides + k]);
        kept += keptDifference;
        plain += difference(sourcePages[k], plainPages[destinationSlides + k]);
        // Checked per slide, so that one bad slide cannot hide in the mean; 0.02 is about 5 of 255
        // levels per channel.
        EXPECT_LT(keptDifference, 0.02) << "slide " << k + 1 << " of " << source.toStdString();
    }
    kept /= static_cast<double>(sourcePages.size());
    plain /= static_cast<double>(sourcePages.size());
    std::printf("mean difference to the source's rendering: kept %.4f, not kept %.4f\n", kept, plain);
    // Shows that the comparison can tell the designs apart: a kept mean of 0.01 needs a plain mean
    // above 0.03, and two equal renderings fail.
    EXPECT_LT(kept * 3, plain);
}
