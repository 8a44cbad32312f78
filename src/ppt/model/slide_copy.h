#pragma once
// Inserting slides of one presentation into another. Each slide comes with everything it
// shows: pictures and media (shared with the destination where it holds the same bytes),
// charts with their workbooks, embedded objects, diagrams, its notes (on the destination's
// notes master) and its comments (their authors joined to the destination's list). A copied
// slide is bound to the destination's layout that matches its own, from the design of the
// slide it follows, as the desktop application inserts slides without keeping the source
// formatting; Slide.Design can then give it its own design back (design_copy.h).

#include <vector>

#include "ppt/opc/package.h"

namespace ppt::model {

class MediaIndex;

// Copies sourceSlides (slide parts of source, in this order) into destination after its
// position-th slide (0: before the first). Returns the new slide parts in order. Everything is
// read before anything is added, so a failure (PackageError) leaves the destination as it was.
// Throws PackageError (Unsupported) when the destination has no slide master.
std::vector<opc::Part*> insertSlides(opc::Package& destination, opc::Package& source,
                                     const std::vector<opc::Part*>& sourceSlides, int position, MediaIndex* media);

} // namespace ppt::model
