#include "ops/documents/fra_abstract.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraAbstract::FraAbstract(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量设置“属性：摘要”"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraAbstract"));
    CmdSetAbstract = makeRunButton(this, "CmdSetAbstract", QStringLiteral("设置"));
}

} // namespace ops
