#include "ops/documents/fra_convert.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/cls_get_path.h"
#include "ops/documents/format_conversion.h"
#include "ops/run_button.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {
// Where the controls stand, in twips: the format list on the left under its caption, the
// folder box with its button in the middle, the run button on the right.
constexpr double kListLeft = 240, kLabelTop = 300, kLabelHeight = 270, kListTop = 600, kListWidth = 4020,
                 kListHeight = 1680; // the six formats without scrolling
constexpr double kFolderLeft = 4560, kFolderTop = 600, kFolderWidth = 4200, kFolderHeight = 330;
constexpr double kBrowseLeft = 8820, kBrowseWidth = 450;
} // namespace

FraConvert::FraConvert(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量文档类型转换"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraConvert"));

    LstFileType = new QListWidget(this);
    LstFileType->setObjectName(QStringLiteral("LstFileType"));
    LstFileType->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const documents::ConversionFormat& format : documents::conversionFormats()) {
        auto* item = new QListWidgetItem(format.text, LstFileType);
        item->setData(Qt::UserRole, int(format.number));
    }
    LstFileType->setGeometry(twipsRect(kListLeft, kListTop, kListWidth, kListHeight));

    BtnConvert = makeRunButton(this, "BtnConvert", QStringLiteral("转换(&R)"), [this] { BtnConvert_Click(); });

    txtOut = new QLineEdit(this);
    txtOut->setObjectName(QStringLiteral("txtOut"));
    txtOut->setGeometry(twipsRect(kFolderLeft, kFolderTop, kFolderWidth, kFolderHeight));

    Command2 = new QPushButton(QStringLiteral("..."), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(kBrowseLeft, kFolderTop, kBrowseWidth, kFolderHeight));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Label35 = new QLabel(QStringLiteral("将幻灯片文档转换为文件类型："), this);
    Label35->setObjectName(QStringLiteral("Label35"));
    Label35->setGeometry(twipsRect(kListLeft, kLabelTop, kListWidth, kLabelHeight));

    Label11 = new QLabel(QStringLiteral("请选择转换后输出文件保存路径："), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(twipsRect(kFolderLeft, kLabelTop, kFolderWidth, kLabelHeight));
}

void FraConvert::Command2_Click()
{
    dialogs::clsGetPath picker;
    picker.setCaption(QStringLiteral("请选择一个文件夹"));
    picker.setFlags(0);
    picker.sethwnd(window());
    picker.GetFolder();
    const QString folder = picker.Folder().toString();
    if (folder.isEmpty())
        return; // cancelled
    txtOut->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

short FraConvert::chosenFormat()
{
    QList<QListWidgetItem*> selected = LstFileType->selectedItems();
    if (selected.isEmpty()) {
        // The first format (web page) stands in, and stays selected after the run.
        LstFileType->setCurrentRow(0);
        LstFileType->item(0)->setSelected(true);
        selected = {LstFileType->item(0)};
    }
    return short(selected.first()->data(Qt::UserRole).toInt());
}

void FraConvert::BtnConvert_Click()
{
    startRun(host_,
             documents::formatConversionRun({[this] { return txtOut->text(); }, [this] { return chosenFormat(); }}),
             BtnConvert,
             {{[this] { return txtOut->text().trimmed().size() >= 2; }, QStringLiteral("请选择输出文件路径！"),
               platform::vbOKOnly | platform::vbInformation, [this] { txtOut->setFocus(); }}});
}

} // namespace ops
