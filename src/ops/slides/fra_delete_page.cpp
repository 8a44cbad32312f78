#include "ops/slides/fra_delete_page.h"

#include <QPushButton>

#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {
// Where the run button stands, in twips.
constexpr double kRunButtonLeft = 9360, kRunButtonTop = 300, kRunButtonWidth = 1215, kRunButtonHeight = 375;
} // namespace

FraDeletePage::FraDeletePage(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量删除、隐藏或取消隐藏幻灯片页面"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDeletePage"));
    CmdDeletePage = new QPushButton(QStringLiteral("删除"), this);
    CmdDeletePage->setObjectName(QStringLiteral("CmdDeletePage"));
    CmdDeletePage->setGeometry(twipsRect(kRunButtonLeft, kRunButtonTop, kRunButtonWidth, kRunButtonHeight));
}

} // namespace ops
