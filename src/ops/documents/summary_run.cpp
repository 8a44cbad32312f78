#include "ops/documents/summary_run.h"

#include <array>

#include "ppt/om/document_properties.h"

namespace ops::documents {

namespace {

struct Row {
    const char16_t* caption;
    const char16_t* property;
};

constexpr std::array<Row, kSummaryPropertyCount> kRows = {{
    {u"标题：", u"Title"},
    {u"主题：", u"Subject"},
    {u"作者：", u"Author"},
    {u"类别：", u"Category"},
    {u"关键字：", u"Keywords"},
    {u"备注：", u"Comments"},
    {u"经理/主管：", u"Manager"},
    {u"单位：", u"Company"},
    {u"超链接基础：", u"Hyperlink base"},
}};

} // namespace

QString summaryPropertyName(int n) { return QString::fromUtf16(kRows.at(static_cast<std::size_t>(n)).property); }

QString summaryPropertyCaption(int n) { return QString::fromUtf16(kRows.at(static_cast<std::size_t>(n)).caption); }

RunParameters summaryRun(SummaryInputs inputs)
{
    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要设置“属性-摘要”的文档！");
    p.ResolveNames = true;
    p.ReadOnlyMode = ReadOnlyTreatment::Clear;
    p.Action = [inputs](DocumentContext& doc) {
        // Each property on its own: one that cannot be written leaves the others written.
        for (int n = 0; n < kSummaryPropertyCount; ++n) {
            doc.errors().attempt([&] {
                if (inputs.ticked(n))
                    doc.presentation.BuiltInDocumentProperties().Item(summaryPropertyName(n)).setValue(inputs.text(n));
            });
        }
        doc.errors().attempt([&] { doc.presentation.setSaved(ppt::msoFalse); });
    };
    p.CloseMode = {true, CloseAt::AfterAction};
    p.OperationName = QStringLiteral("摘要设置");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.RefreshAfterClear = false;
    p.CompletionMessage = QStringLiteral("属性：摘要设置完成！");
    return p;
}

} // namespace ops::documents
