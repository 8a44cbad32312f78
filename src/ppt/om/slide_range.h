#pragma once
// A set of slides, or of notes pages (Slide.NotesPage gives a range of one). Members that
// stand for one slide, such as Shapes, need a range of exactly one.

#include <memory>
#include <vector>

#include "ppt/om/collection_iterator.h"
#include "ppt/om/slide.h"

namespace ppt {

class Shapes;

class SlideRange {
public:
    SlideRange() = default;
    SlideRange(std::shared_ptr<detail::PresentationDocument> document, std::vector<Slide> slides);

    int Count() const;
    Slide Item(int Index) const;
    // The shapes of the range's one slide.
    ppt::Shapes Shapes() const;
    // msoTrue when every slide shows its master's background (has none of its own), msoFalse
    // when none does, msoTriStateMixed otherwise. Writing msoTrue removes the slides' own
    // backgrounds; msoFalse gives each a copy of the one it shows (background.cpp).
    int FollowMasterBackground() const;
    void setFollowMasterBackground(int value);
    // Whether the slides show the shapes of their layout and master, likewise.
    int DisplayMasterShapes() const;
    void setDisplayMasterShapes(int value);

    detail::CollectionIterator<SlideRange, Slide> begin() const { return {this, 1}; }
    detail::CollectionIterator<SlideRange, Slide> end() const { return {this, Count() + 1}; }

private:
    void check(const char* member) const;
    std::shared_ptr<detail::PresentationDocument> document_;
    std::vector<Slide> slides_;
};

} // namespace ppt
