#pragma once
// A package saved as .pptx must be an ordinary presentation, whatever it was opened as: a
// macro-enabled presentation, a template or a slide show differ from one only in the content
// type of the main part and, when macro-enabled, in the VBA project it carries.

#include "ppt/opc/package.h"

namespace ppt::model {

// Gives the main part the presentation content type and removes the VBA project, the parts
// only it refers to (its data and signatures) and the relationships to it, as PowerPoint
// does when such a file is saved as a .pptx. An ordinary presentation is left unchanged.
void makePlainPresentation(opc::Package& package);

} // namespace ppt::model
