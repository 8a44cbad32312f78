#pragma once
// The header and footer run: slide numbers shown or hidden, a footer text and a fixed date
// text on the title master, the slide master and every slide, and a header and footer text
// on the notes master, in every listed presentation. Requests that do not apply to a
// presentation (a footer where no layout has one) end in " Invalid request" and are not
// logged.

#include <QString>
#include <functional>

#include "ops/error_state.h"
#include "ops/run_parameters.h"

namespace ppt {
class HeaderFooter;
class HeadersFooters;
class Presentation;
} // namespace ppt

namespace ops::slides {

struct HeaderFooterInputs {
    std::function<bool()> slideNumber;     // change the slide numbers
    std::function<bool()> showSlideNumber; // shown (or hidden)
    std::function<bool()> footer;
    std::function<QString()> footerText;   // texts exactly as typed
    std::function<bool()> dateTime;
    std::function<QString()> dateText;
    std::function<bool()> noteHeader;
    std::function<QString()> noteHeaderText;
    std::function<bool()> noteFooter;
    std::function<QString()> noteFooterText;
};

// The order in which the fixed date's four values are written.
enum class DateWriteOrder {
    TextBeforeFormat, // the title master: UseFormat, Text, Format, Visible
    FormatBeforeText, // the slide master and the slides: UseFormat, Format, Text, Visible
};

// Turns a date and time into the fixed text `text`.
void SetFixedDateText(const ppt::HeaderFooter& date, const QString& text, DateWriteOrder order, ErrorState& errors);

void headerFooterAction(const HeaderFooterInputs& in, const ppt::Presentation& presentation, ErrorState& errors);

RunParameters headerFooterRun(HeaderFooterInputs inputs);

} // namespace ops::slides
