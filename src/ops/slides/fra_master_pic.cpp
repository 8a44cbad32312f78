/*
 * Builds a group box with two independent sections, one for a background picture and one for a
 * master picture, and starts the run that applies them. Check box signals lead to handlers that
 * enable or disable the matching inputs and the shared run button. Both browse buttons go through
 * one dialog helper that fills a path box, and an event filter limits typing in the three number
 * boxes. The run gets callbacks that read the widgets when called, not values, so the panel has to
 * outlive any use of them.
 */
#include "ops/slides/fra_master_pic.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ops/line_control.h"
#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "ops/slides/master_picture_run.h"
#include "platform/common_dialog.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the controls stand, in twips: the background section above the line, the master
// picture section below it, the run button at the top right.
constexpr double kLeft = 240, kIndent = 480, kRowHeight = 300;
// Tops are relative to the panel. A row is 300 high, so the picture row ends at 1320 + 300 = 1620,
// 120 above the position row at 1740.
constexpr double kBgTop = 360, kSkipTop = 720, kLineTop = 1140, kPicTop = 1320, kPositionTop = 1740, kClearTop = 2160;
// The path box ends at 2700 + 5400 = 8100, which leaves 60 before the browse button. Changing one
// of these means checking the others.
constexpr double kPathLeft = 2700, kPathWidth = 5400, kBrowseLeft = 8160, kBrowseWidth = 450;

// This is the character code that the key event's text carries, not a Qt::Key value, because the
// filter compares characters.
constexpr int kBackspace = 8;
// OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES
constexpr int kPictureDialogFlags = 0x281000;

// Only the fully checked state counts; a partially checked box would read as off.
bool checkedBox(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

// Positions are in twips and converted here, so callers never deal in pixels. The parent owns the
// new widget, and the same holds for the helpers below; nothing here is deleted by hand.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, double left, double top, double width)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRect(left, top, width, kRowHeight));
    return box;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& text, double left, double top, double width)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRect(left, top, width, kRowHeight));
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, double left, double top, double width)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(twipsRect(left, top, width, kRowHeight));
    return l;
}

QPushButton* browseButton(QWidget* parent, const char* name, double top)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twipsRect(kBrowseLeft, top, kBrowseWidth, kRowHeight));
    return button;
}

// Works on single character codes: '7' (55) comes back as 55, while '.' (46) and '-' (45) give 0.
// Typing can therefore produce only whole numbers without a sign.
int digitsOnly(int KeyAscii)
{
    if (KeyAscii == kBackspace || (KeyAscii >= '0' && KeyAscii <= '9'))
        return KeyAscii;
    return 0;
}

} // namespace

