#include "doclist/document_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

#include "common/module1.h"
#include "dialogs/frm_path.h"
#include "doclist/presentation_name.h"
#include "platform/common_dialog.h"
#include "platform/services.h"

namespace doclist {

namespace {

constexpr int vbKeyDelete = 46;
constexpr QChar kNul = QChar(u'\0');

const QString kTooManyFiles = QStringLiteral("文件太多，超过系统缓存能力，请分批次添加！");
const QString kListFull = QStringLiteral("文档列表最多只能容纳32767个文档，其余文档没有添加！");

// The hourglass for the length of a folder command, restored however it ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString withTrailingSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The dialog's result with its NUL appended, cut at every NUL: one full path, or the
// folder followed by the names chosen in it. Empty when the dialog was cancelled.
QStringList splitDialogResult(const QString& text)
{
    QStringList parts;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype nul = text.indexOf(kNul, start);
        if (nul == 0)
            return parts;
        if (nul < 0) {
            parts.append(text.mid(start));
            break;
        }
        parts.append(text.mid(start, nul - start));
        start = nul + 1;
    }
    return parts;
}

} // namespace

// Tracks one adding command: clears the full-list note at its start and, when the list
// filled up while it ran, shows one message at its end.
class DocumentList::AddingCommand {
public:
    explicit AddingCommand(DocumentList& list) : list_(list) { list_.listFull_ = false; }
    ~AddingCommand()
    {
        if (list_.listFull_)
            platform::services().messageBox->MsgBox(kListFull, platform::vbExclamation);
        list_.listFull_ = false;
    }
    AddingCommand(const AddingCommand&) = delete;
    AddingCommand& operator=(const AddingCommand&) = delete;

private:
    DocumentList& list_;
};

DocumentList::DocumentList(platform::CommonDialog& CommonDialog1, QWidget* parent)
    : QListWidget(parent), CommonDialog1_(CommonDialog1)
{
    setObjectName(QStringLiteral("LstFile"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    // Drops are handled here (files from a file manager), not by the view's own moves.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Move events also without a pressed button, to clear the toolbar's hover help.
    viewport()->setMouseTracking(true);

    connect(this, &QListWidget::clicked, this, [this] { LstFile_Click(); });
    connect(this, &QListWidget::currentRowChanged, this, [this] { LstFile_Click(); });
}

bool DocumentList::AppendEntry(const QString& entry, const QString& realPath)
{
    if (count() >= kMaxEntries) {
        listFull_ = true;
        return false;
    }
    auto* row = new QListWidgetItem(entry);
    if (!realPath.isEmpty() && realPath != entry)
        row->setData(RealPathRole, realPath);
    addItem(row);
    return true;
}

bool DocumentList::HasEntry(const QString& entry, const QString& realPath) const
{
    // Two files whose names differ only in bytes that are not UTF-8 show the same text; each
    // is listed, as each is its own file.
    const QString real = realPath == entry ? QString() : realPath;
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == entry && item(i)->data(RealPathRole).toString() == real)
            return true;
    return false;
}

void DocumentList::RepaintNow()
{
    // Lay the new rows out now: no events are handled until the walk ends.
    executeDelayedItemsLayout();
    viewport()->repaint();
}

void DocumentList::AddFilesFromDialog()
{
    platform::CommonDialog& dialog = CommonDialog1_;
    dialog.DialogTitle = QStringLiteral("新增");
    dialog.MaxFileSize = 32767;
    dialog.FileName = QString();
    dialog.Flags = platform::OFN_LONGNAMES | platform::OFN_EXPLORER | platform::OFN_FILEMUSTEXIST |
                   platform::OFN_ALLOWMULTISELECT;
    dialog.Filter = Module1::CanOpenPptx ? QStringLiteral("Microsft PowerPoint文件(*.ppt;*.pptx)|*.ppt;*.pptx")
                                         : QStringLiteral("Microsft PowerPoint文件(*.ppt)|*.ppt");

    try {
        dialog.ShowOpen();
    } catch (const platform::CommonDialogError& error) {
        if (error.Number == platform::cdlBufferTooSmall) {
            platform::services().messageBox->MsgBox(kTooManyFiles, platform::vbExclamation);
            return;
        }
    } catch (const std::exception&) {
        // Any other failure of the dialog leaves its file name as it is.
    }

    dialog.FileName += kNul;
    const QStringList parts = splitDialogResult(dialog.FileName);
    if (parts.isEmpty())
        return;

    AddingCommand command(*this);
    const auto add = [this](const QString& path) {
        const QString entry = Module1::displayPath(path);
        return ListHasItem(this, entry) || AppendEntry(entry);
    };
    if (parts.size() == 1) {
        add(parts.front());
        return;
    }
    const QString folder = withTrailingSlash(parts.front());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!add(folder + parts[i]))
            break;
    }
}

