#pragma once
// Whether an operation panel's controls fit the band of the main window that shows it: at
// the window's first size, every control of the panel (at any depth, hidden ones included)
// lies inside the panel's band, so nothing is cut off or lies under the status bar.
//   QVERIFY2(testsupport::controlsOutsideBand(panel).isEmpty(),
//            qPrintable(testsupport::controlsOutsideBand(panel).join(", ")));

#include <QRect>
#include <QStringList>

class QWidget;

namespace testsupport {

// The band a panel stands in, in logical pixels from the panel's top left corner.
QRect panelBand();

// The object names (with their rectangles) of the panel's controls that reach outside the
// band; empty when everything fits.
QStringList controlsOutsideBand(const QWidget* panel);

} // namespace testsupport
