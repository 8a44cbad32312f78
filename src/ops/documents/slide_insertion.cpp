/*
 * Inserts the slides of one document into each document of the run, at the head, the tail or a
 * distance from either end. slideInsertionRun builds the parameters; its checks refuse a blank
 * insert document or an unusable position number, and its Action calls insertInto. That reads the
 * inputs afresh for each document, turns the position into an index with insertIndex and inserts;
 * when asked, keepSourceFormatting then opens the source to copy designs and colours. Failed steps
 * go into the document's ErrorState, and steps that depend on them are skipped.
 */
#include "ops/documents/slide_insertion.h"

#include <cfenv>
#include <cmath>

#include "ppt/om/application.h"
#include "ppt/om/color_scheme.h"
#include "ppt/om/designs.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"

namespace ops::documents {

namespace {

// Head and Tail need no number, so for them the position texts are neither checked nor read.
bool usesNumber(InsertPosition p) { return p == InsertPosition::FromStart || p == InsertPosition::FromEnd; }

// Meant for the two positions that usesNumber accepts; anything but FromStart reads the from-end
// text.
QString numberText(const InsertInputs& inputs)
{
    return inputs.position() == InsertPosition::FromStart ? inputs.fromStartText() : inputs.fromEndText();
}

// The inserted slides take the design and colours of the slides they came from. The
// insert document is opened once for the document; every step may fail on its own.
void keepSourceFormatting(DocumentContext& doc, const QString& insertDocument, int position)
{
    ErrorState& errors = doc.errors();
    ppt::Presentation source;
    if (!errors.attempt([&] {
            source = doc.run.application().Presentations().Open(insertDocument, ppt::msoFalse, ppt::msoFalse,
                                                                 ppt::msoFalse);
        }))
        return;
    // Stays 0 when counting fails: the loop is then skipped and the source is still closed.
    int count = 0;
    errors.attempt([&] { count = source.Slides().Count(); });
    for (int k = 1; k <= count; ++k) {
        errors.attempt([&] {
            // `position` slides stand in front of the inserted ones and Item counts from 1, so
            // source slide k is now slide position + k. After an insertion at 3, source slide 1 is
            // slide 4.
            doc.presentation.Slides().Item(position + k).setDesign(source.Slides().Item(k).Design());
        });
        // A step of its own, so a refused design does not keep the colours from being copied.
        errors.attempt([&] {
            doc.presentation.Slides().Item(position + k).setColorScheme(source.Slides().Item(k).ColorScheme());
        });
    }
    errors.attempt([&] { source.Close(); });
}

void insertInto(const InsertInputs& inputs, DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    const QString insertDocument = inputs.insertDocument();
    const InsertPosition where = inputs.position();
    // The text is read again for each document and may have changed since the check; if it no
    // longer parses, the number counts as 0, which means the head for FromStart and the tail for
    // FromEnd.
    const short number = usesNumber(where) ? positionNumber(numberText(inputs)).value_or(0) : 0;
    int count = 0;
    if (!errors.attempt([&] { count = doc.presentation.Slides().Count(); }))
        return;
    const std::optional<short> index = insertIndex(where, number, count);
    if (!index) {
        // Nothing was thrown here, so the failure has to be recorded by hand for the document to
        // count it.
        errors.record(ppt::errnum::invalidArgument, QStringLiteral("插入位置超出范围"));
        return;
    }
    // InsertFromFile refuses a position beyond the document's slides and then leaves it as
    // it is; the formatting step only runs on slides that were really inserted.
    if (!errors.attempt([&] { doc.presentation.Slides().InsertFromFile(insertDocument, *index, 1, -1); }))
        return;
    if (inputs.keepSourceFormatting())
        keepSourceFormatting(doc, insertDocument, *index);
}

} // namespace

// Gives nothing for a text that is blank, not a number, infinite or outside the range of a short
// after rounding. Negative numbers are accepted: "-1.5" gives -2.
std::optional<short> positionNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour, as numbers turned into whole numbers do in automation.
    const int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so it is set for this one call and then put
    // back for the rest of the program.
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(value);
    std::fesetround(saved);
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return static_cast<short>(whole);
}

QString positionRefusal() { return QStringLiteral("请在插入位置框中输入 -32768 到 32767 之间的整数！"); }

// The index is the number of existing slides that stay in front of the inserted ones. With 10
// slides, Head gives 0, Tail 10, FromStart 3 gives 3 and FromEnd 3 gives 7. Only an index that
// does not fit a short is refused here; FromEnd 12 gives -2, which is left for InsertFromFile to
// refuse.
std::optional<short> insertIndex(InsertPosition position, short number, int slideCount)
{
    long long index = 0;
    switch (position) {
    case InsertPosition::Head: index = 0; break;
    case InsertPosition::Tail: index = slideCount; break;
    case InsertPosition::FromStart: index = number; break;
    // Subtracting a negative number makes the index larger than the slide count; the wider type
    // leaves room for that until the range test.
    case InsertPosition::FromEnd: index = static_cast<long long>(slideCount) - number; break;
    }
    if (index < -32768 || index > 32767)
        return std::nullopt;
    return static_cast<short>(index);
}

RunParameters slideInsertionRun(InsertInputs inputs, std::function<void()> focusInsertDocument,
                                std::function<void()> focusPositionBox)
{
    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要处理的幻灯片文档！");
    p.MinimumCount = 1;
    // For the insert document only a blank path is refused here; one that cannot be inserted shows
    // up later as a failed InsertFromFile in each document.
    p.ValidateInputs = {
        InputCheck::refusal([inputs] { return !inputs.insertDocument().trimmed().isEmpty(); },
                            QStringLiteral("请选择要插入的文档！"), platform::vbOKOnly | platform::vbInformation,
                            std::move(focusInsertDocument)),
        InputCheck::refusal(
            [inputs] { return !usesNumber(inputs.position()) || positionNumber(numberText(inputs)).has_value(); },
            positionRefusal(), platform::vbOKOnly | platform::vbInformation, std::move(focusPositionBox)),
    };
    p.SkipBlankEntries = false;
    p.ResolveNames = false;
    p.ReadOnlyMode = ReadOnlyTreatment::ClearAsListed;
    p.Action = [inputs](DocumentContext& doc) { insertInto(inputs, doc); };
    // Saved right after the insertion; closed after the log test, a failing close unlogged.
    p.CloseMode = {true, CloseAt::AfterLogTest};
    p.OperationName = QStringLiteral("幻灯片文档插入");
    p.QuitPosition = QuitPoint::AfterCompletionMessage;
    p.CompletionMessage = QStringLiteral("处理完毕！");
    return p;
}

} // namespace ops::documents
