#pragma once
// A slide placeholder that says nothing of its position takes it from its layout. A slide
// copied onto another presentation's layout may find no placeholder of its own index or kind
// there; it would then have no position of its own and be drawn somewhere else or not at all.
// Such a placeholder gets, written on the slide, the position it had in its source.

#include <pugixml.hpp>

#include "ppt/opc/part.h"

namespace ppt::model {

// True when some placeholder of sourceSlide lacks its own position and has no placeholder
// of its index (or, without an index, of its kind) in destinationLayout.
bool placeholdersNeedPositions(opc::Part& sourceSlide, opc::Part& destinationLayout);

// Writes into copy (a parsed copy of sourceSlide's XML) the inherited a:xfrm of every such
// placeholder, as its source layout or master gave it.
void writePlaceholderPositions(opc::Part& sourceSlide, pugi::xml_document& copy, opc::Part& destinationLayout);

} // namespace ppt::model
