// The slide run and the picture run end to end on copies of real presentations: hidden
// flags written by the slide run read back by the engine and by LibreOffice (whose PDF
// leaves hidden slides out), and exactly the pictures of one size deleted by the picture
// run, from masters and layouts only when asked; ooxml-check passes on every output.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <cmath>
#include <set>

#include "ops/batch_run.h"
#include "ops/slides/picture_deletion.h"
#include "ops/slides/slide_deletion.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/corpus_params.h"
#include "support/package_check.h"
#include "support/run/run_fixture.h"

using namespace testsupport;

namespace {

std::vector<std::string> corpusNames()
{
    std::vector<std::string> names;
    for (const QString& f : goodPresentations())
        names.push_back(QFileInfo(f).fileName().toStdString());
    return names;
}

std::vector<bool> hiddenFlags(const QString& path)
{
    std::vector<bool> flags;
    auto opened = RunFixture::reopen(path);
    for (ppt::Slide slide : opened.presentation.Slides())
        flags.push_back(slide.SlideShowTransition().Hidden() != ppt::msoFalse);
    return flags;
}

void runSlides(RunFixture& f, ops::slides::SlideOperation operation, ops::slides::SlideChoice choice,
               std::vector<int> numbers = {})
{
    ops::slides::SlideDeletionInputs in;
    in.operation = operation;
    in.choice = choice;
    in.pageNumbers = std::move(numbers);
    ops::BatchRun(f.host, ops::slides::slideDeletionRun(std::move(in), nullptr)).execute();
}

// Presentations with several slides, some of them hidden already (2411-Performance_Up).
class SlideRunOnCorpus : public testing::TestWithParam<std::string> {};

TEST_P(SlideRunOnCorpus, HiddenSlidesReadBackAndLibreOfficeLeavesThemOut)
{
    const bool withLibreOffice = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    {
        const QString name = QString::fromStdString(GetParam());
        RunFixture f;
        const QString original = corpusDir() + "/" + name;
        const QString doc = f.copyOfCorpus(name);
        if (doc.isEmpty())
            GTEST_SKIP() << "not in the corpus";
        f.host.entries = {doc};
        std::vector<bool> expected = hiddenFlags(doc);
        // Slides 1 and 3 hidden, counted from the first slide.
        runSlides(f, ops::slides::SlideOperation::Hide, ops::slides::SlideChoice::ByNumber, {3, 1});
        for (std::size_t k : {0u, 2u})
            if (k < expected.size())
                expected[k] = true;
        EXPECT_EQ(hiddenFlags(doc), expected);
        EXPECT_TRUE(f.logLines().isEmpty()) << f.logLines().join("\n").toStdString();
        if (!ooxmlCheckTool().isEmpty())
            EXPECT_EQ(ooxmlCheck(original, doc), QString());
        const int visible = int(std::count(expected.begin(), expected.end(), false));
        if (withLibreOffice && visible > 0)
            EXPECT_EQ(libreOfficePdfPages(doc, f.folder()), visible);

        runSlides(f, ops::slides::SlideOperation::UnhideAll, ops::slides::SlideChoice::All);
        EXPECT_EQ(hiddenFlags(doc), std::vector<bool>(expected.size(), false));
        if (withLibreOffice)
            EXPECT_EQ(libreOfficePdfPages(doc, f.folder()), int(expected.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, SlideRunOnCorpus,
                         testing::Values("2411-Performance_Up.pptx", "layouts.pptx", "shapes.pptx", "act-props.pptm"),
                         corpusTestName);

// The sizes in points of the pictures (Type 13) of the slides and of the masters and
// layouts, as multisets.
struct PictureCensus {
    std::multiset<std::pair<double, double>> slides;
    std::multiset<std::pair<double, double>> masters;
    // The layouts of the second and later designs, which the run does not visit.
    std::multiset<std::pair<double, double>> otherLayouts;
    bool operator==(const PictureCensus&) const = default;
};

PictureCensus census(const QString& path)
{
    PictureCensus c;
    auto opened = RunFixture::reopen(path);
    const ppt::Presentation& p = opened.presentation;
    const auto add = [&](const ppt::Shapes& shapes, std::multiset<std::pair<double, double>>& into) {
        for (ppt::Shape shape : shapes)
            if (shape.Type() == ppt::msoPicture)
                into.insert({shape.Width(), shape.Height()});
    };
    for (ppt::Slide slide : p.Slides())
        add(slide.Shapes(), c.slides);
    bool first = true;
    for (ppt::Design design : p.Designs()) {
        add(design.SlideMaster().Shapes(), c.masters);
        for (ppt::CustomLayout layout : design.SlideMaster().CustomLayouts())
            add(layout.Shapes(), first ? c.masters : c.otherLayouts);
        first = false;
    }
    return c;
}

// What must be left of `pictures` after deleting those of h x w cm (0.006 cm either way).
std::multiset<std::pair<double, double>> without(const std::multiset<std::pair<double, double>>& pictures, float h,
                                                 float w, int& removed)
{
    std::multiset<std::pair<double, double>> left;
    for (const auto& [width, height] : pictures) {
        if (std::fabs(width * 0.03527778 - w) < 0.006 && std::fabs(height * 0.03527778 - h) < 0.006)
            ++removed;
        else
            left.insert({width, height});
    }
    return left;
}

class PictureRunOnCorpus : public testing::TestWithParam<std::string> {};

TEST_P(PictureRunOnCorpus, ExactlyThePicturesOfTheSizeGo)
{
    const QString name = QString::fromStdString(GetParam());
    for (const bool masters : {false, true}) {
        SCOPED_TRACE(masters ? "with masters" : "slides only");
        RunFixture f;
        const QString doc = f.copyOfCorpus(name);
        const PictureCensus before = census(doc);
        // The size of the first picture of a slide, else of a master or layout.
        const auto& source = before.slides.empty() ? before.masters : before.slides;
        if (source.empty())
            GTEST_SKIP() << "no picture";
        const auto [wPt, hPt] = *source.begin();
        // Typed as a user would: centimetres with two decimals.
        const QString wText = QString::number(wPt * 0.03527778, 'f', 2);
        const QString hText = QString::number(hPt * 0.03527778, 'f', 2);
        ops::slides::PictureDeletionInputs in;
        in.width = ops::slides::sizeValue(wText);
        in.height = ops::slides::sizeValue(hText);
        in.includeMasters = masters;
        in.report = true;
        in.reportPath = f.folder() + "/report.txt";
        f.host.entries = {doc};
        ops::BatchRun(f.host, ops::slides::pictureDeletionRun(in)).execute();

        int onSlides = 0, onMasters = 0;
        PictureCensus expected;
        expected.slides = without(before.slides, in.height, in.width, onSlides);
        expected.masters = masters ? without(before.masters, in.height, in.width, onMasters) : before.masters;
        expected.otherLayouts = before.otherLayouts;
        EXPECT_EQ(census(doc), expected);
        EXPECT_TRUE(f.logLines().isEmpty()) << f.logLines().join("\n").toStdString();
        QFile report(in.reportPath);
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(report.readAll()),
                  ops::slides::deletePictureReportLine(doc, onSlides, onMasters) + "\r\n");
        EXPECT_TRUE(unreachableParts(doc).size() <= unreachableParts(corpusDir() + "/" + name).size());
        if (!ooxmlCheckTool().isEmpty())
            EXPECT_EQ(ooxmlCheck(corpusDir() + "/" + name, doc), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PictureRunOnCorpus, testing::ValuesIn(corpusNames()), corpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureRunOnCorpus);

} // namespace
