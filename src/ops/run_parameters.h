#pragma once
// What one operation's run consists of, beyond the steps every run shares: its messages,
// its checks, which shared steps it takes and how, and its work on each document. An
// operation's factory fills one RunParameters, setting only what differs from the defaults
// written beside each field, and the panel hands it to BatchRun (through startRun(),
// run_button.h).
//
// For a panel author, what to set for each need:
//
//   the list is too short            EmptyListMessage, MinimumCount
//   the panel's own checks           ValidateInputs, in order (or the checks of startRun()):
//                                      InputCheck::refusal(passes, message[, style, onFailure])
//                                      InputCheck::silent(passes[, onFailure])  ends without a message
//                                      InputCheck::question(asked, text, style) Cancel/No ends quietly
//                                      .title = "Vellomar-批量打印"              a message box of its own title
//   controls off while running       RunControls; {control, EnableAt::BeforeCompletionMessage} for a
//                                      control enabled again before the completion message
//   work on an opened presentation   Action (doc.presentation is open); CloseMode says
//                                      whether the frame saves it and when (or whether) it closes it
//   work on the files themselves     OpensPresentations = false; the action may still open one
//                                      with doc.open(), and the frame closes it as CloseMode says
//   progress shown by the action     ProgressTemplate, and ActionShowsProgress = true; the action
//                                      calls doc.showProgress() where it wants the text
//   a step before the loop           BeforeLoop, returning LoopDecision::Stop (or StopQuietly) to
//                                      end the run without touching a document; run.application()
//                                      gives the application, created on first use
//   a step after the log test        AfterLogTest (runs for every entry, opened or not; its own
//                                      failures are dropped, never logged)
//   a document that did not open     WhenNotOpened (instead of Action)
//   no log, no cursor, no message    LogsErrors, ShowsBusyCursor = false; CompletionMessage empty
//   after the run                    QuitPosition, DelayBeforeQuit, AfterRun
//
// Tests: tests/support/run/run_fixture.h gives a run its host, doubles, log and corpus
// copies; FakeApplications counts creations and quits, or makes the creation fail.
//
// Panels connect a control's change or click handler to the Qt signal that also fires when
// the value is set by the program (toggled, stateChanged, currentIndexChanged, textChanged,
// not clicked or textEdited): the settings restore at start-up sets the controls' values
// from code and relies on the panel's own handlers to bring the dependent controls along.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ops/error_state.h"
#include "platform/message_box.h"
#include "ppt/om/presentation.h"

namespace ppt {
class Application;
}

namespace ops {

class PanelHost;
struct RunParameters;

// One of the operation's own checks, made before anything is disabled or started.
struct InputCheck {
    enum class Kind {
        Refusal,  // a failing check shows `message` and ends the run
        Silent,   // a failing check ends the run without a message
        Question, // `message` is asked when `passes` is false; OK or Yes go on, any other answer
                  // ends the run quietly
    };

    // True when the inputs are fine (for a question: true when the question is not needed).
    std::function<bool()> passes;
    QString message;
    int style = platform::vbInformation;
    // Done when the check ends the run, after its message: e.g. putting the focus into the
    // box at fault.
    std::function<void()> onFailure = {};
    // The title of the check's message box; empty for the application title.
    QString title = {};
    Kind kind = Kind::Refusal;

    static InputCheck refusal(std::function<bool()> passes, QString message, int style = platform::vbInformation,
                              std::function<void()> onFailure = {});
    static InputCheck silent(std::function<bool()> passes, std::function<void()> onFailure = {});
    // `asked` is true when the question must be put.
    static InputCheck question(std::function<bool()> asked, QString text, int style);
};

// When a run control is enabled again at the end of the run.
enum class EnableAt { AfterCompletionMessage, BeforeCompletionMessage };

// A control disabled while the run lasts.
struct RunControl {
    RunControl(QWidget* widget, EnableAt at = EnableAt::AfterCompletionMessage) : control(widget), enableAt(at) {}
    QPointer<QWidget> control;
    EnableAt enableAt;
};

// How a read-only document is treated before it is opened.
enum class ReadOnlyTreatment {
    None,                // attributes left alone
    Clear,               // cleared, in the resolved form for a name that was resolved
    ClearAsListed,       // cleared in the plain form, on the entry as listed
    SkipOrClearByOption, // RunParameters::SkipReadOnly decides: skipped, or cleared (plain form)
};

// When the application is told to quit.
enum class QuitPoint {
    AfterLoop,              // after the loop (and AfterRun.AfterLoop), before the cursor is reset
    AfterCompletionMessage, // after the completion message and the controls' enabling
    Last,                   // after the question about the log
};

// The error text a log line carries.
enum class ErrorTextForm {
    Description,
    NumberAndDescription, // the number in decimal, immediately followed by the description
};

// When the frame closes a document's presentation.
enum class CloseAt {
    AfterAction,  // right after the action (and the save), before the log test
    AfterLogTest, // after the log test, the restart and AfterLogTest; a failing close is not logged
    Never,        // left open inside the application until it quits
};

// Which of Presentation.Save and Presentation.Close the frame calls for an opened document.
// An operation that saves inside its action leaves `save` off.
struct CloseSteps {
    bool save = false; // Presentation.Save right after the action
    CloseAt close = CloseAt::AfterAction;
};

// What a step before the loop decides.
enum class LoopDecision {
    Continue,    // go through the list
    Stop,        // no document is processed; the end of the run follows as usual
    StopQuietly, // the same without the completion message
};

// The state of a run that an operation's steps may use.
class RunContext {
public:
    RunContext(PanelHost& host, ErrorState& errors, const RunParameters& parameters);

