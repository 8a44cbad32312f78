#include "support/cups_server.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <cerrno>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Writes each job as job-<id>.data and then job-<id>.meta (copies, title, options), so a
// .meta file means the job is complete.
constexpr const char* kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct vellomartest "Unknown" "Vellomar test queue"'
    exit 0
fi
out="${DEVICE_URI#vellomartest:}"
if [ -n "$6" ]; then cat "$6" > "$out/job-$1.tmp"; else cat > "$out/job-$1.tmp"; fi || exit 1
mv "$out/job-$1.tmp" "$out/job-$1.data"
printf 'copies=%s\ntitle=%s\noptions=%s\n' "$4" "$3" "$5" > "$out/job-$1.metatmp"
mv "$out/job-$1.metatmp" "$out/job-$1.meta"
exit 0
)";

bool writeFile(const QString& path, const QByteArray& data, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.close();
    return permissions == QFileDevice::Permissions{} || file.setPermissions(permissions);
}

void setEnv(const char* name, const QByteArray& value, QByteArray& saved, bool& had)
{
    had = qEnvironmentVariableIsSet(name);
    saved = qgetenv(name);
    qputenv(name, value);
}

void restoreEnv(const char* name, const QByteArray& saved, bool had)
{
    if (had)
        qputenv(name, saved);
    else
        qunsetenv(name);
}

