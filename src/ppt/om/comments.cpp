#include "ppt/om/comments.h"

#include "ppt/model/comments.h"
#include "ppt/om/slide.h"
#include "ppt/opc/part.h"

namespace ppt {

void Comment::Delete()
{
    constexpr const char* member = "Comment.Delete";
    slide_.check(member);
    handle_.check(member);
    detail::guarded(member, [&] { model::removeComment(*slide_.part, {handle_.part, handle_.node}); });
}

int Comments::Count() const
{
    constexpr const char* member = "Comments.Count";
    handle_.check(member);
    return static_cast<int>(detail::guarded(member, [&] { return model::slideComments(*handle_.part); }).size());
}

Comment Comments::Item(int Index) const
{
    constexpr const char* member = "Comments.Item";
    handle_.check(member);
    const auto comments = detail::guarded(member, [&] { return model::slideComments(*handle_.part); });
    if (Index < 1 || Index > static_cast<int>(comments.size()))
        throw detail::indexOutOfRange(member, Index, static_cast<int>(comments.size()));
    const model::CommentEntry& entry = comments[static_cast<std::size_t>(Index - 1)];
    return Comment(detail::ObjectHandle(handle_.document, handle_.part, {}),
                   detail::ObjectHandle(handle_.document, entry.list, entry.comment));
}

Comments Slide::Comments() const
{
    constexpr const char* member = "Slide.Comments";
    return ppt::Comments(detail::ObjectHandle(handle_.document, &part(member), {}));
}

} // namespace ppt
