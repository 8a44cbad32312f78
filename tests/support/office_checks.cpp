#include "support/office_checks.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/corpus.h"

namespace testsupport {

namespace {
QString checkerPath()
{
    const QByteArray env = qgetenv("VELLOMAR_OOXML_CHECK");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir::cleanPath(corpusDir() + QStringLiteral("/../ooxml/ooxml-check"));
}
} // namespace

namespace {
CheckResult runChecker(const QStringList& files)
{
    CheckResult result;
    const QString checker = checkerPath();
    if (!QFileInfo(checker).exists())
        return result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{checker} + files);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.available = true;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}
} // namespace

CheckResult ooxmlCheck(const QString& original, const QString& output) { return runChecker({original, output}); }

QStringList errorKinds(const QString& checkOutput)
{
    QStringList kinds;
    for (const QString& line : checkOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "PART:LINE: MESSAGE (at PATH)"; the summary line has no part.
        const int first = line.indexOf(QStringLiteral(": "));
        if (!line.startsWith(QLatin1Char('/')) || first < 0)
            continue;
        kinds << line.mid(first + 2);
    }
    return kinds;
}

QStringList ooxmlErrors(const QString& file) { return errorKinds(runChecker({file}).output); }

QString libreOfficePdf(const QString& presentation, const QString& outDir)
{
    return libreOfficeConvert(presentation, outDir, QStringLiteral("pdf"));
}

QString libreOfficeConvert(const QString& presentation, const QString& outDir, const QString& format)
{
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                   QStringLiteral("--outdir"), outDir, presentation});
    if (!soffice.waitForFinished(300000)) {
        soffice.kill();
        soffice.waitForFinished();
        return {};
    }
    const QFileInfo pdf(outDir + QStringLiteral("/") + QFileInfo(presentation).completeBaseName() + QStringLiteral(".") + format);
    return soffice.exitCode() == 0 && pdf.exists() && pdf.size() > 0 ? pdf.absoluteFilePath() : QString();
}

QStringList pdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace testsupport
