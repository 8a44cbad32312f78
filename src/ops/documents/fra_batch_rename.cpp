#include "ops/documents/fra_batch_rename.h"

#include <QFrame>
#include <QPushButton>

#include "ops/run_button.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

FraBatchRename::FraBatchRename(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("批量更名"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraBatchRename"));
    Frame2 = new QGroupBox(QStringLiteral("  改名类型  "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(120, 240, 6000, 600));
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QFrame(this);
        pane->setObjectName(QStringLiteral("Picture1%1").arg(i));
        pane->setGeometry(twipsRect(120, 960, 7200, 1900));
        Picture1.append(pane);
    }
    CmdRename = makeRunButton(this, "CmdRename", QStringLiteral("改名(&R)"));
}

} // namespace ops
