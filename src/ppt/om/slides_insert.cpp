// Slides.InsertFromFile: reading the other presentation and copying its slides in.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/native_path.h"
#include "ppt/om/presentation_bridge.h"
#include "ppt/model/copy_cache.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_copy.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/slides.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"

namespace ppt {

namespace {

// The source presentation, read-only: a .pptx family file as it is, a .ppt through a
// LibreOffice working copy that lives as long as the result.
struct SourcePackage {
    std::shared_ptr<QTemporaryDir> workDir;  // outlives the package reading from it
    std::unique_ptr<opc::Package> package;
};

SourcePackage openSource(const std::shared_ptr<detail::PresentationDocument>& document, const QString& fileName,
                         const char* member)
{
    if (fileName.isEmpty())
        throw AutomationError(errnum::fileNotFound, QString::fromLatin1(member) + QStringLiteral(": 文件不存在"));
    const QString fullName = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    SourcePackage source;
    try {
        source.package = opc::Package::open(fsnames::toFsPath(fullName));
    } catch (const opc::PackageError& e) {
        if (e.kind() != opc::PackageErrorKind::LegacyFormat)
            throw detail::automationError(member, e);
        bridge::LegacyOpen legacy = bridge::openLegacy(document->application(), fullName);
        source.package = std::move(legacy.package);
        source.workDir = std::move(legacy.workDir);
    }
    return source;
}

} // namespace

int Slides::InsertFromFile(const QString& FileName, int Index, int SlideStart, int SlideEnd)
{
    constexpr const char* member = "Slides.InsertFromFile";
    const int count = Count();
    if (Index < 0 || Index > count)
        throw detail::invalidArgument(member, QStringLiteral("插入位置 %1 超出范围（共 %2 张幻灯片）").arg(Index).arg(count));
    const std::shared_ptr<detail::PresentationDocument>& document = handle_.document;
    SourcePackage source = openSource(document, FileName, member);
    return detail::guarded(member, [&] {
        const std::vector<opc::Part*> all = model::slideParts(source.package->mainPart());
        const int total = static_cast<int>(all.size());
        const int last = SlideEnd == -1 ? total : SlideEnd;
        // A presentation without slides has nothing to give: inserting it changes nothing.
        if (total == 0 && SlideStart == 1 && SlideEnd == -1)
            return 0;
        if (SlideStart < 1 || SlideStart > total || last < SlideStart || last > total)
            throw detail::invalidArgument(
                member, QStringLiteral("幻灯片范围 %1 到 %2 无效（源文件共 %3 张幻灯片）").arg(SlideStart).arg(SlideEnd).arg(total));
        const std::vector<opc::Part*> chosen(all.begin() + (SlideStart - 1), all.begin() + last);
        const std::vector<opc::Part*> inserted = model::insertSlides(
            document->package(member), *source.package, chosen, Index, &document->copyCache().media);
        return static_cast<int>(inserted.size());
    });
}

} // namespace ppt
