#pragma once
// The page setup of a presentation: the size and kind of its slides, the number of its first
// slide, and the orientation of slides and notes pages. Changing the slide size fits the
// content of every slide, layout and master onto the new size (scaled by one factor and
// centred), as changing the notes orientation does for the notes pages.

#include "ppt/om/object_handle.h"

namespace ppt {

// Slide size kinds, as PowerPoint numbers them.
enum PpSlideSizeType : int {
    ppSlideSizeOnScreen = 1,
    ppSlideSizeLetterPaper = 2,
    ppSlideSizeA4Paper = 3,
    ppSlideSize35MM = 4,
    ppSlideSizeOverhead = 5,
    ppSlideSizeBanner = 6,
    ppSlideSizeCustom = 7,
    ppSlideSizeLedgerPaper = 8,
    ppSlideSizeA3Paper = 9,
    ppSlideSizeB4ISOPaper = 10,
    ppSlideSizeB5ISOPaper = 11,
    ppSlideSizeB4JISPaper = 12,
    ppSlideSizeB5JISPaper = 13,
    ppSlideSizeHagakiCard = 14,
    ppSlideSizeOnScreen16x9 = 15,
    ppSlideSizeOnScreen16x10 = 16,
};

enum MsoOrientation : int {
    msoOrientationMixed = -2,
    msoOrientationHorizontal = 1,
    msoOrientationVertical = 2,
};

class PageSetup {
public:
    PageSetup() = default;
    // A handle onto the presentation part.
    explicit PageSetup(detail::ObjectHandle presentation) : handle_(std::move(presentation)) {}

    // The kind written in the file (ppSlideSizeCustom when none is). Setting a kind other
    // than custom gives the slides that kind's size, in their present orientation; setting
    // custom keeps the size. Values outside 1 to 16 are refused.
    int SlideSize() const;
    void setSlideSize(int value);
    // In points, 72 to 4032 (1 to 56 in); other values are refused. A size that no longer
    // is the kind's makes the kind custom.
    float SlideWidth() const;
    void setSlideWidth(float value);
    float SlideHeight() const;
    void setSlideHeight(float value);
    // 0 to 9999; other values are refused.
    int FirstSlideNumber() const;
    void setFirstSlideNumber(int value);
    // msoOrientationHorizontal when the slides are at least as wide as tall, else
    // msoOrientationVertical; setting the other one swaps width and height.
    int SlideOrientation() const;
    void setSlideOrientation(int value);
    // The same for the notes pages.
    int NotesOrientation() const;
    void setNotesOrientation(int value);

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
