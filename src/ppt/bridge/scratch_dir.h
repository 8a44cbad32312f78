#pragma once
// The engine's folders in the temporary directory ("vellomar-ppt-…" for legacy working
// copies, "vellomar-lo-…" for LibreOffice's profile and scripts). Each holds a lock on its
// ".owner" file while it lives, so that a folder whose process was killed is told apart
// from one in use and removed by the next start.

#include <QString>
#include <QTemporaryDir>

namespace ppt::bridge {

class ScratchDir : public QTemporaryDir {
public:
    // A new folder "<temporary directory>/vellomar-<kind>-XXXXXX"; isValid() is false when it
    // could not be made.
    explicit ScratchDir(const QString& kind);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    int lock_ = -1;
};

// Removes the engine's folders in the temporary directory whose owner is gone: their lock is
// free, or they have no owner file and are older than a few minutes.
void removeStaleScratchDirs();

} // namespace ppt::bridge
