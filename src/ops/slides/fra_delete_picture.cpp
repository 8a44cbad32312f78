/*
 * Builds the picture panel, restricts what its two size boxes accept and starts the deletion run.
 * Key presses are filtered one by one, each change of text is then normalised, and the whole text
 * is judged as a number only when the run button is clicked. That click copies the settings into a
 * PictureDeletionInputs and lists the checks for startRun, ending with the one that removes an old
 * report file. Height is index 0 and width index 1 throughout, and leaving one of them empty is
 * allowed after a confirmation.
 */
#include "ops/slides/fra_delete_picture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "ops/slides/picture_deletion.h"
#include "platform/common_dialog.h"
#include "platform/message_box.h"
#include "platform/twips.h"

namespace ops {

using platform::twipsRect;

namespace {

// Where the controls stand, in twips: the sizes in the first row beside the run button,
// the master box in the second, the report in the third.
constexpr double kRow1 = 330, kRow2 = 900, kRow3 = 1440, kRowHeight = 330;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

} // namespace

FraDeletePicture::FraDeletePicture(PanelHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("删除图片"), parent), host_(host)
{
    setObjectName(QStringLiteral("fraDeletePicture"));

    // The labels are one ahead of the boxes: label 1 captions box 0 (height) and label 2 captions
    // box 1 (width).
    lblDeletePicture = {
        makeLabel(this, QStringLiteral("lblDeletePicture0"), QStringLiteral("删除指定尺寸的图片："),
                  twipsRect(240, kRow1, 2040, kRowHeight)),
        makeLabel(this, QStringLiteral("lblDeletePicture1"), QStringLiteral("高度（厘米）："),
                  twipsRect(2340, kRow1, 1440, kRowHeight)),
        makeLabel(this, QStringLiteral("lblDeletePicture2"), QStringLiteral("宽度（厘米）："),
                  twipsRect(4920, kRow1, 1440, kRowHeight)),
    };
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDeletePicture%1").arg(i));
        // Each box begins where its label ends: 2340 + 1440 = 3780 for the height and 4920 + 1440
        // = 6360 for the width.
        box->setGeometry(twipsRect(i == 0 ? 3780 : 6360, kRow1, 1020, kRowHeight));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtDeletePicture_Change(i); });
        txtDeletePicture.append(box);
    }
    CmdDeltePicture = makeRunButton(this, "CmdDeltePicture", QStringLiteral("删除"), [this] { CmdDeltePicture_Click(); });

    chkDeletePicMasterPage = new QCheckBox(QStringLiteral("删除包括母板(版式)中的图片"), this);
    chkDeletePicMasterPage->setObjectName(QStringLiteral("chkDeletePicMasterPage"));
    chkDeletePicMasterPage->setGeometry(twipsRect(240, kRow2, 4200, kRowHeight));

    ChkDelPicResult = new QCheckBox(QStringLiteral("将删除情况输出到文件："), this);
    ChkDelPicResult->setObjectName(QStringLiteral("ChkDelPicResult"));
    ChkDelPicResult->setGeometry(twipsRect(240, kRow3, 2640, kRowHeight));

    txtDelPicResultFile = new QLineEdit(this);
    txtDelPicResultFile->setObjectName(QStringLiteral("txtDelPicResultFile"));
    txtDelPicResultFile->setGeometry(twipsRect(2940, kRow3, 5700, kRowHeight));

    CmdDelPicResultFile = new QPushButton(QStringLiteral("..."), this);
    CmdDelPicResultFile->setObjectName(QStringLiteral("CmdDelPicResultFile"));
    CmdDelPicResultFile->setGeometry(twipsRect(8700, kRow3, 450, kRowHeight));
    connect(CmdDelPicResultFile, &QPushButton::clicked, this, [this] { CmdDelPicResultFile_Click(); });
}

// Serves the "..." button and also the check for a missing report name, which opens the dialog in
// place of setting the focus.
void FraDeletePicture::CmdDelPicResultFile_Click()
{
    // The dialog belongs to the host and is held by reference, so name and filter are set on each
    // call and do not depend on what it held before.
    platform::CommonDialog& dialog = host_.commonDialog();
    dialog.FileName = QStringLiteral("删除情况");
    dialog.Filter = QStringLiteral("文件文件(*.txt)|*.txt");
    try {
        dialog.ShowSave();
    } catch (const std::exception&) {
        return; // a name too long for the dialog: nothing chosen
    }
    // An empty name leaves the path already in the box untouched.
    if (!dialog.FileName.isEmpty())
        txtDelPicResultFile->setText(dialog.FileName);
}

void FraDeletePicture::txtDeletePicture_Change(int)
{
    // Both boxes, the height first, whichever changed. Setting a text runs this again; the
    // second pass finds nothing to do.
    for (QLineEdit* box : txtDeletePicture) {
        const QString normalised = slides::normalisedSize(box->text());
        // Setting only a text that differs is what ends the recursion. It relies on normalisedSize
        // returning its own result unchanged; a form that kept changing would call this handler
        // without end.
        if (normalised != box->text())
            box->setText(normalised);
    }
}

