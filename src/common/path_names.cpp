// The file-name routines: every search for "/" or "." looks for the last occurrence in
// the whole text, so a dot in a folder part counts when the file name has none.

#include <sys/stat.h>

#include <stdexcept>

#include "common/module1.h"

namespace Module1 {

QString GetFolderPart(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString GetBaseName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = dot - slash - 1;
    if (length < 0)
        throw std::invalid_argument(
            QStringLiteral("GetBaseName: 路径“%1”的文件名没有扩展名（最后一个“.”不在最后一个“/”之后）").arg(path).toStdString());
    return path.mid(slash + 1, length);
}

QString GetExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot);
}

QString EnsureFolder(const QString& path)
{
    // One level only, exactly as given: an existing folder, a missing parent or a
    // refused access all leave things as they are, and the caller is not told.
    ::mkdir(nativePath(path).constData(), 0777);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace Module1
