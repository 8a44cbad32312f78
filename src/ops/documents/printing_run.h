#pragma once
// The printing run: every listed presentation sent to the default printer, the chosen
// number of copies each, as one print job per presentation. The presentations are opened
// for printing only and closed without saving.

#include <QString>
#include <functional>
#include <optional>

#include "ops/run_parameters.h"

namespace ops::documents {

// The title of the copy-count message: the application title with the run's name.
QString printingMessageTitle();

// The copy count a text stands for, converted as a 16-bit integer: blanks around it
// allowed, a fraction rounded to the nearest whole number (a half to the even one); none
// when the text is not a number or does not fit.
std::optional<short> copyCountFromText(const QString& text);

// What the run reads of the panel.
struct PrintingInputs {
    // The text of the copies box.
    std::function<QString()> copyText;
    // Done when the text is not a number, after the message: selects the text and puts the
    // focus into the box.
    std::function<void()> onCopyCountRefused;
};

// The parameters of the printing run with its checks (no printer, a copy count that is not
// a number, a count below 1); the panel adds its run button as the run control.
RunParameters printingRun(PrintingInputs inputs);

} // namespace ops::documents
