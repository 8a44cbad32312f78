// The picture panel: its enable rules, the digit filter of the position boxes, the two file
// dialogs, the checks before a run, and runs whose positions convert or fail.

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/module1.h"
#include "ops/slides/fra_master_pic.h"
#include "ops/slides/master_picture_run.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraMasterPic;

namespace {

// Expected as the first prompt of a run even when a position could not be converted, because such
// an error is logged and does not stop the run.
const QString kDone = u"图像批量设置完毕！"_qs;

// 3780 dots per metre is about 96 dots per inch, so 96 pixels make 1 inch, or 72 points. That is
// the natural width expected when the width box is empty.
QString writeJpeg(const QString& path)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.save(path, "JPEG");
    return path;
}

// Enabled state of the panel's inputs, in a fixed order, as a string of 0 and 1.
QString enabledStates(const FraMasterPic& p)
{
    QString s;
    // The order of this list fixes the meaning of each digit: 1 to 3 belong to the background, 4
    // to 8 and 10 to the master picture, 9 is the width box and 11 the run button. Adding or
    // moving an entry changes the expected strings in the tests.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             p.txtBgPath, p.CmdBgPath, p.ChkSkipMasterPic, p.txtMasterPicPath, p.CmdMasterPicPath, p.txtLeft, p.txtTop,
             p.ChkPicManual, p.txtPicWidth, p.ChkClearMaster, p.CmdMasterPic})
        s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// Each test builds its own fixture and then the panel, so the panel is destroyed before the host
// it refers to.
class MasterPicPanelTest : public QObject {
    Q_OBJECT

private slots:
    // The run button is off as well, since without a ticked section there is nothing to run. The
    // position boxes already hold their starting values while disabled.
    void startsWithOnlyTheTwoSectionBoxes()
    {
        testsupport::RunFixture f;
        FraMasterPic panel(f.host);
        QCOMPARE(enabledStates(panel), QString("00000000000"));
        QVERIFY(panel.ChkBackground->isEnabled() && panel.ChkMasterPic->isEnabled());
        QCOMPARE(panel.txtLeft->text(), QString("100"));
        QCOMPARE(panel.txtTop->text(), QString("200"));
        QCOMPARE(panel.txtPicWidth->text(), QString());
        QCOMPARE(panel.CmdMasterPic->text(), u"处理(&R)"_qs);
        QVERIFY(panel.findChild<QWidget*>("Line1"));
        // The helper returns the names of the controls it finds outside the band; joining them
        // makes a failure say which ones.
        const QStringList outside = testsupport::controlsOutsideBand(&panel);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    }

    void enableRulesFollowTheBoxes()
    {
        testsupport::RunFixture f;
        FraMasterPic panel(f.host);
        // Set from code, as the settings restore does: the handlers still run.
        panel.ChkBackground->setChecked(true);
        QCOMPARE(enabledStates(panel), QString("11100000001"));
        panel.ChkMasterPic->setChecked(true);
        // The ninth digit stays 0: ticking the master section enables ChkPicManual, but the width
        // box waits for ChkPicManual itself to be ticked.
        QCOMPARE(enabledStates(panel), QString("11111111011"));
        panel.ChkPicManual->setChecked(true);
        QCOMPARE(enabledStates(panel), QString("11111111111"));
        // The background's three controls go off, but the run button stays on because the master
        // section is still ticked. It goes off only when both section boxes are clear.
        panel.ChkBackground->setChecked(false);
        QCOMPARE(enabledStates(panel), QString("00011111111"));
        // The width box follows its own box only; the disabled box keeps its value.
        panel.ChkMasterPic->setChecked(false);
        QCOMPARE(enabledStates(panel), QString("00000000100"));
        QVERIFY(panel.ChkPicManual->isChecked());
        panel.ChkPicManual->setChecked(false);
        QCOMPARE(enabledStates(panel), QString("00000000000"));
    }

