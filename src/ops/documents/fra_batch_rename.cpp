#include "ops/documents/fra_batch_rename.h"

#include "ops/batch_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "ops/documents/rename_rules.h"
#include "ops/documents/rename_run.h"
#include "ops/run_button.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the mode frame and the panes stand, in twips; the panes lie on top of each other.
constexpr double kFrameLeft = 120, kFrameTop = 240, kFrameWidth = 6000, kFrameHeight = 600;
constexpr double kPaneLeft = 120, kPaneTop = 960, kPaneWidth = 9000, kPaneHeight = 1900;
// The two rows of a pane: boxes are 330 high, labels stand 30 lower than the boxes.
constexpr double kRow1 = 60, kRow2 = 540, kBoxHeight = 330, kLabelDrop = 30, kLabelHeight = 270;

const QString kDigitsMessage = QStringLiteral("请输入数字！");

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, double left, double row, double width)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setGeometry(twipsRect(left, row + kLabelDrop, width, kLabelHeight));
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text, double left, double row, double width)
{
    auto* b = named(new QLineEdit(text, parent), name);
    b->setGeometry(twipsRect(left, row, width, kBoxHeight));
    return b;
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, double left, double row, double width)
{
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    c->setGeometry(twipsRect(left, row, width, kBoxHeight));
    return c;
}

void info(const QString& text)
{
    platform::services().messageBox->MsgBox(text, platform::vbOKOnly | platform::vbInformation, platform::kAppTitle);
}

} // namespace

FraBatchRename::FraBatchRename(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量更名"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraBatchRename"));

    Frame2 = named(new QGroupBox(QStringLiteral("  改名类型  "), this), "Frame2");
    Frame2->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    Option1 = named(new QRadioButton(QStringLiteral("替代字符"), Frame2), "Option1");
    Option1->setGeometry(twipsRect(120, 240, 1560, 300));
    Option2 = named(new QRadioButton(QStringLiteral("大小写改写"), Frame2), "Option2");
    Option2->setGeometry(twipsRect(1800, 240, 1800, 300));
    Option3 = named(new QRadioButton(QStringLiteral("插入删除"), Frame2), "Option3");
    Option3->setGeometry(twipsRect(3720, 240, 1560, 300));

    for (int i = 0; i < 3; ++i) {
        auto* pane = new QFrame(this);
        pane->setObjectName(QStringLiteral("Picture1%1").arg(i));
        pane->setGeometry(twipsRect(kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight));
        Picture1.append(pane);
    }
    buildReplacePane(Picture1[0]);
    buildInsertDeletePane(Picture1[1]);
    buildCasePane(Picture1[2]);

    CmdRename = makeRunButton(this, "CmdRename", QStringLiteral("改名(&R)"), [this] { CmdRename_Click(); });

    // The handlers follow the values, whether the user or the program sets them.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) Option3_Click(); });
    connect(OptInsert, &QRadioButton::toggled, this, [this](bool on) { if (on) OptInsert_Click(); });
    connect(OptDelete, &QRadioButton::toggled, this, [this](bool on) { if (on) OptDelete_Click(); });
    for (int i = 0; i < 2; ++i) {
        QComboBox* positions = CmbRenameInsertPos[i];
        connect(positions, &QComboBox::currentIndexChanged, this, [this, i] { CmbRenameInsertPos_Click(i); });
        // Picking the item already shown changes no index but still chooses the row.
        connect(positions, &QComboBox::activated, this, [this, i] { CmbRenameInsertPos_Click(i); });
    }

    // As designed: replacing characters, and inside insert or delete the insert row.
    Option1->setChecked(true);
    OptInsert->setChecked(true);
}

void FraBatchRename::buildReplacePane(QFrame* pane)
{
    Label10 = label(pane, "Label10", QStringLiteral("把主文件名中的"), 0, kRow1, 1380);
    txtSChar = box(pane, "txtSChar", QString(), 1440, kRow1, 2100);
    Label5 = label(pane, "Label5", QStringLiteral("替代为"), 3660, kRow1, 720);
    txtRChar = box(pane, "txtRChar", QString(), 4440, kRow1, 2100);
    ChkReplaceAll = named(new QCheckBox(QStringLiteral("替代所有子串"), pane), "ChkReplaceAll");
    ChkReplaceAll->setGeometry(twipsRect(0, kRow2, 3000, kBoxHeight));
}

void FraBatchRename::buildCasePane(QFrame* pane)
{
    const QStringList rules = {documents::kCaseKeep, documents::kCaseUpper, documents::kCaseLower};
    Label8 = label(pane, "Label8", QStringLiteral("主文件名部分："), 0, kRow1, 1500);
    CmbPrefix = list(pane, "CmbPrefix", rules, 1560, kRow1, 1800);
    Label9 = label(pane, "Label9", QStringLiteral("后缀名部分："), 3600, kRow1, 1320);
    CmbSuffix = list(pane, "CmbSuffix", rules, 4980, kRow1, 1800);
    // Nothing is chosen until the user picks a rule.
    CmbPrefix->setCurrentIndex(-1);
    CmbSuffix->setCurrentIndex(-1);
}

