// Backgrounds: a master's background fill, and whether slides follow it and show the
// master's shapes.

#include "ppt/model/background.h"
#include "ppt/model/slide_part.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/enums.h"
#include "ppt/om/fill_format.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/shape_range.h"
#include "ppt/om/slide_range.h"

namespace ppt {

ShapeRange Master::Background() const
{
    handle_.check("Master.Background");
    return ShapeRange(handle_);
}

FillFormat ShapeRange::Fill() const
{
    handle_.check("ShapeRange.Fill");
    return FillFormat(handle_);
}

namespace {

// msoTrue, msoFalse or mixed over the slides, from the flag of each.
template <class Flag>
int rangeState(const std::vector<Slide>& slides, Flag&& flag)
{
    bool any = false, all = true;
    for (const Slide& slide : slides) {
        const bool on = flag(slide);
        any = any || on;
        all = all && on;
    }
    if (slides.empty() || all)
        return msoTrue;
    return any ? msoTriStateMixed : msoFalse;
}

bool toBool(const char* member, int value)
{
    if (value != msoTrue && value != msoCTrue && value != msoFalse)
        throw detail::invalidArgument(member, QStringLiteral("无效的值 %1").arg(value));
    return value != msoFalse;
}

} // namespace

int CustomLayout::FollowMasterBackground() const
{
    constexpr const char* member = "CustomLayout.FollowMasterBackground";
    handle_.check(member);
    return detail::guarded(member, [&] { return model::background(*handle_.part) ? msoFalse : msoTrue; });
}

void CustomLayout::setFollowMasterBackground(int value)
{
    constexpr const char* member = "CustomLayout.FollowMasterBackground";
    handle_.check(member);
    const bool follow = toBool(member, value);
    detail::guarded(member, [&] {
        opc::Part& part = *handle_.part;
        if (follow ? model::removeBackground(part) : model::copyInheritedBackground(part))
            part.markChanged();
    });
}

int SlideRange::FollowMasterBackground() const
{
    constexpr const char* member = "SlideRange.FollowMasterBackground";
    check(member);
    return detail::guarded(member, [&] {
        return rangeState(slides_, [&](const Slide& s) { return !model::background(s.part(member)); });
    });
}

void SlideRange::setFollowMasterBackground(int value)
{
    constexpr const char* member = "SlideRange.FollowMasterBackground";
    check(member);
    const bool follow = toBool(member, value);
    detail::guarded(member, [&] {
        for (const Slide& s : slides_) {
            opc::Part& part = s.part(member);
            if (follow ? model::removeBackground(part) : model::copyInheritedBackground(part))
                part.markChanged();
        }
    });
}

int SlideRange::DisplayMasterShapes() const
{
    constexpr const char* member = "SlideRange.DisplayMasterShapes";
    check(member);
    return detail::guarded(member, [&] {
        return rangeState(slides_, [&](const Slide& s) { return model::showsMasterShapes(s.part(member)); });
    });
}

void SlideRange::setDisplayMasterShapes(int value)
{
    constexpr const char* member = "SlideRange.DisplayMasterShapes";
    check(member);
    const bool shown = toBool(member, value);
    detail::guarded(member, [&] {
        for (const Slide& s : slides_) {
            opc::Part& part = s.part(member);
            if (model::setShowsMasterShapes(part, shown))
                part.markChanged();
        }
    });
}

} // namespace ppt
