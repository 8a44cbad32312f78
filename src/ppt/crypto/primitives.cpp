#include "ppt/crypto/primitives.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace ppt::crypto {

namespace {

struct DigestDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

void check(int ok, const char* what)
{
    if (ok != 1)
        throw CryptoError(what);
}

std::string aes256Cbc(std::string_view key, std::string_view iv, std::string_view data, bool encrypt)
{
    if (key.size() != 32 || iv.size() != kAesBlockSize || data.size() % kAesBlockSize != 0)
        throw CryptoError("AES-256-CBC: wrong key, IV or data size");
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw CryptoError("EVP_CIPHER_CTX_new");
    check(EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0),
          "EVP_CipherInit_ex");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string out(data.size(), '\0');
    int length = 0;
    check(EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, bytes(data),
                           static_cast<int>(data.size())),
          "EVP_CipherUpdate");
    int tail = 0;
    check(EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + length, &tail),
          "EVP_CipherFinal_ex");
    out.resize(static_cast<std::size_t>(length + tail));
    return out;
}

} // namespace

SecretBytes sha512(std::initializer_list<std::string_view> pieces)
{
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx)
        throw CryptoError("EVP_MD_CTX_new");
    check(EVP_DigestInit_ex(ctx.get(), EVP_sha512(), nullptr), "EVP_DigestInit_ex");
    for (std::string_view p : pieces)
        check(EVP_DigestUpdate(ctx.get(), p.data(), p.size()), "EVP_DigestUpdate");
    SecretBytes out(kSha512Size);
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(ctx.get(), out.data(), &length), "EVP_DigestFinal_ex");
    return out;
}

SecretBytes spinHash(std::string_view salt, std::string_view password, std::uint32_t spinCount, bool iteratorFirst)
{
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx)
        throw CryptoError("EVP_MD_CTX_new");
    const EVP_MD* md = EVP_sha512();
    SecretBytes hash = sha512({salt, password});
    unsigned char iterator[4];
    unsigned int length = 0;
    for (std::uint32_t i = 0; i < spinCount; ++i) {
        iterator[0] = static_cast<unsigned char>(i);
        iterator[1] = static_cast<unsigned char>(i >> 8);
        iterator[2] = static_cast<unsigned char>(i >> 16);
        iterator[3] = static_cast<unsigned char>(i >> 24);
        check(EVP_DigestInit_ex(ctx.get(), md, nullptr), "EVP_DigestInit_ex");
        if (iteratorFirst)
            check(EVP_DigestUpdate(ctx.get(), iterator, 4), "EVP_DigestUpdate");
        check(EVP_DigestUpdate(ctx.get(), hash.data(), hash.size()), "EVP_DigestUpdate");
        if (!iteratorFirst)
            check(EVP_DigestUpdate(ctx.get(), iterator, 4), "EVP_DigestUpdate");
        check(EVP_DigestFinal_ex(ctx.get(), hash.data(), &length), "EVP_DigestFinal_ex");
    }
    return hash;
}

SecretBytes hmacSha512(std::string_view key, std::string_view data)
{
    SecretBytes out(kSha512Size);
    unsigned int length = 0;
    if (!HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), bytes(data), data.size(), out.data(), &length))
        throw CryptoError("HMAC");
    return out;
}

std::string aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return aes256Cbc(key, iv, data, true);
}

std::string aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return aes256Cbc(key, iv, data, false);
}

std::string randomBytes(std::size_t count)
{
    std::string out(count, '\0');
    check(RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)), "RAND_bytes");
    return out;
}

SecretBytes utf16le(const QString& password)
{
    SecretBytes out(static_cast<std::size_t>(password.size()) * 2);
    for (qsizetype i = 0; i < password.size(); ++i) {
        const char16_t unit = password.at(i).unicode();
        out[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(unit & 0xFF);
        out[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(unit >> 8);
    }
    return out;
}

} // namespace ppt::crypto
