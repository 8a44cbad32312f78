#pragma once
// The slide numbers of a by-number run of the slide panel, read from the numbers box: the
// numbers typed, zeros dropped, negated when counted from the last slide, in non-increasing
// order, repeats kept. In that order a run reaches the slides from the highest position
// down, so deleting one never moves a slide a later number means.

#include <QString>
#include <vector>

namespace ops::slides {

// The list for `text` (numbers separated by blanks). Pieces that are not decimal digit
// strings (only pasting or a restored value can bring them) and numbers beyond the 32-bit
// range are dropped; the result may be empty.
std::vector<int> buildPageNumberList(const QString& text, bool countFromFirst);

} // namespace ops::slides
