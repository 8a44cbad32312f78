// Headers and footers of slides, the slide master and the notes master; the title master.

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/headers_footers.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"

namespace {

using namespace testsupport;

// The text goes into the markup as given. The position is fixed at 100, 200, 300, 400 EMU, so a
// test can recognise a shape that takes its place from this one.
std::string placeholder(const std::string& name, const std::string& type, const std::string& idx,
                        const std::string& text = "")
{
    // An empty text gives a paragraph without a run, not a run with an empty string.
    const std::string body = textBody(paragraph(text.empty() ? "" : run(text)));
    return textShape(name, body, R"(<p:ph type=")" + type + R"(" idx=")" + idx + R"("/>)",
                     xfrm(100, 200, 300, 400));
}

// Builds the date, footer and number placeholders with idx 10, 11 and 12. The prefix begins the
// shape names and is also the footer's text, so a copy shows whether it came from the layout or
// the master. There is no header among them, which makes a header request on a slide invalid.
std::string footerPlaceholders(const std::string& prefix)
{
    // The date stays empty and the number holds a field built from "#", so a number that is really
    // worked out differs from what stands here.
    return placeholder(prefix + "Date", "dt", "10", "") + placeholder(prefix + "Footer", "ftr", "11", prefix) +
           textShape(prefix + "Number", textBody(paragraph(field("#"))), R"(<p:ph type="sldNum" idx="12"/>)",
                     xfrm(1, 2, 3, 4));
}

// Slide 1 has a title and slide 2 has no shapes. Layout and master both carry the three
// placeholders, while the notes master has just an empty header and an empty footer. Passing false
// leaves the notes out, for tests that need a deck without them.
DeckDescription deckWithFooters(bool withNotes = true)
{
    DeckDescription deck;
    deck.slides = {textShape("Title", textBody(paragraph(run("one")))), ""};
    if (withNotes)
        deck.notes = {textShape("Notes", textBody(paragraph(run("note"))), R"(<p:ph type="body" idx="1"/>)"), "-"};
    deck.layoutShapes = footerPlaceholders("Layout");
    deck.masterShapes = footerPlaceholders("Master");
    deck.notesMasterShapes = placeholder("NotesHeader", "hdr", "0") + placeholder("NotesFooter", "ftr", "4");
    return deck;
}

// Names of the slide's shapes, in order.
std::vector<QString> shapeTexts(const ppt::Shapes& shapes)
{
    // A shape without a text frame adds a null string instead of being skipped, so the entries
    // keep step with the shapes and the length equals their count.
    std::vector<QString> texts;
    for (const ppt::Shape& s : shapes)
        texts.push_back(s.HasTextFrame() ? s.TextFrame().TextRange().Text() : QString());
    return texts;
}

// Reads the package from disk, so an edit shows here only after it has been saved; the tests call
// reopen() first. A missing part gives an empty string, on which a check that something is absent
// passes too.
std::string partXml(const OpenDeck& open, const std::string& name)
{
    for (const ZipItem& item : readZip(open.package.path()))
        if (item.name == name)
            return item.data;
    return {};
}

// Passes only when the call throws an AutomationError whose description contains " Invalid
// request". ADD_FAILURE marks the test as failed when the call returns normally, and an exception
// of another type is left to gtest, which fails the test as well.
void expectInvalidRequest(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const ppt::AutomationError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral(" Invalid request"))) << e.Description().toStdString();
    }
}

