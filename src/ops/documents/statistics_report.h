#pragma once
// The statistics report: for every listed presentation the chosen counts its built-in
// properties keep (pages, words, slides, paragraphs), then a separator and either "统计完成"
// or the total row. Lines end with CR LF; the totals are 16-bit signed numbers, and a value
// that is not such a number, or would carry a total out of that range, is left out of it.
//
//     D:\a.ppt： 字数：120 幻灯数：12
//     D:\b.pptx： 字数：30 幻灯数：5
//
//     -----------------------
//     合计： 字数：150 幻灯数：17

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ops/run_parameters.h"

namespace ops::documents {

// The counted items, in the order they appear in every line.
enum class StatItem { Pages, Words, Slides, Paragraphs };
inline constexpr int kStatItemCount = 4;

// The built-in property read for an item, and the label written before its value.
QString statPropertyName(StatItem item);
QString statLabel(StatItem item);

struct StatChoice {
    std::array<bool, kStatItemCount> items{}; // by StatItem
    bool sum = false;
};

class StatisticsReport {
public:
    explicit StatisticsReport(StatChoice choice) : choice_(choice) {}

    const QString& text() const { return text_; }
    const StatChoice& choice() const { return choice_; }

    // "entry：" at the start of a document's line.
    void beginLine(const QString& entry);
    // One item's value: `read` gives the property's value, or nullopt when it cannot be
    // read (then nothing is written). It is called once for the line and, with the total
    // row chosen, once more for the total.
    void addValue(StatItem item, const std::function<std::optional<QVariant>()>& read);
    void endLine();
    // The separator, after the last line.
    void finishLines();
    // "统计完成" or the total row.
    void finish();

private:
    StatChoice choice_;
    QString text_;
    std::array<std::int16_t, kStatItemCount> totals_{};
};

// The report run over the document list, writing into `report`; `changed` is called after
// each line (the window shows the report growing).
RunParameters statisticsRun(StatisticsReport& report, std::function<void()> changed);

// Appends the report and CR LF to the file (created when missing, never truncated), in
// UTF-8. False, with `error` set, when the file cannot be opened or written.
bool appendReport(const QString& path, const QString& report, QString* error);

} // namespace ops::documents
