/*
 * Builds a group box with two inner frames, one for what the slides show and one for the notes
 * pages, and starts the header and footer run. Changes to the five check boxes all end in one
 * method that decides whether the run button is enabled. The run receives callbacks that read the
 * widgets when called, so the panel must outlive any use of them.
 */
#include "ops/slides/fra_slide_number.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ops/run_button.h"
#include "ops/slides/header_footer_run.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the controls stand, in twips: two frames one above the other, each row a check box
// followed by its text box (or the two slide-number options), the run button to the right.
constexpr double kFrameLeft = 120, kFrameWidth = 9120;
// Tops are relative to the panel. The slides frame ends at 240 + 1560 = 1800, 60 above the notes
// frame.
constexpr double kSlidesTop = 240, kSlidesHeight = 1560, kNotesTop = 1860, kNotesHeight = 1140;
// These are relative to the inner frame. The text column ends at 2220 + 6720 = 8940, leaving 180
// to the frame's right edge at 9120.
constexpr double kBoxLeft = 180, kBoxWidth = 2000, kTextLeft = 2220, kTextWidth = 6720, kRowHeight = 300;
// Rows are 420 apart and 300 high. The third ends at 1470, inside the slides frame's 1560; the
// notes frame is 1140 high and has room for only the first two.
constexpr double kRow1 = 330, kRow2 = 750, kRow3 = 1170;

// A partially checked box would count as off.
bool checkedBox(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

QGroupBox* innerFrame(QWidget* parent, const char* name, const QString& caption, double top, double height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(twipsRect(kFrameLeft, top, kFrameWidth, height));
    return frame;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, double top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRect(kBoxLeft, top, kBoxWidth, kRowHeight));
    return box;
}

QLineEdit* textBox(QWidget* parent, const char* name, double top)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRect(kTextLeft, top, kTextWidth, kRowHeight));
    return box;
}

// Options stand on the first row. Qt makes radio buttons with the same parent exclusive, so both
// must be created in the same frame for one to clear the other.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption, double left)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twipsRect(left, kRow1, 2200, kRowHeight));
    return button;
}

} // namespace

// Builds the frames before the controls inside them, since each control takes its frame as parent,
// and connects the signals only once every widget exists.
FraSlideNumber::FraSlideNumber(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量设置页眉页脚  插入/取消幻灯片编号"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraSlideNumber"));

    fraHeaderFooter = innerFrame(this, "fraHeaderFooter", QStringLiteral("幻灯片包含内容"), kSlidesTop, kSlidesHeight);
    ChkSliderNumber = checkBox(fraHeaderFooter, "ChkSliderNumber", QStringLiteral("设置幻灯片编号："), kRow1);
    // Set before the signal is connected, so this change runs no handler. The direct call at the
    // end of the constructor does that work instead.
    ChkSliderNumber->setChecked(true);
    OptSlideNumberY = option(fraHeaderFooter, "OptSlideNumberY", QStringLiteral("插入幻灯片编号"), kTextLeft);
    // The second option starts at 2220 + 2400 = 4620, 200 after the first one ends at 4420.
    OptSlideNumberN = option(fraHeaderFooter, "OptSlideNumberN", QStringLiteral("取消幻灯片编号"), kTextLeft + 2400);
    OptSlideNumberY->setChecked(true);
    ChkFooter = checkBox(fraHeaderFooter, "ChkFooter", QStringLiteral("设置页脚："), kRow2);
    txtFooter = textBox(fraHeaderFooter, "txtFooter", kRow2);
    ChkDateTime = checkBox(fraHeaderFooter, "ChkDateTime", QStringLiteral("日期和时间："), kRow3);
    txtHeaderDateTime = textBox(fraHeaderFooter, "txtHeaderDateTime", kRow3);

    fraNote = innerFrame(this, "fraNote", QStringLiteral("备注和讲义 页面包含内容"), kNotesTop, kNotesHeight);
    ChkNoteHeader = checkBox(fraNote, "ChkNoteHeader", QStringLiteral("页眉："), kRow1);
    txtNoteHeader = textBox(fraNote, "txtNoteHeader", kRow1);
    ChkNoteFooter = checkBox(fraNote, "ChkNoteFooter", QStringLiteral("页脚："), kRow2);
    txtNoteFooter = textBox(fraNote, "txtNoteFooter", kRow2);

    CmdSlideNumber = makeRunButton(this, "CmdSlideNumber", QStringLiteral("处理(&R)"), [this] { CmdSlideNumber_Click(); });

    connect(ChkSliderNumber, &QCheckBox::stateChanged, this, [this] { ChkSliderNumber_Click(); });
    connect(ChkFooter, &QCheckBox::stateChanged, this, [this] { ChkFooter_Click(); });
    connect(ChkDateTime, &QCheckBox::stateChanged, this, [this] { ChkDateTime_Click(); });
    connect(ChkNoteHeader, &QCheckBox::stateChanged, this, [this] { ChkNoteHeader_Click(); });
    connect(ChkNoteFooter, &QCheckBox::stateChanged, this, [this] { ChkNoteFooter_Click(); });
    // As the main window's load does: the options follow the slide-number box from the start.
    ChkSliderNumber_Click();
}

// Any one of the five boxes is enough. A new section has to be added to this condition, and its
// box connected to a handler that calls this method.
void FraSlideNumber::updateRunButton()
{
    CmdSlideNumber->setEnabled(checkedBox(ChkSliderNumber) || checkedBox(ChkFooter) || checkedBox(ChkDateTime) ||
                               checkedBox(ChkNoteHeader) || checkedBox(ChkNoteFooter));
}

void FraSlideNumber::ChkSliderNumber_Click()
{
    // Disabling keeps the selection, so checking the box again brings the same choice back.
    const bool on = checkedBox(ChkSliderNumber);
    OptSlideNumberY->setEnabled(on);
    OptSlideNumberN->setEnabled(on);
    updateRunButton();
}

// These four boxes change nothing but the run button. Their text boxes stay enabled, so a text can
// be typed before its box is checked.
void FraSlideNumber::ChkFooter_Click() { updateRunButton(); }
void FraSlideNumber::ChkDateTime_Click() { updateRunButton(); }
void FraSlideNumber::ChkNoteHeader_Click() { updateRunButton(); }
void FraSlideNumber::ChkNoteFooter_Click() { updateRunButton(); }

// No input checks are passed to the run, so a checked box with an empty text box hands on an empty
// text.
void FraSlideNumber::CmdSlideNumber_Click()
{
    slides::HeaderFooterInputs in;
    in.slideNumber = [this] { return checkedBox(ChkSliderNumber); };
    // Reading one option is enough because the two exclude each other: false means the numbers are
    // to be hidden. It matters only while the slide number box is checked.
    in.showSlideNumber = [this] { return OptSlideNumberY->isChecked(); };
    in.footer = [this] { return checkedBox(ChkFooter); };
    in.footerText = [this] { return txtFooter->text(); };
    in.dateTime = [this] { return checkedBox(ChkDateTime); };
    in.dateText = [this] { return txtHeaderDateTime->text(); };
    in.noteHeader = [this] { return checkedBox(ChkNoteHeader); };
    in.noteHeaderText = [this] { return txtNoteHeader->text(); };
    in.noteFooter = [this] { return checkedBox(ChkNoteFooter); };
    in.noteFooterText = [this] { return txtNoteFooter->text(); };
    startRun(host_, slides::headerFooterRun(in), CmdSlideNumber);
}

} // namespace ops
