#pragma once
// The colour scheme of a slide: the colours of its master's theme, as the slide's colour map
// uses them (model/color_scheme.h says what that is in a .pptx). A cheap handle onto the slide.

#include "ppt/om/object_handle.h"

namespace ppt {

// The eight colour roles of a scheme, with their published values.
enum PpColorSchemeIndex : int {
    ppBackground = 1,
    ppForeground = 2,
    ppShadow = 3,
    ppTitle = 4,
    ppFill = 5,
    ppAccent1 = 6,
    ppAccent2 = 7,
    ppAccent3 = 8,
};

class ColorScheme {
public:
    ColorScheme() = default;
    explicit ColorScheme(detail::ObjectHandle slide) : handle_(std::move(slide)) {}

    // Always 8.
    int Count() const;
    // The RGB value of a role (red + green * 256 + blue * 65536, as automation gives colours):
    // background bg1, foreground tx1, shadow bg2, title tx2, fill accent1, accents accent2 and
    // the hyperlink colours.
    int Colors(int SchemeColorIndex) const;

    const detail::ObjectHandle& handle() const { return handle_; }

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
