// The picture panel: its controls, the key filter and the size normalisation of the size
// boxes, the report-file dialog, the checks and questions before a run, and the run on a
// small deck with pictures of near sizes, linked ones, ones in placeholders and groups, on
// slides, layouts and the master, with its report.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtTest>

#include "ops/slides/fra_delete_picture.h"
#include "ops/slides/picture_deletion.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slides.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraDeletePicture;
using namespace testsupport;

namespace {

std::string emu(double points) { return std::to_string(static_cast<long long>(points * 12700 + 0.5)); }

// A picture of the size in points; nvPr content and blip attributes as given.
std::string pic(const std::string& name, double widthPt, double heightPt, const std::string& blip = R"(r:embed="rId9")",
                const std::string& nvPr = "")
{
    return R"(<p:pic><p:nvPicPr><p:cNvPr id="9" name=")" + name + R"("/><p:cNvPicPr/><p:nvPr>)" + nvPr +
           R"(</p:nvPr></p:nvPicPr><p:blipFill><a:blip )" + blip +
           R"(/></p:blipFill><p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx=")" + emu(widthPt) + R"(" cy=")" +
           emu(heightPt) + R"("/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
}

// Names of the shapes of a tree, in order.
QStringList namesIn(const ppt::Shapes& shapes)
{
    QStringList names;
    for (ppt::Shape shape : shapes)
        names << QString::number(shape.Type());
    return names;
}

// Height 2.18 cm and width 5.82 cm match 61.8 x 165 points; the others miss by a little or
// are of another kind.
DeckDescription sizesDeck()
{
    DeckDescription d;
    const std::string groupXfrm =
        R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="10" cy="10"/><a:chOff x="0" y="0"/><a:chExt cx="10" cy="10"/></a:xfrm>)";
    d.slides = {pic("match", 165, 61.8) + pic("taller", 165, 62) + pic("narrower", 164.8, 61.8) +
                    pic("linked", 165, 61.8, R"(r:link="rId8")") +
                    pic("placeholder", 165, 61.8, R"(r:embed="rId9")", R"(<p:ph type="pic" idx="1"/>)") +
                    group("g", groupXfrm, pic("grouped", 165, 61.8)) +
                    textShape("rect", "", "", xfrm(0, 0, 2095500, 784860)),
                pic("match2", 165, 61.8) + pic("wideOnly", 165, 10)};
    d.masterShapes = pic("master", 165, 61.8);
    d.layoutShapes = pic("layout", 165, 61.8) + pic("layoutOther", 100, 61.8);
    return d;
}

} // namespace

class DeletePicturePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunFixture> f_;
    std::unique_ptr<QWidget> window_;
    FraDeletePicture* panel_ = nullptr;

    QLineEdit* height() const { return panel_->txtDeletePicture[0]; }
    QLineEdit* width() const { return panel_->txtDeletePicture[1]; }
    QString deck(const QString& name, const DeckDescription& d)
    {
        const QString path = f_->folder() + "/" + name;
        writeZip(path, deckEntries(d));
        return path;
    }
    static QString readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
    }

