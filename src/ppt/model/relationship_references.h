#pragma once
// Where a part's XML names its relationships: attributes of the relationships namespace
// (r:id, r:embed, r:link, r:dm, r:pict ...) carry relationship ids. A relationship no such
// attribute names any more, after an element was removed, can go with it.

#include <string>
#include <unordered_set>

#include <pugixml.hpp>

namespace ppt::model {

// The relationship ids named by attributes of subtree and of every element inside it.
std::unordered_set<std::string> relationshipIdsIn(pugi::xml_node subtree);

} // namespace ppt::model
