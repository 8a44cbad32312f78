#pragma once
// The slides of a presentation in show order, counted from 1.

#include <QString>
#include <vector>

#include "ppt/om/collection_iterator.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"

namespace ppt {

class Slides {
public:
    Slides() = default;
    // The slides the presentation part of handle lists.
    explicit Slides(detail::ObjectHandle presentation) : handle_(std::move(presentation)) {}

    int Count() const;
    Slide Item(int Index) const;
    // Every slide.
    SlideRange Range() const;
    // The slides at the given indices, in the order given.
    SlideRange Range(int Index) const;
    SlideRange Range(const std::vector<int>& Index) const;

    // Copies the slides SlideStart to SlideEnd (counted from 1; SlideEnd -1: the last) of the
    // presentation file FileName after slide Index (0: before the first), with the pictures,
    // charts, objects, notes and comments they need, each on the layout of this presentation
    // that matches its own (slides_insert.cpp). Returns the number of slides inserted. An
    // Index outside 0 to Count, or a file that cannot be read, is an AutomationError and
    // leaves the presentation unchanged.
    int InsertFromFile(const QString& FileName, int Index, int SlideStart = 1, int SlideEnd = -1);

    detail::SnapshotIterator<Slide> begin() const;
    detail::SnapshotIterator<Slide> end() const { return {}; }

private:
    std::vector<opc::Part*> parts(const char* member) const;
    Slide make(opc::Part* part) const;

    detail::ObjectHandle handle_;
};

} // namespace ppt
