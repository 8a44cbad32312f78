#pragma once
// Deleting a slide from a presentation: its entry in the slide list, custom shows and
// sections; its part with its notes slide, comments and every part only it used (pictures,
// media, charts and their workbooks, OLE objects, diagrams, ink); and every reference other
// parts made to it. A hyperlink on another slide that jumped to it loses its link (its text
// stays), as there is nothing left to jump to.

namespace ppt::opc {
class Part;
}

namespace ppt::model {

// slide is one of the slides of presentation (the presentation part). Throws PackageError
// when a part that refers to the slide cannot be read; nothing is changed then.
void removeSlide(opc::Part& presentation, opc::Part& slide);

} // namespace ppt::model
