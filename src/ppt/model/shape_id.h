#pragma once
// New shapes: every shape of a slide, layout or master carries an id (p:cNvPr id) unique in
// its part, and a new one takes an id above every id in use; it goes in front of the others,
// which in the file is the end of the tree, before the tree's extensions.

#include <pugixml.hpp>

namespace ppt::model {

// The highest id of any shape (at any depth) in the tree; 0 for an empty tree.
unsigned highestShapeId(pugi::xml_node tree);
// The element a new shape is inserted before: the tree's p:extLst; empty to append.
pugi::xml_node newShapePosition(pugi::xml_node tree);

} // namespace ppt::model