TEST(HeadersFooters, SlideFooterIsCopiedFromTheLayoutOnceAndRemovedByClear)
{
    auto open = openDeck(deckWithFooters());
    ppt::HeadersFooters hf = open->presentation.Slides().Item(1).HeadersFooters();
    EXPECT_EQ(hf.Footer().Visible(), ppt::msoFalse);
    hf.Footer().setVisible(ppt::msoTrue);
    // The second call must find the placeholder of the first and add nothing; the list of three
    // texts below would show a second footer.
    hf.Footer().setVisible(ppt::msoTrue);
    EXPECT_EQ(hf.Footer().Visible(), ppt::msoTrue);
    hf.Footer().setText(QStringLiteral("页脚文字"));
    hf.SlideNumber().setVisible(ppt::msoTrue);
    open->reopen();

    ppt::Slide slide = open->presentation.Slides().Item(1);
    // The number reads "1", the slide's own number, and not the "#" that the layout's field was
    // built from.
    EXPECT_EQ(shapeTexts(slide.Shapes()), (std::vector<QString>{"one", QStringLiteral("页脚文字"), "1"}));
    // No own position: the placeholder stands where the layout's stands.
    EXPECT_EQ(slide.Shapes().Item(2).Left(), 100.0f / 12700);
    const std::string xml = partXml(*open, "ppt/slides/slide1.xml");
    EXPECT_NE(xml.find(R"(type="ftr")"), std::string::npos);
    EXPECT_NE(xml.find(R"(type="slidenum")"), std::string::npos);

    // Clear takes away both the footer and the number, so of the three shapes the title alone is
    // left.
    slide.HeadersFooters().Clear();
    EXPECT_EQ(slide.Shapes().Count(), 1);
    EXPECT_EQ(slide.HeadersFooters().Footer().Visible(), ppt::msoFalse);
    EXPECT_EQ(slide.HeadersFooters().SlideNumber().Visible(), ppt::msoFalse);
}

// The layout's placeholders carry ids of the layout, which the slide's own shapes may use
// too: a copied placeholder takes an id of its own and a name of its own, so an animation of
// a slide shape never points at a footer, and a later pass leaves the slide alone.
TEST(HeadersFooters, CopiedPlaceholdersTakeIdsUnusedOnTheSlide)
{
    DeckDescription deck = deckWithFooters(false);
    // Two own shapes on the slide give the copies ids to collide with.
    deck.slides = {textShape("Title", textBody(paragraph(run("one")))) + textShape("Body", textBody(paragraph(run("two"))))};
    auto open = openDeck(deck);
    ppt::HeadersFooters hf = open->presentation.Slides().Item(1).HeadersFooters();
    hf.Footer().setVisible(ppt::msoTrue);
    hf.SlideNumber().setVisible(ppt::msoTrue);
    hf.DateAndTime().setVisible(ppt::msoTrue);
    open->reopen();

    const std::string xml = partXml(*open, "ppt/slides/slide1.xml");
    std::vector<std::string> ids;
    std::vector<std::string> names;
    // Walks the opening tags in document order; searching on from at + 1 keeps the loop from
    // finding the same tag again.
    for (std::size_t at = xml.find("<p:cNvPr "); at != std::string::npos; at = xml.find("<p:cNvPr ", at + 1)) {
        // The 4 skips id=" and the 6 below skips name=", so the value runs from there to the next
        // quote. A tag with id="7" name="Body" gives 7 and Body.
        const std::size_t id = xml.find(R"(id=")", at) + 4;
        ids.push_back(xml.substr(id, xml.find('"', id) - id));
        const std::size_t name = xml.find(R"(name=")", at) + 6;
        names.push_back(xml.substr(name, xml.find('"', name) - name));
    }
    ASSERT_EQ(ids.size(), 6u) << xml; // the tree, two shapes, three placeholders
    // Compares every pair once. Entry 0 is the shape tree: its id must differ from the others too,
    // but its name is left out of the comparison.
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            EXPECT_NE(ids[i], ids[j]) << xml;
            if (i > 0)
                EXPECT_NE(names[i], names[j]) << xml;
        }
    // Entries 0 to 2 are the tree and the slide's two shapes, so the copies start at 3. The
    // layout's names begin with "Layout", which a copy must not keep.
    for (std::size_t i = 3; i < names.size(); ++i)
        EXPECT_EQ(names[i].find("Layout"), std::string::npos) << names[i];
}

// The date has no placeholder on the slide while its text and format are set, so both must be
// remembered until setVisible creates one.
TEST(HeadersFooters, FixedDateTakesTheTextWrittenBeforeItIsShown)
{
    // Both orders in which the date is made a fixed text.
    for (bool textBeforeFormat : {false, true}) {
        auto open = openDeck(deckWithFooters());
        ppt::HeaderFooter date = open->presentation.Slides().Item(2).HeadersFooters().DateAndTime();
        // Switching the format off comes first in both orders. The setFormat call that follows
        // must neither turn the date back into a field nor replace the text.
        date.setUseFormat(ppt::msoFalse);
        if (textBeforeFormat) {
            date.setText(QStringLiteral("2024年5月"));
            date.setFormat(ppt::ppDateTimeMdyy);
        } else {
            date.setFormat(ppt::ppDateTimeMdyy);
            date.setText(QStringLiteral("2024年5月"));
        }
        // Writing text and format alone must not make the date appear.
        EXPECT_EQ(date.Visible(), ppt::msoFalse);
        date.setVisible(ppt::msoTrue);
        EXPECT_EQ(date.UseFormat(), ppt::msoFalse);
        EXPECT_EQ(date.Text(), QStringLiteral("2024年5月"));
        open->reopen();
        const std::string xml = partXml(*open, "ppt/slides/slide2.xml");
        EXPECT_NE(xml.find("2024年5月"), std::string::npos);
        // A date field carries a type that begins with "datetime", so the word must be missing
        // from the whole slide part.
        EXPECT_EQ(xml.find("datetime"), std::string::npos) << "a fixed date is no field";
    }
}

