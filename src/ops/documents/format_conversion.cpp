#include "ops/documents/format_conversion.h"

#include <memory>

#include "common/file_system.h"
#include "common/module1.h"
#include "platform/services.h"

namespace ops::documents {

namespace {

// What the steps of one run share: set before the loop, read for every document.
struct ConversionState {
    ConversionInputs inputs;
    QString folder; // the output folder, ending in "/"
    short format = ppt::ppSaveAsHTML;
};

QString progressText(int count, int number, const QString& entry)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 个文件，处理第 ") +
           QString::number(number) + QStringLiteral(" 个：") + entry;
}

void convertDocument(ConversionState& state, DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    QString output;
    // A name without an extension has no output path; that failure is what gets logged.
    if (!errors.attempt([&] {
            // From the file's real name: an entry shows "?" for bytes that are not UTF-8.
            output = state.folder + Module1::GetBaseName(doc.path.isEmpty() ? doc.entry : doc.path) +
                     GetFormatExtension(state.format);
        }))
        return;

    const bool toPptx = state.format == ppt::ppSaveAsOpenXMLPresentation;
    // The document already is the wanted file. Besides the name as listed, a folder typed
    // another way ("/out/../out") can name the source itself: replacing it would delete the
    // only copy before reading it.
    if (toPptx && (output.compare(doc.entry, Qt::CaseInsensitive) == 0 || common::sameFile(output, doc.path)))
        return;

    if (errors.test([&] { return common::visibleFileExists(output); })) {
        const int answer = platform::services().messageBox->MsgBox(
            overwriteQuestion(output), platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton1,
            platform::kAppTitle);
        if (answer != platform::vbYes)
            return; // declined: no error, nothing logged
        errors.attempt([&] { common::removeFile(output); });
    }

    doc.showProgress();

    if (toPptx && doc.path.endsWith(QLatin1String(".pptx"), Qt::CaseInsensitive)) {
        errors.attempt([&] { common::copyFile(doc.path, output); });
        return;
    }
    // Opened, saved under the new name and closed by the frame; the presentation is never
    // written under its own name.
    if (doc.open())
        errors.attempt([&] { doc.presentation.SaveAs(output, state.format, ppt::msoTriStateMixed); });
}

} // namespace

const std::vector<ConversionFormat>& conversionFormats()
{
    static const std::vector<ConversionFormat> formats = {
        {QStringLiteral("网页(*.htm;*.html)"), ppt::ppSaveAsHTML},
        {QStringLiteral("单个网页文件(*.mht;*.mhtml)"), ppt::ppSaveAsWebArchive},
        {QStringLiteral("JPEG 文件交换格式(*.jpg)"), ppt::ppSaveAsJPG},
        {QStringLiteral("设备无关位图(*.bmp)"), ppt::ppSaveAsBMP},
        {QStringLiteral("GIF 可交换的图形格式(*.gif)"), ppt::ppSaveAsGIF},
        {QStringLiteral("Powerpoint 2007格式(*.pptx)"), ppt::ppSaveAsOpenXMLPresentation},
    };
    return formats;
}

QString GetFormatExtension(short format)
{
    switch (format) {
    case ppt::ppSaveAsHTML: return QStringLiteral(".htm");
    case ppt::ppSaveAsWebArchive: return QStringLiteral(".mht");
    case ppt::ppSaveAsJPG: return QStringLiteral(".jpg");
    case ppt::ppSaveAsBMP: return QStringLiteral(".bmp");
    case ppt::ppSaveAsGIF: return QStringLiteral(".gif");
    case ppt::ppSaveAsOpenXMLPresentation: return QStringLiteral(".pptx");
    default: return QString();
    }
}

QString overwriteQuestion(const QString& outputPath)
{
    return QStringLiteral("同名文件“") + outputPath + QStringLiteral("”已经存在，是否覆盖？");
}

RunParameters formatConversionRun(ConversionInputs inputs)
{
    auto state = std::make_shared<ConversionState>();
    state->inputs = std::move(inputs);

    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要转换类型的文档！");
    // The action opens only what needs converting: a .pptx wanted as .pptx is copied
    // without the application, and the overwrite question comes before the progress text.
    p.OpensPresentations = false;
    p.ProgressTemplate = progressText;
    p.ActionShowsProgress = true;
    p.ReadOnlyMode = ReadOnlyTreatment::None;
    p.BeforeLoop = [state](RunContext&) {
        // A folder that cannot be made is not reported here: every save into it fails and
        // is logged.
        state->folder = Module1::EnsureFolder(state->inputs.outputFolderText());
        state->format = state->inputs.chosenFormat();
        return LoopDecision::Continue;
    };
    p.Action = [state](DocumentContext& doc) { convertDocument(*state, doc); };
    p.OperationName = QStringLiteral("文档类型转换");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.RefreshAfterClear = false;
    p.CompletionMessage = QStringLiteral("类型转换完成！");
    return p;
}

} // namespace ops::documents
