#pragma once
// Moving and sizing a shape: the box is given as PowerPoint reports it (on the slide, in EMU)
// and written into the shape's own a:xfrm, mapped back through the groups that hold it. A
// placeholder that had no position of its own gets one.

#include <pugixml.hpp>

#include "ppt/model/geometry.h"
#include "ppt/opc/part.h"

namespace ppt::model {

void setShapeBounds(opc::Part& part, pugi::xml_node shape, const Bounds& bounds);
// True when the shape keeps its aspect ratio (noChangeAspect in its locks).
bool isAspectLocked(pugi::xml_node shape);

} // namespace ppt::model
