#include "ops/slides/slide_deletion.h"

#include <memory>

#include "ppt/om/automation_error.h"
#include "ppt/om/cell.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/rows.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "ppt/om/table.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"

namespace ops::slides {

namespace {

bool holds(const QString& text, const QString& keyword) { return text.contains(keyword, Qt::CaseInsensitive); }

// Runs one test of ShapeContainsKeyword; a test whose values cannot be read finds nothing.
template <class Test>
bool tried(Test&& test)
{
    try {
        return test();
    } catch (const ppt::AutomationError&) {
        return false;
    }
}

void unhideAll(DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    const ppt::Slides slides = doc.presentation.Slides();
    int count = 0;
    errors.attempt([&] { count = slides.Count(); });
    for (int k = 1; k <= count; ++k) {
        if (errors.test([&] { return slides.Item(k).SlideShowTransition().Hidden() != 0; }))
            errors.attempt([&] { slides.Item(k).SlideShowTransition().setHidden(ppt::msoFalse); });
    }
    errors.attempt([&] { doc.presentation.Save(); });
}

// The last slide first, so that a deletion never moves a slide still to be examined.
void deleteByKeyword(DocumentContext& doc, const QString& keyword)
{
    ErrorState& errors = doc.errors();
    const ppt::Slides slides = doc.presentation.Slides();
    int opening = 0;
    errors.attempt([&] { opening = slides.Count(); });
    for (int k = opening; k >= 1; --k) {
        ppt::Slide slide;
        if (!errors.attempt([&] { slide = slides.Item(k); }))
            continue;
        ppt::Shapes shapes;
        int shapeCount = 0;
        if (!errors.attempt([&] {
                shapes = slide.Shapes();
                shapeCount = shapes.Count();
            }))
            continue;
        for (int s = 1; s <= shapeCount; ++s) {
            ppt::Shape shape;
            if (!errors.attempt([&] { shape = shapes.Item(s); })) {
                errors.clear();  // a shape that cannot be had is passed over, not a failure
                continue;
            }
            if (ShapeContainsKeyword(shape, keyword)) {
                errors.attempt([&] { slide.Delete(); });
                break;
            }
        }
    }
    errors.attempt([&] { doc.presentation.Save(); });
}

void applyToSlide(ppt::Slide slide, SlideOperation operation, ErrorState& errors)
{
    switch (operation) {
    case SlideOperation::Delete:
        slide.Delete();
        break;
    case SlideOperation::Hide:
        slide.SlideShowTransition().setHidden(ppt::msoCTrue);
        break;
    case SlideOperation::Unhide:
        if (errors.test([&] { return slide.SlideShowTransition().Hidden() != 0; }))
            slide.SlideShowTransition().setHidden(ppt::msoFalse);
        break;
    case SlideOperation::UnhideAll:
        break;
    }
}

// Counted from the last slide, a number means a position in the presentation as it was
// opened: -k is slide (opening count - k + 1) even after earlier deletions. The presentation
// is saved once, after the last number that applied: a save after each of them wrote the
// whole file again for every slide and made deleting every second slide of a batch seven
// times slower than copying the files, for the same result. A document no number applies
// to is not saved and keeps its bytes.
void applyByNumber(DocumentContext& doc, const SlideDeletionInputs& in)
{
    ErrorState& errors = doc.errors();
    const ppt::Slides slides = doc.presentation.Slides();
    int opening = 0;
    errors.attempt([&] { opening = slides.Count(); });
    bool any = false;
    for (int n : in.pageNumbers) {
        const long long target = in.countFromFirst ? n : static_cast<long long>(n) + opening + 1;
        const bool applies = errors.test([&] {
            const int current = slides.Count();
            return current >= 1 && (in.countFromFirst ? n <= current : static_cast<long long>(n) + opening >= 0);
        });
        if (!applies)
            continue;
        errors.attempt([&] { applyToSlide(slides.Item(static_cast<int>(target)), in.operation, errors); });
        any = true;
    }
    if (any)
        errors.attempt([&] { doc.presentation.Save(); });
}

} // namespace

bool ShapeContainsKeyword(const ppt::Shape& shape, const QString& keyword)
{
    if (tried([&] {
            return shape.HasTextFrame() != ppt::msoFalse && shape.TextFrame().HasText() != ppt::msoFalse &&
                   holds(shape.TextFrame().TextRange().Text(), keyword);
        }))
        return true;
    if (tried([&] {
            if (shape.Type() != ppt::msoGroup)
                return false;
            const ppt::GroupShapes items = shape.GroupItems();
            const int count = items.Count();
            for (int i = 1; i <= count; ++i) {
                const ppt::Shape item = items.Item(i);
                if (tried([&] {
                        return item.HasTextFrame() != ppt::msoFalse && holds(item.TextFrame().TextRange().Text(), keyword);
                    }))
                    return true;
            }
            return false;
        }))
        return true;
    return tried([&] {
        if (shape.HasTable() == ppt::msoFalse)
            return false;
        const ppt::Table table = shape.Table();
        const int rows = table.Rows().Count();
        for (int r = 1; r <= rows; ++r) {
            const int cells = table.Rows().Item(r).Cells().Count();
            for (int c = 1; c <= cells; ++c) {
                if (tried([&] {
                        const ppt::Shape cell = table.Cell(r, c).Shape();
                        return cell.HasTextFrame() != ppt::msoFalse && holds(cell.TextFrame().TextRange().Text(), keyword);
                    }))
                    return true;
            }
        }
        return false;
    });
}

RunParameters slideDeletionRun(SlideDeletionInputs inputs, QWidget* orderBox)
{
    auto in = std::make_shared<const SlideDeletionInputs>(std::move(inputs));
    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要处理的幻灯片文档！");
    p.RunControls = {RunControl(orderBox, EnableAt::BeforeCompletionMessage)};
    p.SkipBlankEntries = false;
    p.Action = [in](DocumentContext& doc) {
        switch (in->choice) {
        case SlideChoice::All: unhideAll(doc); break;
        case SlideChoice::ByKeyword: deleteByKeyword(doc, in->keyword); break;
        case SlideChoice::ByNumber: applyByNumber(doc, *in); break;
        }
    };
    // The action saves after each change; the close comes last, after the restart.
    p.CloseMode = {false, CloseAt::AfterLogTest};
    p.OperationName = QStringLiteral("幻灯片页面删除");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.RestartPowerPointOnError = true;
    p.CompletionMessage = QStringLiteral("处理完毕！");
    return p;
}

} // namespace ops::slides
