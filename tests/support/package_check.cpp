#include "support/package_check.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>

#include "support/corpus.h"
#include "support/package_builder.h"

namespace testsupport {

QString ooxmlCheckTool()
{
    const QByteArray env = qgetenv("VELLOMAR_OOXML_CHECK");
    const QString tool = env.isEmpty() ? QDir(corpusDir()).absoluteFilePath(QStringLiteral("../ooxml/ooxml-check"))
                                       : QString::fromLocal8Bit(env);
    return QFileInfo(tool).isExecutable() ? QDir::cleanPath(tool) : QString();
}

QString ooxmlCheck(const QString& original, const QString& output)
{
    QProcess check;
    check.start(ooxmlCheckTool(), {original, output});
    if (!check.waitForFinished(300000))
        return QStringLiteral("ooxml-check did not finish");
    if (check.exitCode() == 0)
        return {};
    return QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
}

namespace {

// Internal targets of a relationships part's XML.
std::vector<QString> targetsOf(const std::string& xml)
{
    std::vector<QString> targets;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship"))
            continue;
        const auto attrs = reader.attributes();
        if (attrs.value(QStringLiteral("TargetMode")) == QLatin1String("External"))
            continue;
        targets.push_back(attrs.value(QStringLiteral("Target")).toString());
    }
    return targets;
}

// The zip name a target of a source in directory dir ("ppt/slides/") stands for.
QString resolve(const QString& dir, QString target)
{
    target = target.section(QLatin1Char('#'), 0, 0);
    if (target.isEmpty())
        return {};
    target = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : dir + target;
    return QDir::cleanPath(QStringLiteral("/") + joined).mid(1).toLower();
}

QString relsOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

QStringList unreachableParts(const QString& path)
{
    std::map<QString, std::string> entries;  // lower-case name -> data
    std::map<QString, QString> realName;
    for (const ZipItem& item : readZip(path)) {
        const QString name = QString::fromStdString(item.name);
        entries[name.toLower()] = item.data;
        realName[name.toLower()] = name;
    }
    QSet<QString> reached;
    std::vector<std::pair<QString, QString>> pending;  // (rels part, directory of its source)
    pending.emplace_back(QStringLiteral("_rels/.rels"), QString());
    while (!pending.empty()) {
        const auto [rels, dir] = pending.back();
        pending.pop_back();
        const auto found = entries.find(rels.toLower());
        if (found == entries.end())
            continue;
        for (const QString& target : targetsOf(found->second)) {
            const QString part = resolve(dir, target);
            if (part.isEmpty() || !entries.count(part) || reached.contains(part))
                continue;
            reached.insert(part);
            pending.emplace_back(relsOf(part), part.left(part.lastIndexOf(QLatin1Char('/')) + 1));
        }
    }
    QStringList unreached;
    for (const auto& [lower, data] : entries) {
        if (lower == QLatin1String("[content_types].xml") || lower.endsWith(QLatin1String(".rels")) ||
            lower.endsWith(QLatin1Char('/')) || reached.contains(lower))
            continue;
        unreached << realName[lower];
    }
    unreached.sort();
    return unreached;
}

int libreOfficePdfPages(const QString& path, const QString& workDir)
{
    const QString outDir = workDir + QStringLiteral("/pdf");
    QDir().mkpath(outDir);
    const QString pdf = outDir + QStringLiteral("/") + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
    QFile::remove(pdf);
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + workDir + QStringLiteral("/lo-profile"),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, path});
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        soffice.waitForFinished();
        return -1;
    }
    if (!QFileInfo::exists(pdf))
        return -1;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString libreOfficePdfText(const QString& path, const QString& workDir)
{
    const QString pdf = workDir + QStringLiteral("/pdf/") + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace testsupport
