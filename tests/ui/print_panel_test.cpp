// The printing and page-setup panel: its controls, the checks of both runs, the printing
// run against a CUPS server of the test's own (one job per listed presentation, the copies
// asked for, the visible slides on its pages, failures logged, the wait before the quit and
// the order of the end), the template chooser, and the page-setup run (the template's size
// on every listed presentation, and an orderly end when the template cannot be read).

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <poppler-document.h>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/documents/fra_print.h"
#include "ops/documents/printing_run.h"
#include "ppt/bridge/slide_summary.h"
#include "ppt/om/page_setup.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/cups_server.h"
#include "support/fake_printers.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraPrint;

namespace {

// A file that cannot be opened gives an empty array instead of an error.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns -1 when the data is not a readable PDF. A slide count is never negative, so a broken job
// cannot match by chance. Poppler does not copy raw data, which is fine here because the document
// is gone before the caller's array.
int pdfPages(const QByteArray& pdf)
{
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
    return doc ? doc->pages() : -1;
}

// The slides a print of the file shows: those not hidden.
int visibleSlides(const QString& path)
{
    int visible = 0;
    // Adds 1 for a visible slide and 0 for a hidden one. Reading the summary can throw for a bad
    // file; that is left to the caller.
    for (const ppt::bridge::SlideSummary& slide : ppt::bridge::readPresentationSummary(path).slides)
        visible += !slide.hidden;
    return visible;
}

// Good corpus presentations with visible slides, smallest first.
QStringList printable()
{
    QFileInfoList files;
    for (const QString& f : testsupport::goodPresentations())
        files << QFileInfo(f);
    // The order matters to the tests, which take entries 0 and 1 as their sources and so work on
    // the two smallest files.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
    QStringList result;
    for (const QFileInfo& f : files) {
        // A presentation whose summary cannot be read is left out of the list instead of ending
        // the test.
        try {
            if (visibleSlides(f.absoluteFilePath()) > 0)
                result << f.absoluteFilePath();
        } catch (const std::exception&) {
        }
    }
    return result;
}

const QString kPrinted = u"打印作业发送完毕！"_qs;
// Also used as a marker: the checks test compares a row's message with this text to know that the
// copy count was refused.
const QString kCopyError = u"文档打印份数设置错误。正确输入范围 [ 1-99 ]"_qs;

} // namespace

class PrintPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RunFixture> fixture_;
    // host_ and box_ point into fixture_, and panel_ is a child owned by window_. None of them is
    // deleted here, and they are valid only between init and cleanup.
    testsupport::FakePanelHost* host_ = nullptr;
    testsupport::FakeMessageBox* box_ = nullptr;
    std::unique_ptr<QWidget> window_;
    FraPrint* panel_ = nullptr;

    std::vector<QString> prompts() const { return box_->prompts(); }

