#include "base/native_path.h"
#include "ppt/om/presentation.h"

#include <QFile>
#include <QFileInfo>

#include "ppt/om/presentation_bridge.h"
#include "ppt/model/plain_presentation.h"
#include "ppt/om/documents_folder.h"
#include "ppt/crypto/primitives.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/presentation_protection.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"

namespace ppt {

Presentation::Presentation(std::shared_ptr<detail::PresentationDocument> document) : document_(std::move(document)) {}

detail::PresentationDocument& Presentation::require(const char* member) const
{
    if (!document_ || !document_->isOpen())
        throw detail::objectGone(member);
    return *document_;
}

QString Presentation::FullName() const { return require("Presentation.FullName").fullName(); }

QString Presentation::Name() const { return QFileInfo(require("Presentation.Name").fullName()).fileName(); }

void Presentation::Save()
{
    constexpr const char* member = "Presentation.Save";
    detail::PresentationDocument& doc = require(member);
    if (doc.readOnly())
        throw AutomationError(errnum::accessDenied, QStringLiteral("Presentation.Save: 演示文稿以只读方式打开，不能保存"));
    if (doc.untitled())
        throw AutomationError(errnum::failed, QStringLiteral("Presentation.Save: 演示文稿没有文件名，请用 SaveAs 保存"));
    detail::refreshCounts(doc, member);
    if (detail::saveProtected(doc, member))
        return;
    // A legacy presentation goes back to its .ppt through LibreOffice.
    if (bridge::saveWorkingCopy(doc)) {
        doc.protection().markedChanged = false;
        return;
    }
    try {
        doc.package(member).save();
    } catch (const opc::PackageError& e) {
        throw detail::automationError(member, e);
    }
    doc.protection().markedChanged = false;
}

void Presentation::SaveAs(const QString& FileName, int FileFormat, int /*EmbedTrueTypeFonts*/)
{
    constexpr const char* member = "Presentation.SaveAs";
    detail::PresentationDocument& doc = require(member);
    if (FileName.isEmpty())
        throw AutomationError(errnum::invalidArgument, QStringLiteral("Presentation.SaveAs: 文件名为空"));
    // A name without a folder goes into the user's documents folder, as in the desktop application.
    const QString fullName = detail::resolveSaveName(FileName);
    // .ppt, pictures and web pages are written through LibreOffice.
    if (bridge::isBridgeFormat(FileFormat)) {
        // LibreOffice writes no password into a .ppt: refuse rather than drop the protection.
        if (FileFormat == ppSaveAsPresentation &&
            (doc.protection().openKey || doc.protection().unsupportedPasswordRequested))
            throw detail::passwordNotSupported(member);
        bridge::saveAs(doc, fullName, FileFormat);
        return;
    }
    if (FileFormat != ppSaveAsOpenXMLPresentation)
        throw AutomationError(errnum::invalidArgument,
                              QStringLiteral("Presentation.SaveAs: 不支持的保存格式（%1）").arg(FileFormat));
    detail::refreshCounts(doc, member);
    try {
        // Whatever it was opened as, a presentation saved as .pptx is an ordinary one.
        opc::Package& package = doc.package(member);
        model::makePlainPresentation(package);
        const opc::Package::Envelope envelope = detail::encryptionEnvelope(doc);
        if (envelope)
            package.saveAs(fsnames::toFsPath(fullName), envelope);
        else
            package.saveAs(fsnames::toFsPath(fullName));
    } catch (const opc::PackageError& e) {
        throw detail::automationError(member, e);
    } catch (const crypto::CryptoError& e) {
        throw AutomationError(errnum::failed, QStringLiteral("Presentation.SaveAs: 加密失败（%1）").arg(QString::fromLatin1(e.what())));
    }
    // Like the desktop application, the presentation now belongs to the file it was saved as.
    doc.setFullName(fullName);
    doc.setLegacyFile({});  // a legacy presentation saved as .pptx is a native one from now on
    doc.setReadOnly(false);
    doc.setUntitled(false);
    doc.protection().markedChanged = false;
}

void Presentation::Close() { require("Presentation.Close").close(); }

} // namespace ppt
