#pragma once
// The designs of a presentation: one for each slide master, in the presentation's order.
// A .pptx design has no title master (a separate master for title slides existed only in
// the binary format; layouts took its place).

#include "ppt/om/collection_iterator.h"
#include "ppt/om/master.h"
#include "ppt/om/node_list.h"
#include "ppt/om/object_handle.h"

namespace ppt {

class Design {
public:
    Design() = default;
    explicit Design(detail::ObjectHandle master) : handle_(std::move(master)) {}

    Master SlideMaster() const;
    // Always msoFalse.
    int HasTitleMaster() const;
    // Fails: a .pptx design has no title master.
    Master TitleMaster() const;

    // The master this design stands for, with its presentation.
    const detail::ObjectHandle& handle() const { return handle_; }

private:
    detail::ObjectHandle handle_;
};

class Designs {
public:
    Designs() = default;
    explicit Designs(detail::ObjectHandle presentation) : handle_(std::move(presentation)) {}

    int Count() const;
    Design Item(int Index) const;

    detail::CollectionIterator<Designs, Design> begin() const { return {this, 1}; }
    detail::CollectionIterator<Designs, Design> end() const { return {this, Count() + 1}; }

private:
    const std::vector<opc::Part*>& masters(const char* member) const;

    detail::ObjectHandle handle_;
    detail::CachedList<std::vector<opc::Part*>> masters_;
};

} // namespace ppt
