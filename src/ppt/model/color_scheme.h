#pragma once
// The colours of a slide in a .pptx. A presentation of the binary format gave each slide a
// colour scheme of eight colours; a .pptx has none of its own: the colours come from the
// theme of the slide's master (a:clrScheme, twelve colours: dk1, lt1, dk2, lt2, accent1-6,
// hlink, folHlink), and the slide chooses, through its colour map, which of them serve as
// background and text (p:clrMap on the master: bg1 -> lt1, tx1 -> dk1, ...; a slide's own
// p:clrMapOvr may replace that map). So "a slide's colour scheme" here is the pair: the
// theme's colour scheme of its master and the slide's colour map override. Giving a slide
// the scheme of another means giving it that colour map override and, when its theme's
// colours differ, a design whose theme carries the other colours.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "ppt/opc/part.h"

namespace ppt::model {

// The theme of a master; nullptr when it has none.
opc::Part* themeOfMaster(opc::Part& master);
// The theme's a:clrScheme; an empty node when it has none.
pugi::xml_node themeColorScheme(opc::Part& theme);
// The colours of a scheme as one comparable text (the twelve slots in order, as written).
std::string colorSchemeKey(pugi::xml_node clrScheme);

// The slide's p:clrMapOvr; an empty node when it has none.
pugi::xml_node colorMapOverride(opc::Part& slide);
// Gives slide a copy of `override` as its colour map override (removes its own for an empty
// node). Returns true when the slide's XML changed.
bool setColorMapOverride(opc::Part& slide, pugi::xml_node override);

// The RGB value (0xRRGGBB) of a colour role of the slide ("bg1", "tx1", "bg2", "tx2",
// "accent1" ... "folHlink"), through its colour map; nullopt-like -1 when it cannot be told.
std::int64_t slideColor(opc::Part& slide, std::string_view role);

// Replaces the a:clrScheme of theme (a parsed theme document) by a copy of scheme.
void replaceColorScheme(pugi::xml_document& theme, pugi::xml_node scheme);

} // namespace ppt::model
