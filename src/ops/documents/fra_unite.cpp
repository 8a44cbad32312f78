#include "ops/documents/fra_unite.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/module1.h"
#include "ops/documents/slide_insertion.h"
#include "ops/documents/slide_merge.h"
#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "platform/common_dialog.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the controls stand, in twips: the merge half above Line2 (at 1500), the insert half
// below it; both run buttons in the run button column.
constexpr double kLeft = 240, kIndent = 600, kRowHeight = 300, kBoxHeight = 330, kBrowseWidth = 450;
constexpr double kBrowseLeft = 8760, kBoxRight = 8700;
constexpr double kMergeTop = 300, kOutputTop = 720, kOutputLabelWidth = 2700;
constexpr double kInsertTop = 1650, kInsertDocTop = 2040, kInsertLabelWidth = 1900, kPositionTop = 2400,
                 kPositionHeight = 600;

template <class W>
W* make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, double left, double top, double width)
{
    auto* b = make<QRadioButton>(parent, name);
    b->setText(caption);
    b->setGeometry(twipsRect(left, top, width, kRowHeight));
    return b;
}

} // namespace

FraUnite::FraUnite(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("幻灯片合并或插入"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraUnite"));

    OptUnite = option(this, "OptUnite", QStringLiteral("幻灯片文档合并"), kLeft, kMergeTop, 3000);
    Label2 = make<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("将上列文档合并为新幻灯片："));
    Label2->setGeometry(twipsRect(kIndent, kOutputTop + 30, kOutputLabelWidth, 270));
    txtUniteFile = make<QLineEdit>(this, "txtUniteFile");
    const double outputLeft = kIndent + kOutputLabelWidth;
    txtUniteFile->setGeometry(twipsRect(outputLeft, kOutputTop, kBoxRight - outputLeft, kBoxHeight));
    Command1 = make<QPushButton>(this, "Command1");
    Command1->setText(QStringLiteral(".."));
    Command1->setGeometry(twipsRect(kBrowseLeft, kOutputTop, kBrowseWidth, kBoxHeight));
    CmdUnite = makeRunButton(this, "CmdUnite", QStringLiteral("合并"), [this] { CmdUnite_Click(); });

    Line2 = new LineControl(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setPoints(60, 1500, 10680, 1500);

    OptInsertPst = option(this, "OptInsertPst", QStringLiteral("在文档中批量插入指定文档："), kLeft, kInsertTop, 3600);
    chkSourceFormat = make<QCheckBox>(this, "chkSourceFormat");
    chkSourceFormat->setText(QStringLiteral("保持插入文档原格式"));
    chkSourceFormat->setGeometry(twipsRect(4200, kInsertTop, 3000, kRowHeight));
    chkSourceFormat->setChecked(true);
    chkSourceFormat->setVisible(false);
    Label3 = make<QLabel>(this, "Label3");
    Label3->setText(QStringLiteral("批量插入指定文档："));
    Label3->setGeometry(twipsRect(kIndent, kInsertDocTop + 30, kInsertLabelWidth, 270));
    txtInsDoc = make<QLineEdit>(this, "txtInsDoc");
    const double insDocLeft = kIndent + kInsertLabelWidth;
    txtInsDoc->setGeometry(twipsRect(insDocLeft, kInsertDocTop, kBoxRight - insDocLeft, kBoxHeight));
    txtInsDoc->setReadOnly(true);
    txtInsDoc->installEventFilter(this);
    Command4 = make<QPushButton>(this, "Command4");
    Command4->setText(QStringLiteral(".."));
    Command4->setGeometry(twipsRect(kBrowseLeft, kInsertDocTop, kBrowseWidth, kBoxHeight));
    CmdInsertPst = make<QPushButton>(this, "CmdInsertPst");
    CmdInsertPst->setText(QStringLiteral("插入"));
    CmdInsertPst->setGeometry(twipsRect(kRunButtonLeft, kInsertTop, kRunButtonWidth, kRunButtonHeight));

    fraInsertPosition = make<QGroupBox>(this, "fraInsertPosition");
    fraInsertPosition->setGeometry(twipsRect(kIndent, kPositionTop, kBrowseLeft + kBrowseWidth - kIndent, kPositionHeight));
    const double row = 180;
    OptInsHead = option(fraInsertPosition, "OptInsHead", QStringLiteral("插入幻灯片开头"), 120, row, 1900);
    OptInsTailer = option(fraInsertPosition, "OptInsTailer", QStringLiteral("插入结尾"), 2100, row, 1300);
    OptInsAsc = option(fraInsertPosition, "OptInsAsc", QStringLiteral("正数位置："), 3500, row, 1300);
    txtInsAsc = make<QLineEdit>(fraInsertPosition, "txtInsAsc");
    txtInsAsc->setGeometry(twipsRect(4800, row - 15, 700, kBoxHeight));
    OptInsDesc = option(fraInsertPosition, "OptInsDesc", QStringLiteral("倒数位置："), 5800, row, 1300);
    txtInsDesc = make<QLineEdit>(fraInsertPosition, "txtInsDesc");
    txtInsDesc->setGeometry(twipsRect(7100, row - 15, 700, kBoxHeight));
    OptInsTailer->setChecked(true);
    txtInsAsc->installEventFilter(this);
    txtInsDesc->installEventFilter(this);

    // toggled fires for programmatic changes too, which the settings restore relies on.
    connect(OptUnite, &QRadioButton::toggled, this, [this](bool on) { if (on) OptUnite_Click(); });
    connect(OptInsertPst, &QRadioButton::toggled, this, [this](bool on) { if (on) OptInsertPst_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(CmdInsertPst, &QPushButton::clicked, this, [this] { CmdInsertPst_Click(); });

    OptUnite->setChecked(true);
    applyMode();
}

void FraUnite::setKeepFormattingVisible(bool visible)
{
    keepFormattingVisible_ = visible;
    chkSourceFormat->setVisible(visible);
}

void FraUnite::applyMode()
{
    const bool merge = OptUnite->isChecked();
    const bool insert = OptInsertPst->isChecked();
    Command1->setEnabled(merge);
    CmdUnite->setEnabled(merge);
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, CmdInsertPst, txtInsDoc, fraInsertPosition, chkSourceFormat})
        w->setEnabled(insert);
}

void FraUnite::OptUnite_Click() { applyMode(); }

void FraUnite::OptInsertPst_Click() { applyMode(); }

void FraUnite::Command1_Click()
{
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.FileName = QString();
    dialog.Flags = platform::OFN_LONGNAMES | platform::OFN_EXPLORER | platform::OFN_OVERWRITEPROMPT;
    dialog.Filter = Module1::PptVersion >= 12
                        ? QStringLiteral("PowerPoint2007文档(*.pptx)|*.pptx|PowerPoint2003文档(*.ppt)|*.ppt")
                        : QStringLiteral("PowerPoint文档(*.ppt)|*.ppt");
    try {
        dialog.ShowSave();
    } catch (const platform::CommonDialogError&) {
    }
    // A cancelled dialog leaves the name empty, and so the box.
    txtUniteFile->setText(dialog.FileName);
}

void FraUnite::runFrom(QPushButton* button, const std::function<void()>& run)
{
    // The run disables its button, and a disabled button hands the focus on: it would land on
    // a position box, whose focus handler selects that box's option, changing the position
    // the next run uses. The panel holds the focus while the run lasts.
    setFocus(Qt::OtherFocusReason);
    run();
    // Unless a refused check put the focus into the box at fault, it goes back to the button.
    if (hasFocus() && button->isEnabled())
        button->setFocus(Qt::OtherFocusReason);
}

void FraUnite::CmdUnite_Click()
{
    runFrom(CmdUnite, [this] { startRun(host_,
             documents::slideMergeRun({[this] { return txtUniteFile->text(); },
                                       [this](const QString& text) { txtUniteFile->setText(text); }}),
             CmdUnite); });
}

void FraUnite::Command4_Click()
{
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.DialogTitle = QStringLiteral("选择要插入的指定文档：");
    dialog.MaxFileSize = 500;
    dialog.FileName = QString();
    dialog.Flags = platform::OFN_LONGNAMES | platform::OFN_EXPLORER | platform::OFN_FILEMUSTEXIST;
    dialog.Filter = Module1::CanOpenPptx ? QStringLiteral("PowerPoint文档(*.ppt;*.pptx)|*.ppt;*.pptx")
                                         : QStringLiteral("PowerPoint文档(*.ppt)|*.ppt");
    try {
        dialog.ShowOpen();
    } catch (const platform::CommonDialogError&) {
        return;
    }
    if (!dialog.FileName.trimmed().isEmpty())
        txtInsDoc->setText(dialog.FileName);
}

void FraUnite::CmdInsertPst_Click()
{
    using documents::InsertPosition;
    documents::InsertInputs inputs{
        [this] { return txtInsDoc->text(); },
        [this] {
            if (OptInsHead->isChecked())
                return InsertPosition::Head;
            if (OptInsAsc->isChecked())
                return InsertPosition::FromStart;
            if (OptInsDesc->isChecked())
                return InsertPosition::FromEnd;
            return InsertPosition::Tail;
        },
        [this] { return txtInsAsc->text(); },
        [this] { return txtInsDesc->text(); },
        [this] { return chkSourceFormat->isChecked(); },
    };
    runFrom(CmdInsertPst, [&] {
        startRun(host_,
                 documents::slideInsertionRun(inputs, [this] { txtInsDoc->setFocus(); },
                                              [this] { (OptInsAsc->isChecked() ? txtInsAsc : txtInsDesc)->setFocus(); }),
                 CmdInsertPst);
    });
}

bool FraUnite::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // txtInsDoc_KeyPress: any key that types a character (Enter, Backspace and Esc
        // included) opens the chooser; the locked box itself does not change.
        if (watched == txtInsDoc && !text.isEmpty()) {
            Command4_Click();
            return true;
        }
        // txtInsAsc_KeyPress: only digits and Backspace are typed.
        if (watched == txtInsAsc && !text.isEmpty() && key->key() != Qt::Key_Backspace &&
            !(text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // txtInsAsc_GotFocus, txtInsDesc_GotFocus: the box's option is selected.
        if (watched == txtInsAsc)
            OptInsAsc->setChecked(true);
        else if (watched == txtInsDesc)
            OptInsDesc->setChecked(true);
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace ops
