#pragma once
// A set of shapes handled as one. Here it stands for the background of a master
// (Master.Background), whose one member of interest is its fill.

#include "ppt/om/object_handle.h"

namespace ppt {

class FillFormat;

class ShapeRange {
public:
    ShapeRange() = default;
    // The background of the part handle points at.
    explicit ShapeRange(detail::ObjectHandle background) : handle_(std::move(background)) {}

    ppt::FillFormat Fill() const;

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