TEST(HeadersFooters, DateShownAsFieldOfTheFormat)
{
    auto open = openDeck(deckWithFooters());
    ppt::HeaderFooter date = open->presentation.Slides().Item(1).HeadersFooters().DateAndTime();
    date.setUseFormat(ppt::msoTrue);
    date.setFormat(ppt::ppDateTimeMMMMdyyyy);
    date.setVisible(ppt::msoTrue);
    EXPECT_EQ(date.UseFormat(), ppt::msoTrue);
    EXPECT_EQ(date.Format(), ppt::ppDateTimeMMMMdyyyy);
    // A number outside the known date formats is refused with an exception, and UseFormat belongs
    // to the date, so setting it on a footer is an invalid request.
    EXPECT_THROW(date.setFormat(99), ppt::AutomationError);
    expectInvalidRequest([&] { open->presentation.Slides().Item(1).HeadersFooters().Footer().setUseFormat(0); });
}

TEST(HeadersFooters, HidingTheSlideNumberRemovesItsPlaceholder)
{
    DeckDescription deck = deckWithFooters();
    // The slide brings its own number placeholder, so Visible is true from the start without any
    // copy from the layout. Hiding it must delete that shape, which leaves the title as the one
    // shape.
    deck.slides[0] += textShape("Own number", textBody(paragraph(field("1"))), R"(<p:ph type="sldNum" idx="12"/>)");
    auto open = openDeck(deck);
    ppt::HeaderFooter number = open->presentation.Slides().Item(1).HeadersFooters().SlideNumber();
    EXPECT_EQ(number.Visible(), ppt::msoTrue);
    number.setVisible(ppt::msoFalse);
    EXPECT_EQ(number.Visible(), ppt::msoFalse);
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Count(), 1);
    expectInvalidRequest([&] { number.setText(QStringLiteral("x")); });
}

TEST(HeadersFooters, RequestsWithoutAPlaceholderAreInvalid)
{
    DeckDescription deck = deckWithFooters();
    // With an empty layout and a master that has a date alone, the three outcomes on a slide can
    // be told apart: no footer anywhere, no header, and a date found on the master.
    deck.layoutShapes.clear();
    deck.masterShapes = placeholder("MasterDate", "dt", "10");
    auto open = openDeck(deck);
    ppt::HeadersFooters slide = open->presentation.Slides().Item(1).HeadersFooters();
    expectInvalidRequest([&] { slide.Footer().setVisible(ppt::msoTrue); });
    expectInvalidRequest([&] { slide.Header().setVisible(ppt::msoTrue); });
    // The date falls back to the master's placeholder.
    slide.DateAndTime().setVisible(ppt::msoTrue);
    EXPECT_EQ(slide.DateAndTime().Visible(), ppt::msoTrue);
    ppt::HeadersFooters master = open->presentation.SlideMaster().HeadersFooters();
    // The master has no footer placeholder either, so both showing it and giving it a text are
    // refused, not answered by creating one.
    expectInvalidRequest([&] { master.Footer().setVisible(ppt::msoTrue); });
    expectInvalidRequest([&] { master.Footer().setText(QStringLiteral("x")); });
    expectInvalidRequest([&] { open->presentation.TitleMaster(); });
}

