#include "ppt/om/hyperlinks.h"

#include "ppt/model/hyperlinks.h"
#include "ppt/om/master.h"
#include "ppt/om/slide.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

QString Hyperlink::TextToDisplay() const
{
    constexpr const char* member = "Hyperlink.TextToDisplay";
    handle_.check(member);
    const pugi::xml_node run = model::hyperlinkRun(handle_.node);
    if (!run)
        return {};
    return QString::fromUtf8(xml::child(run, xml::ns::dml, "t").text().get());
}

void Hyperlink::setTextToDisplay(const QString& value)
{
    constexpr const char* member = "Hyperlink.TextToDisplay";
    handle_.check(member);
    if (!model::setHyperlinkText(handle_.node, value.toStdString()))
        throw detail::invalidRequest(member, QStringLiteral("此超链接不在文本上"));
    handle_.part->markChanged();
}

void Hyperlink::Delete()
{
    constexpr const char* member = "Hyperlink.Delete";
    handle_.check(member);
    detail::guarded(member, [&] { model::removeHyperlink(*handle_.part, handle_.node); });
}

int Hyperlinks::Count() const
{
    constexpr const char* member = "Hyperlinks.Count";
    handle_.check(member);
    return static_cast<int>(detail::guarded(member, [&] { return model::hyperlinkElements(*handle_.part); }).size());
}

Hyperlink Hyperlinks::Item(int Index) const
{
    constexpr const char* member = "Hyperlinks.Item";
    handle_.check(member);
    const auto links = detail::guarded(member, [&] { return model::hyperlinkElements(*handle_.part); });
    if (Index < 1 || Index > static_cast<int>(links.size()))
        throw detail::indexOutOfRange(member, Index, static_cast<int>(links.size()));
    return Hyperlink(detail::ObjectHandle(handle_.document, handle_.part, links[static_cast<std::size_t>(Index - 1)]));
}

Hyperlinks Slide::Hyperlinks() const
{
    constexpr const char* member = "Slide.Hyperlinks";
    return ppt::Hyperlinks(detail::ObjectHandle(handle_.document, &part(member), {}));
}

Hyperlinks Master::Hyperlinks() const
{
    constexpr const char* member = "Master.Hyperlinks";
    handle_.check(member);
    return ppt::Hyperlinks(detail::ObjectHandle(handle_.document, handle_.part, {}));
}

} // namespace ppt
