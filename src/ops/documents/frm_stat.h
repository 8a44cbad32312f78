#pragma once
// The statistics window: a report of the chosen counts of every listed presentation, built
// in the window by its run and appended to a text file on request. Opened modally by the
// main window's CreateStat; every opening starts afresh (nothing is restored or saved).

#include <QDialog>

#include "ops/panel_host.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ops {

class FrmStat : public QDialog {
    Q_OBJECT
public:
    // `host` gives the document list, the shared file dialog and the busy cursor.
    explicit FrmStat(PanelHost& host, QWidget* parent = nullptr);

    QPlainTextEdit* txtReport;
    QWidget* PicBottom;
    QCheckBox* ChkPages;
    QCheckBox* ChkWords;
    QCheckBox* ChkLines;
    QCheckBox* ChkParagraphs;
    QCheckBox* ChkSum;
    QPushButton* CmdStat;
    QPushButton* CmdSaveReport;
    QPushButton* CmdExit;

    // The report exactly as built (lines end with CR LF).
    const QString& reportText() const { return report_; }

    void Form_Load();
    void ChkPages_Click();
    void ChkWords_Click();
    void ChkLines_Click();
    void ChkParagraphs_Click();
    void CmdStat_Click();
    void CmdSaveReport_Click();
    void CmdExit_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Form_Resize();

private:
    void showReport();

    PanelHost& host_;
    QString report_;
};

} // namespace ops
