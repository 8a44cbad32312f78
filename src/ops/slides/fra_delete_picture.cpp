#include "ops/slides/fra_delete_picture.h"

#include <QPushButton>

#include "ops/run_button.h"

namespace ops {

FraDeletePicture::FraDeletePicture(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral("删除图片"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDeletePicture"));
    CmdDeltePicture = makeRunButton(this, "CmdDeltePicture", QStringLiteral("删除"));
}

} // namespace ops
