#include "ppt/om/object_handle.h"

#include "ppt/model/node_lifetime.h"
#include "ppt/opc/package.h"
#include "ppt/opc/part.h"
#include "ppt/om/presentation_document.h"

namespace ppt::detail {

ObjectHandle::ObjectHandle(std::shared_ptr<PresentationDocument> document_, opc::Part* part_, pugi::xml_node node_)
    : document(std::move(document_)), part(part_), node(node_), epoch(model::removalEpoch())
{
}

void ObjectHandle::check(const char* member) const
{
    if (!document)
        throw objectGone(member);
    document->package(member);  // throws once the presentation is closed
    if (part == nullptr)
        return;
    if (part->isRemoved())
        throw objectDeleted(member);
    const std::uint64_t now = model::removalEpoch();
    if (node && epoch != now) {
        if (!model::isAttached(partXml(*part, member), node))
            throw objectDeleted(member);
        epoch = now;
    }
}

pugi::xml_document& partXml(opc::Part& part, const char* member)
{
    return guarded(member, [&]() -> pugi::xml_document& { return part.xml(); });
}

AutomationError invalidRequest(const char* member, const QString& cause)
{
    return AutomationError(errnum::invalidRequest,
                           QString::fromUtf8(member) + QStringLiteral(": ") + cause + QStringLiteral(" Invalid request"));
}

AutomationError indexOutOfRange(const char* member, int index, int count)
{
    return AutomationError(errnum::invalidArgument, QString::fromUtf8(member) +
                                                        QStringLiteral(": 索引 %1 超出范围（共 %2 项）").arg(index).arg(count));
}

AutomationError invalidArgument(const char* member, const QString& cause)
{
    return AutomationError(errnum::invalidArgument, QString::fromUtf8(member) + QStringLiteral(": ") + cause);
}

} // namespace ppt::detail
