#include "ops/documents/fra_abstract.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ops/documents/summary_run.h"
#include "ops/run_button.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {
// Two columns of rows, in twips: the left one holds rows 0, 1, 2, 6 and 7; the right one,
// one row lower, rows 3, 4, 5 and 8, with the run button at its top.
constexpr double kRowTop = 300, kRowStep = 400, kRowHeight = 330;
constexpr double kLeftColumn = 240, kRightColumn = 4920, kCheckWidth = 1400, kBoxWidth = 3000;
constexpr int kColumn[] = {0, 0, 0, 1, 1, 1, 0, 0, 1};
constexpr int kLine[] = {0, 1, 2, 1, 2, 3, 3, 4, 4};
} // namespace

FraAbstract::FraAbstract(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量设置“属性：摘要”"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraAbstract"));
    for (int n = 0; n < documents::kSummaryPropertyCount; ++n) {
        const double left = kColumn[n] ? kRightColumn : kLeftColumn;
        const double top = kRowTop + kLine[n] * kRowStep;
        auto* check = new QCheckBox(documents::summaryPropertyCaption(n), this);
        check->setObjectName(QStringLiteral("ChkProperty%1").arg(n));
        check->setGeometry(twipsRect(left, top, kCheckWidth, kRowHeight));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtProperty%1").arg(n));
        box->setGeometry(twipsRect(left + kCheckWidth, top, kBoxWidth, kRowHeight));
        ChkProperty.append(check);
        txtProperty.append(box);
        // Also when the settings restore ticks a box from code.
        connect(check, &QCheckBox::stateChanged, this, [this, n] { ChkProperty_Click(n); });
    }
    CmdSetAbstract = makeRunButton(this, "CmdSetAbstract", QStringLiteral("设置"), [this] { CmdSetAbstract_Click(); });
}

void FraAbstract::ChkProperty_Click(int /*Index*/)
{
    bool anyTicked = false;
    for (QCheckBox* box : ChkProperty) {
        if (box->checkState() == Qt::Checked) {
            anyTicked = true;
            break;
        }
    }
    CmdSetAbstract->setEnabled(anyTicked);
}

void FraAbstract::CmdSetAbstract_Click()
{
    documents::SummaryInputs inputs{[this](int n) { return ChkProperty.at(n)->checkState() == Qt::Checked; },
                                    [this](int n) { return txtProperty.at(n)->text(); }};
    startRun(host_, documents::summaryRun(std::move(inputs)), CmdSetAbstract);
}

} // namespace ops
