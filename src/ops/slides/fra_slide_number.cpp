#include "ops/slides/fra_slide_number.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraSlideNumber::FraSlideNumber(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量设置页眉页脚  插入/取消幻灯片编号"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraSlideNumber"));
    CmdSlideNumber = makeRunButton(this, "CmdSlideNumber", QStringLiteral("处理(&R)"));
}

} // namespace ops
