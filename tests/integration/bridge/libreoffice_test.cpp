// The LibreOffice bridge against the real LibreOffice on corpus presentations: every output
// format, legacy conversions, and what happens when LibreOffice is missing, dies or hangs.
// Each test drives one LibreOffice through several documents, as a run does.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <map>
#include <signal.h>
#include <sys/stat.h>
#include <filesystem>
#include <zip.h>

#include "base/native_path.h"
#include "ppt/om/bridge_error_conversion.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/save_as.h"
#include "ppt/bridge/slide_summary.h"
#include "support/corpus.h"
#include "support/package_check.h"

using namespace ppt::bridge;

namespace {

struct Doc {
    QString path;
    PresentationSummary summary;
};

// Good presentations the bridge can read, smallest first.
std::vector<Doc> readableCorpus()
{
    std::vector<Doc> docs;
    QFileInfoList files;
    for (const QString& p : testsupport::goodPresentations())
        files << QFileInfo(p);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
    for (const QFileInfo& f : files) {
        try {
            docs.push_back({f.absoluteFilePath(), readPresentationSummary(f.absoluteFilePath())});
        } catch (const BridgeError&) {
        }
    }
    return docs;
}

// The n smallest presentations with slides, and the smallest without any (when there is one).
std::vector<Doc> sampleDocs(size_t n)
{
    std::vector<Doc> picked;
    bool empty = false;
    for (const Doc& d : readableCorpus()) {
        if (d.summary.slides.empty()) {
            if (!empty)
                picked.push_back(d);
            empty = true;
        } else if (picked.size() - (empty ? 1 : 0) < n) {
            picked.push_back(d);
        }
    }
    return picked;
}

// The smallest presentation that has slides.
Doc firstWithSlides()
{
    for (const Doc& d : readableCorpus())
        if (!d.summary.slides.empty())
            return d;
    ADD_FAILURE() << "no presentation with slides in the corpus";
    return {};
}

// A copy of source in which the slides whose (0-based) show positions are listed are hidden.
QString withHiddenSlides(const Doc& source, const std::vector<size_t>& positions, const QString& target)
{
    EXPECT_TRUE(QFile::copy(source.path, target));
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(target).constData(), 0, &error);
    EXPECT_NE(z, nullptr);
    if (!z)
        return target;
    // Slide parts in show order: ppt/slides/slideN.xml as presentation.xml.rels maps them.
    auto read = [&](const char* name) {
        std::string data;
        zip_stat_t st;
        if (zip_stat(z, name, 0, &st) != 0)
            return data;
        zip_file_t* f = zip_fopen(z, name, 0);
        data.resize(st.size);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        return data;
    };
    const QString presentation = QString::fromStdString(read("ppt/presentation.xml"));
    const QString rels = QString::fromStdString(read("ppt/_rels/presentation.xml.rels"));
    static const QRegularExpression idRe(QStringLiteral("<p:sldId [^>]*r:id=\"([^\"]+)\""));
    QStringList order;
    for (auto it = idRe.globalMatch(presentation); it.hasNext();)
        order << it.next().captured(1);
    std::vector<std::string> keep;  // buffers live until zip_close
    keep.reserve(positions.size());
    for (size_t pos : positions) {
        const QRegularExpression relRe(QStringLiteral("<Relationship [^>]*Id=\"%1\"[^>]*Target=\"slides/([^\"]+)\"")
                                           .arg(order.value(int(pos))));
        const QString target = relRe.match(rels).captured(1);
        const std::string name = "ppt/slides/" + target.toStdString();
        std::string xml = read(name.c_str());
        const auto at = xml.find("<p:sld ");
        EXPECT_NE(at, std::string::npos) << name;
        xml.insert(at + 7, "show=\"0\" ");
        keep.push_back(std::move(xml));
        zip_source_t* src = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
    }
    EXPECT_EQ(zip_close(z), 0);
    return target;
}

QSize expectedSize(const PresentationSummary& s)
{
    return QSize(int(std::lround(s.slideWidthEmu / 9525.0)), int(std::lround(s.slideHeightEmu / 9525.0)));
}

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

