#pragma once
// The background of a slide, layout or master (p:cSld/p:bg): either a reference to one of
// the theme's background styles (p:bgRef) or its own fill (p:bgPr). A slide or layout
// without p:bg shows the background of the part it follows. Whether a slide shows its
// master's shapes is its showMasterSp flag.

#include <string>
#include <string_view>
#include <unordered_set>

#include <pugixml.hpp>

#include "ppt/model/relationship_references.h"
#include "ppt/opc/part.h"

namespace ppt::model {

pugi::xml_node background(opc::Part& part);
// p:bg/p:bgPr, made when missing: a theme style reference becomes a solid fill of its colour,
// no background at all a white solid fill.
pugi::xml_node ensureBackgroundProperties(opc::Part& part);
// The fill element of p:bgPr (a:solidFill, a:blipFill, a:noFill, a:gradFill, a:pattFill,
// a:grpFill); empty when none.
pugi::xml_node backgroundFill(pugi::xml_node properties);
// Puts a new, empty fill element of the kind (local name) in place of the current one and
// returns it. The relationships the old fill named are added to oldIds, for
// releaseRelationships once the new fill is complete (it may name the same ones).
pugi::xml_node replaceBackgroundFill(pugi::xml_node properties, std::string_view kind,
                                     std::unordered_set<std::string>& oldIds);
// releaseRelationships: ppt/model/relationship_references.h.

// Removes the part's own background; returns true when it had one.
bool removeBackground(opc::Part& part);
// Gives the part a copy of the background it shows now (from its layout or master) when it
// has none of its own; returns true when the XML changed.
bool copyInheritedBackground(opc::Part& part);

bool showsMasterShapes(opc::Part& slide);
// Returns true when the XML changed.
bool setShowsMasterShapes(opc::Part& slide, bool shown);

} // namespace ppt::model
