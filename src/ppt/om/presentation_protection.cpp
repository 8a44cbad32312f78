// Presentation.Password, WritePassword, Saved and BuiltInDocumentProperties, and what Save
// does with them.

#include "ppt/om/presentation_protection.h"

#include <QFileInfo>

#include "base/native_path.h"
#include "ppt/crypto/encrypted_container.h"
#include "ppt/crypto/modify_verifier.h"
#include "ppt/crypto/primitives.h"
#include "ppt/model/document_properties.h"
#include "ppt/model/document_statistics.h"
#include "ppt/model/modify_verifier.h"
#include "ppt/om/document_properties.h"
#include "ppt/om/enums.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/presentation.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package_error.h"

namespace ppt {

namespace detail {

namespace {

AutomationError cryptoFailure(const char* member, const crypto::CryptoError& e)
{
    return AutomationError(errnum::failed, QString::fromLatin1(member) +
                                               QStringLiteral(": 加密失败（%1）").arg(QString::fromLatin1(e.what())));
}

bool isLegacy(const PresentationDocument& document) { return !document.legacyFile().isEmpty(); }

} // namespace

AutomationError passwordNotSupported(const char* member)
{
    return AutomationError(errnum::failed,
                           QString::fromLatin1(member) +
                               QStringLiteral(": 无法为 PowerPoint 97-2003 格式（.ppt）的演示文稿设置密码"
                                              "（LibreOffice 不能把密码写入 .ppt 文件），文件未保存；"
                                              "请先将其转换为 .pptx 格式"));
}

void refreshCounts(PresentationDocument& document, const char* member)
{
    opc::Package& package = document.package(member);
    if (!package.isChanged() && !document.protection().markedChanged)
        return;
    guarded(member, [&] {
        const model::DocumentCounts counts = model::countContent(package);
        const std::pair<const char16_t*, int> values[] = {
            {u"Number of slides", counts.slides},
            {u"Number of words", counts.words},
            {u"Number of paragraphs", counts.paragraphs},
        };
        for (const auto& [name, value] : values)
            model::writeProperty(package, *model::propertyField(QStringView(name)), QString::number(value));
    });
}

opc::Package::Envelope encryptionEnvelope(PresentationDocument& document)
{
    const std::optional<crypto::PasswordKey>& key = document.protection().openKey;
    if (!key)
        return {};
    return [key = *key](std::string_view zip) {
        return crypto::writeEncryptedContainer(crypto::encryptPackage(zip, key));
    };
}

bool saveProtected(PresentationDocument& document, const char* member)
{
    DocumentProtection& protection = document.protection();
    if (isLegacy(document) && (protection.unsupportedPasswordRequested || protection.openKey))
        throw passwordNotSupported(member);
    const opc::Package::Envelope envelope = encryptionEnvelope(document);
    if (!envelope)
        return false;
    opc::Package& package = document.package(member);
    try {
        // A package bound to a snapshot (after an export) goes to the presentation's own file.
        const std::filesystem::path own = fsnames::toFsPath(document.fullName());
        if (QFileInfo(fsnames::fromFsPath(package.path())) != QFileInfo(document.fullName()))
            package.saveAs(own, envelope);
        else
            package.save(envelope);
    } catch (const opc::PackageError& e) {
        throw automationError(member, e);
    } catch (const crypto::CryptoError& e) {
        throw cryptoFailure(member, e);
    }
    protection.markedChanged = false;
    return true;
}

} // namespace detail

void Presentation::setPassword(const QString& value)
{
    constexpr const char* member = "Presentation.Password";
    detail::PresentationDocument& doc = require(member);
    detail::DocumentProtection& protection = doc.protection();
    if (!doc.legacyFile().isEmpty()) {
        if (value.isEmpty())
            return;  // nothing to remove: a .ppt never gets a password here
        // Remembered, so that Save refuses instead of writing the file without protection.
        protection.unsupportedPasswordRequested = true;
        throw detail::passwordNotSupported(member);
    }
    if (value.isEmpty()) {
        protection.openKey.reset();
    } else {
        try {
            protection.openKey = crypto::derivePasswordKey(value);
        } catch (const crypto::CryptoError& e) {
            throw detail::cryptoFailure(member, e);
        }
    }
    protection.markedChanged = true;
}

void Presentation::setWritePassword(const QString& value)
{
    constexpr const char* member = "Presentation.WritePassword";
    detail::PresentationDocument& doc = require(member);
    if (!doc.legacyFile().isEmpty()) {
        if (value.isEmpty())
            return;
        doc.protection().unsupportedPasswordRequested = true;
        throw detail::passwordNotSupported(member);
    }
    opc::Part& part = doc.package(member).mainPart();
    std::optional<crypto::ModifyVerifier> verifier;
    if (!value.isEmpty()) {
        try {
            verifier = crypto::makeModifyVerifier(value);
        } catch (const crypto::CryptoError& e) {
            throw detail::cryptoFailure(member, e);
        }
    }
    detail::guarded(member, [&] { model::setModifyVerifier(part, verifier); });
    doc.protection().markedChanged = true;
}

int Presentation::Saved() const
{
    constexpr const char* member = "Presentation.Saved";
    detail::PresentationDocument& doc = require(member);
    return doc.package(member).isChanged() || doc.protection().markedChanged ? msoFalse : msoTrue;
}

void Presentation::setSaved(int value)
{
    constexpr const char* member = "Presentation.Saved";
    detail::PresentationDocument& doc = require(member);
    doc.protection().markedChanged = value == msoFalse;
}

DocumentProperties Presentation::BuiltInDocumentProperties() const
{
    require("Presentation.BuiltInDocumentProperties");
    return ppt::DocumentProperties(document_);
}

} // namespace ppt
