#pragma once
// The run every operation panel starts from its run button: check the inputs, create an
// application, work through the document list one presentation at a time with the progress
// in the status bar, log failures, and end with the completion message and the offer to
// read the log. The steps are the same for every run; the parameters (run_parameters.h,
// whose header says what to set for each need) say which ones an operation takes and how,
// and what it does to each document.
//
// The order of one run:
//    1. fewer than MinimumCount entries: EmptyListMessage, end
//    2. ValidateInputs in order; the first that fails ends the run (nothing is touched yet)
//    3. RunControls disabled, 4. busy cursor (ShowsBusyCursor)
//    5. the application created (OpensPresentations; otherwise on first use); from here on
//       no failure ends the run: it becomes the error state and the next step runs
//       BeforeLoop, which may stop the run before any document
//    6. for each entry from FirstIndex (the count read once):
//       a. blank and SkipBlankEntries: on to g
//       b. progress text (unless ActionShowsProgress)
//       c. the path (ResolveNames) and the read-only treatment (ReadOnlyMode; may skip)
//       d. open (OpensPresentations); a failed open runs WhenNotOpened instead of e and f
//       e. Action, f. save and close as CloseMode says (CloseAt::AfterAction)
//       g. log test (LogsErrors, IgnoredErrorText, LogErrorText)
//       h. restart the application after a failure (RestartPowerPointOnError)
//       i. error state cleared; then AfterLogTest and a close at CloseAt::AfterLogTest,
//          whose failures are dropped
//    7. AfterRun.AfterLoop; quit at QuitPoint::AfterLoop (after DelayBeforeQuit)
//    8. busy cursor off; the progress text emptied (repainted with RefreshAfterClear)
//    9. controls with EnableAt::BeforeCompletionMessage enabled, the CompletionMessage,
//   10. the other controls enabled
//   11. quit at QuitPoint::AfterCompletionMessage; AfterRun.AfterCompletionMessage
//   12. when a line was logged, the question whether to open the log
//   13. quit at QuitPoint::Last
// A panel starts it with startRun() (run_button.h) from its run button's click handler.

#include "ops/run_parameters.h"

namespace ops {

class PanelHost;

// The question asked at the end of a run that wrote to the log.
QString viewLogPrompt();

class BatchRun {
public:
    BatchRun(PanelHost& host, RunParameters parameters);

    // Carries out the whole run. Never throws: from the creation of the application on,
    // every failure becomes the error state of the document at hand.
    void execute();

private:
    bool checkInputs();
    void processDocument(RunContext& run, int index, int count);
    // The path to open for `entry`; nothing when the document is skipped.
    std::optional<QString> choosePath(RunContext& run, const QString& entry, const QString& realPath);
    void quitApplication(RunContext& run);
    void runStep(const RunStep& step, RunContext& run);
    void setRunControlsEnabled(bool enabled);
    void enableRunControls(EnableAt at);
    int message(const QString& text, int style, const QString& title = QString());

    PanelHost& host_;
    RunParameters p_;
};

} // namespace ops
