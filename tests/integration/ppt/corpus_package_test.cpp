// Every presentation of the corpus through the engine's package layer: opened and saved
// without change it keeps every entry; rewritten part by part it still reads back (and
// LibreOffice still opens it); every broken or encrypted file is refused cleanly.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ppt/om/application.h"
#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"
#include "ppt/xml/document.h"
#include "support/corpus.h"
#include "support/corpus_params.h"
#include "support/package_builder.h"

using namespace testsupport;

namespace {

std::vector<std::string> filesUnder(const QString& sub, const QStringList& patterns)
{
    QStringList result;
    for (const QFileInfo& info : QDir(corpusDir() + "/" + sub).entryInfoList(patterns, QDir::Files, QDir::Name))
        result << info.absoluteFilePath();
    return paramPaths(result);
}

// A copy of a corpus file in a fresh temporary folder (tests never write into the corpus).
struct Copy {
    QTemporaryDir dir;
    QString path;
    explicit Copy(const std::string& file) : Copy(QString::fromStdString(file)) {}
    explicit Copy(const QString& original) : path(dir.filePath(QFileInfo(original).fileName()))
    {
        EXPECT_TRUE(QFile::copy(original, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
};

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A corpus file as the parameter of a test.
class CorpusFileTest : public testing::TestWithParam<std::string> {
protected:
    QString param() const { return QString::fromStdString(GetParam()); }
};

class GoodPresentation : public CorpusFileTest {};

TEST_P(GoodPresentation, SavedWithoutChangeKeepsEveryEntry)
{
    const Copy copy(GetParam());
    const std::vector<ZipItem> before = readZip(param());
    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(copy.path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    p.Save();
    p.Close();
    app->Quit();
    const std::vector<ZipItem> after = readZip(copy.path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_TRUE(after[i].data == before[i].data) << before[i].name;
        EXPECT_TRUE(after[i].compressed == before[i].compressed) << before[i].name << " was recompressed";
    }
    EXPECT_TRUE(temporaryFilesIn(copy.dir.path()).isEmpty());
}

// Converts file to PDF with LibreOffice; true when a non-empty PDF came out.
bool libreOfficeConverts(const QString& file, const QString& outDir)
{
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                   QStringLiteral("--outdir"), outDir, file});
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        soffice.waitForFinished();
        return false;
    }
    const QFileInfo pdf(outDir + "/" + QFileInfo(file).completeBaseName() + ".pdf");
    return soffice.exitCode() == 0 && pdf.exists() && pdf.size() > 0;
}

TEST_P(GoodPresentation, EveryXmlPartRewrittenStillReadsBackAndOpensInLibreOffice)
{
    const Copy copy(GetParam());
    std::map<std::string, std::string> written;
    {
        auto package = ppt::opc::Package::open(fsPath(copy.path));
        for (ppt::opc::Part* part : package->parts()) {
            if (!part->contentType().ends_with("xml"))
                continue;
            // A part that does not parse (031.pptx has an empty custom XML item) is copied as it is.
            try {
                part->xml();
            } catch (const ppt::opc::PackageError&) {
                continue;
            }
            part->markChanged();
            written[part->name().str()] = part->bytes();
        }
        package->save();
    }
    const auto reread = ppt::opc::Package::open(fsPath(copy.path));
    for (const auto& [name, bytes] : written) {
        ppt::opc::Part* part = reread->part(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(part->bytes() == bytes) << name;
        // The serialised form is stable: parsing and writing it again changes nothing.
        EXPECT_TRUE(ppt::xml::serialize(part->xml()) == bytes) << name;
    }
    const std::vector<ZipItem> original = readZip(param());
    for (const ZipItem& item : original) {
        ppt::opc::Part* part = reread->part("/" + item.name);
        if (part && !written.contains(part->name().str()))
            EXPECT_TRUE(part->bytes() == item.data) << item.name;
    }

    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir out;
    if (!libreOfficeConverts(copy.path, out.path())) {
        QTemporaryDir outOriginal;
        if (!libreOfficeConverts(param(), outOriginal.path()))
            GTEST_SKIP() << "LibreOffice cannot convert the original either";
        FAIL() << "LibreOffice converts the original but not the rewritten file";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoodPresentation, testing::ValuesIn(paramPaths(goodPresentations())), corpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoodPresentation);

class RefusedFile : public CorpusFileTest {};

TEST_P(RefusedFile, OpenFailsCleanlyAndLeavesTheFile)
{
    const Copy copy(GetParam());
    const std::string before = fileBytes(copy.path);
    auto app = ppt::createApplication();
    // LibreOffice opens this one despite the missing relationships part, and so do we.
    if (QFileInfo(param()).fileName() == QStringLiteral("missing_rels_item.pptx")) {
        ppt::Presentation p = app->Presentations().Open(copy.path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        p.Save();
        p.Close();
        const std::vector<ZipItem> original = readZip(param());
        const std::vector<ZipItem> saved = readZip(copy.path);
        ASSERT_EQ(saved.size(), original.size());
        for (std::size_t i = 0; i < saved.size(); ++i)
            EXPECT_TRUE(saved[i].data == original[i].data) << saved[i].name;
        return;
    }
    // A binary .ppt goes to LibreOffice, which recovers some damaged ones: either outcome is
    // fine as long as it is orderly and the file stays as it was.
    const bool legacy = copy.path.endsWith(QStringLiteral(".ppt"));
    try {
        ppt::Presentation p = app->Presentations().Open(copy.path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        if (!legacy)
            ADD_FAILURE() << "opened";
        p.Close();
    } catch (const ppt::AutomationError& e) {
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Presentations.Open: "))) << e.what();
        EXPECT_GT(e.Description().size(), QStringLiteral("Presentations.Open: ").size()) << e.what();
        EXPECT_NE(e.Number(), 0);
        if (param().contains(QStringLiteral("/encrypted/")))
            EXPECT_EQ(e.Number(), ppt::errnum::encrypted) << e.what();
    }
    EXPECT_EQ(app->Presentations().Count(), 0);
    EXPECT_TRUE(fileBytes(copy.path) == before);
    EXPECT_TRUE(temporaryFilesIn(copy.dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bad, RefusedFile, testing::ValuesIn(paramPaths(badFiles())), corpusTestName);
INSTANTIATE_TEST_SUITE_P(Encrypted, RefusedFile, testing::ValuesIn(filesUnder("encrypted", {"*"})), corpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RefusedFile);

} // namespace