// Checks that folder holds exactly prefix1.ext .. prefixN.ext, each decoding to size.
void expectSlideImages(const QString& folder, const QString& prefix, const QString& ext, const QByteArray& format,
                       int count, QSize size)
{
    QStringList expected;
    for (int i = 1; i <= count; ++i)
        expected << prefix + QString::number(i) + ext;
    QStringList actual = filesIn(folder);
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected) << folder.toStdString();
    for (const QString& name : expected) {
        QImageReader reader(QDir(folder).filePath(name));
        EXPECT_EQ(reader.format(), format) << name.toStdString();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << name.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), size) << name.toStdString();
    }
}

bool groupGone(pid_t group) { return group <= 0 || (::killpg(group, 0) != 0 && errno == ESRCH); }

bool waitGroupGone(pid_t group, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!groupGone(group) && t.elapsed() < ms)
        ::usleep(50'000);
    return groupGone(group);
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A copy of a corpus file under another name in dir.
QString copyAs(const QString& source, const QTemporaryDir& dir, const QString& name)
{
    const QString target = dir.filePath(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    return target;
}

struct ImgRef {
    QString src, alt;
    int width = 0, height = 0;
};

std::vector<ImgRef> imagesOfPage(const QByteArray& html)
{
    std::vector<ImgRef> refs;
    static const QRegularExpression img(QStringLiteral("<img\\b([^>]*)>"));
    static const QRegularExpression attr(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    auto unescape = [](QString s) {
        return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    };
    for (auto it = img.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        ImgRef ref;
        for (auto a = attr.globalMatch(it.next().captured(1)); a.hasNext();) {
            const auto m = a.next();
            if (m.captured(1) == "src")
                ref.src = unescape(m.captured(2));
            else if (m.captured(1) == "alt")
                ref.alt = unescape(m.captured(2));
            else if (m.captured(1) == "width")
                ref.width = m.captured(2).toInt();
            else if (m.captured(1) == "height")
                ref.height = m.captured(2).toInt();
        }
        refs.push_back(ref);
    }
    return refs;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LibreOfficeBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { office = new LibreOffice(); }
    static void TearDownTestSuite()
    {
        delete office;
        office = nullptr;
    }
    static LibreOffice* office;
    QTemporaryDir out;
};
LibreOffice* LibreOfficeBridge::office = nullptr;

TEST_F(LibreOfficeBridge, ImagesAreOnePerSlideAtNinetySixDotsPerInch)
{
    const struct {
        ImageFormat format;
        const char* ext;
        QByteArray reader;
    } formats[] = {
        {ImageFormat::Jpeg, ".jpg", "jpeg"},
        {ImageFormat::Bmp, ".bmp", "bmp"},
        {ImageFormat::Gif, ".gif", "gif"},
    };
    const std::vector<Doc> docs = sampleDocs(3);
    ASSERT_GE(docs.size(), 2u);
    const int startsBefore = office->startCount();
    for (const Doc& doc : docs) {
        for (const auto& f : formats) {
            SCOPED_TRACE(doc.path.toStdString() + " " + f.ext);
            // "a.jpg" and "a.gif" would share the folder "a".
            const QString output = out.filePath(QFileInfo(doc.path).completeBaseName() + "-" + &f.ext[1] + f.ext);
            const QString folder = saveAsImages(*office, doc.path, output, f.format);
            EXPECT_EQ(folder, imageFolderFor(output));
            EXPECT_TRUE(QFileInfo(folder).isDir());
            expectSlideImages(folder, QStringLiteral("幻灯片"), QString::fromLatin1(f.ext), f.reader,
                              int(doc.summary.slides.size()), expectedSize(doc.summary));
        }
    }
    // However many documents and formats: LibreOffice was started at most once.
    EXPECT_LE(office->startCount() - startsBefore, 1);
}

TEST_F(LibreOfficeBridge, HiddenSlidesAreRenderedLikeEveryOther)
{
    std::optional<Doc> doc;
    for (const Doc& d : readableCorpus())
        if (d.summary.slides.size() >= 3) {
            doc = d;
            break;
        }
    ASSERT_TRUE(doc);
    const QString folder = saveAsImages(*office, doc->path, out.filePath(QStringLiteral("shown.bmp")), ImageFormat::Bmp);
    const size_t n = doc->summary.slides.size();
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i)
        all[i] = i;
    const struct {
        const char* name;
        std::vector<size_t> hidden;
    } cases[] = {{"first and last hidden", {0, n - 1}}, {"every slide hidden", all}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString copy = withHiddenSlides(*doc, c.hidden, dir.filePath(QStringLiteral("hidden.pptx")));
        const PresentationSummary summary = readPresentationSummary(copy);
        ASSERT_EQ(summary.slides.size(), n);
        for (size_t i : c.hidden)
            EXPECT_TRUE(summary.slides[i].hidden) << i;
        const QString output = dir.filePath(QStringLiteral("hidden.bmp"));
        saveAsImages(*office, copy, output, ImageFormat::Bmp);
        expectSlideImages(imageFolderFor(output), QStringLiteral("幻灯片"), QStringLiteral(".bmp"), "bmp", int(n),
                          expectedSize(summary));
        // In their places, showing the same as when they are not hidden.
        for (size_t i = 0; i < n; ++i) {
            const QString name = QStringLiteral("幻灯片%1.bmp").arg(i + 1);
            EXPECT_EQ(QImage(QDir(imageFolderFor(output)).filePath(name)), QImage(QDir(folder).filePath(name))) << i;
        }
    }
}

TEST_F(LibreOfficeBridge, ImagesReplaceTheirNamesakesAndLeaveOtherFilesAlone)
{
    const Doc doc = firstWithSlides();
    const QString output = out.filePath(QStringLiteral("again.jpg"));
    const QString folder = imageFolderFor(output);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile stale(QDir(folder).filePath(QStringLiteral("幻灯片1.jpg")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    saveAsImages(*office, doc.path, output, ImageFormat::Jpeg);
    EXPECT_FALSE(QImage(QDir(folder).filePath(QStringLiteral("幻灯片1.jpg"))).isNull());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("notes.txt"))));

    // A file where the folder should be is an error, not a silent success.
    QFile blocker(out.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        saveAsImages(*office, doc.path, out.filePath(QStringLiteral("blocked.jpg")), ImageFormat::Jpeg);
        ADD_FAILURE() << "no error";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.kind(), BridgeError::Kind::Output);
    }
}

