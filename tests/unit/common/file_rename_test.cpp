#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "common/file_rename.h"
#include "common/module1.h"
#include "support/temp_dir.h"

using common::RenameOutcome;

namespace {

class RenameFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    QString path(const QByteArray& rawName) const { return temp_.path() + "/" + Module1::fromNativePath(rawName); }
    void create(const QByteArray& rawName, const QByteArray& content) { ASSERT_FALSE(temp_.createFile(rawName, content).isEmpty()); }
    QByteArray content(const QByteArray& rawName) const
    {
        const int fd = ::open((QFile::encodeName(temp_.path()) + "/" + rawName).constData(), O_RDONLY);
        if (fd < 0)
            return "<missing>";
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        return QByteArray(buffer, int(n));
    }
    testsupport::TempDir temp_;
};

TEST_F(RenameFolder, RenamesAndKeepsBytesThatAreNotUtf8)
{
    create("\xB1\xA8\xB8\xE6.ppt", "gbk");
    const auto result = common::renameNoReplace(path("\xB1\xA8\xB8\xE6.ppt"), path("new-\xB1\xA8\xB8\xE6.ppt"));
    EXPECT_EQ(result.outcome, RenameOutcome::Renamed);
    EXPECT_EQ(content("new-\xB1\xA8\xB8\xE6.ppt"), "gbk");
    EXPECT_EQ(content("\xB1\xA8\xB8\xE6.ppt"), "<missing>");
}

TEST_F(RenameFolder, NeverReplacesAnExistingName)
{
    create("a.ppt", "a");
    create("b.ppt", "b");
    create(".hidden.ppt", "h");
    ASSERT_FALSE(temp_.createFolder("dir.ppt").isEmpty());
    for (const QByteArray& target : {QByteArray("b.ppt"), QByteArray(".hidden.ppt"), QByteArray("dir.ppt")}) {
        const auto result = common::renameNoReplace(path("a.ppt"), path(target));
        EXPECT_EQ(result.outcome, RenameOutcome::Exists) << target.constData();
    }
    EXPECT_EQ(content("a.ppt"), "a");
    EXPECT_EQ(content("b.ppt"), "b");
    EXPECT_EQ(content(".hidden.ppt"), "h");
}

TEST_F(RenameFolder, FailuresLeaveTheFileAlone)
{
    create("a.ppt", "a");
    EXPECT_EQ(common::renameNoReplace(path("missing.ppt"), path("x.ppt")).outcome, RenameOutcome::Failed);
    // A NUL would make the kernel see a shorter, other name.
    const QString withNul = path("a") + QChar(0) + QStringLiteral(".ppt");
    EXPECT_EQ(common::renameNoReplace(path("a.ppt"), withNul).outcome, RenameOutcome::Failed);
    EXPECT_EQ(content("a.ppt"), "a");
    EXPECT_EQ(content("a"), "<missing>");

    if (::geteuid() != 0) { // root may write anywhere
        ASSERT_FALSE(temp_.createFolder("locked").isEmpty());
        create("locked/c.ppt", "c");
        ::chmod(QFile::encodeName(path("locked")).constData(), 0500);
        const auto result = common::renameNoReplace(path("locked/c.ppt"), path("locked/d.ppt"));
        EXPECT_EQ(result.outcome, RenameOutcome::Failed);
        EXPECT_EQ(common::renameFailureReason(result.error), QStringLiteral("没有权限"));
        ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
    }
}

TEST_F(RenameFolder, CaseChangeRenamesAndNeverReplacesAnotherFile)
{
    create("Report.PPT", "r");
    EXPECT_EQ(common::renameCase(path("Report.PPT"), path("REPORT.ppt")).outcome, RenameOutcome::Renamed);
    EXPECT_EQ(content("REPORT.ppt"), "r");

    // Another file under the new spelling (a case-sensitive file system), and a second
    // name of the same file: neither is replaced, the file keeps its name.
    create("other.ppt", "o");
    create("OTHER.ppt", "O");
    EXPECT_EQ(common::renameCase(path("other.ppt"), path("OTHER.ppt")).outcome, RenameOutcome::Exists);
    ASSERT_EQ(::link(QFile::encodeName(path("REPORT.ppt")).constData(), QFile::encodeName(path("report.ppt")).constData()), 0);
    EXPECT_EQ(common::renameCase(path("REPORT.ppt"), path("report.ppt")).outcome, RenameOutcome::Exists);
    EXPECT_EQ(content("other.ppt"), "o");
    EXPECT_EQ(content("OTHER.ppt"), "O");
    EXPECT_EQ(content("REPORT.ppt"), "r");
    EXPECT_EQ(content("report.ppt"), "r");
}

} // namespace
