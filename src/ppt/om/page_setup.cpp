#include "ppt/om/page_setup.h"

#include <cmath>
#include <set>

#include "ppt/model/content_scaling.h"
#include "ppt/model/page_setup.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_part.h"
#include "ppt/om/presentation.h"
#include "ppt/opc/package.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

constexpr double kEmuPerPoint = 12700;
constexpr float kMinSidePoints = 72;    // 1 in
constexpr float kMaxSidePoints = 4032;  // 56 in
constexpr int kMaxFirstSlideNumber = 9999;

float toPoints(std::int64_t emu) { return float(double(emu) / kEmuPerPoint); }

int orientationOf(const model::SlideSize& size)
{
    return size.cx >= size.cy ? msoOrientationHorizontal : msoOrientationVertical;
}

void checkOrientation(const char* member, int value)
{
    if (value != msoOrientationHorizontal && value != msoOrientationVertical)
        throw detail::invalidArgument(member, QStringLiteral("无效的方向 %1").arg(value));
}

model::SlideSize inOrientation(model::SlideSize size, int orientation)
{
    if (orientationOf(size) != orientation && size.cx != size.cy)
        std::swap(size.cx, size.cy);
    return size;
}

std::int64_t sideFromPoints(const char* member, float points)
{
    if (!std::isfinite(points) || points < kMinSidePoints || points > kMaxSidePoints)
        throw detail::invalidArgument(member, QStringLiteral("尺寸 %1 磅超出范围（%2 到 %3 磅）")
                                                  .arg(double(points))
                                                  .arg(double(kMinSidePoints))
                                                  .arg(double(kMaxSidePoints)));
    return std::llround(double(points) * kEmuPerPoint);
}

// Every slide, layout and master once.
std::vector<opc::Part*> slideSurfaces(opc::Part& presentation)
{
    std::vector<opc::Part*> parts;
    std::set<opc::Part*> seen;
    auto add = [&](opc::Part* part) {
        if (part && !part->isRemoved() && seen.insert(part).second)
            parts.push_back(part);
    };
    for (opc::Part* master : model::masterParts(presentation)) {
        add(master);
        for (opc::Part* layout : model::layoutParts(*master))
            add(layout);
    }
    for (opc::Part* slide : model::slideParts(presentation)) {
        add(slide);
        if (opc::Part* layout = model::inheritancePart(*slide)) {
            add(layout);
            add(model::inheritancePart(*layout));
        }
    }
    return parts;
}

// The notes master and every notes slide.
std::vector<opc::Part*> notesSurfaces(opc::Part& presentation)
{
    std::vector<opc::Part*> parts;
    std::set<opc::Part*> seen;
    auto add = [&](opc::Part* part) {
        if (part && !part->isRemoved() && seen.insert(part).second)
            parts.push_back(part);
    };
    add(presentation.firstRelatedPart(opc::reltype::notesMaster));
    for (opc::Part* slide : model::slideParts(presentation)) {
        opc::Part* notes = model::notesSlideOf(*slide);
        add(notes);
        if (notes)
            add(model::inheritancePart(*notes));
    }
    return parts;
}

// Gives the slides a new size and kind, fitting the content onto it.
void resizeSlides(opc::Part& presentation, const model::SlideSize& size, int kind)
{
    const model::SlideSize old = model::slideSize(presentation);
    if (old.cx != size.cx || old.cy != size.cy) {
        const model::ContentFit fit = model::fitContent(old, size);
        for (opc::Part* part : slideSurfaces(presentation))
            model::scaleSlideContent(*part, fit);
        const pugi::xml_node root = presentation.xml().document_element();
        if (model::scaleTextSizes(xml::child(root, xml::ns::pml, "defaultTextStyle"), fit.factor))
            presentation.markChanged();
    }
    model::writeSlideSize(presentation, size, kind);
}

// The kind after the size changed: kept while the size still is the kind's.
int kindAfterResize(int kind, const model::SlideSize& size)
{
    return model::matchesSlideSizeKind(size, kind) ? kind : int(ppSlideSizeCustom);
}

} // namespace

int PageSetup::SlideSize() const
{
    constexpr const char* member = "PageSetup.SlideSize";
    handle_.check(member);
    return detail::guarded(member, [&] { return model::slideSizeKind(*handle_.part); });
}

