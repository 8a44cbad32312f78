// Slide.Delete on real presentations: every second slide of each corpus file deleted, from
// the last to the first. The result must open in LibreOffice with the slides left (its PDF
// leaves hidden slides out), hold no part that nothing reaches (walked without the engine)
// beyond those the original already had, and pass ooxml-check.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ppt/om/application.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/corpus_params.h"
#include "support/package_check.h"

using namespace testsupport;

namespace {

class SlideDeleteCorpus : public testing::TestWithParam<std::string> {};

TEST_P(SlideDeleteCorpus, EverySecondSlideGoesAndTheFileStaysWhole)
{
    const QString original = QString::fromStdString(GetParam());
    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(original).fileName());
    ASSERT_TRUE(QFile::copy(original, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(copy, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    const int count = p.Slides().Count();
    int visibleLeft = 0;
    for (int k = count; k >= 1; --k) {
        ppt::Slide slide = p.Slides().Item(k);
        if (k % 2 == 0)
            slide.Delete();
        else if (slide.SlideShowTransition().Hidden() == ppt::msoFalse)
            ++visibleLeft;
    }
    p.Save();
    p.Close();
    p = app->Presentations().Open(copy, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    const int left = p.Slides().Count();
    p.Close();
    EXPECT_EQ(left, count - count / 2);

    const QStringList unreachable = unreachableParts(copy);
    const QStringList before = unreachableParts(original);
    for (const QString& part : unreachable)
        EXPECT_TRUE(before.contains(part)) << part.toStdString() << " is left behind";

    if (!ooxmlCheckTool().isEmpty())
        EXPECT_EQ(ooxmlCheck(original, copy), QString());

    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    if (left > 0 && visibleLeft == 0)
        GTEST_SKIP() << "every slide left is hidden: LibreOffice makes no PDF of such a file";
    // A presentation without slides still gives one blank page.
    EXPECT_EQ(libreOfficePdfPages(copy, dir.path()), left == 0 ? 1 : visibleLeft);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SlideDeleteCorpus, testing::ValuesIn(goodPresentationParams()), corpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SlideDeleteCorpus);

} // namespace
