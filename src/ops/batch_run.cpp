#include "ops/batch_run.h"

#include <QThread>

#include "common/file_system.h"
#include "common/module1.h"
#include "ops/panel_host.h"
#include "platform/services.h"
#include "ppt/om/application.h"
#include "ppt/om/presentations.h"

namespace ops {

QString standardProgressText(int count, int number, const QString& entry)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 个文档，处理第 ") +
           QString::number(number) + QStringLiteral(" 个：") + entry;
}

QString viewLogPrompt()
{
    return QStringLiteral("日志文件记录了处理过程中发生的异常，") + QStringLiteral("\r\n") +
           QStringLiteral("是否查看日志文件？");
}

// --- checks --------------------------------------------------------------------------------

InputCheck InputCheck::refusal(std::function<bool()> passes, QString message, int style,
                               std::function<void()> onFailure)
{
    return InputCheck{std::move(passes), std::move(message), style, std::move(onFailure), {}, Kind::Refusal};
}

InputCheck InputCheck::silent(std::function<bool()> passes, std::function<void()> onFailure)
{
    return InputCheck{std::move(passes), {}, 0, std::move(onFailure), {}, Kind::Silent};
}

InputCheck InputCheck::question(std::function<bool()> asked, QString text, int style)
{
    return InputCheck{[asked = std::move(asked)] { return !asked(); }, std::move(text), style, {}, {}, Kind::Question};
}

// --- run context ---------------------------------------------------------------------------

RunContext::RunContext(PanelHost& h, ErrorState& e, const RunParameters& parameters)
    : host(h), errors(e), parameters_(parameters)
{
}

ppt::Application& RunContext::application()
{
    if (!app_ && !creationFailed_) {
        ErrorState creation;
        creation.attempt([&] { app_ = ppt::createApplication(); });
        if (!app_) {
            creationFailed_ = true;
            creationErrorNumber_ = creation.hasError() ? creation.number() : ppt::errnum::failed;
            creationErrorDescription_ =
                creation.hasError() ? creation.description() : QStringLiteral("无法创建应用程序对象");
        }
    }
    if (!app_)
        throw ppt::AutomationError(creationErrorNumber_, creationErrorDescription_);
    return *app_;
}

void RunContext::quitApplication()
{
    if (app_) {
        ErrorState ignored;
        ignored.attempt([&] { app_->Quit(); });
    }
    app_.reset();
    creationFailed_ = false;
    creationErrorNumber_ = 0;
    creationErrorDescription_.clear();
}

void RunContext::logTest(const QString& entry)
{
    const RunParameters& p = parameters_;
    if (errors.hasError() && !p.IgnoredErrorText.isEmpty() &&
        errors.description().contains(p.IgnoredErrorText, Qt::CaseInsensitive))
        errors.clear();
    if (!p.LogsErrors || !Module1::IsRecordError || !errors.hasError())
        return;
    const QString text = p.LogErrorText == ErrorTextForm::NumberAndDescription
                             ? QString::number(errors.number()) + errors.description()
                             : errors.description();
    // A log line that cannot be written is dropped; the run still counts it as logged.
    ErrorState ignored;
    ignored.attempt([&] { Module1::WriteErrorLog(p.OperationName, entry, text); });
    errorLogged = true;
}

