#pragma once
// A failure of the LibreOffice bridge as the object model reports it: an AutomationError
// naming the member that called the bridge, with the bridge's cause.

#include <QString>

#include "ppt/bridge/bridge_error.h"
#include "ppt/om/automation_error.h"

namespace ppt::bridge {

// "Presentation.SaveAs: <cause>".
inline AutomationError toAutomationError(const char* member, const BridgeError& e)
{
    return AutomationError(e.kind() == BridgeError::Kind::ReadOnly ? errnum::accessDenied : errnum::failed, QString::fromUtf8(member) + QStringLiteral(": ") + e.cause());
}

} // namespace ppt::bridge
