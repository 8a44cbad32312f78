#pragma once
// The slide run: deletes, hides or unhides the slides chosen by number (counted from the
// first or from the last slide) in every listed presentation, deletes the slides whose
// text holds a word, or unhides every slide. Failed documents are logged, and the
// application is started afresh after each of them.

#include <QString>
#include <functional>
#include <vector>

#include "ops/run_parameters.h"

namespace ppt {
class Shape;
}

namespace ops::slides {

enum class SlideOperation { Delete = 0, Hide = 1, Unhide = 2, UnhideAll = 3 };
enum class SlideChoice { ByNumber, ByKeyword, All };

// What the run reads of the panel, once its checks have passed.
struct SlideDeletionInputs {
    SlideOperation operation = SlideOperation::Delete;
    SlideChoice choice = SlideChoice::ByNumber;
    // True when the counting direction is "顺数" (from the first slide).
    bool countFromFirst = true;
    // The slide numbers (page_number_list.h), for SlideChoice::ByNumber.
    std::vector<int> pageNumbers;
    // The word exactly as typed, for SlideChoice::ByKeyword.
    QString keyword;
};

// True when the shape's text, a text of one of its group items or of one of its table cells
// holds the keyword, compared case-insensitively. A text that cannot be read holds nothing.
bool ShapeContainsKeyword(const ppt::Shape& shape, const QString& keyword);

// The run's parameters; the panel adds its checks and its run button.
RunParameters slideDeletionRun(SlideDeletionInputs inputs, QWidget* orderBox);

} // namespace ops::slides
