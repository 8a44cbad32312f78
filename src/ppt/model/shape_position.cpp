#include "ppt/model/shape_position.h"

#include <cmath>
#include <string>

#include "ppt/model/shape_tree.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

// The shape properties that hold the shape's a:xfrm (p:xfrm for a graphic frame).
pugi::xml_node ensureXfrm(pugi::xml_node shape)
{
    switch (shapeElementKind(shape)) {
    case ShapeElement::GraphicFrame: {
        pugi::xml_node xfrm = xml::child(shape, ns::pml, "xfrm");
        if (!xfrm) {
            pugi::xml_node after = xml::child(shape, ns::pml, "nvGraphicFramePr");
            xfrm = shape.insert_child_after(xml::qualifiedName(shape, ns::pml, "xfrm", "p").c_str(), after);
        }
        return xfrm;
    }
    case ShapeElement::Group: {
        pugi::xml_node props = xml::child(shape, ns::pml, "grpSpPr");
        pugi::xml_node xfrm = xml::child(props, ns::dml, "xfrm");
        return xfrm ? xfrm : xml::insertChildBefore(props, props.first_child(), ns::dml, "xfrm", "a");
    }
    default: {
        pugi::xml_node props = xml::child(shape, ns::pml, "spPr");
        if (!props) {
            pugi::xml_node after = shape.first_child();
            props = shape.insert_child_after(xml::qualifiedName(shape, ns::pml, "spPr", "p").c_str(), after);
        }
        pugi::xml_node xfrm = xml::child(props, ns::dml, "xfrm");
        return xfrm ? xfrm : xml::insertChildBefore(props, props.first_child(), ns::dml, "xfrm", "a");
    }
    }
}

pugi::xml_node ensureChild(pugi::xml_node xfrm, std::string_view local, pugi::xml_node before = {})
{
    pugi::xml_node child = xml::child(xfrm, ns::dml, local);
    if (child)
        return child;
    return before ? xml::insertChildBefore(xfrm, before, ns::dml, local, "a") : xml::appendChild(xfrm, ns::dml, local, "a");
}

// How one axis of a group's child space maps onto the slide: slide = scale * child + offset.
struct Axis {
    double scale = 1;
    double offset = 0;
};

void composeGroup(pugi::xml_node group, Axis& x, Axis& y)
{
    const pugi::xml_node xfrm = xml::child(xml::child(group, ns::pml, "grpSpPr"), ns::dml, "xfrm");
    const pugi::xml_node off = xml::child(xfrm, ns::dml, "off"), ext = xml::child(xfrm, ns::dml, "ext");
    if (!off || !ext)
        return;
    const pugi::xml_node chOff = xml::child(xfrm, ns::dml, "chOff"), chExt = xml::child(xfrm, ns::dml, "chExt");
    const double bx = xml::attribute(off, {}, "x").as_double(), by = xml::attribute(off, {}, "y").as_double();
    const double bcx = xml::attribute(ext, {}, "cx").as_double(), bcy = xml::attribute(ext, {}, "cy").as_double();
    const double cx0 = chOff ? xml::attribute(chOff, {}, "x").as_double() : bx;
    const double cy0 = chOff ? xml::attribute(chOff, {}, "y").as_double() : by;
    const double ccx = chExt ? xml::attribute(chExt, {}, "cx").as_double() : bcx;
    const double ccy = chExt ? xml::attribute(chExt, {}, "cy").as_double() : bcy;
    const double sx = ccx != 0 ? bcx / ccx : 1, sy = ccy != 0 ? bcy / ccy : 1;
    // The group maps its child space first, then the outer groups map the result.
    x = {x.scale * sx, x.offset + x.scale * (bx - cx0 * sx)};
    y = {y.scale * sy, y.offset + y.scale * (by - cy0 * sy)};
}

std::string emu(double value)
{
    return std::to_string(std::llround(value));
}

} // namespace

void setShapeBounds(opc::Part&, pugi::xml_node shape, const Bounds& bounds)
{
    // Outermost group first, so that each inner one is applied inside the outer mapping.
    std::vector<pugi::xml_node> groups;
    for (pugi::xml_node g = parentGroup(shape); g; g = parentGroup(g))
        groups.push_back(g);
    Axis x, y;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        composeGroup(*it, x, y);

    pugi::xml_node xfrm = ensureXfrm(shape);
    pugi::xml_node off = ensureChild(xfrm, "off", xfrm.first_child());
    pugi::xml_node ext = ensureChild(xfrm, "ext", off.next_sibling());
    xml::setAttribute(off, {}, "x", emu((bounds.x - x.offset) / x.scale));
    xml::setAttribute(off, {}, "y", emu((bounds.y - y.offset) / y.scale));
    xml::setAttribute(ext, {}, "cx", emu(std::max(0.0, bounds.cx / x.scale)));
    xml::setAttribute(ext, {}, "cy", emu(std::max(0.0, bounds.cy / y.scale)));
}

bool isAspectLocked(pugi::xml_node shape)
{
    for (pugi::xml_node nv : shape.children()) {
        for (pugi::xml_node cNv : nv.children()) {
            for (pugi::xml_node locks : cNv.children()) {
                const std::string_view local = xml::localName(locks);
                if (local.size() > 5 && local.substr(local.size() - 5) == "Locks")
                    return xml::attribute(locks, {}, "noChangeAspect").as_bool();
            }
        }
        break;  // only the non-visual properties, the first child
    }
    return false;
}

} // namespace ppt::model
