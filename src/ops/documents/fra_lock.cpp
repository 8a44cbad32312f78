#include "ops/documents/fra_lock.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ops/documents/password_run.h"
#include "ops/run_button.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {
// Where the controls stand, in twips: the kind of password on the first row (the run button
// at its right), the two boxes on the second, the read-only treatment on the third.
constexpr double kRow1 = 330, kRow2 = 840, kRow3 = 1320, kRowHeight = 300, kBoxHeight = 330;
constexpr double kLeft = 240;
} // namespace

FraLockDoc::FraLockDoc(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量设置密码"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraLockDoc"));
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    OptPassword = named(new QRadioButton(QStringLiteral("设置访问权限密码"), this), "OptPassword");
    OptPassword->setGeometry(twipsRect(kLeft, kRow1, 2400, kRowHeight));
    OptWritePassowrd = named(new QRadioButton(QStringLiteral("设置修改权限密码"), this), "OptWritePassowrd");
    OptWritePassowrd->setGeometry(twipsRect(kLeft + 2700, kRow1, 2400, kRowHeight));
    auto* kind = new QButtonGroup(this);
    kind->addButton(OptPassword);
    kind->addButton(OptWritePassowrd);
    OptPassword->setChecked(true);

    CmdLockDoc = makeRunButton(this, "CmdLockDoc", QStringLiteral("处理(&S)"), [this] { CmdLockDoc_Click(); });

    Label1 = named(new QLabel(QStringLiteral("密码："), this), "Label1");
    Label1->setGeometry(twipsRect(kLeft, kRow2 + 30, 1000, kRowHeight));
    txtPassword1 = named(new QLineEdit(this), "txtPassword1");
    txtPassword1->setGeometry(twipsRect(kLeft + 1000, kRow2, 2800, kBoxHeight));
    Label13 = named(new QLabel(QStringLiteral("确认密码："), this), "Label13");
    Label13->setGeometry(twipsRect(kLeft + 4100, kRow2 + 30, 1200, kRowHeight));
    txtPassword2 = named(new QLineEdit(this), "txtPassword2");
    txtPassword2->setGeometry(twipsRect(kLeft + 5300, kRow2, 2800, kBoxHeight));
    for (QLineEdit* box : {txtPassword1, txtPassword2}) {
        // Shown as "*", no length limit; the text is kept exactly as typed. Password mode also
        // keeps the text out of the clipboard and away from input-method history.
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(32767);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }

    Frame3 = named(new QGroupBox(this), "Frame3");
    Frame3->setFlat(true);
    Frame3->setStyleSheet(QStringLiteral("QGroupBox#Frame3 { border: none; margin: 0; padding: 0; }"));
    Frame3->setGeometry(twipsRect(kLeft, kRow3, 6000, kRowHeight + 60));
    Label20 = named(new QLabel(QStringLiteral("对只读文档："), Frame3), "Label20");
    Label20->setGeometry(twipsRect(0, 30, 1300, kRowHeight));
    OptCLockSkip = named(new QRadioButton(QStringLiteral("跳过"), Frame3), "OptCLockSkip");
    OptCLockSkip->setGeometry(twipsRect(1300, 30, 1000, kRowHeight));
    OptCLockWrite = named(new QRadioButton(QStringLiteral("改为可写处理"), Frame3), "OptCLockWrite");
    OptCLockWrite->setGeometry(twipsRect(2400, 30, 2000, kRowHeight));
    OptCLockWrite->setChecked(true);
}

void FraLockDoc::CmdLockDoc_Click()
{
    // The completion text follows the option chosen now; the property written is chosen
    // again for every document.
    const bool openPassword = OptPassword->isChecked();
    documents::PasswordInputs inputs{[this] { return OptPassword->isChecked(); },
                                     [this] { return txtPassword1->text(); },
                                     [this] { return OptCLockSkip->isChecked(); }};
    std::vector<InputCheck> checks;
    checks.push_back(InputCheck::refusal([this] { return txtPassword1->text() == txtPassword2->text(); },
                                         QStringLiteral("两次输入的口令不一致，请重新输入！"),
                                         platform::vbOKOnly | platform::vbInformation, [this] {
                                             txtPassword1->clear();
                                             txtPassword2->clear();
                                             txtPassword1->setFocus();
                                         }));
    checks.push_back(InputCheck::silent([this] { return !txtPassword1->text().isEmpty(); }));
    // No run control: the button stays enabled, only the busy cursor shows.
    startRun(host_, documents::passwordRun(std::move(inputs), openPassword), nullptr, std::move(checks));
}

} // namespace ops