void FraBatchRename::buildInsertDeletePane(QFrame* pane)
{
    const QStringList directions = {QStringLiteral("正数"), QStringLiteral("倒数")};
    OptInsert = named(new QRadioButton(QStringLiteral("主文件名（前缀）位置"), pane), "OptInsert");
    OptInsert->setGeometry(twipsRect(0, kRow1, 2700, kBoxHeight));
    CmbRenameInsertPos.append(list(pane, "CmbRenameInsertPos0", directions, 2760, kRow1, 960));
    txtInsertPos = box(pane, "txtInsertPos", QStringLiteral("1"), 3780, kRow1, 600);
    lblRenamePos = label(pane, "lblRenamePos", QStringLiteral("之后插入字符"), 4440, kRow1, 1440);
    TxtInsert = box(pane, "TxtInsert", QString(), 5940, kRow1, 2700);
    TxtInsert->setMaxLength(100);

    OptDelete = named(new QRadioButton(QStringLiteral("主文件（前缀）位置"), pane), "OptDelete");
    OptDelete->setGeometry(twipsRect(0, kRow2, 2700, kBoxHeight));
    CmbRenameInsertPos.append(list(pane, "CmbRenameInsertPos1", directions, 2760, kRow2, 960));
    TxtDeletePos = box(pane, "TxtDeletePos", QStringLiteral("1"), 3780, kRow2, 600);
    lblRenamePos2 = label(pane, "lblRenamePos2", QStringLiteral("之后删除字符数"), 4440, kRow2, 1440);
    TxtDelete = box(pane, "TxtDelete", QStringLiteral("0"), 5940, kRow2, 600);
    Label4 = label(pane, "Label4", QStringLiteral("个"), 6600, kRow2, 300);
    Label4->installEventFilter(this);

    // The position and count boxes take digits only; an input method would bypass the key
    // filter, and digits need none.
    for (QLineEdit* digits : {txtInsertPos, TxtDeletePos, TxtDelete}) {
        digits->setAttribute(Qt::WA_InputMethodEnabled, false);
        digits->installEventFilter(this);
    }
}

// --- Handlers -------------------------------------------------------------------------

void FraBatchRename::showPane(int index)
{
    for (int i = 0; i < Picture1.size(); ++i)
        Picture1[i]->setVisible(i == index);
}

void FraBatchRename::select(QRadioButton* option, void (FraBatchRename::*handler)())
{
    if (option->isChecked())
        (this->*handler)();
    else
        option->setChecked(true); // its toggled signal runs the handler
}

void FraBatchRename::Option1_Click()
{
    CmdRename->setEnabled(true);
    showPane(0);
}

void FraBatchRename::Option2_Click()
{
    const bool nothingToChange =
        CmbPrefix->currentText() == documents::kCaseKeep && CmbSuffix->currentText() == documents::kCaseKeep;
    CmdRename->setEnabled(!(Option2->isChecked() && nothingToChange));
    showPane(2);
}

void FraBatchRename::Option3_Click()
{
    CmdRename->setEnabled(true);
    showPane(1);
    if (OptInsert->isChecked()) {
        TxtDeletePos->setEnabled(false);
        TxtDelete->setEnabled(false);
    } else {
        TxtInsert->setEnabled(false);
        txtInsertPos->setEnabled(false);
    }
}

void FraBatchRename::OptInsert_Click()
{
    TxtDelete->setEnabled(false);
    TxtDeletePos->setEnabled(false);
    txtInsertPos->setEnabled(true);
    TxtInsert->setEnabled(true);
}

void FraBatchRename::OptDelete_Click()
{
    TxtDelete->setEnabled(true);
    TxtDeletePos->setEnabled(true);
    TxtInsert->setEnabled(false);
    txtInsertPos->setEnabled(false);
}

void FraBatchRename::CmbRenameInsertPos_Click(int Index)
{
    const bool fromEnd = CmbRenameInsertPos[Index]->currentIndex() == 1;
    if (Index == 0) {
        lblRenamePos->setText(fromEnd ? QStringLiteral("之前插入字符") : QStringLiteral("之后插入字符"));
        select(OptInsert, &FraBatchRename::OptInsert_Click);
    } else {
        lblRenamePos2->setText(fromEnd ? QStringLiteral("之前删除字符数") : QStringLiteral("之后删除字符数"));
        select(OptDelete, &FraBatchRename::OptDelete_Click);
    }
}

void FraBatchRename::Label4_Click() { SelectOptDelete(); }

void FraBatchRename::SelectOptDelete()
{
    if (!OptDelete->isChecked())
        OptDelete->setChecked(true);
}

