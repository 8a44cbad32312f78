#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "ppt/bridge/scratch_dir.h"

namespace {

class ScopedTempPath {
public:
    explicit ScopedTempPath(const QString& path) : old_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(path)); }
    ~ScopedTempPath() { qputenv("TMPDIR", old_); }

private:
    QByteArray old_;
};

void makeFolder(const QDir& temp, const QString& name, bool withOwner, int ageSeconds = 0)
{
    ASSERT_TRUE(temp.mkdir(name));
    const QDir dir(temp.filePath(name));
    QFile profile(dir.filePath("profile.xcu"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    if (withOwner) {
        QFile owner(dir.filePath(".owner"));
        ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
    }
    if (ageSeconds > 0) {
        const utimbuf old{std::time(nullptr) - ageSeconds, std::time(nullptr) - ageSeconds};
        ::utime(QFile::encodeName(temp.filePath(name)).constData(), &old);
    }
}

TEST(ScratchDir, FoldersOfAKilledProcessGoThoseInUseStay)
{
    QTemporaryDir tmp;
    const ScopedTempPath scoped(tmp.path());
    const QDir temp(tmp.path());
    makeFolder(temp, "vellomar-lo-killed", true);               // owner gone, lock free
    makeFolder(temp, "vellomar-ppt-killed", true);
    makeFolder(temp, "vellomar-ppt-old", false, 3600);          // an old folder without owner file
    makeFolder(temp, "vellomar-ppt-fresh", false);              // may just have been made
    makeFolder(temp, "vellomar-gone-ppt-cut", false);           // a removal cut short
    makeFolder(temp, "someone-else", true);                     // not ours
    ppt::bridge::ScratchDir live(QStringLiteral("lo"));
    ASSERT_TRUE(live.isValid());
    ASSERT_TRUE(live.path().startsWith(temp.filePath("vellomar-lo-")));

    ppt::bridge::removeStaleScratchDirs();
    QStringList left = temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    QStringList expected = {QStringLiteral("someone-else"), QStringLiteral("vellomar-ppt-fresh"),
                            QDir(live.path()).dirName()};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(QDir(live.path()).filePath(".owner")));
}

TEST(ScratchDir, GoesWithItsOwnerAndLeavesNothingBehind)
{
    QTemporaryDir tmp;
    const ScopedTempPath scoped(tmp.path());
    {
        ppt::bridge::ScratchDir dir(QStringLiteral("ppt"));
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath("working.pptx"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

} // namespace
