#pragma once
// Hyperlinks of a slide or master: the a:hlinkClick, a:hlinkMouseOver and a:hlinkHover
// elements that carry a link (a relationship id), on a run of text or on a shape. Removing
// one takes the element away and the relationship with it once nothing else in the part
// names it; the text it was on stays.

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace ppt::opc {
class Part;
}

namespace ppt::model {

// Every hyperlink element of the part's XML, in document order.
std::vector<pugi::xml_node> hyperlinkElements(opc::Part& part);

// The run (a:r) whose properties hold the hyperlink; null for a hyperlink on a shape.
pugi::xml_node hyperlinkRun(pugi::xml_node hyperlink);

// Replaces the text of the run the hyperlink is on (each run of a link carries its own
// element, so a link over several runs is several hyperlinks). Returns false for a hyperlink
// that is not on text.
bool setHyperlinkText(pugi::xml_node hyperlink, const std::string& text);

// Removes the hyperlink element and the relationships only it named.
void removeHyperlink(opc::Part& part, pugi::xml_node hyperlink);

} // namespace ppt::model