bool DocumentContext::open()
{
    presentation = {};
    return run.errors.attempt([&] {
        presentation = run.application().Presentations().Open(path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    });
}

void DocumentContext::showProgress()
{
    if (const auto& progress = run.parameters().ProgressTemplate)
        run.host.setStatusText(progress(count, index + 1, entry));
}

// --- the run -------------------------------------------------------------------------------

BatchRun::BatchRun(PanelHost& host, RunParameters parameters) : host_(host), p_(std::move(parameters)) {}

int BatchRun::message(const QString& text, int style, const QString& title)
{
    return platform::services().messageBox->MsgBox(text, style, title.isEmpty() ? platform::kAppTitle : title);
}

bool BatchRun::checkInputs()
{
    // Steps 1 and 2: nothing is disabled, started or touched before these pass.
    if (host_.documentCount() < p_.MinimumCount) {
        message(p_.EmptyListMessage, platform::vbOKOnly | platform::vbInformation);
        return false;
    }
    for (const InputCheck& check : p_.ValidateInputs) {
        if (check.passes && check.passes())
            continue;
        switch (check.kind) {
        case InputCheck::Kind::Refusal: message(check.message, check.style, check.title); break;
        case InputCheck::Kind::Silent: break;
        case InputCheck::Kind::Question: {
            const int answer = message(check.message, check.style, check.title);
            if (answer == platform::vbOK || answer == platform::vbYes)
                continue;
            break;
        }
        }
        if (check.onFailure)
            check.onFailure();
        return false;
    }
    return true;
}

void BatchRun::setRunControlsEnabled(bool enabled)
{
    for (const RunControl& c : p_.RunControls)
        if (c.control)
            c.control->setEnabled(enabled);
}

void BatchRun::enableRunControls(EnableAt at)
{
    for (const RunControl& c : p_.RunControls)
        if (c.control && c.enableAt == at)
            c.control->setEnabled(true);
}

void BatchRun::execute()
{
    if (!checkInputs())
        return;

    setRunControlsEnabled(false);
    if (p_.ShowsBusyCursor)
        host_.setBusyCursor(true);

    ErrorState errors;
    RunContext run(host_, errors, p_);
    // A run that opens presentations starts its application now; a failure is remembered
    // and every document that needs the application fails with it.
    if (p_.OpensPresentations) {
        ErrorState creation;
        creation.attempt([&] { run.application(); });
    }
    run.errorLogged = false;

    // From here on the run is in error mode: no step may end it.
    LoopDecision decision = LoopDecision::Continue;
    if (p_.BeforeLoop)
        errors.attempt([&] { decision = p_.BeforeLoop(run); });
    if (decision == LoopDecision::Continue) {
        const int count = host_.documentCount();
        for (int index = p_.FirstIndex; index < count; ++index)
            processDocument(run, index, count);
    }

    runStep(p_.AfterRun.AfterLoop, run);
    if (p_.QuitPosition == QuitPoint::AfterLoop)
        quitApplication(run);

    if (p_.ShowsBusyCursor)
        host_.setBusyCursor(false);
    if (p_.ProgressTemplate) {
        if (p_.RefreshAfterClear)
            host_.setStatusText(QString());
        else
            host_.setStatusTextWithoutRepaint(QString());
    }

    enableRunControls(EnableAt::BeforeCompletionMessage);
    if (!p_.CompletionMessage.isEmpty() && decision != LoopDecision::StopQuietly)
        message(p_.CompletionMessage, platform::vbOKOnly | platform::vbInformation);
    enableRunControls(EnableAt::AfterCompletionMessage);

    if (p_.QuitPosition == QuitPoint::AfterCompletionMessage)
        quitApplication(run);
    runStep(p_.AfterRun.AfterCompletionMessage, run);

    if (run.errorLogged &&
        message(viewLogPrompt(), platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton1) ==
            platform::vbOK) {
        // The editor gets the path as one argument and runs on its own; if it does not
        // start, nothing is shown.
        ErrorState ignored;
        ignored.attempt([] {
            if (const auto& editor = platform::services().textEditor)
                editor->OpenTextFile(Module1::LogFilePath);
        });
    }

    if (p_.QuitPosition == QuitPoint::Last)
        quitApplication(run);
    // The application and its last presentation are released with `run`.
}

void BatchRun::runStep(const RunStep& step, RunContext& run)
{
    if (step)
        run.errors.attempt([&] { step(run); });
}

std::optional<QString> BatchRun::choosePath(RunContext& run, const QString& entry, const QString& realPath)
{
    const bool resolve = p_.ResolveNames && entry.contains(QLatin1Char('?'));
    // The file the list knows the entry by is the one opened; only an entry known by its text
    // alone is looked for, and fails when its text fits more than one file.
    const bool known = !realPath.isEmpty();
    QString path = known ? realPath : entry;
    if (resolve && !known && !run.errors.attempt([&] { path = Module1::ResolveEntryPath(entry); }))
        return std::nullopt;

    switch (p_.ReadOnlyMode) {
    case ReadOnlyTreatment::None:
        break;
    case ReadOnlyTreatment::Clear:
        run.errors.attempt([&] { Module1::ClearReadOnly(path, resolve); });
        break;
    case ReadOnlyTreatment::ClearAsListed:
        run.errors.attempt([&] { Module1::ClearReadOnly(known ? realPath : entry, false); });
        break;
    case ReadOnlyTreatment::SkipOrClearByOption:
        if (run.errors.test([&] { return common::isReadOnly(path); })) {
            if (p_.SkipReadOnly && p_.SkipReadOnly())
                return std::nullopt;
            run.errors.attempt([&] { Module1::ClearReadOnly(path, false); });
        }
        break;
    }
    return path;
}

void BatchRun::processDocument(RunContext& run, int index, int count)
{
    ErrorState& errors = run.errors;
    DocumentContext doc{run, index, count, host_.documentEntry(index), QString()};
    const bool blank = p_.SkipBlankEntries && doc.entry.trimmed().isEmpty();
    if (!blank) {
        if (!p_.ActionShowsProgress)
            doc.showProgress();
        if (const std::optional<QString> path = choosePath(run, doc.entry, host_.documentPath(index))) {
            doc.path = *path;
            if (!p_.OpensPresentations) {
                if (p_.Action)
                    errors.attempt([&] { p_.Action(doc); });
            } else if (doc.open()) {
                if (p_.Action)
                    errors.attempt([&] { p_.Action(doc); });
            } else if (p_.WhenNotOpened) {
                errors.attempt([&] { p_.WhenNotOpened(doc); });
            }
            // Only a presentation opened for this document is saved and closed, never one
            // left from an earlier document.
            if (!doc.presentation.isNull()) {
                if (p_.CloseMode.save)
                    errors.attempt([&] { doc.presentation.Save(); });
                if (p_.CloseMode.close == CloseAt::AfterAction)
                    errors.attempt([&] { doc.presentation.Close(); });
            }
        }
    }

    run.logTest(doc.entry);

    if (p_.RestartPowerPointOnError && errors.hasError()) {
        run.quitApplication();
        ErrorState creation;
        creation.attempt([&] { run.application(); });
    }
    errors.clear();

    // What comes after the log test is not logged: the next document starts clear.
    if (p_.AfterLogTest)
        errors.attempt([&] { p_.AfterLogTest(doc); });
    if (!doc.presentation.isNull() && p_.CloseMode.close == CloseAt::AfterLogTest)
        errors.attempt([&] { doc.presentation.Close(); });
    errors.clear();
}

void BatchRun::quitApplication(RunContext& run)
{
    // The wait comes also when there is no application to quit.
    if (p_.DelayBeforeQuit > 0)
        QThread::msleep(static_cast<unsigned long>(p_.DelayBeforeQuit));
    run.quitApplication();
}

} // namespace ops
