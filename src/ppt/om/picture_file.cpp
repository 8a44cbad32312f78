#include "ppt/om/picture_file.h"

#include <QCryptographicHash>
#include <QFile>

#include "base/native_path.h"
#include "ppt/om/automation_error.h"
#include "ppt/om/document_edits.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"
#include "ppt/opc/relationship_types.h"

namespace ppt::detail {

namespace {

// Pictures beyond this are refused rather than read into memory.
constexpr qint64 kMaxPictureBytes = qint64{256} << 20;

std::string hashOf(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toStdString();
}

bool isImagePart(const opc::Part& part)
{
    return part.contentType().rfind("image/", 0) == 0;
}

std::string readPicture(const QString& fileName, const char* member)
{
    QFile file(fsnames::fromFsPath(fsnames::toFsPath(fileName)));
    if (!file.exists())
        throw AutomationError(errnum::fileNotFound,
                              QString::fromUtf8(member) + QStringLiteral(": 文件不存在：") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(errnum::accessDenied,
                              QString::fromUtf8(member) + QStringLiteral(": 无法读取文件：") + fileName);
    if (file.size() > kMaxPictureBytes)
        throw invalidArgument(member, QStringLiteral("图片文件太大：") + fileName);
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

} // namespace

StoredPicture storePictureFile(PresentationDocument& document, const QString& fileName, const char* member)
{
    opc::Package& package = document.package(member);
    std::string bytes = readPicture(fileName, member);
    const std::optional<model::ImageInfo> info = model::readImageInfo(bytes);
    if (!info)
        throw invalidArgument(member, QStringLiteral("不支持的图片格式（只能插入 JPEG、PNG、BMP 或 GIF 图片）：") + fileName);

    return guarded(member, [&] {
        DocumentEdits& edits = document.edits();
        if (!edits.imagesIndexed) {
            for (opc::Part* part : package.parts()) {
                if (isImagePart(*part))
                    edits.imagesByHash.emplace(hashOf(part->bytes()), part);
            }
            edits.imagesIndexed = true;
        }
        const std::string hash = hashOf(bytes);
        const auto found = edits.imagesByHash.find(hash);
        if (found != edits.imagesByHash.end() && !found->second->isRemoved())
            return StoredPicture{found->second, *info};
        const std::string pattern = "/ppt/media/image%1." + std::string(model::imageExtension(info->format));
        opc::Part& part = package.addPart(package.nextPartName(pattern), model::imageContentType(info->format),
                                          std::move(bytes));
        edits.imagesByHash[hash] = &part;
        return StoredPicture{&part, *info};
    });
}

std::string imageRelationship(opc::Part& from, opc::Part& image)
{
    std::string id = from.findRelationship(opc::reltype::image, image);
    if (id.empty())
        id = from.addRelationship(opc::reltype::image, image);
    return id;
}

} // namespace ppt::detail
