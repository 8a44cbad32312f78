#pragma once
// A private CUPS server for printing tests: cupsd runs in the foreground as a child of the
// test (and dies with it), with its own configuration, spool and state in a temporary folder,
// listening on a socket in that folder only. Its one queue, "vellomar-test", is the server's
// default; a small backend writes every job it receives into the folder, with the copies,
// title and options CUPS handed it. While the object lives, CUPS_SERVER and PRINTER point
// this process (and its children) at it; the previous values come back when it goes.
//
//   CupsServer cups;                 // one queue
//   ... print ...
//   auto jobs = cups.waitForJobs(2);
//   jobs[0].copies, jobs[0].data (the document as the printer got it)

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class QProcess;

namespace testsupport {

struct SpooledJob {
    int id = 0;
    int copies = 0;
    QString title;
    QString options;  // as the backend got them: "collate print-color-mode=color ..."
    QByteArray data;
};

class CupsServer {
public:
    enum class Queues { One, None };
    // Starts cupsd; a failure to start fails the current test (check started()).
    explicit CupsServer(Queues queues = Queues::One);
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool started() const { return started_; }
    QString socketPath() const;
    static QString queueName() { return QStringLiteral("vellomar-test"); }

    // Jobs the server knows of, completed or not.
    int jobCount() const;
    // The first n jobs written by the backend, in job order; fewer when they do not all
    // arrive within the timeout.
    std::vector<SpooledJob> waitForJobs(int n, int timeoutMs = 60000) const;
    // The server's log, for failure messages.
    QString log() const;

private:
    void writeConfiguration(Queues queues);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    bool started_ = false;
    QByteArray savedServer_, savedPrinter_;
    bool hadServer_ = false, hadPrinter_ = false;
};

// Points this process at a CUPS server that does not exist (so there are no printers) for
// the object's lifetime.
class NoCupsServer {
public:
    NoCupsServer();
    ~NoCupsServer();

private:
    QTemporaryDir dir_;
    QByteArray saved_;
    bool had_ = false;
};

} // namespace testsupport
