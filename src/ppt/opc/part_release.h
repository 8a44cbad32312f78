#pragma once
// Parts that nothing refers to any more. Deleting a shape or a slide removes relationships;
// the parts they pointed at (a picture, a chart and its workbook, a notes slide) are removed
// in turn when no live part and not the package itself reaches them any more, and so on down
// their own relationships. Parts a deletion did not touch are left alone, even when they were
// unreachable already in the file as it was opened.

#include <vector>

namespace ppt::opc {

class Package;
class Part;

// Removes every part of candidates, and every part reachable from them, that can no longer be
// reached from the package relationships through live parts.
void removeUnreachableParts(Package& package, const std::vector<Part*>& candidates);

} // namespace ppt::opc
