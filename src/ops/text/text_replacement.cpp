#include "ops/text/text_replacement.h"

#include <algorithm>
#include <vector>

#include "ops/text/replace_all_in_range.h"
#include "ppt/om/cell.h"
#include "ppt/om/designs.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/rows.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/table.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"

namespace ops::text {

namespace {

// One text range as the replace-all loop sees it.
class TextRangeTarget : public ReplaceTarget {
public:
    TextRangeTarget(ppt::TextRange range, const QString& find, const QString& replacement, const ReplaceOptions& o)
        : range_(std::move(range)), find_(find), replacement_(replacement), options_(o) {}
    QString Text() override { return range_.Text(); }
    std::optional<QString> Replace(int after) override
    {
        const ppt::TextRange found = range_.Replace(find_, replacement_, after, options_.MatchCase, options_.WholeWords);
        if (found.isNull())
            return std::nullopt;
        return found.Text();
    }

private:
    ppt::TextRange range_;
    const QString& find_;
    const QString& replacement_;
    const ReplaceOptions& options_;
};

// The walk over one presentation for one pair. Every member read goes through the error
// state: what cannot be read is skipped, and nothing obtained for one shape is used for
// another.
class PairWalk {
public:
    PairWalk(const QString& find, const QString& replacement, const ReplaceOptions& options, ErrorState& errors)
        : find_(find), replacement_(replacement), options_(options), errors_(errors) {}

    // A count that cannot be read counts as none.
    int count(const std::function<int()>& read)
    {
        int n = 0;
        errors_.attempt([&] { n = read(); });
        return n;
    }

    template <class T>
    std::optional<T> get(const std::function<T()>& read)
    {
        std::optional<T> value;
        errors_.attempt([&] { value = read(); });
        return value;
    }

    void replaceIn(const std::function<ppt::TextRange()>& rangeOf)
    {
        if (const auto range = get<ppt::TextRange>(rangeOf))
            ReplaceAllInRange(*range, find_, replacement_, options_, errors_);
    }

    // A shape with a frame that holds text. Both tests may fail to be read; the range is
    // then still tried, and a range that cannot be had is not worked on.
    void textOf(const ppt::Shape& shape)
    {
        if (errors_.test([&] { return shape.HasTextFrame() != 0 && shape.TextFrame().HasText() != 0; }))
            replaceIn([&] { return shape.TextFrame().TextRange(); });
    }
    // A cell or group member: a text frame is enough.
    void frameOf(const ppt::Shape& shape)
    {
        if (errors_.test([&] { return shape.HasTextFrame() != 0; }))
            replaceIn([&] { return shape.TextFrame().TextRange(); });
    }

    void shapesWithText(const std::function<ppt::Shapes()>& shapesOf)
    {
        const auto shapes = get<ppt::Shapes>(shapesOf);
        if (!shapes)
            return;
        const int n = count([&] { return shapes->Count(); });
        for (int i = 1; i <= n; ++i)
            if (const auto shape = get<ppt::Shape>([&] { return shapes->Item(i); }))
                textOf(*shape);
    }

    void masters(ppt::Presentation& presentation)
    {
        const auto designs = get<ppt::Designs>([&] { return presentation.Designs(); });
        if (!designs)
            return;
        const int n = count([&] { return designs->Count(); });
        for (int d = 1; d <= n; ++d) {
            const auto design = get<ppt::Design>([&] { return designs->Item(d); });
            if (!design)
                continue;
            shapesWithText([&] { return design->SlideMaster().Shapes(); });
            if (errors_.test([&] { return design->HasTitleMaster() != 0; }))
                shapesWithText([&] { return design->TitleMaster().Shapes(); });
        }
    }

    void table(const ppt::Shape& shape)
    {
        const auto table = get<ppt::Table>([&] { return shape.Table(); });
        if (!table)
            return;
        const int rows = count([&] { return table->Rows().Count(); });
        for (int r = 1; r <= rows; ++r) {
            const int cells = count([&] { return table->Rows().Item(r).Cells().Count(); });
            for (int c = 1; c <= cells; ++c)
                if (const auto cell = get<ppt::Shape>([&] { return table->Cell(r, c).Shape(); }))
                    frameOf(*cell);
        }
    }

    void group(const ppt::Shape& shape)
    {
        const auto items = get<ppt::GroupShapes>([&] { return shape.GroupItems(); });
        if (!items)
            return;
        const int n = count([&] { return items->Count(); });
        for (int k = 1; k <= n; ++k)
            if (const auto item = get<ppt::Shape>([&] { return items->Item(k); }))
                frameOf(*item);
    }

    void slides(ppt::Presentation& presentation)
    {
        // The slides are taken once, first to last: looking one slide up by its index reads
        // the whole slide list each time.
        std::vector<ppt::Slide> slides;
        errors_.attempt([&] {
            for (const ppt::Slide& slide : presentation.Slides())
                slides.push_back(slide);
        });
        for (const ppt::Slide& current : slides) {
            const ppt::Slide* slide = &current;
            const auto shapes = get<ppt::Shapes>([&] { return slide->Shapes(); });
            const int shapeCount = shapes ? count([&] { return shapes->Count(); }) : 0;
            for (int i = 1; i <= shapeCount; ++i) {
                const auto shape = get<ppt::Shape>([&] { return shapes->Item(i); });
                if (!shape)
                    continue;
                // Three independent tests: a shape may answer more than one.
                textOf(*shape);
                if (errors_.test([&] { return shape->HasTable() != 0; }))
                    table(*shape);
                if (errors_.test([&] { return shape->Type() == ppt::msoGroup; }))
                    group(*shape);
            }
            if (options_.includeNotes)
                shapesWithText([&] { return slide->NotesPage().Shapes(); });
        }
    }

private:
    const QString& find_;
    const QString& replacement_;
    const ReplaceOptions& options_;
    ErrorState& errors_;
};

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void ReplaceAllInRange(ppt::TextRange range, const QString& find, const QString& replacement,
                       const ReplaceOptions& options, ErrorState& errors)
{
    if (find.isEmpty())
        return;
    TextRangeTarget target(std::move(range), find, replacement, options);
    replaceAllInTarget(target, find, errors);
}

void replaceInPresentation(ppt::Presentation& presentation, ReplacePairList& pairs, const ReplaceOptions& options,
                           ErrorState& errors)
{
    const int count = std::min(pairs.count(), kMaxReplacePairs);
    for (int i = 0; i < count; ++i) {
        ReplacePair pair = pairs.at(i);
        // A find text typed or imported with a trailing line end: the row keeps the
        // shortened text, so the list shows what is searched for.
        if (pair.find.endsWith(kCrLf)) {
            pair.find.chop(2);
            pairs.setFind(i, pair.find);
        }
        PairWalk walk(pair.find, pair.replacement, options, errors);
        walk.masters(presentation);
        walk.slides(presentation);
        errors.attempt([&] { presentation.Save(); });
    }
}

RunParameters textReplacementRun(ReplacePairList& pairs, const ReplaceOptions& options)
{
    // The model run: the frame's defaults, with an action that saves after each pair and
    // leaves the close to the frame.
    RunParameters p;
    p.Action = [&pairs, &options](DocumentContext& doc) {
        replaceInPresentation(doc.presentation, pairs, options, doc.errors());
    };
    p.OperationName = QStringLiteral("内容替换");
    p.CompletionMessage = QStringLiteral("内容替换完成！");
    return p;
}

} // namespace ops::text
