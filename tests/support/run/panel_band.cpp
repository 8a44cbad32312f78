#include "support/run/panel_band.h"

#include <QWidget>

#include "app/main_layout.h"
#include "platform/twips.h"

namespace testsupport {

QRect panelBand() { return platform::twipsRect(0, 0, app::kInitialClientWidth, app::kPanelBandHeight); }

QStringList controlsOutsideBand(const QWidget* panel)
{
    const QRect band = panelBand();
    QStringList outside;
    for (const QWidget* control : panel->findChildren<QWidget*>()) {
        // Qt's own parts of a control (a list's viewport, a spin box's editor) belong to it.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
        if (!band.contains(inPanel))
            outside << QStringLiteral("%1 (%2,%3 %4x%5)")
                           .arg(control->objectName())
                           .arg(inPanel.x())
                           .arg(inPanel.y())
                           .arg(inPanel.width())
                           .arg(inPanel.height());
    }
    return outside;
}

} // namespace testsupport
