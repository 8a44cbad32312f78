// The replacement panel: its controls, the pair list commands with the pair dialog and the
// definition file, and the run it starts.

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

#include "common/module1.h"
#include "ops/text/fra_replace.h"
#include "ops/text/frm_replace.h"
#include "ops/text/replace_definition_file.h"
#include "ops/text/replace_pair_view.h"
#include "ppt/om/application.h"
#include "ppt/om/presentations.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/corpus.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraReplace;
using ops::text::frmReplace;
using ops::text::ReplacePair;

namespace {

// What to do with the pair dialog once it shows; records whether it showed at all.
struct DialogScript {
    bool shown = false;
    QString seenFind, seenReplacement;
    std::function<void(frmReplace*)> act;
};

void answerDialog(DialogScript& script)
{
    QTimer::singleShot(0, [&script] {
        if (auto* dialog = qobject_cast<frmReplace*>(QApplication::activeModalWidget())) {
            script.shown = true;
            script.seenFind = dialog->txtFind->text();
            script.seenReplacement = dialog->txtReplaceWith->text();
            script.act(dialog);
        }
    });
}

std::function<void(frmReplace*)> typeAndOk(const QString& find, const QString& replacement)
{
    return [=](frmReplace* d) {
        d->txtFind->setText(find);
        d->txtReplaceWith->setText(replacement);
        d->CmdOK->click();
    };
}

std::function<void(frmReplace*)> typeAndCancel()
{
    return [](frmReplace* d) {
        d->txtFind->setText("typed");
        d->Command2->click();
    };
}

// All texts of the slides' shapes, joined: enough to see whether a replacement happened.
QString slideTexts(const QString& path)
{
    auto app = ppt::createApplication();
    ppt::Presentation pres = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    QString all;
    for (const ppt::Slide& slide : pres.Slides())
        for (const ppt::Shape& shape : slide.Shapes())
            if (shape.HasTextFrame())
                all += shape.TextFrame().TextRange().Text() + '\n';
    pres.Close();
    return all;
}

// The texts of the notes pages, joined.
QString notesTexts(const QString& path)
{
    auto app = ppt::createApplication();
    ppt::Presentation pres = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    QString all;
    for (const ppt::Slide& slide : pres.Slides())
        for (const ppt::Shape& shape : slide.NotesPage().Shapes())
            if (shape.HasTextFrame())
                all += shape.TextFrame().TextRange().Text() + '\n';
    pres.Close();
    return all;
}

} // namespace

class ReplacePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RunFixture> fixture_;
    // Parts of the fixture.
    testsupport::FakePanelHost* host_ = nullptr;
    testsupport::FakeMessageBox* box_ = nullptr;
    testsupport::FakeFileDialog* files_ = nullptr;
    testsupport::FakeTextEditor* editor_ = nullptr;
    const testsupport::TempDir* dir_ = nullptr;
    std::unique_ptr<FraReplace> panel_;

    QList<ReplacePair> rows() const { return ops::text::pairsOf(panel_->ListView1); }
    void addRow(const QString& find, const QString& replacement)
    {
        ops::text::appendPair(panel_->ListView1, {find, replacement});
    }
    void select(int row) { panel_->ListView1->topLevelItem(row)->setSelected(true); }
    void runDialogCommand(int index, DialogScript& script)
    {
        answerDialog(script);
        panel_->CmdRepListView_Click(index);
        QCoreApplication::processEvents(); // a timer left unused when no dialog showed
    }

