/*
 * Builds the main window's widgets, keeps them laid out, and passes list, status and cursor
 * requests from the operation panels on to those widgets. The constructor creates the list,
 * panels, bars and menus, then wraps the widgets in layout adapters; Form_Load afterwards applies
 * the start-up result and the saved settings. Panels are switched by position alone: one stands at
 * the left edge while the others are parked far to the right. A resize of the client area first
 * docks the two bars and then runs the layout in twips. Closing the window writes the panel
 * settings back.
 */
#include "app/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "app/panel_settings.h"
#include "common/module1.h"
#include "app/startup.h"
#include "app/toolbar.h"
#include "app/widget_layout_control.h"
#include "doclist/document_list.h"
#include "ops/documents/fra_abstract.h"
#include "ops/documents/fra_batch_rename.h"
#include "ops/documents/fra_convert.h"
#include "ops/documents/fra_lock.h"
#include "ops/documents/fra_print.h"
#include "ops/documents/fra_unite.h"
#include "ops/slides/fra_delete_picture.h"
#include "ops/slides/fra_hyperlink.h"
#include "ops/slides/fra_master_pic.h"
#include "ops/slides/fra_slide_number.h"
#include "ops/slides/fra_delete_page.h"
#include "ops/text/fra_replace.h"
#include "platform/services.h"
#include "platform/twips.h"

// The icons are compiled into a static library, whose resource registration the linker
// would drop; registering them here keeps them.
static void registerResources() { Q_INIT_RESOURCE(resources); }

namespace app {

namespace {

const QString kStatusPanel2Text = QStringLiteral("Vellomar PowerPoint幻灯批量处理工具");
// The client area a new window opens with, in twips (its width: main_layout.h).
using app::kInitialClientWidth;
// Height of the client area alone; the constructor adds the menu bar's height to get the window's.
constexpr double kInitialClientHeight = 8400;
// Before the first switch the hyperlink panel stands in view, just off the left edge.
constexpr double kDesignedHyperlinkLeft = 60;

// Changes the horizontal position only. The y value stays in pixels as it is, so the vertical
// place given by the layout is kept.
void setLeftTwips(QWidget* widget, double twips) { widget->move(platform::twipsToPixels(twips), widget->y()); }

} // namespace

// The order of construction matters. CommonDialog1 is ready before the body runs, so the list can
// take a reference to it, and the layout adapters come after every widget they wrap.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent), CommonDialog1(this)
{
    // Runs before any child widget is built, so that icons are already registered when a widget
    // asks for one.
    registerResources();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainCaption);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client_);

    LstFile = new doclist::DocumentList(CommonDialog1, client_);
    // The toolbar leaves its hover help in the first status panel; moving the pointer onto the
    // list clears it.
    connect(LstFile, &doclist::DocumentList::mouseMovedOverList, this, [this] { setStatusPanel1(QString()); });

    createPanels();

    Toolbar1 = new Toolbar(client_);
    Toolbar1->setAutoFillBackground(true);
    connect(Toolbar1, &Toolbar::ButtonClick, this, &frmMain::Toolbar1_ButtonClick);
    connect(Toolbar1, &Toolbar::ButtonMenuClick, this, &frmMain::Toolbar1_ButtonMenuClick);
    connect(Toolbar1, &Toolbar::MouseMove, this, &frmMain::Toolbar1_MouseMove);

    createStatusBar();
    createMenus();
    createLayoutTargets();

    // F1 opens the help wherever the focus is; the help button sends F1 to the window.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &frmMain::showHelp);
    addAction(help);

    // Installed last because the filter's handlers use Toolbar1, StatusBar1 and the layout
    // targets, which are null or empty until the calls above have run.
    client_->installEventFilter(this);
    resize(platform::twipsToPixels(kInitialClientWidth),
           platform::twipsToPixels(kInitialClientHeight) + menuBar()->sizeHint().height());
}

// Members go before the QWidget base deletes the child widgets, so the layout adapters are
// destroyed while the widgets they wrap still exist.
frmMain::~frmMain() = default;

