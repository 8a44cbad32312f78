#include "common/file_system.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/module1.h"

namespace common {

namespace {

QString systemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool statOf(const QString& path, struct stat& st) { return ::stat(Module1::nativePath(path).constData(), &st) == 0; }

} // namespace

bool isReadOnly(const QString& path)
{
    struct stat st {};
    return statOf(path, st) && (st.st_mode & S_IWUSR) == 0;
}

bool visibleFileExists(const QString& path)
{
    struct stat st {};
    if (!statOf(path, st) || S_ISDIR(st.st_mode))
        return false;
    return !path.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.'));
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void removeFile(const QString& path)
{
    if (::unlink(Module1::nativePath(path).constData()) != 0) {
        const int error = errno;
        throw FileError(error, QStringLiteral("无法删除文件“%1”：%2").arg(path, systemErrorText(error)));
    }
}

void copyFile(const QString& from, const QString& to)
{
    std::error_code error;
    const std::filesystem::path source(Module1::nativePath(from).toStdString());
    const std::filesystem::path target(Module1::nativePath(to).toStdString());
    if (!std::filesystem::copy_file(source, target, error) || error)
        throw FileError(error.value(),
                        QStringLiteral("无法复制文件“%1”到“%2”：%3").arg(from, to, systemErrorText(error.value())));
}

} // namespace common
