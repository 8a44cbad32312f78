#pragma once
// The modify-password verifier of a presentation part (p:modifyVerifier), in the form
// PowerPoint writes: SHA-512 (algorithm number 14), its spin count, salt and hash.

#include <optional>

#include "ppt/crypto/modify_verifier.h"

namespace ppt::opc {
class Part;
}

namespace ppt::model {

// The verifier the part holds, when it holds one in that form.
std::optional<crypto::ModifyVerifier> modifyVerifier(opc::Part& presentation);
// Replaces the part's verifier; nullopt removes it. The element goes where the schema wants
// it, after p:defaultTextStyle and before p:extLst.
void setModifyVerifier(opc::Part& presentation, const std::optional<crypto::ModifyVerifier>& verifier);

} // namespace ppt::model
