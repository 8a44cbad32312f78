#pragma once
// The clean-up run: one of four jobs on every listed presentation, saved and closed after
// each: remove the hyperlinks of the slide master and of every slide (keeping their text, or
// with it), delete every comment of the slides, or empty the notes body of every slide.

#include <QString>

#include "ops/run_parameters.h"

namespace ops::slides {

enum class CleanupJob {
    KeepLinkText,   // hyperlinks removed, their text stays
    RemoveLinkText, // hyperlinks removed with the text they are on
    Comments,       // every comment of every slide
    NotesText,      // the body of every notes page emptied
};

// The captions of the four options, in their order; the run's operation name is the one of
// its job.
QString cleanupCaption(CleanupJob job);

RunParameters hyperlinkCleanupRun(CleanupJob job);

} // namespace ops::slides
