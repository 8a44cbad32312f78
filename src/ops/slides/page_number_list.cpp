/*
 * Turns typed text into a signed, descending list, keeping a blank-separated piece only when it is
 * plain digits and a nonzero 32-bit number.
 */
#include "ops/slides/page_number_list.h"

#include <algorithm>
#include <functional>

#include <QStringList>

namespace ops::slides {

namespace {

bool isDigits(const QString& piece)
{
    return !piece.isEmpty() &&
           std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

std::vector<int> buildPageNumberList(const QString& text, bool countFromFirst)
{
    std::vector<int> numbers;
    for (const QString& raw : text.split(QLatin1Char(' '))) {
        const QString piece = raw.trimmed();
        if (!isDigits(piece))
            continue;
        bool ok = false;
        const int n = piece.toInt(&ok);  // false beyond 2147483647
        if (!ok || n == 0)
            continue;
        // Counted from the end, "3 1" becomes -1, -3 after sorting: the last slide comes before
        // the third from last.
        numbers.push_back(countFromFirst ? n : -n);
    }
    std::stable_sort(numbers.begin(), numbers.end(), std::greater<int>());
    return numbers;
}

} // namespace ops::slides