void DocumentList::AddFilesFromFolder()
{
    // Only OK hands over the folder; cancel and the close box leave it empty.
    QString folder;
    bool includeSubfolders = false;
    {
        dialogs::FrmPath picker(window());
        if (picker.exec() == QDialog::Accepted) {
            folder = picker.txtFolder->text();
            includeSubfolders = picker.ChkSubdir->checkState() != Qt::Unchecked;
        }
    }
    AddFilesFromFolderText(folder, includeSubfolders);
}

void DocumentList::AddFilesFromFolderText(const QString& folderText, bool includeSubfolders)
{
    if (folderText.isEmpty())
        return;
    AddingCommand command(*this);
    BusyCursor busy;
    QString folder = withTrailingSlash(folderText);
    if (includeSubfolders) {
        walkPath_.clear();
        AddFilesFromFolderTree(*this, folder);
        walkPath_.clear();
        return;
    }
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (entry.isFolder || !IsPresentationName(entry.name, Module1::CanOpenPptx) || IsTemporaryName(entry.name))
            continue;
        const QString path = folder + entry.name;
        const QString real = folder + Module1::fromNativePath(entry.rawName);
        if (!HasEntry(path, real) && !AppendEntry(path, real))
            break;
    }
}

void DocumentList::AddFilesFromFolderTree(DocumentList& list, QString& folder)
{
    folder = withTrailingSlash(folder);
    // A link back into a folder the walk is already inside would never end.
    FolderId id;
    if (!GetFolderId(folder, id) || std::find(walkPath_.begin(), walkPath_.end(), id) != walkPath_.end())
        return;
    walkPath_.push_back(id);

    QStringList subfolders;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (entry.isFolder) {
            // A folder whose name shows "?" cannot be reached again by its shown name.
            if (entry.decodable)
                subfolders.append(folder + entry.name);
            continue;
        }
        if (!IsPresentationName(entry.name, Module1::CanOpenPptx) || IsTemporaryName(entry.name))
            continue;
        const QString path = folder + entry.name;
        const QString real = folder + Module1::fromNativePath(entry.rawName);
        if (!list.HasEntry(path, real) && !list.AppendEntry(path, real))
            break;
        list.RepaintNow();
    }
    for (QString& subfolder : subfolders) {
        if (list.listFull_)
            break;
        AddFilesFromFolderTree(list, subfolder);
    }
    walkPath_.pop_back();
}

void DocumentList::RemoveDocument()
{
    for (int i = count() - 1; i >= 0; --i) {
        if (item(i)->isSelected())
            delete takeItem(i);
    }
}

void DocumentList::RemoveAllDocuments() { clear(); }

void DocumentList::ArrangeItem(short Param)
{
    const auto swapInto = [this](int from, int to) {
        QListWidgetItem* source = item(from);
        QListWidgetItem* target = item(to);
        const QString old = target->text();
        const QVariant oldReal = target->data(RealPathRole);
        target->setText(source->text());
        target->setData(RealPathRole, source->data(RealPathRole));
        target->setSelected(true);
        source->setText(old);
        source->setData(RealPathRole, oldReal);
        source->setSelected(false);
    };
    const int n = count();
    if (Param == 1) {
        for (int i = 1; i <= n - 1; ++i) {
            if (item(i)->isSelected() && !item(i - 1)->isSelected())
                swapInto(i, i - 1);
        }
    } else if (Param == 2) {
        for (int i = n - 2; i >= 0; --i) {
            if (item(i)->isSelected() && !item(i + 1)->isSelected())
                swapInto(i, i + 1);
        }
    }
}

bool DocumentList::ListHasItem(QListWidget* List1, const QString& String1)
{
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == String1)
            return true;
    }
    return false;
}

void DocumentList::LstFile_Click()
{
    const QListWidgetItem* current = item(currentRow());
    setToolTip(current ? current->text() : QString());
}

void DocumentList::LstFile_KeyDown(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    if (KeyCode == vbKeyDelete)
        RemoveDocument();
}

void DocumentList::LstFile_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { emit mouseMovedOverList(); }

void DocumentList::LstFile_OLEDragDrop(const QMimeData* Data)
{
    if (!Data || !Data->hasUrls())
        return;
    AddingCommand command(*this);
    const QList<QUrl> urls = Data->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The name's bytes, from the URL's percent-encoding: toLocalFile() loses those that
        // are not UTF-8.
        const QString real = Module1::fromNativePath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
        if (IsPresentationName(path, Module1::CanOpenPptx) && !AppendEntry(Module1::displayPath(path), real))
            break;
    }
}

void DocumentList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        LstFile_KeyDown(vbKeyDelete, event->modifiers());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DocumentList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    LstFile_MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    QListWidget::mouseMoveEvent(event);
}

void DocumentList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DocumentList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DocumentList::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    LstFile_OLEDragDrop(event->mimeData());
    event->acceptProposedAction();
}

} // namespace doclist
