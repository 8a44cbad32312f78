// The slide panel: its controls and the handlers that keep them consistent, the key filter
// of the numbers box, the refusals, and the runs by number, by keyword and over every
// slide on small hand-made decks, with the restart after a failed document.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ops/slides/fra_delete_page.h"
#include "ops/slides/page_number_list.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraDeletePage;
using namespace testsupport;

namespace {

std::string named(const std::string& text) { return textShape(text, textBody(paragraph(run(text)))); }

// A deck of slides each showing its name ("S1", "S2" ...); hidden ones as given.
DeckDescription plainDeck(int count, std::vector<bool> hidden = {})
{
    DeckDescription deck;
    for (int i = 1; i <= count; ++i)
        deck.slides.push_back(named("S" + std::to_string(i)));
    deck.hidden = std::move(hidden);
    return deck;
}

// The slides as "name" or "name*" for a hidden one, in order.
QStringList slidesOf(const QString& path)
{
    QStringList names;
    auto opened = RunFixture::reopen(path);
    for (ppt::Slide slide : opened.presentation.Slides()) {
        QString name = slide.Shapes().Count() ? slide.Shapes().Item(1).TextFrame().TextRange().Text() : QString("-");
        if (slide.SlideShowTransition().Hidden())
            name += "*";
        names << name;
    }
    return names;
}

} // namespace

class DeletePagePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunFixture> f_;
    std::unique_ptr<QWidget> window_;
    FraDeletePage* panel_ = nullptr;

    QString deck(const QString& name, const DeckDescription& d)
    {
        const QString path = f_->folder() + "/" + name;
        writeZip(path, deckEntries(d));
        return path;
    }
    void choose(int operation, int order = 0, const QString& pages = QString(), const QString& key = QString())
    {
        panel_->OpDeletePageCmd[operation]->setChecked(true);
        panel_->CmbOrder->setCurrentIndex(order);
        panel_->txtPages->setText(pages);
        if (!key.isEmpty())
            panel_->txtDeletePageKey->setText(key);
    }

