// Shape.Delete on real presentations: every picture of the masters, layouts and slides of
// each corpus file deleted, from the last shape of each tree to the first. The result must
// hold no other change of shape count, no part left that nothing reaches (walked without the
// engine) and no error that ooxml-check finds and the original did not have.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ppt/om/application.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/master.h"
#include "ppt/om/presentations.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/corpus_params.h"
#include "support/package_check.h"

using namespace testsupport;

namespace {

// Every tree whose pictures the walk deletes.
std::vector<ppt::Shapes> trees(const ppt::Presentation& p)
{
    std::vector<ppt::Shapes> all;
    for (ppt::Design design : p.Designs()) {
        ppt::Master master = design.SlideMaster();
        all.push_back(master.Shapes());
        for (ppt::CustomLayout layout : master.CustomLayouts())
            all.push_back(layout.Shapes());
    }
    for (ppt::Slide slide : p.Slides())
        all.push_back(slide.Shapes());
    return all;
}

struct Counts {
    int pictures = 0;
    int others = 0;
};

Counts count(const ppt::Presentation& p)
{
    Counts c;
    for (const ppt::Shapes& shapes : trees(p))
        for (ppt::Shape shape : shapes)
            ++(shape.Type() == ppt::msoPicture ? c.pictures : c.others);
    return c;
}

class ShapeDeleteCorpus : public testing::TestWithParam<std::string> {};

TEST_P(ShapeDeleteCorpus, EveryPictureGoesAndNothingElse)
{
    const QString original = QString::fromStdString(GetParam());
    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(original).fileName());
    ASSERT_TRUE(QFile::copy(original, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(copy, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    const Counts before = count(p);
    int deleted = 0;
    for (const ppt::Shapes& shapes : trees(p)) {
        for (int i = shapes.Count(); i >= 1; --i) {
            ppt::Shape shape = shapes.Item(i);
            if (shape.Type() == ppt::msoPicture) {
                shape.Delete();
                ++deleted;
            }
        }
    }
    EXPECT_EQ(deleted, before.pictures);
    p.Save();
    p.Close();

    p = app->Presentations().Open(copy, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    const Counts after = count(p);
    p.Close();
    EXPECT_EQ(after.pictures, 0);
    // A group whose members were all pictures is not counted: only top-level pictures go.
    EXPECT_EQ(after.others, before.others);

    EXPECT_EQ(unreachableParts(copy), unreachableParts(original));
    if (ooxmlCheckTool().isEmpty())
        GTEST_SKIP() << "ooxml-check is not there";
    EXPECT_EQ(ooxmlCheck(original, copy), QString());
}

INSTANTIATE_TEST_SUITE_P(Corpus, ShapeDeleteCorpus, testing::ValuesIn(goodPresentationParams()), corpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShapeDeleteCorpus);

} // namespace