bool FraBatchRename::filterDigitKey(QLineEdit* box, QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys that type nothing (arrows, Delete, Home) and control characters (Backspace,
    // Enter, the clipboard shortcuts) are no characters for the box; digits go in.
    if (typed.isEmpty() || typed[0].category() == QChar::Other_Control)
        return false;
    if (typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'))
        return false;
    if (box != txtInsertPos)
        info(kDigitsMessage);
    return true;
}

bool FraBatchRename::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == txtInsertPos || watched == TxtDeletePos || watched == TxtDelete))
        return filterDigitKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label4_Click();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

// --- The run --------------------------------------------------------------------------

namespace {

// The check of a position or count box: its text must be a whole number from 0 to 32767.
// Typing keeps it to digits, so only pasting gets anything else in.
InputCheck numberCheck(QLineEdit* box)
{
    return InputCheck::refusal([box] { return documents::wholeNumber(box->text()).has_value(); }, kDigitsMessage,
                               platform::vbInformation, [box] { box->setFocus(); });
}

int number(const QLineEdit* box) { return documents::wholeNumber(box->text()).value_or(0); }

} // namespace

void FraBatchRename::CmdRename_Click()
{
    using documents::RenameKind;
    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要改名的文档！");
    // The run works on the files: no presentation, no progress text, no busy pointer, no
    // disabled control and no log; every entry is looked at, blank or not.
    p.OpensPresentations = false;
    p.ShowsBusyCursor = false;
    p.ProgressTemplate = {};
    p.SkipBlankEntries = false;
    p.ReadOnlyMode = ReadOnlyTreatment::None;
    p.LogsErrors = false;
    p.CompletionMessage = QStringLiteral("处理完成！");

    // The new names read the panel's boxes, which hold still while the run lasts (its
    // messages are modal).
    documents::RenamePlan plan;
    std::vector<InputCheck>& checks = p.ValidateInputs;
    if (Option2->isChecked()) {
        const QString prefix = CmbPrefix->currentText(), suffix = CmbSuffix->currentText();
        // Both parts kept as they are: the run does nothing at all.
        checks.push_back(InputCheck::silent(
            [prefix, suffix] { return prefix != documents::kCaseKeep || suffix != documents::kCaseKeep; }));
        plan.kind = RenameKind::ChangeCase;
        plan.newName = [prefix, suffix](const QString& base, const QString& extension) -> std::optional<QString> {
            return documents::applyCaseRule(base, prefix) + documents::applyCaseRule(extension, suffix);
        };
    } else if (Option3->isChecked() && OptInsert->isChecked()) {
        checks.push_back(InputCheck::silent([this] { return !TxtInsert->text().isEmpty(); }));
        checks.push_back(InputCheck::refusal([this] { return !documents::HasInvalidChar(TxtInsert->text()); },
                                             documents::invalidCharMessage(), platform::vbInformation,
                                             [this] { TxtInsert->setFocus(); }));
        checks.push_back(InputCheck::refusal([this] { return !txtInsertPos->text().isEmpty(); },
                                             QStringLiteral("请输入插入文件名的位置！"), platform::vbInformation,
                                             [this] { txtInsertPos->setFocus(); }));
        checks.push_back(numberCheck(txtInsertPos));
        plan.kind = RenameKind::Insert;
        plan.newName = [this](const QString& base, const QString& extension) -> std::optional<QString> {
            const std::optional<QString> inserted = documents::insertIntoName(
                base, TxtInsert->text(), number(txtInsertPos), CmbRenameInsertPos[0]->currentIndex() != 0);
            return inserted ? std::optional<QString>(*inserted + extension) : std::nullopt;
        };
    } else if (Option3->isChecked()) {
        checks.push_back(InputCheck::silent(
            [this] { return !TxtDelete->text().trimmed().isEmpty() && !TxtDeletePos->text().trimmed().isEmpty(); }));
        checks.push_back(numberCheck(TxtDelete));
        checks.push_back(InputCheck::silent([this] { return number(TxtDelete) > 0; }));
        checks.push_back(numberCheck(TxtDeletePos));
        plan.kind = RenameKind::Delete;
        plan.newName = [this](const QString& base, const QString& extension) -> std::optional<QString> {
            return documents::deleteFromName(base, number(TxtDeletePos), number(TxtDelete),
                                             CmbRenameInsertPos[1]->currentIndex() != 0) +
                   extension;
        };
    } else {
        checks.push_back(InputCheck::refusal([this] { return !documents::HasInvalidChar(txtRChar->text()); },
                                             documents::invalidCharMessage()));
        checks.push_back(InputCheck::refusal([this] { return !txtSChar->text().isEmpty(); },
                                             QStringLiteral("没有输入文件名中要替代的字符！"),
                                             platform::vbOKOnly | platform::vbQuestion, [this] { txtSChar->setFocus(); }));
        plan.kind = RenameKind::Replace;
        plan.newName = [this](const QString& base, const QString& extension) -> std::optional<QString> {
            return documents::replaceInName(base, txtSChar->text(), txtRChar->text(), ChkReplaceAll->isChecked()) +
                   extension;
        };
    }
    p.Action = documents::renameAction(std::move(plan));
    BatchRun(host_, std::move(p)).execute();
}

} // namespace ops
