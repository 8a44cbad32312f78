#include "ops/documents/fra_print.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/documents/page_setup_run.h"
#include "ops/documents/printing_run.h"
#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "platform/common_dialog.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {
// Where the controls stand, in twips: the printing row at the top beside the run button,
// the rule, then the page-setup half with its caption, the template box, its chooser and
// its own run button below the printing one.
constexpr double kRowTop = 330, kRowHeight = 330, kLabelTopOffset = 60, kLabelHeight = 255;
constexpr double kCopyLabelLeft = 240, kCopyLabelWidth = 1800;
constexpr double kCopyLeft = 2040, kCopyWidth = 495;
constexpr double kHintLeft = 2760, kHintWidth = 6360;
constexpr double kRuleTop = 1500;
constexpr double kSetupLabelTop = 1740, kSetupLabelWidth = 8880;
constexpr double kTemplateTop = 2160, kTemplateLeft = 240, kTemplateWidth = 7200;
constexpr double kChooserLeft = 7560, kChooserWidth = 1560, kButtonHeight = 375;
constexpr int kChooserFlags = platform::OFN_LONGNAMES | platform::OFN_EXPLORER | platform::OFN_FILEMUSTEXIST;
} // namespace

FraPrint::FraPrint(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral(" 批量页面设置、批量打印 "), parent), host_(host)
{
    setObjectName(QStringLiteral("FraPrint"));

    Label12 = new QLabel(QStringLiteral("每个文档打印份数："), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setGeometry(twipsRect(kCopyLabelLeft, kRowTop + kLabelTopOffset, kCopyLabelWidth, kLabelHeight));

    TxtCopy = new QLineEdit(QStringLiteral("1"), this);
    TxtCopy->setObjectName(QStringLiteral("TxtCopy"));
    TxtCopy->setMaxLength(2);
    TxtCopy->setGeometry(twipsRect(kCopyLeft, kRowTop, kCopyWidth, kRowHeight));

    TxtPrintingFile = new QLineEdit(QStringLiteral("点击“打印”按钮开始发送打印作业。"), this);
    TxtPrintingFile->setObjectName(QStringLiteral("TxtPrintingFile"));
    TxtPrintingFile->setReadOnly(true);
    TxtPrintingFile->setFocusPolicy(Qt::NoFocus);
    QPalette hintPalette = TxtPrintingFile->palette();
    hintPalette.setColor(QPalette::Base, hintPalette.color(QPalette::Window));  // coloured like the panel
    TxtPrintingFile->setPalette(hintPalette);
    TxtPrintingFile->setGeometry(twipsRect(kHintLeft, kRowTop, kHintWidth, kRowHeight));

    BtnPrint = makeRunButton(this, "BtnPrint", QStringLiteral("打印(&P)"), [this] { BtnPrint_Click(); });

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Sunken);
    Shape1->setGeometry(twipsRect(60, kRuleTop, 10680, 30));

    Label17 = new QLabel(QStringLiteral("按照下面“榜样文档”的“页面设置”参数，批量设置PPT文档页面："), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setGeometry(twipsRect(kCopyLabelLeft, kSetupLabelTop, kSetupLabelWidth, kLabelHeight));

    txtPageTemplate = new QLineEdit(this);
    txtPageTemplate->setObjectName(QStringLiteral("txtPageTemplate"));
    txtPageTemplate->setReadOnly(true);
    txtPageTemplate->setGeometry(twipsRect(kTemplateLeft, kTemplateTop, kTemplateWidth, kRowHeight));

    CmdSelectPageTemplate = new QPushButton(QStringLiteral("选择榜样文档"), this);
    CmdSelectPageTemplate->setObjectName(QStringLiteral("CmdSelectPageTemplate"));
    CmdSelectPageTemplate->setGeometry(
        twipsRect(kChooserLeft, kTemplateTop - (kButtonHeight - kRowHeight) / 2, kChooserWidth, kButtonHeight));
    connect(CmdSelectPageTemplate, &QPushButton::clicked, this, [this] { CmdSelectPageTemplate_Click(); });

    CmdPageSet = new QPushButton(QStringLiteral("进行设置"), this);
    CmdPageSet->setObjectName(QStringLiteral("CmdPageSet"));
    CmdPageSet->setGeometry(twipsRect(kRunButtonLeft, kTemplateTop - (kButtonHeight - kRowHeight) / 2,
                                      kRunButtonWidth, kButtonHeight));
    connect(CmdPageSet, &QPushButton::clicked, this, [this] { CmdPageSet_Click(); });
}

void FraPrint::BtnPrint_Click()
{
    documents::PrintingInputs inputs;
    inputs.copyText = [this] { return TxtCopy->text(); };
    inputs.onCopyCountRefused = [this] {
        // The user can type over the count at once.
        TxtCopy->setSelection(0, 2);
        TxtCopy->setFocus();
    };
    RunParameters p = documents::printingRun(std::move(inputs));
    // Enabled again after the loop, before the completion message.
    p.RunControls.append(RunControl(BtnPrint, EnableAt::BeforeCompletionMessage));
    startRun(host_, std::move(p), BtnPrint);
}

void FraPrint::CmdSelectPageTemplate_Click()
{
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.DialogTitle = QStringLiteral("选择榜样文档：");
    dialog.MaxFileSize = 500;
    dialog.FileName = QString();
    dialog.Flags = kChooserFlags;
    dialog.Filter = Module1::CanOpenPptx ? QStringLiteral("PowerPoint文档(*.ppt;*.pptx)|*.ppt;*.pptx")
                                         : QStringLiteral("PowerPoint文档(*.ppt)|*.ppt");
    try {
        dialog.ShowOpen();
    } catch (const platform::CommonDialogError&) {
        return;  // a name too long for the dialog: nothing chosen
    }
    if (!dialog.FileName.trimmed().isEmpty())
        txtPageTemplate->setText(dialog.FileName);
}

void FraPrint::CmdPageSet_Click()
{
    RunParameters p = documents::pageSetupRun([this] { return txtPageTemplate->text(); });
    p.ValidateInputs.push_back(InputCheck::refusal([this] { return !txtPageTemplate->text().isEmpty(); },
                                                   QStringLiteral("请选择“榜样文档”。"),
                                                   platform::vbOKOnly | platform::vbExclamation));
    // No control is disabled while the page setup runs: the frame gets no run button.
    startRun(host_, std::move(p), nullptr);
}

} // namespace ops
