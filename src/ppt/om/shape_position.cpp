// Writing a shape's position and size.

#include <cmath>

#include "ppt/model/geometry.h"
#include "ppt/model/shape_position.h"
#include "ppt/om/shape.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

constexpr double kEmuPerPoint = 12700.0;
// The largest coordinate a file can hold (ST_Coordinate), in points.
constexpr double kMaxPoints = 27273042316900.0 / kEmuPerPoint;

void checkValue(const char* member, float value, bool size)
{
    if (!std::isfinite(value) || std::abs(value) > kMaxPoints || (size && value < 0))
        throw detail::invalidArgument(member, QStringLiteral("无效的值 %1").arg(value));
}

} // namespace

void Shape::writeBound(const char* member, int which, float value)
{
    handle_.check(member);
    if (isCell())
        throw detail::invalidRequest(member, QStringLiteral("表格单元格没有单独的位置"));
    checkValue(member, value, which >= 2);
    detail::guarded(member, [&] {
        opc::Part& part = *handle_.part;
        model::Bounds b = model::shapeBounds(part, handle_.node);
        const double v = value * kEmuPerPoint;
        const bool locked = model::isAspectLocked(handle_.node);
        switch (which) {
        case 0:
            b.x = v;
            break;
        case 1:
            b.y = v;
            break;
        case 2:
            if (locked && b.cx > 0)
                b.cy = b.cy * v / b.cx;
            b.cx = v;
            break;
        default:
            if (locked && b.cy > 0)
                b.cx = b.cx * v / b.cy;
            b.cy = v;
            break;
        }
        model::setShapeBounds(part, handle_.node, b);
        part.markChanged();
    });
}

void Shape::setLeft(float value)
{
    writeBound("Shape.Left", 0, value);
}

void Shape::setTop(float value)
{
    writeBound("Shape.Top", 1, value);
}

void Shape::setWidth(float value)
{
    writeBound("Shape.Width", 2, value);
}

void Shape::setHeight(float value)
{
    writeBound("Shape.Height", 3, value);
}

} // namespace ppt