// Creates every widget first, then sets the disabled starting state, and connects the signals
// last. The handlers use the widget pointers without checking them, so each one must be assigned
// before a signal can arrive.
FraMasterPic::FraMasterPic(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量设置图片"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraMasterPic"));

    ChkBackground = checkBox(this, "ChkBackground", QStringLiteral("批量设置背景图片："), kLeft, kBgTop, 2400);
    txtBgPath = textBox(this, "txtBgPath", QString(), kPathLeft, kBgTop, kPathWidth);
    CmdBgPath = browseButton(this, "CmdBgPath", kBgTop);
    ChkSkipMasterPic = checkBox(this, "ChkSkipMasterPic", QStringLiteral("幻灯片不显示位于母版里的背景图形"), kIndent,
                                kSkipTop, 5000);

    Line1 = new LineControl(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    // The line runs from 240 to 8160 + 450 = 8610, the right edge of the browse buttons.
    Line1->setPoints(kLeft, kLineTop, kBrowseLeft + kBrowseWidth, kLineTop);

    ChkMasterPic = checkBox(this, "ChkMasterPic", QStringLiteral("批量插入母版图像文件："), kLeft, kPicTop, 2400);
    txtMasterPicPath = textBox(this, "txtMasterPicPath", QString(), kPathLeft, kPicTop, kPathWidth);
    CmdMasterPicPath = browseButton(this, "CmdMasterPicPath", kPicTop);
    Label14 = label(this, "Label14", QStringLiteral("设置图像位置：左边距："), kIndent, kPositionTop, 2160);
    // The starting offsets are 100 from the left and 200 from the top, both in points, unlike the
    // twips used for the layout. The width box starts empty.
    txtLeft = textBox(this, "txtLeft", QStringLiteral("100"), kPathLeft, kPositionTop, 800);
    Label15 = label(this, "Label15", QStringLiteral("顶边距："), 3600, kPositionTop, 780);
    txtTop = textBox(this, "txtTop", QStringLiteral("200"), 4400, kPositionTop, 800);
    ChkPicManual = checkBox(this, "ChkPicManual", QStringLiteral("手工调整图像宽度："), 5400, kPositionTop, 2000);
    txtPicWidth = textBox(this, "txtPicWidth", QString(), 7440, kPositionTop, 800);
    ChkClearMaster = checkBox(this, "ChkClearMaster", QStringLiteral("清空原母版内容"), kIndent, kClearTop, 3000);

    CmdMasterPic = makeRunButton(this, "CmdMasterPic", QStringLiteral("处理(&R)"), [this] { CmdMasterPic_Click(); });

    // Every input but the two section boxes starts disabled, the run button included; the
    // handlers keep them in step with the boxes from then on.
    for (QWidget* w : std::initializer_list<QWidget*>{txtBgPath, CmdBgPath, ChkSkipMasterPic, txtMasterPicPath,
                                                      CmdMasterPicPath, txtLeft, txtTop, ChkPicManual, txtPicWidth,
                                                      ChkClearMaster, CmdMasterPic})
        w->setEnabled(false);

    // The lambdas take no argument, so the new state is dropped and each handler reads it back
    // from its box. That lets a handler also be called directly.
    connect(ChkBackground, &QCheckBox::stateChanged, this, [this] { ChkBackground_Click(); });
    connect(ChkMasterPic, &QCheckBox::stateChanged, this, [this] { ChkMasterPic_Click(); });
    connect(ChkPicManual, &QCheckBox::stateChanged, this, [this] { ChkPicManual_Click(); });
    connect(CmdBgPath, &QPushButton::clicked, this, [this] { CmdBgPath_Click(); });
    connect(CmdMasterPicPath, &QPushButton::clicked, this, [this] { CmdMasterPicPath_Click(); });
    // The panel itself is the filter and sees key presses before the boxes do. A further number
    // box needs to be added here and to the tests in eventFilter.
    for (QLineEdit* box : {txtLeft, txtTop, txtPicWidth})
        box->installEventFilter(this);
}

// One section is enough to allow a run. Both section handlers call this, because either one may be
// switching off the last checked section.
void FraMasterPic::updateRunButton()
{
    CmdMasterPic->setEnabled(checkedBox(ChkMasterPic) || checkedBox(ChkBackground));
}

// Disabling leaves the path and the skip option as they are, so checking the box again brings back
// the earlier input.
void FraMasterPic::ChkBackground_Click()
{
    const bool on = checkedBox(ChkBackground);
    CmdBgPath->setEnabled(on);
    txtBgPath->setEnabled(on);
    ChkSkipMasterPic->setEnabled(on);
    updateRunButton();
}

// Switches the whole master section together and then recomputes the run button, which must stay
// enabled while the background section is still checked.
void FraMasterPic::ChkMasterPic_Click()
{
    const bool on = checkedBox(ChkMasterPic);
    for (QWidget* w : std::initializer_list<QWidget*>{txtMasterPicPath, CmdMasterPicPath, txtLeft, txtTop, ChkPicManual})
        w->setEnabled(on);
    updateRunButton();
    // The width box follows its own check box only, which keeps its value when disabled.
    ChkClearMaster->setEnabled(on);
}

void FraMasterPic::ChkPicManual_Click()
{
    txtPicWidth->setEnabled(checkedBox(ChkPicManual));
}

// The three KeyPress methods share one rule but stay separate, so the filter can ask the method
// that belongs to the box and one box's rule can change alone.
int FraMasterPic::txtLeft_KeyPress(int KeyAscii)
{
    return digitsOnly(KeyAscii);
}

int FraMasterPic::txtTop_KeyPress(int KeyAscii)
{
    return digitsOnly(KeyAscii);
}