void PageSetup::setSlideSize(int value)
{
    constexpr const char* member = "PageSetup.SlideSize";
    handle_.check(member);
    if (value < ppSlideSizeOnScreen || value > ppSlideSizeOnScreen16x10)
        throw detail::invalidArgument(member, QStringLiteral("无效的幻灯片大小类型 %1").arg(value));
    detail::guarded(member, [&] {
        opc::Part& presentation = *handle_.part;
        const model::SlideSize current = model::slideSize(presentation);
        const std::optional<model::SlideSize> preset = model::presetSlideSize(value);
        resizeSlides(presentation, preset ? inOrientation(*preset, orientationOf(current)) : current, value);
    });
}

float PageSetup::SlideWidth() const
{
    constexpr const char* member = "PageSetup.SlideWidth";
    handle_.check(member);
    return detail::guarded(member, [&] { return toPoints(model::slideSize(*handle_.part).cx); });
}

void PageSetup::setSlideWidth(float value)
{
    constexpr const char* member = "PageSetup.SlideWidth";
    handle_.check(member);
    const std::int64_t emu = sideFromPoints(member, value);
    detail::guarded(member, [&] {
        opc::Part& presentation = *handle_.part;
        model::SlideSize size = model::slideSize(presentation);
        size.cx = emu;
        resizeSlides(presentation, size, kindAfterResize(model::slideSizeKind(presentation), size));
    });
}

float PageSetup::SlideHeight() const
{
    constexpr const char* member = "PageSetup.SlideHeight";
    handle_.check(member);
    return detail::guarded(member, [&] { return toPoints(model::slideSize(*handle_.part).cy); });
}

void PageSetup::setSlideHeight(float value)
{
    constexpr const char* member = "PageSetup.SlideHeight";
    handle_.check(member);
    const std::int64_t emu = sideFromPoints(member, value);
    detail::guarded(member, [&] {
        opc::Part& presentation = *handle_.part;
        model::SlideSize size = model::slideSize(presentation);
        size.cy = emu;
        resizeSlides(presentation, size, kindAfterResize(model::slideSizeKind(presentation), size));
    });
}

int PageSetup::FirstSlideNumber() const
{
    constexpr const char* member = "PageSetup.FirstSlideNumber";
    handle_.check(member);
    return detail::guarded(member, [&] { return model::firstSlideNumber(*handle_.part); });
}

void PageSetup::setFirstSlideNumber(int value)
{
    constexpr const char* member = "PageSetup.FirstSlideNumber";
    handle_.check(member);
    if (value < 0 || value > kMaxFirstSlideNumber)
        throw detail::invalidArgument(member, QStringLiteral("起始编号 %1 超出范围（0 到 %2）").arg(value).arg(kMaxFirstSlideNumber));
    detail::guarded(member, [&] { model::writeFirstSlideNumber(*handle_.part, value); });
}

int PageSetup::SlideOrientation() const
{
    constexpr const char* member = "PageSetup.SlideOrientation";
    handle_.check(member);
    return detail::guarded(member, [&] { return orientationOf(model::slideSize(*handle_.part)); });
}

void PageSetup::setSlideOrientation(int value)
{
    constexpr const char* member = "PageSetup.SlideOrientation";
    handle_.check(member);
    checkOrientation(member, value);
    detail::guarded(member, [&] {
        opc::Part& presentation = *handle_.part;
        const model::SlideSize current = model::slideSize(presentation);
        if (orientationOf(current) == value)
            return;
        resizeSlides(presentation, inOrientation(current, value), model::slideSizeKind(presentation));
    });
}

int PageSetup::NotesOrientation() const
{
    constexpr const char* member = "PageSetup.NotesOrientation";
    handle_.check(member);
    return detail::guarded(member, [&] { return orientationOf(model::notesSize(*handle_.part)); });
}

void PageSetup::setNotesOrientation(int value)
{
    constexpr const char* member = "PageSetup.NotesOrientation";
    handle_.check(member);
    checkOrientation(member, value);
    detail::guarded(member, [&] {
        opc::Part& presentation = *handle_.part;
        const model::SlideSize current = model::notesSize(presentation);
        if (orientationOf(current) == value)
            return;
        const model::SlideSize turned = inOrientation(current, value);
        const model::ContentFit fit = model::fitContent(current, turned);
        for (opc::Part* part : notesSurfaces(presentation))
            model::scaleSlideContent(*part, fit);
        model::writeNotesSize(presentation, turned);
    });
}

PageSetup Presentation::PageSetup() const
{
    constexpr const char* member = "Presentation.PageSetup";
    if (!document())
        throw detail::objectGone(member);
    return ppt::PageSetup(detail::ObjectHandle(document(), &document()->package(member).mainPart(), {}));
}

} // namespace ppt
