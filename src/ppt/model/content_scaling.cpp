/*
 * Rewrites numbers in a part's XML so that its drawing fits a page of another size. fitContent
 * turns two page sizes into one factor and two offsets; scaleSlideContent then goes over the shape
 * tree twice, once for the geometry of its top-level shapes and once for text and line measures at
 * any depth. The helpers report whether they altered something, and the results are joined with |=
 * because || would skip the remaining calls after the first change.
 */
#include "ppt/model/content_scaling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ppt/model/shape_tree.h"
#include "ppt/model/slide_part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

// Writes round(value * factor + offset), kept inside [low, high]; true when it changed.
bool scaleAttribute(pugi::xml_node element, std::string_view name, double factor, double offset, long long low,
                    long long high)
{
    pugi::xml_attribute attribute = xml::attribute(element, {}, name);
    // An absent attribute stays absent, so an inherited value is not turned into one of the
    // element's own.
    if (!attribute)
        return false;
    const char* text = attribute.value();
    char* end = nullptr;
    const long long old = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0')
        return false;  // not a plain number (a Strict "12pt", or damage): left as it is
    // The clamp comes after the rounding: a text size of 120 at factor 0.75 gives 90 and, with low
    // at 100, is written as 100.
    const long long scaled = std::clamp<long long>(std::llround(double(old) * factor + offset), low, high);
    if (scaled == old)
        return false;
    attribute.set_value(std::to_string(scaled).c_str());
    return true;
}

constexpr long long kCoordinateMax = 51206400LL * 100;  // far beyond any page
constexpr long long kExtentMax = 2147483647LL;

// The offset goes into the position alone, as an extent is a length. A group's chOff and chExt
// stay as they are: its members are drawn through the ratio of ext to chExt, so shrinking ext
// shrinks them too, and scaling both would cancel that.
bool scaleTransform(pugi::xml_node xfrm, const ContentFit& fit)
{
    if (!xfrm)
        return false;
    bool changed = false;
    if (const pugi::xml_node off = xml::child(xfrm, ns::dml, "off")) {
        changed |= scaleAttribute(off, "x", fit.factor, fit.dx, -kCoordinateMax, kCoordinateMax);
        changed |= scaleAttribute(off, "y", fit.factor, fit.dy, -kCoordinateMax, kCoordinateMax);
    }
    if (const pugi::xml_node ext = xml::child(xfrm, ns::dml, "ext")) {
        changed |= scaleAttribute(ext, "cx", fit.factor, 0, 0, kExtentMax);
        changed |= scaleAttribute(ext, "cy", fit.factor, 0, 0, kExtentMax);
    }
    return changed;
}

// A table stores widths and heights of its own beside the frame's extent, so scaling the frame
// alone would leave them at the old size.
bool scaleTableGrid(pugi::xml_node graphicFrame, double factor)
{
    const pugi::xml_node data =
        xml::child(xml::child(graphicFrame, ns::dml, "graphic"), ns::dml, "graphicData");
    const pugi::xml_node table = xml::child(data, ns::dml, "tbl");
    if (!table)
        return false;
    bool changed = false;
    for (pugi::xml_node col : xml::children(xml::child(table, ns::dml, "tblGrid"), ns::dml, "gridCol"))
        changed |= scaleAttribute(col, "w", factor, 0, 0, kExtentMax);
    for (pugi::xml_node row : xml::children(table, ns::dml, "tr"))
        changed |= scaleAttribute(row, "h", factor, 0, 0, kExtentMax);
    return changed;
}

bool scaleShape(pugi::xml_node shape, const ContentFit& fit)
{
    if (xml::is(shape, ns::markupCompatibility, "AlternateContent")) {
        // Every variant moves, whichever one a reader shows.
        bool changed = false;
        for (pugi::xml_node variant = shape.first_child(); variant; variant = variant.next_sibling())
            for (pugi::xml_node inner = variant.first_child(); inner; inner = inner.next_sibling())
                changed |= scaleShape(inner, fit);
        return changed;
    }
    // The transform sits in grpSpPr for a group, directly in a graphic frame, and in spPr for
    // shapes, connectors and pictures.
    switch (shapeElementKind(shape)) {
    case ShapeElement::Group:
        return scaleTransform(xml::child(xml::child(shape, ns::pml, "grpSpPr"), ns::dml, "xfrm"), fit);
    case ShapeElement::GraphicFrame: {
        bool changed = scaleTransform(xml::child(shape, ns::pml, "xfrm"), fit);
        if (fit.factor != 1)
            changed |= scaleTableGrid(shape, fit.factor);
        return changed;
    }
    case ShapeElement::Shape:
    case ShapeElement::Connector:
    case ShapeElement::Picture:
        return scaleTransform(xml::child(xml::child(shape, ns::pml, "spPr"), ns::dml, "xfrm"), fit);
    case ShapeElement::ContentPart:
    case ShapeElement::None:
        break;
    }
    return false;
}

