#include "ppt/bridge/scratch_dir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace ppt::bridge {

namespace {

const QString kOwner = QStringLiteral(".owner");
const QStringList kPatterns = {QStringLiteral("vellomar-ppt-*"), QStringLiteral("vellomar-lo-*")};
// A folder being removed is first renamed to this prefix, so that a process killed halfway
// through the removal leaves a folder that the next start removes without waiting.
const QString kGonePrefix = QStringLiteral("vellomar-gone-");
// A folder without an owner file is left alone this long: it may just have been made.
constexpr qint64 kGraceSeconds = 600;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

} // namespace

ScratchDir::ScratchDir(const QString& kind)
    : QTemporaryDir(QDir(QDir::tempPath()).filePath(QStringLiteral("vellomar-%1-XXXXXX").arg(kind)))
{
    if (!isValid())
        return;
    // The destructor removes the folder itself, renamed out of the way first.
    setAutoRemove(false);
    // Locked under another name and renamed into place: an owner file found by a sweep is
    // always locked while its folder is in use.
    const QByteArray pending = native(filePath(QStringLiteral(".owner-pending")));
    lock_ = ::open(pending.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0)
        ::rename(pending.constData(), native(filePath(kOwner)).constData());
}

ScratchDir::~ScratchDir()
{
    if (!isValid())
        return;
    // Renamed while the lock is still held: up to the rename the folder is in use under its
    // own name; after it, the "gone" name says it may go. Removing it under its own name
    // could be cut short after the owner file went, leaving a folder that looks just made.
    const QDir parent = QFileInfo(path()).dir();
    const QString gone = parent.filePath(kGonePrefix + QFileInfo(path()).fileName());
    const bool renamed = ::rename(native(path()).constData(), native(gone).constData()) == 0;
    if (lock_ >= 0)
        ::close(lock_);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(native(renamed ? gone : path()).toStdString()), ignored);
}

void removeStaleScratchDirs()
{
    const QDir temp(QDir::tempPath());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& folder :
         temp.entryInfoList(kPatterns + QStringList{kGonePrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (folder.isSymLink() || folder.ownerId() != ::geteuid())
            continue;
        std::error_code ignored;
        const std::filesystem::path fsPath(native(folder.filePath()).toStdString());
        if (folder.fileName().startsWith(kGonePrefix)) {
            std::filesystem::remove_all(fsPath, ignored);
            continue;
        }
        const QByteArray owner = native(QDir(folder.filePath()).filePath(kOwner));
        const int fd = ::open(owner.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool stale = false;
        if (fd >= 0) {
            stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
        } else {
            stale = folder.lastModified().toUTC().secsTo(now) > kGraceSeconds;
        }
        if (stale)
            std::filesystem::remove_all(fsPath, ignored);
    }
}

} // namespace ppt::bridge
