#include "ppt/om/presentations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/native_path.h"
#include "ppt/om/presentation_bridge.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"

namespace ppt {

namespace {
bool isTrue(int triState) { return triState == msoTrue || triState == msoCTrue; }
} // namespace

Presentations::Presentations(std::shared_ptr<detail::ApplicationState> state) : state_(std::move(state)) {}

int Presentations::Count() const { return static_cast<int>(state_->open.size()); }

Presentation Presentations::Item(int Index) const
{
    if (Index < 1 || Index > Count())
        throw AutomationError(errnum::invalidArgument,
                              QStringLiteral("Presentations.Item: 索引超出范围（%1）").arg(Index));
    return Presentation(state_->open[static_cast<std::size_t>(Index - 1)]);
}

Presentation Presentations::Open(const QString& FileName, int ReadOnly, int Untitled, int /*WithWindow*/)
{
    constexpr const char* member = "Presentations.Open";
    if (FileName.isEmpty())
        throw AutomationError(errnum::fileNotFound, QStringLiteral("Presentations.Open: 文件不存在"));
    const QString fullName = QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
    std::unique_ptr<opc::Package> package;
    bridge::LegacyOpen legacy;
    try {
        // The name may carry bytes that are not UTF-8 (escaped in the QString); reach the
        // file by its real bytes.
        package = opc::Package::open(fsnames::toFsPath(fullName));
    } catch (const opc::PackageError& e) {
        if (e.kind() != opc::PackageErrorKind::LegacyFormat)
            throw detail::automationError(member, e);
        // A .ppt: LibreOffice makes the .pptx working copy the engine works on.
        legacy = bridge::openLegacy(state_, fullName);
        package = std::move(legacy.package);
    }
    // An untitled presentation has no file of its own yet: only its name is shown.
    const bool untitled = isTrue(Untitled);
    auto document = std::make_shared<detail::PresentationDocument>(
        std::move(package), untitled ? QFileInfo(fullName).completeBaseName() : fullName, isTrue(ReadOnly), untitled,
        state_);
    if (legacy.workDir) {
        document->setLegacyFile(fullName);
        document->workDir() = std::move(legacy.workDir);
    }
    state_->open.push_back(document);
    return Presentation(std::move(document));
}

} // namespace ppt
