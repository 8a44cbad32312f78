#pragma once
// Module-wide state of the program and the small path, name-resolution and log
// routines that every operation shares. Paths use "/" as the separator.
//
// File names on Linux are bytes. A QString path in this program carries the bytes of a
// name that are not valid UTF-8 as the code points U+DC80..U+DCFF (one per byte, the
// byte being the low eight bits), so a path returned by the name resolution reaches the
// file on disk again. Anything that opens, stats or renames such a path must turn it
// into bytes with nativePath(); QFile::encodeName() would replace those code points.

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace Module1 {

// ".pptx" documents may be listed, chosen and opened. Set at start-up only.
extern bool CanOpenPptx;
// Major version of the presentation application, read at start-up.
extern int PptVersion;
// Failures inside runs are written to the error log.
extern bool IsRecordError;
// Full path of the error log.
extern QString LogFilePath;
// The merge panel's keep-formatting box is shown (the application is newer than 12).
// Set at start-up only; the merge panel reads it when it builds its controls.
extern bool KeepFormattingVisible;

// The path up to and including its last "/"; "" when it has none.
QString GetFolderPart(const QString& path);
// The file name between the last "/" and the last "."; throws std::invalid_argument
// when the last "." does not lie after the last "/".
QString GetBaseName(const QString& path);
// From the last "." to the end, dot included; the whole text when there is no ".".
QString GetExtension(const QString& path);
// Creates one folder level (failures ignored) and returns `path` ending in "/".
QString EnsureFolder(const QString& path);
// The UTF-16LE text held in `bytes` up to the first zero code unit at an even index.
QString WideBytesToString(const QByteArray& bytes);
// The on-disk file name (no folder part) of the first file whose name matches the last
// component of `name`, each "?" standing for one character; "" when nothing matches.
QString ResolveWideFileName(const QString& name);
// The path a run opens for a document entry.
QString ResolveDocumentPath(const QString& entry);
// The on-disk names (no folder part) of every file matching the last component of `name`
// as ResolveWideFileName matches it, in the same order; "." and ".." are left out.
QStringList MatchingFileNames(const QString& name);
// ResolveDocumentPath for an entry of which only the text is known: when its "?" match more
// than one file, which one it stands for cannot be told, and this throws
// std::runtime_error (with a Chinese description) instead of picking one.
QString ResolveEntryPath(const QString& entry);
// Removes a read-only attribute for good; `resolved` selects the form used on a
// path that came from name resolution.
void ClearReadOnly(const QString& path, bool resolved);
// Appends one line to the error log at LogFilePath; never fails towards the caller.
void WriteErrorLog(const QString& operationName, const QString& documentEntry, const QString& errorText);
// The same with the time stamp taken from `now` instead of the clock.
void WriteErrorLog(const QDateTime& now, const QString& operationName, const QString& documentEntry,
                   const QString& errorText);

// True when the registry key of the file-format compatibility pack exists; there is
// no registry on this platform, so this is always false.
bool IsPptxConverterInstalled();

// --- File names as bytes -------------------------------------------------------------

// The bytes of `path` for the operating system: UTF-8, with U+DC80..U+DCFF written back
// as the single bytes 0x80..0xFF they stand for.
QByteArray nativePath(const QString& path);
// A name or path read from the operating system: UTF-8 where the bytes are valid, every
// other byte as U+DC00 + byte. nativePath(fromNativePath(b)) == b for every b.
QString fromNativePath(const QByteArray& bytes);
// The text the document list shows and stores for a path: every character that could
// not be decoded becomes "?". Accepts paths from fromNativePath() (U+DC80..U+DCFF) and
// from Qt's own file APIs, which put U+FFFD for each undecodable byte.
QString displayPath(const QString& path);
// displayPath() of a name read as raw bytes: one "?" for each byte that is not part of
// a valid UTF-8 sequence.
QString displayNameFromBytes(const QByteArray& bytes);

// --- Error log line ------------------------------------------------------------------

// The time stamp of a log line: the short date, a blank and the long time of `locale`;
// the date alone at exactly midnight.
QString errorLogTimestamp(const QDateTime& when, const QLocale& locale = QLocale::system());
// One complete log line, CR LF included.
QString errorLogLine(const QDateTime& when, const QString& operationName, const QString& documentEntry,
                     const QString& errorText, const QLocale& locale = QLocale::system());

} // namespace Module1
