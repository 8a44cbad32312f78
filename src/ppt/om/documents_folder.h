#pragma once
// Where the engine puts a presentation saved under a bare or relative name: the user's
// documents folder (XDG_DOCUMENTS_DIR, as the desktop's user-dirs settings name it), which is
// where the desktop application saves such names too; the home folder when there is none.

#include <QString>

namespace ppt::detail {

QString documentsFolder();
// The absolute, cleaned path for a file name given to SaveAs.
QString resolveSaveName(const QString& fileName);

} // namespace ppt::detail
