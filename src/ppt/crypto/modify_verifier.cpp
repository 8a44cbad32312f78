#include "ppt/crypto/modify_verifier.h"

#include <QByteArray>

#include "ppt/crypto/primitives.h"

namespace ppt::crypto {

namespace {

constexpr std::size_t kSaltSize = 16;

std::string base64(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string hashOf(const QString& password, std::string_view salt, std::uint32_t spinCount)
{
    return base64(view(spinHash(salt, view(utf16le(password)), spinCount, false)));
}

} // namespace

ModifyVerifier makeModifyVerifier(const QString& password, std::uint32_t spinCount)
{
    const std::string salt = randomBytes(kSaltSize);
    return {base64(salt), hashOf(password, salt, spinCount), spinCount};
}

bool matchesModifyVerifier(const QString& password, const ModifyVerifier& verifier)
{
    const std::string salt = QByteArray::fromBase64(QByteArray::fromStdString(verifier.saltBase64)).toStdString();
    return hashOf(password, salt, verifier.spinCount) == verifier.hashBase64;
}

} // namespace ppt::crypto
