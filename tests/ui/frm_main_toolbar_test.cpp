// The main window's toolbar, menus and status bar: hover help, panel buttons, dispatch,
// the caption toggle and help.

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/frm_main.h"
#include "app/toolbar.h"
#include "doclist/document_list.h"
#include "ops/documents/fra_convert.h"
#include "ops/slides/fra_hyperlink.h"
#include "platform/help_viewer.h"
#include "platform/twips.h"
#include "support/fake_common_dialog.h"
#include "support/fake_help_viewer.h"
#include "support/fake_message_box.h"
#include "support/fake_settings_store.h"

using app::frmMain;
using app::Toolbar;

class FrmMainToolbarTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsStandInIndexOrder();
    void panelButtonsShowTheirPanel_data();
    void panelButtonsShowTheirPanel();
    void hyperlinkPanelIsInViewBeforeAnySwitch();
    void hoverHelpNeedsThePointerStrictlyInside();
    void hoverHelpFollowsTheRealPointer();
    void movingOverTheListClearsTheHoverHelp();
    void listCommandsRunFromTheToolbar();
    void unknownKeyShowsTheKey_data();
    void unknownKeyShowsTheKey();
    void captionToggleRestoresTheWidth();
    void helpButtonAndF1OpenTheSameHelp();
    void missingHelpFileIsIgnored();
    void menusCarryTheirAccessKeys();
    void exitClosesTheWindow();
};

namespace {

// A panel 'in view' stands at left 0; the others are parked far to the right.
QString panelInView(const frmMain& w)
{
    QString name;
    for (QWidget* frame : w.panelFrames()) {
        if (frame->x() == 0) {
            if (!name.isEmpty())
                return QStringLiteral("several");
            name = frame->objectName();
        } else if (frame->x() != platform::twipsToPixels(frmMain::kParkedLeft)) {
            return QStringLiteral("misplaced ") + frame->objectName();
        }
    }
    return name;
}

QPointF centreTwips(const Toolbar& bar, int index)
{
    return bar.buttonRectTwips(index).center();
}

void hover(frmMain& w, QPointF twips)
{
    w.Toolbar1_MouseMove(Qt::NoButton, Qt::NoModifier, float(twips.x()), float(twips.y()));
}

} // namespace

void FrmMainToolbarTest::buttonsStandInIndexOrder()
{
    frmMain w;
    const Toolbar& bar = *w.Toolbar1;
    QCOMPARE(bar.buttonCount(), 25);
    const QStringList keys = {"AddFile", "AddFolder", "Remove", "RemoveAll", "MoveUp", "MoveDown", "",
                              "Convert", "BatchRename", "Unite", "StrReplace", "Print", "CLock",
                              "SlideNumber", "HeaderFooter", "MasterPic", "Abstract", "DeletePage",
                              "Hyperlink", "DeletePic", "", "stat", "Import", "", "Help"};
    for (int i = 1; i <= 25; ++i) {
        const auto& spec = bar.spec(i);
        QCOMPARE(spec.key, keys[i - 1]);
        const bool separator = spec.key.isEmpty();
        QCOMPARE(spec.style == app::ToolbarButtonStyle::Separator, separator);
        QCOMPARE(bar.toolButton(i) == nullptr, separator);
        if (separator) {
            QVERIFY(spec.toolTipText.isEmpty());
            continue;
        }
        QToolButton* b = bar.toolButton(i);
        QVERIFY2(!b->icon().isNull(), qPrintable(spec.key));
        QVERIFY(b->text().isEmpty()); // no captions at start
        QCOMPARE(b->toolTip(), spec.toolTipText);
        QCOMPARE(b->isCheckable(), i >= 8 && i <= 20);
    }
    QCOMPARE(bar.spec(12).tag, QStringLiteral("页面设置、打印"));
    QCOMPARE(bar.spec(19).toolTipText, QStringLiteral("超链接设置、删除批注、删除备注文字"));
    QCOMPARE(bar.pressedPanelButton(), 0);

    // The drop-down button: its face is a button of its own, its arrow the two-entry menu.
    QToolButton* importButton = bar.toolButton(23);
    QCOMPARE(importButton->popupMode(), QToolButton::MenuButtonPopup);
    const QList<QAction*> entries = importButton->menu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("导入“开始”菜单“文档”"));
    QCOMPARE(entries[1]->text(), QStringLiteral("清除“开始”菜单“文档”"));
    QCOMPARE(app::importMenuEntries()[0].key, QStringLiteral("Imp2Recent"));
    QCOMPARE(app::importMenuEntries()[1].key, QStringLiteral("ClsRecent"));
}

