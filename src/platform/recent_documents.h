#pragma once
// The desktop's list of recently used documents: the freedesktop recently-used list
// (recently-used.xbel in the user's data folder), which file managers, file dialogs and
// desktop shells read. It is read and written with GLib's GBookmarkFile, the reader and
// writer the desktop itself uses, so the entries other programs keep there survive.

#include <QString>

namespace platform {

class RecentDocuments {
public:
    virtual ~RecentDocuments() = default;
    // Puts `path` (a full path, in the program's form: see Module1::nativePath) into the
    // list, or refreshes its entry. Reports nothing: a path that cannot be added is left out.
    virtual void AddToRecentDocs(const QString& path) = 0;
    // Empties the whole list.
    virtual void ClearRecentDocs() = 0;
};

class XbelRecentDocuments : public RecentDocuments {
public:
    // `xbelFile` empty: the user's list, $XDG_DATA_HOME/recently-used.xbel.
    explicit XbelRecentDocuments(QString xbelFile = QString());

    void AddToRecentDocs(const QString& path) override;
    void ClearRecentDocs() override;

    QString file() const { return file_; }

private:
    QString file_;
};

} // namespace platform
