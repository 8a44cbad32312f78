// The run frame over real presentation files: the order of its steps, what reaches the
// status bar, the log and the message boxes, and that no failure ends a run early.

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/panel_host.h"
#include "ops/run_button.h"
#include "platform/twips.h"
#include "support/fake_panel_host.h"
#include "platform/common_dialog.h"
#include "ppt/om/application.h"
#include "support/corpus.h"
#include "support/fake_message_box.h"
#include "support/fake_text_editor.h"
#include "support/temp_dir.h"

using namespace ops;
using platform::vbCancel;
using platform::vbOK;

namespace {

using FakeHost = testsupport::FakePanelHost;

// An application that notes when it is told to quit: how many message boxes had been shown
// by then.
class NotingApplication : public ppt::Application {
public:
    explicit NotingApplication(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    void Quit() override
    {
        onQuit_();
        ppt::Application::Quit();
    }

private:
    std::function<void()> onQuit_;
};

const QString kSample = QStringLiteral("no-core-props.pptx");

} // namespace

class BatchRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDir> dir_;
    std::unique_ptr<testsupport::ScopedFakeMessageBox> box_;
    std::unique_ptr<testsupport::ScopedFakeTextEditor> editor_;
    std::unique_ptr<ppt::ScopedApplicationFactory> factory_;
    FakeHost host_;
    QPushButton runButton_;
    int created_ = 0;
    std::vector<int> quitAtBox_; // the message-box count at each Quit
    QStringList actionPaths_;

