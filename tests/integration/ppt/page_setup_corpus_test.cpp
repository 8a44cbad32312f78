// The page setup of a 16:9 template copied onto every corpus presentation, the six values in
// the order the page-setup run writes them: the result takes the template's size, every
// shape that lay inside its slide still does and keeps its proportions, the file brings no
// error ooxml-check finds that the original did not have, and LibreOffice renders every
// slide at the new size.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

#include "ppt/bridge/libreoffice.h"
#include "ppt/om/application.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/master.h"
#include "ppt/om/page_setup.h"
#include "ppt/om/presentations.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/corpus_params.h"
#include "support/package_check.h"

using namespace testsupport;

namespace {

// Snapshot of one presentation's page setup. readSetup fills it by position, so the member order
// here must match the order of the calls there. Width and height use the unit of PDF pages,
// points, which lets the test compare them directly with the rendered page box.
struct PageValues {
    int size, first, slideOrientation, notesOrientation;
    float width, height;
};

PageValues readSetup(const ppt::Presentation& p)
{
    ppt::PageSetup s = p.PageSetup();
    return {s.SlideSize(), s.FirstSlideNumber(), s.SlideOrientation(), s.NotesOrientation(), s.SlideWidth(),
            s.SlideHeight()};
}

void writeSetup(const ppt::Presentation& p, const PageValues& v)
{
    // The preset goes in before the width and height, so the exact measures are written after it
    // and a custom size is not left to the preset. The orientations follow the measures, so the
    // later check of width and height also covers that those writes left the size alone.
    ppt::PageSetup s = p.PageSetup();
    s.setSlideSize(v.size);
    s.setSlideWidth(v.width);
    s.setSlideHeight(v.height);
    s.setFirstSlideNumber(v.first);
    s.setSlideOrientation(v.slideOrientation);
    s.setNotesOrientation(v.notesOrientation);
}

// Accepts ratios within 0.01 of 1.7778: 720 x 405 passes, 720 x 540 (1.3333) and 16:10 (1.6) do
// not. A zero height gives infinity or NaN, and both compare as false.
bool isSixteenByNine(float width, float height) { return std::abs(width / height - 16.f / 9.f) < 0.01f; }

// A 16:9 corpus presentation, or else a corpus presentation made 16:9.
const PageValues& templateSetup()
{
    // Initialised on the first call only, so the search through the corpus runs once per process
    // and every test case works with the same target size.
    static const PageValues setup = [] {
        auto app = ppt::createApplication();
        for (const QString& f : goodPresentations()) {
            try {
                // Opened read-only, because this is the corpus file itself and not a copy. A file
                // that raises AutomationError is passed over and the search goes on with the next
                // one.
                ppt::Presentation p = app->Presentations().Open(f, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
                const PageValues s = readSetup(p);
                p.Close();
                if (isSixteenByNine(s.width, s.height))
                    return s;
            } catch (const ppt::AutomationError&) {
            }
        }
        // Reached when no file that opens is 16:9. These values are fixed here rather than read
        // from a presentation; 720 / 405 is exactly 16 / 9.
        return PageValues{ppt::ppSlideSizeOnScreen16x9, 1, ppt::msoOrientationHorizontal, ppt::msoOrientationVertical, 720, 405};
    }();
    return setup;
}

struct Box {
    float left, top, width, height;
};

// The top-level shapes of every master, layout and slide, in one order.
std::vector<Box> allShapes(const ppt::Presentation& p)
{
    // The test pairs the boxes before and after by index alone, so two calls on the same
    // presentation must walk it in the same order: each design's master, then that master's
    // layouts, and the slides last.
    std::vector<Box> boxes;
    auto add = [&](const ppt::Shapes& shapes) {
        // The collection counts from 1, and an empty one adds nothing.
        for (int i = 1; i <= shapes.Count(); ++i) {
            const ppt::Shape shape = shapes.Item(i);
            boxes.push_back({shape.Left(), shape.Top(), shape.Width(), shape.Height()});
        }
    };
    for (ppt::Design design : p.Designs()) {
        ppt::Master master = design.SlideMaster();
        add(master.Shapes());
        for (ppt::CustomLayout layout : master.CustomLayouts())
            add(layout.Shapes());
    }
    for (ppt::Slide slide : p.Slides())
        add(slide.Shapes());
    return boxes;
}

bool inside(const Box& b, float width, float height, float tolerance)
{
    // The tolerance widens all four edges. With a width of 720 and a tolerance of 0.1, a box at
    // 700 that is 20.05 wide ends at 720.05 and still counts as inside.
    return b.left >= -tolerance && b.top >= -tolerance && b.left + b.width <= width + tolerance &&
           b.top + b.height <= height + tolerance;
}

class PageSetupCorpus : public testing::TestWithParam<std::string> {};

TEST_P(PageSetupCorpus, TemplateSizeKeepsEveryShapeInsideAndTheFileValid)
{
    const QString original = QString::fromStdString(GetParam());
    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(original).fileName());
    ASSERT_TRUE(QFile::copy(original, copy));
    // The copy can inherit the permissions of a read-only corpus file, and Save has to write to
    // it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const PageValues wanted = templateSetup();

    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(copy, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    // The old size and boxes have to be taken before writeSetup, since they decide which shapes
    // are checked and what proportions they should have.
    const PageValues before = readSetup(p);
    const std::vector<Box> boxesBefore = allShapes(p);
    writeSetup(p, wanted);
    p.Save();
    p.Close();

    // Reopened from disk, so the values compared below are those Save stored and not what the
    // first object still held in memory.
    p = app->Presentations().Open(copy, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    const PageValues after = readSetup(p);
    const std::vector<Box> boxesAfter = allShapes(p);
    const int slides = p.Slides().Count();
    p.Close();
    EXPECT_NEAR(after.width, wanted.width, 0.01);
    EXPECT_NEAR(after.height, wanted.height, 0.01);
    EXPECT_EQ(after.first, wanted.first);
    EXPECT_EQ(after.notesOrientation, wanted.notesOrientation);
    // Fatal on a mismatch, because the loop uses one index for both vectors.
    ASSERT_EQ(boxesAfter.size(), boxesBefore.size());
    int checked = 0;
    for (size_t i = 0; i < boxesBefore.size(); ++i) {
        const Box& b = boxesBefore[i];
        const Box& a = boxesAfter[i];
        // The margin is tighter here (0.01) than for the result (0.1), so a shape that touched the
        // edge before may pick up a little rounding when scaled without failing.
        if (!inside(b, before.width, before.height, 0.01f))
            continue;  // content off the slide was there before
        ++checked;
        EXPECT_TRUE(inside(a, after.width, after.height, 0.1f))
            << "shape " << i << ": " << a.left << "," << a.top << " " << a.width << "x" << a.height;
        // Lines and other very thin shapes are left out: a height of 0 has no ratio, and rounding
        // would swamp a tiny one. The allowance is 1% of the old ratio, so for 200 x 100 (2.0) a
        // result of 150 x 75 passes and 150 x 80 (1.875) fails.
        if (b.width > 1 && b.height > 1)
            EXPECT_NEAR(a.width / a.height, b.width / b.height, 0.01 * b.width / b.height) << "shape " << i;
    }
    // Goes into the test report, where it shows how many shapes the loop really compared; a file
    // with none inside its slide passes the loop with 0.
    RecordProperty("shapesChecked", checked);

    if (!ooxmlCheckTool().isEmpty())
        EXPECT_EQ(ooxmlCheck(original, copy), QString());

    // LibreOffice draws each slide on a page of the new size (hidden slides included).
    if (slides == 0)
        return;
    ppt::bridge::LibreOffice office;
    const QString pdf = dir.filePath(QStringLiteral("rendered.pdf"));
    office.exportPdf(copy, pdf);
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(QFile::encodeName(pdf).toStdString()));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pages(), slides);
    // Pages count from 0 here. One page is enough for the size, as the page setup belongs to the
    // whole presentation; the page count above covers the rest.
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    const poppler::rectf box = page->page_rect(poppler::media_box);
    EXPECT_NEAR(box.width(), wanted.width, 1.0);
    EXPECT_NEAR(box.height(), wanted.height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PageSetupCorpus, testing::ValuesIn(goodPresentationParams()), corpusTestName);
// GoogleTest fails a parameterised suite that ends up without cases, which is what an empty corpus
// would give.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PageSetupCorpus);

} // namespace
