#pragma once
// The main window's vertical layout: toolbar, document list, the band of operation panels,
// status bar. The list and the panels stretch to the window's width, the list takes the
// height the others leave, and the few panel parts that depend on the width follow it.
//
// The steps work on the controls through LayoutControl, in twips, so they run the same on
// the real widgets and on stand-ins in tests. Every step is one assignment; a value a
// control refuses is skipped and the next step runs.

#include <vector>

namespace app {

// A control's position and size in twips. A setter returns false when the control refuses
// the value (a negative size, say); the control then stays as it was.
class LayoutControl {
public:
    virtual ~LayoutControl() = default;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual bool setLeft(double twips) = 0;
    virtual bool setTop(double twips) = 0;
    virtual bool setWidth(double twips) = 0;
    virtual bool setHeight(double twips) = 0;
};

// A line whose horizontal end point the layout moves.
class LayoutLine {
public:
    virtual ~LayoutLine() = default;
    virtual bool setX2(double twips) = 0;
};

// The height of the panel band, in twips.
inline constexpr double kPanelBandHeight = 3100;
// The width of the window's client area when it opens, in twips: the panels' width then.
inline constexpr double kInitialClientWidth = 11400;

struct MainLayoutTargets {
    // The client area: its scale width, height and top, in twips.
    double scaleWidth = 0;
    double scaleHeight = 0;
    double scaleTop = 0;

    LayoutControl* Toolbar1 = nullptr;
    LayoutControl* StatusBar1 = nullptr;
    LayoutControl* LstFile = nullptr;

    // The reference panel, and the others in the order they are sized.
    LayoutControl* FraConvert = nullptr;
    LayoutControl* FraPrint = nullptr;
    LayoutControl* fraLockDoc = nullptr;
    LayoutControl* fraUnite = nullptr;
    LayoutControl* FraBatchRename = nullptr;
    LayoutControl* FraReplace = nullptr;
    LayoutControl* fraSlideNumber = nullptr;
    LayoutControl* FraMasterPic = nullptr;
    LayoutControl* fraAbstract = nullptr;
    LayoutControl* fraDeletePage = nullptr;
    LayoutControl* fraDoHyperlink = nullptr;
    LayoutControl* fraDeletePicture = nullptr;

    // The rename panel's option panes and its mode frame.
    std::vector<LayoutControl*> Picture1;
    LayoutControl* Frame2 = nullptr;

    // The run buttons; CmdRename gives the size of the others.
    LayoutControl* CmdRename = nullptr;
    LayoutControl* BtnPrint = nullptr;
    LayoutControl* BtnConvert = nullptr;
    LayoutControl* CmdLockDoc = nullptr;
    LayoutControl* CmdSlideNumber = nullptr;
    LayoutControl* CmdReplace = nullptr;
    LayoutControl* CmdMasterPic = nullptr;
    LayoutControl* CmdUnite = nullptr;

    LayoutControl* Shape1 = nullptr;
    LayoutLine* Line2 = nullptr;
};

// Lays out the main window. Every target must be set.
void layOutMainWindow(const MainLayoutTargets& t);

} // namespace app
