#pragma once
// The hyperlinks of one slide or master (Slide.Hyperlinks, Master.Hyperlinks): every link on
// a run of text or on a shape of that part, counted from 1 in document order. Deleting one
// leaves the others' indexes before it unchanged, so a walk from the last to the first
// visits each once.

#include <QString>

#include "ppt/om/collection_iterator.h"
#include "ppt/om/object_handle.h"

namespace ppt {

class Hyperlink {
public:
    Hyperlink() = default;
    explicit Hyperlink(detail::ObjectHandle link) : handle_(std::move(link)) {}

    // The text the link is on; a link on a shape has none (reading gives "").
    QString TextToDisplay() const;
    // Replaces that text; "" removes it. Throws for a link that is not on text.
    void setTextToDisplay(const QString& value);
    // Removes the link (and its relationship when nothing else names it); the text or shape
    // it was on stays.
    void Delete();

private:
    detail::ObjectHandle handle_;
};

class Hyperlinks {
public:
    Hyperlinks() = default;
    // part's XML holds the links.
    explicit Hyperlinks(detail::ObjectHandle part) : handle_(std::move(part)) {}

    int Count() const;
    Hyperlink Item(int Index) const;

    detail::CollectionIterator<Hyperlinks, Hyperlink> begin() const { return {this, 1}; }
    detail::CollectionIterator<Hyperlinks, Hyperlink> end() const { return {this, Count() + 1}; }

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
