#include "ops/documents/frm_stat.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "ops/batch_run.h"
#include "ops/documents/statistics_report.h"
#include "platform/common_dialog.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsToPixels;
using platform::twipsRect;

namespace {

// The report run writes its progress into the window, not into the main window's status
// bar; everything else is the main window's.
class ReportHost : public PanelHost {
public:
    explicit ReportHost(PanelHost& main) : main_(main) {}
    int documentCount() const override { return main_.documentCount(); }
    QString documentEntry(int index) const override { return main_.documentEntry(index); }
    QStringList documentEntries() const override { return main_.documentEntries(); }
    void setDocumentEntry(int, const QString&) override {}
    QString statusText() const override { return {}; }
    void setStatusText(const QString&) override {}
    void setStatusTextWithoutRepaint(const QString&) override {}
    platform::CommonDialog& commonDialog() override { return main_.commonDialog(); }
    void setBusyCursor(bool busy) override { main_.setBusyCursor(busy); }

private:
    PanelHost& main_;
};

// The bottom band, in twips: the check boxes on the first row, the buttons on the second.
constexpr double kBandHeight = 1000, kRow1 = 100, kRow2 = 520, kRowHeight = 330;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, double left, double width)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRect(left, kRow1, width, kRowHeight));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, double left)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(twipsRect(left, kRow2, 1100, 375));
    return b;
}

} // namespace

FrmStat::FrmStat(PanelHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmStat"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(true);
    resize(twipsToPixels(9000), twipsToPixels(6000));

    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);  // selectable and copyable
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    PicBottom = new QWidget(this);
    PicBottom->setObjectName(QStringLiteral("PicBottom"));
    ChkPages = checkBox(PicBottom, "ChkPages", QStringLiteral("页数"), 120, 1000);
    ChkWords = checkBox(PicBottom, "ChkWords", QStringLiteral("字数"), 1200, 1000);
    ChkLines = checkBox(PicBottom, "ChkLines", QStringLiteral("幻灯数"), 2280, 1200);
    ChkParagraphs = checkBox(PicBottom, "ChkParagraphs", QStringLiteral("段落数"), 3560, 1200);
    ChkSum = checkBox(PicBottom, "ChkSum", QStringLiteral("合计"), 4840, 1000);
    ChkPages->setChecked(true);
    CmdStat = button(PicBottom, "CmdStat", QStringLiteral("统计"), 120);
    CmdSaveReport = button(PicBottom, "CmdSaveReport", QStringLiteral("保存"), 1340);
    CmdExit = button(PicBottom, "CmdExit", QStringLiteral("退出"), 2560);

    connect(ChkPages, &QCheckBox::stateChanged, this, [this] { ChkPages_Click(); });
    connect(ChkWords, &QCheckBox::stateChanged, this, [this] { ChkWords_Click(); });
    connect(ChkLines, &QCheckBox::stateChanged, this, [this] { ChkLines_Click(); });
    connect(ChkParagraphs, &QCheckBox::stateChanged, this, [this] { ChkParagraphs_Click(); });
    connect(CmdStat, &QPushButton::clicked, this, [this] { CmdStat_Click(); });
    connect(CmdSaveReport, &QPushButton::clicked, this, [this] { CmdSaveReport_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });

    Form_Load();
    Form_Resize();
}

void FrmStat::Form_Load() { setWindowTitle(QStringLiteral("统计信息")); }

void FrmStat::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FrmStat::Form_Resize()
{
    // The band along the bottom edge, the report filling the rest.
    const int bandHeight = twipsToPixels(kBandHeight);
    PicBottom->setGeometry(0, height() - bandHeight, width(), bandHeight);
    const int reportWidth = width() - twipsToPixels(10);
    const int reportHeight = height() - bandHeight - twipsToPixels(50);
    // A size that would be negative in a very small window is left as it was.
    if (reportWidth >= 0 && reportHeight >= 0)
        txtReport->setGeometry(twipsToPixels(5), twipsToPixels(50), reportWidth, reportHeight);
}

void FrmStat::ChkPages_Click()
{
    CmdStat->setEnabled(ChkPages->isChecked() || ChkWords->isChecked() || ChkLines->isChecked() ||
                        ChkParagraphs->isChecked());
}

void FrmStat::ChkWords_Click() { ChkPages_Click(); }
void FrmStat::ChkLines_Click() { ChkPages_Click(); }
void FrmStat::ChkParagraphs_Click() { ChkPages_Click(); }

void FrmStat::showReport()
{
    // The window shows lines; the report keeps its CR LF for the file.
    QString shown = report_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtReport->setPlainText(shown);
    txtReport->repaint();
}

void FrmStat::CmdStat_Click()
{
    report_.clear();
    showReport();
    documents::StatChoice choice;
    choice.items = {ChkPages->isChecked(), ChkWords->isChecked(), ChkLines->isChecked(), ChkParagraphs->isChecked()};
    choice.sum = ChkSum->isChecked();
    documents::StatisticsReport report(choice);
    RunParameters p = documents::statisticsRun(report, [&] {
        report_ = report.text();
        showReport();
    });
    p.RunControls = {RunControl(CmdStat), RunControl(CmdExit), RunControl(CmdSaveReport)};
    ReportHost host(host_);
    BatchRun(host, std::move(p)).execute();
    report_ = report.text();
    showReport();
}

void FrmStat::CmdSaveReport_Click()
{
    if (report_.trimmed().isEmpty())
        return;
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.DialogTitle = QStringLiteral("保存统计报告");
    dialog.FileName.clear();
    dialog.Filter = QStringLiteral("文件文件(*.txt)|*.txt|所有文件(*.*)|*.*");
    try {
        dialog.ShowSave();
    } catch (const platform::CommonDialogError&) {
        return;
    }
    if (dialog.FileName.isEmpty())
        return;  // cancelled
    platform::MessageBox& box = *platform::services().messageBox;
    QString error;
    if (!documents::appendReport(dialog.FileName, report_, &error)) {
        box.MsgBox(QStringLiteral("统计报告无法写入文件“%1”：%2").arg(dialog.FileName, error),
                   platform::vbOKOnly | platform::vbExclamation, platform::kAppTitle);
        return;
    }
    box.MsgBox(QStringLiteral("统计报告保存完毕！"), platform::vbOKOnly | platform::vbInformation, platform::kAppTitle);
}

void FrmStat::CmdExit_Click() { close(); }

} // namespace ops
