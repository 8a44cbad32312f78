#pragma once
// The document list of the main window: the ordered paths every run works through, and the
// commands that fill, trim and reorder it. Entries are full paths with "/" separators.

#include <QListWidget>
#include <QString>
#include <vector>

#include "doclist/folder_listing.h"

class QMimeData;

namespace platform {
class CommonDialog;
}

namespace doclist {

class DocumentList : public QListWidget {
    Q_OBJECT
public:
    // Most entries the list holds; adding commands stop there.
    static constexpr int kMaxEntries = 32767;
    // Item data: the path of the file an entry stands for, set where the entry's text shows
    // "?" for bytes of the name that are not UTF-8 (see Module1::fromNativePath).
    static constexpr int RealPathRole = Qt::UserRole + 1;

    // `CommonDialog1` is the main window's shared file dialog; it must outlive the list.
    explicit DocumentList(platform::CommonDialog& CommonDialog1, QWidget* parent = nullptr);

    // Toolbar commands.
    void AddFilesFromDialog();
    void AddFilesFromFolder();
    void RemoveDocument();
    void RemoveAllDocuments();
    // 1 moves every selected block up one place, 2 down; other values do nothing.
    void ArrangeItem(short Param);

    // The folder command after the picker has answered: `folder` exactly as typed,
    // `includeSubfolders` the state of the subfolder box. An empty folder adds nothing.
    void AddFilesFromFolderText(const QString& folder, bool includeSubfolders);

    // True when an entry of `List1` equals `String1` exactly (case-sensitive).
    static bool ListHasItem(QListWidget* List1, const QString& String1);

    // The list's own events.
    void LstFile_Click();
    void LstFile_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void LstFile_MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int x, int y);
    void LstFile_OLEDragDrop(const QMimeData* Data);

signals:
    // The pointer moved over the list; the main window clears its hover help.
    void mouseMovedOverList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Adds the presentations of `folder` and then walks its subfolders, depth first.
    // `folder` gets its trailing "/" here, as the caller sees.
    void AddFilesFromFolderTree(DocumentList& list, QString& folder);
    // Appends `entry` unless the list is full; a full list is reported once, at the end
    // of the command (see AddingCommand).
    // `realPath` is the file's real name where the list knows it and the text differs.
    bool AppendEntry(const QString& entry, const QString& realPath = QString());
    // An entry of this text (and, for one with a real name, this real name) is listed.
    bool HasEntry(const QString& entry, const QString& realPath) const;
    void RepaintNow();

    // Lasts one adding command: notes whether the list filled up and says so at its end.
    class AddingCommand;

    platform::CommonDialog& CommonDialog1_;
    bool listFull_ = false;
    // The folders the running tree walk is inside, outermost first.
    std::vector<FolderId> walkPath_;
};

} // namespace doclist
