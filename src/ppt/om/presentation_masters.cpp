// The masters of a presentation that are not designs: the title master (which a .pptx does
// not have) and the notes master.

#include "ppt/model/notes_master.h"
#include "ppt/om/master.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/presentation.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"

namespace ppt {

Master Presentation::TitleMaster() const
{
    constexpr const char* member = "Presentation.TitleMaster";
    require(member);
    throw detail::invalidRequest(member, QStringLiteral("演示文稿没有标题母版"));
}

Master Presentation::NotesMaster() const
{
    constexpr const char* member = "Presentation.NotesMaster";
    opc::Package& package = require(member).package(member);
    opc::Part* notesMaster = detail::guarded(member, [&] { return &model::ensureNotesMaster(package.mainPart()); });
    return Master(detail::ObjectHandle(document(), notesMaster, {}));
}

} // namespace ppt
