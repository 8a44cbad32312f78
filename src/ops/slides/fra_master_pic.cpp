#include "ops/slides/fra_master_pic.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraMasterPic::FraMasterPic(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量设置图片"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraMasterPic"));
    CmdMasterPic = makeRunButton(this, "CmdMasterPic", QStringLiteral("处理(&R)"));
}

} // namespace ops
