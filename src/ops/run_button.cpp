#include "ops/run_button.h"

#include <QPushButton>
#include <algorithm>

#include "ops/batch_run.h"
#include "platform/twips.h"

namespace ops {

void placeRunButton(QPushButton* button)
{
    button->setGeometry(platform::twipsRect(kRunButtonLeft, kRunButtonTop, kRunButtonWidth, kRunButtonHeight));
}

QPushButton* makeRunButton(QWidget* panel, const char* objectName, const QString& caption,
                           std::function<void()> onClick)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QLatin1String(objectName));
    placeRunButton(button);
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, panel, std::move(onClick));
    return button;
}

void startRun(PanelHost& host, RunParameters parameters, QPushButton* runButton, std::vector<InputCheck> checks)
{
    for (InputCheck& check : checks)
        parameters.ValidateInputs.push_back(std::move(check));
    const bool listed = std::any_of(parameters.RunControls.cbegin(), parameters.RunControls.cend(),
                                    [&](const RunControl& c) { return c.control == runButton; });
    if (runButton && !listed)
        parameters.RunControls.prepend(RunControl(runButton));
    BatchRun(host, std::move(parameters)).execute();
}

} // namespace ops
