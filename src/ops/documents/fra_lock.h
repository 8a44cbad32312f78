#pragma once
// The password panel: sets an open or a modify password on every listed presentation. The
// password lives only in the two masked boxes: it is never saved with the panel's settings.

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraLockDoc : public QGroupBox {
    Q_OBJECT
public:
    explicit FraLockDoc(PanelHost& host, QWidget* parent = nullptr);

    QRadioButton* OptPassword;
    QRadioButton* OptWritePassowrd;
    QPushButton* CmdLockDoc;
    QLabel* Label1;
    QLineEdit* txtPassword1;
    QLabel* Label13;
    QLineEdit* txtPassword2;
    QGroupBox* Frame3;
    QLabel* Label20;
    QRadioButton* OptCLockSkip;
    QRadioButton* OptCLockWrite;

    void CmdLockDoc_Click();

private:
    PanelHost& host_;
};

} // namespace ops
