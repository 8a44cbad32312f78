#pragma once
// One slide of a presentation, or the notes page of one (Slide.NotesPage). A slide without
// notes has a notes page without shapes: the engine adds no notes part merely by reading.

#include "ppt/om/object_handle.h"

namespace ppt {

class ColorScheme;
class Comments;
class Hyperlinks;
class Design;
class Shapes;
class SlideRange;
class SlideShowTransition;
class HeadersFooters;

class Slide {
public:
    Slide() = default;
    static Slide slide(detail::ObjectHandle slidePart);
    // The notes page of slide; notesPart is nullptr when the slide has no notes.
    static Slide notesPage(detail::ObjectHandle slidePart, opc::Part* notesPart);

    ppt::Shapes Shapes() const;
    // The slide's notes page, as a range of one.
    ppt::SlideRange NotesPage() const;
    ppt::SlideShowTransition SlideShowTransition() const;
    // The links on the slide's text and shapes (hyperlinks.cpp).
    ppt::Hyperlinks Hyperlinks() const;
    // The slide's comments, classic and modern (comments.cpp).
    ppt::Comments Comments() const;
    // The slide's own date, footer and slide number (headers_footers.cpp).
    ppt::HeadersFooters HeadersFooters() const;
    // Deletes the slide with its notes, its comments and every part only it used, and takes
    // it out of custom shows and sections; hyperlinks that jumped to it lose their link.
    // Handles onto the slide, its shapes and its notes page throw afterwards.
    void Delete();

    // The slide's part, checked to be alive; for a notes page its notes slide (a notes page
    // without one fails with " Invalid request"). For the engine's own classes.
    opc::Part& part(const char* member) const;

    // The design (slide master) the slide is built on. Giving it a design of another
    // presentation copies that design in (once per design and presentation) and puts the
    // slide on its matching layout (slide_design.cpp).
    ppt::Design Design() const;
    void setDesign(const ppt::Design& value);
    // The slide's colours (color_scheme.h). Giving it the scheme of another slide gives it
    // that slide's colour map and, where its theme's colours differ, a design with those.
    ppt::ColorScheme ColorScheme() const;
    void setColorScheme(const ppt::ColorScheme& value);

    friend bool operator==(const Slide& a, const Slide& b)
    {
        return a.handle_ == b.handle_ && a.notes_ == b.notes_ && a.notesPart_ == b.notesPart_;
    }

private:
    void check(const char* member) const;
    detail::ObjectHandle handle_;   // the slide
    bool notes_ = false;            // this is the slide's notes page
    opc::Part* notesPart_ = nullptr;
};

} // namespace ppt
