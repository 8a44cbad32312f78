/*
 * Turns the copy-count text into a number and prints each document with it. printingRun ties its
 * checks and the per-document action together through one shared state: the second check parses
 * the text and stores the count, the third tests the stored count, and printDocument passes it to
 * the print options. The checks therefore have to run in the order they are added, and before the
 * first action.
 */
#include "ops/documents/printing_run.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>

#include <QLocale>

#include "platform/services.h"
#include "ppt/om/print_options.h"

namespace ops::documents {

namespace {

struct PrintingState {
    PrintingInputs inputs;
    // Overwritten only when the text parses; after a refusal it keeps its former value.
    short copies = 1;
};

int installedPrinters()
{
    const auto& printers = platform::services().printers;
    // A missing printers service counts as no printers, so the first check refuses the run in both
    // cases.
    return printers ? printers->Count() : 0;
}

void printDocument(const PrintingState& state, DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    // Each option in its own step: one the presentation refuses leaves the others set.
    errors.attempt([&] {
        // If the options cannot be fetched, the outer attempt ends here and the four settings are
        // skipped, but PrintOut below is still tried.
        ppt::PrintOptions options = doc.presentation.PrintOptions();
        errors.attempt([&] { options.setRangeType(ppt::ppPrintAll); });
        errors.attempt([&] { options.setNumberOfCopies(state.copies); });
        errors.attempt([&] { options.setOutputType(ppt::ppPrintOutputSlides); });
        errors.attempt([&] { options.setPrintColorType(ppt::ppPrintColor); });
    });
    // The copies reach the printer through the print options only.
    errors.attempt([&] { doc.presentation.PrintOut(-1, -1, QString(), 0, -99); });
}

QString progressText(int count, int number, const QString& entry)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 个文档，发送第 ") + QString::number(number) +
           QStringLiteral(" 个打印作业：") + entry;
}

} // namespace

QString printingMessageTitle() { return platform::kAppTitle + QStringLiteral("-批量打印"); }

std::optional<short> copyCountFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale fixes the point as decimal separator, whatever the user's regional settings
    // are.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Texts such as "inf" and "nan" can parse successfully, and a NaN would slip through both
    // range comparisons below, so finiteness is tested here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The default rounding mode rounds a half to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and is accepted, 32767.5 becomes
    // 32768 and is refused.
    if (rounded < std::numeric_limits<short>::min() || rounded > std::numeric_limits<short>::max())
        return std::nullopt;
    return short(rounded);
}

RunParameters printingRun(PrintingInputs inputs)
{
    auto state = std::make_shared<PrintingState>();
    state->inputs = std::move(inputs);

    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要打印的文档！");
    p.ValidateInputs.push_back(InputCheck::refusal([] { return installedPrinters() >= 1; },
                                                   QStringLiteral("没有检测到系统打印机！")));
    InputCheck number = InputCheck::refusal(
        [state] {
            const std::optional<short> copies = copyCountFromText(state->inputs.copyText());
            if (copies)
                state->copies = *copies;
            return copies.has_value();
        },
        QStringLiteral("文档打印份数设置错误。正确输入范围 [ 1-99 ]"), platform::vbOKOnly | platform::vbCritical,
        [state] {
            // The callback may be left unset; calling an empty std::function would throw.
            if (state->inputs.onCopyCountRefused)
                state->inputs.onCopyCountRefused();
        });
    number.title = printingMessageTitle();
    p.ValidateInputs.push_back(std::move(number));
    // Relies on the count stored by the check before it. The text "0.5" rounds to 0, passes that
    // check as a number and is stopped here.
    p.ValidateInputs.push_back(InputCheck::silent([state] { return state->copies >= 1; }));
    p.ProgressTemplate = progressText;
    p.ReadOnlyMode = ReadOnlyTreatment::None;
    p.Action = [state](DocumentContext& doc) { printDocument(*state, doc); };
    p.OperationName = QStringLiteral("批量打印");
    // Every job is with the printing system when PrintOut returns; the wait gives the
    // printer time before the application goes.
    p.QuitPosition = QuitPoint::AfterLoop;
    p.DelayBeforeQuit = 8000;
    p.RefreshAfterClear = false;
    p.CompletionMessage = QStringLiteral("打印作业发送完毕！");
    return p;
}

} // namespace ops::documents
