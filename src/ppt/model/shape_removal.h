#pragma once
// Deleting one shape element from a slide, layout, master or notes page, with what only it
// used: the relationships it named (picture, media, chart, diagram, OLE object, hyperlink)
// when nothing else in the part names them, the parts those pointed at when nothing else
// reaches them, and the animations aimed at it. A group left without members goes too.

#include <pugixml.hpp>

namespace ppt::opc {
class Part;
}

namespace ppt::model {

// shape is a shape element of part's tree (as listed by shapeElements or groupLeaves). The
// caller marks the part changed. Throws PackageError when a related part cannot be read.
void removeShape(opc::Part& part, pugi::xml_node shape);

} // namespace ppt::model
