#pragma once
// The shapes of one slide, layout, master or notes page, in the order they are drawn
// (back to front). Items are counted from 1.

#include "ppt/om/collection_iterator.h"
#include "ppt/om/node_list.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/shape.h"

namespace ppt {

class Shapes {
public:
    Shapes() = default;
    // The shapes of the tree handle points at (p:spTree); an empty node gives no shapes.
    explicit Shapes(detail::ObjectHandle tree) : handle_(std::move(tree)) {}

    int Count() const;
    Shape Item(int Index) const;
    // A picture from a JPEG, PNG, BMP or GIF file, embedded (LinkToFile msoFalse,
    // SaveWithDocument msoTrue), in front of the other shapes; sizes in points, -1 for the
    // picture's own size (the other side following the aspect ratio when one is given). Its
    // aspect ratio is locked. Other formats and linked pictures are refused (shapes_add_picture.cpp).
    Shape AddPicture(const QString& FileName, int LinkToFile, int SaveWithDocument, float Left, float Top,
                     float Width = -1, float Height = -1);

    detail::CollectionIterator<Shapes, Shape> begin() const { return {this, 1}; }
    detail::CollectionIterator<Shapes, Shape> end() const { return {this, Count() + 1}; }

private:
    detail::ObjectHandle handle_;
    detail::CachedList<> shapes_;
};

} // namespace ppt