    void positionBoxesTakeDigitsOnly()
    {
        testsupport::RunFixture f;
        FraMasterPic panel(f.host);
        // Disabled boxes ignore key events, so the section and the manual width are switched on
        // before typing.
        panel.ChkMasterPic->setChecked(true);
        panel.ChkPicManual->setChecked(true);
        for (QLineEdit* box : {panel.txtLeft, panel.txtTop, panel.txtPicWidth}) {
            // Two of the boxes start with a value, which would otherwise mix with the typed
            // digits.
            box->clear();
            // Only 1, 2, 5 and 3 pass, giving "1253". Backspace then leaves "125", Left moves
            // before the 5 and Delete removes it, giving "12"; the filter must not block editing
            // keys.
            QTest::keyClicks(box, "1a-2.5 +3");
            QCOMPARE(box->text(), QString("1253"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_Left);
            QTest::keyClick(box, Qt::Key_Delete);
            QCOMPARE(box->text(), QString("12"));
        }
        // The handlers return the code to let a key through and 0 to swallow it. 8 is backspace,
        // which has to pass although it is not a digit.
        QCOMPARE(panel.txtLeft_KeyPress(8), 8);
        QCOMPARE(panel.txtTop_KeyPress('7'), int('7'));
        QCOMPARE(panel.txtPicWidth_KeyPress('-'), 0);
    }

    void pictureDialogsFillTheirBoxes()
    {
        testsupport::RunFixture f;
        FraMasterPic panel(f.host);
        // The folder is set on the host's dialog, which both buttons use, so it must still be
        // there in the second request.
        f.host.dialog.InitDir = f.folder();
        f.files().choose({f.folder() + "/a.jpg"});
        panel.CmdMasterPicPath_Click();
        QCOMPARE(panel.txtMasterPicPath->text(), f.folder() + "/a.jpg");
        f.files().choose({f.folder() + "/b.bmp"});
        panel.CmdBgPath_Click();
        QCOMPARE(panel.txtBgPath->text(), f.folder() + "/b.bmp");
        // A cancelled dialog must leave the earlier choice in the box, not empty it.
        f.files().cancel();
        panel.CmdBgPath_Click();
        QCOMPARE(panel.txtBgPath->text(), f.folder() + "/b.bmp");

        const auto& requests = f.files().requests();
        QCOMPARE(int(requests.size()), 3);
        QCOMPARE(requests[0].title, u"选择要插入母版的图像文件："_qs);
        QCOMPARE(requests[0].filters.size(), 1);
        QCOMPARE(requests[0].filters[0].pattern, QString("*.jpg"));
        QCOMPARE(requests[0].flags, 0x281000);
        QCOMPARE(requests[1].title, u"选择要设置为背景的图像文件："_qs);
        QCOMPARE(requests[1].filters[0].description, u"Microsft PowerPoint文件(*.jpg;*.bmp)"_qs);
        QCOMPARE(requests[1].initialDir, f.folder()); // the shared dialog keeps its folder
    }

    // In the second row both sections are ticked and only the master path is blank; in the third
    // the master path is filled, so the check moves on to the background. Blanks alone count as no
    // path. The files named are never created, so these checks look at the text and not at the
    // disk.
    void checksRefuseBlankPaths_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("masterPath");
        QTest::addColumn<bool>("background");
        QTest::addColumn<QString>("backgroundPath");
        QTest::addColumn<QString>("message");
        QTest::newRow("no master picture") << true << "" << false << "" << u"请选择要插入母版的图像文件！"_qs;
        QTest::newRow("blanks only") << true << "   " << true << "x.jpg" << u"请选择要插入母版的图像文件！"_qs;
        QTest::newRow("no background") << true << "x.jpg" << true << " " << u"请选择要设置为背景的图像文件！"_qs;
    }
    void checksRefuseBlankPaths()
    {
        QFETCH(bool, master);
        QFETCH(QString, masterPath);
        QFETCH(bool, background);
        QFETCH(QString, backgroundPath);
        QFETCH(QString, message);
        testsupport::RunFixture f;
        const QString doc = f.copyOfCorpus("no-core-props.pptx");
        // An empty result means that the sample document is not available, and the row is skipped
        // instead of failing.
        if (doc.isEmpty())
            QSKIP("no-core-props.pptx is not in the corpus");
        f.host.entries = {doc};
        FraMasterPic panel(f.host);
        panel.ChkMasterPic->setChecked(master);
        panel.txtMasterPicPath->setText(masterPath);
        panel.ChkBackground->setChecked(background);
        panel.txtBgPath->setText(backgroundPath);
        panel.CmdMasterPic_Click();
        QCOMPARE(f.prompts(), std::vector<QString>{message});
        // No application was created, so the refusal came before any document was opened, and the
        // button stays ready for another try.
        QCOMPARE(f.applications().created(), 0);
        QVERIFY(panel.CmdMasterPic->isEnabled());
    }

