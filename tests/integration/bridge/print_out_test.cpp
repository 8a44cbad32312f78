// Presentation.PrintOut against a real CUPS server of the test's own: the job the printer
// receives (one per call, its copies, collation and colour mode, the slides on its pages),
// printing into a file, and the failures (no default printer, nothing to print).

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

#include "platform/printers.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/print_job.h"
#include "ppt/bridge/slide_summary.h"
#include "ppt/om/application.h"
#include "ppt/om/automation_error.h"
#include "ppt/om/presentation.h"
#include "ppt/om/presentations.h"
#include "ppt/om/print_options.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/cups_server.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

// The text of each page of a PDF.
std::vector<std::string> pageTexts(const QByteArray& pdf)
{
    // Poppler reads from the caller's bytes without copying them, so pdf has to outlive doc; here
    // both last until the function returns.
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
    std::vector<std::string> pages;
    // Bytes that do not parse give an empty list, so a broken job shows up as a mismatch of texts
    // and not as a null dereference.
    if (!doc)
        return pages;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        // to_utf8 returns a plain byte vector with no terminating zero, hence the string built
        // from a begin and an end.
        const poppler::byte_array text = page->text().to_utf8();
        pages.emplace_back(text.begin(), text.end());
    }
    return pages;
}

// Four slides (refusals happen before anything renders, so their content does not matter).
DeckDescription fourSlides()
{
    DeckDescription deck;
    deck.slides = {"", "", "", ""};
    return deck;
}

// A copy of the smallest good corpus presentation with at least three slides, its second
// slide hidden, and the text LibreOffice renders for each of its slides (hidden ones too).
struct Sample {
    // Declared first and so destroyed last: the folder with the sample, its reference PDF and any
    // printed file is removed only after the presentation and the application are gone.
    QTemporaryDir dir;
    QString path;
    std::vector<std::string> slideTexts;
    // Parallel to slideTexts: index i describes slide i + 1 in both, and visibleTexts relies on
    // the two having the same length.
    std::vector<bool> hidden;
    std::shared_ptr<ppt::Application> app = ppt::createApplication();
    ppt::Presentation presentation;

