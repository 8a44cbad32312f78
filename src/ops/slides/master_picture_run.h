#pragma once
// The picture run: one picture put on the slide master of every listed presentation (at a
// position in points, optionally after emptying the master, optionally with a width), and
// one picture made the background of every master, with all slides following it.

#include <QString>
#include <functional>
#include <optional>

#include "ops/error_state.h"
#include "ops/run_parameters.h"

namespace ppt {
class FillFormat;
class Presentation;
} // namespace ppt

namespace ops::slides {

// What the run reads of the panel, at the moment it needs it.
struct MasterPictureInputs {
    std::function<bool()> masterPicture;        // insert a picture into the slide master
    std::function<QString()> masterPicturePath; // as typed, blanks included
    std::function<bool()> clearMaster;          // empty the slide master first
    std::function<QString()> leftText;
    std::function<QString()> topText;
    std::function<bool()> manualWidth;
    std::function<QString()> widthText;
    std::function<bool()> background;           // make a picture the background
    std::function<QString()> backgroundPath;    // as typed
    std::function<bool()> hideMasterShapes;     // slides stop showing the master's graphics
};

// A position typed as text, as a signed 16-bit number of points: a fraction is rounded to
// the nearest integer, halves to the even one. nullopt for an empty text, one that is no
// number, or one outside -32768 to 32767.
std::optional<short> toPoints16(const QString& text);

// Empties the slide master: passes that delete every shape met, until the master is empty,
// its shape count cannot be read, or a pass deleted nothing. A failed delete becomes the
// run's error state.
void ClearSlideMaster(const ppt::Presentation& presentation, ErrorState& errors);

// The five writes that make `path` the picture of a background fill. `fill` gives the fill
// (it may fail, and then nothing is written).
void ApplyBackgroundPicture(const std::function<ppt::FillFormat()>& fill, const QString& path, ErrorState& errors);

// The per-document work of the run.
void masterPictureAction(const MasterPictureInputs& in, const ppt::Presentation& presentation, ErrorState& errors);

RunParameters masterPictureRun(MasterPictureInputs inputs);

} // namespace ops::slides