int FraMasterPic::txtPicWidth_KeyPress(int KeyAscii)
{
    return digitsOnly(KeyAscii);
}

// Returning true swallows the key, and returning false lets the box handle it. Events other than
// key presses, and objects other than the three number boxes, go to the base class.
bool FraMasterPic::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != txtLeft && watched != txtTop && watched != txtPicWidth))
        return QGroupBox::eventFilter(watched, event);
    // The text is used rather than the key number, so keyboard layout and Shift are already
    // applied. Text of several characters is swallowed whole, since it cannot be tested as one
    // code.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // A key that types no character (an arrow, Delete, Home) reaches the box as it is.
    if (typed.size() != 1)
        return typed.size() > 1;
    const int code = typed[0].unicode();
    // Picks the handler by box. A '5' returns 53, so the filter returns false and the digit is
    // entered; an 'a' returns 0, so the filter returns true and the key is dropped.
    const int kept = watched == txtLeft  ? txtLeft_KeyPress(code)
                     : watched == txtTop ? txtTop_KeyPress(code)
                                         : txtPicWidth_KeyPress(code);
    return kept == 0;
}

// The dialog belongs to the host and is shared, so title, file name, flags and filter are set
// before each showing rather than relying on what an earlier user left there.
void FraMasterPic::choosePicture(const QString& title, const QString& filter, QLineEdit* target)
{
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.DialogTitle = title;
    // The empty name is what makes a cancel recognisable below. Without it, the path left from an
    // earlier choice would be copied into the target box.
    dialog.FileName = QString();
    dialog.Flags = kPictureDialogFlags;
    dialog.Filter = filter;
    try {
        dialog.ShowOpen();
    } catch (const std::exception&) {
        // An exception from the dialog is treated like a cancel: the target keeps its path and
        // nothing is reported.
        return;
    }
    // Cancelling leaves the box as it was.
    if (!dialog.FileName.isEmpty())
        target->setText(dialog.FileName);
}

// The filter offers .jpg files only, while the background dialog also offers .bmp.
void FraMasterPic::CmdMasterPicPath_Click()
{
    choosePicture(QStringLiteral("选择要插入母版的图像文件："), QStringLiteral("Microsft PowerPoint文件(*.jpg)|*.jpg"),
                  txtMasterPicPath);
}

void FraMasterPic::CmdBgPath_Click()
{
    choosePicture(QStringLiteral("选择要设置为背景的图像文件："),
                  QStringLiteral("Microsft PowerPoint文件(*.jpg;*.bmp)|*.jpg;*.bmp"), txtBgPath);
}

// Collects the inputs as callbacks, so the panel's state is read when the run asks for it and not
// at the moment of the click.
void FraMasterPic::CmdMasterPic_Click()
{
    slides::MasterPictureInputs in;
    in.masterPicture = [this] { return checkedBox(ChkMasterPic); };
    in.masterPicturePath = [this] { return txtMasterPicPath->text(); };
    in.clearMaster = [this] { return checkedBox(ChkClearMaster); };
    in.leftText = [this] { return txtLeft->text(); };
    in.topText = [this] { return txtTop->text(); };
    in.manualWidth = [this] { return checkedBox(ChkPicManual); };
    in.widthText = [this] { return txtPicWidth->text(); };
    in.background = [this] { return checkedBox(ChkBackground); };
    in.backgroundPath = [this] { return txtBgPath->text(); };
    in.hideMasterShapes = [this] { return checkedBox(ChkSkipMasterPic); };
    // Each condition is true when its input is acceptable: the section is off, or its path is not
    // blank. A checked section with a path of two spaces trims to an empty text, so its condition
    // is false and its message applies.
    startRun(host_, slides::masterPictureRun(in), CmdMasterPic,
             {InputCheck::refusal([this] { return !checkedBox(ChkMasterPic) || !txtMasterPicPath->text().trimmed().isEmpty(); },
                                  QStringLiteral("请选择要插入母版的图像文件！")),
              InputCheck::refusal([this] { return !checkedBox(ChkBackground) || !txtBgPath->text().trimmed().isEmpty(); },
                                  QStringLiteral("请选择要设置为背景的图像文件！"))});
}

} // namespace ops
