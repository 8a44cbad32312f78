#pragma once
// Which layout of a slide master a slide copied from another presentation is bound to: the
// layout of the same kind (p:sldLayout type) and name, or else of the same kind, or else of
// the same name, or else the master's first layout.

#include <cstdint>
#include <string>

#include "ppt/opc/part.h"

namespace ppt::model {

// The layout's type attribute ("title", "obj", ...; "cust" when absent).
std::string layoutType(opc::Part& layout);
// The layout's name (p:cSld name), "" when it has none.
std::string layoutName(opc::Part& layout);

// The layout of master for a slide whose layout was sourceLayout (nullptr: the first
// layout); nullptr when the master has no layouts.
opc::Part* matchingLayout(opc::Part& master, opc::Part* sourceLayout);
// The layout of master of the same kind or name as sourceLayout; nullptr when none is.
opc::Part* layoutLike(opc::Part& master, opc::Part& sourceLayout);

// Adds a layout (a part of master's package) to master's layout list, under a new id.
void addLayoutToMaster(opc::Part& master, opc::Part& layout, std::uint32_t id);

} // namespace ppt::model
