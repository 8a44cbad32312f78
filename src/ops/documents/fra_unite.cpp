#include "ops/documents/fra_unite.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraUnite::FraUnite(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("幻灯片合并或插入"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraUnite"));
    CmdUnite = makeRunButton(this, "CmdUnite", QStringLiteral("合并"));
    Line2 = new LineControl(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setPoints(60, 1500, 10680, 1500);
}

} // namespace ops
