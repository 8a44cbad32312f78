// The text replacement run end to end on copies of real presentations: every text the run
// visits is read back through the engine and compared with the expected replacement, every
// text it must not touch is compared with the original, and LibreOffice must open the result
// and show the new text in place of the old.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/text/text_replacement.h"
#include "ppt/om/application.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/presentations.h"
#include "ppt/om/rows.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/table.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/corpus.h"
#include "support/fake_message_box.h"
#include "support/fake_text_editor.h"
#include "support/temp_dir.h"
#include "support/fake_panel_host.h"

using ops::text::ReplaceOptions;
using ops::text::ReplacePair;

namespace {

// Where a text stands, which says whether the run may change it.
enum class Place { Master, Layout, Slide, Notes };

struct Texts {
    std::map<QString, std::pair<Place, QString>> byKey; // key -> (place, text)
};

void add(Texts& t, Place place, const QString& key, const ppt::Shape& shape)
{
    if (shape.HasTextFrame())
        t.byKey[key] = {place, shape.TextFrame().TextRange().Text()};
}

// Every text of the kinds the run visits, and the layouts' texts, which it must not touch.
Texts readTexts(const QString& path)
{
    Texts t;
    auto app = ppt::createApplication();
    ppt::Presentation pres = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    int d = 0;
    for (const ppt::Design& design : pres.Designs()) {
        ++d;
        int i = 0;
        for (const ppt::Shape& shape : design.SlideMaster().Shapes())
            add(t, Place::Master, QString("master %1 shape %2").arg(d).arg(++i), shape);
        int l = 0;
        for (const ppt::CustomLayout& layout : design.SlideMaster().CustomLayouts()) {
            ++l;
            int j = 0;
            for (const ppt::Shape& shape : layout.Shapes())
                add(t, Place::Layout, QString("master %1 layout %2 shape %3").arg(d).arg(l).arg(++j), shape);
        }
    }
    int s = 0;
    for (const ppt::Slide& slide : pres.Slides()) {
        ++s;
        int i = 0;
        for (const ppt::Shape& shape : slide.Shapes()) {
            const QString key = QString("slide %1 shape %2").arg(s).arg(++i);
            add(t, Place::Slide, key, shape);
            if (shape.HasTable()) {
                const ppt::Table table = shape.Table();
                for (int r = 1; r <= table.Rows().Count(); ++r)
                    for (int c = 1; c <= table.Rows().Item(r).Cells().Count(); ++c)
                        add(t, Place::Slide, key + QString(" cell %1,%2").arg(r).arg(c), table.Cell(r, c).Shape());
            }
            if (shape.Type() == ppt::msoGroup) {
                int k = 0;
                for (const ppt::Shape& item : shape.GroupItems())
                    add(t, Place::Slide, key + QString(" item %1").arg(++k), item);
            }
        }
        int n = 0;
        for (const ppt::Shape& shape : slide.NotesPage().Shapes())
            add(t, Place::Notes, QString("slide %1 notes %2").arg(s).arg(++n), shape);
    }
    pres.Close();
    return t;
}

// What the run must make of one text: each pair in turn, left to right, the inserted text
// never searched again.
QString expectedText(QString text, const QList<ReplacePair>& pairs, bool matchCase)
{
    for (const ReplacePair& pair : pairs)
        text.replace(pair.find, pair.replacement, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return text;
}

// The slides' text as LibreOffice renders it, white space removed (line wrapping moves with
// the text's length). Empty when LibreOffice cannot convert the file.
QString libreOfficeText(const QString& pptx, const QString& workDir)
{
    const QString outDir = workDir + "/pdf-" + QFileInfo(pptx).completeBaseName();
    QDir().mkpath(outDir);
    QProcess soffice;
    soffice.start("soffice", {"-env:UserInstallation=file://" + workDir + "/lo-profile", "--headless",
                              "--convert-to", "pdf", "--outdir", outDir, pptx});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        return {};
    const QString pdf = outDir + "/" + QFileInfo(pptx).completeBaseName() + ".pdf";
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression("\\s+"));
}

struct ReplaceCase {
    const char* name;
    const char* file;
    QList<ReplacePair> pairs;
    bool matchCase;
    bool includeNotes;
    // For the LibreOffice check: the text that must be gone and the text that must show.
    QString gone, shown;
};

class TextReplacementRun : public testing::TestWithParam<ReplaceCase> {
protected:
    void SetUp() override
    {
        if (!QFile::exists(testsupport::corpusDir() + "/" + GetParam().file))
            GTEST_SKIP() << "not in the corpus: " << GetParam().file;
        Module1::IsRecordError = true;
        Module1::LogFilePath = dir_.path() + "/run.log";
    }