    Sample()
    {
        QFileInfoList files;
        for (const QString& f : goodPresentations())
            files << QFileInfo(f);
        // Smallest first, so the search below can stop at the first presentation that fits and
        // LibreOffice has little to render.
        std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
        for (const QFileInfo& f : files) {
            try {
                const ppt::bridge::PresentationSummary summary = ppt::bridge::readPresentationSummary(f.absoluteFilePath());
                // Counts the slides that stay visible once slide 2 (index 1) is hidden below.
                // Three slides with none hidden give 2 and are accepted; if the third is already
                // hidden the count is 1 and the search goes on.
                int visible = 0;
                for (size_t i = 0; i < summary.slides.size(); ++i)
                    visible += i != 1 && !summary.slides[i].hidden;
                if (summary.slides.size() >= 3 && visible >= 2) {
                    path = dir.filePath(QStringLiteral("sample.") + f.suffix());
                    QFile::copy(f.absoluteFilePath(), path);
                    // QFile::copy carries over the permissions of the source, so a read-only
                    // corpus file would give a copy that Save cannot write.
                    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                    break;
                }
            } catch (const std::exception&) {
            }
        }
        // A constructor cannot use the ASSERT macros, so the failure is recorded here and
        // presentation stays null; each test checks isNull before going on.
        if (path.isEmpty()) {
            ADD_FAILURE() << "no corpus presentation with three slides";
            return;
        }
        presentation = app->Presentations().Open(path, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        presentation.Slides().Item(2).SlideShowTransition().setHidden(ppt::msoTrue);
        // Read back from the model after hiding slide 2, so slides that the corpus file itself
        // hides are counted too.
        for (int i = 1; i <= presentation.Slides().Count(); ++i)
            hidden.push_back(presentation.Slides().Item(i).SlideShowTransition().Hidden() == ppt::msoTrue);
        // LibreOffice reads the file at path and not the open model, so the model has to be saved
        // before the reference is exported.
        presentation.Save();
        ppt::bridge::LibreOffice office;
        const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
        office.exportPdf(path, reference);
        QFile file(reference);
        file.open(QIODevice::ReadOnly);
        slideTexts = pageTexts(file.readAll());
    }

    // The reference texts of the visible slides first to last (1-based, inclusive).
    std::vector<std::string> visibleTexts(int first, int last) const
    {
        // Hidden slides are left out and the order is kept. For 2 to 3, slide 2 is skipped because
        // the constructor hid it, and slide 3 is added unless the file hides it.
        std::vector<std::string> texts;
        for (int i = first; i <= last; ++i)
            if (!hidden[size_t(i - 1)])
                texts.push_back(slideTexts[size_t(i - 1)]);
        return texts;
    }
};

TEST(PrintOut, OneJobWithTheOptionsCopiesAndTheVisibleSlides)
{
    CupsServer cups;
    ASSERT_TRUE(cups.started());
    EXPECT_EQ(platform::CupsPrinters().Count(), 1);
    Sample sample;
    ASSERT_TRUE(sample.presentation.isNull() == false);
    const int count = int(sample.hidden.size());
    ASSERT_EQ(int(sample.slideTexts.size()), count);
    // This object stays tied to the presentation: what is set on it steers PrintOut, and what
    // PrintOut changes can be read back from it.
    ppt::PrintOptions options = sample.presentation.PrintOptions();
    options.setRangeType(ppt::ppPrintAll);
    options.setNumberOfCopies(3);
    options.setOutputType(ppt::ppPrintOutputSlides);
    options.setPrintColorType(ppt::ppPrintColor);
    // No argument here overrides the options: the job is expected to have the 3 copies set above,
    // although 0 is passed, and all visible slides, with -1 for both ends.
    sample.presentation.PrintOut(-1, -1, QString(), 0, -99);
    // Handed over before PrintOut returned: the server knows the job at once.
    EXPECT_EQ(cups.jobCount(), 1);

    // The same presentation again, from and to given, two copies uncollated, greyscale.
    options.setPrintColorType(ppt::ppPrintBlackAndWhite);
    sample.presentation.PrintOut(2, 3, QString(), 2, ppt::msoFalse);
    // Giving from and to changes the stored range type, which was set to ppPrintAll before the
    // first call.
    EXPECT_EQ(options.RangeType(), ppt::ppPrintSlideRange);

    const std::vector<SpooledJob> jobs = cups.waitForJobs(2);
    // Fatal on purpose, because the checks below index jobs[0] and jobs[1].
    ASSERT_EQ(jobs.size(), 2u) << cups.log().toStdString();
    EXPECT_EQ(jobs[0].copies, 3);
    EXPECT_EQ(jobs[0].title, QFileInfo(sample.path).fileName());
    EXPECT_TRUE(jobs[0].options.contains(QStringLiteral("print-color-mode=color"))) << jobs[0].options.toStdString();
    EXPECT_FALSE(jobs[0].options.contains(QStringLiteral("nocollate")));
    // Comparing whole lists of page texts checks which slides were printed, their order and that
    // no page was added.
    EXPECT_EQ(pageTexts(jobs[0].data), sample.visibleTexts(1, count)) << "hidden slides do not print";

    EXPECT_EQ(jobs[1].copies, 2);
    EXPECT_TRUE(jobs[1].options.contains(QStringLiteral("print-color-mode=monochrome")));
    // Either spelling of the uncollated option is accepted.
    EXPECT_TRUE(jobs[1].options.contains(QStringLiteral("nocollate")) ||
                jobs[1].options.contains(QStringLiteral("collate=false")))
        << jobs[1].options.toStdString();
    EXPECT_EQ(pageTexts(jobs[1].data), sample.visibleTexts(2, 3));
}

TEST(PrintOut, PrintToFileWritesThePagesAndSendsNoJob)
{
    CupsServer cups;
    ASSERT_TRUE(cups.started());
    Sample sample;
    ASSERT_FALSE(sample.presentation.isNull());
    const int count = int(sample.hidden.size());
    const QString pdf = sample.dir.filePath(QStringLiteral("out.pdf"));
    // With only from given, the range runs from slide 3 to the last one; the file name sends the
    // output to disk.
    sample.presentation.PrintOut(3, -1, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pageTexts(file.readAll()), sample.visibleTexts(3, count));
    EXPECT_EQ(cups.jobCount(), 0);
}

TEST(PrintOut, FailuresAreAutomationErrorsAndPrintNothing)
{
    // Checks the error number and the prefix naming the method. An exception of another type is
    // not caught here and so fails the test through the framework.
    auto expectFailure = [](const std::function<void()>& call, int number) {
        try {
            call();
            ADD_FAILURE() << "PrintOut succeeded";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), number) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Presentation.PrintOut: "))) << e.Description().toStdString();
        }
    };
    {
        // The block ends this server before the next part starts its own, so the printers counted
        // are those of one setup at a time.
        CupsServer noQueues(CupsServer::Queues::None);
        ASSERT_TRUE(noQueues.started());
        EXPECT_EQ(platform::CupsPrinters().Count(), 0);
        auto open = openDeck(fourSlides());
        expectFailure([&] { open->presentation.PrintOut(); }, ppt::errnum::failed);
        EXPECT_EQ(noQueues.jobCount(), 0);
    }
    {
        NoCupsServer none;
        EXPECT_EQ(platform::CupsPrinters().Count(), 0);
    }
    CupsServer cups;
    ASSERT_TRUE(cups.started());
    DeckDescription hiddenOnly = fourSlides();
    // A default printer exists now, so the failure comes from having no visible slide to print; it
    // has the same number as the missing printer.
    hiddenOnly.hidden = {true, true, true, true};
    auto open = openDeck(hiddenOnly);
    expectFailure([&] { open->presentation.PrintOut(); }, ppt::errnum::failed);
    // Slides count from 1, so 0 lies before the first one, and the 5 in the next call lies past
    // the end of a four-slide deck.
    expectFailure([&] { open->presentation.PrintOut(0, 2); }, ppt::errnum::invalidArgument);
    expectFailure([&] { open->presentation.PrintOut(3, 5); }, ppt::errnum::invalidArgument);
    // Set last because the option stays with the presentation and would affect the calls above.
    // The deck is still fully hidden, so the expected invalidRequest means the output type is
    // refused before the lack of slides is reported.
    open->presentation.PrintOptions().setOutputType(ppt::ppPrintOutputSixSlideHandouts);
    expectFailure([&] { open->presentation.PrintOut(); }, ppt::errnum::invalidRequest);
    EXPECT_EQ(cups.jobCount(), 0);
}