TEST_F(LibreOfficeBridge, WebPageShowsEverySlideInOrderAndReferencesOnlyFilesThatExist)
{
    for (const Doc& doc : sampleDocs(2)) {
        SCOPED_TRACE(doc.path.toStdString());
        // A name that needs encoding in a URL; "=" becomes "%3D", which must reach the page as it is.
        QTemporaryDir dir;
        const QString source = copyAs(doc.path, dir, QStringLiteral("演示 文稿#1 id=5.pptx"));
        const QString page = dir.filePath(QStringLiteral("演示 文稿#1 id=5.htm"));
        saveAsHtml(*office, source, page);

        const QByteArray html = readAll(page);
        ASSERT_FALSE(html.isEmpty());
        EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
        const std::vector<ImgRef> refs = imagesOfPage(html);
        ASSERT_EQ(refs.size(), doc.summary.slides.size());
        const QString folder = pageFilesFolderFor(page);
        const QSize size = expectedSize(doc.summary);
        QStringList referenced;
        for (size_t i = 0; i < refs.size(); ++i) {
            const QUrl resolved = QUrl::fromLocalFile(page).resolved(QUrl(refs[i].src, QUrl::StrictMode));
            ASSERT_TRUE(resolved.isLocalFile()) << refs[i].src.toStdString();
            const QString file = resolved.toLocalFile();
            EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
            EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("slide%1.png").arg(i + 1));
            const QImage image(file);
            ASSERT_FALSE(image.isNull()) << file.toStdString();
            EXPECT_EQ(image.size(), size);
            EXPECT_EQ(QSize(refs[i].width, refs[i].height), size);
            const QString text = doc.summary.slides[i].text;
            EXPECT_EQ(refs[i].alt, text.isEmpty() ? QStringLiteral("幻灯片%1").arg(i + 1) : text);
            referenced << QFileInfo(file).fileName();
        }
        referenced.sort();
        QStringList present = filesIn(folder);
        present.sort();
        EXPECT_EQ(present, referenced);
    }
}

