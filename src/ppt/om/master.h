#pragma once
// A slide master: the shapes every slide of its design shows behind its own, and the layouts
// (custom layouts) built on it.

#include "ppt/om/object_handle.h"

namespace ppt {

class Shapes;
class CustomLayouts;
class HeadersFooters;
class Hyperlinks;
class ShapeRange;

class Master {
public:
    Master() = default;
    explicit Master(detail::ObjectHandle master) : handle_(std::move(master)) {}

    ppt::Shapes Shapes() const;
    ppt::CustomLayouts CustomLayouts() const;
    // The master's slide number, footer and date (headers_footers.cpp).
    ppt::HeadersFooters HeadersFooters() const;
    // The master's background, whose Fill is what its slides show behind them (background.cpp).
    ppt::ShapeRange Background() const;
    // The links on the master's own text and shapes, not its layouts' (hyperlinks.cpp).
    ppt::Hyperlinks Hyperlinks() const;

    friend bool operator==(const Master& a, const Master& b) { return a.handle_ == b.handle_; }

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
