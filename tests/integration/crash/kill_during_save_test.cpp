// A program killed outright (kill -9) while it saves presentations: every file is then its old
// or its new self, complete, with nothing beside it; no LibreOffice of the killed program keeps
// running; and the next start removes the temporary folders it had.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <random>

#include "ppt/om/application.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"
#include "support/corpus.h"
#include "support/package_builder.h"

namespace {

// The smallest files of a list that the engine (and for .ppt, LibreOffice) opens with slides.
QStringList smallestOpening(QStringList files, int count)
{
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).size() < QFileInfo(b).size(); });
    QStringList chosen;
    auto app = ppt::createApplication();
    for (const QString& f : files) {
        if (chosen.size() == count)
            break;
        try {
            ppt::Presentation p = app->Presentations().Open(f, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            if (p.Slides().Count() > 0)
                chosen << f;
            p.Close();
        } catch (const ppt::AutomationError&) {
        }
    }
    app->Quit();
    return chosen;
}

// Processes whose command line names path (LibreOffice started with a profile under it).
QStringList processesNaming(const QString& path)
{
    QStringList found;
    const QByteArray needle = QFile::encodeName(path);
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (pid.toInt() <= 0)
            continue;
        QFile cmdline("/proc/" + pid + "/cmdline");
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found << pid;
    }
    return found;
}

QStringList processesNamingAfter(const QString& path, int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    QStringList left = processesNaming(path);
    while (!left.isEmpty() && timer.elapsed() < waitMs) {
        QThread::msleep(100);
        left = processesNaming(path);
    }
    return left;
}

// Each part of the package reads back whole (checksums included).
void expectCompletePackage(const QString& path)
{
    try {
        const auto package = ppt::opc::Package::open(QFile::encodeName(path).toStdString());
        for (ppt::opc::Part* part : package->parts())
            part->bytes();
    } catch (const ppt::opc::PackageError& e) {
        ADD_FAILURE() << path.toStdString() << ": " << e.what();
    }
    EXPECT_FALSE(testsupport::readZip(path).empty()) << path.toStdString();
}

TEST(KillDuringSave, EveryFileIsOldOrNewNothingStrayNoOfficeLeft)
{
    QStringList pptx;
    for (const QString& f : testsupport::goodPresentations())
        if (f.endsWith(".pptx"))
            pptx << f;
    QStringList ppt;
    for (const QString& f : QDir(testsupport::corpusDir() + "/legacy").entryList({"*.ppt"}, QDir::Files))
        ppt << testsupport::corpusDir() + "/legacy/" + f;
    const QStringList sources = smallestOpening(pptx, 2) + smallestOpening(ppt, 1);
    ASSERT_GE(sources.size(), 2);

    QTemporaryDir tmp;  // the killed program's temporary directory
    QTemporaryDir work;
    QStringList names;
    for (const QString& s : sources) {
        const QString name = QFileInfo(s).fileName();
        ASSERT_TRUE(QFile::copy(s, work.filePath(name)));
        QFile::setPermissions(work.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
        names << name;
    }
    names.sort();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp.path());
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMs(200, 6000);
    constexpr int kKills = 10;
    int duringSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        QProcess loop;
        loop.setProcessEnvironment(env);
        loop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        loop.start(VELLOMAR_SAVE_LOOP, {work.path()});
        ASSERT_TRUE(loop.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        loop.kill();  // SIGKILL
        ASSERT_TRUE(loop.waitForFinished());
        const QList<QByteArray> lines = loop.readAllStandardOutput().split('\n');
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->isEmpty())
                continue;
            duringSave += it->startsWith("saving ") ? 1 : 0;
            EXPECT_FALSE(it->startsWith("failed")) << it->toStdString();
            break;
        }

        EXPECT_EQ(processesNamingAfter(tmp.path(), 3000), QStringList()) << "LibreOffice outlived the killed program";
        QStringList present = QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        present.sort();
        EXPECT_EQ(present, names);
        for (const QString& name : names)
            if (name.endsWith(".pptx"))
                expectCompletePackage(work.filePath(name));
    }
    std::printf("%d of %d kills came during a save\n", duringSave, kKills);

    // The next start removes the folders the killed runs left in the temporary directory.
    QProcess start;
    start.setProcessEnvironment(env);
    start.start(VELLOMAR_SAVE_LOOP, {"--start"});
    ASSERT_TRUE(start.waitForFinished());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // The legacy files are whole too: LibreOffice opens them.
    auto app = ppt::createApplication();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        if (!name.endsWith(".ppt"))
            continue;
        ppt::Presentation p = app->Presentations().Open(work.filePath(name), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        EXPECT_GT(p.Slides().Count(), 0);
        p.Close();
    }
    app->Quit();
}

} // namespace
