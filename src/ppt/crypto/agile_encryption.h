#pragma once
// Office's agile encryption of a package: AES-256-CBC with SHA-512, a random salt and 100 000
// hashing rounds for the password, and an HMAC over the encrypted data so that a reader can
// tell a damaged file from a wrong password. The result is the pair of streams an encrypted
// Office file keeps in its compound file (encrypted_container.h puts them there).
//
// A password is turned into a PasswordKey once, when it is set; only that key, never the
// password, is kept until the presentation is saved.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "ppt/crypto/secret_bytes.h"

namespace ppt::crypto {

// What Office's password key encryptor derives from a password before the block keys: the
// spun hash, with the random salt and the number of rounds it was made with.
struct PasswordKey {
    std::string salt;          // 16 random bytes
    SecretBytes spunHash;      // SHA-512 hash after spinCount rounds
    std::uint32_t spinCount = 100'000;
};

// Throws CryptoError when the system gives no random bytes.
PasswordKey derivePasswordKey(const QString& password, std::uint32_t spinCount = 100'000);

struct EncryptedStreams {
    std::string encryptionInfo;    // version 4.4, flags 0x40, then the XML description
    std::string encryptedPackage;  // the package's size (8 bytes), then 4096-byte segments
};

// Encrypts the package bytes under a fresh random key, which itself is encrypted under the
// password key. Throws CryptoError.
EncryptedStreams encryptPackage(std::string_view package, const PasswordKey& key);

// The inverse, for the engine's own checks: the package bytes, or CryptoError when the
// password is wrong or the data does not match its HMAC.
std::string decryptPackage(const EncryptedStreams& streams, const QString& password);

} // namespace ppt::crypto
