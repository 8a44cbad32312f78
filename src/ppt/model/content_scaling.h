#pragma once
// Fitting the content of slides, layouts and masters (or of notes pages) onto a new page
// size: everything is scaled by one factor, so nothing is stretched, and centred, so the
// composition keeps its place on the page. The factor is the smaller of the two size ratios,
// so content that fitted the old page fits the new one.
//
// What is scaled: the position and size of every shape at the top of a shape tree (a group
// carries its members with it), a table's column widths and row heights, and, in the same
// proportion, text sizes, paragraph spacing given in points, bullet sizes, text insets and
// line widths, including the text styles of masters and the presentation's default style.

#include <pugixml.hpp>

#include "ppt/model/presentation_part.h"
#include "ppt/opc/part.h"

namespace ppt::model {

// new = old * factor + offset, in EMU.
struct ContentFit {
    double factor = 1;
    double dx = 0;
    double dy = 0;
    bool isIdentity() const { return factor == 1 && dx == 0 && dy == 0; }
};

ContentFit fitContent(const SlideSize& from, const SlideSize& to);

// Scales the shape tree of a slide, layout, master, notes slide or notes master, and a
// master's text styles; marks the part changed when anything changed.
void scaleSlideContent(opc::Part& part, const ContentFit& fit);
// Scales the text sizes of an element's subtree (p:defaultTextStyle of the presentation part,
// for one); returns true when anything changed.
bool scaleTextSizes(pugi::xml_node subtree, double factor);

} // namespace ppt::model
