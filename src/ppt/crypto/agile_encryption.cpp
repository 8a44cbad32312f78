#include "ppt/crypto/agile_encryption.h"

#include <QByteArray>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "ppt/crypto/primitives.h"

namespace ppt::crypto {

namespace {

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kKeySize = 32;  // AES-256
constexpr std::size_t kSegmentSize = 4096;

// The block keys that tell the derived keys apart (fixed by the format).
constexpr unsigned char kVerifierInputBlock[8] = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
constexpr unsigned char kVerifierValueBlock[8] = {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
constexpr unsigned char kKeyValueBlock[8] = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
constexpr unsigned char kHmacKeyBlock[8] = {0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6};
constexpr unsigned char kHmacValueBlock[8] = {0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33};

std::string_view block(const unsigned char (&b)[8]) { return {reinterpret_cast<const char*>(b), 8}; }

// A hash made into a key or an IV of `size` bytes: cut short, or filled up with 0x36.
SecretBytes fitted(SecretBytes hash, std::size_t size)
{
    const std::size_t had = hash.size();
    hash.resize(size);
    for (std::size_t i = had; i < size; ++i)
        hash[i] = 0x36;
    return hash;
}

SecretBytes passwordBlockKey(const PasswordKey& key, const unsigned char (&blockKey)[8])
{
    return fitted(sha512({view(key.spunHash), block(blockKey)}), kKeySize);
}

std::string ivFor(std::string_view keyDataSalt, std::string_view blockKey)
{
    const SecretBytes h = sha512({keyDataSalt, blockKey});
    return std::string(view(h).substr(0, kAesBlockSize));
}

std::string segmentBlockKey(std::uint32_t index)
{
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>((index >> (8 * i)) & 0xFF);
    return b;
}

std::string paddedToBlock(std::string_view data)
{
    std::string out(data);
    out.resize((data.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize, '\0');
    return out;
}

std::string base64(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string unbase64(const char* text)
{
    return QByteArray::fromBase64(QByteArray(text)).toStdString();
}

void setCipherAttributes(pugi::xml_node node)
{
    node.append_attribute("saltSize") = static_cast<unsigned>(kSaltSize);
    node.append_attribute("blockSize") = static_cast<unsigned>(kAesBlockSize);
    node.append_attribute("keyBits") = static_cast<unsigned>(kKeySize * 8);
    node.append_attribute("hashSize") = static_cast<unsigned>(kSha512Size);
    node.append_attribute("cipherAlgorithm") = "AES";
    node.append_attribute("cipherChaining") = "ChainingModeCBC";
    node.append_attribute("hashAlgorithm") = "SHA512";
}

struct XmlText : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string descriptionXml(std::string_view keyDataSalt, std::string_view hmacKey, std::string_view hmacValue,
                           const PasswordKey& key, std::string_view verifierInput, std::string_view verifierValue,
                           std::string_view keyValue)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("encryption");
    root.append_attribute("xmlns") = "http://schemas.microsoft.com/office/2006/encryption";
    root.append_attribute("xmlns:p") = "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
    root.append_attribute("xmlns:c") = "http://schemas.microsoft.com/office/2006/keyEncryptor/certificate";
    pugi::xml_node keyData = root.append_child("keyData");
    setCipherAttributes(keyData);
    keyData.append_attribute("saltValue") = base64(keyDataSalt).c_str();
    pugi::xml_node integrity = root.append_child("dataIntegrity");
    integrity.append_attribute("encryptedHmacKey") = base64(hmacKey).c_str();
    integrity.append_attribute("encryptedHmacValue") = base64(hmacValue).c_str();
    pugi::xml_node encryptor = root.append_child("keyEncryptors").append_child("keyEncryptor");
    encryptor.append_attribute("uri") = "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
    pugi::xml_node encrypted = encryptor.append_child("p:encryptedKey");
    encrypted.append_attribute("spinCount") = key.spinCount;
    setCipherAttributes(encrypted);
    encrypted.append_attribute("saltValue") = base64(key.salt).c_str();
    encrypted.append_attribute("encryptedVerifierHashInput") = base64(verifierInput).c_str();
    encrypted.append_attribute("encryptedVerifierHashValue") = base64(verifierValue).c_str();
    encrypted.append_attribute("encryptedKeyValue") = base64(keyValue).c_str();
    XmlText out;
    // Office writes the declaration on a line of its own and the rest without line breaks.
    out.text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.text;
}

std::string le64(std::uint64_t v)
{
    std::string b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// The segments of the package, each encrypted with its own IV.
std::string encryptSegments(std::string_view package, std::string_view secretKey, std::string_view keyDataSalt,
                            bool encrypt)
{
    std::string out;
    out.reserve(package.size() + kAesBlockSize);
    for (std::size_t offset = 0, index = 0; offset < package.size(); offset += kSegmentSize, ++index) {
        const std::string iv = ivFor(keyDataSalt, segmentBlockKey(static_cast<std::uint32_t>(index)));
        const std::string segment = paddedToBlock(package.substr(offset, kSegmentSize));
        out += encrypt ? aes256CbcEncrypt(secretKey, iv, segment) : aes256CbcDecrypt(secretKey, iv, segment);
    }
    return out;
}

} // namespace

PasswordKey derivePasswordKey(const QString& password, std::uint32_t spinCount)
{
    PasswordKey key;
    key.salt = randomBytes(kSaltSize);
    key.spinCount = spinCount;
    key.spunHash = spinHash(key.salt, view(utf16le(password)), spinCount, true);
    return key;
}

EncryptedStreams encryptPackage(std::string_view package, const PasswordKey& key)
{
    // The data is encrypted under a random key; the password only unlocks that key.
    const SecretBytes secretKey = [] {
        const std::string r = randomBytes(kKeySize);
        return SecretBytes(reinterpret_cast<const std::uint8_t*>(r.data()), r.size());
    }();
    const std::string keyDataSalt = randomBytes(kSaltSize);

    EncryptedStreams streams;
    streams.encryptedPackage = le64(package.size()) + encryptSegments(package, view(secretKey), keyDataSalt, true);

    // Data integrity: an HMAC of the whole stream under a random key, both kept encrypted.
    const std::string hmacKey = randomBytes(kSha512Size);
    const SecretBytes hmacValue = hmacSha512(hmacKey, streams.encryptedPackage);
    const std::string encryptedHmacKey =
        aes256CbcEncrypt(view(secretKey), ivFor(keyDataSalt, block(kHmacKeyBlock)), hmacKey);
    const std::string encryptedHmacValue =
        aes256CbcEncrypt(view(secretKey), ivFor(keyDataSalt, block(kHmacValueBlock)), view(hmacValue));

    // The password verifier: a random value and its hash, each under a key of its own.
    const std::string verifierInput = randomBytes(kSaltSize);
    const SecretBytes verifierHash = sha512({verifierInput});
    const std::string encryptedVerifierInput =
        aes256CbcEncrypt(view(passwordBlockKey(key, kVerifierInputBlock)), key.salt, verifierInput);
    const std::string encryptedVerifierValue =
        aes256CbcEncrypt(view(passwordBlockKey(key, kVerifierValueBlock)), key.salt, view(verifierHash));
    const std::string encryptedKeyValue =
        aes256CbcEncrypt(view(passwordBlockKey(key, kKeyValueBlock)), key.salt, view(secretKey));

    // Version 4.4 (agile), reserved flags 0x40.
    streams.encryptionInfo = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) +
                             descriptionXml(keyDataSalt, encryptedHmacKey, encryptedHmacValue, key,
                                            encryptedVerifierInput, encryptedVerifierValue, encryptedKeyValue);
    return streams;
}

std::string decryptPackage(const EncryptedStreams& streams, const QString& password)
{
    if (streams.encryptionInfo.size() < 8 || streams.encryptedPackage.size() < 8)
        throw CryptoError("encrypted streams too short");
    pugi::xml_document doc;
    if (!doc.load_buffer(streams.encryptionInfo.data() + 8, streams.encryptionInfo.size() - 8))
        throw CryptoError("EncryptionInfo is not XML");
    const pugi::xml_node root = doc.child("encryption");
    const pugi::xml_node keyData = root.child("keyData");
    const pugi::xml_node integrity = root.child("dataIntegrity");
    const pugi::xml_node encrypted = root.child("keyEncryptors").child("keyEncryptor").child("p:encryptedKey");
    PasswordKey key;
    key.salt = unbase64(encrypted.attribute("saltValue").value());
    key.spinCount = encrypted.attribute("spinCount").as_uint();
    key.spunHash = spinHash(key.salt, view(utf16le(password)), key.spinCount, true);

    const std::string input = aes256CbcDecrypt(view(passwordBlockKey(key, kVerifierInputBlock)), key.salt,
                                               unbase64(encrypted.attribute("encryptedVerifierHashInput").value()));
    const std::string value = aes256CbcDecrypt(view(passwordBlockKey(key, kVerifierValueBlock)), key.salt,
                                               unbase64(encrypted.attribute("encryptedVerifierHashValue").value()));
    if (view(sha512({input})) != std::string_view(value).substr(0, kSha512Size))
        throw CryptoError("wrong password");
    const std::string secretKey = aes256CbcDecrypt(view(passwordBlockKey(key, kKeyValueBlock)), key.salt,
                                                   unbase64(encrypted.attribute("encryptedKeyValue").value()));
    const std::string keyDataSalt = unbase64(keyData.attribute("saltValue").value());

    const std::string hmacKey = aes256CbcDecrypt(secretKey, ivFor(keyDataSalt, block(kHmacKeyBlock)),
                                                 unbase64(integrity.attribute("encryptedHmacKey").value()));
    const std::string hmacValue = aes256CbcDecrypt(secretKey, ivFor(keyDataSalt, block(kHmacValueBlock)),
                                                   unbase64(integrity.attribute("encryptedHmacValue").value()));
    if (view(hmacSha512(hmacKey, streams.encryptedPackage)) != std::string_view(hmacValue).substr(0, kSha512Size))
        throw CryptoError("data integrity check failed");

    std::uint64_t size = 0;
    for (int i = 7; i >= 0; --i)
        size = size << 8 | static_cast<unsigned char>(streams.encryptedPackage[static_cast<std::size_t>(i)]);
    const std::string_view data = std::string_view(streams.encryptedPackage).substr(8);
    if (data.size() % kAesBlockSize != 0 || size > data.size())
        throw CryptoError("EncryptedPackage has a wrong size");
    std::string plain = encryptSegments(data, secretKey, keyDataSalt, false);
    plain.resize(size);
    return plain;
}

} // namespace ppt::crypto
