#pragma once
// The panel parameters kept in the settings store between runs of the program: restored
// into the panels' controls at start-up, saved from them when the main window closes.
//
// Every control is found by its object name inside its panel, so a panel that does not
// have a control (yet) is simply left out; setting a value goes through the control's own
// setter, so the panel's change and click handlers run as if the user had made the change.
// The keys, their controls, defaults and conditions are the table in panel_settings.cpp.

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace platform {
class SettingsStore;
}

namespace app {

class frmMain;

// Start-up: the active panel and every panel parameter, in their order. Each value that
// cannot be read, converted or taken by its control is skipped.
void restorePanelSettings(frmMain& window, platform::SettingsStore& settings);

// Shutdown: the pressed panel button and every panel parameter, each under its condition.
// A key that cannot be written is skipped; the others are still written.
void savePanelSettings(frmMain& window, platform::SettingsStore& settings);

// A stored number as the program reads it: decimal text, blanks around it allowed, a
// fraction rounded to the nearest whole number (halves to even); nothing when the text is
// not a number or the number does not fit `bits` (16 or 32) signed bits.
std::optional<int> storedNumber(const QString& text, int bits);

// The object names of the controls the settings look for, "panel/control", in key order;
// for tests that check which are there.
std::vector<QString> settingsControls();

} // namespace app
