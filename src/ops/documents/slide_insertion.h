#pragma once
// The insert run: all slides of one chosen presentation, the insert document, go into every
// listed presentation at a chosen position, optionally keeping the design and colours they
// had; every listed presentation is saved in place.

#include <QString>
#include <functional>
#include <optional>

#include "ops/run_parameters.h"

namespace ops::documents {

// Where the inserted slides go.
enum class InsertPosition {
    Head,        // before the first slide
    Tail,        // after the last slide
    FromStart,   // after the slide of the given number
    FromEnd,     // with the given number of the document's slides after them
};

// What the run reads of the panel.
struct InsertInputs {
    std::function<QString()> insertDocument;  // the insert document's path, as chosen
    std::function<InsertPosition()> position;
    std::function<QString()> fromStartText;   // the number boxes as typed
    std::function<QString()> fromEndText;
    std::function<bool()> keepSourceFormatting;
};

// A position box's text as a slide position: a number that rounds (halves to the even
// neighbour) to a whole number from -32768 to 32767; nothing for any other text.
std::optional<short> positionNumber(const QString& text);

// The message when the chosen position box holds no such number.
QString positionRefusal();

// The index InsertFromFile gets for a document of slideCount slides; nothing when it falls
// outside the 16-bit range.
std::optional<short> insertIndex(InsertPosition position, short number, int slideCount);

// The parameters of the insert run, with its checks (the insert document, the number).
// focusInsertDocument and focusPositionBox put the focus into the box at fault.
RunParameters slideInsertionRun(InsertInputs inputs, std::function<void()> focusInsertDocument,
                                std::function<void()> focusPositionBox);

} // namespace ops::documents