// Which slides a request prints, and the page range LibreOffice is given for them.
TEST(PrintOut, SlidesToPrintFollowTheRangeAndTheHiddenRule)
{
    // Built by hand, so this test needs neither a server nor a document. Indexes 1 and 4 are
    // slides 2 and 5.
    ppt::bridge::PresentationSummary summary;
    summary.slides.resize(6);
    summary.slides[1].hidden = true;
    summary.slides[4].hidden = true;
    struct Case {
        int from, to;
        bool hidden;
        std::vector<int> slides;
        const char* range;
    };
    // Neighbouring slides join into one run and lone ones stand alone: without 2 and 5, all six
    // become 1, 3, 4, 6 and the range 1,3-4,6. From 2 to 5 both ends are hidden, which leaves 3-4,
    // and 5 to 5 leaves nothing and an empty range.
    const Case cases[] = {
        {-1, -1, false, {1, 3, 4, 6}, "1,3-4,6"},
        {-1, -1, true, {1, 2, 3, 4, 5, 6}, "1-6"},
        {2, 5, false, {3, 4}, "3-4"},
        {5, 5, false, {}, ""},
        {5, -1, true, {5, 6}, "5-6"},
    };
    for (const Case& c : cases) {
        ppt::bridge::PrintRequest request;
        request.from = c.from;
        request.to = c.to;
        request.printHiddenSlides = c.hidden;
        const std::vector<int> slides = ppt::bridge::slidesToPrint(summary, request);
        EXPECT_EQ(slides, c.slides) << c.range;
        EXPECT_EQ(ppt::bridge::pageRange(slides), QString::fromLatin1(c.range));
    }
}

} // namespace