private slots:
    // Qt Test calls this before every test function and every data row, so entries, prompts and
    // counters start fresh each time. The fixture comes first because the panel takes its host by
    // reference.
    void init()
    {
        fixture_ = std::make_unique<testsupport::RunFixture>();
        host_ = &fixture_->host;
        box_ = &fixture_->box();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraPrint(*host_, window_.get());
    }
    void cleanup()
    {
        // The window goes first and takes the panel with it, so the panel never outlives the host
        // inside the fixture.
        window_.reset();
        fixture_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->title(), u" 批量页面设置、批量打印 "_qs);
        QVERIFY2(testsupport::controlsOutsideBand(panel_).isEmpty(),
                 qPrintable(testsupport::controlsOutsideBand(panel_).join(", ")));
        QCOMPARE(panel_->Label12->text(), u"每个文档打印份数："_qs);
        QCOMPARE(panel_->TxtCopy->text(), u"1"_qs);
        QCOMPARE(panel_->TxtCopy->maxLength(), 2);
        // The length limit also applies to text set from code, so "123" is cut to "12". Through
        // this box a count can therefore have two characters at most.
        panel_->TxtCopy->setText("123");
        QCOMPARE(panel_->TxtCopy->text(), u"12"_qs);
        QCOMPARE(panel_->TxtPrintingFile->text(), u"点击“打印”按钮开始发送打印作业。"_qs);
        QVERIFY(panel_->TxtPrintingFile->isReadOnly());
        QCOMPARE(panel_->BtnPrint->text(), u"打印(&P)"_qs);
        QCOMPARE(panel_->Label17->text(), u"按照下面“榜样文档”的“页面设置”参数，批量设置PPT文档页面："_qs);
        QCOMPARE(panel_->txtPageTemplate->text(), QString());
        QVERIFY(panel_->txtPageTemplate->isReadOnly());
        QCOMPARE(panel_->CmdSelectPageTemplate->text(), u"选择榜样文档"_qs);
        QCOMPARE(panel_->CmdPageSet->text(), u"进行设置"_qs);
        // Every control must be found under its own object name. The lookup returns the first
        // match, so a name given to two controls would return the wrong widget for one of them.
        for (QWidget* w : {static_cast<QWidget*>(panel_->Label12), static_cast<QWidget*>(panel_->TxtCopy),
                           static_cast<QWidget*>(panel_->TxtPrintingFile), static_cast<QWidget*>(panel_->BtnPrint),
                           static_cast<QWidget*>(panel_->Label17), static_cast<QWidget*>(panel_->txtPageTemplate),
                           static_cast<QWidget*>(panel_->CmdSelectPageTemplate), static_cast<QWidget*>(panel_->CmdPageSet)})
            QVERIFY2(panel_->findChild<QWidget*>(w->objectName()) == w, qPrintable(w->objectName()));
    }

    // Tests the conversion alone, called directly, since texts such as "1e3" or "40000" are too
    // long for the box. It does not check the printable range: 1000 and -1 are valid results here.
    void copyCountConvertsAsA16BitInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -99999: not a number
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest the box takes") << "99" << 99;
        QTest::newRow("blanks around") << " 7 " << 7;
        // Exact halves go to the even neighbour: 2.5 and 1.5 both give 2, and .5 gives 0.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "1.5" << 2;
        QTest::newRow("a half is zero") << ".5" << 0;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("letters") << "a" << -99999;
        QTest::newRow("digit and letter") << "1a" << -99999;
        QTest::newRow("empty") << "" << -99999;
        QTest::newRow("blank") << "  " << -99999;
        // 40000 is above 32767, the largest 16-bit value, and counts as no number instead of
        // wrapping to a negative one.
        QTest::newRow("too large for 16 bits") << "40000" << -99999;
    }
    void copyCountConvertsAsA16BitInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        const std::optional<short> parsed = ops::documents::copyCountFromText(text);
        QCOMPARE(parsed ? int(*parsed) : -99999, count);
    }

    // The rows follow the order of the checks: list, printers, copy count. Each run must stop at
    // the first check that fails, with one message at most.
    void printingChecksEndTheRunBeforeAnythingStarts_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("printers");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message"); // empty: the run ends silently
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const int info = platform::vbOKOnly | platform::vbInformation;
        const int critical = platform::vbOKOnly | platform::vbCritical;
        QTest::newRow("empty list") << false << 1 << "1" << u"没有需要打印的文档！"_qs << info << u"Vellomar"_qs;
        // The count "a" is wrong as well, so getting the printer message proves that printers are
        // checked before the count.
        QTest::newRow("no printer, before the count") << true << 0 << "a" << u"没有检测到系统打印机！"_qs << info << u"Vellomar"_qs;
        QTest::newRow("a") << true << 1 << "a" << kCopyError << critical << u"Vellomar-批量打印"_qs;
        QTest::newRow("1a") << true << 1 << "1a" << kCopyError << critical << u"Vellomar-批量打印"_qs;
        QTest::newRow("empty box") << true << 1 << "" << kCopyError << critical << u"Vellomar-批量打印"_qs;
        // 0 and -1 are valid numbers, so the error message does not appear; the run just ends,
        // without a message and without starting anything.
        QTest::newRow("0") << true << 1 << "0" << QString() << 0 << QString();
        QTest::newRow("-1") << true << 1 << "-1" << QString() << 0 << QString();
    }
    void printingChecksEndTheRunBeforeAnythingStarts()
    {
        QFETCH(bool, listed);
        QFETCH(int, printers);
        QFETCH(QString, copies);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        // Replaces the system's printers for this test, so the result does not depend on the
        // machine it runs on.
        testsupport::ScopedFakePrinters fakePrinters(printers);
        if (listed)
            host_->entries = {fixture_->copyOf(printable().value(0), "a.pptx")};
        // A widget has keyboard focus only in an active window, so the window is shown and waited
        // for. Focus then goes to the button, so finding it in the copy box later proves that the
        // panel moved it there.
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        panel_->BtnPrint->setFocus();
        panel_->TxtCopy->setText(copies);
        QTest::mouseClick(panel_->BtnPrint, Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(prompts().empty());
        } else {
            QCOMPARE(prompts(), std::vector<QString>{message});
            QCOMPARE(box_->calls()[0].style, style);
            QCOMPARE(box_->calls()[0].title, title);
        }
        const bool countRefused = message == kCopyError;
        // An empty box has nothing to select, so the selection is checked only for the rows with
        // text.
        if (countRefused && !copies.isEmpty()) {
            // The user types over the selected count at once.
            QCOMPARE(panel_->TxtCopy->selectionStart(), 0);
            QCOMPARE(panel_->TxtCopy->selectedText(), copies);
            QVERIFY(panel_->TxtCopy->hasFocus());
        }
        // Counts attempts and not successes: the run must end before it even tries to start the
        // application.
        QCOMPARE(fixture_->applications().attempts(), 0);
        QCOMPARE(host_->busyOn, 0);
        QVERIFY(host_->statusTexts.isEmpty());
        QVERIFY(panel_->BtnPrint->isEnabled());
        QVERIFY(fixture_->logLines().isEmpty());
    }

    void printsOneJobPerListedPresentationAndLogsTheRest()
    {
        testsupport::CupsServer cups;
        QVERIFY(cups.started());
        const QStringList sources = printable();
        QVERIFY(sources.size() >= 2);
        const QString first = fixture_->copyOf(sources[0], "first." + QFileInfo(sources[0]).suffix());
        const QString second = fixture_->copyOf(sources[1], "second." + QFileInfo(sources[1]).suffix());
        const QString missing = fixture_->folder() + "/missing.pptx";
        const QString broken = fixture_->writeFile("broken.pptx", "not a presentation");
        // Five entries for five cases: two good files with a blank, a missing and a damaged one
        // between them. The second good file comes last, so it is printed only if the run goes on
        // after the failures.
        host_->entries = {first, "  ", missing, broken, second};
        const QByteArray firstBytes = bytesOf(first);
        panel_->TxtCopy->setText("2");

        bool enabledAtMessage = false;
        // -1 cannot be a real count, so the later comparison fails if the message never appears.
        int quitsAtMessage = -1;
        // Records the state at the moment the final message opens. After the run has returned, the
        // order of quit, button and message could no longer be seen.
        box_->onShow = [&](const testsupport::FakeMessageBox::Call& call) {
            if (call.prompt == kPrinted) {
                enabledAtMessage = panel_->BtnPrint->isEnabled();
                quitsAtMessage = fixture_->applications().quits();
            }
        };
        QElapsedTimer timer;
        timer.start();
        // The handler is called directly and returns when the run is over, so the measured time
        // covers the whole run with its wait.
        panel_->BtnPrint_Click();
        const qint64 elapsed = timer.elapsed();

        const std::vector<testsupport::SpooledJob> jobs = cups.waitForJobs(2);
        QCOMPARE(int(jobs.size()), 2);
        // waitForJobs returned the two expected jobs; the server's own count shows that there is
        // no third.
        QCOMPARE(cups.jobCount(), 2);
        QCOMPARE(jobs[0].title, QFileInfo(first).fileName());
        QCOMPARE(jobs[1].title, QFileInfo(second).fileName());
        // Two copies are asked for as a property of one job, so two files give two jobs and not
        // four.
        for (const auto& job : jobs)
            QCOMPARE(job.copies, 2);
        // One PDF page is expected for each visible slide, so hidden slides must not reach the
        // printer.
        QCOMPARE(pdfPages(jobs[0].data), visibleSlides(first));
        QCOMPARE(pdfPages(jobs[1].data), visibleSlides(second));
        QCOMPARE(bytesOf(first), firstBytes); // printed, never saved

        const QStringList log = fixture_->logLines();
        // The missing and the damaged file are logged, in list order; the blank entry is skipped
        // without a line. Only the first two fields of each line are compared, which leaves the
        // error text itself open.
        QCOMPARE(log.size(), 2);
        QCOMPARE(testsupport::RunFixture::logFields(log[0]).mid(0, 2),
                 (QStringList{u"批量打印"_qs, u"处理"_qs + missing + u"报错："_qs}));
        QCOMPARE(testsupport::RunFixture::logFields(log[1]).mid(0, 2),
                 (QStringList{u"批量打印"_qs, u"处理"_qs + broken + u"报错："_qs}));
        // The question about viewing the log follows the final message because something was
        // logged. A run without failures shows only the first.
        QCOMPARE(prompts(), (std::vector<QString>{kPrinted, ops::viewLogPrompt()}));
        QCOMPARE(host_->statusTexts.first(), u"共 5 个文档，发送第 1 个打印作业："_qs + first);
        // The blank entry counts in the total and keeps its number but shows no progress. The
        // texts are therefore for entries 1, 3, 4 and 5, and index 3 is the fifth entry.
        QCOMPARE(host_->statusTexts.at(3), u"共 5 个文档，发送第 5 个打印作业："_qs + second);
        QCOMPARE(host_->statusTexts.last(), QString());
        QCOMPARE(host_->statusRepainted.last(), false);
        // The wait, then the quit, then the button, then the message.
        QVERIFY2(elapsed >= 8000, qPrintable(QString::number(elapsed)));
        QCOMPARE(quitsAtMessage, 1);
        QVERIFY(enabledAtMessage);
        // One application serves the whole list, even after two files failed to open.
        QCOMPARE(fixture_->applications().created(), 1);
    }

    // With only blank entries nothing is sent, yet the run keeps its full course: the application
    // is started and quit, the wait of at least 8 seconds takes place and the final message
    // appears. The only status text is the clearing one.
    void waitsAlsoWhenNothingWasPrinted()
    {
        testsupport::ScopedFakePrinters fakePrinters(1);
        host_->entries = {"", "   "};
        QElapsedTimer timer;
        timer.start();
        panel_->BtnPrint_Click();
        QVERIFY(timer.elapsed() >= 8000);
        QCOMPARE(prompts(), std::vector<QString>{kPrinted});
        QCOMPARE(fixture_->applications().quits(), 1);
        QVERIFY(host_->statusTexts.size() == 1 && host_->statusTexts[0].isEmpty());
        QVERIFY(panel_->BtnPrint->isEnabled());
    }

    void templateChooserFillsTheBox_data()
    {
        QTest::addColumn<bool>("pptx");
        QTest::addColumn<QString>("chosen"); // empty: cancelled
        QTest::addColumn<QString>("box");
        QTest::newRow("chosen") << true << "/home/u/template.pptx" << "/home/u/template.pptx";
        QTest::newRow("cancelled keeps the path") << true << "" << "/before.ppt";
        QTest::newRow(".ppt only") << false << "/home/u/t.ppt" << "/home/u/t.ppt";
    }
    void templateChooserFillsTheBox()
    {
        QFETCH(bool, pptx);
        QFETCH(QString, chosen);
        QFETCH(QString, box);
        const bool saved = Module1::CanOpenPptx;
        // The flag is global and would affect later tests. It is put back right after the click,
        // before the first comparison, because a failed QCOMPARE returns from the function at
        // once.
        Module1::CanOpenPptx = pptx;
        panel_->txtPageTemplate->setText("/before.ppt");
        // A name left over from an earlier use of the shared dialog. After a cancel the box must
        // keep "/before.ppt" and not pick up this path.
        host_->dialog.FileName = "/left/over.pptx";
        if (chosen.isEmpty())
            fixture_->files().cancel();
        else
            fixture_->files().choose({chosen});
        QTest::mouseClick(panel_->CmdSelectPageTemplate, Qt::LeftButton);
        Module1::CanOpenPptx = saved;
        QCOMPARE(panel_->txtPageTemplate->text(), box);
        QCOMPARE(fixture_->files().requests().size(), std::size_t(1));
        const platform::FileDialogRequest& request = fixture_->files().requests()[0];
        QCOMPARE(request.title, u"选择榜样文档："_qs);
        QCOMPARE(request.flags, 0x281000);
        QCOMPARE(request.save, false);
        QCOMPARE(request.filters.size(), 1);
        // Description and pattern follow the flag together: .pptx is offered only when it can be
        // opened.
        QCOMPARE(request.filters[0].description, pptx ? u"PowerPoint文档(*.ppt;*.pptx)"_qs : u"PowerPoint文档(*.ppt)"_qs);
        QCOMPARE(request.filters[0].pattern, pptx ? u"*.ppt;*.pptx"_qs : u"*.ppt"_qs);
        QCOMPARE(host_->dialog.MaxFileSize, 500);
    }

    // Each row lacks exactly one thing, list or template, so the message shows which check stopped
    // the run.
    void pageSetupChecks_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("templatePath");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::newRow("empty list") << false << "/t.pptx" << u"没有需要设置的文档，请先添加！"_qs
                                    << (platform::vbOKOnly | platform::vbInformation);
        QTest::newRow("no template") << true << "" << u"请选择“榜样文档”。"_qs
                                     << (platform::vbOKOnly | platform::vbExclamation);
    }
    void pageSetupChecks()
    {
        QFETCH(bool, listed);
        QFETCH(QString, templatePath);
        QFETCH(QString, message);
        QFETCH(int, style);
        if (listed)
            host_->entries = {fixture_->copyOf(printable().value(0), "a.pptx")};
        panel_->txtPageTemplate->setText(templatePath);
        QTest::mouseClick(panel_->CmdPageSet, Qt::LeftButton);
        QCOMPARE(prompts(), std::vector<QString>{message});
        QCOMPARE(box_->calls()[0].style, style);
        QCOMPARE(box_->calls()[0].title, u"Vellomar"_qs);
        QCOMPARE(fixture_->applications().attempts(), 0);
        QCOMPARE(host_->busyOn, 0);
    }

    void unreadableTemplateEndsTheRunWithNothingChanged()
    {
        const QString doc = fixture_->copyOf(printable().value(0), "a.pptx");
        const QByteArray before = bytesOf(doc);
        host_->entries = {doc};
        // Two ways to fail: a path with no file behind it, and a file that exists but is no
        // presentation.
        for (const QString& templatePath : {fixture_->folder() + "/no-such-template.pptx",
                                            fixture_->writeFile("damaged.pptx", "PK damaged")}) {
            box_->onShow = nullptr;
            // Prompts pile up over both rounds, so each round checks for exactly one more than
            // before.
            const size_t shown = prompts().size();
            panel_->txtPageTemplate->setText(templatePath);
            panel_->CmdPageSet_Click();
            QCOMPARE(prompts().size(), shown + 1);
            // Only the start of the message is fixed; the reason after the path depends on the
            // kind of failure.
            QVERIFY2(prompts().back().startsWith(u"无法读取“榜样文档”："_qs + templatePath), qPrintable(prompts().back()));
            QCOMPARE(box_->calls().back().style, platform::vbOKOnly | platform::vbExclamation);
            QCOMPARE(bytesOf(doc), before);
            QCOMPARE(host_->busy, false);
            QVERIFY(fixture_->logLines().isEmpty());
        }
        // Whether or not a round got as far as starting an application, none may be left running.
        QCOMPARE(fixture_->applications().created(), fixture_->applications().quits());
    }

    void givesEveryListedPresentationTheTemplatesPageSetup()
    {
        // The template: a listed presentation made 16:9, with slides numbered from 0.
        const QStringList sources = printable();
        const QString templ = fixture_->copyOf(sources[0], "template." + QFileInfo(sources[0]).suffix());
        {
            // The template is prepared with an application of the test's own. The block ends
            // before the creation count is taken, so the run's application can be counted
            // separately.
            auto app = ppt::createApplication();
            ppt::Presentation t = app->Presentations().Open(templ, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            t.PageSetup().setSlideSize(ppt::ppSlideSizeOnScreen16x9);
            t.PageSetup().setFirstSlideNumber(0);
            t.Save();
            t.Close();
        }
        const QString doc = fixture_->copyOf(sources[1], "doc." + QFileInfo(sources[1]).suffix());
        const QString readOnly = fixture_->copyOf(sources[0], "readonly." + QFileInfo(sources[0]).suffix());
        // Leaves the file readable only. The run has to make it writable to save the new setup,
        // which is checked further down.
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        // The template is also in the list, so the run has to process the very file it takes the
        // settings from and leave it with the same setup.
        host_->entries = {doc, "", readOnly, templ};
        panel_->txtPageTemplate->setText(templ);
        const int createdBefore = fixture_->applications().created();

        bool enabledDuringRun = true;
        // Called when a message opens, so the flag tells whether both buttons are enabled at the
        // final message. It starts as true, but the comparison of the prompts makes sure that a
        // message was shown.
        box_->onShow = [&](const testsupport::FakeMessageBox::Call&) {
            enabledDuringRun = panel_->CmdPageSet->isEnabled() && panel_->BtnPrint->isEnabled();
        };
        panel_->CmdPageSet_Click();
        QCOMPARE(prompts(), std::vector<QString>{u"设置完毕！"_qs});
        QVERIFY(enabledDuringRun);
        QVERIFY(fixture_->logLines().isEmpty());
        QVERIFY(QFileInfo(readOnly).isWritable());
        // The files are opened again, so the checks see what was saved and not what the run held
        // in memory.
        for (const QString& path : {doc, readOnly, templ}) {
            auto opened = testsupport::RunFixture::reopen(path);
            const ppt::PageSetup setup = opened.presentation.PageSetup();
            QCOMPARE(setup.SlideSize(), int(ppt::ppSlideSizeOnScreen16x9));
            // Sizes are in points, 72 to the inch: 10 inches give 720, and 720 × 9 / 16 = 405.
            QCOMPARE(setup.SlideWidth(), 720.f);
            QCOMPARE(setup.SlideHeight(), 405.f);
            QCOMPARE(setup.FirstSlideNumber(), 0);
        }
        QCOMPARE(host_->statusTexts.first(), u"共 4 个文档，处理第 1 个："_qs + doc);
        QCOMPARE(host_->statusTexts.size(), 4); // no progress for the blank entry; the cleared text last
        // The difference leaves out the application that prepared the template: the run itself
        // starts exactly one for all entries.
        QCOMPARE(fixture_->applications().created() - createdBefore, 1);
        QCOMPARE(fixture_->applications().quits(), 1);
    }
};

QTEST_MAIN(PrintPanelTest)
#include "print_panel_test.moc"
