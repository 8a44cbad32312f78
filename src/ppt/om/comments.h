#pragma once
// The comments of one slide (Slide.Comments), classic and modern, counted from 1: the
// classic ones first. Deleting one keeps the indexes of those before it, so a walk from the
// last to the first visits each once.

#include "ppt/om/collection_iterator.h"
#include "ppt/om/object_handle.h"

namespace ppt {

class Comment {
public:
    Comment() = default;
    // slide: the slide's handle; list: the part holding the comment (node: the comment).
    Comment(detail::ObjectHandle slide, detail::ObjectHandle comment)
        : slide_(std::move(slide)), handle_(std::move(comment)) {}

    // Removes the comment with its replies (model/comments.h).
    void Delete();

private:
    detail::ObjectHandle slide_;
    detail::ObjectHandle handle_;
};

class Comments {
public:
    Comments() = default;
    explicit Comments(detail::ObjectHandle slide) : handle_(std::move(slide)) {}

    int Count() const;
    Comment Item(int Index) const;

    detail::CollectionIterator<Comments, Comment> begin() const { return {this, 1}; }
    detail::CollectionIterator<Comments, Comment> end() const { return {this, Count() + 1}; }

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
