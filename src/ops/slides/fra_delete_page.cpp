/*
 * Builds the panel's controls, keeps them consistent with each other and turns their state into a
 * run. Choosing an operation sets the captions and decides which condition rows show, while
 * choosing a counting order or typing a keyword selects the condition it belongs to. A click on
 * the run button copies the state into a SlideDeletionInputs and passes it to startRun together
 * with the checks that can refuse it. The chosen operation and condition are stored nowhere but in
 * the radio buttons, which the private helpers read afresh on each call.
 */
#include "ops/slides/fra_delete_page.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ops/run_button.h"
#include "ops/slides/page_number_list.h"
#include "ops/slides/slide_deletion.h"
#include "platform/message_box.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the controls stand, in twips: the four operations in one row beside the run
// button, and under them the frame with the number row and the keyword row.
constexpr double kOptionTop = 300, kOptionHeight = 375;
constexpr double kOptionLeft[] = {240, 2280, 4320, 6480};
constexpr double kOptionWidth[] = {1980, 1980, 2100, 2760};
constexpr double kFrameLeft = 240, kFrameTop = 840, kFrameWidth = 10335, kFrameHeight = 1560;
// Rows count from the top of the frame, not of the group box, because their controls are children
// of the frame: row 2 at 840 in a frame at 840 stands 1680 twips down the box.
constexpr double kRow1 = 240, kRow2 = 840, kRowHeight = 330;

// Indexed by operation number, like kRunCaptions and the option positions. CmdDeletePage_Click
// casts the same index to slides::SlideOperation, so the order here has to agree with that enum.
const QString kOperationCaptions[] = {QStringLiteral("删除幻灯片页面"), QStringLiteral("隐藏幻灯片页面"),
                                      QStringLiteral("取消幻灯片页面隐藏"), QStringLiteral("取消所有幻灯片页面隐藏")};
const QString kRunCaptions[] = {QStringLiteral("删除"), QStringLiteral("隐藏"), QStringLiteral("取消隐藏"),
                                QStringLiteral("取消所有隐藏")};

// Blanks at either end removed (the checks compare with the empty text after that).
QString trimBlanks(const QString& text)
{
    // The kept part is [begin, end). For "  3 5 " begin stops at 2 and end at 5, which gives "3
    // 5". In a text of blanks alone begin reaches end, the second loop does nothing and the result
    // is empty. Tabs and other white space stay.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(place);
    return option;
}

} // namespace

FraDeletePage::FraDeletePage(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("批量删除、隐藏或取消隐藏幻灯片页面"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDeletePage"));

    for (int i = 0; i < 4; ++i) {
        QRadioButton* option = makeOption(this, QStringLiteral("OpDeletePageCmd%1").arg(i), kOperationCaptions[i],
                                          twipsRect(kOptionLeft[i], kOptionTop, kOptionWidth[i], kOptionHeight));
        OpDeletePageCmd.append(option);
        // A change of option emits toggled twice, once for the button going off, so only the one
        // going on is handled. The handler uses controls that are created further down, so no
        // option may be checked before they exist.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OpDeletePageCmd_Click(i);
        });
    }
    CmdDeletePage = makeRunButton(this, "CmdDeletePage", kRunCaptions[0], [this] { CmdDeletePage_Click(); });

    FraDeletePageFrame1 = new QFrame(this);
    FraDeletePageFrame1->setObjectName(QStringLiteral("FraDeletePageFrame1"));
    FraDeletePageFrame1->setFrameShape(QFrame::StyledPanel);
    FraDeletePageFrame1->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));

    lblDeletePageCmd = new QLabel(QStringLiteral("删除幻灯片："), FraDeletePageFrame1);
    lblDeletePageCmd->setObjectName(QStringLiteral("lblDeletePageCmd"));
    lblDeletePageCmd->setGeometry(twipsRect(120, kRow1, 2160, kRowHeight));

    // The two conditions form their own group inside the frame.
    OptDeletePageCondition.append(
        makeOption(FraDeletePageFrame1, QStringLiteral("OptDeletePageCondition0"), QString(), twipsRect(2280, kRow1, 300, kRowHeight)));
    OptDeletePageCondition.append(makeOption(FraDeletePageFrame1, QStringLiteral("OptDeletePageCondition1"),
                                             QStringLiteral("包含这些文字的普通（非母板）页面："),
                                             twipsRect(2280, kRow2, 3900, kRowHeight)));
    OptDeletePageCondition[0]->setChecked(true);

    CmbOrder = new QComboBox(FraDeletePageFrame1);
    CmbOrder->setObjectName(QStringLiteral("CmbOrder"));
    CmbOrder->addItems({QStringLiteral("顺数"), QStringLiteral("倒数")});
    // Adding items to an empty combo box selects the first one, so the index goes back to -1 to
    // start with no order chosen. This comes before the connections, so neither handler runs for
    // it.
    CmbOrder->setCurrentIndex(-1);
    // Starting 15 twips higher and being 30 taller keeps the box centred on the row: 225 to 585
    // around 240 to 570.
    CmbOrder->setGeometry(twipsRect(2640, kRow1 - 15, 900, kRowHeight + 30));
    connect(CmbOrder, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            CmbOrder_Click();
    });
    // Choosing the item already shown changes no index but is a choice all the same.
    connect(CmbOrder, &QComboBox::activated, this, [this] { CmbOrder_Click(); });

    txtPages = new QLineEdit(FraDeletePageFrame1);
    txtPages->setObjectName(QStringLiteral("txtPages"));
    txtPages->setGeometry(twipsRect(3600, kRow1, 2400, kRowHeight));
    // Sends the box's key presses through eventFilter. Text that arrives in another way, such as
    // from the context menu or setText, does not pass there.
    txtPages->installEventFilter(this);

    Label16 = new QLabel(QStringLiteral("页（多个页面序号以空格分隔，如：1 3 5）"), FraDeletePageFrame1);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setGeometry(twipsRect(6060, kRow1, 4200, kRowHeight));

    txtDeletePageKey = new QLineEdit(FraDeletePageFrame1);
    txtDeletePageKey->setObjectName(QStringLiteral("txtDeletePageKey"));
    txtDeletePageKey->setGeometry(twipsRect(6240, kRow2, 3960, kRowHeight));
    connect(txtDeletePageKey, &QLineEdit::textChanged, this, [this] { txtDeletePageKey_Change(); });
}

