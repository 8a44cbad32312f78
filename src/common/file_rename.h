#pragma once
// Giving a file a new name in its folder without ever replacing another file. A rename
// that would land on an existing name fails with Exists; the check and the move are one
// step for the kernel, so a file that appears in between is not overwritten either.

#include <QString>

namespace common {

enum class RenameOutcome {
    Renamed,
    Exists, // something of the new name is there already; nothing was changed
    Failed, // the file could not be renamed (missing, no access, ...); nothing was changed
};

struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Failed;
    int error = 0; // errno of the failure
};

// Renames `from` to `to` (paths in the program's form, see nativePath()). The new name
// never replaces an existing one. Where the file system has no atomic no-replace rename,
// a hard link to the new name followed by removing the old one gives the same guarantee;
// where it has neither, the file is left alone.
RenameResult renameNoReplace(const QString& from, const QString& to);

// Changes only the letter case of a file's name. On a case-sensitive file system this is
// renameNoReplace(). Where the two names are one directory entry (a case-insensitive file
// system), the file goes through a temporary name of its folder, so the new spelling is
// kept; a file of another name is never replaced.
RenameResult renameCase(const QString& from, const QString& to);

// A short Chinese reason for a failed rename, for the message that names the file.
QString renameFailureReason(int error);

} // namespace common