    QString copySample(const QString& name)
    {
        const QString target = dir_->path() + "/" + name;
        QFile::copy(testsupport::corpusDir() + "/" + kSample, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString logPath() const { return dir_->path() + "/run.log"; }
    QStringList logLines() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    // The three fields after the time stamp.
    static QStringList logFields(const QString& line) { return line.split('\t').mid(1); }

    // The parameters of the text replacement, with an action that notes each document.
    RunParameters modelRun()
    {
        RunParameters p;
        p.EmptyListMessage = QStringLiteral("没有需要处理的文档！");
        p.RunControls = {&runButton_};
        p.ProgressTemplate = standardProgressText;
        p.CloseMode = {true, CloseAt::AfterAction};
        p.OperationName = QStringLiteral("内容替换");
        p.CompletionMessage = QStringLiteral("内容替换完成！");
        p.Action = [this](DocumentContext& doc) {
            QVERIFY(!runButton_.isEnabled());
            QVERIFY(host_.busy);
            QCOMPARE(host_.statusText(), standardProgressText(host_.documentCount(), doc.index + 1, doc.entry));
            QVERIFY(!doc.presentation.isNull());
            actionPaths_.append(doc.path);
        };
        return p;
    }
    void run(RunParameters p) { BatchRun(host_, std::move(p)).execute(); }
    std::vector<QString> prompts() const { return (*box_)->prompts(); }

private slots:
    void init()
    {
        dir_ = std::make_unique<testsupport::TempDir>();
        box_ = std::make_unique<testsupport::ScopedFakeMessageBox>();
        editor_ = std::make_unique<testsupport::ScopedFakeTextEditor>();
        created_ = 0;
        quitAtBox_.clear();
        actionPaths_.clear();
        factory_ = std::make_unique<ppt::ScopedApplicationFactory>([this] {
            ++created_;
            return std::make_shared<NotingApplication>(
                [this] { quitAtBox_.push_back(int((*box_)->calls().size())); });
        });
        host_.entries.clear();
        host_.paths.clear();
        host_.statusTexts.clear();
        host_.statusRepainted.clear();
        host_.busyOn = host_.busyOff = 0;
        runButton_.setEnabled(true);
        Module1::IsRecordError = true;
        Module1::LogFilePath = logPath();
    }
    void cleanup()
    {
        factory_.reset();
        editor_.reset();
        box_.reset();
        dir_.reset();
    }

    void emptyListShowsOnlyTheMessage()
    {
        run(modelRun());
        QCOMPARE(prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
        QCOMPARE((*box_)->calls().front().style, platform::vbInformation);
        QCOMPARE((*box_)->calls().front().title, u"Vellomar"_qs);
        QCOMPARE(created_, 0);
        QCOMPARE(host_.busyOn, 0);
        QVERIFY(host_.statusTexts.isEmpty());
        QVERIFY(!QFile::exists(logPath()));
    }

    void failingCheckEndsTheRunBeforeAnythingIsDisabled()
    {
        host_.entries = {copySample("a.pptx")};
        RunParameters p = modelRun();
        QStringList order;
        p.ValidateInputs = {
            {[&] { order << "first"; return true; }, "never shown"},
            {[&] { order << "second"; return false; }, u"请设置要替换的字符串信息！"_qs, platform::vbInformation,
             [&] { order << (runButton_.isEnabled() ? "after message, enabled" : "disabled"); }},
            {[&] { order << "third"; return false; }, "not reached"},
        };
        run(std::move(p));
        QCOMPARE(order, (QStringList{"first", "second", "after message, enabled"}));
        QCOMPARE(prompts(), std::vector<QString>{u"请设置要替换的字符串信息！"_qs});
        QCOMPARE(created_, 0);
        QCOMPARE(host_.busyOn, 0);
        QVERIFY(actionPaths_.isEmpty());
    }

    void progressTextsCountBlankEntries()
    {
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, "  \t", b};
        run(modelRun());
        QCOMPARE(host_.statusTexts, (QStringList{u"共 3 个文档，处理第 1 个："_qs + a,
                                                 u"共 3 个文档，处理第 3 个："_qs + b, QString()}));
        QCOMPARE(actionPaths_, (QStringList{a, b}));
        QCOMPARE(prompts(), std::vector<QString>{u"内容替换完成！"_qs});
        QVERIFY(runButton_.isEnabled());
        QCOMPARE(host_.busyOn, 1);
        QCOMPARE(host_.busyOff, 1);
        QVERIFY(!host_.busy);
        QCOMPARE(created_, 1);
        QCOMPARE(quitAtBox_, std::vector<int>{1}); // after the completion message
    }

    void blankEntriesOnlyStartAndQuitTheApplication()
    {
        host_.entries = {"", "   "};
        run(modelRun());
        QCOMPARE(created_, 1);
        QCOMPARE(quitAtBox_.size(), std::size_t(1));
        QCOMPARE(host_.statusTexts, QStringList{QString()});
        QCOMPARE(prompts(), std::vector<QString>{u"内容替换完成！"_qs});
        QVERIFY(!QFile::exists(logPath()));
    }

    void missingFileIsLoggedAndTheRunGoesOn_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("editorOpened");
        QTest::newRow("OK opens the log") << int(vbOK) << true;
        QTest::newRow("Cancel starts nothing") << int(vbCancel) << false;
    }
    void missingFileIsLoggedAndTheRunGoesOn()
    {
        QFETCH(int, answer);
        QFETCH(bool, editorOpened);
        const QString missing = dir_->path() + "/不存在 的文件.pptx";
        const QString good = copySample("good.pptx");
        host_.entries = {missing, good};
        (*box_)->answer(vbOK);   // completion message
        (*box_)->answer(answer); // the log question
        run(modelRun());

        QCOMPARE(actionPaths_, QStringList{good});
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        const QStringList fields = logFields(lines[0]);
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[0], u"内容替换"_qs);
        QCOMPARE(fields[1], u"处理"_qs + missing + u"报错："_qs);
        QVERIFY2(fields[2].contains("Open"), qPrintable(fields[2]));

        QCOMPARE(prompts(), (std::vector<QString>{u"内容替换完成！"_qs, viewLogPrompt()}));
        QCOMPARE(viewLogPrompt(), u"日志文件记录了处理过程中发生的异常，\r\n是否查看日志文件？"_qs);
        QCOMPARE((*box_)->calls()[1].style, platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton1);
        QCOMPARE((*editor_)->opened(), editorOpened ? QStringList{logPath()} : QStringList{});
    }

    void editorThatDoesNotStartShowsNothing()
    {
        host_.entries = {dir_->path() + "/missing.pptx"};
        (*editor_)->setStarts(false);
        run(modelRun());
        QCOMPARE((*editor_)->opened(), QStringList{logPath()});
        QCOMPARE(prompts().size(), std::size_t(2));
    }