// Resets everything to the state shared by operations 1 and 2, the number row alone, then adjusts
// for the two exceptions: 0 brings the keyword row back and 3 hides the whole frame. Each call
// starts from the same state, so the result does not depend on the operation chosen before.
void FraDeletePage::OpDeletePageCmd_Click(int Index)
{
    lblDeletePageCmd->setText(OpDeletePageCmd[Index]->text());
    FraDeletePageFrame1->setVisible(true);
    // A keyword condition does not outlive a change of operation, though the keyword text itself
    // stays in its box.
    OptDeletePageCondition[0]->setChecked(true);
    OptDeletePageCondition[1]->setVisible(false);
    txtDeletePageKey->setVisible(false);
    CmdDeletePage->setText(kRunCaptions[Index]);
    if (Index == 0) {
        OptDeletePageCondition[1]->setVisible(true);
        txtDeletePageKey->setVisible(true);
    } else if (Index == 3) {
        FraDeletePageFrame1->setVisible(false);
    }
}

void FraDeletePage::CmbOrder_Click() { OptDeletePageCondition[0]->setChecked(true); }

void FraDeletePage::txtDeletePageKey_Change()
{
    // Emptying the box leaves the condition as it is; only a text that is there selects the
    // keyword.
    if (!txtDeletePageKey->text().isEmpty())
        OptDeletePageCondition[1]->setChecked(true);
}

bool FraDeletePage::eventFilter(QObject* watched, QEvent* event)
{
    // txtPages takes digits, the blank and Backspace; any other typed character, Enter and
    // the clipboard shortcuts among them, is discarded. Keys that type nothing (arrows,
    // Delete) are no characters and pass.
    if (watched == txtPages && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace has to be named because it does carry a text, a control character that the
        // test below would discard.
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace)
            return false;
        const QChar c = typed[0];
        const bool allowed = typed.size() == 1 && (c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
        // True from an event filter swallows the key: "7" gives false and reaches the box, ","
        // gives true and is dropped.
        return !allowed;
    }
    return QGroupBox::eventFilter(watched, event);
}

int FraDeletePage::operation() const
{
    for (int i = 0; i < OpDeletePageCmd.size(); ++i)
        if (OpDeletePageCmd[i]->isChecked())
            return i;
    return -1;
}

// The operation is tested as well because a keyword set from code can select condition 1 while its
// row is hidden.
bool FraDeletePage::byKeyword() const { return operation() == 0 && OptDeletePageCondition[1]->isChecked(); }

bool FraDeletePage::numbersNeeded() const
{
    const int op = operation();
    return (op == 0 && OptDeletePageCondition[0]->isChecked()) || op == 1 || op == 2;
}

void FraDeletePage::CmdDeletePage_Click()
{
    using slides::SlideChoice;
    slides::SlideDeletionInputs in;
    const int op = operation();
    // With no operation chosen, 0 merely gives the cast a valid number; the first check below
    // still sees the -1 in op and fails.
    in.operation = static_cast<slides::SlideOperation>(op < 0 ? 0 : op);
    in.choice = op == 3 ? SlideChoice::All : byKeyword() ? SlideChoice::ByKeyword : SlideChoice::ByNumber;
    in.countFromFirst = CmbOrder->currentIndex() == 0;
    in.keyword = txtDeletePageKey->text();
    // The other choices leave the list unfilled, so noNumbers looks at the choice too and does not
    // hold an empty list against them.
    if (in.choice == SlideChoice::ByNumber)
        in.pageNumbers = slides::buildPageNumberList(txtPages->text(), in.countFromFirst);
    // Worked out here because in is moved from in the startRun call, after which its list can no
    // longer be relied on.
    const bool noNumbers = in.choice == SlideChoice::ByNumber && in.pageNumbers.empty();

    const int style = platform::vbOKOnly | platform::vbInformation;
    // A predicate returning true lets the run go on. The first refusal handles a blank number box,
    // the last one a text that is not blank but gave an empty list.
    startRun(host_, slides::slideDeletionRun(std::move(in), CmbOrder), CmdDeletePage,
             {
                 // No operation chosen cannot come about once the settings were restored.
                 InputCheck::silent([op] { return op >= 0; }),
                 InputCheck::refusal([this] { return !numbersNeeded() || !trimBlanks(txtPages->text()).isEmpty(); },
                                     QStringLiteral("请输入要删除的页面序号！"), style, [this] { txtPages->setFocus(); }),
                 InputCheck::refusal([this] { return !byKeyword() || !trimBlanks(txtDeletePageKey->text()).isEmpty(); },
                                     QStringLiteral("请输入要删除的页面包含的特征文字！"), style,
                                     [this] { txtDeletePageKey->setFocus(); }),
                 // Pasted or restored text may hold no number the run can use.
                 InputCheck::refusal([noNumbers] { return !noNumbers; },
                                     QStringLiteral("页面序号中没有可处理的数字，请输入以空格分隔的页面序号！"), style,
                                     [this] { txtPages->setFocus(); }),
             });
}

} // namespace ops
