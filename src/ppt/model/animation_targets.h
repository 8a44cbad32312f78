#pragma once
// The animations of a slide, layout or master (p:timing) name the shapes they move by shape
// id. When shapes are deleted, the effects aimed at them go too, as PowerPoint removes a
// shape's animations with the shape: an effect whose target no longer exists makes
// PowerPoint repair the file.

#include <string>
#include <unordered_set>

#include <pugixml.hpp>

namespace ppt::model {

// Removes from the part root's p:timing every time node aimed at, or triggered by, one of
// the shape ids, then every time-node list left empty; p:timing itself when nothing is left.
// Build entries (p:bldLst) of those shapes go as well.
void removeAnimationsOf(pugi::xml_node root, const std::unordered_set<std::string>& shapeIds);

} // namespace ppt::model
