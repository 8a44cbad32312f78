#pragma once
// The layouts of a slide master, in the master's order, counted from 1.

#include "ppt/om/collection_iterator.h"
#include "ppt/om/object_handle.h"

namespace ppt {

class Shapes;

class CustomLayout {
public:
    CustomLayout() = default;
    explicit CustomLayout(detail::ObjectHandle layout) : handle_(std::move(layout)) {}

    ppt::Shapes Shapes() const;
    // msoTrue when the layout shows its master's background (has none of its own). Writing
    // msoTrue removes its own; msoFalse gives it a copy of the master's (background.cpp).
    int FollowMasterBackground() const;
    void setFollowMasterBackground(int value);

private:
    detail::ObjectHandle handle_;
};

class CustomLayouts {
public:
    CustomLayouts() = default;
    explicit CustomLayouts(detail::ObjectHandle master) : handle_(std::move(master)) {}

    int Count() const;
    CustomLayout Item(int Index) const;

    detail::CollectionIterator<CustomLayouts, CustomLayout> begin() const { return {this, 1}; }
    detail::CollectionIterator<CustomLayouts, CustomLayout> end() const { return {this, Count() + 1}; }

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
