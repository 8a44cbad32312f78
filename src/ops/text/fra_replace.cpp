/*
 * Builds the panel for replacing text in bulk and starts its run. The list widget is the only
 * store of the replacement pairs here: the five list buttons change its rows or carry them to and
 * from a definition file, and the run gets them through a ListViewPairList over the same widget.
 * The list buttons share one handler, which picks the work by the button's index. The option boxes
 * are read when the run button is clicked.
 */
#include "ops/text/fra_replace.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "ops/text/frm_replace.h"
#include "ops/text/replace_definition_file.h"
#include "ops/text/replace_pair_view.h"
#include "ops/text/text_replacement.h"
#include "platform/common_dialog.h"
#include "platform/twips.h"
#include "ppt/om/enums.h"

namespace ops {

using platform::twipsRect;

namespace {
// Where the controls stand, in twips.
constexpr double kListLeft = 120, kListTop = 300, kListWidth = 5400, kListHeight = 2160;
// Five buttons and four gaps fill the width of the list exactly: 5 * 1020 + 4 * 75 = 5400.
constexpr double kListButtonTop = 2580, kListButtonWidth = 1020, kListButtonHeight = 375, kListButtonGap = 75;
constexpr double kCheckLeft = 5760, kCheckTop = 360, kCheckWidth = 3300, kCheckHeight = 300, kCheckGap = 420;

// The definition file dialog: overwrite question, Explorer style, long names.
constexpr int kDefinitionFileFlags = platform::OFN_OVERWRITEPROMPT | platform::OFN_EXPLORER | platform::OFN_LONGNAMES;

// Captions by index, and the indices in their order from left to right.
const QStringList kListButtonCaptions = {QStringLiteral("添加"), QStringLiteral("删除"), QStringLiteral("编辑"),
                                         QStringLiteral("导出"), QStringLiteral("导入")};
// The position in this array is the place and the value is the button's index, so editing, index
// 2, stands second. CmdRepListView_Click goes by the index, so buttons can change places here
// without touching the handler.
constexpr int kListButtonOrder[] = {0, 2, 1, 3, 4};

QCheckBox* makeCheckBox(const char* name, const QString& caption, int row, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // Rows count from 0; the third box, row 2, has its top at 360 + 2 * 420 = 1200 twips.
    box->setGeometry(twipsRect(kCheckLeft, kCheckTop + row * kCheckGap, kCheckWidth, kCheckHeight));
    return box;
}

// A box counts as on when it is checked or grayed.
int triState(const QCheckBox* box) { return box->checkState() != Qt::Unchecked ? ppt::msoTrue : ppt::msoFalse; }

} // namespace

FraReplace::FraReplace(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量内容替换"), parent), host_(host)
{
    setObjectName(QStringLiteral("FraReplace"));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    text::setUpPairListView(ListView1);
    ListView1->setGeometry(twipsRect(kListLeft, kListTop, kListWidth, kListHeight));
    ListView1->setColumnWidth(0, platform::twipsToPixels(kListWidth / 2));

    for (int index = 0; index < kListButtonCaptions.size(); ++index) {
        auto* button = new QPushButton(kListButtonCaptions[index], this);
        button->setObjectName(QStringLiteral("CmdRepListView%1").arg(index));
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, index] { CmdRepListView_Click(index); });
        CmdRepListView.append(button);
    }
    // The number of places must agree with kListButtonOrder and with the captions, since both the
    // order array and the button list are indexed by it.
    for (int place = 0; place < 5; ++place)
        CmdRepListView[kListButtonOrder[place]]->setGeometry(twipsRect(
            kListLeft + place * (kListButtonWidth + kListButtonGap), kListButtonTop, kListButtonWidth, kListButtonHeight));

    ChkMatchCase = makeCheckBox("ChkMatchCase", QStringLiteral("区分大小写"), 0, this);
    ChkMatchByte = makeCheckBox("ChkMatchByte", QStringLiteral("全字匹配"), 1, this);
    ChkNotepage = makeCheckBox("ChkNotepage", QStringLiteral("替换幻灯片备注页"), 2, this);
    // Grayed at start: the notes pages are included until the user unchecks the box. After
    // the first click it is an ordinary two-state box.
    ChkNotepage->setCheckState(Qt::PartiallyChecked);
    // Setting the grayed state switches the box to three states in Qt; unless that is turned off
    // again, further clicks would lead back to gray.
    connect(ChkNotepage, &QCheckBox::clicked, this, [this] { ChkNotepage->setTristate(false); });

    CmdReplace = makeRunButton(this, "CmdReplace", QStringLiteral("替换(&R)"), [this] { CmdReplace_Click(); });
}

void FraReplace::CmdRepListView_Click(int Index)
{
    switch (Index) {
    case 0: addPair(); break;
    case 1: deletePair(); break;
    case 2: editPair(); break;
    case 3: exportPairs(); break;
    case 4: importPairs(); break;
    default: break;
    }
}

void FraReplace::addPair()
{
    const std::optional<text::ReplacePair> pair = text::frmReplace::ask(window());
    // The limit is tested after the dialog has closed, so with a full list the answered pair is
    // not added.
    if (pair && ListView1->topLevelItemCount() < text::kMaxReplacePairs)
        text::appendPair(ListView1, *pair);
}

void FraReplace::deletePair()
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is needed.
    if (!selected.isEmpty())
        delete selected.first();
}

void FraReplace::editPair()
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.first();
    // The dialog starts from the row's present pair, and without an answer the row stays as it
    // was.
    if (const auto pair = text::frmReplace::ask(window(), text::pairOf(row)))
        text::setPair(row, *pair);
}

QString FraReplace::chooseDefinitionFile(bool save)
{
    platform::CommonDialog& dialog = host_.commonDialog();
    // The dialog belongs to the host and may hold values from an earlier use, so name, flags and
    // filter are set before each showing.
    dialog.FileName = QString();
    dialog.Flags = kDefinitionFileFlags;
    dialog.Filter = QStringLiteral("替换定义文件(*.xml)|*.xml");
    try {
        save ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const std::exception&) {
        // An empty name means that nothing was chosen; both callers return on it before touching
        // the file or the list.
        return QString();
    }
    return dialog.FileName;
}

void FraReplace::exportPairs()
{
    const QString name = chooseDefinitionFile(true);
    if (name.trimmed().isEmpty())
        return;
    // A file that cannot be written is left unwritten without a message.
    text::writeReplaceDefinitionFile(name, text::pairsOf(ListView1));
}

void FraReplace::importPairs()
{
    const QString name = chooseDefinitionFile(false);
    if (name.trimmed().isEmpty())
        return;
    // The list is emptied first: a file that cannot be read leaves it empty.
    ListView1->clear();
    for (const text::ReplacePair& pair : text::readReplaceDefinitionFile(name))
        text::appendPair(ListView1, pair);
}

void FraReplace::CmdReplace_Click()
{
    text::ListViewPairList pairs(ListView1);
    // The options are fixed at the click, so changing a box later does not affect a run already
    // started. A grayed box counts as on for all three.
    const text::ReplaceOptions options{triState(ChkMatchCase), triState(ChkMatchByte),
                                       ChkNotepage->checkState() != Qt::Unchecked};
    // A run needs at least one pair. For an empty list the message is paired with a call to the
    // add button's handler, so the user can enter a pair at once.
    startRun(host_, text::textReplacementRun(pairs, options), CmdReplace,
             {{[this] { return ListView1->topLevelItemCount() > 0; }, QStringLiteral("请设置要替换的字符串信息！"),
               platform::vbInformation, [this] { CmdRepListView_Click(0); }}});
}

} // namespace ops
