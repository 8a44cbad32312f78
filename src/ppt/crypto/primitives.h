#pragma once
// The few cryptographic operations the engine's password features are made of, on OpenSSL:
// SHA-512, HMAC-SHA-512, AES-256 in CBC mode without padding, random bytes, and the way a
// password becomes bytes (UTF-16LE, as Office hashes it). Failures throw CryptoError.

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ppt/crypto/secret_bytes.h"

namespace ppt::crypto {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t kSha512Size = 64;
constexpr std::size_t kAesBlockSize = 16;

// SHA-512 of the concatenation of the pieces.
SecretBytes sha512(std::initializer_list<std::string_view> pieces);
// Office's spun password hash: H0 = SHA-512(salt + password), then spinCount rounds, each
// hashing the previous hash with the round number (4 bytes, little-endian) put before it
// (iteratorFirst) or after it.
SecretBytes spinHash(std::string_view salt, std::string_view password, std::uint32_t spinCount, bool iteratorFirst);

SecretBytes hmacSha512(std::string_view key, std::string_view data);

// AES-256-CBC of data, whose size must be a multiple of 16; key 32 bytes, iv 16 bytes.
std::string aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view data);
std::string aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view data);

std::string randomBytes(std::size_t count);

// The password as Office hashes it: UTF-16 code units, little-endian.
SecretBytes utf16le(const QString& password);

// Views of byte buffers.
inline std::string_view view(const SecretBytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }
inline std::string_view view(const std::string& s) { return s; }

} // namespace ppt::crypto
