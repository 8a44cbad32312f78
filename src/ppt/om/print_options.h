#pragma once
// How a presentation prints: which slides, how many copies, what is printed on each page and
// in which colours. The options belong to the open presentation; they start from those saved
// in the file (what to print, colour mode, whether hidden slides print) and are kept while it
// stays open. Every PrintOptions handle of one presentation shows the same options.

#include "ppt/om/object_handle.h"

namespace ppt {

enum PpPrintRangeType : int {
    ppPrintAll = 1,
    ppPrintSelection = 2,
    ppPrintCurrent = 3,
    ppPrintSlideRange = 4,
    ppPrintNamedSlideShow = 5,
};

enum PpPrintOutputType : int {
    ppPrintOutputSlides = 1,
    ppPrintOutputTwoSlideHandouts = 2,
    ppPrintOutputThreeSlideHandouts = 3,
    ppPrintOutputSixSlideHandouts = 4,
    ppPrintOutputNotesPages = 5,
    ppPrintOutputOutline = 6,
    ppPrintOutputBuildSlides = 7,
    ppPrintOutputFourSlideHandouts = 8,
    ppPrintOutputNineSlideHandouts = 9,
    ppPrintOutputOneSlideHandouts = 10,
};

enum PpPrintColorType : int {
    ppPrintColor = 1,
    ppPrintBlackAndWhite = 2,
    ppPrintPureBlackAndWhite = 3,
};

namespace detail {
// The options of one open presentation (PresentationDocument::printSettings()).
struct PrintSettings {
    int rangeType = ppPrintAll;
    int numberOfCopies = 1;
    int outputType = ppPrintOutputSlides;
    int printColorType = ppPrintColor;
    bool collate = true;
    bool printHiddenSlides = false;
};
// The presentation's options, read from the file on first use.
PrintSettings& printSettings(const ObjectHandle& presentation, const char* member);
} // namespace detail

class PrintOptions {
public:
    PrintOptions() = default;
    // A handle onto the presentation part.
    explicit PrintOptions(detail::ObjectHandle presentation) : handle_(std::move(presentation)) {}

    // A PpPrintRangeType; default ppPrintAll.
    int RangeType() const;
    void setRangeType(int value);
    // 1 to 32767; default 1.
    int NumberOfCopies() const;
    void setNumberOfCopies(int value);
    // A PpPrintOutputType; default what the file says, else slides.
    int OutputType() const;
    void setOutputType(int value);
    // A PpPrintColorType; default what the file says, else colour.
    int PrintColorType() const;
    void setPrintColorType(int value);

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
