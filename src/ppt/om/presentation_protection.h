#pragma once
// How Save honours the passwords and the counts of a presentation (the members themselves are
// declared in presentation.h and defined in presentation_protection.cpp).

#include "ppt/om/automation_error.h"
#include "ppt/opc/package.h"

namespace ppt::detail {

class PresentationDocument;

// Refreshes the counts the package keeps (slides, words, paragraphs) when something is to be
// written, as the desktop application does on every save.
void refreshCounts(PresentationDocument& document, const char* member);

// Save for a presentation with an open password: writes the encrypted file and returns true.
// Throws AutomationError for a legacy presentation that was given a password. Returns false
// when the presentation has no open password and is saved the ordinary way.
bool saveProtected(PresentationDocument& document, const char* member);

// The envelope that encrypts the package under the open password; empty without one.
opc::Package::Envelope encryptionEnvelope(PresentationDocument& document);

// A password was given to a presentation whose file cannot hold it (a legacy .ppt).
AutomationError passwordNotSupported(const char* member);

} // namespace ppt::detail