    PanelHost& host;
    ErrorState& errors;
    // Set when a log line was written (or would have been, had the log been writable).
    bool errorLogged = false;

    // The application of the run, created on the first call. When the creation fails the
    // failure is remembered: this call and every later one throw it, without a new attempt,
    // until the application is restarted.
    ppt::Application& application();
    // True when the creation was attempted and failed.
    bool applicationFailed() const { return creationFailed_; }
    // True while an application exists.
    bool hasApplication() const { return bool(app_); }

    // Tells the application to quit (failures ignored) and lets it go; the next
    // application() creates a new one.
    void quitApplication();

    // The frame's log test on the current error state, for `entry` as listed: writes the
    // log line when logging is on and an error is pending (IgnoredErrorText applied). A
    // step before the loop uses it to log a failure with the entry it concerns.
    void logTest(const QString& entry);

    const RunParameters& parameters() const { return parameters_; }

private:
    const RunParameters& parameters_;
    std::shared_ptr<ppt::Application> app_;
    bool creationFailed_ = false;
    int creationErrorNumber_ = 0;
    QString creationErrorDescription_;
};

// One document, handed to the per-document steps.
struct DocumentContext {
    RunContext& run;
    int index;
    int count;     // entries counted when the loop started
    QString entry; // as listed
    QString path;  // the path to open (resolved when the entry held "?")
    // The presentation opened for this document; null before an open, after a failed one
    // and in a run that does not open presentations (unless its action called open()).
    ppt::Presentation presentation = {};

    ErrorState& errors() const { return run.errors; }
    // Opens `path` on the run's application into `presentation`. False when the open (or
    // the application's creation) failed; the error state then holds why.
    bool open();
    // Puts the run's progress text for this document into the status bar.
    void showProgress();
};

using DocumentAction = std::function<void(DocumentContext&)>;
using RunStep = std::function<void(RunContext&)>;
using PreLoopStep = std::function<LoopDecision(RunContext&)>;

// Steps an operation adds at fixed places of the run's end.
struct AfterRunSteps {
    RunStep AfterLoop = {};              // right after the loop, before a quit at QuitPoint::AfterLoop
    RunStep AfterCompletionMessage = {}; // after the completion message, the controls' enabling and a
                                         // quit at QuitPoint::AfterCompletionMessage; before the log question
};

// The progress text most runs show: "共 3 个文档，处理第 2 个：/path/entry".
QString standardProgressText(int count, int number, const QString& entry);

struct RunParameters {
    // Shown (OK, information icon) when the list holds fewer than MinimumCount entries.
    QString EmptyListMessage = QStringLiteral("没有需要处理的文档！");
    int MinimumCount = 1;
    std::vector<InputCheck> ValidateInputs = {};
    QList<RunControl> RunControls = {};
    bool ShowsBusyCursor = true;
    // False: the frame opens and closes nothing, and creates the application only when a
    // step asks for it (the action works on the document files, or opens with doc.open()).
    bool OpensPresentations = true;
    // True: an entry that is blank once trimmed gets only the log test.
    bool SkipBlankEntries = true;
    // 1 when the operation handles entry 0 itself in BeforeLoop.
    int FirstIndex = 0;
    // After the checks, the controls' disabling and the application's creation; may end the
    // run before the loop. A step that throws lets the loop run, its failure pending for the
    // first document's log test; a step that must stop on a failure catches it (errors.attempt)
    // and returns Stop.
    PreLoopStep BeforeLoop = {};
    // The progress text from the entry count, the number (index + 1) and the entry as listed;
    // empty when the run shows no progress in the status bar.
    std::function<QString(int count, int number, const QString& entry)> ProgressTemplate = standardProgressText;
    // True: the frame does not show the progress text; the action calls doc.showProgress().
    bool ActionShowsProgress = false;
    bool ResolveNames = true;
    ReadOnlyTreatment ReadOnlyMode = ReadOnlyTreatment::Clear;
    // For ReadOnlyTreatment::SkipOrClearByOption: true skips a read-only document.
    std::function<bool()> SkipReadOnly = {};
    // For a document whose presentation is open (any document when OpensPresentations is off).
    DocumentAction Action = {};
    // For a document the frame tried to open and could not (the open's error is pending).
    DocumentAction WhenNotOpened = {};
    CloseSteps CloseMode = {};
    // After the log test, the restart and the clearing of the error state; for every entry.
    DocumentAction AfterLogTest = {};
    bool LogsErrors = true;
    QString OperationName = {};
    ErrorTextForm LogErrorText = ErrorTextForm::Description;
    // A failure whose description contains this text (case-insensitive) is not logged.
    QString IgnoredErrorText = {};
    QuitPoint QuitPosition = QuitPoint::AfterCompletionMessage;
    int DelayBeforeQuit = 0; // milliseconds
    // True: the status bar is repainted at once when the progress text is cleared at the
    // end; false: it is emptied and shows so at the next repaint.
    bool RefreshAfterClear = true;
    // True: after the log test of a failed document the application quits, and the next
    // document gets a new one.
    bool RestartPowerPointOnError = false;
    // Shown (OK, information icon) when the loop has finished; empty for none.
    QString CompletionMessage = {};
    AfterRunSteps AfterRun = {};
};

} // namespace ops
