#pragma once
// The work the rename run does on one document entry: work out the new name from the
// entry's base name and extension, give the file that name in its own folder, and write
// the new path into the list. A name that exists already is never replaced; a file that
// cannot be renamed keeps its name and its entry, and the run goes on with the next one.

#include <QString>
#include <functional>
#include <optional>

#include "ops/run_parameters.h"

namespace ops::documents {

enum class RenameKind { Replace, ChangeCase, Insert, Delete };

struct RenamePlan {
    RenameKind kind = RenameKind::Replace;
    // The new file name (base and extension) for a base name and an extension (with its
    // dot); nothing leaves the entry alone without a message.
    std::function<std::optional<QString>(const QString& base, const QString& extension)> newName;
};

// The frame's per-document action for `plan`. It never fails towards the frame: every
// problem of an entry is settled (and, where the user must know, shown) here, so the run
// logs nothing.
DocumentAction renameAction(RenamePlan plan);

// The messages of the run for the file `name`.
QString tooLongMessage(const QString& name);
QString existsMessage(const QString& name);
QString renameFailedMessage(const QString& name, int error);

} // namespace ops::documents
