// Summary properties written into every good presentation of the corpus read back the same
// with the engine and with LibreOffice; a legacy .ppt refuses a password instead of being
// saved without one.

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

QString checkerScript() { return QStringLiteral(VELLOMAR_TEST_SOURCE_DIR "/integration/ppt/lo_open_check.py"); }

// Looks for soffice on the search path but for Python at the fixed place from which the test
// starts it.
bool haveLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           QFileInfo::exists(QStringLiteral("/usr/bin/python3"));
}

QString ooxmlCheck()
{
    // An empty variable counts as unset. The default path may not exist, so the test checks for
    // the file and leaves out the package check without it.
    const QString configured = qEnvironmentVariable("VELLOMAR_OOXML_CHECK");
    return configured.isEmpty() ? QDir(corpusDir()).absoluteFilePath(QStringLiteral("../ooxml/ooxml-check")) : configured;
}

// Property names as the engine looks them up, with the value to write. The subject holds &, < and
// >, which must be escaped in XML and come back unescaped; the Chinese text covers the encoding.
// The engine is asked for all nine, LibreOffice for four of them.
const std::vector<std::pair<QString, QString>> kValues = {
    {"Title", "批量 标题"},   {"Subject", "主题 & <更多>"}, {"Author", "作者甲"},
    {"Category", "类别"},     {"Keywords", "关键字"},       {"Comments", "备注"},
    {"Manager", "经理"},      {"Company", "单位"},          {"Hyperlink base", "http://example.com/base/"},
};

TEST(PropertiesCorpus, WrittenPropertiesReadBackWithTheEngineAndLibreOffice)
{
    const QStringList originals = goodPresentations();
    ASSERT_FALSE(originals.isEmpty());
    QTemporaryDir dir;
    auto app = ppt::createApplication();
    QStringList written;
    for (const QString& original : originals) {
        SCOPED_TRACE(original.toStdString());
        const QString copy = dir.filePath(QFileInfo(original).fileName());
        ASSERT_TRUE(QFile::copy(original, copy));
        // Without write permission, which a copy of a read-only corpus file may lack, Save could
        // not replace the file.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        ppt::Presentation p = app->Presentations().Open(copy, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        for (const auto& [name, value] : kValues)
            p.BuiltInDocumentProperties().Item(name).setValue(value);
        // Marks the presentation as changed, so that Save has something to write whatever the
        // property writes did to that flag.
        p.setSaved(ppt::msoFalse);
        p.Save();
        p.Close();
        // A fresh read-only open, so the values come from the saved file and not from the object
        // that set them.
        ppt::Presentation again = app->Presentations().Open(copy, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
        for (const auto& [name, value] : kValues)
            EXPECT_EQ(again.BuiltInDocumentProperties().Item(name).Value().toString(), value) << name.toStdString();
        // Zero is allowed, since a presentation may have no slides.
        EXPECT_GE(again.BuiltInDocumentProperties().Item("Number of slides").Value().toInt(), 0);
        again.Close();
        if (QFileInfo::exists(ooxmlCheck())) {
            QProcess check;
            check.start(ooxmlCheck(), {original, copy});
            // Fatal after five minutes, as the exit code means nothing until the process has
            // ended.
            ASSERT_TRUE(check.waitForFinished(300'000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        }
        // Collected for one LibreOffice run after the loop, which saves starting the office for
        // every file; the temporary folder has to live until then.
        written << copy;
    }
    // Comes after the engine's checks on purpose: without LibreOffice those have still run, and
    // their failures still count.
    if (!haveLibreOffice())
        GTEST_SKIP() << "soffice or python3 missing";
    QStringList args{checkerScript(), dir.path()};
    // The script expects a password after each file, so an empty one is passed to keep the pairs
    // aligned.
    for (const QString& f : written)
        args << f << QString();
    QProcess lo;
    lo.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(lo.waitForFinished(1'200'000));
    int checked = 0;
    for (const QByteArray& line : lo.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        SCOPED_TRACE(o.value("file").toString().toStdString());
        ASSERT_TRUE(o.value("loaded").toBool());
        EXPECT_EQ(o.value("title").toString(), QStringLiteral("批量 标题"));
        EXPECT_EQ(o.value("subject").toString(), QStringLiteral("主题 & <更多>"));
        EXPECT_EQ(o.value("author").toString(), QStringLiteral("作者甲"));
        // LibreOffice's description is the property the engine calls Comments.
        EXPECT_EQ(o.value("description").toString(), QStringLiteral("备注"));
        ++checked;
    }
    // Without this count, a script that printed nothing would pass, because the loop above would
    // have no line to check.
    EXPECT_EQ(checked, written.size());
}

TEST(PropertiesCorpus, LegacyPresentationRefusesPasswordsAndKeepsItsBytes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice missing";
    // Sorted by name, so the file taken below stays the same from run to run.
    const QStringList legacy = QDir(corpusDir() + "/legacy").entryList({"*.ppt"}, QDir::Files, QDir::Name);
    if (legacy.isEmpty())
        GTEST_SKIP() << "no legacy presentation in the corpus";
    QTemporaryDir dir;
    const QString copy = dir.filePath(legacy.first());
    ASSERT_TRUE(QFile::copy(corpusDir() + "/legacy/" + legacy.first(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    // Taken before the engine first opens the file, so any later write to it shows up as a
    // difference.
    const std::string before = fileBytes(copy);
    auto app = ppt::createApplication();
    // Round 0 tries the password to open, round 1 the password to modify. Each round opens the
    // file anew, so the second does not start from the state the first refusal left behind.
    for (int kind = 0; kind < 2; ++kind) {
        ppt::Presentation p = app->Presentations().Open(copy, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        try {
            kind == 0 ? p.setPassword("pw") : p.setWritePassword("pw");
            ADD_FAILURE() << "the password was accepted";
        } catch (const ppt::AutomationError& e) {
            // The message has to name the file type, so that an unrelated error does not pass for
            // the refusal.
            EXPECT_TRUE(e.Description().contains(".ppt")) << e.Description().toStdString();
        }
        // The refusal must also hold for Save: writing the file now would store it without the
        // protection that was asked for. Closing must not write it either, which the byte
        // comparison below confirms.
        EXPECT_THROW(p.Save(), ppt::AutomationError);
        p.Close();
        EXPECT_EQ(fileBytes(copy), before);
    }
    app->Quit();
}

} // namespace