TEST(HeadersFooters, MasterFlagsAndTextsReachTheLayouts)
{
    auto open = openDeck(deckWithFooters());
    ppt::HeadersFooters master = open->presentation.SlideMaster().HeadersFooters();
    // The master does carry a footer placeholder, yet Visible is false: on a master it reads a
    // flag, not the presence of the shape.
    EXPECT_EQ(master.Footer().Visible(), ppt::msoFalse);
    master.Footer().setVisible(ppt::msoTrue);
    EXPECT_EQ(master.Footer().Visible(), ppt::msoTrue);
    master.Footer().setText(QStringLiteral("母版页脚"));
    master.SlideNumber().setVisible(ppt::msoFalse);
    ppt::HeaderFooter date = master.DateAndTime();
    date.setUseFormat(ppt::msoFalse);
    date.setText(QStringLiteral("今天"));
    date.setFormat(ppt::ppDateTimeMdyy);
    date.setVisible(ppt::msoTrue);
    open->reopen();

    const std::string xml = partXml(*open, "ppt/slideMasters/slideMaster1.xml");
    // The attributes of p:hf default to true, so the footer and date that were switched on are not
    // written. The number was switched off and the header never switched on, so those two appear
    // as 0.
    EXPECT_NE(xml.find(R"(<p:hf sldNum="0" hdr="0"/>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find("母版页脚"), std::string::npos);
    EXPECT_NE(xml.find("今天"), std::string::npos);
    EXPECT_NE(partXml(*open, "ppt/slideLayouts/slideLayout1.xml").find("母版页脚"), std::string::npos);
    // A slide made visible afterwards shows the master's text.
    ppt::HeaderFooter footer = open->presentation.Slides().Item(1).HeadersFooters().Footer();
    footer.setVisible(ppt::msoTrue);
    EXPECT_EQ(footer.Text(), QStringLiteral("母版页脚"));
}

// Text and visibility set on the notes master must show up on a notes page that already exists,
// and Clear on the master must take them off that page again.
TEST(HeadersFooters, NotesMasterHeaderAndFooterReachEveryNotesPage)
{
    auto open = openDeck(deckWithFooters());
    ppt::HeadersFooters notes = open->presentation.NotesMaster().HeadersFooters();
    notes.Header().setText(QStringLiteral("讲义页眉"));
    notes.Header().setVisible(ppt::msoTrue);
    notes.Footer().setText(QStringLiteral("讲义页脚"));
    notes.Footer().setVisible(ppt::msoTrue);
    // Repeated on purpose: the page must still end up with a single footer, as the exact list of
    // texts below checks.
    notes.Footer().setVisible(ppt::msoTrue);
    EXPECT_EQ(notes.Header().Visible(), ppt::msoTrue);
    open->reopen();
    const ppt::Shapes page = open->presentation.Slides().Item(1).NotesPage().Shapes();
    EXPECT_EQ(shapeTexts(page), (std::vector<QString>{"note", QStringLiteral("讲义页眉"), QStringLiteral("讲义页脚")}));

    open->presentation.NotesMaster().HeadersFooters().Clear();
    EXPECT_EQ(open->presentation.Slides().Item(1).NotesPage().Shapes().Count(), 1);
}

TEST(HeadersFooters, NotesMasterIsAddedWhenMissing)
{
    auto open = openDeck(deckWithFooters(false));
    ppt::Master notesMaster = open->presentation.NotesMaster();
    // Asking for the notes master is enough to create it, with six shapes. The second request
    // below must return the same one and not add six more.
    EXPECT_EQ(notesMaster.Shapes().Count(), 6);
    notesMaster.HeadersFooters().Header().setText(QStringLiteral("页眉"));
    notesMaster.HeadersFooters().Header().setVisible(ppt::msoTrue);
    EXPECT_EQ(open->presentation.NotesMaster().Shapes().Count(), 6) << "made once";
    open->reopen();
    const std::string presentation = partXml(*open, "ppt/presentation.xml");
    EXPECT_NE(presentation.find("<p:notesMasterIdLst><p:notesMasterId r:id="), std::string::npos);
    // The schema wants the slide master list before the notes master list. If the notes list were
    // missing, find would return npos and this comparison would still pass, so the check above has
    // to prove that it is there.
    EXPECT_LT(presentation.find("sldMasterIdLst>"), presentation.find("notesMasterIdLst"));
    EXPECT_NE(partXml(*open, "ppt/notesMasters/notesMaster1.xml").find("页眉"), std::string::npos);
    // The new notes master needs a theme part of its own, which takes the next number after the
    // first theme.
    EXPECT_NE(partXml(*open, "ppt/theme/theme2.xml").find("<a:theme"), std::string::npos);
}

} // namespace