struct MimePart {
    std::map<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;                          // decoded
};

// A multipart/related file: the top headers and the decoded parts. Fails the test on a
// malformed structure.
std::vector<MimePart> parseWebArchive(const QByteArray& data, std::map<QByteArray, QByteArray>* top)
{
    std::vector<MimePart> parts;
    auto parseHeaders = [](const QByteArray& block) {
        std::map<QByteArray, QByteArray> h;
        for (const QByteArray& line : block.split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon > 0)
                h[l.left(colon).toLower()] = l.mid(colon + 1).trimmed();
        }
        return h;
    };
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        ADD_FAILURE() << "no header end";
        return parts;
    }
    *top = parseHeaders(data.left(headEnd));
    const QByteArray type = (*top)["content-type"];
    static const QRegularExpression b(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto m = b.match(QString::fromLatin1(type));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "no boundary in " << type.toStdString();
        return parts;
    }
    const QByteArray delimiter = "\r\n--" + m.captured(1).toLatin1();
    qsizetype pos = data.indexOf(delimiter, headEnd);
    while (pos >= 0) {
        pos += delimiter.size();
        if (data.mid(pos, 2) == "--")
            return parts;  // closing delimiter
        const qsizetype next = data.indexOf(delimiter, pos);
        if (next < 0) {
            ADD_FAILURE() << "no closing delimiter";
            return parts;
        }
        const QByteArray chunk = data.mid(pos + 2, next - pos - 2);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        MimePart part;
        part.headers = parseHeaders(chunk.left(split));
        EXPECT_EQ(part.headers["content-transfer-encoding"], QByteArray("base64"));
        const auto decoded = QByteArray::fromBase64Encoding(chunk.mid(split + 4).replace("\r\n", ""),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        EXPECT_TRUE(decoded) << "bad base64";
        part.body = *decoded;
        parts.push_back(std::move(part));
        pos = next;
    }
    ADD_FAILURE() << "archive ends without its closing delimiter";
    return parts;
}

