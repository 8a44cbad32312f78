#pragma once
// What a presentation's Save must do besides writing its parts: encrypt the file under an
// open password, refuse a legacy file a password cannot be written into, and whether the
// presentation was marked as changed (Presentation.Saved = msoFalse). Kept with the document
// that all handles share.
//
// No password is kept: an open password is held as the key derived from it, and a modify
// password goes into the presentation part as its verifier at once.

#include <optional>

#include "ppt/crypto/agile_encryption.h"

namespace ppt::detail {

struct DocumentProtection {
    // Set: Save writes the file encrypted under this key.
    std::optional<crypto::PasswordKey> openKey;
    // A password was set on a presentation whose format cannot hold it; Save refuses.
    bool unsupportedPasswordRequested = false;
    // Presentation.Saved was set to msoFalse, or a password changed: Save writes even an
    // unchanged package and refreshes its counts.
    bool markedChanged = false;
};

} // namespace ppt::detail
