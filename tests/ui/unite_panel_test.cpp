// The merge and insert panel: its two modes, its choosers and key handlers, the merge run
// (its checks, its stop when the first entry fails, one append per entry) and the insert run
// (positions, refused positions, keeping the source formatting). Runs use small hand-made
// presentations, so they need no LibreOffice.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "batch_run_host.h"
#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/documents/fra_unite.h"
#include "ops/documents/slide_insertion.h"
#include "ppt/om/application.h"
#include "ppt/om/designs.h"
#include "ppt/om/presentations.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/fake_common_dialog.h"
#include "support/fake_message_box.h"
#include "support/fake_text_editor.h"
#include "support/model_fixtures.h"
#include "support/temp_dir.h"

using ops::FraUnite;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A deck whose slides say prefix1, prefix2, ...; with a master text of its own.
void writeDeck(const QString& path, const QString& prefix, int count, const QString& masterText = "M")
{
    testsupport::DeckDescription deck;
    for (int i = 1; i <= count; ++i)
        deck.slides.push_back(testsupport::textShape(
            "T", testsupport::textBody(testsupport::paragraph(testsupport::run((prefix + QString::number(i)).toStdString())))));
    deck.masterShapes = testsupport::textShape(
        "M", testsupport::textBody(testsupport::paragraph(testsupport::run(masterText.toStdString()))));
    testsupport::writeZip(path, testsupport::deckEntries(deck));
}

// The first text of every slide, joined by blanks.
QString order(const QString& path)
{
    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    QStringList texts;
    for (const ppt::Slide& s : p.Slides())
        texts << s.Shapes().Item(1).TextFrame().TextRange().Text();
    p.Close();
    return texts.join(' ');
}

QString sequence(const QString& prefix, int from, int to)
{
    QStringList t;
    for (int i = from; i <= to; ++i)
        t << prefix + QString::number(i);
    return t.join(' ');
}

const QString kDone = u"处理完毕！"_qs;

} // namespace

class UnitePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDir> dir_;
    std::unique_ptr<testsupport::FakePanelHost> host_;
    std::unique_ptr<QWidget> window_;
    FraUnite* panel_ = nullptr;
    std::shared_ptr<testsupport::FakeMessageBox> box_;
    std::shared_ptr<testsupport::FakeFileDialog> files_;
    std::unique_ptr<platform::ScopedServices> services_;

    QString path(const QString& name) const { return dir_->path() + "/" + name; }
    QStringList logLines() const
    {
        QStringList lines = QString::fromUtf8(bytesOf(Module1::LogFilePath)).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<testsupport::TempDir>();
        host_ = std::make_unique<testsupport::FakePanelHost>();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraUnite(*host_, window_.get());
        box_ = std::make_shared<testsupport::FakeMessageBox>();
        files_ = std::make_shared<testsupport::FakeFileDialog>();
        platform::Services fakes = platform::services();
        fakes.messageBox = box_;
        fakes.fileDialog = files_;
        fakes.textEditor = std::make_shared<testsupport::FakeTextEditor>();
        services_ = std::make_unique<platform::ScopedServices>(fakes);
        Module1::IsRecordError = true;
        Module1::LogFilePath = path("run.log");
        Module1::PptVersion = 16;
        Module1::CanOpenPptx = true;
    }
    void cleanup()
    {
        services_.reset();
        window_.reset();
        host_.reset();
        dir_.reset();
    }

    void modeSwitchEnablesOneHalf()
    {
        QCOMPARE(panel_->title(), u"幻灯片合并或插入"_qs);
        QVERIFY(panel_->OptUnite->isChecked());
        QVERIFY(panel_->OptInsTailer->isChecked());
        QVERIFY(panel_->chkSourceFormat->isChecked());
        QVERIFY(panel_->chkSourceFormat->isHidden());
        QVERIFY(panel_->txtInsDoc->isReadOnly());
        const QList<QWidget*> merge{panel_->Command1, panel_->CmdUnite};
        const QList<QWidget*> insert{panel_->Command4, panel_->CmdInsertPst, panel_->txtInsDoc, panel_->fraInsertPosition,
                                     panel_->chkSourceFormat};
        // Set from code, as the settings restore does: the handlers follow.
        for (bool insertMode : {true, false, true}) {
            (insertMode ? panel_->OptInsertPst : panel_->OptUnite)->setChecked(true);
            for (QWidget* w : merge)
                QCOMPARE(w->isEnabled(), !insertMode);
            for (QWidget* w : insert)
                QCOMPARE(w->isEnabled(), insertMode);
            QVERIFY(panel_->txtUniteFile->isEnabled());
            QVERIFY(panel_->OptUnite->isEnabled() && panel_->OptInsertPst->isEnabled());
        }
        panel_->setKeepFormattingVisible(true);
        QVERIFY(!panel_->chkSourceFormat->isHidden());
    }

    void choosersFillTheirBoxes()
    {
        files_->choose({path("out.pptx")});
        panel_->Command1_Click();
        QCOMPARE(panel_->txtUniteFile->text(), path("out.pptx"));
        const platform::FileDialogRequest& save = files_->requests().back();
        QVERIFY(save.save);
        QCOMPARE(save.flags, 0x280002);
        QCOMPARE(save.filters.size(), 2);
        QCOMPARE(save.filters[0].description, u"PowerPoint2007文档(*.pptx)"_qs);
        files_->cancel();
        panel_->Command1_Click();
        QCOMPARE(panel_->txtUniteFile->text(), QString());

        panel_->OptInsertPst->setChecked(true);
        files_->choose({path("insert.pptx")});
        panel_->Command4_Click();
        QCOMPARE(panel_->txtInsDoc->text(), path("insert.pptx"));
        const platform::FileDialogRequest& open = files_->requests().back();
        QVERIFY(!open.save);
        QCOMPARE(open.title, u"选择要插入的指定文档："_qs);
        QCOMPARE(open.flags, 0x281000);
        QCOMPARE(open.filters[0].pattern, u"*.ppt;*.pptx"_qs);
        QCOMPARE(host_->dialog.MaxFileSize, 500);
        files_->cancel();
        panel_->Command4_Click();
        QCOMPARE(panel_->txtInsDoc->text(), path("insert.pptx"));
    }

    void keysAndFocusOfTheInsertBoxes()
    {
        panel_->OptInsertPst->setChecked(true);
        window_->show();
        const std::size_t before = files_->requests().size();
        QTest::keyClick(panel_->txtInsDoc, Qt::Key_A);
        QTest::keyClick(panel_->txtInsDoc, Qt::Key_Backspace);
        QCOMPARE(files_->requests().size(), before + 2);
        QCOMPARE(panel_->txtInsDoc->text(), QString());

        panel_->txtInsAsc->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return panel_->txtInsAsc->hasFocus(); }));
        QVERIFY(panel_->OptInsAsc->isChecked());
        QTest::keyClicks(panel_->txtInsAsc, "1a2-3");
        QCOMPARE(panel_->txtInsAsc->text(), u"123"_qs);
        panel_->txtInsDesc->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return panel_->txtInsDesc->hasFocus(); }));
        QVERIFY(panel_->OptInsDesc->isChecked());
        QTest::keyClicks(panel_->txtInsDesc, "x1");
        QCOMPARE(panel_->txtInsDesc->text(), u"x1"_qs);
    }

    void positionNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number"); // -99999: refused
        QTest::newRow("plain") << "4" << 4;
        QTest::newRow("blanks") << " 12 " << 12;
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("top") << "32767" << 32767;
        QTest::newRow("beyond") << "32768" << -99999;
        QTest::newRow("empty") << "" << -99999;
        QTest::newRow("letters") << "x1" << -99999;
    }
    void positionNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        const std::optional<short> n = ops::documents::positionNumber(text);
        QCOMPARE(n ? int(*n) : -99999, number);
    }

    void mergeChecksComeFirst()
    {
        host_->entries = {path("a.pptx")};
        panel_->CmdUnite_Click();
        QCOMPARE(box_->prompts(), std::vector<QString>{u"没有需要合并到一个文档的多个文件！"_qs});

        host_->entries = {path("a.pptx"), path("b.pptx")};
        panel_->txtUniteFile->setText("   ");
        panel_->CmdUnite_Click();
        QCOMPARE(box_->prompts().back(), u"请输入要合成的目录文档！"_qs);
        QCOMPARE(box_->calls().back().style, platform::vbOKOnly);

        // An existing output, and No: nothing changes.
        writeDeck(path("a.pptx"), "A", 2);
        writeDeck(path("b.pptx"), "B", 1);
        writeDeck(path("out.pptx"), "O", 1);
        const QByteArray existing = bytesOf(path("out.pptx"));
        panel_->txtUniteFile->setText(path("out.pptx"));
        box_->answer(platform::vbNo);
        panel_->CmdUnite_Click();
        QCOMPARE(box_->prompts().back(), u"输出的文件已经存在，是否覆盖？"_qs);
        QCOMPARE(box_->calls().back().style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        QCOMPARE(bytesOf(path("out.pptx")), existing);
        QVERIFY(panel_->CmdUnite->isEnabled());

        // Yes replaces it.
        box_->answer(platform::vbYes);
        panel_->CmdUnite_Click();
        QCOMPARE(box_->prompts().back(), kDone);
        QCOMPARE(order(path("out.pptx")), u"A1 A2 B1"_qs);
    }

    void mergeAppendsEveryEntryInOrderAndLeavesTheSourcesAlone()
    {
        writeDeck(path("a.pptx"), "A", 2);
        writeDeck(path("b.pptx"), "B", 3);
        writeDeck(path("c.pptx"), "C", 1);
        const QByteArray first = bytesOf(path("a.pptx"));
        host_->entries = {path("a.pptx"), path("b.pptx"), path("missing.pptx"), path("c.pptx")};
        panel_->txtUniteFile->setText(path("merged.pptx"));
        panel_->CmdUnite_Click();
        QCOMPARE(order(path("merged.pptx")), u"A1 A2 B1 B2 B3 C1"_qs);
        QCOMPARE(bytesOf(path("a.pptx")), first);
        const QStringList log = logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].contains(u"幻灯片文档合并"_qs));
        QVERIFY(log[0].contains(path("missing.pptx")));
        QVERIFY(host_->statusTexts.contains(u"正在处理："_qs + path("a.pptx")));
        QVERIFY(host_->statusTexts.contains(u"共 4 个文档，处理第 2 个："_qs + path("b.pptx")));
        QCOMPARE(host_->statusText(), QString());
        QCOMPARE(box_->prompts().front(), kDone);
        QVERIFY(panel_->CmdUnite->isEnabled());
    }

    void mergeStopsWhenTheFirstEntryCannotBeOpenedOrSaved()
    {
        writeDeck(path("b.pptx"), "B", 1);
        // The first entry missing; then an output whose folder does not exist.
        for (const auto& [first, output] : {std::pair{path("missing.pptx"), path("merged.pptx")},
                                            std::pair{path("b.pptx"), path("no/such/folder/merged.pptx")}}) {
            QFile::remove(Module1::LogFilePath);
            const QByteArray before = bytesOf(first);
            host_->entries = {first, path("b.pptx")};
            panel_->txtUniteFile->setText(output);
            panel_->CmdUnite_Click();
            QVERIFY(!QFile::exists(output));
            QCOMPARE(bytesOf(first), before);
            const QStringList log = logLines();
            QCOMPARE(log.size(), 1);
            QVERIFY(log[0].contains(first));
            QCOMPARE(box_->prompts().back(), ops::viewLogPrompt());
        }
    }

    void insertPutsTheDocumentWhereTheOptionsSay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected"); // "" for a refused position (document unchanged)
        const QString d = sequence("D", 1, 10), i = sequence("I", 1, 3);
        QTest::newRow("head") << "OptInsHead" << "" << i + " " + d;
        QTest::newRow("tail") << "OptInsTailer" << "" << d + " " + i;
        QTest::newRow("from start 4") << "OptInsAsc" << "4" << sequence("D", 1, 4) + " " + i + " " + sequence("D", 5, 10);
        QTest::newRow("from start 0") << "OptInsAsc" << "0" << i + " " + d;
        QTest::newRow("from start 10") << "OptInsAsc" << "10" << d + " " + i;
        QTest::newRow("from start 11") << "OptInsAsc" << "11" << "";
        QTest::newRow("from end 4") << "OptInsDesc" << "4" << sequence("D", 1, 6) + " " + i + " " + sequence("D", 7, 10);
        QTest::newRow("from end 0") << "OptInsDesc" << "0" << d + " " + i;
        QTest::newRow("from end 10") << "OptInsDesc" << "10" << i + " " + d;
        QTest::newRow("from end 11") << "OptInsDesc" << "11" << "";
    }
    void insertPutsTheDocumentWhereTheOptionsSay()
    {
        QFETCH(QString, option);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        writeDeck(path("doc.pptx"), "D", 10);
        writeDeck(path("insert.pptx"), "I", 3, "inserted design");
        const QByteArray before = bytesOf(path("doc.pptx"));
        panel_->setKeepFormattingVisible(true);
        panel_->OptInsertPst->setChecked(true);
        panel_->txtInsDoc->setText(path("insert.pptx"));
        panel_->findChild<QRadioButton*>(option)->setChecked(true);
        (option == "OptInsAsc" ? panel_->txtInsAsc : panel_->txtInsDesc)->setText(number);
        host_->entries = {path("doc.pptx")};
        panel_->CmdInsertPst_Click();
        QCOMPARE(box_->prompts().front(), kDone);
        if (expected.isEmpty()) {
            QCOMPARE(order(path("doc.pptx")), sequence("D", 1, 10));
            QCOMPARE(logLines().size(), 1);
            QVERIFY(logLines()[0].contains(u"幻灯片文档插入"_qs));
            return;
        }
        QVERIFY(bytesOf(path("doc.pptx")) != before);
        QCOMPARE(order(path("doc.pptx")), expected);
        QVERIFY(logLines().isEmpty());
        // Kept formatting: the inserted slides are on a copy of the insert document's design.
        auto app = ppt::createApplication();
        ppt::Presentation p = app->Presentations().Open(path("doc.pptx"), ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
        QCOMPARE(p.Designs().Count(), 2);
        int onCopied = 0;
        for (const ppt::Slide& s : p.Slides())
            onCopied += s.Design().SlideMaster() == p.Designs().Item(2).SlideMaster() ? 1 : 0;
        QCOMPARE(onCopied, 3);
        p.Close();
    }

    void aRunLeavesThePositionAsItWas()
    {
        // The run disables its button; the focus must not fall into a position box, whose
        // focus handler would select "正数位置：" for the next run.
        writeDeck(path("doc.pptx"), "D", 2);
        writeDeck(path("insert.pptx"), "I", 1);
        host_->entries = {path("doc.pptx")};
        panel_->OptInsertPst->setChecked(true);
        panel_->txtInsDoc->setText(path("insert.pptx"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        panel_->CmdInsertPst->setFocus();
        QTest::mouseClick(panel_->CmdInsertPst, Qt::LeftButton);
        QCOMPARE(order(path("doc.pptx")), u"D1 D2 I1"_qs);
        QVERIFY(panel_->OptInsTailer->isChecked());
    }

    void insertRefusesWhatItCannotUse()
    {
        writeDeck(path("doc.pptx"), "D", 2);
        const QByteArray before = bytesOf(path("doc.pptx"));
        host_->entries = {path("doc.pptx")};
        panel_->OptInsertPst->setChecked(true);
        panel_->CmdInsertPst_Click();
        QCOMPARE(box_->prompts().back(), u"请选择要插入的文档！"_qs);

        panel_->txtInsDoc->setText(path("insert.pptx"));
        panel_->OptInsDesc->setChecked(true);
        for (const QString& text : {u""_qs, u"x"_qs, u"40000"_qs}) {
            panel_->txtInsDesc->setText(text);
            panel_->CmdInsertPst_Click();
            QCOMPARE(box_->prompts().back(), ops::documents::positionRefusal());
            QVERIFY(panel_->CmdInsertPst->isEnabled());
        }
        QCOMPARE(bytesOf(path("doc.pptx")), before);
        QCOMPARE(host_->busyOn, 0);

        // Unchecked keep-formatting: the inserted slides take the document's own design.
        writeDeck(path("insert.pptx"), "I", 1, "other");
        panel_->chkSourceFormat->setChecked(false);
        panel_->OptInsHead->setChecked(true);
        panel_->CmdInsertPst_Click();
        QCOMPARE(order(path("doc.pptx")), u"I1 D1 D2"_qs);
        auto app = ppt::createApplication();
        ppt::Presentation p = app->Presentations().Open(path("doc.pptx"), ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
        QCOMPARE(p.Designs().Count(), 1);
        p.Close();
    }
};

QTEST_MAIN(UnitePanelTest)
#include "unite_panel_test.moc"