private slots:
    void init()
    {
        fixture_ = std::make_unique<testsupport::RunFixture>();
        host_ = &fixture_->host;
        box_ = &fixture_->box();
        files_ = &fixture_->files();
        editor_ = &fixture_->editor();
        dir_ = &fixture_->dir();
        panel_ = std::make_unique<FraReplace>(*host_);
    }
    void cleanup()
    {
        panel_.reset();
        fixture_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->title(), u"批量内容替换"_qs);
        QVERIFY2(testsupport::controlsOutsideBand(panel_.get()).isEmpty(),
                 qPrintable(testsupport::controlsOutsideBand(panel_.get()).join(", ")));
        QCOMPARE(panel_->ListView1->headerItem()->text(0), u"被替换字符串"_qs);
        QCOMPARE(panel_->ListView1->headerItem()->text(1), u"替换字符串"_qs);
        QCOMPARE(panel_->ListView1->topLevelItemCount(), 0);
        QCOMPARE(panel_->ChkMatchCase->text(), u"区分大小写"_qs);
        QCOMPARE(panel_->ChkMatchByte->text(), u"全字匹配"_qs);
        QCOMPARE(panel_->ChkNotepage->text(), u"替换幻灯片备注页"_qs);
        QCOMPARE(panel_->ChkMatchCase->checkState(), Qt::Unchecked);
        QCOMPARE(panel_->ChkMatchByte->checkState(), Qt::Unchecked);
        QCOMPARE(panel_->ChkNotepage->checkState(), Qt::PartiallyChecked);
        QCOMPARE(panel_->CmdReplace->text(), u"替换(&R)"_qs);
        QVERIFY(panel_->CmdReplace->isEnabled());

        // Indices and captions, and their order from left to right.
        const QStringList captions = {u"添加"_qs, u"删除"_qs, u"编辑"_qs, u"导出"_qs, u"导入"_qs};
        QList<QPushButton*> byPlace = panel_->CmdRepListView;
        QCOMPARE(byPlace.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(byPlace[i]->text(), captions[i]);
            QCOMPARE(byPlace[i]->objectName(), QStringLiteral("CmdRepListView%1").arg(i));
        }
        std::sort(byPlace.begin(), byPlace.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList leftToRight;
        for (QPushButton* b : byPlace)
            leftToRight << b->text();
        QCOMPARE(leftToRight, (QStringList{u"添加"_qs, u"编辑"_qs, u"删除"_qs, u"导出"_qs, u"导入"_qs}));
    }

    void addAppendsOnOkOnly()
    {
        addRow("a", "b");
        DialogScript ok{false, {}, {}, typeAndOk(u"旧"_qs, QString())};
        runDialogCommand(0, ok);
        QVERIFY(ok.shown);
        QCOMPARE(ok.seenFind, QString()); // both boxes start empty
        DialogScript again{false, {}, {}, typeAndOk(u"旧"_qs, QString())};
        runDialogCommand(0, again);
        QCOMPARE(rows(), (QList<ReplacePair>{{"a", "b"}, {u"旧"_qs, ""}, {u"旧"_qs, ""}}));

        DialogScript cancel{false, {}, {}, typeAndCancel()};
        runDialogCommand(0, cancel);
        DialogScript closed{false, {}, {}, [](frmReplace* d) { d->txtFind->setText("x"); d->close(); }};
        runDialogCommand(0, closed);
        QVERIFY(cancel.shown && closed.shown);
        QCOMPARE(rows().size(), 3);
    }

    void editAndDeleteActOnTheSelectedRowOnly()
    {
        addRow("a", "1");
        addRow("b", "2");
        addRow("c", "3");
        for (int index : {1, 2}) {
            DialogScript script{false, {}, {}, typeAndOk("never", "never")};
            runDialogCommand(index, script);
            QVERIFY(!script.shown);
        }
        QCOMPARE(rows().size(), 3);
        QVERIFY(box_->calls().empty());

        select(1);
        DialogScript edit{false, {}, {}, typeAndOk("B", "")};
        runDialogCommand(2, edit);
        QCOMPARE(edit.seenFind, u"b"_qs);
        QCOMPARE(edit.seenReplacement, u"2"_qs);
        QCOMPARE(rows(), (QList<ReplacePair>{{"a", "1"}, {"B", ""}, {"c", "3"}}));

        DialogScript cancelled{false, {}, {}, typeAndCancel()};
        runDialogCommand(2, cancelled);
        QCOMPARE(rows()[1], (ReplacePair{"B", ""}));

        panel_->ListView1->clearSelection();
        select(0);
        panel_->CmdRepListView_Click(1);
        QCOMPARE(rows(), (QList<ReplacePair>{{"B", ""}, {"c", "3"}}));
        QVERIFY(box_->calls().empty());
    }

    void exportAndImportUseTheSharedDialog()
    {
        platform::CommonDialog& dialog = host_->commonDialog();
        dialog.DialogTitle = u"上次的标题"_qs;
        dialog.InitDir = dir_->path();
        dialog.FileName = "left over.pptx";
        addRow(u"甲"_qs, u"乙"_qs);
        addRow("a&b", "");
        const QString path = dir_->path() + "/pairs"; // typed without ".xml": used as typed
        files_->choose({path});
        panel_->CmdRepListView_Click(3);

        QCOMPARE(files_->requests().size(), std::size_t(1));
        const platform::FileDialogRequest& request = files_->requests()[0];
        QVERIFY(request.save);
        QCOMPARE(request.flags, 0x280002);
        QCOMPARE(request.initialName, QString());
        QCOMPARE(request.title, u"上次的标题"_qs);
        QCOMPARE(request.initialDir, dir_->path());
        QCOMPARE(request.filters.size(), 1);
        QCOMPARE(request.filters[0].description, u"替换定义文件(*.xml)"_qs);
        QCOMPARE(request.filters[0].pattern, u"*.xml"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 u"<Replace><Item><Old>甲</Old><New>乙</New></Item><Item><Old>a&amp;b</Old><New/></Item></Replace>"_qs);

        panel_->ListView1->clear();
        addRow("stays", "until read");
        files_->choose({path});
        panel_->CmdRepListView_Click(4);
        QVERIFY(!files_->requests()[1].save);
        QCOMPARE(files_->requests()[1].flags, 0x280002);
        QCOMPARE(rows(), (QList<ReplacePair>{{u"甲"_qs, u"乙"_qs}, {"a&b", ""}}));
        QVERIFY(box_->calls().empty());
    }

    void cancelledOrBlankNamesDoNothing()
    {
        addRow("keep", "me");
        files_->cancel();
        panel_->CmdRepListView_Click(3);
        files_->choose({"   "});
        panel_->CmdRepListView_Click(3);
        files_->cancel();
        panel_->CmdRepListView_Click(4);
        QCOMPARE(rows(), (QList<ReplacePair>{{"keep", "me"}}));
        QVERIFY(!QFile::exists("   "));
    }

    void importOfABadFileEmptiesTheListSilently()
    {
        addRow("gone", "after import");
        const QString path = dir_->path() + "/bad.xml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Old=New\n");
        file.close();
        files_->choose({path});
        panel_->CmdRepListView_Click(4);
        QCOMPARE(panel_->ListView1->topLevelItemCount(), 0);
        QVERIFY(box_->calls().empty());
    }

    void runWithAnEmptyDocumentList()
    {
        addRow("a", "b");
        panel_->CmdReplace_Click();
        QCOMPARE(box_->prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
        QCOMPARE(fixture_->applications().attempts(), 0);
    }

    void runWithoutPairsOpensThePairDialogAndNothingElse()
    {
        const QString doc = dir_->path() + "/doc.pptx";
        QVERIFY(QFile::copy(testsupport::corpusDir() + "/shapes.pptx", doc));
        const QByteArray before = [&] { QFile f(doc); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        host_->entries = {doc};
        DialogScript script{false, {}, {}, typeAndOk("Text", "Changed")};
        answerDialog(script);
        panel_->CmdReplace_Click();
        QCoreApplication::processEvents();

        QCOMPARE(box_->prompts(), std::vector<QString>{u"请设置要替换的字符串信息！"_qs});
        QCOMPARE(box_->calls()[0].style, platform::vbInformation);
        QVERIFY(script.shown);
        QCOMPARE(rows(), (QList<ReplacePair>{{"Text", "Changed"}})); // the pair is kept ...
        QCOMPARE(fixture_->applications().attempts(), 0);                                        // ... but nothing ran
        QFile f(doc);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(host_->statusTexts.isEmpty());
        QVERIFY(panel_->CmdReplace->isEnabled());
    }

    void runReplacesAndTrimsTheRowsLineEnd()
    {
        const QString a = dir_->path() + "/a.pptx", b = dir_->path() + "/b.pptx";
        QVERIFY(QFile::copy(testsupport::corpusDir() + "/shapes.pptx", a));
        QVERIFY(QFile::copy(testsupport::corpusDir() + "/shapes.pptx", b));
        QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(b, QFile::ReadOwner | QFile::WriteOwner);
        const QString before = slideTexts(a);
        // A word of the first slide's text, whatever the file holds.
        const QString word = before.section(QRegularExpression("\\W+"), 0, 0, QString::SectionSkipEmpty);
        QVERIFY(!word.isEmpty());
        host_->entries = {a, "", b};
        addRow(word + "\r\n\r\n", u"【替换后】"_qs);
        panel_->CmdReplace_Click();

        QCOMPARE(box_->prompts(), std::vector<QString>{u"内容替换完成！"_qs});
        QCOMPARE(box_->calls()[0].title, u"Vellomar"_qs);
        // One CR LF goes per opened document: the first still searched "word CR LF" and
        // found nothing, the second searched the word itself.
        QCOMPARE(rows()[0].find, word);
        QCOMPARE(slideTexts(a), before);
        const QString after = slideTexts(b);
        QVERIFY2(after.contains(u"【替换后】"_qs) && !after.contains(word), qPrintable(after));
        QCOMPARE(host_->statusTexts.size(), 3);
        QCOMPARE(host_->statusTexts[1], u"共 3 个文档，处理第 3 个："_qs + b);
        QVERIFY(!QFile::exists(Module1::LogFilePath));
        QVERIFY(panel_->CmdReplace->isEnabled());
    }
    void checkBoxesCountGrayedAsOn_data()
    {
        QTest::addColumn<int>("matchCase");
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("slidesChanged");
        QTest::addColumn<bool>("notesChanged");
        // The find text is in a case the file does not hold; it has "FPBench" on slides and in notes.
        QTest::newRow("defaults: any case, notes included") << int(Qt::Unchecked) << int(Qt::PartiallyChecked) << true << true;
        QTest::newRow("match case grayed counts as on") << int(Qt::PartiallyChecked) << int(Qt::Checked) << false << false;
        QTest::newRow("match case checked") << int(Qt::Checked) << int(Qt::Checked) << false << false;
        QTest::newRow("notes unchecked") << int(Qt::Unchecked) << int(Qt::Unchecked) << true << false;
    }
    void checkBoxesCountGrayedAsOn()
    {
        QFETCH(int, matchCase);
        QFETCH(int, notes);
        QFETCH(bool, slidesChanged);
        QFETCH(bool, notesChanged);
        const QString doc = dir_->path() + "/stress.pptx";
        QVERIFY(QFile::copy(testsupport::corpusDir() + "/stress013.pptx", doc));
        QFile::setPermissions(doc, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(notesTexts(doc).contains("FPBench"));
        host_->entries = {doc};
        addRow("fpBench", u"〔基准〕"_qs);
        panel_->ChkMatchCase->setCheckState(Qt::CheckState(matchCase));
        panel_->ChkNotepage->setCheckState(Qt::CheckState(notes));
        panel_->CmdReplace_Click();
        QCOMPARE(slideTexts(doc).contains(u"〔基准〕"_qs), slidesChanged);
        QCOMPARE(notesTexts(doc).contains(u"〔基准〕"_qs), notesChanged);
        QCOMPARE(notesTexts(doc).contains("FPBench"), !notesChanged);
    }

    void notesBoxBecomesTwoStateOnClick()
    {
        panel_->show();
        QTest::mouseClick(panel_->ChkNotepage, Qt::LeftButton);
        const Qt::CheckState first = panel_->ChkNotepage->checkState();
        QVERIFY(first != Qt::PartiallyChecked);
        QTest::mouseClick(panel_->ChkNotepage, Qt::LeftButton);
        QTest::mouseClick(panel_->ChkNotepage, Qt::LeftButton);
        QCOMPARE(panel_->ChkNotepage->checkState(), first);
        QVERIFY(!panel_->ChkNotepage->isTristate());
    }
};

QTEST_MAIN(ReplacePanelTest)
#include "replace_panel_test.moc"
