#pragma once
// Shape ids: every shape of a slide, layout or master carries an id (p:cNvPr id) unique in
// its part; a new shape takes one above every id in use.

#include <pugixml.hpp>

namespace ppt::model {

// The highest id of any shape (at any depth) in the tree; 0 for an empty tree.
unsigned highestShapeId(pugi::xml_node tree);

} // namespace ppt::model
