#include "ops/slides/fra_hyperlink.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraDoHyperlink::FraDoHyperlink(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("设置超链接、删除批注、、删除备注文字"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDoHyperlink"));
    CmdDoHyperlink = makeRunButton(this, "CmdDoHyperlink", QStringLiteral("设置"));
}

} // namespace ops
