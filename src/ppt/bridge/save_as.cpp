#include "base/native_path.h"
#include "ppt/bridge/save_as.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ppt/bridge/bridge_error.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/slide_summary.h"
#include "ppt/opc/atomic_file.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/unique_fd.h"

namespace ppt::bridge {

namespace {

[[noreturn]] void outputFailed(const QString& cause) { throw BridgeError(BridgeError::Kind::Output, cause); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString randomHex() { return QString::number(QRandomGenerator::system()->generate64(), 16); }

// The output path without the extension of its file name.
QString withoutExtension(const QString& outputPath)
{
    const QFileInfo info(outputPath);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return outputPath;
    return outputPath.left(outputPath.size() - suffix.size() - 1);
}

// The output's own folder is made; the folder it goes into must exist, as for any save.
void makeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    if (info.exists())
        outputFailed(QStringLiteral("“%1”已存在，但不是文件夹").arg(native(folder)));
    if (!info.absoluteDir().exists())
        outputFailed(QStringLiteral("文件夹“%1”不存在").arg(native(info.absolutePath())));
    if (!QDir().mkdir(folder))
        outputFailed(QStringLiteral("无法创建文件夹“%1”").arg(native(folder)));
}

// Written whole or not at all, through a temporary file that a killed process leaves no
// trace of (see opc::TemporaryFile); an existing file keeps its permissions.
void writeFile(const QString& path, const QByteArray& data)
{
    const std::filesystem::path target(fsnames::nativePath(path).toStdString());
    try {
        opc::TemporaryFile temporary = opc::TemporaryFile::createBeside(target);
        for (qsizetype done = 0; done < data.size();) {
            const ssize_t n = ::write(temporary.fd(), data.constData() + done, static_cast<std::size_t>(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                opc::throwWriteError(errno, "write");
            done += n;
        }
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            temporary.copyAttributesFrom(existing);
        temporary.commit(target);
    } catch (const opc::PackageError& e) {
        outputFailed(QStringLiteral("无法写入“%1”：%2").arg(native(path), e.description()));
    }
}

struct PageImage {
    QString src;  // relative URL, percent-encoded
    QSize size;
    QString alt;
};

// A page listing the slides top to bottom, each scaled down to the window when wider.
QByteArray buildPage(const QString& title, const std::vector<PageImage>& images)
{
    QString html;
    html += QStringLiteral(
                "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>%1</title>\n"
                "<style>\nbody { margin: 0; padding: 16px 0; background: #3c3c3c; }\n"
                "img { display: block; margin: 0 auto 16px; max-width: 100%; height: auto; "
                "background: #fff; box-shadow: 0 2px 8px rgba(0,0,0,.5); }\n</style>\n</head>\n<body>\n")
                .arg(title.toHtmlEscaped());
    for (size_t i = 0; i < images.size(); ++i) {
        const PageImage& img = images[i];
        // One pass over the pattern: a percent escape in the name ("%3D") is not taken for a place marker.
        html += QStringLiteral("<img id=\"slide%1\" src=\"%2\" width=\"%3\" height=\"%4\" alt=\"%5\">\n")
                    .arg(QString::number(i + 1), img.src.toHtmlEscaped(), QString::number(img.size.width()),
                         QString::number(img.size.height()), img.alt.toHtmlEscaped());
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

QString altText(const SlideSummary& slide, int index)
{
    return slide.text.isEmpty() ? QStringLiteral("幻灯片%1").arg(index + 1) : slide.text;
}

QString slideImageName(int index) { return QStringLiteral("slide%1.png").arg(index + 1); }

// The page and its images in memory, the images referenced as "<folder>/slideN.png".
struct WebPage {
    QByteArray html;
    std::vector<QByteArray> images;
};

WebPage renderWebPage(LibreOffice& office, const QString& pptxPath, const QString& outputPath, bool keepImages,
                      const std::function<void(int, const QByteArray&)>& onImage)
{
    const PresentationSummary summary = readPresentationSummary(pptxPath);
    const QString folderName = QFileInfo(pageFilesFolderFor(outputPath)).fileName();
    const QString folderUrl = QString::fromLatin1(QUrl::toPercentEncoding(folderName));
    const QSize size = slidePixelSize(summary);
    WebPage page;
    std::vector<PageImage> refs;
    renderSlides(office, pptxPath, summary, [&](int index, const QImage& image) {
        QByteArray png = encodeImage(image, ImageFormat::Png);
        onImage(index, png);
        if (keepImages)
            page.images.push_back(std::move(png));
    });
    for (size_t i = 0; i < summary.slides.size(); ++i)
        refs.push_back({folderUrl + QLatin1Char('/') + slideImageName(int(i)), size, altText(summary.slides[i], int(i))});
    page.html = buildPage(QFileInfo(withoutExtension(outputPath)).fileName(), refs);
    return page;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        out += b64.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// Copies the file at source into the open file fd.
void copyInto(const QString& source, int fd, const QString& output)
{
    const opc::UniqueFd in(::open(fsnames::nativePath(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in)
        outputFailed(QStringLiteral("LibreOffice 没有写出“%1”").arg(native(output)));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            outputFailed(QStringLiteral("无法读取 LibreOffice 的输出：%1").arg(QString::fromLocal8Bit(strerror(errno))));
        if (n == 0)
            return;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                opc::throwWriteError(errno, "write");
            done += w;
        }
    }
}

// LibreOffice writes a file beside the destination, which then replaces it in one rename.
// The destination is looked at through the bytes of its name, which need not be UTF-8.
void convertReplacing(LibreOffice& office, const QString& input, const QString& output, const QString& filter)
{
    // Names by text alone: QFileInfo would lose the escaped bytes.
    const QString target = QDir::isAbsolutePath(output) ? QDir::cleanPath(output) : QDir::current().absoluteFilePath(output);
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString folderPath = slash == 0 ? QStringLiteral("/") : target.left(slash);
    struct stat folder {}, existing {};
    if (::stat(fsnames::nativePath(folderPath).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        outputFailed(QStringLiteral("文件夹“%1”不存在").arg(native(folderPath)));
    const bool exists = ::stat(fsnames::nativePath(target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        outputFailed(QStringLiteral("“%1”是文件夹").arg(native(output)));
    // A rename would replace a file its owner may not write; such a file is left alone.
    if (exists && !(existing.st_mode & S_IWUSR))
        throw BridgeError(BridgeError::Kind::ReadOnly, QStringLiteral("“%1”是只读文件，不能替换").arg(native(output)));
    // LibreOffice writes into its own folder (an ASCII name: it cannot store to a name that is
    // not UTF-8, though it reads one), which the next start removes if this process is killed.
    // The result is copied into a temporary file beside the destination, unnamed until it is
    // complete, and renamed over it.
    const QString scratch = QDir(office.scratchDir()).filePath(QStringLiteral("output-%1.tmp").arg(randomHex()));
    struct Cleanup {
        QString path;
        ~Cleanup() { ::unlink(fsnames::nativePath(path).constData()); }
    } cleanup{scratch};
    office.convert(input, scratch, filter);
    const std::filesystem::path targetPath(fsnames::nativePath(target).toStdString());
    try {
        opc::TemporaryFile temporary = opc::TemporaryFile::createBeside(targetPath);
        copyInto(scratch, temporary.fd(), output);
        if (exists)
            temporary.copyAttributesFrom(existing);
        temporary.commit(targetPath);
    } catch (const opc::PackageError& e) {
        outputFailed(QStringLiteral("无法写入“%1”：%2").arg(native(output), e.description()));
    }
}

} // namespace

QString imageFolderFor(const QString& outputPath) { return withoutExtension(outputPath); }

QString pageFilesFolderFor(const QString& outputPath) { return withoutExtension(outputPath) + QStringLiteral(".files"); }

QString saveAsImages(LibreOffice& office, const QString& pptxPath, const QString& outputPath, ImageFormat format)
{
    const PresentationSummary summary = readPresentationSummary(pptxPath);
    const QString folder = imageFolderFor(outputPath);
    makeFolder(folder);
    const QDir dir(folder);
    renderSlides(office, pptxPath, summary, [&](int index, const QImage& image) {
        writeFile(dir.filePath(QStringLiteral("幻灯片%1%2").arg(index + 1).arg(imageExtension(format))),
                  encodeImage(image, format));
    });
    return folder;
}

void saveAsHtml(LibreOffice& office, const QString& pptxPath, const QString& outputPath)
{
    const QString folder = pageFilesFolderFor(outputPath);
    makeFolder(folder);
    const QDir dir(folder);
    const WebPage page = renderWebPage(office, pptxPath, outputPath, false, [&](int index, const QByteArray& png) {
        writeFile(dir.filePath(slideImageName(index)), png);
    });
    writeFile(outputPath, page.html);
}

void saveAsWebArchive(LibreOffice& office, const QString& pptxPath, const QString& outputPath)
{
    if (!QFileInfo(outputPath).absoluteDir().exists())
        outputFailed(QStringLiteral("文件夹“%1”不存在").arg(native(QFileInfo(outputPath).absolutePath())));
    const WebPage page = renderWebPage(office, pptxPath, outputPath, true, [](int, const QByteArray&) {});
    // Part locations under one made-up folder: the page's relative image references resolve
    // against the page's location to exactly the images' locations.
    const QString base = QStringLiteral("file:///vellomar/");
    const QString stem = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(withoutExtension(outputPath)).fileName()));
    const QString folderUrl = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(pageFilesFolderFor(outputPath)).fileName()));
    const QByteArray boundary = "----=_NextPart_Vellomar_" + randomHex().toLatin1();

    QByteArray out;
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/related; boundary=\"" + boundary + "\"; type=\"text/html\"\r\n";
    out += "\r\nThis is a multi-part message in MIME format.\r\n";
    auto part = [&](const QByteArray& type, const QString& location, const QByteArray& body) {
        out += "\r\n--" + boundary + "\r\n";
        out += "Content-Type: " + type + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Location: " + location.toLatin1() + "\r\n\r\n";
        out += base64Lines(body);
    };
    part("text/html; charset=\"utf-8\"", base + stem + QStringLiteral(".htm"), page.html);
    for (size_t i = 0; i < page.images.size(); ++i)
        part("image/png", base + folderUrl + QLatin1Char('/') + slideImageName(int(i)), page.images[i]);
    out += "\r\n--" + boundary + "--\r\n";
    writeFile(outputPath, out);
}

void convertPptToPptx(LibreOffice& office, const QString& pptPath, const QString& pptxPath)
{
    convertReplacing(office, pptPath, pptxPath, QStringLiteral("Impress MS PowerPoint 2007 XML"));
}

void convertPptxToPpt(LibreOffice& office, const QString& pptxPath, const QString& pptPath)
{
    convertReplacing(office, pptxPath, pptPath, QStringLiteral("MS PowerPoint 97"));
}

} // namespace ppt::bridge
