#pragma once
// What every operation panel shares: its run button at the same place in each panel, and
// starting the panel's run from that button. A panel makes its button with makeRunButton()
// and, in the button's click handler, fills the run's parameters and calls startRun():
//
//     CmdFoo = makeRunButton(this, "CmdFoo", QStringLiteral("执行(&R)"), [this] { CmdFoo_Click(); });
//     ...
//     void FraFoo::CmdFoo_Click()
//     {
//         startRun(host_, slides::fooRun(inputs), CmdFoo,
//                  {InputCheck::refusal([this] { return !txtFoo->text().isEmpty(); }, QStringLiteral("..."),
//                                       platform::vbInformation, [this] { txtFoo->setFocus(); })});
//     }
//
// A panel without a run button of its own (or with several run controls) fills RunControls
// and calls BatchRun(host_, parameters).execute() itself. Tests of a panel and its run:
// tests/support/run/run_fixture.h (host, doubles, log, corpus copies) and panel_band.h.

#include <QString>
#include <functional>
#include <vector>

#include "ops/run_parameters.h"

class QPushButton;
class QWidget;

namespace ops {

class PanelHost;

// Where the run button stands in every panel, in twips from the panel's top left corner.
inline constexpr double kRunButtonLeft = 9360;
inline constexpr double kRunButtonTop = 300;
inline constexpr double kRunButtonWidth = 1215;
inline constexpr double kRunButtonHeight = 375;

// Puts `button` at the run button's place.
void placeRunButton(QPushButton* button);

// A run button on `panel`: its caption, its object name, at its place, calling `onClick`
// when clicked (no handler connected when `onClick` is empty).
QPushButton* makeRunButton(QWidget* panel, const char* objectName, const QString& caption,
                           std::function<void()> onClick = {});

// Runs `parameters` as the click of `runButton`: the button joins the run controls (it is
// disabled while the run lasts), `checks` follow any checks the parameters already hold, and
// the run is carried out before this returns.
void startRun(PanelHost& host, RunParameters parameters, QPushButton* runButton, std::vector<InputCheck> checks = {});

} // namespace ops