bool FraDeletePicture::txtDeletePicture_KeyPress(int, const QString& typed)
{
    // A key without text passes, one that yields several characters is dropped.
    if (typed.size() != 1)
        return typed.isEmpty();
    const QChar c = typed[0];
    // Looks at one character without its surroundings, so a second dot passes here. Character 8 is
    // the Backspace that eventFilter hands over.
    return c == QLatin1Char('.') || c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool FraDeletePicture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // For a watched object that is no line edit the cast gives null, which is not in the list,
        // so the index is -1 and the event goes to the base class.
        const int index = txtDeletePicture.indexOf(qobject_cast<QLineEdit*>(watched));
        if (index >= 0) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keys that type nothing (arrows, Delete) are no characters; Backspace is one.
            const QString typed = key->key() == Qt::Key_Backspace ? QString(QChar(8)) : key->text();
            // The two results have opposite senses: KeyPress returns true to accept, the filter
            // returns true to swallow. "5" gives true and then false, so it reaches the box; "a"
            // gives false and then true, so it is dropped.
            return !txtDeletePicture_KeyPress(index, typed);
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

bool FraDeletePicture::prepareReportFile() const
{
    const QString path = txtDelPicResultFile->text();
    const QFileInfo info(path);
    // Comes first because a directory also exists and would otherwise be passed to the removal
    // below.
    if (info.isDir())
        return false;
    // exists() follows a link and is false when its target is gone, so links are asked for
    // separately. A file that cannot be removed gives false, which refuses the run.
    if (info.exists() || info.isSymLink())
        return QFile::remove(path);
    // A new file must be possible there: its folder has to exist.
    return info.absoluteDir().exists();
}

void FraDeletePicture::CmdDeltePicture_Click()
{
    // Copies taken at the click. The checks below capture them by reference, so they have to be
    // evaluated before this method returns.
    const QString height = txtDeletePicture[0]->text();
    const QString width = txtDeletePicture[1]->text();
    const int info = platform::vbOKOnly | platform::vbInformation;
    // The second button, Cancel, is the default, so a hasty Enter does not confirm deleting by one
    // dimension alone.
    const int question = platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton2;
    // An empty text fits because that dimension is simply not given; otherwise the converted value
    // must be neither infinite nor NaN.
    const auto fitsSingle = [](const QString& text) {
        return text.isEmpty() || std::isfinite(slides::sizeValue(text));
    };

    slides::PictureDeletionInputs in;
    // Converted before the checks are made, so the value may come from a text that isSizeNumber
    // rejects below.
    in.height = slides::sizeValue(height);
    in.width = slides::sizeValue(width);
    in.includeMasters = chkDeletePicMasterPage->isChecked();
    in.report = ChkDelPicResult->isChecked();
    in.reportPath = txtDelPicResultFile->text();

    // In a refusal true means the input is fine, while in a question true means that it has to be
    // asked. With an empty height and width "5" the first check passes and the question about
    // width 5 applies. With both filled in neither question does. Removing the old report is
    // listed last, so a rejected size or a declined question comes before the file is touched.
    startRun(host_, slides::pictureDeletionRun(std::move(in)), CmdDeltePicture,
             {
                 InputCheck::refusal([&] { return !height.isEmpty() || !width.isEmpty(); },
                                     QStringLiteral("请输入图片的宽高尺寸！"), info,
                                     [this] { txtDeletePicture[0]->setFocus(); }),
                 InputCheck::question([&] { return height.isEmpty(); },
                                      QStringLiteral("确定要把所有宽度为：") + width + QStringLiteral("厘米的图片都删除吗？"),
                                      question),
                 InputCheck::refusal([&] { return height.isEmpty() || slides::isSizeNumber(height); },
                                     QStringLiteral("请输入图片的正确高度值！"), info,
                                     [this] {
                                         // Emptying the box fires textChanged and so normalises
                                         // both boxes again; the copy in height keeps the rejected
                                         // text.
                                         txtDeletePicture[0]->clear();
                                         txtDeletePicture[0]->setFocus();
                                     }),
                 InputCheck::question([&] { return width.isEmpty(); },
                                      QStringLiteral("确定要把所有高度为：") + height + QStringLiteral("厘米的图片都删除吗？"),
                                      question),
                 InputCheck::refusal([&] { return width.isEmpty() || slides::isSizeNumber(width); },
                                     QStringLiteral("请输入图片的正确宽度值！"), info,
                                     [this] {
                                         txtDeletePicture[1]->clear();
                                         txtDeletePicture[1]->setFocus();
                                     }),
                 // A size beyond the range of the run's numbers cannot be compared.
                 InputCheck::silent([&] { return fitsSingle(height) && fitsSingle(width); }),
                 InputCheck::refusal(
                     [this] { return !ChkDelPicResult->isChecked() || !txtDelPicResultFile->text().trimmed().isEmpty(); },
                     QStringLiteral("请输入删除情况输出的文件名！"), info, [this] { CmdDelPicResultFile_Click(); }),
                 // The old report goes before anything else of the run; a path that can take
                 // no report stops the run here.
                 InputCheck::refusal([this] { return !ChkDelPicResult->isChecked() || prepareReportFile(); },
                                     QStringLiteral("无法写入删除情况输出文件：") + txtDelPicResultFile->text(), info,
                                     [this] { txtDelPicResultFile->setFocus(); }),
             });
}

} // namespace ops
