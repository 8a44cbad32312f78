#pragma once
// The picture run: deletes from every listed presentation each picture whose height, width
// or both are the sizes typed in centimetres (within 0.006 cm), on the slides and, when
// asked, on the slide master, its layouts and the masters of every design. Each
// presentation is saved and stays open until the run ends; a report line per document
// counts what went.

#include <QString>

#include "ops/run_parameters.h"

namespace ppt {
class Shape;
}

namespace ops::slides {

// A size that was not typed.
inline constexpr float kSizeNotGiven = -99.0f;

// What the run reads of the panel, once its checks have passed.
struct PictureDeletionInputs {
    float height = kSizeNotGiven; // cm; below 0: not given
    float width = kSizeNotGiven;
    bool includeMasters = false;
    bool report = false;
    QString reportPath; // as typed
};

// True when the shape is a picture (not linked, not in a placeholder) of the given height
// and width in cm, each within 0.006 cm; a size below 0 is not compared. A shape whose kind
// or size cannot be read does not match.
bool PictureSizeMatches(const ppt::Shape& shape, float h, float w);

// A size box's text with more than two digits after its point, rounded to two decimals
// without trailing zeros ("5.826" -> "5.83", ".1234" -> "0.12", "5.001" -> "5."); any other
// text, and a text that is no number, unchanged.
QString normalisedSize(const QString& text);

// True when the text is a number a size box may hold (in the C or the system locale).
bool isSizeNumber(const QString& text);
// The number of a size box's text; kSizeNotGiven for an empty box.
float sizeValue(const QString& text);

// One line of the report, without its line end.
QString deletePictureReportLine(const QString& entry, int slideCount, int masterCount);

RunParameters pictureDeletionRun(PictureDeletionInputs inputs);

} // namespace ops::slides
