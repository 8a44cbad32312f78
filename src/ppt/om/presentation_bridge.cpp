#include "ppt/om/presentation_bridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "base/native_path.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/scratch_dir.h"
#include "ppt/bridge/save_as.h"
#include "ppt/om/bridge_error_conversion.h"
#include "ppt/om/enums.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package_error.h"

namespace ppt::bridge {

namespace {

QString packagePath(const opc::Package& package) { return fsnames::fromFsPath(package.path()); }

std::filesystem::path encoded(const QString& path) { return fsnames::toFsPath(path); }

std::shared_ptr<QTemporaryDir> makeWorkDir(const char* member)
{
    std::shared_ptr<QTemporaryDir> dir = std::make_shared<ScratchDir>(QStringLiteral("ppt"));
    if (!dir->isValid())
        throw AutomationError(errnum::failed, QString::fromLatin1(member) +
                                                  QStringLiteral(": 无法创建临时文件夹（%1）").arg(dir->errorString()));
    return dir;
}

// The working copy's name in its folder: the document's base name, unless that holds bytes
// that are not UTF-8, which the folder's removal (QTemporaryDir) could not reach.
QString workingName(const QString& fullName)
{
    const QString base = QFileInfo(fullName).completeBaseName();
    const bool plain = std::none_of(base.cbegin(), base.cend(), [](QChar c) { return fsnames::isEscapedByte(c.unicode()); });
    return (plain ? base : QStringLiteral("presentation")) + QStringLiteral(".pptx");
}

QTemporaryDir& workDirOf(detail::PresentationDocument& document, const char* member)
{
    if (!document.workDir())
        document.workDir() = makeWorkDir(member);
    return *document.workDir();
}

} // namespace

// A .pptx holding the presentation as it is now, for LibreOffice to read.
QString currentState(detail::PresentationDocument& document, const char* member)
{
    opc::Package& package = document.package(member);
    try {
        // An encrypted file is no package LibreOffice could read without its password.
        if (!package.isChanged() && !package.isEnveloped())
            return packagePath(package);
        if (!document.legacyFile().isEmpty()) {
            package.save();  // the working copy is ours to overwrite
            document.setLegacyBehind(true);
            return packagePath(package);
        }
        // The presentation's own file stays as it is until Save.
        const QString snapshot = workDirOf(document, member).filePath(QStringLiteral("snapshot.pptx"));
        package.saveAs(encoded(snapshot));
        return snapshot;
    } catch (const opc::PackageError& e) {
        throw detail::automationError(member, e);
    }
}

std::shared_ptr<LibreOffice> officeOf(const std::shared_ptr<detail::ApplicationState>& application)
{
    if (!application)
        return std::make_shared<LibreOffice>();
    if (!application->libreOffice)
        application->libreOffice = std::make_shared<LibreOffice>();
    return application->libreOffice;
}

LegacyOpen openLegacy(const std::shared_ptr<detail::ApplicationState>& application, const QString& fullName)
{
    constexpr const char* member = "Presentations.Open";
    LegacyOpen result;
    result.workDir = makeWorkDir(member);  // removed with result when anything below fails
    const QString working = result.workDir->filePath(workingName(fullName));
    try {
        convertPptToPptx(*officeOf(application), fullName, working);
    } catch (const BridgeError& e) {
        throw toAutomationError(member, e);
    }
    try {
        result.package = opc::Package::open(encoded(working));
    } catch (const opc::PackageError& e) {
        throw detail::automationError(member, e);
    }
    return result;
}

bool saveWorkingCopy(detail::PresentationDocument& document)
{
    constexpr const char* member = "Presentation.Save";
    opc::Package& package = document.package(member);
    if (!document.legacyFile().isEmpty()) {
        // Unchanged, the .ppt keeps its bytes: LibreOffice's round trip would lose content and
        // turn an old file into the newer binary format.
        if (!package.isChanged() && !document.legacyBehind())
            return true;
        try {
            package.save();
        } catch (const opc::PackageError& e) {
            throw detail::automationError(member, e);
        }
        try {
            convertPptxToPpt(*officeOf(document.application()), packagePath(package), document.legacyFile());
        } catch (const BridgeError& e) {
            document.setLegacyBehind(true);
            throw toAutomationError(member, e);
        }
        document.setLegacyBehind(false);
        return true;
    }
    if (QFileInfo(packagePath(package)) != QFileInfo(document.fullName())) {
        // Bound to a snapshot taken for an export: write it to the presentation's file,
        // which the package then reads from again.
        try {
            package.saveAs(encoded(document.fullName()));
        } catch (const opc::PackageError& e) {
            throw detail::automationError(member, e);
        }
        return true;
    }
    return false;
}

bool isBridgeFormat(int fileFormat)
{
    switch (fileFormat) {
    case ppSaveAsPresentation:
    case ppSaveAsHTML:
    case ppSaveAsGIF:
    case ppSaveAsJPG:
    case ppSaveAsBMP:
    case ppSaveAsWebArchive:
        return true;
    default:
        return false;
    }
}

void saveAs(detail::PresentationDocument& document, const QString& fullName, int fileFormat)
{
    constexpr const char* member = "Presentation.SaveAs";
    const std::shared_ptr<LibreOffice> office = officeOf(document.application());
    try {
        if (fileFormat == ppSaveAsPresentation) {
            // The presentation goes on as a legacy one: its package becomes a working copy.
            opc::Package& package = document.package(member);
            try {
                if (!document.legacyFile().isEmpty()) {
                    package.save();
                } else {
                    const QString working = workDirOf(document, member).filePath(workingName(fullName));
                    package.saveAs(encoded(working));
                }
            } catch (const opc::PackageError& e) {
                throw detail::automationError(member, e);
            }
            convertPptxToPpt(*office, packagePath(package), fullName);
            document.setLegacyBehind(false);
            document.setFullName(fullName);
            document.setLegacyFile(fullName);
            document.setReadOnly(false);
            document.setUntitled(false);
            return;
        }
        const QString source = currentState(document, member);
        switch (fileFormat) {
        case ppSaveAsHTML:
            saveAsHtml(*office, source, fullName);
            break;
        case ppSaveAsWebArchive:
            saveAsWebArchive(*office, source, fullName);
            break;
        case ppSaveAsJPG:
            saveAsImages(*office, source, fullName, ImageFormat::Jpeg);
            break;
        case ppSaveAsBMP:
            saveAsImages(*office, source, fullName, ImageFormat::Bmp);
            break;
        case ppSaveAsGIF:
            saveAsImages(*office, source, fullName, ImageFormat::Gif);
            break;
        default:
            throw AutomationError(errnum::invalidArgument,
                                  QStringLiteral("Presentation.SaveAs: 不支持的保存格式（%1）").arg(fileFormat));
        }
    } catch (const BridgeError& e) {
        throw toAutomationError(member, e);
    }
}

} // namespace ppt::bridge
