#include "ops/documents/fra_lock.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraLockDoc::FraLockDoc(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量设置密码"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraLockDoc"));
    CmdLockDoc = makeRunButton(this, "CmdLockDoc", QStringLiteral("处理(&S)"));
}

} // namespace ops
