#pragma once
// The merge run: the first listed presentation is saved under the output name, and the
// slides of every further listed presentation are appended to that output in list order,
// the output being saved after each one. The run stops before the loop when the first
// presentation cannot be opened or saved under the output name; the listed presentations
// themselves are never changed.

#include <QString>
#include <functional>

#include "ops/run_parameters.h"

namespace ops::documents {

// What the run reads and writes of the panel.
struct MergeInputs {
    // The output name exactly as typed (the box's text).
    std::function<QString()> outputText;
    // Replaces the box's text (the output name made ".ppt", or the full path saved under).
    std::function<void(const QString&)> setOutputText;
};

// The file the output name stands for when it is tested for existence: a name without a
// folder lies in the documents folder, where the save puts it.
QString mergeOutputPath(const QString& outputName);

// The parameters of the merge run, its two checks included (the output name, and the
// question before an existing output is replaced).
RunParameters slideMergeRun(MergeInputs inputs);

} // namespace ops::documents