private slots:
    void init()
    {
        f_ = std::make_unique<RunFixture>();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraDeletePicture(f_->host, window_.get());
    }
    void cleanup()
    {
        window_.reset();
        f_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->title(), u"删除图片"_qs);
        QVERIFY2(controlsOutsideBand(panel_).isEmpty(), qPrintable(controlsOutsideBand(panel_).join(", ")));
        QCOMPARE(panel_->lblDeletePicture[0]->text(), u"删除指定尺寸的图片："_qs);
        QCOMPARE(panel_->lblDeletePicture[1]->text(), u"高度（厘米）："_qs);
        QCOMPARE(panel_->lblDeletePicture[2]->text(), u"宽度（厘米）："_qs);
        QCOMPARE(height()->objectName(), u"txtDeletePicture0"_qs);
        QCOMPARE(width()->objectName(), u"txtDeletePicture1"_qs);
        QCOMPARE(panel_->CmdDeltePicture->text(), u"删除"_qs);
        QCOMPARE(panel_->chkDeletePicMasterPage->text(), u"删除包括母板(版式)中的图片"_qs);
        QCOMPARE(panel_->ChkDelPicResult->text(), u"将删除情况输出到文件："_qs);
        QCOMPARE(panel_->CmdDelPicResultFile->text(), u"..."_qs);
        QVERIFY(panel_->txtDelPicResultFile->text().isEmpty());
        for (QWidget* w : panel_->findChildren<QWidget*>())
            QVERIFY2(w->isEnabled() && !w->isHidden(), qPrintable(w->objectName()));
    }

    void sizeBoxesTakeDigitsAndPointsOnly()
    {
        QTest::keyClicks(height(), "5a.-8,2 ");
        QCOMPARE(height()->text(), u"5.82"_qs);
        QTest::keyClick(height(), Qt::Key_Backspace);
        QCOMPARE(height()->text(), u"5.8"_qs);
        QTest::keyClicks(width(), "1..2");
        QCOMPARE(width()->text(), u"1..2"_qs); // a second point is not prevented
        QTest::keyClick(width(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(width()->text(), u"1..2"_qs);
    }

    void sizesAreNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rounded up") << "5.826" << "5.83";
        QTest::newRow("rounded down") << "3.14159" << "3.14";
        QTest::newRow("below one") << ".1234" << "0.12";
        QTest::newRow("no decimal left") << "5.001" << "5.";
        QTest::newRow("one decimal") << "5.8" << "5.8";
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("point last") << "5." << "5.";
        QTest::newRow("two points stay") << "1.2.345" << "1.2.345";
    }
    void sizesAreNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        height()->setText(typed);
        QCOMPARE(height()->text(), shown);
        QCOMPARE(ops::slides::normalisedSize(typed), shown);
    }

    void typingIntoOneBoxNormalisesTheOther()
    {
        {
            const QSignalBlocker quiet(width());
            width()->setText("1.239");
        }
        QTest::keyClicks(height(), "5.826");
        QCOMPARE(height()->text(), u"5.83"_qs);
        QCOMPARE(width()->text(), u"1.24"_qs);
    }

    void reportFileDialog()
    {
        f_->host.dialog.Filter = "old|*.old";
        f_->files().choose({"/tmp/r/删除情况.txt"});
        QTest::mouseClick(panel_->CmdDelPicResultFile, Qt::LeftButton);
        QCOMPARE(panel_->txtDelPicResultFile->text(), u"/tmp/r/删除情况.txt"_qs);
        QCOMPARE(f_->files().requests().size(), std::size_t(1));
        QCOMPARE(f_->files().requests()[0].initialName, u"删除情况"_qs);
        QCOMPARE(f_->files().requests()[0].filters.size(), 1);
        QCOMPARE(f_->files().requests()[0].filters[0].description, u"文件文件(*.txt)"_qs);
        QCOMPARE(f_->files().requests()[0].filters[0].pattern, u"*.txt"_qs);
        f_->files().cancel();
        panel_->CmdDelPicResultFile_Click();
        QCOMPARE(panel_->txtDelPicResultFile->text(), u"/tmp/r/删除情况.txt"_qs);
    }

    void checksAndQuestions_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("w");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("hAfter");
        QTest::addColumn<QString>("wAfter");
        const QString widthQ = u"确定要把所有宽度为：5.82厘米的图片都删除吗？"_qs;
        QTest::newRow("both empty") << "" << "" << QList<int>{} << QStringList{u"请输入图片的宽高尺寸！"_qs} << ""
                                    << "";
        QTest::newRow("width alone, cancelled") << "" << "5.82" << QList<int>{platform::vbCancel}
                                                << QStringList{widthQ} << "" << "5.82";
        QTest::newRow("height alone, cancelled")
            << "2.18" << "" << QList<int>{platform::vbCancel}
            << QStringList{u"确定要把所有高度为：2.18厘米的图片都删除吗？"_qs} << "2.18" << "";
        QTest::newRow("height no number") << "ab" << "5" << QList<int>{} << QStringList{u"请输入图片的正确高度值！"_qs}
                                          << "" << "5";
        QTest::newRow("a blank is no number") << " " << "5" << QList<int>{}
                                              << QStringList{u"请输入图片的正确高度值！"_qs} << "" << "5";
        QTest::newRow("pasted letters as width: question, then the message")
            << "" << "ab" << QList<int>{platform::vbOK}
            << QStringList{u"确定要把所有宽度为：ab厘米的图片都删除吗？"_qs, u"请输入图片的正确宽度值！"_qs} << "" << "";
    }
    void checksAndQuestions()
    {
        QFETCH(QString, h);
        QFETCH(QString, w);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, prompts);
        QFETCH(QString, hAfter);
        QFETCH(QString, wAfter);
        const QString report = f_->writeFile("report.txt", "old");
        f_->host.entries = {deck("d.pptx", sizesDeck())};
        panel_->ChkDelPicResult->setChecked(true);
        panel_->txtDelPicResultFile->setText(report);
        height()->setText(h);
        width()->setText(w);
        for (int a : answers)
            f_->box().answer(a);
        panel_->CmdDeltePicture_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>(prompts.begin(), prompts.end()));
        for (const auto& call : f_->box().calls()) {
            const bool question = call.prompt.startsWith(u"确定"_qs);
            QCOMPARE(call.style, question ? platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton2
                                          : platform::vbOKOnly | platform::vbInformation);
        }
        QCOMPARE(height()->text(), hAfter);
        QCOMPARE(width()->text(), wAfter);
        QCOMPARE(f_->applications().attempts(), 0);
        QCOMPARE(readAll(report), u"old"_qs); // the report is deleted only once all checks passed
        QVERIFY(panel_->CmdDeltePicture->isEnabled());
    }

    void reportWithoutAPathOpensTheDialogAndDoesNotRun()
    {
        f_->host.entries = {deck("d.pptx", sizesDeck())};
        height()->setText("2.18");
        width()->setText("5.82");
        panel_->ChkDelPicResult->setChecked(true);
        panel_->txtDelPicResultFile->setText("  ");
        const QString chosen = f_->folder() + "/r.txt";
        f_->files().choose({chosen});
        panel_->CmdDeltePicture_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>{u"请输入删除情况输出的文件名！"_qs});
        QCOMPARE(panel_->txtDelPicResultFile->text(), chosen);
        QCOMPARE(f_->applications().attempts(), 0);
        panel_->CmdDeltePicture_Click(); // now with the chosen file
        QCOMPARE(f_->prompts().back(), u"指定图片删除完毕！"_qs);
        QVERIFY(QFile::exists(chosen));
    }

    void deletesThePicturesOfTheSizeAndReports_data()
    {
        QTest::addColumn<bool>("masters");
        QTest::addColumn<int>("slideDeleted");
        QTest::addColumn<int>("masterDeleted");
        QTest::newRow("with masters and layouts") << true << 2 << 2;
        QTest::newRow("slides only") << false << 2 << 0;
    }
    void deletesThePicturesOfTheSizeAndReports()
    {
        QFETCH(bool, masters);
        QFETCH(int, slideDeleted);
        QFETCH(int, masterDeleted);
        const QString doc = deck("d.pptx", sizesDeck());
        const QString missing = f_->folder() + "/missing.pptx";
        const QString report = f_->writeFile("report.txt", "old content\r\n");
        f_->host.entries = {doc, missing};
        height()->setText("2.18");
        width()->setText("5.82");
        panel_->chkDeletePicMasterPage->setChecked(masters);
        panel_->ChkDelPicResult->setChecked(true);
        panel_->txtDelPicResultFile->setText(report);
        QStringList openedAtCompletion, openedAtLogQuestion;
        f_->box().onShow = [&](const FakeMessageBox::Call& call) {
            (call.prompt == u"指定图片删除完毕！"_qs ? openedAtCompletion : openedAtLogQuestion) = f_->editor().opened();
        };
        panel_->CmdDeltePicture_Click();

        QCOMPARE(f_->prompts().front(), u"指定图片删除完毕！"_qs);
        QVERIFY(openedAtCompletion.isEmpty());               // the report shows after the completion message
        QCOMPARE(openedAtLogQuestion, QStringList{report}); // ... and before the question about the log
        QCOMPARE(readAll(report), doc + u"\t共删除图片：["_qs + QString::number(slideDeleted + masterDeleted) +
                                      u"]个，其中母板中图片：["_qs + QString::number(masterDeleted) + u"]个\r\n"_qs +
                                      missing + u"\t共删除图片：[0]个，其中母板中图片：[0]个\r\n"_qs);
        QCOMPARE(f_->logLines().size(), 1);
        QCOMPARE(RunFixture::logFields(f_->logLines()[0])[0], u"删除图片："_qs);

        auto opened = RunFixture::reopen(doc);
        const ppt::Presentation& p = opened.presentation;
        // taller, narrower, linked (11), placeholder (14), group (6), rect (1) stay on slide 1.
        QCOMPARE(namesIn(p.Slides().Item(1).Shapes()), (QStringList{"13", "13", "11", "14", "6", "1"}));
        QCOMPARE(p.Slides().Item(1).Shapes().Item(5).GroupItems().Count(), 1);
        QCOMPARE(namesIn(p.Slides().Item(2).Shapes()), QStringList{"13"});
        QCOMPARE(p.SlideMaster().Shapes().Count(), masters ? 0 : 1);
        QCOMPARE(p.SlideMaster().CustomLayouts().Item(1).Shapes().Count(), masters ? 1 : 2);
    }

    void sizeMatchesWithinTheTolerance_data()
    {
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("w");
        QTest::addColumn<double>("widthPt");
        QTest::addColumn<double>("heightPt");
        QTest::addColumn<bool>("matches");
        QTest::newRow("both") << 2.18f << 5.82f << 165.0 << 61.8 << true;
        QTest::newRow("height 0.0072 off") << 2.18f << 5.82f << 165.0 << 62.0 << false;
        QTest::newRow("width alone") << -99.0f << 5.82f << 165.0 << 300.0 << true;
        QTest::newRow("width 0.0062 off") << -99.0f << 5.82f << 164.8 << 61.8 << false;
        QTest::newRow("height alone") << 2.18f << -99.0f << 10.0 << 61.8 << true;
        QTest::newRow("both negative") << -1.0f << -1.0f << 165.0 << 61.8 << false;
        QTest::newRow("zero is a size") << 0.0f << -99.0f << 10.0 << 0.1 << true;
    }
    void sizeMatchesWithinTheTolerance()
    {
        QFETCH(float, h);
        QFETCH(float, w);
        QFETCH(double, widthPt);
        QFETCH(double, heightPt);
        QFETCH(bool, matches);
        DeckDescription d;
        d.slides = {pic("p", widthPt, heightPt)};
        auto open = openDeck(d);
        QCOMPARE(ops::slides::PictureSizeMatches(open->presentation.Slides().Item(1).Shapes().Item(1), h, w), matches);
    }
};

QTEST_MAIN(DeletePicturePanelTest)
#include "delete_picture_panel_test.moc"