void FrmMainToolbarTest::panelButtonsShowTheirPanel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("runButton");
    QTest::addColumn<QString>("runCaption");
    QTest::newRow("8 Convert") << 8 << "FraConvert" << "批量文档类型转换" << "BtnConvert" << "转换(&R)";
    QTest::newRow("9 BatchRename") << 9 << "FraBatchRename" << "批量更名" << "CmdRename" << "改名(&R)";
    QTest::newRow("10 Unite") << 10 << "fraUnite" << "幻灯片合并或插入" << "CmdUnite" << "合并";
    QTest::newRow("11 StrReplace") << 11 << "FraReplace" << "批量内容替换" << "CmdReplace" << "替换(&R)";
    QTest::newRow("12 Print") << 12 << "FraPrint" << " 批量页面设置、批量打印 " << "BtnPrint" << "打印(&P)";
    QTest::newRow("13 CLock") << 13 << "fraLockDoc" << "批量设置密码" << "CmdLockDoc" << "处理(&S)";
    QTest::newRow("14 SlideNumber") << 14 << "fraSlideNumber" << "批量设置页眉页脚  插入/取消幻灯片编号"
                                    << "CmdSlideNumber" << "处理(&R)";
    QTest::newRow("15 HeaderFooter") << 15 << "fraSlideNumber" << "批量设置页眉页脚  插入/取消幻灯片编号"
                                     << "CmdSlideNumber" << "处理(&R)";
    QTest::newRow("16 MasterPic") << 16 << "FraMasterPic" << "批量设置图片" << "CmdMasterPic" << "处理(&R)";
    QTest::newRow("17 Abstract") << 17 << "fraAbstract" << "批量设置“属性：摘要”" << "CmdSetAbstract" << "设置";
    QTest::newRow("18 DeletePage") << 18 << "fraDeletePage" << "批量删除、隐藏或取消隐藏幻灯片页面"
                                   << "CmdDeletePage" << "删除";
    QTest::newRow("19 Hyperlink") << 19 << "fraDoHyperlink" << "设置超链接、删除批注、、删除备注文字"
                                  << "CmdDoHyperlink" << "设置";
    QTest::newRow("20 DeletePic") << 20 << "fraDeletePicture" << "删除图片" << "CmdDeltePicture" << "删除";
}

void FrmMainToolbarTest::panelButtonsShowTheirPanel()
{
    QFETCH(int, index);
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    QFETCH(QString, runButton);
    QFETCH(QString, runCaption);

    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Start from another panel, so the click has something to change.
    w.Toolbar1->pressPanelButton(index == 8 ? 9 : 8);
    w.Toolbar1_ButtonClick(index == 8 ? "BatchRename" : "Convert");
    const QRect band = w.FraConvert->geometry().translated(-w.FraConvert->x(), 0);

    QTest::mouseClick(w.Toolbar1->toolButton(index), Qt::LeftButton);

    QCOMPARE(panelInView(w), frame);
    QCOMPARE(w.Toolbar1->pressedPanelButton(), index);
    for (int i = Toolbar::kFirstPanelButton; i <= Toolbar::kLastPanelButton; ++i)
        QCOMPARE(w.Toolbar1->toolButton(i)->isChecked(), i == index);
    // The switch moves the panel only sideways.
    auto* shown = w.findChild<QGroupBox*>(frame);
    QCOMPARE(shown->geometry(), band);
    QCOMPARE(shown->title(), caption);
    auto* run = shown->findChild<QPushButton*>(runButton);
    QVERIFY(run);
    QCOMPARE(run->text(), runCaption);

    // Clicking the pressed button again keeps it pressed.
    QTest::mouseClick(w.Toolbar1->toolButton(index), Qt::LeftButton);
    QCOMPARE(w.Toolbar1->pressedPanelButton(), index);
    QCOMPARE(panelInView(w), frame);
}

void FrmMainToolbarTest::hyperlinkPanelIsInViewBeforeAnySwitch()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.fraDoHyperlink->x(), platform::twipsToPixels(60));
    for (QWidget* frame : w.panelFrames())
        if (frame != w.fraDoHyperlink)
            QCOMPARE(frame->x(), platform::twipsToPixels(frmMain::kParkedLeft));
    // Parked panels lie outside the client area; the hyperlink panel inside it.
    QVERIFY(w.clientArea()->rect().intersects(w.fraDoHyperlink->geometry()));
    QVERIFY(!w.clientArea()->rect().intersects(w.FraConvert->geometry()));
}