    void loggingOffNeverAsks()
    {
        Module1::IsRecordError = false;
        host_.entries = {dir_->path() + "/x.pptx", dir_->path() + "/y.pptx"};
        run(modelRun());
        QCOMPARE(prompts(), std::vector<QString>{u"内容替换完成！"_qs});
        QVERIFY(!QFile::exists(logPath()));
    }

    void unwritableLogStillAsks()
    {
        Module1::LogFilePath = dir_->path() + "/no/such/folder/run.log";
        host_.entries = {dir_->path() + "/x.pptx"};
        run(modelRun());
        QCOMPARE(prompts().size(), std::size_t(2));
        QCOMPARE(prompts().back(), viewLogPrompt());
    }

    void entryWithQuestionMarkOpensTheResolvedPath()
    {
        QFile sample(testsupport::corpusDir() + "/" + kSample);
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // "caf\xE9" is Latin-1, not UTF-8: the list shows it as "caf?".
        const QByteArray raw = dir_->createFile("caf\xE9.pptx", sample.readAll());
        QVERIFY(!raw.isEmpty());
        const QString entry = dir_->path() + "/caf?.pptx";
        QCOMPARE(Module1::displayPath(Module1::fromNativePath(raw)), entry);
        host_.entries = {entry};

        RunParameters p = modelRun();
        p.Action = [&](DocumentContext& doc) {
            actionPaths_.append(doc.path);
            doc.errors().record(ppt::errnum::failed, "after open");
        };
        run(std::move(p));
        QCOMPARE(actionPaths_, QStringList{Module1::fromNativePath(raw)});
        QCOMPARE(host_.statusTexts.first(), u"共 1 个文档，处理第 1 个："_qs + entry);
        QCOMPARE(logFields(logLines().value(0)).value(1), u"处理"_qs + entry + u"报错："_qs);
    }

    // "caf\xE9.pptx" and "cafX.pptx" both fit "caf?.pptx": the entry whose real name the list
    // kept opens that file; one known by its text only fails, naming both, and opens neither.
    void entryOpensItsRealFileAndAnAmbiguousTextFails()
    {
        QFile sample(testsupport::corpusDir() + "/" + kSample);
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray content = sample.readAll();
        const QByteArray raw = dir_->createFile("caf\xE9.pptx", content);
        QVERIFY(!dir_->createFile("cafX.pptx", content).isEmpty());
        const QString entry = dir_->path() + "/caf?.pptx";
        host_.entries = {entry, entry};
        host_.paths = {Module1::fromNativePath(raw), QString()};

        RunParameters p = modelRun();
        p.Action = [&](DocumentContext& doc) { actionPaths_.append(doc.path); };
        run(std::move(p));
        QCOMPARE(actionPaths_, QStringList{Module1::fromNativePath(raw)});
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        const QStringList fields = logFields(lines[0]);
        QCOMPARE(fields.value(1), u"处理"_qs + entry + u"报错："_qs);
        QCOMPARE(fields.value(2), u"名称“"_qs + entry + u"”对应多个文件（cafX.pptx、caf?.pptx），无法确定要处理的是哪一个"_qs);
    }

    void readOnlyFileIsMadeWritableAndSaved()
    {
        const QString path = copySample("ro.pptx");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        host_.entries = {path};
        run(modelRun());
        QCOMPARE(actionPaths_, QStringList{path});
        QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
        QVERIFY2(!QFile::exists(logPath()), qPrintable(logLines().join('\n')));
    }

    void failedCreationFailsEveryDocumentAndTheRunCompletes()
    {
        ppt::ScopedApplicationFactory failing([]() -> std::shared_ptr<ppt::Application> {
            throw ppt::AutomationError(ppt::errnum::failed, u"无法启动演示文稿程序"_qs);
        });
        const QString a = copySample("a.pptx");
        host_.entries = {a, "", dir_->path() + "/b.pptx"};
        run(modelRun());
        QVERIFY(actionPaths_.isEmpty());
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(logFields(lines[0]), (QStringList{u"内容替换"_qs, u"处理"_qs + a + u"报错："_qs, u"无法启动演示文稿程序"_qs}));
        QCOMPARE(logFields(lines[1]).value(2), u"无法启动演示文稿程序"_qs);
        QCOMPARE(prompts(), (std::vector<QString>{u"内容替换完成！"_qs, viewLogPrompt()}));
        QVERIFY(runButton_.isEnabled());
        QVERIFY(!host_.busy);
    }

