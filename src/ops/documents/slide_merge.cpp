#include "ops/documents/slide_merge.h"

#include <memory>

#include "common/file_system.h"
#include "common/module1.h"
#include "ops/panel_host.h"
#include "ppt/om/application.h"
#include "ppt/om/documents_folder.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slides.h"

namespace ops::documents {

namespace {

// What the steps of one run share: the output presentation, open from the save under the
// output name until the end of the loop.
struct MergeState {
    MergeInputs inputs;
    ppt::Presentation output;
};

bool hasPptxExtension(const QString& extension) { return extension.compare(QLatin1String(".pptx"), Qt::CaseInsensitive) == 0; }

// The first entry, saved under the output name; decides whether the loop runs.
LoopDecision saveFirstEntry(MergeState& state, RunContext& run)
{
    const QString first = run.host.documentEntry(0);
    ErrorState& errors = run.errors;
    auto stop = [&] {
        // The failure is the first entry's; the loop's documents start with a clear state.
        run.logTest(first);
        errors.clear();
        return LoopDecision::Stop;
    };

    ppt::Application* app = nullptr;
    if (!errors.attempt([&] { app = &run.application(); }))
        return stop();
    const QString extension = Module1::GetExtension(state.inputs.outputText());
    double version = 0;
    errors.attempt([&] { version = app->Version().toDouble(); });
    // An application without the Open XML format writes the old format under the old name.
    if (version < 12 && hasPptxExtension(extension)) {
        const QString text = state.inputs.outputText();
        state.inputs.setOutputText(text.left(text.size() - 5) + QStringLiteral(".ppt"));
    }

    run.host.setStatusText(QStringLiteral("正在处理：") + first);
    ppt::Presentation opened;
    if (!errors.attempt([&] { opened = app->Presentations().Open(first, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse); }))
        return stop();
    const int format = version >= 12 && hasPptxExtension(extension) ? ppt::ppSaveAsOpenXMLPresentation
                                                                      : ppt::ppSaveAsPresentation;
    if (!errors.attempt([&] { opened.SaveAs(state.inputs.outputText(), format, ppt::msoTriStateMixed); })) {
        // The first presentation stays as it is on disk.
        ErrorState ignored;
        ignored.attempt([&] { opened.Close(); });
        return stop();
    }
    state.output = opened;
    // A name without a folder was saved where the application puts such names: show where.
    if (state.inputs.outputText().indexOf(QLatin1Char('/'), 1) < 0)
        errors.attempt([&] { state.inputs.setOutputText(state.output.FullName()); });
    return LoopDecision::Continue;
}

void appendEntry(MergeState& state, DocumentContext& doc)
{
    if (state.output.isNull())
        return;
    ErrorState& errors = doc.errors();
    errors.attempt([&] {
        ppt::Slides slides = state.output.Slides();
        slides.InsertFromFile(doc.entry, slides.Count(), 1, -1);
    });
    // Saved after every entry, so the file on disk always holds what was appended so far.
    errors.attempt([&] { state.output.Save(); });
}

} // namespace

QString mergeOutputPath(const QString& outputName) { return ppt::detail::resolveSaveName(outputName.trimmed()); }

RunParameters slideMergeRun(MergeInputs inputs)
{
    auto state = std::make_shared<MergeState>();
    state->inputs = std::move(inputs);

    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要合并到一个文档的多个文件！");
    p.MinimumCount = 2;
    p.ValidateInputs = {
        InputCheck::refusal([state] { return !state->inputs.outputText().trimmed().isEmpty(); },
                            QStringLiteral("请输入要合成的目录文档！"), platform::vbOKOnly),
        InputCheck::question(
            [state] {
                // A name that cannot be tested counts as not existing; the save then fails.
                ErrorState ignored;
                return ignored.test([&] { return common::visibleFileExists(mergeOutputPath(state->inputs.outputText())); }) &&
                       !ignored.hasError();
            },
            QStringLiteral("输出的文件已经存在，是否覆盖？"), platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2),
    };
    // The loop opens nothing: every further entry is read by InsertFromFile.
    p.OpensPresentations = false;
    p.SkipBlankEntries = false;
    p.FirstIndex = 1;
    p.ResolveNames = false;
    p.ReadOnlyMode = ReadOnlyTreatment::None;
    p.BeforeLoop = [state](RunContext& run) { return saveFirstEntry(*state, run); };
    p.Action = [state](DocumentContext& doc) { appendEntry(*state, doc); };
    p.OperationName = QStringLiteral("幻灯片文档合并");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.CompletionMessage = QStringLiteral("处理完毕！");
    p.AfterRun.AfterLoop = [state](RunContext&) {
        if (!state->output.isNull()) {
            ErrorState ignored;
            ignored.attempt([&] { state->output.Close(); });
            state->output = {};
        }
    };
    return p;
}

} // namespace ops::documents
