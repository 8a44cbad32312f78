#pragma once
// A panel host for run and panel tests: a document list of plain texts, and a record of every
// status text (with whether it was repainted at once) and busy-pointer switch a run makes.

#include <QStringList>

#include "ops/panel_host.h"
#include "platform/common_dialog.h"

namespace testsupport {

class FakePanelHost : public ops::PanelHost {
public:
    QStringList entries;
    QStringList paths; // the real file of each entry, where known ("" or missing: the text only)
    QStringList statusTexts; // every text set, in order
    QList<bool> statusRepainted; // for each of statusTexts: whether the status bar was repainted at once
    int busyOn = 0, busyOff = 0;
    bool busy = false;
    platform::CommonDialog dialog;

    int documentCount() const override { return int(entries.size()); }
    QString documentEntry(int index) const override { return entries.at(index); }
    QString documentPath(int index) const override { return index < paths.size() ? paths.at(index) : QString(); }
    QStringList documentEntries() const override { return entries; }
    void setDocumentEntry(int index, const QString& text) override { entries[index] = text; }
    QString statusText() const override { return statusTexts.isEmpty() ? QString() : statusTexts.last(); }
    void setStatusText(const QString& text) override
    {
        statusTexts.append(text);
        statusRepainted.append(true);
    }
    void setStatusTextWithoutRepaint(const QString& text) override
    {
        statusTexts.append(text);
        statusRepainted.append(false);
    }
    platform::CommonDialog& commonDialog() override { return dialog; }
    void setBusyCursor(bool on) override
    {
        busy = on;
        ++(on ? busyOn : busyOff);
    }
};

} // namespace testsupport
