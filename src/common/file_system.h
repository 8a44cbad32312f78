#pragma once
// The file-system calls the operations make on the documents and their outputs, on paths
// that may carry undecodable name bytes (see module1.h): each goes through nativePath().
// A failing change throws FileError, whose description names the file and the cause.

#include <QString>
#include <stdexcept>

namespace common {

class FileError : public std::runtime_error {
public:
    FileError(int systemError, const QString& description)
        : std::runtime_error(description.toStdString()), systemError_(systemError), description_(description) {}
    // The errno value of the failure.
    int systemError() const { return systemError_; }
    const QString& description() const { return description_; }

private:
    int systemError_;
    QString description_;
};

// True when the file exists and its owner may not write it; false when it cannot be read.
bool isReadOnly(const QString& path);
// A file of exactly this name, as a plain directory listing shows it: no wildcards, no
// folders, and no hidden files (names starting with ".").
bool visibleFileExists(const QString& path);
// True when both names reach the same file on disk, however they are spelled.
bool sameFile(const QString& a, const QString& b);
// Deletes the file.
void removeFile(const QString& path);
// Copies `from` to the new file `to`; an existing `to` is an error.
void copyFile(const QString& from, const QString& to);

} // namespace common
