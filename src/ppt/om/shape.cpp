#include "ppt/om/shape.h"

#include "ppt/model/geometry.h"
#include "ppt/model/shape_content.h"
#include "ppt/model/shape_removal.h"
#include "ppt/model/shape_tree.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/table.h"
#include "ppt/om/text_frame.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

constexpr double kEmuPerPoint = 12700.0;

int pictureType(pugi::xml_node pic)
{
    if (model::isMediaPicture(pic))
        return msoMedia;
    return model::isLinkedPicture(pic) ? msoLinkedPicture : msoPicture;
}

int graphicFrameType(pugi::xml_node frame)
{
    switch (model::graphicKind(frame)) {
    case model::GraphicKind::Table:
        return msoTable;
    case model::GraphicKind::Chart:
        return msoChart;
    case model::GraphicKind::SmartArt:
        return msoSmartArt;
    case model::GraphicKind::EmbeddedOle:
        return msoEmbeddedOLEObject;
    case model::GraphicKind::LinkedOle:
        return msoLinkedOLEObject;
    case model::GraphicKind::Other:
        break;
    }
    return msoAutoShape;
}

int autoShapeType(pugi::xml_node shape)
{
    if (model::isTextBox(shape))
        return msoTextBox;
    const std::string_view preset = model::presetGeometry(shape);
    if (model::isLineGeometry(preset))
        return msoLine;
    if (model::isCalloutGeometry(preset))
        return msoCallout;
    if (preset.empty() && model::hasCustomGeometry(shape))
        return msoFreeform;
    return msoAutoShape;
}

} // namespace

bool Shape::isCell() const
{
    return xml::is(handle_.node, xml::ns::dml, "tc");
}

int Shape::Type() const
{
    constexpr const char* member = "Shape.Type";
    handle_.check(member);
    if (isCell())
        return msoAutoShape;
    const pugi::xml_node node = handle_.node;
    const model::ShapeElement kind = model::shapeElementKind(node);
    if (kind == model::ShapeElement::Group)
        return msoGroup;
    if (kind == model::ShapeElement::ContentPart)
        return msoInk;
    if (model::placeholderElement(node))
        return msoPlaceholder;
    switch (kind) {
    case model::ShapeElement::Picture:
        return pictureType(node);
    case model::ShapeElement::GraphicFrame:
        return graphicFrameType(node);
    default:
        return autoShapeType(node);
    }
}

int Shape::HasTextFrame() const
{
    handle_.check("Shape.HasTextFrame");
    return isCell() || model::shapeElementKind(handle_.node) == model::ShapeElement::Shape ? msoTrue : msoFalse;
}

TextFrame Shape::TextFrame() const
{
    constexpr const char* member = "Shape.TextFrame";
    if (HasTextFrame() == msoFalse)
        throw detail::invalidRequest(member, QStringLiteral("此形状没有文本框"));
    return ppt::TextFrame(handle_);
}

int Shape::HasTable() const
{
    handle_.check("Shape.HasTable");
    if (isCell() || model::shapeElementKind(handle_.node) != model::ShapeElement::GraphicFrame)
        return msoFalse;
    return model::graphicTable(handle_.node) ? msoTrue : msoFalse;
}

Table Shape::Table() const
{
    constexpr const char* member = "Shape.Table";
    if (HasTable() == msoFalse)
        throw detail::invalidRequest(member, QStringLiteral("此形状不含表格"));
    return ppt::Table(detail::ObjectHandle(handle_.document, handle_.part, model::graphicTable(handle_.node)));
}

GroupShapes Shape::GroupItems() const
{
    constexpr const char* member = "Shape.GroupItems";
    handle_.check(member);
    if (isCell() || model::shapeElementKind(handle_.node) != model::ShapeElement::Group)
        throw detail::invalidRequest(member, QStringLiteral("此形状不是组合"));
    return GroupShapes(handle_);
}

void Shape::Delete()
{
    constexpr const char* member = "Shape.Delete";
    handle_.check(member);
    if (isCell())
        throw detail::invalidRequest(member, QStringLiteral("表格单元格不能单独删除"));
    detail::guarded(member, [&] { model::removeShape(*handle_.part, handle_.node); });
    handle_.part->markChanged();
}

float Shape::bound(const char* member, int which) const
{
    handle_.check(member);
    if (isCell())
        throw detail::invalidRequest(member, QStringLiteral("表格单元格没有单独的位置"));
    const model::Bounds b = detail::guarded(member, [&] { return model::shapeBounds(*handle_.part, handle_.node); });
    const double emu = which == 0 ? b.x : which == 1 ? b.y : which == 2 ? b.cx : b.cy;
    return static_cast<float>(emu / kEmuPerPoint);
}

float Shape::Left() const
{
    return bound("Shape.Left", 0);
}

float Shape::Top() const
{
    return bound("Shape.Top", 1);
}

float Shape::Width() const
{
    return bound("Shape.Width", 2);
}

float Shape::Height() const
{
    return bound("Shape.Height", 3);
}

} // namespace ppt
