#include "ops/documents/statistics_report.h"

#include <QFile>
#include <limits>

#include "ppt/om/document_properties.h"

namespace ops::documents {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::size_t at(StatItem item) { return static_cast<std::size_t>(item); }

// The value as a 16-bit signed number, if it is one.
std::optional<std::int16_t> asInt16(const QVariant& value)
{
    bool ok = false;
    const qlonglong n = value.toString().trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}

} // namespace

QString statPropertyName(StatItem item)
{
    switch (item) {
    case StatItem::Pages: return QStringLiteral("Number of pages");
    case StatItem::Words: return QStringLiteral("Number of words");
    case StatItem::Slides: return QStringLiteral("Number of slides");
    case StatItem::Paragraphs: return QStringLiteral("Number of paragraphs");
    }
    return {};
}

QString statLabel(StatItem item)
{
    switch (item) {
    case StatItem::Pages: return QStringLiteral(" 页数：");
    case StatItem::Words: return QStringLiteral(" 字数：");
    case StatItem::Slides: return QStringLiteral(" 幻灯数：");
    case StatItem::Paragraphs: return QStringLiteral(" 段落数：");
    }
    return {};
}

void StatisticsReport::beginLine(const QString& entry) { text_ += entry + QStringLiteral("："); }

void StatisticsReport::addValue(StatItem item, const std::function<std::optional<QVariant>()>& read)
{
    if (!choice_.items[at(item)])
        return;
    // Label and value go in together, or neither does.
    if (const std::optional<QVariant> value = read())
        text_ += statLabel(item) + value->toString();
    if (!choice_.sum)
        return;
    const std::optional<QVariant> again = read();
    if (!again)
        return;
    const std::optional<std::int16_t> n = asInt16(*again);
    if (!n)
        return;
    const int sum = int(totals_[at(item)]) + *n;
    if (sum >= std::numeric_limits<std::int16_t>::min() && sum <= std::numeric_limits<std::int16_t>::max())
        totals_[at(item)] = static_cast<std::int16_t>(sum);
}

void StatisticsReport::endLine() { text_ += kCrLf; }

void StatisticsReport::finishLines() { text_ += kCrLf + QStringLiteral("-----------------------") + kCrLf; }

void StatisticsReport::finish()
{
    if (!choice_.sum) {
        text_ += QStringLiteral("统计完成") + kCrLf;
        return;
    }
    text_ += QStringLiteral("合计：");
    for (int i = 0; i < kStatItemCount; ++i)
        if (choice_.items[static_cast<std::size_t>(i)])
            text_ += statLabel(StatItem(i)) + QString::number(totals_[static_cast<std::size_t>(i)]);
}

RunParameters statisticsRun(StatisticsReport& report, std::function<void()> changed)
{
    RunParameters p;
    p.ShowsBusyCursor = true;
    p.SkipBlankEntries = false;
    p.ProgressTemplate = {};  // the report itself shows the progress
    p.ResolveNames = true;
    p.ReadOnlyMode = ReadOnlyTreatment::None;
    p.Action = [&report, changed](DocumentContext& doc) {
        report.beginLine(doc.entry);
        for (int i = 0; i < kStatItemCount; ++i) {
            report.addValue(StatItem(i), [&]() -> std::optional<QVariant> {
                std::optional<QVariant> value;
                // A property the presentation has no value for adds nothing; that is no
                // failure of the run (nothing is logged anyway).
                doc.errors().attempt([&] {
                    value = doc.presentation.BuiltInDocumentProperties().Item(statPropertyName(StatItem(i))).Value();
                });
                return value;
            });
        }
        report.endLine();
        if (changed)
            changed();
    };
    p.WhenNotOpened = [&report, changed](DocumentContext& doc) {
        report.beginLine(doc.entry);
        report.endLine();
        if (changed)
            changed();
    };
    p.CloseMode = {false, CloseAt::AfterAction};
    p.LogsErrors = false;
    p.QuitPosition = QuitPoint::AfterLoop;
    p.AfterRun.AfterLoop = [&report](RunContext&) { report.finishLines(); };
    p.AfterRun.AfterCompletionMessage = [&report, changed](RunContext&) {
        report.finish();
        if (changed)
            changed();
    };
    p.CompletionMessage = {};
    return p;
}

bool appendReport(const QString& path, const QString& report, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = (report + kCrLf).toUtf8();
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok && error)
        *error = file.errorString();
    file.close();
    return ok;
}

} // namespace ops::documents
