#include "ppt/om/slide.h"

#include "ppt/model/slide_part.h"
#include "ppt/model/slide_removal.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/opc/package.h"
#include "ppt/opc/part.h"

namespace ppt {

Slide Slide::slide(detail::ObjectHandle slidePart)
{
    Slide s;
    s.handle_ = std::move(slidePart);
    return s;
}

Slide Slide::notesPage(detail::ObjectHandle slidePart, opc::Part* notesPart)
{
    Slide s;
    s.handle_ = std::move(slidePart);
    s.notes_ = true;
    s.notesPart_ = notesPart;
    return s;
}

void Slide::check(const char* member) const
{
    handle_.check(member);
    if (notesPart_ && notesPart_->isRemoved())
        throw detail::objectDeleted(member);
}

opc::Part& Slide::part(const char* member) const
{
    check(member);
    if (notes_ && !notesPart_)
        throw detail::invalidRequest(member, QStringLiteral("此幻灯片没有备注页"));
    return notes_ ? *notesPart_ : *handle_.part;
}

Shapes Slide::Shapes() const
{
    constexpr const char* member = "Slide.Shapes";
    check(member);
    if (notes_ && !notesPart_)
        return ppt::Shapes(detail::ObjectHandle(handle_.document, handle_.part, {}));
    opc::Part* part = notes_ ? notesPart_ : handle_.part;
    const pugi::xml_node tree = detail::guarded(member, [&] { return model::shapeTree(*part); });
    return ppt::Shapes(detail::ObjectHandle(handle_.document, part, tree));
}

SlideRange Slide::NotesPage() const
{
    constexpr const char* member = "Slide.NotesPage";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页没有备注页"));
    opc::Part* notes = detail::guarded(member, [&] { return model::notesSlideOf(*handle_.part); });
    return SlideRange(handle_.document, {Slide::notesPage(handle_, notes)});
}

SlideShowTransition Slide::SlideShowTransition() const
{
    constexpr const char* member = "Slide.SlideShowTransition";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页没有放映设置"));
    return ppt::SlideShowTransition(handle_);
}

void Slide::Delete()
{
    constexpr const char* member = "Slide.Delete";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页不能单独删除"));
    opc::Part& presentation = handle_.document->package(member).mainPart();
    detail::guarded(member, [&] { model::removeSlide(presentation, *handle_.part); });
    presentation.markChanged();
}

} // namespace ppt
