#include "ops/slides/fra_delete_page.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraDeletePage::FraDeletePage(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量删除、隐藏或取消隐藏幻灯片页面"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDeletePage"));
    CmdDeletePage = makeRunButton(this, "CmdDeletePage", QStringLiteral("删除"));
}

} // namespace ops