bool acceptsConnections(const QString& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    if (size_t(path.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

QString findCupsd()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

// Folders of servers whose test was killed: no cupsd runs in them any more (cupsd keeps its
// pid file in the state folder while it runs), and they are older than any test.
void removeStaleServers(const QString& own)
{
    const QDir tmp(QStringLiteral("/tmp"));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-30 * 60);
    for (const QFileInfo& folder : tmp.entryInfoList({QStringLiteral("vellomar-cups-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.absoluteFilePath() == own || folder.lastModified() > old || !folder.isWritable())
            continue;
        QFile pidFile(folder.absoluteFilePath() + QStringLiteral("/state/cupsd.pid"));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
            if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))
                continue;
        }
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

} // namespace

CupsServer::CupsServer(Queues queues) : dir_(QStringLiteral("/tmp/vellomar-cups-XXXXXX"))
{
    // A short folder name: the socket path must fit into a sockaddr_un.
    if (!dir_.isValid()) {
        ADD_FAILURE() << "no temporary folder for cupsd";
        return;
    }
    removeStaleServers(dir_.path());
    const QString cupsd = findCupsd();
    if (cupsd.isEmpty()) {
        ADD_FAILURE() << "cupsd is not installed (scripts/install-deps installs cups-daemon)";
        return;
    }
    // cupsd and its backends run as the user the test runs as (root in CI) and insist that
    // the files they run are not writable by others.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    writeConfiguration(queues);

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProgram(cupsd);
    cupsd_->setArguments({QStringLiteral("-f"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("root/cupsd.conf")),
                          QStringLiteral("-s"), dir_.filePath(QStringLiteral("root/cups-files.conf"))});
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    cupsd_->setStandardOutputFile(dir_.filePath(QStringLiteral("log/stdout")));
    cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_->start();
    if (!cupsd_->waitForStarted(10000)) {
        ADD_FAILURE() << "cupsd did not start: " << cupsd_->errorString().toStdString();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (!acceptsConnections(socketPath())) {
        if (timer.elapsed() > 20000 || cupsd_->state() != QProcess::Running) {
            ADD_FAILURE() << "cupsd does not answer on " << socketPath().toStdString() << "\n" << log().toStdString();
            return;
        }
        QThread::msleep(50);
    }
    setEnv("CUPS_SERVER", QFile::encodeName(socketPath()), savedServer_, hadServer_);
    setEnv("PRINTER", queueName().toUtf8(), savedPrinter_, hadPrinter_);
    cupsSetServer(nullptr);  // libcups keeps the server it found; look again
    started_ = true;
}

CupsServer::~CupsServer()
{
    if (started_) {
        restoreEnv("CUPS_SERVER", savedServer_, hadServer_);
        restoreEnv("PRINTER", savedPrinter_, hadPrinter_);
        cupsSetServer(nullptr);
    }
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
}

QString CupsServer::socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }

void CupsServer::writeConfiguration(Queues queues)
{
    const QDir root(dir_.path());
    for (const char* folder : {"root", "root/ppd", "root/ssl", "spool", "cache", "state", "log", "bin", "bin/backend", "out"})
        root.mkpath(QString::fromLatin1(folder));
    QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root.filePath(QStringLiteral("bin/daemon")));
    writeFile(root.filePath(QStringLiteral("bin/backend/vellomartest")), kBackend,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray d = QFile::encodeName(dir_.path());
    writeFile(root.filePath(QStringLiteral("root/cupsd.conf")),
              "Listen " + d + "/cups.sock\n"
              "LogLevel info\n"
              "Browsing No\n"
              "BrowseLocalProtocols none\n"
              "WebInterface No\n"
              "DefaultAuthType None\n"
              "MaxJobs 0\n"
              "PreserveJobHistory Yes\n"
              "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
              "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n");
    writeFile(root.filePath(QStringLiteral("root/cups-files.conf")),
              "ServerRoot " + d + "/root\n"
              "ServerBin " + d + "/bin\n"
              "RequestRoot " + d + "/spool\n"
              "TempDir " + d + "/spool\n"
              "CacheDir " + d + "/cache\n"
              "StateDir " + d + "/state\n"
              "ServerKeychain " + d + "/root/ssl\n"
              "CreateSelfSignedCerts no\n"
              "Printcap " + d + "/printcap\n"
              "ErrorLog " + d + "/log/error_log\n"
              "AccessLog " + d + "/log/access_log\n"
              "PageLog " + d + "/log/page_log\n"
              "DataDir /usr/share/cups\n"
              "DocumentRoot /usr/share/cups/doc-root\n"
              "Sandboxing Relaxed\n");
    QByteArray printers;
    if (queues == Queues::One)
        printers = "<DefaultPrinter " + queueName().toUtf8() +
                   ">\n"
                   "Info Vellomar test queue\n"
                   "DeviceURI vellomartest:" + d + "/out\n"
                   "State Idle\n"
                   "Accepting Yes\n"
                   "Shared No\n"
                   "</DefaultPrinter>\n";
    writeFile(root.filePath(QStringLiteral("root/printers.conf")), printers);
}

int CupsServer::jobCount() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

std::vector<SpooledJob> CupsServer::waitForJobs(int n, int timeoutMs) const
{
    const QDir out(dir_.filePath(QStringLiteral("out")));
    QElapsedTimer timer;
    timer.start();
    while (int(out.entryList({QStringLiteral("job-*.meta")}, QDir::Files).size()) < n && timer.elapsed() < timeoutMs)
        QThread::msleep(100);
    QStringList metas = out.entryList({QStringLiteral("job-*.meta")}, QDir::Files);
    std::vector<SpooledJob> jobs;
    for (const QString& meta : metas) {
        SpooledJob job;
        job.id = meta.mid(4, meta.size() - 9).toInt();
        QFile file(out.filePath(meta));
        file.open(QIODevice::ReadOnly);
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("copies="))
                job.copies = line.mid(7).toInt();
            else if (line.startsWith("title="))
                job.title = QString::fromUtf8(line.mid(6));
            else if (line.startsWith("options="))
                job.options = QString::fromUtf8(line.mid(8));
        }
        QFile data(out.filePath(QStringLiteral("job-%1.data").arg(job.id)));
        data.open(QIODevice::ReadOnly);
        job.data = data.readAll();
        jobs.push_back(std::move(job));
    }
    std::sort(jobs.begin(), jobs.end(), [](const SpooledJob& a, const SpooledJob& b) { return a.id < b.id; });
    if (int(jobs.size()) > n)
        jobs.resize(size_t(n));
    return jobs;
}

QString CupsServer::log() const
{
    QFile file(dir_.filePath(QStringLiteral("log/error_log")));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().right(8000));
}

NoCupsServer::NoCupsServer()
{
    had_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    saved_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath(QStringLiteral("no-server.sock"))));
    cupsSetServer(nullptr);
}

NoCupsServer::~NoCupsServer()
{
    restoreEnv("CUPS_SERVER", saved_, had_);
    cupsSetServer(nullptr);
}

} // namespace testsupport
