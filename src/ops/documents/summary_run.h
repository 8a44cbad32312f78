#pragma once
// The summary run: the ticked summary properties (title, subject, author, ...) written with
// the same values into every listed presentation.

#include <QString>
#include <functional>

#include "ops/run_parameters.h"

namespace ops::documents {

inline constexpr int kSummaryPropertyCount = 9;

// The built-in property written for row n, in row order: Title, Subject, Author, Category,
// Keywords, Comments, Manager, Company, Hyperlink base.
QString summaryPropertyName(int n);
// The caption of row n ("标题：" ...).
QString summaryPropertyCaption(int n);

struct SummaryInputs {
    // Whether row n is ticked, and its text; both read afresh for every document.
    std::function<bool(int n)> ticked;
    std::function<QString(int n)> text;
};

// The parameters of the run; the panel adds its run button.
RunParameters summaryRun(SummaryInputs inputs);

} // namespace ops::documents