private slots:
    void init()
    {
        f_ = std::make_unique<RunFixture>();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraDeletePage(f_->host, window_.get());
    }
    void cleanup()
    {
        window_.reset();
        f_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->title(), u"批量删除、隐藏或取消隐藏幻灯片页面"_qs);
        QVERIFY2(controlsOutsideBand(panel_).isEmpty(), qPrintable(controlsOutsideBand(panel_).join(", ")));
        const QStringList captions = {u"删除幻灯片页面"_qs, u"隐藏幻灯片页面"_qs, u"取消幻灯片页面隐藏"_qs,
                                      u"取消所有幻灯片页面隐藏"_qs};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel_->OpDeletePageCmd[i]->objectName(), QString("OpDeletePageCmd%1").arg(i));
            QCOMPARE(panel_->OpDeletePageCmd[i]->text(), captions[i]);
            QVERIFY(!panel_->OpDeletePageCmd[i]->isChecked());
        }
        QCOMPARE(panel_->CmdDeletePage->text(), u"删除"_qs);
        QVERIFY(panel_->CmdDeletePage->isEnabled());
        QCOMPARE(panel_->lblDeletePageCmd->text(), u"删除幻灯片："_qs);
        QVERIFY(panel_->OptDeletePageCondition[0]->isChecked());
        QVERIFY(panel_->OptDeletePageCondition[0]->text().isEmpty());
        QCOMPARE(panel_->OptDeletePageCondition[1]->text(), u"包含这些文字的普通（非母板）页面："_qs);
        QCOMPARE(panel_->CmbOrder->count(), 2);
        QCOMPARE(panel_->CmbOrder->itemText(0), u"顺数"_qs);
        QCOMPARE(panel_->CmbOrder->itemText(1), u"倒数"_qs);
        QCOMPARE(panel_->CmbOrder->currentIndex(), -1);
        QCOMPARE(panel_->Label16->text(), u"页（多个页面序号以空格分隔，如：1 3 5）"_qs);
        QVERIFY(panel_->txtPages->text().isEmpty());
        QVERIFY(panel_->txtDeletePageKey->text().isEmpty());
        QVERIFY(!panel_->FraDeletePageFrame1->isHidden());
    }

    void operationHandlerAdaptsThePanel_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("keywordRow");
        QTest::newRow("delete") << 0 << u"删除"_qs << true << true;
        QTest::newRow("hide") << 1 << u"隐藏"_qs << true << false;
        QTest::newRow("unhide") << 2 << u"取消隐藏"_qs << true << false;
        QTest::newRow("unhide all") << 3 << u"取消所有隐藏"_qs << false << false;
    }
    void operationHandlerAdaptsThePanel()
    {
        QFETCH(int, index);
        QFETCH(QString, run);
        QFETCH(bool, frame);
        QFETCH(bool, keywordRow);
        panel_->txtDeletePageKey->setText("word"); // the keyword condition chosen
        QVERIFY(panel_->OptDeletePageCondition[1]->isChecked());
        panel_->OpDeletePageCmd[index]->setChecked(true);
        QCOMPARE(panel_->lblDeletePageCmd->text(), panel_->OpDeletePageCmd[index]->text());
        QCOMPARE(panel_->CmdDeletePage->text(), run);
        QCOMPARE(!panel_->FraDeletePageFrame1->isHidden(), frame);
        QCOMPARE(!panel_->OptDeletePageCondition[1]->isHidden(), keywordRow);
        QCOMPARE(!panel_->txtDeletePageKey->isHidden(), keywordRow);
        QVERIFY(panel_->OptDeletePageCondition[0]->isChecked());
        QCOMPARE(panel_->txtDeletePageKey->text(), u"word"_qs);
    }

    void conditionFollowsTheKeywordAndTheOrder()
    {
        // As the settings restore sets them: keyword, numbers, order, then the operation.
        panel_->txtDeletePageKey->setText("abc");
        QVERIFY(panel_->OptDeletePageCondition[1]->isChecked());
        panel_->txtDeletePageKey->setText("");
        QVERIFY(panel_->OptDeletePageCondition[1]->isChecked()); // emptying changes nothing
        panel_->txtDeletePageKey->setText(" ");
        panel_->CmbOrder->setCurrentIndex(1);
        QVERIFY(panel_->OptDeletePageCondition[0]->isChecked());
        panel_->txtDeletePageKey->setText("x");
        panel_->OpDeletePageCmd[0]->setChecked(true);
        QVERIFY(panel_->OptDeletePageCondition[0]->isChecked());
        QCOMPARE(panel_->txtDeletePageKey->text(), u"x"_qs);
    }

    void numbersBoxTakesDigitsBlanksAndBackspaceOnly()
    {
        QTest::keyClicks(panel_->txtPages, "1a2 -3.5,x");
        QCOMPARE(panel_->txtPages->text(), u"12 35"_qs);
        QTest::keyClick(panel_->txtPages, Qt::Key_Backspace);
        QCOMPARE(panel_->txtPages->text(), u"12 3"_qs);
        QTest::keyClick(panel_->txtPages, Qt::Key_Return);
        QTest::keyClick(panel_->txtPages, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(panel_->txtPages->text(), u"12 3"_qs);
        panel_->txtPages->setText("4a"); // text set by the program is not filtered
        QCOMPARE(panel_->txtPages->text(), u"4a"_qs);
    }

    void pageNumberList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromFirst");
        QTest::addColumn<QList<int>>("list");
        QTest::newRow("sorted down") << "1 3 5" << true << QList<int>{5, 3, 1};
        QTest::newRow("from the last") << "1 2" << false << QList<int>{-1, -2};
        QTest::newRow("zero and empty piece dropped, repeat kept") << "3  0 3" << true << QList<int>{3, 3};
        QTest::newRow("pasted letters and signs dropped") << "2 x -1 +4 07" << true << QList<int>{7, 2};
        QTest::newRow("beyond 32 bits dropped") << "2147483647 2147483648" << true << QList<int>{2147483647};
        QTest::newRow("nothing left") << "0 00  " << true << QList<int>{};
    }
    void pageNumberList()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromFirst);
        QFETCH(QList<int>, list);
        const std::vector<int> built = ops::slides::buildPageNumberList(text, fromFirst);
        QCOMPARE(QList<int>(built.begin(), built.end()), list);
    }

    void refusalsTouchNothing_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << false << 0 << "1" << "" << u"没有需要处理的幻灯片文档！"_qs;
        QTest::newRow("no numbers") << true << 1 << "   " << "" << u"请输入要删除的页面序号！"_qs;
        QTest::newRow("keyword of blanks") << true << 0 << "" << "  " << u"请输入要删除的页面包含的特征文字！"_qs;
        QTest::newRow("pasted text without a number")
            << true << 2 << "a 0" << "" << u"页面序号中没有可处理的数字，请输入以空格分隔的页面序号！"_qs;
    }
    void refusalsTouchNothing()
    {
        QFETCH(bool, listed);
        QFETCH(int, operation);
        QFETCH(QString, pages);
        QFETCH(QString, key);
        QFETCH(QString, message);
        const QString doc = deck("d.pptx", plainDeck(2));
        const QByteArray before = QByteArray::fromStdString(fileBytes(doc));
        if (listed)
            f_->host.entries = {doc};
        choose(operation, 0, pages, key);
        if (!key.isEmpty())
            panel_->OptDeletePageCondition[1]->setChecked(true);
        panel_->CmdDeletePage_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>{message});
        QCOMPARE(f_->box().calls()[0].style, platform::vbOKOnly | platform::vbInformation);
        QCOMPARE(f_->applications().attempts(), 0);
        QCOMPARE(f_->host.busyOn, 0);
        QVERIFY(panel_->CmdDeletePage->isEnabled() && panel_->CmbOrder->isEnabled());
        QCOMPARE(QByteArray::fromStdString(fileBytes(doc)), before);
    }

    void runsByNumber_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<bool>>("hidden");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("1 3 5 of four: 5 skipped") << 0 << 0 << "1 3 5" << 4 << QList<bool>{}
                                                  << QStringList{"S2", "S4"};
        QTest::newRow("from the last: 1 2 of five") << 1 << 1 << "1 2" << 5 << QList<bool>{}
                                                    << QStringList{"S1", "S2", "S3", "S4*", "S5*"};
        QTest::newRow("a repeated number deletes the slide that moved up")
            << 0 << 0 << "3  0 3" << 5 << QList<bool>{} << QStringList{"S1", "S2", "S5"};
        QTest::newRow("from the last uses the opening count") << 0 << 1 << "1 2" << 4 << QList<bool>{}
                                                              << QStringList{"S1", "S2"};
        QTest::newRow("hiding a hidden slide keeps it hidden")
            << 1 << 0 << "2" << 3 << QList<bool>{false, true} << QStringList{"S1", "S2*", "S3"};
        QTest::newRow("unhide the listed ones") << 2 << 0 << "1 3" << 3 << QList<bool>{true, true, true}
                                                << QStringList{"S1", "S2*", "S3"};
        QTest::newRow("unhide all") << 3 << 0 << "" << 3 << QList<bool>{true, false, true}
                                    << QStringList{"S1", "S2", "S3"};
    }
    void runsByNumber()
    {
        QFETCH(int, operation);
        QFETCH(int, order);
        QFETCH(QString, pages);
        QFETCH(int, count);
        QFETCH(QList<bool>, hidden);
        QFETCH(QStringList, after);
        const QString doc = deck("d.pptx", plainDeck(count, std::vector<bool>(hidden.begin(), hidden.end())));
        f_->host.entries = {doc};
        choose(operation, order, pages);
        panel_->CmdDeletePage_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>{u"处理完毕！"_qs});
        QCOMPARE(slidesOf(doc), after);
        QVERIFY(f_->logLines().isEmpty());
        QCOMPARE(f_->host.statusTexts.first(), u"共 1 个文档，处理第 1 个："_qs + doc);
    }

    void keywordRunSearchesSlidesGroupsAndTablesOnly()
    {
        DeckDescription d;
        const std::string groupXfrm =
            R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="10" cy="10"/><a:chOff x="0" y="0"/><a:chExt cx="10" cy="10"/></a:xfrm>)";
        d.slides = {named("S1 plain"), named("S2") + tableFrame("t", tableRow(tableCell("a")) + tableRow(tableCell("SECRET plan")), 1),
                    named("S3") + group("g", groupXfrm, named("x") + named("top Secret")), named("S4 nothing")};
        d.notes = {"-", "-", "-", named("secret in the notes")};
        d.masterShapes = named("secret on the master");
        const QString doc = deck("k.pptx", d);
        const QString missing = f_->folder() + "/missing.pptx";
        f_->host.entries = {doc, missing};
        choose(0, 0, "", "secret");
        QVERIFY(panel_->OptDeletePageCondition[1]->isChecked());
        panel_->CmdDeletePage_Click();
        QCOMPARE(slidesOf(doc), (QStringList{"S1 plain", "S4 nothing"}));
        QCOMPARE(f_->logLines().size(), 1);
        QCOMPARE(RunFixture::logFields(f_->logLines()[0])[0], u"幻灯片页面删除"_qs);
        QCOMPARE(RunFixture::logFields(f_->logLines()[0])[1], u"处理"_qs + missing + u"报错："_qs);
    }

    void aKeywordWithABlankMatchesOnlyAfterABlank()
    {
        DeckDescription d;
        d.slides = {named("xmas tree"), named("a mas"), named("mass")};
        const QString doc = deck("b.pptx", d);
        f_->host.entries = {doc};
        choose(0, 0, "", " MAS");
        panel_->CmdDeletePage_Click();
        QCOMPARE(slidesOf(doc), (QStringList{"xmas tree", "mass"}));
    }

    void aFailedDocumentRestartsTheApplicationAndIsLogged()
    {
        const QString first = deck("a.pptx", plainDeck(3));
        const QString broken = f_->writeFile("broken.pptx", "no zip");
        const QString last = deck("c.pptx", plainDeck(3));
        f_->host.entries = {first, broken, last};
        bool orderEnabled = false, runEnabled = true;
        f_->box().onShow = [&](const FakeMessageBox::Call& call) {
            if (call.prompt != u"处理完毕！"_qs)
                return;
            orderEnabled = panel_->CmbOrder->isEnabled();
            runEnabled = panel_->CmdDeletePage->isEnabled();
        };
        choose(0, 0, "2");
        panel_->CmdDeletePage_Click();
        // The completion message comes with the order box enabled and the run button not yet.
        QVERIFY(orderEnabled);
        QVERIFY(!runEnabled);
        QVERIFY(panel_->CmdDeletePage->isEnabled());
        QCOMPARE(f_->applications().created(), 2);
        QCOMPARE(f_->applications().quits(), 2);
        QCOMPARE(f_->logLines().size(), 1);
        QCOMPARE(RunFixture::logFields(f_->logLines()[0])[1], u"处理"_qs + broken + u"报错："_qs);
        QCOMPARE(slidesOf(first), (QStringList{"S1", "S3"}));
        QCOMPARE(slidesOf(last), (QStringList{"S1", "S3"}));
        QCOMPARE(f_->prompts().front(), u"处理完毕！"_qs);
    }
};

QTEST_MAIN(DeletePagePanelTest)
#include "delete_page_panel_test.moc"
