#pragma once
// The notes master: the page every notes page of the presentation is laid out from (the
// slide image, the notes text, header, date, footer and page number). A presentation saved
// without notes has none; one is added, as PowerPoint adds it, the first time it is needed.

#include "ppt/opc/part.h"

namespace ppt::model {

// The presentation's notes master; nullptr when it has none.
opc::Part* notesMasterPart(opc::Part& presentation);
// The notes master, created with the standard placeholders (sized to the notes page) and a
// copy of the first slide master's theme when the presentation has none. Throws
// PackageError when the package cannot take the new parts.
opc::Part& ensureNotesMaster(opc::Part& presentation);

} // namespace ppt::model
