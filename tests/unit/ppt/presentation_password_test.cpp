// Open and modify passwords: the file Save writes is checked with msoffcrypto-tool, an
// implementation of the encryption independent of ours, and the engine's own decryption.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "ppt/crypto/agile_encryption.h"
#include "ppt/crypto/encrypted_container.h"
#include "ppt/crypto/modify_verifier.h"
#include "ppt/crypto/primitives.h"
#include "ppt/model/modify_verifier.h"
#include "ppt/om/application.h"
#include "ppt/om/document_properties.h"
#include "ppt/om/slides.h"
#include "ppt/opc/package.h"
#include "support/package_builder.h"

using namespace ppt;
using namespace testsupport;

namespace {

AutomationError errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "no AutomationError";
    return AutomationError(0, {});
}

QString msoffcrypto() { return QStandardPaths::findExecutable(QStringLiteral("msoffcrypto-tool")); }

// Runs msoffcrypto-tool -p password in out; its exit code (-1 when it could not run).
int decryptWithTool(const QString& password, const QString& in, const QString& out)
{
    QProcess p;
    p.start(msoffcrypto(), {QStringLiteral("-p"), password, in, out});
    if (!p.waitForFinished(120'000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

std::string slideXml(const QString& path)
{
    const auto items = readZip(path);
    const ZipItem* slide = findItem(items, "ppt/slides/slide1.xml");
    return slide ? slide->data : std::string();
}

class PasswordTest : public testing::Test {
protected:
    std::shared_ptr<Application> app = createApplication();
    TempPackage file = makePackage(minimalPresentation(), QStringLiteral("密码 测试.pptx"));
    Presentation open() { return app->Presentations().Open(file.path(), msoFalse, msoFalse, msoFalse); }
};

TEST_F(PasswordTest, SavedFileIsEncryptedAndDecryptsToThePackageWithTheRightPasswordOnly)
{
    if (msoffcrypto().isEmpty())
        GTEST_SKIP() << "msoffcrypto-tool is not installed";
    const std::string before = slideXml(file.path());
    const QString password = QStringLiteral("秘密 Pass 1");
    Presentation p = open();
    p.setPassword(password);
    p.Save();
    p.Close();

    const std::string bytes = fileBytes(file.path());
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
    EXPECT_EQ(bytes.find("p:sldIdLst"), std::string::npos);

    const QString out = file.folder() + QStringLiteral("/decrypted.pptx");
    ASSERT_EQ(decryptWithTool(password, file.path(), out), 0);
    EXPECT_EQ(slideXml(out), before);
    EXPECT_NE(decryptWithTool(QStringLiteral("秘密 pass 1"), file.path(), file.folder() + QStringLiteral("/x.pptx")), 0);

    // The engine's own reading of the container agrees, HMAC included.
    const crypto::EncryptedStreams streams = crypto::readEncryptedContainer(bytes);
    EXPECT_EQ(crypto::decryptPackage(streams, password), fileBytes(out));
    EXPECT_THROW(crypto::decryptPackage(streams, QStringLiteral("wrong")), crypto::CryptoError);
    // No temporary file is left beside it.
    EXPECT_TRUE(temporaryFilesIn(file.folder()).isEmpty());
}

TEST_F(PasswordTest, EncryptedFileIsRefusedByOpenAndAnEmptyPasswordWritesItPlainAgain)
{
    Presentation p = open();
    p.setPassword(QStringLiteral("x"));
    p.Save();
    EXPECT_EQ(errorOf([&] { open(); }).Number(), errnum::encrypted);
    // Still usable after an encrypted save: another change, then the password removed.
    p.BuiltInDocumentProperties().Item(QStringLiteral("Title")).setValue(QStringLiteral("T"));
    p.setPassword(QString());
    p.Save();
    p.Close();
    Presentation again = open();
    EXPECT_EQ(again.BuiltInDocumentProperties().Item(QStringLiteral("Title")).Value().toString(), QStringLiteral("T"));
}

TEST(AgileEncryption, KeysLongerThanTheDataAndPackagesAroundSegmentBoundaries)
{
    const crypto::PasswordKey key = crypto::derivePasswordKey(QStringLiteral("pw"), 1000);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
                             std::size_t{10000}}) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>(i * 7);
        const auto streams = crypto::encryptPackage(data, key);
        EXPECT_EQ(crypto::decryptPackage(crypto::readEncryptedContainer(crypto::writeEncryptedContainer(streams)),
                                         QStringLiteral("pw")),
                  data)
            << size;
    }
}

TEST_F(PasswordTest, ModifyPasswordWritesAVerifierAndLeavesTheFileUnencrypted)
{
    Presentation p = open();
    p.setWritePassword(QStringLiteral("改 me"));
    p.Save();
    p.Close();
    EXPECT_EQ(fileBytes(file.path()).substr(0, 2), "PK");
    auto package = opc::Package::open(QFile::encodeName(file.path()).toStdString());
    const auto verifier = model::modifyVerifier(package->mainPart());
    ASSERT_TRUE(verifier);
    EXPECT_EQ(verifier->spinCount, 100000u);
    EXPECT_TRUE(crypto::matchesModifyVerifier(QStringLiteral("改 me"), *verifier));
    EXPECT_FALSE(crypto::matchesModifyVerifier(QStringLiteral("改 Me"), *verifier));
    package.reset();

    Presentation q = open();
    q.setWritePassword(QString());
    q.Save();
    q.Close();
    package = opc::Package::open(QFile::encodeName(file.path()).toStdString());
    EXPECT_FALSE(model::modifyVerifier(package->mainPart()));
}

} // namespace
