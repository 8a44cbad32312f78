#include "ppt/om/presentation_document.h"

#include <algorithm>

#include "ppt/om/document_edits.h"
#include "ppt/model/copy_cache.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"

namespace ppt::detail {

PresentationDocument::PresentationDocument(std::unique_ptr<opc::Package> package, QString fullName, bool readOnly,
                                           bool untitled, std::weak_ptr<ApplicationState> application)
    : package_(std::move(package)), fullName_(std::move(fullName)), readOnly_(readOnly), untitled_(untitled),
      application_(std::move(application))
{
}

PresentationDocument::~PresentationDocument() = default;

opc::Package& PresentationDocument::package(const char* member) const
{
    if (!package_)
        throw objectGone(member);
    return *package_;
}

DocumentEdits& PresentationDocument::edits()
{
    if (!edits_)
        edits_ = std::make_shared<DocumentEdits>();
    return *edits_;
}

model::CopyCache& PresentationDocument::copyCache()
{
    if (!copyCache_)
        copyCache_ = std::make_shared<model::CopyCache>();
    return *copyCache_;
}

void PresentationDocument::close()
{
    // Keeps this object alive while it leaves the list that may hold the last reference.
    const std::shared_ptr<PresentationDocument> self = shared_from_this();
    package_.reset();
    workDir_.reset();  // legacy working copy and snapshots
    edits_.reset();
    copyCache_.reset();
    if (const auto app = application_.lock()) {
        auto& open = app->open;
        open.erase(std::remove(open.begin(), open.end(), self), open.end());
    }
}

AutomationError automationError(const char* member, const opc::PackageError& error)
{
    using Kind = opc::PackageErrorKind;
    int number = errnum::failed;
    switch (error.kind()) {
    case Kind::NotFound: number = errnum::fileNotFound; break;
    case Kind::AccessDenied: number = errnum::accessDenied; break;
    case Kind::NotAPackage:
    case Kind::TooLarge: number = errnum::invalidFile; break;
    case Kind::Encrypted: number = errnum::encrypted; break;
    case Kind::LegacyFormat: number = errnum::legacyFormat; break;
    case Kind::ChangedOnDisk: number = errnum::fileChanged; break;
    case Kind::DiskFull: number = errnum::diskFull; break;
    case Kind::WriteFailed:
    case Kind::Unsupported: number = errnum::failed; break;
    }
    return AutomationError(number, QString::fromLatin1(member) + QStringLiteral(": ") + error.description());
}

AutomationError objectGone(const char* member)
{
    return AutomationError(errnum::objectDeleted,
                           QString::fromLatin1(member) + QStringLiteral(": 对象不存在（演示文稿已关闭）"));
}

} // namespace ppt::detail

namespace ppt::detail {

AutomationError objectDeleted(const char* member)
{
    return AutomationError(errnum::objectDeleted, QString::fromLatin1(member) + QStringLiteral(": 对象已被删除"));
}

} // namespace ppt::detail