void FrmMainToolbarTest::hoverHelpNeedsThePointerStrictlyInside()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Toolbar& bar = *w.Toolbar1;
    const QRectF first = bar.buttonRectTwips(1);
    const QRectF second = bar.buttonRectTwips(2);
    QCOMPARE(first.right(), second.left()); // adjacent buttons share an edge
    const double midY = first.center().y();

    struct Move {
        const char* what;
        QPointF at;
        QString expected;
    };
    const Move moves[] = {
        {"centre of button 1", first.center(), "添加文档"},
        {"on the left edge of button 1", {first.left(), midY}, ""},
        {"just inside the left edge", {first.left() + 0.5, midY}, "添加文档"},
        {"on the top edge", {first.center().x(), first.top()}, ""},
        {"on the bottom edge", {first.center().x(), first.bottom()}, ""},
        {"centre of button 2", second.center(), "添加目录下所有文档"},
        {"on the shared edge of 1 and 2", {second.left(), midY}, ""},
        {"just right of the shared edge", {second.left() + 0.5, midY}, "添加目录下所有文档"},
        {"centre of button 6", centreTwips(bar, 6), "下移文档"},
        {"the separator after 6", centreTwips(bar, 7), ""},
        {"back on button 6", centreTwips(bar, 6), "下移文档"},
        {"the drop-down button", centreTwips(bar, 23), "文档导入或移出“开始菜单”"},
        {"the separator before help", centreTwips(bar, 24), ""},
        {"below every button", {first.center().x(), bar.height() * 15.0 + 15}, ""},
    };
    for (const Move& m : moves) {
        hover(w, m.at);
        QVERIFY2(w.statusPanel1() == m.expected, m.what);
    }
}

void FrmMainToolbarTest::hoverHelpFollowsTheRealPointer()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseMove(w.Toolbar1->buttonWidget(3), w.Toolbar1->buttonWidget(3)->rect().center());
    QTRY_COMPARE(w.statusPanel1(), QStringLiteral("移除文档"));
    QTest::mouseMove(w.Toolbar1->buttonWidget(7), w.Toolbar1->buttonWidget(7)->rect().center());
    QTRY_COMPARE(w.statusPanel1(), QString());
}

void FrmMainToolbarTest::movingOverTheListClearsTheHoverHelp()
{
    frmMain w;
    QVERIFY(w.statusPanel1().isEmpty());
    auto* panel2 = w.StatusBar1->findChild<QLabel*>("StatusBar1Panel2");
    QCOMPARE(panel2->text(), QStringLiteral("Vellomar PowerPoint幻灯批量处理工具"));
    hover(w, centreTwips(*w.Toolbar1, 1));
    QCOMPARE(w.statusPanel1(), QStringLiteral("添加文档"));
    emit w.LstFile->mouseMovedOverList();
    QCOMPARE(w.statusPanel1(), QString());
    QCOMPARE(panel2->text(), QStringLiteral("Vellomar PowerPoint幻灯批量处理工具"));
}

void FrmMainToolbarTest::listCommandsRunFromTheToolbar()
{
    testsupport::ScopedFakeFileDialog dialog;
    testsupport::ScopedFakeMessageBox box;
    frmMain w;
    dialog->choose({"/docs/a.ppt", "/docs/b.ppt", "/docs/c.ppt"});
    w.Toolbar1_ButtonClick("AddFile");
    QCOMPARE(dialog->requests().size(), std::size_t(1));
    QCOMPARE(w.documentEntries(), QStringList({"/docs/a.ppt", "/docs/b.ppt", "/docs/c.ppt"}));

    // The panels see the same list through their host interface.
    const ops::PanelHost& host = w;
    QCOMPARE(host.documentCount(), 3);
    QCOMPARE(host.documentEntry(2), QStringLiteral("/docs/c.ppt"));

    w.LstFile->item(1)->setSelected(true);
    w.Toolbar1_ButtonClick("MoveUp");
    QCOMPARE(w.documentEntries(), QStringList({"/docs/b.ppt", "/docs/a.ppt", "/docs/c.ppt"}));
    w.Toolbar1_ButtonClick("MoveDown");
    w.Toolbar1_ButtonClick("MoveDown");
    QCOMPARE(w.documentEntries(), QStringList({"/docs/a.ppt", "/docs/c.ppt", "/docs/b.ppt"}));
    w.Toolbar1_ButtonClick("Remove");
    QCOMPARE(w.documentEntries(), QStringList({"/docs/a.ppt", "/docs/c.ppt"}));
    w.Toolbar1_ButtonClick("RemoveAll");
    QCOMPARE(w.documentCount(), 0);
    QVERIFY(box->calls().empty());
}

void FrmMainToolbarTest::unknownKeyShowsTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown") << "Nothing";
    QTest::newRow("known key in other case") << "addfile";
    QTest::newRow("menu key on the face") << "Imp2Recent";
}

