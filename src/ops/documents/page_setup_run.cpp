/*
 * Copies six page-setup values from one template presentation into each presentation the run acts
 * on. pageSetupRun builds the run's parameters around one shared state object: the BeforeLoop step
 * opens the template and fills the values, and the Action later writes them into each document.
 * The order matters, because until the template has been read the state holds zeros. A template
 * that cannot be read stops the run before an Action is reached.
 */
#include "ops/documents/page_setup_run.h"

#include <memory>

#include "platform/services.h"
#include "ppt/om/application.h"
#include "ppt/om/page_setup.h"
#include "ppt/om/presentations.h"

namespace ops::documents {

namespace {

// Held through a shared_ptr by both lambdas of pageSetupRun, so what BeforeLoop reads is what
// Action writes, even after pageSetupRun has returned.
struct PageSetupState {
    std::function<QString()> templatePath;
    PageSetupValues values;
};

// Opens the template (as the listed presentations are opened), reads its values and closes
// it unsaved. When that fails the user is told and the run stops before the list: no listed
// presentation is touched.
LoopDecision readTemplate(PageSetupState& state, RunContext& run)
{
    const QString path = state.templatePath();
    ppt::Presentation presentation;
    try {
        presentation = run.application().Presentations().Open(path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        state.values = readPageSetup(presentation);
        // A failure of this Close is handled like a failed read: the run stops although the values
        // are already in the state.
        presentation.Close();
        return LoopDecision::Continue;
    } catch (const std::exception& e) {
        QString cause = QString::fromUtf8(e.what());
        // An automation error carries its own description, which replaces the what() text in the
        // message.
        if (const auto* automation = dynamic_cast<const ppt::AutomationError*>(&e))
            cause = automation->Description();
        // A local collector that is dropped: a failure while closing after an error must not
        // displace the cause shown to the user.
        ErrorState ignored;
        if (!presentation.isNull())
            ignored.attempt([&] { presentation.Close(); });
        platform::services().messageBox->MsgBox(templateUnreadableMessage(path, cause),
                                                platform::vbOKOnly | platform::vbExclamation, platform::kAppTitle);
        return LoopDecision::StopQuietly;
    }
}

} // namespace

PageSetupValues readPageSetup(const ppt::Presentation& presentation)
{
    const ppt::PageSetup setup = presentation.PageSetup();
    PageSetupValues v;
    v.SlideSize = short(setup.SlideSize());
    v.SlideWidth = setup.SlideWidth();
    v.SlideHeight = setup.SlideHeight();
    v.FirstSlideNumber = setup.FirstSlideNumber();
    v.SlideOrientation = setup.SlideOrientation();
    v.NotesOrientation = setup.NotesOrientation();
    return v;
}

void writePageSetup(const ppt::Presentation& presentation, const PageSetupValues& v, ErrorState& errors)
{
    ppt::PageSetup setup;
    // Without the PageSetup object there is nothing to write to, so this one failure ends the
    // function.
    if (!errors.attempt([&] { setup = presentation.PageSetup(); }))
        return;
    // In PowerPoint a preset size kind brings its own width and height, so it is written before
    // them; afterwards it would overwrite the template's measures.
    errors.attempt([&] { setup.setSlideSize(v.SlideSize); });
    errors.attempt([&] { setup.setSlideWidth(v.SlideWidth); });
    errors.attempt([&] { setup.setSlideHeight(v.SlideHeight); });
    errors.attempt([&] { setup.setFirstSlideNumber(v.FirstSlideNumber); });
    errors.attempt([&] { setup.setSlideOrientation(v.SlideOrientation); });
    errors.attempt([&] { setup.setNotesOrientation(v.NotesOrientation); });
}

QString templateUnreadableMessage(const QString& templatePath, const QString& cause)
{
    return QStringLiteral("无法读取“榜样文档”：") + templatePath + QStringLiteral("\r\n") + cause +
           QStringLiteral("\r\n没有文档被修改。");
}

RunParameters pageSetupRun(std::function<QString()> templatePath)
{
    auto state = std::make_shared<PageSetupState>();
    state->templatePath = std::move(templatePath);

    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要设置的文档，请先添加！");
    p.BeforeLoop = [state](RunContext& run) { return readTemplate(*state, run); };
    p.ReadOnlyMode = ReadOnlyTreatment::Clear;
    p.Action = [state](DocumentContext& doc) { writePageSetup(doc.presentation, state->values, doc.errors()); };
    p.CloseMode.save = true;
    p.OperationName = QStringLiteral("设置页面");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.RefreshAfterClear = false;
    p.CompletionMessage = QStringLiteral("设置完毕！");
    return p;
}

} // namespace ops::documents
