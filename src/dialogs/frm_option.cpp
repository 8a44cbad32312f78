#include "dialogs/frm_option.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "common/module1.h"
#include "platform/services.h"

namespace dialogs {

namespace {
constexpr int kLogDialogFlags = platform::OFN_LONGNAMES | platform::OFN_EXPLORER | platform::OFN_FILEMUSTEXIST;

void saveOption(const QString& key, const QString& value)
{
    try {
        platform::services().settings->SaveSetting(platform::kSettingsApp, QStringLiteral("Option"), key, value);
    } catch (...) {
        // A value that cannot be stored is still in force until the program ends.
    }
}
} // namespace

frmOption::frmOption(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      CommonDialog1(this)
{
    setObjectName(QStringLiteral("frmOption"));
    setModal(true);

    Frame5 = new QGroupBox(QStringLiteral("异常处理结果输出"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    ChkLog = new QCheckBox(QStringLiteral("批量处量时如出现异常，将异常处理结果输出到以下日志："), Frame5);
    ChkLog->setObjectName(QStringLiteral("ChkLog"));
    txtLog = new QLineEdit(Frame5);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setMinimumWidth(380);
    Command3 = new QPushButton(QStringLiteral(".."), Frame5);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setFixedWidth(32);
    CmdCancel = new QPushButton(QStringLiteral("取消"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdOK = new QPushButton(QStringLiteral("确定"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    // Neither button answers Enter or Escape.
    for (QPushButton* button : {Command3, CmdCancel, CmdOK}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* frameGrid = new QGridLayout(Frame5);
    frameGrid->addWidget(ChkLog, 0, 0, 1, 2);
    frameGrid->addWidget(txtLog, 1, 0);
    frameGrid->addWidget(Command3, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdCancel);
    buttons->addWidget(CmdOK);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Frame5, 0, 0);
    grid->addLayout(buttons, 1, 0);
    setFixedSize(sizeHint());

    connect(Command3, &QPushButton::clicked, this, &frmOption::Command3_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmOption::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmOption::CmdCancel_Click);

    Form_Load();
}

void frmOption::Form_Load()
{
    setWindowTitle(platform::kAppTitle + QStringLiteral(" - 选项"));
    txtLog->setText(Module1::LogFilePath);
    ChkLog->setChecked(Module1::IsRecordError);
}

void frmOption::Command3_Click()
{
    CommonDialog1.DialogTitle = QStringLiteral("处理日志");
    CommonDialog1.MaxFileSize = 500;
    CommonDialog1.FileName = QStringLiteral("Corvimet.log");
    CommonDialog1.Flags = kLogDialogFlags;
    CommonDialog1.Filter = QStringLiteral("处理日志(*.log)|*.log");
    CommonDialog1.InitDir = QCoreApplication::applicationDirPath();
    try {
        CommonDialog1.ShowSave();
    } catch (const platform::CommonDialogError&) {
        return; // a name longer than the dialog takes: the box keeps its text
    }
    if (!CommonDialog1.FileName.trimmed().isEmpty())
        txtLog->setText(CommonDialog1.FileName);
}

void frmOption::CmdOK_Click()
{
    Module1::IsRecordError = ChkLog->isChecked();
    if (!txtLog->text().trimmed().isEmpty())
        Module1::LogFilePath = txtLog->text();
    saveOption(QStringLiteral("isRecordError"), Module1::IsRecordError ? QStringLiteral("True") : QStringLiteral("False"));
    saveOption(QStringLiteral("LogFile"), Module1::LogFilePath);
    accept();
}

void frmOption::CmdCancel_Click() { reject(); }

void frmOption::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace dialogs