bool isDrawing(pugi::xml_node element, std::string_view local)
{
    return xml::localName(element) == local && xml::is(element, ns::dml, local);
}

// Text sizes, point spacing and point bullet sizes are in hundredths of a point, so sz 1800 at
// factor 0.75 becomes 1350, or 13.5 pt; insets and line widths are in EMU. Spacing given as a
// percentage is not touched, since it follows the text size.
bool scaleTextElement(pugi::xml_node element, double factor)
{
    const std::string_view local = xml::localName(element);
    if (local == "rPr" || local == "defRPr" || local == "endParaRPr") {
        if (isDrawing(element, local))
            return scaleAttribute(element, "sz", factor, 0, 100, 400000);
    } else if (local == "spcPts") {
        if (isDrawing(element, local))
            return scaleAttribute(element, "val", factor, 0, 0, 158400);
    } else if (local == "buSzPts") {
        if (isDrawing(element, local))
            return scaleAttribute(element, "val", factor, 0, 100, 400000);
    } else if (local == "bodyPr") {
        if (isDrawing(element, local)) {
            bool changed = false;
            for (std::string_view inset : {"lIns", "tIns", "rIns", "bIns"})
                changed |= scaleAttribute(element, inset, factor, 0, 0, kExtentMax);
            return changed;
        }
    } else if (local == "ln") {
        if (isDrawing(element, local))
            return scaleAttribute(element, "w", factor, 0, 0, 20116800);
    }
    return false;
}

} // namespace

ContentFit fitContent(const SlideSize& from, const SlideSize& to)
{
    ContentFit fit;
    // A zero or negative size gives the identity fit, which also keeps zero out of the divisions
    // below.
    if (from.cx <= 0 || from.cy <= 0 || to.cx <= 0 || to.cy <= 0)
        return fit;
    // From 12192000 x 6858000 to 9144000 x 6858000 the ratios are 0.75 and 1, so the factor is
    // 0.75, dx is 0 and dy is (6858000 - 5143500) / 2 = 857250.
    fit.factor = std::min(double(to.cx) / double(from.cx), double(to.cy) / double(from.cy));
    fit.dx = (double(to.cx) - double(from.cx) * fit.factor) / 2;
    fit.dy = (double(to.cy) - double(from.cy) * fit.factor) / 2;
    return fit;
}

// Looks at the descendants of subtree, not at subtree itself. An empty node is accepted, so
// scaleSlideContent can pass styles that a part does not have.
bool scaleTextSizes(pugi::xml_node subtree, double factor)
{
    if (!subtree || factor == 1)
        return false;
    bool changed = false;
    // Depth first without recursion: text bodies may nest deeply in damaged files.
    pugi::xml_node node = subtree.first_child();
    while (node) {
        if (node.type() == pugi::node_element)
            changed |= scaleTextElement(node, factor);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // After a leaf this climbs to the nearest ancestor with a next sibling; arriving at
        // subtree ends the walk, so the siblings of subtree are not visited.
        while (node && node != subtree && !node.next_sibling())
            node = node.parent();
        if (!node || node == subtree)
            break;
        node = node.next_sibling();
    }
    return changed;
}

void scaleSlideContent(opc::Part& part, const ContentFit& fit)
{
    if (fit.isIdentity())
        return;
    bool changed = false;
    const pugi::xml_node tree = shapeTree(part);
    for (pugi::xml_node shape = tree.first_child(); shape; shape = shape.next_sibling())
        changed |= scaleShape(shape, fit);
    // This also reaches the text inside groups, which a changed group extent does not resize.
    changed |= scaleTextSizes(tree, fit.factor);
    const pugi::xml_node root = part.xml().document_element();
    changed |= scaleTextSizes(xml::child(root, ns::pml, "txStyles"), fit.factor);
    changed |= scaleTextSizes(xml::child(root, ns::pml, "notesStyle"), fit.factor);
    if (changed)
        part.markChanged();
}

} // namespace ppt::model
