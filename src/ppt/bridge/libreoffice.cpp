#include "ppt/bridge/libreoffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/native_path.h"
#include "ppt/bridge/bridge_error.h"
#include "ppt/bridge/child_process.h"
#include "ppt/bridge/scratch_dir.h"
#include "ppt/opc/compound_file.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/unique_fd.h"

// The Python script is compiled into the library (src/ppt/bridge/bridge.qrc); a static
// library needs its resources registered by hand.
static void initBridgeResources() { Q_INIT_RESOURCE(bridge); }

namespace ppt::bridge {

namespace {

// The exit code by which LibreOffice asks its launcher to start it again.
constexpr int kRestartRequested = 81;

// soffice is a launcher (a script that execs oosplash, which forks the office): the office
// would be our grandchild and outlive us. The office program beside it is started directly
// instead, so that it is our child and dies with us; another layout keeps soffice itself.
QString officeBinary(const QString& soffice)
{
    const QString real = QFileInfo(soffice).canonicalFilePath();
    if (real.isEmpty())
        return soffice;
    const QFileInfo office(QFileInfo(real).absolutePath() + QStringLiteral("/soffice.bin"));
    return office.isExecutable() && QFileInfo(real).fileName() == QLatin1String("soffice") ? office.filePath() : soffice;
}

// LibreOffice's own words (English, from UNO) go into a message only as a marked detail.
QString officeDetail(const QString& detail)
{
    return detail.isEmpty() ? QString() : QStringLiteral("（LibreOffice 的说明：%1）").arg(detail);
}

// A legacy or OOXML file that asks for a password: LibreOffice, run without a dialog, only
// says that it did not load it.
bool isPasswordProtected(const QString& path)
{
    const opc::UniqueFd fd(::open(fsnames::nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return opc::probeCompoundFile(fd.get(), static_cast<std::uint64_t>(st.st_size)) == opc::CompoundFileKind::Encrypted;
}


using Kind = BridgeError::Kind;
using Clock = std::chrono::steady_clock;

QString seconds(int ms) { return QString::number((ms + 999) / 1000); }

// The last few lines of a log file, for an error description.
QString logTail(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = f.size();
    if (size > 2000)
        f.seek(size - 2000);
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// An interpreter that can import LibreOffice's uno module. The one shipped beside
// soffice comes first (LibreOffice's own packages bundle one), then the distribution's.
QString findPython(const QString& soffice)
{
    static std::mutex lock;
    static std::map<QString, QString> found;
    std::lock_guard guard(lock);
    if (auto it = found.find(soffice); it != found.end())
        return it->second;

    QStringList candidates;
    const QString programDir = QFileInfo(QFileInfo(soffice).canonicalFilePath()).absolutePath();
    candidates << programDir + QStringLiteral("/python") << QStringLiteral("/usr/bin/python3");
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;

    QString result;
    for (const QString& c : candidates) {
        if (!QFileInfo(c).isExecutable())
            continue;
        ChildProcess probe;
        ChildProcess::Command probeCommand;
        probeCommand.program = c;
        probeCommand.arguments = {QStringLiteral("-c"), QStringLiteral("import uno")};
        if (!probe.start(probeCommand, nullptr))
            continue;
        if (!probe.waitForExit(30'000)) {
            probe.kill();
            continue;
        }
        if (probe.exitCode() == 0) {
            result = c;
            break;
        }
    }
    found[soffice] = result;
    return result;
}

QString uniquePipeName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vellomar-%1-%2-%3")
        .arg(::getpid())
        .arg(++counter)
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The file URL of a path, built from the bytes of its name: a name that is not UTF-8 (held
// with escaped bytes) reaches LibreOffice as the same file, and the request stays ASCII.
QString fileUrl(const QString& absolutePath)
{
    return QStringLiteral("file://") + QString::fromLatin1(fsnames::nativePath(absolutePath).toPercentEncoding("/"));
}

} // namespace

struct LibreOffice::State {
    Options options;
    mutable std::mutex lock;
    std::optional<ScratchDir> dir;
    mutable ChildProcess office;
    mutable ChildProcess helper;
    bool ready = false;
    int starts = 0;
    ChildProcess::Command officeCommand;  // the running office's, to start it again
    int officeRestarts = 0;
    qint64 nextId = 0;
    int links = 0;  // sources handed over through a link in the scratch folder

    QString path(const QString& name) const { return dir->filePath(name); }

    void ensureDir()
    {
        if (dir && dir->isValid())
            return;
        dir.emplace(QStringLiteral("lo"));
        if (!dir->isValid())
            throw BridgeError(Kind::Start, QStringLiteral("无法创建 LibreOffice 的临时文件夹：%1").arg(dir->errorString()));
        initBridgeResources();
        QFile script(QStringLiteral(":/vellomar/bridge/lo_bridge.py"));
        if (!script.open(QIODevice::ReadOnly))
            throw BridgeError(Kind::Start, QStringLiteral("LibreOffice 的控制脚本缺失"));
        QFile out(path(QStringLiteral("lo_bridge.py")));
        if (!out.open(QIODevice::WriteOnly) || out.write(script.readAll()) < 0)
            throw BridgeError(Kind::Start, QStringLiteral("无法写入 LibreOffice 的控制脚本：%1").arg(out.errorString()));
    }

    void teardown()
    {
        helper.kill();
        office.kill();
        ready = false;
    }

    void start()
    {
        teardown();
        const QString soffice =
            options.soffice.isEmpty() ? LibreOffice::findSoffice() : options.soffice;
        if (soffice.isEmpty() || !QFileInfo(soffice).isExecutable())
            throw BridgeError(Kind::Unavailable, QStringLiteral("找不到 LibreOffice（PATH 中没有 soffice）"));
        const QString python = findPython(soffice);
        if (python.isEmpty())
            throw BridgeError(Kind::Unavailable,
                              QStringLiteral("找不到能使用 LibreOffice 的 Python（需要 python3-uno）"));
        ensureDir();

        // A fresh profile for every start: one left behind by a LibreOffice that hung or
        // crashed is not trusted.
        ++starts;
        const QString profile = path(QStringLiteral("profile-%1").arg(starts));
        const QString pipe = uniquePipeName();
        officeCommand = {};
        officeCommand.program = officeBinary(soffice);
        officeRestarts = 2;
        officeCommand.arguments = {
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
            QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
            QStringLiteral("--nologo"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
            QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)};
        officeCommand.errorLog = path(QStringLiteral("office.log"));
        // LibreOffice's own temporary files go into this folder too, which goes with it.
        const QString officeTemp = path(QStringLiteral("tmp"));
        QDir().mkpath(officeTemp);
        officeCommand.environment = {QStringLiteral("TMPDIR=") + officeTemp};
        QString error;
        if (!office.start(officeCommand, &error))
            throw BridgeError(Kind::Start, QStringLiteral("无法启动 LibreOffice：%1").arg(error));

        ChildProcess::Command helperCommand;
        helperCommand.program = python;
        helperCommand.arguments = {path(QStringLiteral("lo_bridge.py")), pipe,
                                QString::number(options.startTimeoutMs / 1000.0), QString::number(office.group())};
        helperCommand.lineChannel = true;
        helperCommand.errorLog = path(QStringLiteral("bridge.log"));
        if (!helper.start(helperCommand, &error)) {
            teardown();
            throw BridgeError(Kind::Start, QStringLiteral("无法启动 LibreOffice 的控制脚本：%1").arg(error));
        }

        const QJsonObject hello = readReply(options.startTimeoutMs + 5'000, /*starting=*/true);
        if (!hello.value(QStringLiteral("ready")).toBool()) {
            teardown();
            throw BridgeError(Kind::Start, QStringLiteral("LibreOffice 未能启动") +
                                               officeDetail(hello.value(QStringLiteral("error")).toString()));
        }
        ready = true;
    }

    // One JSON line from the script; ends both processes and throws when none comes in time
    // or LibreOffice goes away.
    QJsonObject readReply(int timeoutMs, bool starting)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            QByteArray line;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            const auto r = helper.readLine(&line, int(std::clamp<qint64>(left, 0, 250)));
            if (r == ChildProcess::Read::Line) {
                QJsonParseError pe;
                const QJsonDocument doc = QJsonDocument::fromJson(line, &pe);
                if (doc.isObject())
                    return doc.object();
                continue;  // not ours: ignore stray output
            }
            if (r == ChildProcess::Read::Closed) {
                const QString detail = logTail(path(QStringLiteral("bridge.log")));
                teardown();
                throw BridgeError(starting ? Kind::Start : Kind::Crashed,
                                  (starting ? QStringLiteral("LibreOffice 未能启动") : QStringLiteral("LibreOffice 意外退出")) +
                                      officeDetail(detail));
            }
            if (!office.running()) {
                const int code = office.exitCode();
                // With a new profile the office exits once it has made it, asking to be
                // started again (its launcher would do that).
                if (starting && code == kRestartRequested && officeRestarts-- > 0) {
                    QString error;
                    if (office.start(officeCommand, &error))
                        continue;
                }
                teardown();
                throw BridgeError(starting ? Kind::Start : Kind::Crashed,
                                  starting ? QStringLiteral("LibreOffice 启动后随即退出（退出码 %1）").arg(code)
                                           : QStringLiteral("LibreOffice 意外退出（退出码 %1）").arg(code));
            }
            if (Clock::now() >= deadline) {
                teardown();
                throw BridgeError(starting ? Kind::Start : Kind::Timeout,
                                  starting ? QStringLiteral("LibreOffice 在 %1 秒内未能启动").arg(seconds(timeoutMs))
                                           : QStringLiteral("LibreOffice 在 %1 秒内没有完成，已被结束").arg(seconds(timeoutMs)));
            }
        }
    }

    QJsonObject request(QJsonObject req)
    {
        if (!ready || !office.running() || !helper.running())
            start();
        const qint64 id = ++nextId;
        req.insert(QStringLiteral("id"), id);
        if (!helper.writeLine(QJsonDocument(req).toJson(QJsonDocument::Compact))) {
            teardown();
            throw BridgeError(Kind::Crashed, QStringLiteral("LibreOffice 意外退出"));
        }
        for (;;) {
            const QJsonObject reply = readReply(options.requestTimeoutMs, false);
            if (reply.value(QStringLiteral("id")).toInteger() == id)
                return reply;
        }
    }

    // request(), once more on a fresh LibreOffice when the one it went to had gone away
    // (crashed, or was killed while idle). A LibreOffice that hung is not tried again.
    QJsonObject requestRestarting(const QJsonObject& req)
    {
        for (int attempt = 0;; ++attempt) {
            try {
                const QJsonObject reply = request(req);
                if (reply.value(QStringLiteral("stage")).toString() != QLatin1String("office"))
                    return reply;
                teardown();
                throw BridgeError(Kind::Crashed, QStringLiteral("LibreOffice 意外退出") +
                                                     officeDetail(reply.value(QStringLiteral("error")).toString()));
            } catch (const BridgeError& e) {
                if (e.kind() != Kind::Crashed || attempt > 0)
                    throw;
            }
        }
    }

    void quit()
    {
        if (ready && helper.running()) {
            if (helper.writeLine(QByteArrayLiteral("{\"cmd\":\"quit\"}"))) {
                QByteArray line;
                helper.readLine(&line, 5'000);
                office.waitForExit(10'000);
            }
        }
        teardown();
        dir.reset();
    }
};

LibreOffice::LibreOffice() : LibreOffice(Options{}) {}

LibreOffice::LibreOffice(Options options) : d(std::make_unique<State>())
{
    d->options = std::move(options);
}

LibreOffice::~LibreOffice()
{
    try {
        quit();
    } catch (...) {
    }
}

QString LibreOffice::findSoffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

void LibreOffice::convert(const QString& input, const QString& output, const QString& filter,
                          const QJsonObject& filterData)
{
    std::lock_guard guard(d->lock);
    // By text alone: QFileInfo would lose the escaped bytes of a name that is not UTF-8.
    auto absolute = [](const QString& path) {
        return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::current().absoluteFilePath(path);
    };
    const QString in = absolute(input);
    const QString out = absolute(output);
    // LibreOffice loads a file whose name is not UTF-8 but cannot store the document then:
    // such a source is handed over through a link with an ASCII name.
    QString source = in;
    if (std::any_of(in.cbegin(), in.cend(), [](QChar c) { return fsnames::isEscapedByte(c.unicode()); })) {
        d->ensureDir();
        source = d->path(QStringLiteral("source-%1.%2").arg(++d->links).arg(QFileInfo(in).suffix()));
        ::unlink(QFile::encodeName(source).constData());
        if (::symlink(fsnames::nativePath(in).constData(), QFile::encodeName(source).constData()) != 0)
            source = in;
    }
    struct RemoveLink {
        QString path, original;
        ~RemoveLink() {
            if (path != original)
                ::unlink(QFile::encodeName(path).constData());
        }
    } removeLink{source, in};
    QJsonObject req{{QStringLiteral("cmd"), QStringLiteral("convert")},
                    {QStringLiteral("in"), fileUrl(source)},
                    {QStringLiteral("out"), fileUrl(out)},
                    {QStringLiteral("filter"), filter}};
    if (!filterData.isEmpty())
        req.insert(QStringLiteral("filterData"), filterData);
    const QJsonObject reply = d->requestRestarting(req);
    if (!reply.value(QStringLiteral("ok")).toBool()) {
        const QString stage = reply.value(QStringLiteral("stage")).toString();
        const QString detail = reply.value(QStringLiteral("error")).toString();
        if (stage == QLatin1String("load") && isPasswordProtected(in))
            throw BridgeError(Kind::Document, opc::encryptedFileDescription());
        const QString what =
            stage == QLatin1String("load")
                ? QStringLiteral("LibreOffice 无法打开“%1”：文件已损坏或不是可以读取的演示文稿").arg(QDir::toNativeSeparators(in))
                : QStringLiteral("LibreOffice 无法写入“%1”").arg(QDir::toNativeSeparators(out));
        throw BridgeError(Kind::Document, what + officeDetail(detail));
    }
    struct stat written {};
    if (::stat(fsnames::nativePath(out).constData(), &written) != 0 || written.st_size == 0)
        throw BridgeError(Kind::Document, QStringLiteral("LibreOffice 没有写出“%1”").arg(QDir::toNativeSeparators(out)));
}

void LibreOffice::exportPdf(const QString& input, const QString& pdf)
{
    // Hidden slides are part of the document; a PDF without them would not match the
    // slide list (and one of only hidden slides cannot be written at all).
    convert(input, pdf, QStringLiteral("impress_pdf_Export"),
            QJsonObject{{QStringLiteral("ExportHiddenSlides"), true},
                        {QStringLiteral("ExportNotesPages"), false},
                        {QStringLiteral("UseLosslessCompression"), true}});
}

void LibreOffice::quit()
{
    std::lock_guard guard(d->lock);
    d->quit();
}

bool LibreOffice::isRunning() const
{
    std::lock_guard guard(d->lock);
    return d->ready && d->office.running() && d->helper.running();
}

int LibreOffice::startCount() const
{
    std::lock_guard guard(d->lock);
    return d->starts;
}

pid_t LibreOffice::officeProcessGroup() const
{
    std::lock_guard guard(d->lock);
    return d->ready ? d->office.group() : -1;
}

QString LibreOffice::scratchDir()
{
    std::lock_guard guard(d->lock);
    d->ensureDir();
    return d->dir->path();
}

} // namespace ppt::bridge