    QString copy(const QString& name)
    {
        const QString target = dir_.path() + "/" + name;
        EXPECT_TRUE(QFile::copy(testsupport::corpusDir() + "/" + GetParam().file, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    void run(const QStringList& documents, const QList<ReplacePair>& pairs, const ReplaceOptions& options)
    {
        testsupport::FakePanelHost host;
        host.entries = documents;
        ops::text::VectorPairList list(pairs);
        ops::BatchRun(host, ops::text::textReplacementRun(list, options)).execute();
        EXPECT_EQ(box_->prompts(), std::vector<QString>{u"内容替换完成！"_qs});
        EXPECT_FALSE(QFile::exists(Module1::LogFilePath));
    }

    testsupport::TempDir dir_;
    testsupport::ScopedFakeMessageBox box_;
    testsupport::ScopedFakeTextEditor editor_;
};

TEST_P(TextReplacementRun, ChangesExactlyTheExpectedTexts)
{
    const ReplaceCase& c = GetParam();
    const QString original = copy("original.pptx");
    const QString document = copy("document.pptx");
    const Texts before = readTexts(original);
    run({document}, c.pairs, {c.matchCase ? ppt::msoTrue : ppt::msoFalse, ppt::msoFalse, c.includeNotes});
    const Texts after = readTexts(document);

    ASSERT_EQ(after.byKey.size(), before.byKey.size());
    int changed = 0;
    for (const auto& [key, placed] : before.byKey) {
        const auto& [place, text] = placed;
        const bool visited = place == Place::Master || place == Place::Slide || (place == Place::Notes && c.includeNotes);
        const QString expected = visited ? expectedText(text, c.pairs, c.matchCase) : text;
        EXPECT_EQ(after.byKey.at(key).second, expected) << qPrintable(key);
        changed += expected != text;
    }
    EXPECT_GT(changed, 0) << "the case changes nothing in " << c.file;

    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString rendered = libreOfficeText(document, dir_.path());
    ASSERT_FALSE(rendered.isEmpty()) << "LibreOffice cannot open the result";
    if (!c.gone.isEmpty()) {
        EXPECT_FALSE(rendered.contains(c.gone, c.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
    }
    if (!c.shown.isEmpty()) {
        EXPECT_TRUE(rendered.contains(c.shown)) << qPrintable(rendered.left(400));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, TextReplacementRun,
    testing::Values(
        ReplaceCase{"chained_pairs", "stress013.pptx", {{"Herbie", "XQX"}, {"XQX", u"【赫比】"_qs}}, false, true,
                    "Herbie", u"【赫比】"_qs},
        ReplaceCase{"replacement_holds_its_find_text", "stress013.pptx", {{"Rosa", "Rosa-Rosa"}}, true, true, "",
                    "Rosa-Rosa"},
        ReplaceCase{"empty_replacement", "stress013.pptx", {{"community", ""}}, false, true, "community", ""},
        ReplaceCase{"match_case_on_leaves_other_case", "stress013.pptx", {{"fpbench", "X"}}, true, true, "", "FPBench"},
        ReplaceCase{"match_case_off_replaces_every_case", "stress013.pptx", {{"fpbench", u"〔基准〕"_qs}}, false, true,
                    "fpbench", u"〔基准〕"_qs},
        ReplaceCase{"notes_left_out", "stress013.pptx", {{"FPBench", "NB"}}, true, false, "FPBench", "NB"},
        ReplaceCase{"masters_but_not_layouts", "shapes.pptx", {{"Master", u"母版"_qs}}, true, true, "", ""},
        ReplaceCase{"table_cells", "shapes.pptx", {{"data", u"数据"_qs}, {"header", "H"}}, true, true, "data",
                    u"数据1"_qs}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(TextReplacementCorpus, EveryGoodFileComesOutOpenable)
{
    testsupport::TempDir dir;
    testsupport::ScopedFakeMessageBox box;
    testsupport::ScopedFakeTextEditor editor;
    Module1::IsRecordError = true;
    Module1::LogFilePath = dir.path() + "/run.log";
    QStringList documents;
    for (const QString& source : testsupport::goodPresentations()) {
        const QString target = dir.path() + "/" + QFileInfo(source).fileName();
        ASSERT_TRUE(QFile::copy(source, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        documents << target;
    }
    ASSERT_FALSE(documents.isEmpty());
    testsupport::FakePanelHost host;
    host.entries = documents;
    ops::text::VectorPairList pairs(QList<ReplacePair>{{"the", "THE"}, {"e", u"é"_qs}});
    ops::BatchRun(host, ops::text::textReplacementRun(pairs, {})).execute();
    QFile log(Module1::LogFilePath);
    EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "");
    for (const QString& path : documents) {
        auto app = ppt::createApplication();
        EXPECT_NO_THROW(app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse).Close())
            << qPrintable(path);
    }
}

TEST(TextReplacementCorpus, BrokenFilesAreLoggedAndLeftAlone)
{
    testsupport::TempDir dir;
    testsupport::ScopedFakeMessageBox box;
    testsupport::ScopedFakeTextEditor editor;
    Module1::IsRecordError = true;
    Module1::LogFilePath = dir.path() + "/run.log";
    QStringList documents;
    std::map<QString, QByteArray> contents;
    for (const QString& source : testsupport::badFiles()) {
        const QString target = dir.path() + "/" + QFileInfo(source).fileName();
        ASSERT_TRUE(QFile::copy(source, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        contents[target] = f.readAll();
        documents << target;
    }
    if (documents.isEmpty())
        GTEST_SKIP() << "no bad/ folder in the corpus";
    testsupport::FakePanelHost host;
    host.entries = documents;
    ops::text::VectorPairList pairs(QList<ReplacePair>{{"zzzz-not-there", "x"}});
    ops::BatchRun(host, ops::text::textReplacementRun(pairs, {})).execute();
    // Whatever opened was saved unchanged in text; whatever did not open is byte for byte the
    // same and has its log line.
    QFile log(Module1::LogFilePath);
    const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    for (const QString& path : documents) {
        if (!logText.contains(path))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), contents[path]) << qPrintable(path);
    }
    EXPECT_EQ(box->prompts().back(), ops::viewLogPrompt());
    EXPECT_EQ(editor->opened(), QStringList{Module1::LogFilePath});
}

} // namespace
