#pragma once
// The password run: one password, the same for every listed presentation, either the one
// needed to open it or the one needed to change it. The password is read from the panel for
// each document and goes nowhere but into the presentation: not into the log, the status
// bar or a message.

#include <QString>
#include <functional>

#include "ops/run_parameters.h"

namespace ops::documents {

struct PasswordInputs {
    // True: the open password (Presentation.Password); false: the modify password
    // (Presentation.WritePassword). Asked again for every document.
    std::function<bool()> openPassword;
    std::function<QString()> password;
    // True: a read-only file is skipped; false: it is made writable and gets the password.
    std::function<bool()> skipReadOnly;
};

// The completion message for the kind of password chosen when the run starts.
QString passwordCompletionMessage(bool openPassword);

// The parameters of the run; the panel adds its two checks.
RunParameters passwordRun(PasswordInputs inputs, bool openPasswordAtStart);

} // namespace ops::documents
