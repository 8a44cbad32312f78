#pragma once
// The options dialog: switches the error log on or off and chooses the log file. OK
// makes the choice the program's at once and keeps it in the settings store; cancel and
// the close box change nothing. Each opening starts afresh from the program's values.

#include <QDialog>

#include "platform/common_dialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace dialogs {

class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(QWidget* parent = nullptr);

    QGroupBox* Frame5;
    QCheckBox* ChkLog;
    QLineEdit* txtLog;
    QPushButton* Command3;
    QPushButton* CmdCancel;
    QPushButton* CmdOK;
    // The dialog's own file dialog, apart from the main window's shared one.
    platform::CommonDialog CommonDialog1;

    void Form_Load();
    void Command3_Click();
    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace dialogs