// Creates the panels as children of the client area, with this window as their host, and gathers
// them in frames_. showPanel reaches only panels listed there, so a new panel must be added to
// that list too.
void frmMain::createPanels()
{
    FraConvert = new ops::FraConvert(*this, client_);
    FraBatchRename = new ops::FraBatchRename(*this, client_);
    fraUnite = new ops::FraUnite(*this, client_);
    FraReplace = new ops::FraReplace(*this, client_);
    FraPrint = new ops::FraPrint(*this, client_);
    fraLockDoc = new ops::FraLockDoc(*this, client_);
    fraSlideNumber = new ops::FraSlideNumber(*this, client_);
    FraMasterPic = new ops::FraMasterPic(*this, client_);
    fraAbstract = new ops::FraAbstract(*this, client_);
    fraDeletePage = new ops::FraDeletePage(*this, client_);
    fraDoHyperlink = new ops::FraDoHyperlink(*this, client_);
    fraDeletePicture = new ops::FraDeletePicture(*this, client_);
    frames_ = {FraConvert, FraBatchRename, fraUnite, FraReplace, FraPrint, fraLockDoc, fraSlideNumber,
               FraMasterPic, fraAbstract, fraDeletePage, fraDoHyperlink, fraDeletePicture};
    // Every panel starts parked at the full size of the panel band, so bringing one into view
    // later needs only a horizontal move.
    for (QWidget* frame : frames_) {
        frame->setGeometry(platform::twipsRect(kParkedLeft, 0, kInitialClientWidth, kPanelBandHeight));
    }
    // At 96 dpi, 60 twips come to 4 pixels. showPanel puts the panel it selects at 0, so this
    // offset lasts only until the first switch.
    setLeftTwips(fraDoHyperlink, kDesignedHyperlinkLeft);
}

void frmMain::createStatusBar()
{
    // A plain child of the client area, not the status bar slot of QMainWindow. Qt therefore does
    // not place it, and dockBars must.
    StatusBar1 = new QStatusBar(client_);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The status bar covers the lower edge of the panel band, and in a very low window the
    // list: it must not let them show through.
    StatusBar1->setAutoFillBackground(true);
    statusPanel1_ = new QLabel(StatusBar1);
    statusPanel1_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    // A long progress text is cut at the right instead of widening the window.
    statusPanel1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusPanel2_ = new QLabel(kStatusPanel2Text, StatusBar1);
    statusPanel2_->setObjectName(QStringLiteral("StatusBar1Panel2"));
    // The stretch factor of 1 gives the first panel all the width that the permanent second panel
    // leaves over.
    StatusBar1->addWidget(statusPanel1_, 1);
    StatusBar1->addPermanentWidget(statusPanel2_);
}

void frmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [bar](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    auto item = [](QMenu* m, const QString& name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("文件(&F)"));
    mnuExit = item(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("退出(&X)"));
    mnuView = menu(QStringLiteral("mnuView"), QStringLiteral("查看(&V)"));
    mnuBtnCaption = item(mnuView, QStringLiteral("mnuBtnCaption"), QStringLiteral("按钮标签"));
    mnuBtnCaption->setCheckable(true);
    mnuOpt = menu(QStringLiteral("mnuOpt"), QStringLiteral("选项(&O)"));
    mnuOption = item(mnuOpt, QStringLiteral("mnuOption"), QStringLiteral("选项(&P)"));
    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("帮助(&H)"));
    mnuAbout = item(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("关于..."));

    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    // Traced from an unticked item: Qt ticks it, the lambda unticks it, and mnuBtnCaption_Click
    // ticks it again and shows the captions. Without the undo, the handler would turn the tick off
    // and hide them. setChecked does not emit triggered, so this does not call itself.
    connect(mnuBtnCaption, &QAction::triggered, this, [this] {
        // The action ticks itself before it reports the click; the handler does the ticking.
        mnuBtnCaption->setChecked(!mnuBtnCaption->isChecked());
        mnuBtnCaption_Click();
    });
    connect(mnuOption, &QAction::triggered, this, &frmMain::mnuOption_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

// Fills layoutTargets_ with raw pointers to adapters that the window owns. It must run after the
// panels and bars exist, since it also reaches into panels for their inner buttons and panes.
void frmMain::createLayoutTargets()
{
    // The adapter lives on the heap and the vector owns it. When the vector grows, only the
    // unique_ptrs move, so pointers handed out earlier stay valid.
    auto control = [this](QWidget* widget) {
        layoutControls_.push_back(std::make_unique<WidgetLayoutControl>(widget));
        return layoutControls_.back().get();
    };
    MainLayoutTargets& t = layoutTargets_;
    t.Toolbar1 = control(Toolbar1);
    t.StatusBar1 = control(StatusBar1);
    t.LstFile = control(LstFile);
    t.FraConvert = control(FraConvert);
    t.FraPrint = control(FraPrint);
    t.fraLockDoc = control(fraLockDoc);
    t.fraUnite = control(fraUnite);
    t.FraBatchRename = control(FraBatchRename);
    t.FraReplace = control(FraReplace);
    t.fraSlideNumber = control(fraSlideNumber);
    t.FraMasterPic = control(FraMasterPic);
    t.fraAbstract = control(fraAbstract);
    t.fraDeletePage = control(fraDeletePage);
    t.fraDoHyperlink = control(fraDoHyperlink);
    t.fraDeletePicture = control(fraDeletePicture);
    for (QWidget* pane : FraBatchRename->Picture1)
        t.Picture1.push_back(control(pane));
    t.Frame2 = control(FraBatchRename->Frame2);
    t.CmdRename = control(FraBatchRename->CmdRename);
    t.BtnPrint = control(FraPrint->BtnPrint);
    t.BtnConvert = control(FraConvert->BtnConvert);
    t.CmdLockDoc = control(fraLockDoc->CmdLockDoc);
    t.CmdSlideNumber = control(fraSlideNumber->CmdSlideNumber);
    t.CmdReplace = control(FraReplace->CmdReplace);
    t.CmdMasterPic = control(FraMasterPic->CmdMasterPic);
    t.CmdUnite = control(fraUnite->CmdUnite);
    t.Shape1 = control(FraPrint->Shape1);
    // The line has its own adapter type, which cannot go into layoutControls_, so a separate
    // member keeps it alive for the targets.
    line2Control_ = std::make_unique<LineLayoutControl>(fraUnite->Line2);
    t.Line2 = line2Control_.get();
}

// --- Start-up and shutdown ------------------------------------------------------------

bool frmMain::Form_Load()
{
    // A refusal returns before the help file, caption or settings are touched, and the caller must
    // then not show the window.
    const StartupResult result = runStartup(QCoreApplication::applicationDirPath());
    if (result.refused)
        return false;
    helpFile_ = result.helpFile;
    fraUnite->setKeepFormattingVisible(result.keepFormattingVisible);
    setWindowTitle(result.caption);
    // The rename panel starts on its first pane, whatever the restore selects below.
    for (QWidget* pane : FraBatchRename->Picture1)
        pane->hide();
    // Needs at least one pane in Picture1, because front() on an empty vector is undefined.
    FraBatchRename->Picture1.front()->show();
    // Comes last, so the saved settings are applied on top of the start-up state set above.
    restorePanelsFromSettings();
    return true;
}

void frmMain::restorePanelsFromSettings() { restorePanelSettings(*this, *platform::services().settings); }

void frmMain::Form_Unload() { savePanelsToSettings(); }

void frmMain::savePanelsToSettings() { savePanelSettings(*this, *platform::services().settings); }

// Runs for the window's own close button and for the exit command, which calls close(). The
// settings are saved while the panels still exist to be read.
void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// --- Layout ---------------------------------------------------------------------------

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the client area rather than the window, because its size is what the layout works
    // from. The bars are docked first so that Form_Resize finds them at their new size. The event
    // still goes on to the base class.
    if (watched == client_ && event->type() == QEvent::Resize) {
        dockBars();
        Form_Resize();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::dockBars()
{
    const int width = client_->width();
    // The height depends on the width, so it is worked out anew for each docking.
    const int toolbarHeight =
        std::clamp(Toolbar1->heightForWidth(width), Toolbar1->minimumHeight(), Toolbar1->maximumHeight());
    Toolbar1->setGeometry(0, 0, width, toolbarHeight);
    const int statusHeight =
        std::clamp(StatusBar1->sizeHint().height(), StatusBar1->minimumHeight(), StatusBar1->maximumHeight());
    // The top edge is derived from the clamped height, so the bar ends exactly at the lower edge:
    // in a client area 560 pixels high, a bar of 22 starts at 538. An unclamped height would leave
    // a gap or an overhang whenever Qt enforced the limits itself.
    StatusBar1->setGeometry(0, client_->height() - statusHeight, width, statusHeight);
    // The bars lie over the list and the panel band, whose lower edge they cover.
    Toolbar1->raise();
    // Raised after the toolbar, so the status bar is on top if a very low window makes the two
    // overlap.
    StatusBar1->raise();
}

// Converts the client size from pixels to twips, the layout's unit; at 96 dpi a width of 800
// pixels becomes 12000. The top is 0 because client coordinates already start below the menu bar.
void frmMain::Form_Resize()
{
    layoutTargets_.scaleWidth = platform::pixelsToTwips(client_->width());
    layoutTargets_.scaleHeight = platform::pixelsToTwips(client_->height());
    layoutTargets_.scaleTop = 0;
    layOutMainWindow(layoutTargets_);
}

// --- Panel switching ------------------------------------------------------------------

void frmMain::showPanel(QWidget* frame)
{
    // Nothing is hidden or disabled here: a parked panel keeps its contents and simply lies out of
    // view, at 96 dpi 4000 pixels to the right. A frame that is not in frames_ would leave all of
    // them parked.
    for (QWidget* f : frames_)
        setLeftTwips(f, f == frame ? 0 : kParkedLeft);
}

void frmMain::DeletePicture() { showPanel(fraDeletePicture); }
void frmMain::Convert2HTML() { showPanel(FraConvert); }
void frmMain::PrintPPT() { showPanel(FraPrint); }
void frmMain::SetAbstract() { showPanel(fraAbstract); }
void frmMain::UnitePPT() { showPanel(fraUnite); }
void frmMain::CLock() { showPanel(fraLockDoc); }
void frmMain::DeletePage() { showPanel(fraDeletePage); }
void frmMain::DoHyperlink() { showPanel(fraDoHyperlink); }
void frmMain::BatchRename() { showPanel(FraBatchRename); }
void frmMain::StrReplace() { showPanel(FraReplace); }
void frmMain::MasterPic() { showPanel(FraMasterPic); }
// Serves two toolbar keys, SlideNumber and HeaderFooter.
void frmMain::SlideNumber() { showPanel(fraSlideNumber); }

// --- Document list --------------------------------------------------------------------

void frmMain::RemoveDocument() { LstFile->RemoveDocument(); }
// The toolbar passes 1 to move up and 2 to move down.
void frmMain::ArrangeItem(short Param) { LstFile->ArrangeItem(Param); }
bool frmMain::ListHasItem(QListWidget* List1, const QString& String1)
{
    return doclist::DocumentList::ListHasItem(List1, String1);
}

int frmMain::documentCount() const { return LstFile->count(); }

// An index without an item gives an empty string, which a caller cannot tell from an entry whose
// text is empty.
QString frmMain::documentEntry(int index) const
{
    const QListWidgetItem* item = LstFile->item(index);
    return item ? item->text() : QString();
}

// Empty for a missing item, but also for an entry whose text is itself the real path, since
// setDocumentEntry stores no separate path then. Callers have to fall back on documentEntry in
// that case.
QString frmMain::documentPath(int index) const
{
    const QListWidgetItem* item = LstFile->item(index);
    return item ? item->data(doclist::DocumentList::RealPathRole).toString() : QString();
}

QStringList frmMain::documentEntries() const
{
    QStringList entries;
    for (int i = 0; i < LstFile->count(); ++i)
        entries.append(LstFile->item(i)->text());
    return entries;
}

// An index without an item is ignored silently. Text and stored path are replaced together: when
// the new path displays unchanged, the role is cleared, so a real path from the former entry
// cannot linger.
void frmMain::setDocumentEntry(int index, const QString& path)
{
    if (QListWidgetItem* item = LstFile->item(index)) {
        const QString text = Module1::displayPath(path);
        item->setText(text);
        // The real name stays with the entry where the text shows "?" for its bytes.
        item->setData(doclist::DocumentList::RealPathRole, text == path ? QVariant() : QVariant(path));
    }
}

// --- Status bar and pointer -----------------------------------------------------------

QString frmMain::statusPanel1() const { return statusPanel1_->text(); }
void frmMain::setStatusPanel1(const QString& text) { statusPanel1_->setText(text); }

QString frmMain::statusText() const { return statusPanel1(); }

// Repaints at once, so a progress text appears even while a long operation keeps the event loop
// from running.
void frmMain::setStatusText(const QString& text)
{
    setStatusPanel1(text);
    StatusBar1->repaint();
}

// The text appears when the event loop next handles painting, so it may not show during a blocking
// operation.
void frmMain::setStatusTextWithoutRepaint(const QString& text) { setStatusPanel1(text); }

// Qt stacks override cursors, and each one set needs its own restore. Ignoring a repeated state
// keeps at most one on the stack from here. Calls are not counted: after true, true, false the
// normal pointer is back.
void frmMain::setBusyCursor(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace app
