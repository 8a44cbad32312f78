#pragma once
// Where a part's XML names its relationships: attributes of the relationships namespace
// (r:id, r:embed, r:link, r:dm, r:pict ...) carry relationship ids. A relationship no such
// attribute names any more, after an element was removed, can go with it.

#include <string>
#include <unordered_set>

#include <pugixml.hpp>

namespace ppt::opc {
class Part;
}

namespace ppt::model {

// The relationship ids named by attributes of subtree and of every element inside it.
std::unordered_set<std::string> relationshipIdsIn(pugi::xml_node subtree);

// After elements naming the ids were removed from part's XML: removes each relationship of
// ids that the part's XML no longer names, then the parts only those reached
// (opc/part_release.h).
void releaseRelationships(opc::Part& part, const std::unordered_set<std::string>& ids);

} // namespace ppt::model
