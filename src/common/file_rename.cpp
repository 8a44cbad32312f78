#include "common/file_rename.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>

#include "common/module1.h"

namespace common {

namespace {

RenameResult done() { return {RenameOutcome::Renamed, 0}; }
RenameResult failure(int error)
{
    return {error == EEXIST || error == ENOTEMPTY ? RenameOutcome::Exists : RenameOutcome::Failed, error};
}

// A path holding a NUL would be cut short by the kernel and name another file.
bool usable(const QByteArray& path) { return !path.isEmpty() && !path.contains('\0'); }

RenameResult renameBytes(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return done();
    const int error = errno;
    // File systems without the flag say EINVAL (or the kernel ENOSYS); a hard link gives
    // the same no-replace guarantee where links exist.
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return failure(error);
    if (::link(from.constData(), to.constData()) != 0)
        return failure(errno);
    if (::unlink(from.constData()) != 0) {
        const int unlinkError = errno;
        ::unlink(to.constData());
        return failure(unlinkError);
    }
    return done();
}

bool sameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat sa {}, sb {};
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

RenameResult renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = Module1::nativePath(from), target = Module1::nativePath(to);
    if (!usable(source) || !usable(target))
        return failure(EINVAL);
    return renameBytes(source, target);
}

RenameResult renameCase(const QString& from, const QString& to)
{
    const QByteArray source = Module1::nativePath(from), target = Module1::nativePath(to);
    if (!usable(source) || !usable(target))
        return failure(EINVAL);
    const RenameResult direct = renameBytes(source, target);
    if (direct.outcome != RenameOutcome::Exists || !sameFile(source, target))
        return direct;
    // One entry under both spellings: step aside to a fresh name, then take the new one.
    // Should the second step fail, the file gets its old name back.
    const QByteArray folder = Module1::nativePath(Module1::GetFolderPart(from));
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray aside =
            folder + ".vellomar-rename-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const RenameResult first = renameBytes(source, aside);
        if (first.outcome == RenameOutcome::Exists)
            continue;
        if (first.outcome != RenameOutcome::Renamed)
            return first;
        const RenameResult second = renameBytes(aside, target);
        if (second.outcome != RenameOutcome::Renamed)
            renameBytes(aside, source);
        return second;
    }
    return failure(EEXIST);
}

QString renameFailureReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("只读文件系统");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正在使用");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EINVAL:
        return QStringLiteral("文件名无效");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace common
