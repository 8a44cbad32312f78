#include "dialogs/frm_about.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/services.h"

namespace dialogs {

namespace {

const QString kProductLine = QStringLiteral("Vellomar - PowerPoint幻灯片文档批处理工具");
const QString kDefaultHomePage = QStringLiteral("https://vellomar.example.com/");
const QString kDefaultSupportMail = QStringLiteral("support@vellomar.example.com");

QString aboutSetting(const QString& key, const QString& defaultValue)
{
    try {
        const QString stored =
            platform::services().settings->GetSetting(platform::kSettingsApp, QStringLiteral("About"), key, defaultValue);
        return stored.trimmed().isEmpty() ? defaultValue : stored.trimmed();
    } catch (...) {
        return defaultValue;
    }
}

} // namespace

QString frmAbout::homePage() { return aboutSetting(QStringLiteral("HomePage"), kDefaultHomePage); }
QString frmAbout::supportMail() { return aboutSetting(QStringLiteral("SupportMail"), kDefaultSupportMail); }

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon(QStringLiteral(":/icons/Vellomar.svg")).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setWordWrap(true);
    lblVersion->setFixedWidth(260);
    lblVersion->setMinimumHeight(2 * lblVersion->fontMetrics().lineSpacing());
    lblPage = new QLabel(QStringLiteral("主页：") + homePage(), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    Label1 = new QLabel(QStringLiteral("技术支持：") + supportMail(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QLabel* link : {lblPage, Label1}) {
        // A hand over the links shows they can be clicked.
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
        link->installEventFilter(this);
    }
    CmdOK = new QPushButton(QStringLiteral("确定"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 1, 1);
    grid->addWidget(lblVersion, 0, 1);
    grid->addWidget(lblPage, 1, 1);
    grid->addWidget(Label1, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setFixedSize(sizeHint());

    connect(CmdOK, &QPushButton::clicked, this, &frmAbout::CmdOK_Click);
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(platform::kAppTitle);
    lblVersion->setText(kProductLine + kVersionText);
}

void frmAbout::lblPage_Click() { platform::services().urlOpener->OpenUrl(homePage()); }

void frmAbout::Label1_Click()
{
    platform::services().urlOpener->OpenUrl(QStringLiteral("mailto:") + supportMail() +
                                            QStringLiteral("?subject=Vellomar"));
}

void frmAbout::CmdOK_Click() { accept(); }

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblPage) {
            lblPage_Click();
            return true;
        }
        if (watched == Label1) {
            Label1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dialogs
