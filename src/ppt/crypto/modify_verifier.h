#pragma once
// The verifier of a modify password, as PowerPoint keeps it in the presentation part: a
// random salt and the SHA-512 hash of salt and password spun 100 000 times, the round number
// appended to the hash in each round. Anyone may open the file; an application that honours
// the verifier asks for the password before it lets the user change the presentation.

#include <QString>
#include <cstdint>
#include <string>

namespace ppt::crypto {

struct ModifyVerifier {
    std::string saltBase64;
    std::string hashBase64;
    std::uint32_t spinCount = 100'000;
};

// Throws CryptoError when the system gives no random bytes.
ModifyVerifier makeModifyVerifier(const QString& password, std::uint32_t spinCount = 100'000);

// True when the password matches the verifier.
bool matchesModifyVerifier(const QString& password, const ModifyVerifier& verifier);

} // namespace ppt::crypto
