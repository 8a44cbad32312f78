#pragma once
// The about box: the program's name and version, a link to the maker's home page and one
// that starts a mail to technical support. Both addresses are settings (section "About"),
// so a distributor can point them elsewhere.

#include <QDialog>

class QLabel;
class QPushButton;

namespace dialogs {

inline const QString kVersionText = QStringLiteral("4.65");

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lblVersion;
    QLabel* lblPage;
    QLabel* Label1;
    QPushButton* CmdOK;

    void Form_Load();
    void lblPage_Click();
    void Label1_Click();
    void CmdOK_Click();

    // The addresses in force: stored under "About"/"HomePage" and "About"/"SupportMail",
    // with the maker's own as defaults.
    static QString homePage();
    static QString supportMail();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace dialogs
