#pragma once
// The main window: toolbar, menus, the document list, the band of twelve operation panels
// of which one is in view, and the status bar. It hosts the panels (ops::PanelHost) and
// owns what they share: the document list, the status text, the file dialog and the busy
// pointer.

#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "app/main_layout.h"
#include "ops/panel_host.h"
#include "platform/common_dialog.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;

namespace doclist {
class DocumentList;
}

namespace ops {
class FraAbstract;
class FraBatchRename;
class FraConvert;
class FraDeletePage;
class FraDeletePicture;
class FraDoHyperlink;
class FraLockDoc;
class FraMasterPic;
class FraPrint;
class FraReplace;
class FraSlideNumber;
class FraUnite;
} // namespace ops

namespace app {

class Toolbar;

class frmMain : public QMainWindow, public ops::PanelHost {
    Q_OBJECT
public:
    // Where a parked panel stands: far to the right, outside any window.
    static constexpr double kParkedLeft = 60000;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load handler, run once before the window is first shown. False when the program
    // must end at once (no usable presentation application); the window is then never shown.
    bool Form_Load();
    // Lays the window out; runs on show and after every size change.
    void Form_Resize();
    // The unload handler, run when the window closes.
    void Form_Unload();

    // The panel switchers: each brings its panel into view and parks the other eleven.
    void DeletePicture();
    void Convert2HTML();
    void PrintPPT();
    void SetAbstract();
    void UnitePPT();
    void CLock();
    void DeletePage();
    void DoHyperlink();
    void BatchRename();
    void StrReplace();
    void MasterPic();
    void SlideNumber();

    void CreateStat();
    void ImportDocuments2Recent();

    // Document list commands.
    void RemoveDocument();
    void ArrangeItem(short Param);
    bool ListHasItem(QListWidget* List1, const QString& String1);

    // Toolbar events.
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void Toolbar1_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, float x, float y);

    // Menu events.
    void mnuExit_Click();
    void mnuBtnCaption_Click();
    void mnuOption_Click();
    void mnuAbout_Click();

    // The help file that F1 and the help button open.
    QString helpFile() const { return helpFile_; }
    void setHelpFile(const QString& path) { helpFile_ = path; }
    // Opens the help file in the help viewer.
    void showHelp();

    // The client area: everything between the menu bar and the window's lower edge. Its
    // size is the window's scale width and height.
    QWidget* clientArea() const { return client_; }
    // The twelve panels, in the order of the panel table.
    const std::vector<QWidget*>& panelFrames() const { return frames_; }
    // The first status-bar panel, written without forcing a repaint (hover help).
    QString statusPanel1() const;
    void setStatusPanel1(const QString& text);

    // ops::PanelHost
    int documentCount() const override;
    QString documentEntry(int index) const override;
    QString documentPath(int index) const override;
    QStringList documentEntries() const override;
    void setDocumentEntry(int index, const QString& path) override;
    QString statusText() const override;
    void setStatusText(const QString& text) override;
    void setStatusTextWithoutRepaint(const QString& text) override;
    platform::CommonDialog& commonDialog() override { return CommonDialog1; }
    void setBusyCursor(bool busy) override;

    // The shared file dialog; declared before the list, which keeps a reference to it.
    platform::CommonDialog CommonDialog1;

    Toolbar* Toolbar1 = nullptr;
    doclist::DocumentList* LstFile = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuBtnCaption = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction* mnuOption = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;

    ops::FraConvert* FraConvert = nullptr;
    ops::FraBatchRename* FraBatchRename = nullptr;
    ops::FraUnite* fraUnite = nullptr;
    ops::FraReplace* FraReplace = nullptr;
    ops::FraPrint* FraPrint = nullptr;
    ops::FraLockDoc* fraLockDoc = nullptr;
    ops::FraSlideNumber* fraSlideNumber = nullptr;
    ops::FraMasterPic* FraMasterPic = nullptr;
    ops::FraAbstract* fraAbstract = nullptr;
    ops::FraDeletePage* fraDeletePage = nullptr;
    ops::FraDoHyperlink* fraDoHyperlink = nullptr;
    ops::FraDeletePicture* fraDeletePicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createStatusBar();
    void createPanels();
    void createLayoutTargets();
    // Places the toolbar along the top and the status bar along the bottom of the client
    // area, each as high as it needs.
    void dockBars();
    // Puts `frame` at left 0 and every other panel at kParkedLeft.
    void showPanel(QWidget* frame);
    // Brings back the last panel and the panel parameters from the settings store.
    void restorePanelsFromSettings();
    // Saves the pressed panel button and the panel parameters to the settings store.
    void savePanelsToSettings();
    // Empties the desktop's list of recently used documents.
    void ClearRecentDocuments();

    QWidget* client_ = nullptr;
    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    std::vector<QWidget*> frames_;
    QString helpFile_;
    bool busy_ = false;

    std::vector<std::unique_ptr<LayoutControl>> layoutControls_;
    std::unique_ptr<LayoutLine> line2Control_;
    MainLayoutTargets layoutTargets_;
};

} // namespace app
