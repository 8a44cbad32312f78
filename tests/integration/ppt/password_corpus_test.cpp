// Open and modify passwords on every good presentation of the corpus, checked by tools that
// share no code with the engine: msoffcrypto-tool decrypts what Save encrypted (and refuses a
// wrong password), ooxml-check finds no new error in the decrypted package, and LibreOffice
// opens the encrypted file with its password and the modify-protected one read-only.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ppt/om/application.h"
#include "ppt/om/document_properties.h"
#include "support/corpus.h"
#include "support/package_builder.h"

using namespace testsupport;

namespace {

// Mixes upper and lower case, a space, Chinese characters and punctuation, so both sides must
// agree on the encoding of the password beyond ASCII.
const QString kPassword = QStringLiteral("Vellomar 密码 1!");

QString checkerScript() { return QStringLiteral(VELLOMAR_TEST_SOURCE_DIR "/integration/ppt/lo_open_check.py"); }

QString ooxmlCheck()
{
    // A variable that is set but empty counts as not set. The fallback path is only built here,
    // not looked for, so callers test that the file exists before running it.
    const QString configured = qEnvironmentVariable("VELLOMAR_OOXML_CHECK");
    if (!configured.isEmpty())
        return configured;
    return QDir(corpusDir()).absoluteFilePath(QStringLiteral("../ooxml/ooxml-check"));
}

// Returns the program's exit code, or -1 when it does not start, runs out of time or crashes. On a
// failed start or a timeout the output string is left as it was. Otherwise it holds all of
// standard output followed by all of standard error, not interleaved.
int run(const QString& program, const QStringList& args, QString* output = nullptr, int timeoutMs = 600'000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every entry of a zip but the extended properties, whose counts Save refreshes.
std::map<std::string, std::string> entriesBesidesCounts(const QString& path)
{
    // Keyed by entry name, so two packages compare equal even if their entries are stored in a
    // different order.
    std::map<std::string, std::string> result;
    for (const ZipItem& item : readZip(path))
        if (item.name != "docProps/app.xml")
            result[item.name] = item.data;
    return result;
}

struct LoResult {
    bool loaded = false;
    // Stays -1 when the script reports no slide count, which keeps that case apart from a
    // presentation with 0 slides.
    int slides = -1;
    bool readOnly = false;
};

// LibreOffice's view of each (file, password) pair, from one office session.
std::vector<LoResult> openInLibreOffice(const QString& workDir, const std::vector<std::pair<QString, QString>>& files)
{
    // The script receives its work folder and then file and password in turn. An empty password is
    // still passed as an argument of its own; dropping it would shift every pair after it.
    QStringList args{checkerScript(), workDir};
    for (const auto& [file, password] : files)
        args << file << password;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    // Twenty minutes for the whole batch. The result is not looked at here: if the script stops
    // early, lines are missing and the caller's size check fails.
    p.waitForFinished(1'200'000);
    std::vector<LoResult> results;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        // Each non-blank line becomes one result, in the order printed. A line that is not a JSON
        // object yields an empty object, and so a result with loaded false and slides -1.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        results.push_back({o.value("loaded").toBool(), o.value("slides").toInt(-1), o.value("readOnly").toBool()});
    }
    return results;
}

bool haveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("msoffcrypto-tool")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           QFileInfo::exists(QStringLiteral("/usr/bin/python3"));
}

TEST(PasswordCorpus, EncryptedAndModifyProtectedFilesOpenElsewhere)
{
    if (!haveTools())
        GTEST_SKIP() << "msoffcrypto-tool, soffice or python3 missing";
    const QStringList originals = goodPresentations();
    ASSERT_FALSE(originals.isEmpty());
    QTemporaryDir dir;
    auto app = ppt::createApplication();
    std::vector<std::pair<QString, QString>> toOpen;
    for (const QString& original : originals) {
        SCOPED_TRACE(original.toStdString());
        const QString name = QFileInfo(original).completeBaseName();
        const QString suffix = QFileInfo(original).suffix();
        // The suffix stays last, so deck.pptx becomes deck.locked.pptx and keeps its file type.
        // The two kinds of password go on separate copies, so each is tested alone.
        const QString locked = dir.filePath(name + QStringLiteral(".locked.") + suffix);
        const QString guarded = dir.filePath(name + QStringLiteral(".guarded.") + suffix);
        ASSERT_TRUE(QFile::copy(original, locked));
        ASSERT_TRUE(QFile::copy(original, guarded));

        ppt::Presentation p = app->Presentations().Open(locked, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        p.setPassword(kPassword);
        p.Save();
        p.Close();
        ppt::Presentation q = app->Presentations().Open(guarded, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        q.setWritePassword(kPassword);
        q.Save();
        q.Close();

        const QString decrypted = dir.filePath(name + QStringLiteral(".decrypted.") + suffix);
        // Fatal on failure, because the comparisons below read the decrypted file.
        ASSERT_EQ(run(QStringLiteral("msoffcrypto-tool"), {QStringLiteral("-p"), kPassword, locked, decrypted}), 0);
        EXPECT_EQ(entriesBesidesCounts(decrypted), entriesBesidesCounts(original));
        // This password differs from the right one only in its first letter, v for V, so a check
        // that ignored case would be caught.
        EXPECT_NE(run(QStringLiteral("msoffcrypto-tool"),
                      {QStringLiteral("-p"), QStringLiteral("vellomar 密码 1!"), locked, dir.filePath("wrong")}),
                  0);
        if (QFileInfo::exists(ooxmlCheck())) {
            QString report;
            EXPECT_EQ(run(ooxmlCheck(), {original, decrypted}, &report), 0) << report.toStdString();
            EXPECT_EQ(run(ooxmlCheck(), {original, guarded}, &report), 0) << report.toStdString();
        }
        // Four entries per original, in an order the loop at the end relies on: the plain
        // original, the encrypted copy with its password, the same copy with a wrong one, and the
        // modify-protected copy without any.
        toOpen.push_back({original, QString()});
        toOpen.push_back({locked, kPassword});
        toOpen.push_back({locked, QStringLiteral("wrong")});
        toOpen.push_back({guarded, QString()});
    }

    const std::vector<LoResult> seen = openInLibreOffice(dir.path(), toOpen);
    // Must hold before the loop, which reads up to seen[i + 3] and matches results to files by
    // position only.
    ASSERT_EQ(seen.size(), toOpen.size());
    // Steps through the groups of four: for the second presentation i is 4, and entries 5, 6 and 7
    // are its three protected variants.
    for (std::size_t i = 0; i < seen.size(); i += 4) {
        SCOPED_TRACE(toOpen[i].first.toStdString());
        const LoResult& original = seen[i];
        if (!original.loaded)
            continue;  // nothing to compare with
        EXPECT_TRUE(seen[i + 1].loaded);
        EXPECT_EQ(seen[i + 1].slides, original.slides);
        EXPECT_FALSE(seen[i + 2].loaded);
        EXPECT_TRUE(seen[i + 3].loaded);
        EXPECT_EQ(seen[i + 3].slides, original.slides);
        EXPECT_TRUE(seen[i + 3].readOnly);
        // The counterpart of the line above: the untouched original must not be read-only, which
        // shows that the modify password made the difference.
        EXPECT_FALSE(original.readOnly);
    }
}

} // namespace