TEST_F(LibreOfficeBridge, WebArchiveHoldsTheSamePageAndImagesAsItsParts)
{
    const Doc doc = firstWithSlides();
    QTemporaryDir pageDir;
    const QString source = copyAs(doc.path, out, QStringLiteral("报告 一.pptx"));
    const QString archive = out.filePath(QStringLiteral("报告 一.mht"));
    const QString page = pageDir.filePath(QStringLiteral("报告 一.htm"));
    saveAsWebArchive(*office, source, archive);
    saveAsHtml(*office, source, page);

    std::map<QByteArray, QByteArray> top;
    const std::vector<MimePart> parts = parseWebArchive(readAll(archive), &top);
    EXPECT_EQ(top["mime-version"], QByteArray("1.0"));
    EXPECT_TRUE(top["content-type"].startsWith("multipart/related;"));
    ASSERT_EQ(parts.size(), doc.summary.slides.size() + 1);

    // The root is the page, byte for byte the one the web page format writes.
    MimePart root = parts.front();
    EXPECT_TRUE(root.headers["content-type"].startsWith("text/html"));
    EXPECT_EQ(root.body, readAll(page));

    // Every image the page references resolves, against the page's location, to an image part
    // holding the same picture as the web page's folder.
    const QUrl base(QString::fromLatin1(root.headers["content-location"]), QUrl::StrictMode);
    ASSERT_TRUE(base.isValid());
    std::map<QString, QByteArray> images;
    for (size_t i = 1; i < parts.size(); ++i) {
        MimePart p = parts[i];
        EXPECT_EQ(p.headers["content-type"], QByteArray("image/png"));
        images[QString::fromLatin1(p.headers["content-location"])] = p.body;
    }
    const std::vector<ImgRef> refs = imagesOfPage(root.body);
    ASSERT_EQ(refs.size(), doc.summary.slides.size());
    for (size_t i = 0; i < refs.size(); ++i) {
        const QString location = base.resolved(QUrl(refs[i].src, QUrl::StrictMode)).toString(QUrl::FullyEncoded);
        ASSERT_EQ(images.count(location), 1u) << location.toStdString();
        const QImage image = QImage::fromData(images[location], "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), expectedSize(doc.summary));
        EXPECT_EQ(images[location], readAll(QDir(pageFilesFolderFor(page)).filePath(QStringLiteral("slide%1.png").arg(i + 1))));
    }
}

bool isCompoundFile(const QString& path)
{
    return readAll(path).startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"));
}

TEST_F(LibreOfficeBridge, EveryLegacyPresentationConvertsToPptxAndBack)
{
    const QStringList legacy =
        QDir(testsupport::corpusDir() + "/legacy").entryList({"*.ppt"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(legacy.isEmpty());
    for (const QString& name : legacy) {
        SCOPED_TRACE(name.toStdString());
        const QString ppt = QDir(testsupport::corpusDir() + "/legacy").filePath(name);
        const QString pptx = out.filePath(QFileInfo(name).completeBaseName() + ".pptx");
        convertPptToPptx(*office, ppt, pptx);
        const PresentationSummary summary = readPresentationSummary(pptx);
        EXPECT_GE(summary.slides.size(), 1u);

        const QString back = out.filePath(QFileInfo(name).completeBaseName() + ".back.ppt");
        convertPptxToPpt(*office, pptx, back);
        EXPECT_TRUE(isCompoundFile(back));
        // Nothing left beside the outputs.
        EXPECT_TRUE(QDir(out.path()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A file name holding a byte that is not UTF-8 (a list entry shown with "?"): a legacy
// presentation opened, saved back and exported under its own name.
TEST_F(LibreOfficeBridge, NamesThatAreNotUtf8ReachLibreOfficeAsTheirOwnFiles)
{
    auto named = [&](const char* name) { return fsnames::fromNativePath(QFile::encodeName(out.path()) + '/' + name); };
    auto isFile = [](const QString& path) {
        struct stat st{};
        return ::stat(fsnames::nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    };
    // QTemporaryDir cannot remove such names itself.
    struct RemoveAll {
        QString folder;
        ~RemoveAll()
        {
            std::error_code ignored;
            std::filesystem::remove_all(fsnames::toFsPath(folder), ignored);
        }
    } removeAll{out.path()};
    const QString legacyDir = testsupport::corpusDir() + "/legacy";
    const QString source = QDir(legacyDir).filePath(QDir(legacyDir).entryList({"*.ppt"}, QDir::Files, QDir::Size).last());
    const QString ppt = named("legacy\xff.ppt");
    std::filesystem::copy_file(fsnames::toFsPath(source), fsnames::toFsPath(ppt));

    const QString pptx = named("deck\xff.pptx");
    convertPptToPptx(*office, ppt, pptx);
    ASSERT_TRUE(isFile(pptx));

    // Written back over the legacy file, keeping its permissions.
    ASSERT_EQ(::chmod(fsnames::nativePath(ppt).constData(), 0640), 0);
    convertPptxToPpt(*office, pptx, ppt);
    struct stat st{};
    ASSERT_EQ(::stat(fsnames::nativePath(ppt).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(QDir(out.path()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());

    const QString images = saveAsImages(*office, pptx, out.filePath(QStringLiteral("deck.jpg")), ImageFormat::Jpeg);
    EXPECT_TRUE(isFile(QDir(images).filePath(QStringLiteral("幻灯片1.jpg"))));
}

TEST_F(LibreOfficeBridge, ConversionReplacesAnExistingFileKeepingItsPermissions)
{
    const QString ppt =
        QDir(testsupport::corpusDir() + "/legacy")
            .filePath(QDir(testsupport::corpusDir() + "/legacy").entryList({"*.ppt"}, QDir::Files, QDir::Size).last());
    const QString target = out.filePath(QStringLiteral("existing.pptx"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);

    convertPptToPptx(*office, ppt, target);
    EXPECT_NO_THROW(readPresentationSummary(target));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // An input LibreOffice cannot read leaves the existing file as it was.
    const QString before = QString::fromLatin1(readAll(target).toHex());
    const QString broken = out.filePath(QStringLiteral("broken.ppt"));
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\x07'));
    b.close();
    EXPECT_THROW(convertPptToPptx(*office, broken, target), BridgeError);
    EXPECT_EQ(QString::fromLatin1(readAll(target).toHex()), before);

    // Nor is a file its owner may not write replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0440), 0);
    try {
        convertPptToPptx(*office, ppt, target);
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.kind(), BridgeError::Kind::ReadOnly);
        EXPECT_EQ(toAutomationError("Presentation.Save", e).Number(), ppt::errnum::accessDenied);
    }
    EXPECT_EQ(QString::fromLatin1(readAll(target).toHex()), before);
}

TEST_F(LibreOfficeBridge, ADocumentLibreOfficeCannotReadFailsAloneAndTheOfficeStaysUp)
{
    // The damaged .ppt files that LibreOffice itself (run on its own) cannot read.
    QStringList broken;
    for (const QString& p : testsupport::badFiles())
        if (p.endsWith(".ppt") && testsupport::libreOfficePdfPages(p, out.filePath("check")) < 0)
            broken << p;
    if (broken.isEmpty())
        GTEST_SKIP() << "no .ppt in the corpus that LibreOffice cannot read";
    const Doc good = firstWithSlides();
    saveAsImages(*office, good.path, out.filePath("first.jpg"), ImageFormat::Jpeg);
    const int starts = office->startCount();
    for (const QString& p : broken) {
        SCOPED_TRACE(p.toStdString());
        try {
            convertPptToPptx(*office, p, out.filePath("x.pptx"));
            ADD_FAILURE() << "no error";
        } catch (const BridgeError& e) {
            EXPECT_EQ(e.kind(), BridgeError::Kind::Document) << e.cause().toStdString();
            EXPECT_TRUE(e.cause().contains(QFileInfo(p).fileName())) << e.cause().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(out.filePath("x.pptx")));
    }
    saveAsImages(*office, good.path, out.filePath("after.jpg"), ImageFormat::Jpeg);
    EXPECT_EQ(office->startCount(), starts);
}

// These tests own their LibreOffice: they kill, stop or replace it.
class LibreOfficeLifetime : public ::testing::Test {
protected:
    QTemporaryDir out;
    Doc doc = firstWithSlides();

    void convertOnce(LibreOffice& lo, const QString& name)
    {
        convertPptxToPpt(lo, doc.path, out.filePath(name));
        EXPECT_TRUE(isCompoundFile(out.filePath(name)));
    }
};

TEST_F(LibreOfficeLifetime, UsesAPrivateProfileAndQuitEndsIt)
{
    QTemporaryDir home;
    ScopedEnv env("HOME", QFile::encodeName(home.path()));
    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    pid_t group = -1;
    QString scratch;
    {
        LibreOffice lo;
        EXPECT_FALSE(lo.isRunning());  // nothing starts before it is needed
        convertOnce(lo, QStringLiteral("a.ppt"));
        convertOnce(lo, QStringLiteral("b.ppt"));
        EXPECT_TRUE(lo.isRunning());
        EXPECT_EQ(lo.startCount(), 1);
        group = lo.officeProcessGroup();
        scratch = lo.scratchDir();
        EXPECT_TRUE(QFileInfo(scratch).isDir());
        lo.quit();
        EXPECT_FALSE(lo.isRunning());
        EXPECT_TRUE(waitGroupGone(group, 2'000));
        EXPECT_FALSE(QFileInfo::exists(scratch));

        // Used again after quit, it starts afresh; its destruction ends that one too.
        convertOnce(lo, QStringLiteral("c.ppt"));
        group = lo.officeProcessGroup();
        EXPECT_EQ(lo.startCount(), 2);
    }
    EXPECT_TRUE(waitGroupGone(group, 2'000));
    // The user's own LibreOffice profile was never created or touched.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(".config/libreoffice")));
}

TEST_F(LibreOfficeLifetime, ACrashedOfficeIsReplacedForTheNextDocument)
{
    LibreOffice lo;
    convertOnce(lo, QStringLiteral("a.ppt"));
    const pid_t group = lo.officeProcessGroup();
    ASSERT_GT(group, 0);
    ASSERT_EQ(::killpg(group, SIGKILL), 0);
    convertOnce(lo, QStringLiteral("b.ppt"));
    EXPECT_EQ(lo.startCount(), 2);
    EXPECT_NE(lo.officeProcessGroup(), group);
}

TEST_F(LibreOfficeLifetime, AHungOfficeIsEndedAfterTheTimeoutAndReplaced)
{
    LibreOffice::Options options;
    options.requestTimeoutMs = 8'000;
    LibreOffice lo(options);
    convertOnce(lo, QStringLiteral("a.ppt"));
    const pid_t group = lo.officeProcessGroup();
    ASSERT_EQ(::killpg(group, SIGSTOP), 0);

    QElapsedTimer t;
    t.start();
    try {
        convertOnce(lo, QStringLiteral("b.ppt"));
        ADD_FAILURE() << "no error";
    } catch (const BridgeError& e) {
        EXPECT_EQ(e.kind(), BridgeError::Kind::Timeout) << e.cause().toStdString();
    }
    EXPECT_LT(t.elapsed(), 25'000);
    EXPECT_TRUE(waitGroupGone(group, 2'000));  // the stopped office was killed

    convertOnce(lo, QStringLiteral("c.ppt"));
    EXPECT_EQ(lo.startCount(), 2);
}

TEST_F(LibreOfficeLifetime, MissingOrBrokenLibreOfficeFailsPromptlyWithACause)
{
    QTemporaryDir bin;
    const QString pidFile = bin.filePath("pid");
    const struct {
        const char* name;
        const char* script;  // the soffice on PATH; null: none
        BridgeError::Kind kind;
        const char* causeContains;
    } cases[] = {
        {"no soffice on PATH", nullptr, BridgeError::Kind::Unavailable, "soffice"},
        {"soffice exits at once", "#!/bin/sh\nexit 3\n", BridgeError::Kind::Start, "LibreOffice"},
        {"soffice never listens", "#!/bin/sh\necho $$ > \"$PIDFILE\"\nexec /bin/sleep 600\n", BridgeError::Kind::Start,
         "LibreOffice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir pathDir;
        if (c.script) {
            QFile f(pathDir.filePath("soffice"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.script);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QFile::remove(pidFile);
        ScopedEnv path("PATH", QFile::encodeName(pathDir.path()));
        ScopedEnv pidEnv("PIDFILE", QFile::encodeName(pidFile));
        LibreOffice::Options options;
        options.startTimeoutMs = 3'000;
        LibreOffice lo(options);
        QElapsedTimer t;
        t.start();
        try {
            saveAsImages(lo, doc.path, out.filePath("x.jpg"), ImageFormat::Jpeg);
            ADD_FAILURE() << "no error";
        } catch (const BridgeError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.cause().toStdString();
            EXPECT_TRUE(e.cause().contains(QString::fromLatin1(c.causeContains))) << e.cause().toStdString();
            EXPECT_EQ(toAutomationError("Presentation.SaveAs", e).Description(),
                      QStringLiteral("Presentation.SaveAs: ") + e.cause());
        }
        EXPECT_LT(t.elapsed(), 12'000);
        EXPECT_FALSE(lo.isRunning());
        if (QFileInfo::exists(pidFile)) {
            const pid_t fake = readAll(pidFile).trimmed().toInt();
            EXPECT_TRUE(waitGroupGone(fake, 2'000)) << "the fake soffice was left running";
        }
    }
}

} // namespace
