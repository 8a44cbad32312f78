#pragma once
// The comments of a slide, of both kinds: classic ones (a p:cmLst part related to the slide,
// authors in ppt/commentAuthors.xml) and modern threaded ones (a p188:cmLst part, authors in
// ppt/authors.xml, named from the slide's p:extLst by p188:commentRel). Removing a comment
// takes its replies with it; the last comment of a list takes the list part, its
// relationship and, for a modern list, the slide's reference to it. The author lists stay:
// they are shared by the whole presentation.

#include <vector>

#include <pugixml.hpp>

namespace ppt::opc {
class Part;
}

namespace ppt::model {

struct CommentEntry {
    opc::Part* list = nullptr;
    pugi::xml_node comment; // p:cm or p188:cm
};

// Every comment of the slide: the classic lists first, then the modern ones, each in its
// list's order.
std::vector<CommentEntry> slideComments(opc::Part& slide);

void removeComment(opc::Part& slide, const CommentEntry& entry);

} // namespace ppt::model
