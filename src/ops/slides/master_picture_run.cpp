/*
 * Puts a picture on the slide master, a picture behind the slides, or both, for one document at a
 * time. The action does the master picture first and the background second, each only when its
 * input asks for it. Calls on the presentation go through the document's ErrorState, so a failed
 * step is recorded and later steps are still tried unless they need the object that was not
 * obtained. The inputs are functions called anew for each document, so whatever they refer to must
 * live until the run ends.
 */
#include "ops/slides/master_picture_run.h"

#include <cmath>
#include <vector>

#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/enums.h"
#include "ppt/om/fill_format.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shape_range.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"

namespace ops::slides {

namespace {

// Where AddPicture puts the picture before its position is written.
constexpr float kInsertLeft = 326;
constexpr float kInsertTop = 236;

// The failures of the conversion, numbered as the desktop automation numbers them.
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

// Writes one converted position; a text that does not convert leaves the value as it was
// and becomes the error state.
void writePoints(ErrorState& errors, const QString& text, const std::function<void(float)>& write)
{
    // toPoints16 answers nullopt for both kinds of failure, so the number test is made here first
    // to tell them apart: "abc" is recorded as 13, "40000" as 6.
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value)) {
        errors.record(kTypeMismatch, QStringLiteral("类型不匹配"));
        return;
    }
    const std::optional<short> points = toPoints16(text);
    if (!points) {
        errors.record(kOverflow, QStringLiteral("溢出"));
        return;
    }
    errors.attempt([&] { write(*points); });
}

} // namespace

std::optional<short> toPoints16(const QString& text)
{
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return std::nullopt;
    // nearbyint in the default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The rounded value is tested, so 32767.4 passes as 32767 while 32767.5 goes to the even 32768
    // and is refused. The test must precede the cast, which is undefined for a value outside the
    // range of short.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<short>(rounded);
}

void ClearSlideMaster(const ppt::Presentation& presentation, ErrorState& errors)
{
    ppt::Shapes shapes;
    if (!errors.attempt([&] { shapes = presentation.SlideMaster().Shapes(); }))
        return;
    int before = 0;
    if (!errors.attempt([&] { before = shapes.Count(); }) || before == 0)
        return;
    for (;;) {
        // One pass walks the collection while it shrinks, so a pass may leave shapes behind.
        for (int index = 1;; ++index) {
            // The count is read again at each step because deletions shift the later shapes down.
            // Of five shapes the first pass deletes the first, third and fifth and stops at index
            // 4; the next passes leave one, then none.
            int count = 0;
            if (!errors.attempt([&] { count = shapes.Count(); }) || index > count)
                break;
            ppt::Shape shape;
            if (errors.attempt([&] { shape = shapes.Item(index); }))
                errors.attempt([&] { shape.Delete(); });
        }
        int after = 0;
        // Going on only while the count falls bounds the number of passes; without it, a shape
        // that refuses deletion would keep the loop running forever.
        if (!errors.attempt([&] { after = shapes.Count(); }) || after == 0 || after >= before)
            return;
        before = after;
    }
}

void ApplyBackgroundPicture(const std::function<ppt::FillFormat()>& fillOf, const QString& path, ErrorState& errors)
{
    ppt::FillFormat fill;
    if (!errors.attempt([&] { fill = fillOf(); }))
        return;
    // Each write has its own attempt, so a colour that cannot be set does not keep the picture
    // from being applied.
    errors.attempt([&] { fill.setVisible(ppt::msoTrue); });
    errors.attempt([&] { fill.ForeColor().setRGB(0xFFFFFF); });
    errors.attempt([&] { fill.BackColor().setSchemeColor(ppt::ppAccent1); });
    errors.attempt([&] { fill.setTransparency(0); });
    errors.attempt([&] { fill.UserPicture(path); });
}

namespace {

void insertMasterPicture(const MasterPictureInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    // Clearing must come before the insertion, or it would delete the new picture too.
    if (in.clearMaster())
        ClearSlideMaster(presentation, errors);
    ppt::Shape picture;
    const bool added = errors.attempt([&] {
        // The picture is embedded, not linked to its file, and -1 for width and height keeps its
        // own size.
        picture = presentation.SlideMaster().Shapes().AddPicture(in.masterPicturePath(), ppt::msoFalse, ppt::msoTrue,
                                                                 kInsertLeft, kInsertTop, -1, -1);
    });
    if (!added)
        return;  // no picture to place
    // An empty position is not skipped: it records a type mismatch and the picture stays at
    // kInsertLeft or kInsertTop.
    writePoints(errors, in.leftText(), [&](float v) { picture.setLeft(v); });
    writePoints(errors, in.topText(), [&](float v) { picture.setTop(v); });
    if (in.manualWidth())
        writePoints(errors, in.widthText(), [&](float v) { picture.setWidth(v); });
}

// A layout with a background of its own (a title layout, often) stands between the master
// and its slides as a title master once did; it follows the master's new background, so that
// every slide shows the picture.
void followMasterBackground(const ppt::Design& design, ErrorState& errors)
{
    std::vector<ppt::CustomLayout> layouts;
    errors.attempt([&] {
        for (const ppt::CustomLayout& layout : design.SlideMaster().CustomLayouts())
            layouts.push_back(layout);
    });
    for (ppt::CustomLayout& layout : layouts) {
        if (errors.test([&] { return layout.FollowMasterBackground() == ppt::msoFalse; }))
            errors.attempt([&] { layout.setFollowMasterBackground(ppt::msoTrue); });
    }
}

void setBackgrounds(const MasterPictureInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    const QString path = in.backgroundPath();
    std::vector<ppt::Design> designs;
    errors.attempt([&] {
        for (const ppt::Design& design : presentation.Designs())
            designs.push_back(design);
    });
    for (const ppt::Design& design : designs) {
        ApplyBackgroundPicture([&] { return design.SlideMaster().Background().Fill(); }, path, errors);
        followMasterBackground(design, errors);
        if (errors.test([&] { return design.HasTitleMaster() != 0; }))
            ApplyBackgroundPicture([&] { return design.TitleMaster().Background().Fill(); }, path, errors);
    }
    // This replaces backgrounds that slides have of their own, and comes after the masters have
    // been given the picture.
    errors.attempt([&] { presentation.Slides().Range().setFollowMasterBackground(ppt::msoTrue); });
    // With both halves of the run on, this also hides the picture just inserted into the master.
    if (in.hideMasterShapes())
        errors.attempt([&] { presentation.Slides().Range().setDisplayMasterShapes(ppt::msoFalse); });
}

} // namespace

void masterPictureAction(const MasterPictureInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    // The master is emptied only inside this branch, so clearMaster has no effect when only the
    // background is asked for.
    if (in.masterPicture())
        insertMasterPicture(in, presentation, errors);
    if (in.background())
        setBackgrounds(in, presentation, errors);
}

RunParameters masterPictureRun(MasterPictureInputs inputs)
{
    RunParameters p;
    p.SkipBlankEntries = false;
    p.Action = [inputs](DocumentContext& doc) { masterPictureAction(inputs, doc.presentation, doc.errors()); };
    p.CloseMode = {true, CloseAt::AfterAction};
    p.OperationName = QStringLiteral("图像设置");
    p.LogErrorText = ErrorTextForm::NumberAndDescription;
    p.QuitPosition = QuitPoint::AfterCompletionMessage;
    p.CompletionMessage = QStringLiteral("图像批量设置完毕！");
    return p;
}

} // namespace ops::slides
