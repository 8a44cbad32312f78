#pragma once
// A child process in its own process group, with an optional line channel on its stdin and
// stdout. Reads are bounded by a timeout, writes never raise SIGPIPE, and the whole group
// (a launcher script and whatever it execs or forks) can be killed at once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace ppt::bridge {

class ChildProcess {
public:
    struct Command {
        QString program;           // full path
        QStringList arguments;     // argv[1..]
        bool lineChannel = false;  // stdin/stdout connected to us; else both /dev/null
        QString errorLog;          // stderr appended here; empty: /dev/null
        pid_t joinGroup = 0;       // 0: a new process group led by the child
        QStringList environment;   // "NAME=value" set for the child over ours
    };

    enum class Read { Line, Timeout, Closed };

    ChildProcess() = default;
    ~ChildProcess();  // kills the group and reaps the child
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Returns false (with errno's text in *error) when the program cannot be started. The child
    // is killed when this process ends, however it ends (or, strictly, when the thread that
    // started it ends: start it from a thread that outlives it).
    bool start(const Command& command, QString* error);

    pid_t pid() const { return pid_; }
    pid_t group() const { return group_; }
    bool started() const { return pid_ > 0; }
    // True while the child has not exited (reaps it when it has).
    bool running();
    int exitCode() const { return exitCode_; }

    // One line of the child's stdout, without its newline.
    Read readLine(QByteArray* line, int timeoutMs);
    bool writeLine(const QByteArray& line);

    void signalGroup(int signal);
    // Waits for the child to exit; true when it did within the time.
    bool waitForExit(int timeoutMs);
    // SIGKILL to the group, then reaps the child.
    void kill();

private:
    void closeChannel();

    pid_t pid_ = -1;
    pid_t group_ = -1;
    int channel_ = -1;  // our end of the socket pair on the child's stdin/stdout
    int exitCode_ = -1;
    QByteArray buffer_;
};

} // namespace ppt::bridge