    // The picture path is empty too, yet only the list message appears: the list is checked before
    // the paths.
    void anEmptyListOnlySaysSo()
    {
        testsupport::RunFixture f;
        FraMasterPic panel(f.host);
        panel.ChkMasterPic->setChecked(true);
        panel.CmdMasterPic_Click();
        QCOMPARE(f.prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
    }

    // A value that does not convert leaves the picture's own one in place: 326 for the left edge,
    // 72 for the width. Empty text is logged as a type mismatch; 32768 is one above the largest
    // 16-bit value and is logged as an overflow.
    void positionsConvertOrAreLogged_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("expectedLeft");
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<QString>("logged");
        QTest::newRow("digits") << "0" << "144" << 0.0 << 144.0 << "";
        QTest::newRow("empty left keeps 326") << "" << "144" << 326.0 << 144.0 << u"13类型不匹配"_qs;
        QTest::newRow("above 32767") << "32768" << "144" << 326.0 << 144.0 << u"6溢出"_qs;
        QTest::newRow("empty width keeps its own") << "10" << "" << 10.0 << 72.0 << u"13类型不匹配"_qs;
    }
    void positionsConvertOrAreLogged()
    {
        QFETCH(QString, left);
        QFETCH(QString, width);
        QFETCH(double, expectedLeft);
        QFETCH(double, expectedWidth);
        QFETCH(QString, logged);
        testsupport::RunFixture f;
        const QString doc = f.copyOfCorpus("no-core-props.pptx");
        if (doc.isEmpty())
            QSKIP("no-core-props.pptx is not in the corpus");
        f.host.entries = {doc};
        FraMasterPic panel(f.host);
        panel.ChkMasterPic->setChecked(true);
        panel.txtMasterPicPath->setText(writeJpeg(f.folder() + "/p.jpg"));
        panel.txtLeft->setText(left);
        // The top is the same valid number in each row, so a logged error can come only from the
        // left or width value.
        panel.txtTop->setText("0");
        panel.ChkPicManual->setChecked(true);
        panel.txtPicWidth->setText(width);
        panel.CmdMasterPic_Click();
        // Only the first prompt is compared, which leaves room for further prompts after a run
        // that logged an error.
        QCOMPARE(f.prompts().front(), kDone);
        QCOMPARE(f.loggedErrors(), logged.isEmpty() ? QStringList() : QStringList{logged});

        auto opened = f.reopen(doc);
        ppt::Shapes shapes = opened.presentation.SlideMaster().Shapes();
        // Items are counted from 1, so Item(Count()) is the last shape, where the newly inserted
        // picture is expected.
        const ppt::Shape picture = shapes.Item(shapes.Count());
        QCOMPARE(picture.Type(), int(ppt::msoPicture));
        QCOMPARE(double(picture.Left()), expectedLeft);
        // The width is compared with a small tolerance, while the left edge must match exactly.
        QVERIFY(std::abs(picture.Width() - expectedWidth) < 0.01);
    }

    // The path is not blank, so it passes the check before the run, but the blanks around it are
    // not trimmed. No file has that name, and the run logs one error saying that the file does not
    // exist.
    void aPathWithBlanksIsOpenedAsTyped()
    {
        testsupport::RunFixture f;
        const QString doc = f.copyOfCorpus("no-core-props.pptx");
        if (doc.isEmpty())
            QSKIP("no-core-props.pptx is not in the corpus");
        f.host.entries = {doc};
        FraMasterPic panel(f.host);
        panel.ChkMasterPic->setChecked(true);
        panel.txtMasterPicPath->setText(" " + writeJpeg(f.folder() + "/p.jpg") + " ");
        panel.CmdMasterPic_Click();
        QCOMPARE(f.loggedErrors().size(), 1);
        QVERIFY(f.loggedErrors().first().contains(u"文件不存在"_qs));
    }

    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range
    // applies after rounding, so 32767.5 would become 32768 and yields no value, just as empty
    // text and "1a" do.
    void halvesRoundToEven()
    {
        const struct {
            const char* text;
            std::optional<short> points;
        } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"7.4", 7}, {"32767", 32767}, {"-32768", -32768},
                     {"32767.5", std::nullopt}, {"32768", std::nullopt}, {"", std::nullopt}, {"1a", std::nullopt}};
        // An empty optional equals only another empty one, so a wrongly accepted text fails as
        // well as a wrong number; the text itself is the failure message.
        for (const auto& c : cases)
            QVERIFY2(ops::slides::toPoints16(c.text) == c.points, c.text);
    }
};

QTEST_MAIN(MasterPicPanelTest)
#include "master_pic_panel_test.moc"
