#include "ppt/om/documents_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ppt::detail {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString resolveSaveName(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return QDir::cleanPath(fileName);
    return QDir::cleanPath(QDir(documentsFolder()).absoluteFilePath(fileName));
}

} // namespace ppt::detail
