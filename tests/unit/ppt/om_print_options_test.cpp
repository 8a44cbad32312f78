// Presentation.PrintOptions: the defaults, the options saved in the file (what to print,
// colour mode, hidden slides), the refused values, and options that last while the
// presentation is open without ever being written to it.

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/print_options.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

// The deck with a presentation properties part holding `printProperties` (a p:prnPr).
PackageEntries withPrintProperties(const std::string& printProperties)
{
    DeckDescription deck;
    deck.slides = {""};
    PackageEntries entries = deckEntries(deck);
    for (PackageEntry& e : entries) {
        if (e.name == "[Content_Types].xml")
            e.data.insert(e.data.rfind("</Types>"),
                          R"(<Override PartName="/ppt/presProps.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"/>)");
        if (e.name == "ppt/_rels/presentation.xml.rels")
            e.data.insert(e.data.rfind("</Relationships>"),
                          R"(<Relationship Id="rId99" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps" Target="presProps.xml"/>)");
    }
    entries.push_back({"ppt/presProps.xml",
                       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<p:presentationPr xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                       R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">)" +
                           printProperties + "</p:presentationPr>"});
    return entries;
}

struct Opened {
    TempPackage package;
    std::shared_ptr<ppt::Application> app = ppt::createApplication();
    ppt::Presentation presentation;
    explicit Opened(const PackageEntries& entries) : package(makePackage(entries))
    {
        presentation = app->Presentations().Open(package.path(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    }
};

TEST(PrintOptions, StartFromTheDefaultsOrWhatTheFileSaved)
{
    struct Case {
        const char* prnPr;
        int output, color;
        bool hidden;
    };
    const Case cases[] = {
        {"", ppt::ppPrintOutputSlides, ppt::ppPrintColor, false},
        {R"(<p:prnPr/>)", ppt::ppPrintOutputSlides, ppt::ppPrintColor, false},
        {R"(<p:prnPr prnWhat="notes" clrMode="gray" hiddenSlides="1"/>)", ppt::ppPrintOutputNotesPages,
         ppt::ppPrintBlackAndWhite, true},
        {R"(<p:prnPr prnWhat="handouts6" clrMode="bw"/>)", ppt::ppPrintOutputSixSlideHandouts,
         ppt::ppPrintPureBlackAndWhite, false},
        {R"(<p:prnPr prnWhat="handouts4" clrMode="clr" hiddenSlides="0"/>)", ppt::ppPrintOutputFourSlideHandouts,
         ppt::ppPrintColor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prnPr);
        Opened open(withPrintProperties(c.prnPr));
        ppt::PrintOptions options = open.presentation.PrintOptions();
        EXPECT_EQ(options.RangeType(), ppt::ppPrintAll);
        EXPECT_EQ(options.NumberOfCopies(), 1);
        EXPECT_EQ(options.OutputType(), c.output);
        EXPECT_EQ(options.PrintColorType(), c.color);
        EXPECT_EQ(ppt::detail::printSettings(ppt::detail::ObjectHandle(open.presentation.document(),
                                                                        &open.presentation.document()->package("t").mainPart(), {}),
                                             "t")
                      .printHiddenSlides,
                  c.hidden);
    }
}

TEST(PrintOptions, SharedByEveryHandleKeptWhileOpenAndNeverWritten)
{
    Opened open(withPrintProperties(""));
    ppt::PrintOptions first = open.presentation.PrintOptions();
    first.setRangeType(ppt::ppPrintAll);
    first.setNumberOfCopies(99);
    first.setOutputType(ppt::ppPrintOutputSlides);
    first.setPrintColorType(ppt::ppPrintPureBlackAndWhite);
    ppt::PrintOptions second = open.presentation.PrintOptions();
    EXPECT_EQ(second.NumberOfCopies(), 99);
    EXPECT_EQ(second.PrintColorType(), ppt::ppPrintPureBlackAndWhite);
    EXPECT_FALSE(open.presentation.document()->package("t").isChanged());

    const auto refused = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), ppt::errnum::invalidArgument);
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("PrintOptions."))) << e.Description().toStdString();
        }
    };
    refused([&] { first.setNumberOfCopies(0); });
    refused([&] { first.setRangeType(6); });
    refused([&] { first.setOutputType(0); });
    refused([&] { first.setPrintColorType(4); });
    EXPECT_EQ(second.NumberOfCopies(), 99);

    open.presentation.Close();
    EXPECT_THROW(first.NumberOfCopies(), ppt::AutomationError);
    EXPECT_THROW(open.presentation.PrintOut(), ppt::AutomationError);
}

} // namespace
