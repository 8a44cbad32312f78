#pragma once
// Why a package could not be read or written. The package layer describes the cause in the
// program's language; the object model prefixes the member ("Presentations.Open: ...") and
// turns it into an AutomationError.

#include <QString>
#include <stdexcept>

namespace ppt::opc {

enum class PackageErrorKind {
    NotFound,       // the file does not exist
    AccessDenied,   // no permission to read the file or write beside it
    NotAPackage,    // not a zip, a damaged zip, or a zip that is not a presentation package
    Encrypted,      // a password-protected presentation (compound file holding EncryptionInfo)
    LegacyFormat,   // a binary PowerPoint 97-2003 file
    TooLarge,       // a limit against hostile files was reached
    ChangedOnDisk,  // the file was replaced or modified since it was opened
    WriteFailed,    // the new file could not be written (I/O error)
    DiskFull,       // no space left while writing
    Unsupported,    // a request the package layer cannot fulfil (e.g. an unknown compression method)
};

class PackageError : public std::runtime_error {
public:
    PackageError(PackageErrorKind kind, const QString& description)
        : std::runtime_error(description.toStdString()), kind_(kind), description_(description) {}

    PackageErrorKind kind() const { return kind_; }
    const QString& description() const { return description_; }

private:
    PackageErrorKind kind_;
    QString description_;
};

// Why a password-protected file (an encrypted package or .ppt) cannot be opened.
inline QString encryptedFileDescription() { return QStringLiteral("文件已加密（受密码保护），无法打开"); }

// The error for a file that cannot be read as a presentation package, with the cause
// ("找不到 ZIP 目录") in brackets.
inline PackageError invalidPackage(const QString& cause)
{
    return PackageError(PackageErrorKind::NotAPackage,
                        QStringLiteral("文件不是有效的演示文稿包（%1）").arg(cause));
}

} // namespace ppt::opc
