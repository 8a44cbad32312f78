#include "ops/documents/fra_print.h"

#include <QFrame>
#include <QPushButton>

#include "ops/run_button.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

FraPrint::FraPrint(PanelHost& host, QWidget* parent) 
    : QGroupBox(QStringLiteral(" 批量页面设置、批量打印 "), parent), host_(host)
{
    setObjectName(QStringLiteral("FraPrint"));
    BtnPrint = makeRunButton(this, "BtnPrint", QStringLiteral("打印(&P)"));
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Sunken);
    Shape1->setGeometry(twipsRect(60, 1500, 10680, 30));
}

} // namespace ops