void FrmMainToolbarTest::unknownKeyShowsTheKey()
{
    QFETCH(QString, key);
    testsupport::ScopedFakeMessageBox box;
    frmMain w;
    w.Toolbar1_ButtonClick(key);
    QCOMPARE(box->calls().size(), std::size_t(1));
    QCOMPARE(box->calls()[0].prompt, key);
    QCOMPARE(box->calls()[0].style, int(platform::vbOKOnly));
    QCOMPARE(box->calls()[0].title, QStringLiteral("Vellomar"));
    // A group key switches panels without a message.
    w.Toolbar1_ButtonClick("DeletePic");
    QCOMPARE(box->calls().size(), std::size_t(1));
    QCOMPARE(panelInView(w), QStringLiteral("fraDeletePicture"));
}

void FrmMainToolbarTest::captionToggleRestoresTheWidth()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int width = w.width();
    const int plainToolbar = w.Toolbar1->height();
    QVERIFY(!w.mnuBtnCaption->isChecked());

    w.mnuBtnCaption_Click();
    QVERIFY(w.mnuBtnCaption->isChecked());
    QTRY_COMPARE(w.width(), width + 7); // 100 twips, to the nearest pixel
    for (int i = 1; i <= w.Toolbar1->buttonCount(); ++i)
        QCOMPARE(w.Toolbar1->caption(i), w.Toolbar1->spec(i).tag);
    QVERIFY(w.Toolbar1->height() > plainToolbar);
    // The list and the band moved down under the taller toolbar.
    QCOMPARE(w.LstFile->y(), w.Toolbar1->height());
    QCOMPARE(w.FraConvert->y(), platform::twipsToPixels((w.LstFile->y() + w.LstFile->height()) * 15.0 + 100));

    // The menu item does the same as the handler.
    w.mnuBtnCaption->trigger();
    QVERIFY(!w.mnuBtnCaption->isChecked());
    QTRY_COMPARE(w.width(), width);
    for (int i = 1; i <= w.Toolbar1->buttonCount(); ++i)
        QCOMPARE(w.Toolbar1->caption(i), QString());
    QCOMPARE(w.Toolbar1->height(), plainToolbar);
    QCOMPARE(w.LstFile->y(), plainToolbar);
}

void FrmMainToolbarTest::helpButtonAndF1OpenTheSameHelp()
{
    testsupport::ScopedFakeHelpViewer viewer;
    frmMain w;
    w.setHelpFile("/opt/vellomar/Vellomar.html");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    w.Toolbar1_ButtonClick("Help");
    QVERIFY(viewer->shown().isEmpty()); // the key is sent without waiting for it
    QTRY_COMPARE(viewer->shown(), QStringList{"/opt/vellomar/Vellomar.html"});

    QTest::keyClick(&w, Qt::Key_F1);
    QTRY_COMPARE(viewer->shown().size(), 2);
    QTest::mouseClick(w.Toolbar1->toolButton(25), Qt::LeftButton);
    QTRY_COMPARE(viewer->shown().size(), 3);
    QCOMPARE(viewer->shown().at(2), QStringLiteral("/opt/vellomar/Vellomar.html"));
}

void FrmMainToolbarTest::missingHelpFileIsIgnored()
{
    platform::DesktopHelpViewer viewer;
    viewer.ShowHelp(QString());
    viewer.ShowHelp(QDir::temp().filePath("no-such-folder-vellomar/Vellomar.html"));
    frmMain w;
    w.setHelpFile(QDir::temp().filePath("no-such-folder-vellomar/Vellomar.html"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    QCoreApplication::processEvents();
    QVERIFY(w.isVisible());
}

void FrmMainToolbarTest::menusCarryTheirAccessKeys()
{
    frmMain w;
    const QList<QAction*> menus = w.menuBar()->actions();
    const QStringList titles = {"文件(&F)", "查看(&V)", "选项(&O)", "帮助(&H)"};
    const QStringList items = {"退出(&X)", "按钮标签", "选项(&P)", "关于..."};
    const QStringList names = {"mnuExit", "mnuBtnCaption", "mnuOption", "mnuAbout"};
    QCOMPARE(menus.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(menus[i]->text(), titles[i]);
        const QList<QAction*> entries = menus[i]->menu()->actions();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0]->text(), items[i]);
        QCOMPARE(entries[0]->objectName(), names[i]);
        QVERIFY(entries[0]->shortcut().isEmpty());
    }
}

void FrmMainToolbarTest::exitClosesTheWindow()
{
    // Closing saves the panel parameters: into a store of the test's own.
    testsupport::ScopedFakeSettingsStore settings;
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mnuExit->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(settings->value("Param", "TxtInsert"), QString());
}

QTEST_MAIN(FrmMainToolbarTest)
#include "frm_main_toolbar_test.moc"
