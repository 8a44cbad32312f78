#include "base/native_path.h"
#include "ppt/bridge/child_process.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ppt::bridge {

namespace {
using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}
} // namespace

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const Command& command, QString* error)
{
    kill();
    exitCode_ = -1;
    buffer_.clear();
    auto fail = [&](int code) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return false;
    };

    int pair[2] = {-1, -1};
    if (command.lineChannel && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return fail(errno);
    // The child tells an exec failure through this pipe; a successful exec closes it.
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int code = errno;
        if (command.lineChannel) {
            ::close(pair[0]);
            ::close(pair[1]);
        }
        return fail(code);
    }

    // Everything the child needs is made before the fork: between fork and exec only
    // async-signal-safe calls are made (this process has other threads).
    const QByteArray program = fsnames::nativePath(command.program);
    std::vector<QByteArray> storage;
    storage.push_back(program);
    for (const QString& a : command.arguments)
        storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStorage;
    for (const QString& setting : command.environment)
        envStorage.push_back(setting.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& s : envStorage)
        envp.push_back(s.data());
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::size_t nameLength = eq ? static_cast<std::size_t>(eq - *e) + 1 : std::strlen(*e);
        const bool replaced = std::any_of(envStorage.begin(), envStorage.end(), [&](const QByteArray& s) {
            return s.size() >= qsizetype(nameLength) && std::strncmp(s.constData(), *e, nameLength) == 0;
        });
        if (!replaced)
            envp.push_back(*e);
    }
    envp.push_back(nullptr);
    const QByteArray logPath = command.errorLog.isEmpty() ? QByteArray("/dev/null") : fsnames::nativePath(command.errorLog);
    const pid_t parent = ::getpid();
    const pid_t group = command.joinGroup;
    const bool lineChannel = command.lineChannel;
    const int childEnd = pair[1];
    const int reportEnd = report[1];

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, group);
        // The child dies with this process, also when it is killed outright: nothing else
        // would end it, and a LibreOffice left running holds its profile and memory for ever.
        // A parent that died before the call is noticed by the changed parent id.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
            ::sigaction(sig, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (lineChannel) {
            ::dup2(childEnd, 0);
            ::dup2(childEnd, 1);
        } else {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        const int log = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0)
            ::dup2(log, 2);
        // Nothing of ours beyond the three standard streams (and the report pipe, closed by
        // exec) reaches the child.
        int reportFd = reportEnd;
        if (reportEnd != 3 && ::dup3(reportEnd, 3, O_CLOEXEC) == 3)
            reportFd = 3;
        if (::syscall(SYS_close_range, reportFd + 1, ~0u, 0) != 0)
            for (int fd = reportFd + 1; fd < 65536; ++fd)
                ::close(fd);
        for (int fd = 3; fd < reportFd; ++fd)
            ::close(fd);
        ::execve(program.constData(), argv.data(), envp.data());
        const int code = errno;
        (void)!::write(reportFd, &code, sizeof code);
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (command.lineChannel)
        ::close(pair[1]);
    if (pid < 0) {
        ::close(report[0]);
        if (command.lineChannel)
            ::close(pair[0]);
        return fail(forkError);
    }
    ::setpgid(pid, group);  // also here, so the group exists before anyone signals it
    int execError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == sizeof execError) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (command.lineChannel)
            ::close(pair[0]);
        return fail(execError);
    }
    pid_ = pid;
    group_ = group > 0 ? group : pid;
    channel_ = command.lineChannel ? pair[0] : -1;
    return true;
}

bool ChildProcess::running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0)
        return true;
    if (r == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return false;
}

ChildProcess::Read ChildProcess::readLine(QByteArray* line, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const qsizetype nl = buffer_.indexOf('\n');
        if (nl >= 0) {
            *line = buffer_.left(nl);
            buffer_.remove(0, nl + 1);
            return Read::Line;
        }
        if (channel_ < 0)
            return Read::Closed;
        pollfd p{channel_, POLLIN, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return Read::Timeout;
        char chunk[4096];
        const ssize_t got = ::read(channel_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            closeChannel();
            return Read::Closed;
        }
        buffer_.append(chunk, got);
    }
}

bool ChildProcess::writeLine(const QByteArray& line)
{
    if (channel_ < 0)
        return false;
    QByteArray data = line;
    data.append('\n');
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::send(channel_, p, size_t(left), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

void ChildProcess::signalGroup(int signal)
{
    if (group_ > 0)
        ::killpg(group_, signal);
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void ChildProcess::kill()
{
    closeChannel();
    if (group_ > 0) {
        // The group may outlive its leader (a launcher that forked the real program).
        ::killpg(group_, SIGKILL);
        group_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
}

void ChildProcess::closeChannel()
{
    if (channel_ >= 0) {
        ::close(channel_);
        channel_ = -1;
    }
}

} // namespace ppt::bridge
