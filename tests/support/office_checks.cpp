#include "support/office_checks.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/package_check.h"

namespace testsupport {

namespace {
// The checker's report on the files; "" when it is not there or did not finish.
QString runChecker(const QStringList& files)
{
    const QString checker = ooxmlCheckTool();
    if (checker.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{checker} + files);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAll());
}
} // namespace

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

QStringList ooxmlErrors(const QString& file) { return errorKinds(runChecker({file})); }

QString libreOfficePdf(const QString& presentation, const QString& outDir)
{
    return libreOfficeConvert(presentation, outDir, QStringLiteral("pdf"));
}

QString libreOfficeConvert(const QString& presentation, const QString& outDir, const QString& format)
{
    return libreOfficeConvertAll({presentation}, outDir, format).value(0);
}

QStringList libreOfficeConvertAll(const QStringList& presentations, const QString& outDir, const QString& format)
{
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                                         QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                                         QStringLiteral("--convert-to"), format,
                                                         QStringLiteral("--outdir"), outDir} +
                                                 presentations);
    if (!soffice.waitForFinished(900000)) {
        soffice.kill();
        soffice.waitForFinished();
    }
    QStringList outputs;
    for (const QString& presentation : presentations) {
        const QFileInfo out(outDir + QStringLiteral("/") + QFileInfo(presentation).completeBaseName() +
                            QStringLiteral(".") + format);
        outputs << (out.exists() && out.size() > 0 ? out.absoluteFilePath() : QString());
    }
    return outputs;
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
