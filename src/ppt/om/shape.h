#pragma once
// One shape on a slide, layout, master or notes page: a text shape, picture, table, chart,
// group, line ...; also the shape of a table cell (Cell.Shape), which has a text frame and
// nothing else. Positions and sizes are in points, as PowerPoint reports them.

#include "ppt/om/object_handle.h"
#include "ppt/om/shape_type.h"

namespace ppt {

class TextFrame;
class Table;
class GroupShapes;

class Shape {
public:
    Shape() = default;
    explicit Shape(detail::ObjectHandle shape) : handle_(std::move(shape)) {}

    // An MsoShapeType value. A shape in a placeholder is msoPlaceholder whatever it holds.
    int Type() const;
    // msoTrue for shapes that can hold text (text shapes and table cells), else msoFalse.
    int HasTextFrame() const;
    ppt::TextFrame TextFrame() const;
    // msoTrue for a graphic frame holding a table.
    int HasTable() const;
    ppt::Table Table() const;
    // The shapes of a group, nested groups flattened to their members.
    ppt::GroupShapes GroupItems() const;

    // Deletes the shape, with the relationships and parts nothing else uses and its
    // animations; a group member leaves its group, and a group left empty goes too. A handle
    // onto the deleted shape throws afterwards. Table cells cannot be deleted on their own.
    void Delete();

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    // Moving and sizing in points (shape_position.cpp). A shape whose aspect ratio is locked
    // (a picture PowerPoint inserted) keeps it: writing its width scales its height.
    void setLeft(float value);
    void setTop(float value);
    void setWidth(float value);
    void setHeight(float value);

    friend bool operator==(const Shape& a, const Shape& b) { return a.handle_ == b.handle_; }

private:
    bool isCell() const;
    float bound(const char* member, int which) const;
    void writeBound(const char* member, int which, float value);
    detail::ObjectHandle handle_;
};

} // namespace ppt