    void severalFailuresGiveOneLineWithTheLast_data()
    {
        QTest::addColumn<int>("textMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description") << int(ErrorTextForm::Description) << u"第二"_qs;
        QTest::newRow("number and description")
            << int(ErrorTextForm::NumberAndDescription) << QString::number(ppt::errnum::invalidArgument) + u"第二"_qs;
    }
    void severalFailuresGiveOneLineWithTheLast()
    {
        QFETCH(int, textMode);
        QFETCH(QString, expected);
        host_.entries = {copySample("a.pptx"), copySample("b.pptx")};
        RunParameters p = modelRun();
        p.LogErrorText = ErrorTextForm(textMode);
        p.Action = [](DocumentContext& doc) {
            doc.errors().attempt([] { throw ppt::AutomationError(ppt::errnum::failed, u"第一"_qs); });
            doc.errors().attempt([] {});
            doc.errors().attempt([] { throw ppt::AutomationError(ppt::errnum::invalidArgument, u"第二"_qs); });
        };
        run(std::move(p));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2); // one per document: the state is cleared in between
        QCOMPARE(logFields(lines[0]).value(2), expected);
        QCOMPARE(logFields(lines[1]).value(2), expected);
    }

    void nothingThrownByAnActionEscapesTheRun()
    {
        host_.entries = {copySample("a.pptx"), copySample("b.pptx")};
        RunParameters p = modelRun();
        int calls = 0;
        p.Action = [&](DocumentContext&) {
            if (++calls == 1)
                throw std::runtime_error("platform failure");
            throw 42;
        };
        run(std::move(p));
        QCOMPARE(calls, 2);
        QCOMPARE(logLines().size(), 2);
        QCOMPARE(logFields(logLines()[0]).value(2), u"platform failure"_qs);
        QVERIFY(runButton_.isEnabled());
    }

    void ignoredErrorTextIsNotLogged()
    {
        host_.entries = {copySample("a.pptx"), copySample("b.pptx")};
        RunParameters p = modelRun();
        p.IgnoredErrorText = " Invalid request";
        int n = 0;
        p.Action = [&](DocumentContext& doc) {
            doc.errors().record(ppt::errnum::invalidRequest,
                                ++n == 1 ? u"HeadersFooters: INVALID REQUEST here"_qs : u"other"_qs);
        };
        run(std::move(p));
        QCOMPARE(logLines().size(), 1);
        QCOMPARE(logFields(logLines()[0]).value(2), u"other"_qs);
    }

    void quitComesWhereItsPositionSays_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("boxesBeforeQuit");
        QTest::newRow("after the loop") << int(QuitPoint::AfterLoop) << 0;
        QTest::newRow("after the completion message") << int(QuitPoint::AfterCompletionMessage) << 1;
        QTest::newRow("last") << int(QuitPoint::Last) << 2;
    }
    void quitComesWhereItsPositionSays()
    {
        QFETCH(int, position);
        QFETCH(int, boxesBeforeQuit);
        host_.entries = {dir_->path() + "/missing.pptx"}; // logged, so the question comes too
        RunParameters p = modelRun();
        p.QuitPosition = QuitPoint(position);
        p.DelayBeforeQuit = 150;
        QElapsedTimer timer;
        timer.start();
        run(std::move(p));
        QCOMPARE(quitAtBox_, std::vector<int>{boxesBeforeQuit});
        QVERIFY(timer.elapsed() >= 150);
        QCOMPARE(prompts().size(), std::size_t(2));
    }

    void restartAfterAFailedDocument()
    {
        host_.entries = {dir_->path() + "/missing.pptx", copySample("b.pptx"), copySample("c.pptx")};
        RunParameters p = modelRun();
        p.RestartPowerPointOnError = true;
        run(std::move(p));
        QCOMPARE(created_, 2);
        QCOMPARE(quitAtBox_, (std::vector<int>{0, 1})); // the restart, then the end
        QCOMPARE(actionPaths_.size(), 2);
    }

    void runWithoutTheApplication()
    {
        const QString a = copySample("a.pptx");
        host_.entries = {a};
        RunParameters p = modelRun();
        p.OpensPresentations = false;
        p.Action = [&](DocumentContext& doc) {
            QVERIFY(doc.presentation.isNull());
            actionPaths_.append(doc.path);
        };
        run(std::move(p));
        QCOMPARE(created_, 0);
        QCOMPARE(actionPaths_, QStringList{a});
    }

    void firstIndexOneLeavesEntryZeroToTheOperation()
    {
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, b};
        RunParameters p = modelRun();
        p.MinimumCount = 2;
        p.FirstIndex = 1;
        QStringList order;
        p.BeforeLoop = [&](RunContext& ctx) {
            order << (ctx.hasApplication() ? "before loop with app" : "no app");
            return LoopDecision::Continue;
        };
        p.AfterRun.AfterLoop = [&](RunContext&) { order << "after loop"; };
        p.AfterRun.AfterCompletionMessage = [&](RunContext&) { order << "after the message"; };
        run(std::move(p));
        QCOMPARE(actionPaths_, QStringList{b});
        QCOMPARE(order, (QStringList{"before loop with app", "after loop", "after the message"}));

        host_.entries = {a};
        RunParameters two = modelRun();
        two.MinimumCount = 2;
        two.EmptyListMessage = "至少需要两个文档";
        run(std::move(two));
        QCOMPARE(prompts().back(), u"至少需要两个文档"_qs);
    }
    // --- what the remaining operations ask of the frame ------------------------------------

    void checksRefuseSilentlyWithTheirOwnTitleOrByAQuestion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QStringList>("titles");
        const QString own = u"Vellomar-批量打印"_qs;
        QTest::newRow("silent refusal") << 0 << 0 << false << QStringList{};
        QTest::newRow("refusal with its own title") << 1 << 0 << false << QStringList{own};
        QTest::newRow("question answered Cancel") << 2 << int(vbCancel) << false << QStringList{"Vellomar"};
        QTest::newRow("question answered No") << 2 << int(platform::vbNo) << false << QStringList{"Vellomar"};
        QTest::newRow("question answered OK") << 2 << int(vbOK) << true << QStringList{"Vellomar", "Vellomar"};
        QTest::newRow("question answered Yes")
            << 2 << int(platform::vbYes) << true << QStringList{"Vellomar", "Vellomar"};
    }
    void checksRefuseSilentlyWithTheirOwnTitleOrByAQuestion()
    {
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(bool, runs);
        QFETCH(QStringList, titles);
        host_.entries = {copySample("a.pptx")};
        RunParameters p = modelRun();
        bool failed = false;
        const auto onFailure = [&] { failed = true; };
        if (kind == 0) {
            p.ValidateInputs = {InputCheck::silent([] { return false; }, onFailure)};
        } else if (kind == 1) {
            InputCheck check = InputCheck::refusal([] { return false; }, u"份数错误"_qs, platform::vbCritical, onFailure);
            check.title = u"Vellomar-批量打印"_qs;
            p.ValidateInputs = {check};
        } else {
            p.ValidateInputs = {InputCheck::question([] { return true; }, u"确定吗？"_qs,
                                                     platform::vbOKCancel | platform::vbQuestion)};
            (*box_)->answer(answer);
        }
        run(std::move(p));
        QStringList shownTitles;
        for (const auto& call : (*box_)->calls())
            shownTitles << call.title;
        QCOMPARE(shownTitles, titles);
        QCOMPARE(actionPaths_.size(), runs ? 1 : 0);
        QCOMPARE(created_, runs ? 1 : 0);
        QCOMPARE(host_.busyOn, runs ? 1 : 0);
        QCOMPARE(failed, kind < 2);
        if (!runs)
            QVERIFY(!QFile::exists(logPath()));
    }

    void questionNotNeededIsNotAsked()
    {
        host_.entries = {copySample("a.pptx")};
        RunParameters p = modelRun();
        p.ValidateInputs = {InputCheck::question([] { return false; }, u"确定吗？"_qs, platform::vbOKCancel)};
        run(std::move(p));
        QCOMPARE(prompts(), std::vector<QString>{u"内容替换完成！"_qs});
    }

    void stepBeforeTheLoopCanStopTheRun_data()
    {
        QTest::addColumn<int>("decision");
        QTest::addColumn<QStringList>("expectedPrompts");
        QTest::newRow("continue") << int(LoopDecision::Continue) << QStringList{u"内容替换完成！"_qs};
        QTest::newRow("stop") << int(LoopDecision::Stop) << QStringList{u"内容替换完成！"_qs, viewLogPrompt()};
        QTest::newRow("stop quietly") << int(LoopDecision::StopQuietly) << QStringList{viewLogPrompt()};
    }
    void stepBeforeTheLoopCanStopTheRun()
    {
        QFETCH(int, decision);
        QFETCH(QStringList, expectedPrompts);
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, b};
        RunParameters p = modelRun();
        p.BeforeLoop = [&](RunContext& ctx) {
            if (LoopDecision(decision) != LoopDecision::Continue) {
                // The failure is logged with the entry it concerns.
                ctx.errors.record(ppt::errnum::failed, u"模板无法打开"_qs);
                ctx.logTest(a);
                ctx.errors.clear();
            }
            return LoopDecision(decision);
        };
        run(std::move(p));
        QStringList shown;
        for (const QString& prompt : prompts())
            shown << prompt;
        QCOMPARE(shown, expectedPrompts);
        const bool stopped = LoopDecision(decision) != LoopDecision::Continue;
        QCOMPARE(actionPaths_.size(), stopped ? 0 : 2);
        QCOMPARE(logLines().size(), stopped ? 1 : 0);
        if (stopped)
            QCOMPARE(logFields(logLines()[0]).value(2), u"模板无法打开"_qs);
        // The end of the run comes all the same.
        QVERIFY(runButton_.isEnabled());
        QVERIFY(!host_.busy);
        QCOMPARE(quitAtBox_.size(), std::size_t(1));
    }

    void stepAfterTheLogTestRunsForEveryEntryAndIsNeverLogged()
    {
        const QString a = copySample("a.pptx"), missing = dir_->path() + "/missing.pptx";
        host_.entries = {a, "", missing};
        RunParameters p = modelRun();
        QStringList order;
        p.Action = [&](DocumentContext& doc) { doc.errors().record(ppt::errnum::failed, u"动作失败"_qs); };
        p.AfterLogTest = [&](DocumentContext& doc) {
            // The line of this entry is already written and the state cleared.
            order << QString::number(logLines().size()) + (doc.errors().hasError() ? " pending" : " clear");
            throw ppt::AutomationError(ppt::errnum::failed, u"报告行写不进去"_qs);
        };
        run(std::move(p));
        QCOMPARE(order, (QStringList{"1 clear", "1 clear", "2 clear"}));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(logFields(lines[0]).value(2), u"动作失败"_qs);
        QVERIFY(logFields(lines[1]).value(2).contains("Open"));
    }

    void closeAfterTheLogTestComesAfterTheRestartAndIsNotLogged()
    {
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, b};
        RunParameters p = modelRun();
        p.CloseMode = {false, CloseAt::AfterLogTest};
        p.RestartPowerPointOnError = true;
        QStringList order;
        p.Action = [&](DocumentContext& doc) {
            if (doc.index == 0)
                doc.errors().record(ppt::errnum::failed, u"第一个失败"_qs);
        };
        p.AfterLogTest = [&](DocumentContext& doc) {
            // The close follows: the presentation is still open here, unless its application
            // was restarted.
            bool open = false;
            ErrorState probe;
            probe.attempt([&] { open = !doc.presentation.FullName().isEmpty(); });
            order << QString("%1 quits %2").arg(open ? "open" : "closed").arg(quitAtBox_.size());
        };
        run(std::move(p));
        QCOMPARE(order, (QStringList{"closed quits 1", "open quits 1"}));
        QCOMPARE(created_, 2);
        // The first document's close after the restart fails (its application quit); that
        // failure is neither logged nor carried into the second document.
        QCOMPARE(logLines().size(), 1);
        QCOMPARE(logFields(logLines()[0]).value(2), u"第一个失败"_qs);
    }

    void presentationLeftOpenUntilTheQuit()
    {
        host_.entries = {copySample("a.pptx"), copySample("b.pptx")};
        RunParameters p = modelRun();
        p.CloseMode = {true, CloseAt::Never};
        p.QuitPosition = QuitPoint::Last;
        int openAtEnd = -1;
        p.AfterRun.AfterLoop = [&](RunContext& ctx) { openAtEnd = ctx.application().Presentations().Count(); };
        run(std::move(p));
        QCOMPARE(openAtEnd, 2);
        QVERIFY(!QFile::exists(logPath()));
    }

    void documentThatDidNotOpenGetsItsOwnStep()
    {
        const QString a = copySample("a.pptx"), missing = dir_->path() + "/missing.pptx";
        host_.entries = {missing, a};
        RunParameters p = modelRun();
        QStringList notOpened;
        p.WhenNotOpened = [&](DocumentContext& doc) {
            QVERIFY(doc.presentation.isNull());
            QVERIFY(doc.errors().hasError()); // the open's failure, still to be logged
            notOpened << doc.entry;
        };
        run(std::move(p));
        QCOMPARE(notOpened, QStringList{missing});
        QCOMPARE(actionPaths_, QStringList{a});
        QCOMPARE(logLines().size(), 1);
        QVERIFY(logFields(logLines()[0]).value(2).contains("Open"));
    }

    void runControlsComeBackBeforeOrAfterTheCompletionMessage()
    {
        host_.entries = {copySample("a.pptx")};
        QPushButton before, after;
        RunParameters p = modelRun();
        p.RunControls = {{&before, EnableAt::BeforeCompletionMessage}, &after};
        p.Action = [&](DocumentContext&) { QVERIFY(!before.isEnabled() && !after.isEnabled()); };
        QStringList atMessage;
        (*box_)->onShow = [&](const testsupport::FakeMessageBox::Call&) {
            atMessage << QString("%1 %2").arg(before.isEnabled()).arg(after.isEnabled());
        };
        run(std::move(p));
        QCOMPARE(atMessage, QStringList{"1 0"});
        QVERIFY(before.isEnabled() && after.isEnabled());
    }

    void busyCursorLoggingAndCompletionMessageCanBeLeftOut()
    {
        host_.entries = {dir_->path() + "/missing.pptx"};
        RunParameters p = modelRun();
        p.ShowsBusyCursor = false;
        p.LogsErrors = false;
        p.CompletionMessage.clear();
        p.ProgressTemplate = {};
        p.Action = {};
        run(std::move(p));
        QCOMPARE(host_.busyOn + host_.busyOff, 0);
        QVERIFY(prompts().empty());
        QVERIFY(!QFile::exists(logPath()));
        QVERIFY(host_.statusTexts.isEmpty()); // no progress: the status bar is never written
    }

    void progressClearedWithoutRepaintWhenAsked()
    {
        host_.entries = {copySample("a.pptx")};
        RunParameters p = modelRun();
        run(modelRun());
        QCOMPARE(host_.statusRepainted, (QList<bool>{true, true}));
        host_.statusTexts.clear();
        host_.statusRepainted.clear();
        p.RefreshAfterClear = false;
        run(std::move(p));
        QCOMPARE(host_.statusTexts.last(), QString());
        QCOMPARE(host_.statusRepainted, (QList<bool>{true, false}));
    }

    void applicationCreatedOnFirstUseAndAFailureRemembered()
    {
        // A run that works on the files starts no application unless a step asks for one.
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, b};
        RunParameters p = modelRun();
        p.OpensPresentations = false;
        p.QuitPosition = QuitPoint::AfterLoop;
        p.Action = [&](DocumentContext& doc) {
            if (doc.index == 0)
                return;
            QVERIFY(doc.open());
            actionPaths_.append(doc.presentation.FullName());
        };
        run(std::move(p));
        QCOMPARE(created_, 1);
        QCOMPARE(quitAtBox_, std::vector<int>{0}); // the position applies to it
        QCOMPARE(actionPaths_.size(), 1);

        int attempts = 0;
        ppt::ScopedApplicationFactory failing([&]() -> std::shared_ptr<ppt::Application> {
            ++attempts;
            throw ppt::AutomationError(ppt::errnum::failed, u"无法启动"_qs);
        });
        RunParameters q = modelRun();
        q.OpensPresentations = false;
        QStringList results;
        q.Action = [&](DocumentContext& doc) { results << (doc.open() ? "opened" : doc.errors().description()); };
        run(std::move(q));
        QCOMPARE(attempts, 1);
        QCOMPARE(results, (QStringList{u"无法启动"_qs, u"无法启动"_qs}));
        QCOMPARE(logLines().size(), 2);
    }

    void actionShowsTheProgressWhereItWants()
    {
        const QString a = copySample("a.pptx"), b = copySample("b.pptx");
        host_.entries = {a, b};
        RunParameters p = modelRun();
        p.ActionShowsProgress = true;
        p.ProgressTemplate = [](int count, int number, const QString& entry) {
            return QString("%1/%2 %3").arg(number).arg(count).arg(entry);
        };
        p.Action = [&](DocumentContext& doc) {
            QVERIFY(host_.statusTexts.isEmpty()); // the frame shows nothing by itself
            if (doc.index == 1)
                doc.showProgress();
        };
        run(std::move(p));
        QCOMPARE(host_.statusTexts, (QStringList{"2/2 " + b, QString()}));
    }

    void delayBeforeQuitAlsoWithoutAnApplication()
    {
        ppt::ScopedApplicationFactory failing(
            []() -> std::shared_ptr<ppt::Application> { throw ppt::AutomationError(ppt::errnum::failed, "x"); });
        host_.entries = {""};
        RunParameters p = modelRun();
        p.QuitPosition = QuitPoint::AfterLoop;
        p.DelayBeforeQuit = 200;
        QElapsedTimer timer;
        timer.start();
        run(std::move(p));
        QVERIFY(timer.elapsed() >= 200);
    }

    void readOnlySkipOrClearByOption_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("skipped") << true;
        QTest::newRow("cleared") << false;
    }
    void readOnlySkipOrClearByOption()
    {
        QFETCH(bool, skip);
        const QString path = copySample("ro.pptx");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        host_.entries = {path};
        RunParameters p = modelRun();
        p.ReadOnlyMode = ReadOnlyTreatment::SkipOrClearByOption;
        p.SkipReadOnly = [=] { return skip; };
        run(std::move(p));
        QCOMPARE(actionPaths_.size(), skip ? 0 : 1);
        QCOMPARE(bool(QFile::permissions(path) & QFile::WriteOwner), !skip);
        QVERIFY(!QFile::exists(logPath()));
    }
    void runButtonStartsTheRunWithThePanelsChecks()
    {
        host_.entries = {copySample("a.pptx")};
        QWidget panel;
        QPushButton* button = makeRunButton(&panel, "CmdTest", u"执行(&R)"_qs);
        QCOMPARE(button->objectName(), u"CmdTest"_qs);
        QCOMPARE(button->geometry(), platform::twipsRect(kRunButtonLeft, kRunButtonTop, kRunButtonWidth,
                                                         kRunButtonHeight));
        RunParameters p = modelRun();
        p.RunControls = {};
        QStringList order;
        p.ValidateInputs = {{[&] { order << "operation's"; return true; }, "x"}};
        p.Action = [&](DocumentContext&) { order << (button->isEnabled() ? "enabled" : "disabled"); };
        startRun(host_, std::move(p), button, {{[&] { order << "panel's"; return true; }, "y"}});
        QCOMPARE(order, (QStringList{"operation's", "panel's", "disabled"}));
        QVERIFY(button->isEnabled());

        // A failing check of the panel ends the run before the button is touched.
        order.clear();
        RunParameters q = modelRun();
        q.RunControls = {};
        startRun(host_, std::move(q), button,
                 {InputCheck::refusal([] { return false; }, u"请输入"_qs, platform::vbInformation,
                                      [&] { order << (button->isEnabled() ? "enabled" : "disabled"); })});
        QCOMPARE(order, QStringList{"enabled"});
        QCOMPARE(prompts().back(), u"请输入"_qs);
    }
};

QTEST_MAIN(BatchRunTest)
#include "batch_run_test.moc"
