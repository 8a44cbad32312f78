#include "support/run/run_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/module1.h"
#include "platform/services.h"
#include "ppt/om/presentations.h"
#include "support/corpus.h"

namespace testsupport {

ReopenedPresentation::~ReopenedPresentation()
{
    if (!presentation.isNull()) {
        try {
            presentation.Close();
        } catch (const std::exception&) {
        }
    }
}

RunFixture::RunFixture()
    : box_(std::make_shared<FakeMessageBox>()),
      editor_(std::make_shared<FakeTextEditor>()),
      browser_(std::make_shared<FakeFolderBrowser>()),
      files_(std::make_shared<FakeFileDialog>()),
      savedIsRecordError_(Module1::IsRecordError),
      savedLogFilePath_(Module1::LogFilePath)
{
    platform::Services fakes = platform::services();
    fakes.messageBox = box_;
    fakes.textEditor = editor_;
    fakes.folderBrowser = browser_;
    fakes.fileDialog = files_;
    services_ = std::make_unique<platform::ScopedServices>(fakes);
    Module1::IsRecordError = true;
    Module1::LogFilePath = logPath();
}

RunFixture::~RunFixture()
{
    Module1::IsRecordError = savedIsRecordError_;
    Module1::LogFilePath = savedLogFilePath_;
}

QString RunFixture::logPath() const { return folder() + QStringLiteral("/run.log"); }

QStringList RunFixture::logLines() const
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

QStringList RunFixture::logFields(const QString& line) { return line.split(QLatin1Char('\t')).mid(1); }

QStringList RunFixture::loggedErrors() const
{
    QStringList errors;
    for (const QString& line : logLines())
        errors << logFields(line).value(2);
    return errors;
}

QString RunFixture::copyOf(const QString& path, const QString& name) const
{
    const QString target = folder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(path, target))
        return QString();
    // Corpus files may be read-only; a copy is the test's to change.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

QString RunFixture::copyOfCorpus(const QString& corpusName, const QString& name) const
{
    return copyOf(corpusDir() + QLatin1Char('/') + corpusName, name.isEmpty() ? QFileInfo(corpusName).fileName() : name);
}

QString RunFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString target = folder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return target;
}

ReopenedPresentation RunFixture::reopen(const QString& path)
{
    ReopenedPresentation opened;
    // The engine's own application, whatever factory the test installed.
    opened.application = std::make_shared<ppt::Application>();
    opened.presentation = opened.application->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    return opened;
}

} // namespace testsupport
