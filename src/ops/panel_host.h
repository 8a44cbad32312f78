#pragma once
// What an operation panel may use of the main window that hosts it: the document list's
// entries, the first status-bar panel, the shared file dialog and the busy cursor. Panels
// see the main window only through this interface, so each can be tested on its own.

#include <QString>
#include <QStringList>

namespace platform {
class CommonDialog;
}

namespace ops {

class PanelHost {
public:
    virtual ~PanelHost() = default;

    // The document list, in processing order.
    virtual int documentCount() const = 0;
    virtual QString documentEntry(int index) const = 0;
    // The file an entry stands for, when the list knows it: an entry shows "?" for each byte
    // of a name that is not UTF-8, and the list keeps the real name beside the text. Empty
    // when only the text is known.
    virtual QString documentPath(int /*index*/) const { return QString(); }
    virtual QStringList documentEntries() const = 0;
    // Points entry `index` at the file `path`, a path in the program's form (the rename run
    // writes the new paths back). The list shows it as it shows every path: a character of
    // the name that cannot be decoded as "?".
    virtual void setDocumentEntry(int index, const QString& path) = 0;

    // The first panel of the status bar. Setting it repaints the status bar at once, so a
    // run's progress shows while the run keeps the event loop waiting.
    virtual QString statusText() const = 0;
    virtual void setStatusText(const QString& text) = 0;
    // The same without the repaint: the text shows when the status bar is next painted.
    virtual void setStatusTextWithoutRepaint(const QString& text) = 0;

    // The main window's file dialog, shared by every command; it keeps its properties from
    // one use to the next.
    virtual platform::CommonDialog& commonDialog() = 0;

    // The busy (hourglass) pointer over the whole program while `busy`; switching it on
    // twice needs only one switch off.
    virtual void setBusyCursor(bool busy) = 0;
};

} // namespace ops
