#pragma once
// The page-setup run: the page setup of a template presentation (its slide size and kind,
// width, height, first slide number and the orientations of slides and notes pages) given
// to every listed presentation, each saved in place.

#include <QString>
#include <functional>

#include "ops/error_state.h"
#include "ops/run_parameters.h"
#include "ppt/om/presentation.h"

namespace ops::documents {

// The six values copied, held as the run holds them.
struct PageSetupValues {
    short SlideSize = 0;
    float SlideWidth = 0;
    float SlideHeight = 0;
    int FirstSlideNumber = 0;
    int SlideOrientation = 0;
    int NotesOrientation = 0;
};

// Reads the values from a presentation; throws AutomationError.
PageSetupValues readPageSetup(const ppt::Presentation& presentation);
// Writes them in the order above, each as its own step: a value the presentation refuses
// stays as it was, the others are still written, and the failure goes into `errors`.
void writePageSetup(const ppt::Presentation& presentation, const PageSetupValues& values, ErrorState& errors);

// The message shown when the template cannot be read; the run then ends without touching
// a listed presentation.
QString templateUnreadableMessage(const QString& templatePath, const QString& cause);

// The parameters of the page-setup run; `templatePath` is the template box's text, read
// when the run starts. No control is disabled while it works.
RunParameters pageSetupRun(std::function<QString()> templatePath);

} // namespace ops::documents
