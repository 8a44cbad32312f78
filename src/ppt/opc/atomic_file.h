#pragma once
// Replacing a file without ever leaving it half-written: the new content goes to a temporary
// file beside the target, is flushed to disk, and is renamed over the target only when
// complete. A failure at any step removes the temporary file and leaves the target as it was.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ppt/opc/unique_fd.h"

namespace ppt::opc {

// Enough of a file's metadata to notice that it was replaced (another inode) or rewritten
// in place (another size or modification time) since it was read.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileIdentity of(const struct stat& st);
    static std::optional<FileIdentity> ofPath(const std::filesystem::path& path);
    static std::optional<FileIdentity> ofFd(int fd);
    friend bool operator==(const FileIdentity& a, const FileIdentity& b);
};

class TemporaryFile {
public:
    // Creates an empty file in target's folder, readable and writable, with the permissions a
    // new file gets (umask applies): unnamed until commit where the file system allows, else
    // named ".~<target name>.<random>". Temporary files of target left by a save that was
    // killed are removed first. Throws PackageError (AccessDenied, WriteFailed) when the
    // folder does not take it.
    static TemporaryFile createBeside(const std::filesystem::path& target);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile();

    int fd() const { return fd_.get(); }

    // Gives the file the permission bits (and, where allowed, the owner) of the file it replaces.
    void copyAttributesFrom(const struct stat& original);
    // Flushes the data to disk and renames the file over target. Afterwards the descriptor
    // stays open on the new target. Throws PackageError; the target is unchanged then.
    void commit(const std::filesystem::path& target);
    // The open descriptor of a committed file.
    UniqueFd releaseFd() { return std::move(fd_); }

private:
    TemporaryFile(UniqueFd fd, std::filesystem::path path, std::filesystem::path folder, std::string stem)
        : fd_(std::move(fd)), path_(std::move(path)), folder_(std::move(folder)), stem_(std::move(stem)) {}
    void linkUnnamed();
    UniqueFd fd_;
    std::filesystem::path path_;  // empty while the file is unnamed
    std::filesystem::path folder_;
    std::string stem_;
    bool committed_ = false;
};

// The PackageError for a failed system call while writing (errno given).
[[noreturn]] void throwWriteError(int error, const char* what);

} // namespace ppt::opc
