#pragma once
// A design (a slide master with its layouts and its theme) copied from another presentation,
// so that slides inserted from there can keep the look they had; and binding a slide to
// another design of its presentation, on the layout that matches its own.

#include <functional>

#include <pugixml.hpp>

#include "ppt/opc/package.h"

namespace ppt::model {

class MediaIndex;

// Copies sourceMaster of source (which may be destination itself), its layouts and its theme
// into destination as a new design, listed after the existing ones. editTheme, when given,
// changes the copied theme's XML before it is stored. Returns the new master. Everything is
// read before anything is added (a failure leaves the destination as it was).
opc::Part& copyDesign(opc::Package& destination, opc::Package& source, opc::Part& sourceMaster, MediaIndex* media,
                      const std::function<void(pugi::xml_document& theme)>& editTheme = {});

// Puts slide on the layout of master that matches its current one (layout_match.h).
// Throws PackageError (Unsupported) when the master has no layouts.
void bindToMaster(opc::Part& slide, opc::Part& master);

// The master a slide's layout belongs to; nullptr when the slide has none.
opc::Part* masterOfSlide(opc::Part& slide);

} // namespace ppt::model
