// The main window's commands: toolbar dispatch, hover help, the menus and help.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <functional>
#include <map>

#include "app/frm_main.h"
#include "app/toolbar.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_option.h"
#include "doclist/document_list.h"
#include "ops/documents/frm_stat.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace app {

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    const std::map<QString, std::function<void()>> actions = {
        {QStringLiteral("AddFile"), [this] { LstFile->AddFilesFromDialog(); }},
        {QStringLiteral("AddFolder"), [this] { LstFile->AddFilesFromFolder(); }},
        {QStringLiteral("Remove"), [this] { RemoveDocument(); }},
        {QStringLiteral("RemoveAll"), [this] { LstFile->RemoveAllDocuments(); }},
        {QStringLiteral("MoveUp"), [this] { ArrangeItem(1); }},
        {QStringLiteral("MoveDown"), [this] { ArrangeItem(2); }},
        {QStringLiteral("Convert"), [this] { Convert2HTML(); }},
        {QStringLiteral("BatchRename"), [this] { BatchRename(); }},
        {QStringLiteral("Unite"), [this] { UnitePPT(); }},
        {QStringLiteral("StrReplace"), [this] { StrReplace(); }},
        {QStringLiteral("Print"), [this] { PrintPPT(); }},
        {QStringLiteral("CLock"), [this] { CLock(); }},
        {QStringLiteral("SlideNumber"), [this] { SlideNumber(); }},
        {QStringLiteral("HeaderFooter"), [this] { SlideNumber(); }},
        {QStringLiteral("MasterPic"), [this] { MasterPic(); }},
        {QStringLiteral("Abstract"), [this] { SetAbstract(); }},
        {QStringLiteral("DeletePage"), [this] { DeletePage(); }},
        {QStringLiteral("Hyperlink"), [this] { DoHyperlink(); }},
        {QStringLiteral("DeletePic"), [this] { DeletePicture(); }},
        {QStringLiteral("stat"), [this] { CreateStat(); }},
        {QStringLiteral("Import"), [this] { ImportDocuments2Recent(); }},
        // Help goes through the F1 key, so the button and the key open the same help. The
        // key is posted, not sent: the click returns before the help opens.
        {QStringLiteral("Help"),
         [this] { QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier)); }},
    };
    const auto action = actions.find(key);
    if (action != actions.end())
        action->second();
    else
        platform::services().messageBox->MsgBox(key, platform::vbOKOnly, platform::kAppTitle);
}

void frmMain::Toolbar1_ButtonMenuClick(const QString& key)
{
    if (key == QLatin1String("Imp2Recent"))
        ImportDocuments2Recent();
    else if (key == QLatin1String("ClsRecent"))
        ClearRecentDocuments();
}

void frmMain::Toolbar1_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y)
{
    for (int i = 1; i <= Toolbar1->buttonCount(); ++i) {
        const QRectF r = Toolbar1->buttonRectTwips(i);
        // Strictly inside: a pointer on an edge, also the edge two buttons share, is over
        // neither of them.
        if (r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height()) {
            // Only a change is written, so moves within one button do not repaint the bar.
            const QString& tip = Toolbar1->spec(i).toolTipText;
            if (tip != statusPanel1())
                setStatusPanel1(tip);
            return;
        }
    }
    setStatusPanel1(QString());
}

void frmMain::mnuExit_Click() { close(); }

void frmMain::mnuBtnCaption_Click()
{
    mnuBtnCaption->setChecked(!mnuBtnCaption->isChecked());
    const bool shown = mnuBtnCaption->isChecked();
    Toolbar1->setCaptionsShown(shown);
    dockBars();
    Toolbar1->repaint();
    LstFile->move(LstFile->x(), Toolbar1->height());
    // The size change lays the window out again under the toolbar's new height; a window
    // that refuses it (maximised, say) keeps its layout.
    const double widthTwips = platform::pixelsToTwips(width()) + (shown ? 100 : -100);
    resize(platform::twipsToPixels(widthTwips), height());
    repaint();
}

void frmMain::mnuOption_Click()
{
    // A fresh dialog for every opening, so it starts from the program's current values.
    dialogs::frmOption dialog(this);
    dialog.exec();
}

void frmMain::mnuAbout_Click()
{
    dialogs::frmAbout dialog(this);
    dialog.exec();
}

void frmMain::CreateStat()
{
    if (LstFile->count() == 0) {
        platform::services().messageBox->MsgBox(QStringLiteral("没有需要生成统计报告的文档！"),
                                                platform::vbOKOnly | platform::vbInformation, platform::kAppTitle);
        return;
    }
    // Modal, without an owner window; unloaded (destroyed) when it closes.
    ops::FrmStat window(*this);
    window.exec();
}

void frmMain::ImportDocuments2Recent()
{
    platform::MessageBox& box = *platform::services().messageBox;
    if (LstFile->count() == 0) {
        box.MsgBox(QStringLiteral("没有需要导入“开始”菜单“文档”项中的文档！"), platform::vbOKOnly | platform::vbInformation,
                   platform::kAppTitle);
        return;
    }
    if (box.MsgBox(QStringLiteral("确定要将文档批量导入“开始”菜单“文档”项中吗？"),
                   platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton1,
                   platform::kAppTitle) != platform::vbYes)
        return;
    // Every entry as listed, duplicates too; the list decides what to make of a path that
    // no longer exists or that shows "?" for a character of its name.
    const int count = LstFile->count();
    for (int i = 0; i < count; ++i) {
        const QString entry = LstFile->item(i)->text();
        if (!entry.trimmed().isEmpty())
            platform::services().recentDocuments->AddToRecentDocs(entry);
    }
    box.MsgBox(QStringLiteral("导入完成！"), platform::vbOKOnly | platform::vbInformation, platform::kAppTitle);
}

void frmMain::ClearRecentDocuments()
{
    platform::MessageBox& box = *platform::services().messageBox;
    if (box.MsgBox(QStringLiteral("确定要将“开始”菜单“文档”文件夹清空吗？"),
                   platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton1,
                   platform::kAppTitle) != platform::vbYes)
        return;
    platform::services().recentDocuments->ClearRecentDocs();
    box.MsgBox(QStringLiteral("“开始”菜单“文档”文件夹清空！"), platform::vbOKOnly | platform::vbInformation,
               platform::kAppTitle);
}

void frmMain::showHelp() { platform::services().helpViewer->ShowHelp(helpFile_); }

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // A real F1 normally reaches the window's F1 shortcut; this catches the F1 the help
    // button posts while the window is not the active one.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace app
