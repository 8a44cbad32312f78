#pragma once
// The page setup a presentation part holds: the slide size and its kind (p:sldSz cx, cy,
// type), the notes page size (p:notesSz) and the number of the first slide
// (p:presentation/@firstSlideNum). Sizes are in EMU.
//
// Kinds are numbered as PowerPoint numbers its slide sizes (1 on-screen 4:3 ... 16 on-screen
// 16:10, 7 custom); each kind but custom stands for a size, landscape unless the kind is a
// portrait card.

#include <cstdint>
#include <optional>
#include <string_view>

#include "ppt/model/presentation_part.h"
#include "ppt/opc/part.h"

namespace ppt::model {

inline constexpr int kCustomSlideSize = 7;
inline constexpr int kFirstSlideSizeKind = 1;
inline constexpr int kLastSlideSizeKind = 16;

// The kind a p:sldSz/@type value names; custom for a missing or unknown value.
int slideSizeKind(std::string_view typeName);
// The p:sldSz/@type value of a kind (1 to 16); "custom" for anything else.
std::string_view slideSizeTypeName(int kind);
// The size a kind stands for; none for custom and for numbers outside 1 to 16.
std::optional<SlideSize> presetSlideSize(int kind);
// True when size is the kind's size, in either orientation, to within half a percent (the
// paper kinds' sizes are given in hundredths of an inch).
bool matchesSlideSizeKind(const SlideSize& size, int kind);

// The kind written on p:sldSz.
int slideSizeKind(opc::Part& presentation);
// p:notesSz; a missing element, or a value that is not a positive number, gives the default
// portrait 7.5 x 10 in.
SlideSize notesSize(opc::Part& presentation);
// p:presentation/@firstSlideNum, 1 when missing or not a number.
int firstSlideNumber(opc::Part& presentation);

// Writers; each creates its element in schema order when missing and marks the part changed
// when the XML changed. They change the numbers only: the content is scaled by the caller
// (content_scaling.h). A custom kind is written as a p:sldSz without type.
void writeSlideSize(opc::Part& presentation, const SlideSize& size, int kind);
void writeNotesSize(opc::Part& presentation, const SlideSize& size);
void writeFirstSlideNumber(opc::Part& presentation, int number);

} // namespace ppt::model
