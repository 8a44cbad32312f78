#include "ppt/opc/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ppt/opc/package_error.h"

namespace ppt::opc {

namespace {

QString systemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString nativePath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

constexpr std::size_t kSuffixLength = 10;

std::string randomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix(kSuffixLength, '0');
    for (char& c : suffix)
        c = kDigits[generator() % 36];
    return suffix;
}

} // namespace

FileIdentity FileIdentity::of(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

std::optional<FileIdentity> FileIdentity::ofPath(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return of(st);
}

std::optional<FileIdentity> FileIdentity::ofFd(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return of(st);
}

bool operator==(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

void throwWriteError(int error, const char* what)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        throw PackageError(PackageErrorKind::DiskFull, QStringLiteral("磁盘空间不足，无法写入文件"));
    case EACCES:
    case EPERM:
    case EROFS:
        throw PackageError(PackageErrorKind::AccessDenied,
                           QStringLiteral("没有写入权限（%1：%2）").arg(QString::fromLatin1(what), systemMessage(error)));
    default:
        throw PackageError(PackageErrorKind::WriteFailed,
                           QStringLiteral("写入文件失败（%1：%2）").arg(QString::fromLatin1(what), systemMessage(error)));
    }
}

namespace {

// ".~<target name>." : the start of every temporary name for target (a fixed stem for a name
// too long for the folder).
std::string temporaryStem(const std::filesystem::path& target)
{
    std::string stem = ".~" + target.filename().string() + ".";
    return stem.size() > 200 ? std::string(".~vellomar-save.") : stem;
}

bool isTemporaryName(const std::string& name, const std::string& stem)
{
    if (name.size() != stem.size() + kSuffixLength || name.compare(0, stem.size(), stem) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes temporary files of target that a killed save left behind. A save in progress holds
// a lock on its file, so only files whose writer is gone are removed.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& stem)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, stem))
            continue;
        const UniqueFd fd(::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            stale.push_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    ::closedir(dir);
}

// An unnamed file in folder (O_TMPFILE): nothing is left behind whatever happens before it is
// linked. Not every file system has them; errno tells why not.
UniqueFd unnamedFileIn(const std::filesystem::path& folder)
{
#ifdef O_TMPFILE
    // It is given a name through /proc at commit.
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return UniqueFd();
    }
    return UniqueFd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
#else
    (void)folder;
    return UniqueFd();
#endif
}

[[noreturn]] void throwCreateError(int error, const std::filesystem::path& folder)
{
    if (error == ENOENT || error == ENOTDIR)
        throw PackageError(PackageErrorKind::WriteFailed, QStringLiteral("文件夹不存在：%1").arg(nativePath(folder)));
    if (error == EACCES || error == EPERM || error == EROFS)
        throw PackageError(PackageErrorKind::AccessDenied,
                           QStringLiteral("无法在文件夹 %1 中写入（%2）").arg(nativePath(folder), systemMessage(error)));
    throwWriteError(error, "open");
}

} // namespace

TemporaryFile TemporaryFile::createBeside(const std::filesystem::path& target)
{
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string stem = temporaryStem(target);
    removeStaleTemporaries(folder, stem);

    // The file is locked while it is written (see removeStaleTemporaries), unnamed where the
    // file system allows; otherwise it is named after the target, so that a left-over file
    // says what it was and the next save of that target removes it.
    if (UniqueFd fd = unnamedFileIn(folder)) {
        ::flock(fd.get(), LOCK_EX | LOCK_NB);
        return TemporaryFile(std::move(fd), {}, folder, stem);
    } else if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EPERM || errno == EROFS) {
        throwCreateError(errno, folder);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = folder / (stem + randomSuffix());
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return TemporaryFile(UniqueFd(fd), std::move(candidate), folder, stem);
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        throwCreateError(error, folder);
    }
    throw PackageError(PackageErrorKind::WriteFailed,
                       QStringLiteral("无法在文件夹 %1 中创建临时文件").arg(nativePath(folder)));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})), folder_(std::move(other.folder_)),
      stem_(std::move(other.stem_)), committed_(other.committed_)
{
}

TemporaryFile::~TemporaryFile()
{
    if (!committed_ && !path_.empty())
        ::unlink(path_.c_str());
}

void TemporaryFile::copyAttributesFrom(const struct stat& original)
{
    // Ownership first: changing the owner may clear set-id bits, which fchmod then restores.
    // Only a privileged process may give the file away; otherwise it belongs to the writer.
    if (::fchown(fd_.get(), original.st_uid, original.st_gid) != 0)
        (void)::fchown(fd_.get(), static_cast<uid_t>(-1), original.st_gid);
    if (::fchmod(fd_.get(), original.st_mode & 07777) != 0)
        throwWriteError(errno, "fchmod");
}

void TemporaryFile::commit(const std::filesystem::path& target)
{
    if (::fsync(fd_.get()) != 0)
        throwWriteError(errno, "fsync");
    if (path_.empty())
        linkUnnamed();
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throwWriteError(errno, "rename");
    committed_ = true;
    // The folder is not flushed: the data reached the disk before the rename, so after a crash
    // the folder names either the complete old file or the complete new one, never a partial
    // file. Flushing the folder as well would double the cost of every save for durability of
    // the rename alone.
}

void TemporaryFile::linkUnnamed()
{
    // A name is needed for the rename over the target: linked only now, complete and flushed,
    // and replaced by the target's name right after. Only a kill in between leaves it, and
    // the next save of the target removes it.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = folder_ / (stem_ + randomSuffix());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            path_ = std::move(candidate);
            return;
        }
        if (errno != EEXIST)
            throwWriteError(errno, "linkat");
    }
    throwWriteError(EEXIST, "linkat");
}

} // namespace ppt::opc
