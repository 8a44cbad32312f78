#include "platform/recent_documents.h"

#include <glib.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <memory>

#include "base/native_path.h"

namespace platform {

namespace {

struct BookmarkFileDeleter {
    void operator()(GBookmarkFile* file) const { g_bookmark_file_free(file); }
};
using BookmarkFile = std::unique_ptr<GBookmarkFile, BookmarkFileDeleter>;

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorDeleter>;

QString userList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/recently-used.xbel");
}

// The list as it stands. A missing file is an empty list; a file that cannot be read
// gives nothing, so that it is never replaced by a list without the entries it holds.
BookmarkFile load(const QByteArray& file)
{
    BookmarkFile bookmarks(g_bookmark_file_new());
    GError* raw = nullptr;
    if (!g_bookmark_file_load_from_file(bookmarks.get(), file.constData(), &raw)) {
        const Error error(raw);
        if (!(error && error->domain == G_FILE_ERROR && error->code == G_FILE_ERROR_NOENT))
            return nullptr;
    }
    return bookmarks;
}

bool save(GBookmarkFile* bookmarks, const QByteArray& file)
{
    QDir().mkpath(fsnames::fromNativePath(file.left(file.lastIndexOf('/'))));
    GError* raw = nullptr;
    // Written to a temporary file and renamed over the list, so a reader never sees half.
    const bool ok = g_bookmark_file_to_file(bookmarks, file.constData(), &raw);
    const Error error(raw);
    return ok;
}

} // namespace

XbelRecentDocuments::XbelRecentDocuments(QString xbelFile) : file_(xbelFile.isEmpty() ? userList() : std::move(xbelFile)) {}

void XbelRecentDocuments::AddToRecentDocs(const QString& path)
{
    const QByteArray native = fsnames::nativePath(path);
    if (native.isEmpty() || native.contains('\0'))
        return;
    GError* raw = nullptr;
    gchar* uri = g_filename_to_uri(native.constData(), nullptr, &raw);
    const Error error(raw);
    if (!uri)
        return; // not a full path
    const std::unique_ptr<gchar, decltype(&g_free)> uriOwner(uri, g_free);

    const QByteArray file = fsnames::nativePath(file_);
    const BookmarkFile bookmarks = load(file);
    if (!bookmarks)
        return;
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    g_bookmark_file_set_mime_type(bookmarks.get(), uri, mime.toUtf8().constData());
    // The entry names this program as the one that used the document, as the desktop's
    // own recent-files code does; opening it goes through the desktop's default handler.
    g_bookmark_file_add_application(bookmarks.get(), uri, "Vellomar", "xdg-open %u");
    save(bookmarks.get(), file);
}

void XbelRecentDocuments::ClearRecentDocs()
{
    const QByteArray file = fsnames::nativePath(file_);
    const BookmarkFile empty(g_bookmark_file_new());
    save(empty.get(), file);
}

} // namespace platform
