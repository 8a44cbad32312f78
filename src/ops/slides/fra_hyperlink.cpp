#include "ops/slides/fra_hyperlink.h"

#include <QPushButton>
#include <QRadioButton>

#include "ops/run_button.h"
#include "ops/slides/hyperlink_cleanup.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;
using slides::CleanupJob;

namespace {

// Where the controls stand, in twips: the four options in one row, the run button under
// them at the right.
constexpr double kOptionTop = 300, kOptionHeight = 375;
constexpr double kOptionLeft[] = {240, 1800, 4680, 7080};
constexpr double kOptionWidth[] = {1500, 2820, 2340, 3240};
constexpr double kButtonTop = 780;

constexpr CleanupJob kJobs[] = {CleanupJob::KeepLinkText, CleanupJob::RemoveLinkText, CleanupJob::Comments,
                                CleanupJob::NotesText};

} // namespace

FraDoHyperlink::FraDoHyperlink(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("设置超链接、删除批注、、删除备注文字"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDoHyperlink"));

    CmdDoHyperlink = makeRunButton(this, "CmdDoHyperlink", QStringLiteral("设置"), [this] { CmdDoHyperlink_Click(); });
    CmdDoHyperlink->setGeometry(
        twipsRect(kOptionLeft[3] + kOptionWidth[3] - kRunButtonWidth, kButtonTop, kRunButtonWidth, kRunButtonHeight));

    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(slides::cleanupCaption(kJobs[i]), this);
        option->setObjectName(QStringLiteral("OptHyperlink%1").arg(i));
        option->setGeometry(twipsRect(kOptionLeft[i], kOptionTop, kOptionWidth[i], kOptionHeight));
        // toggled also fires when the settings restore selects an option from code.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptHyperlink_Click(i);
        });
        OptHyperlink.append(option);
    }
    // One of the four is always selected; the first until the settings say otherwise.
    OptHyperlink[0]->setChecked(true);
}

void FraDoHyperlink::OptHyperlink_Click(int Index)
{
    CmdDoHyperlink->setText(Index == 2 ? QStringLiteral("删除") : QStringLiteral("设置"));
}

void FraDoHyperlink::CmdDoHyperlink_Click()
{
    CleanupJob job = CleanupJob::KeepLinkText;
    if (OptHyperlink[2]->isChecked())
        job = CleanupJob::Comments;
    else if (OptHyperlink[3]->isChecked())
        job = CleanupJob::NotesText;
    else if (OptHyperlink[1]->isChecked())
        job = CleanupJob::RemoveLinkText;
    startRun(host_, slides::hyperlinkCleanupRun(job), CmdDoHyperlink);
}

} // namespace ops
