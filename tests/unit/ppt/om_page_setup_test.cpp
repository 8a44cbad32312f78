// Presentation.PageSetup: reading and writing the slide size, its kind, the first slide
// number and the orientations, and fitting the content onto a new size.

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/page_setup.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "ppt/om/master.h"
#include "ppt/opc/package.h"
#include "ppt/om/presentation_document.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

// A shape at 1 in, 1 in, 2 in x 1 in with 24 pt text.
std::string box(const std::string& name)
{
    // 914400 EMU are one inch or 72 pt, so the box reads back as 72, 72, 144, 72. Text sizes are
    // in hundredths of a point.
    return textShape(name, textBody(paragraph(run("text", R"(lang="en-US" sz="2400")"))), "",
                     xfrm(914400, 914400, 1828800, 914400));
}

DeckDescription fourByThree()
{
    // The slide measures 9144000 x 6858000 EMU, or 720 x 540 pt. Boxes stand on both slides, the
    // master and the layout, to show how far a new size reaches, while the notes must change only
    // with the notes size.
    DeckDescription deck;
    // The group's child area equals its outer size, so its member starts at scale 1. Shrinking the
    // outer size alone then scales the member as well.
    deck.slides = {box("Box") +
                       group("Group", R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="9144000" cy="6858000"/>)"
                                      R"(<a:chOff x="0" y="0"/><a:chExt cx="9144000" cy="6858000"/></a:xfrm>)",
                             box("Member")) +
                       tableFrame("Table", tableRow(tableCell("a") + tableCell("b") + tableCell("c")), 3),
                   box("Second")};
    deck.notes = {textShape("NotesBody", textBody(paragraph(run("note", R"(sz="1200")"))), "",
                            xfrm(685800, 4343400, 5486400, 4114800))};
    deck.masterShapes = box("MasterBox");
    deck.layoutShapes = box("LayoutBox");
    deck.notesMasterShapes = box("NotesMasterBox");
    return deck;
}

// In points, the unit that Shape returns.
struct Box {
    float left, top, width, height;
};

Box boxOf(const ppt::Shape& shape) { return {shape.Left(), shape.Top(), shape.Width(), shape.Height()}; }

void expectBox(const ppt::Shape& shape, Box expected)
{
    // 0.01 pt is 127 EMU, enough room for float arithmetic and for rounding to whole EMU.
    const Box actual = boxOf(shape);
    EXPECT_NEAR(actual.left, expected.left, 0.01);
    EXPECT_NEAR(actual.top, expected.top, 0.01);
    EXPECT_NEAR(actual.width, expected.width, 0.01);
    EXPECT_NEAR(actual.height, expected.height, 0.01);
}

// Reads the part from the open document's package, so a change can be checked without saving. The
// name starts with a slash and the part must exist, since the result is dereferenced at once.
std::string partXml(ppt::Presentation& p, const char* part)
{
    return p.document()->package("test").part(std::string_view(part))->bytes();
}

TEST(PageSetup, ReadsSizeKindNumberAndOrientations)
{
    auto open = openDeck(fourByThree());
    ppt::PageSetup setup = open->presentation.PageSetup();
    EXPECT_EQ(setup.SlideSize(), ppt::ppSlideSizeCustom);  // no type on p:sldSz
    EXPECT_FLOAT_EQ(setup.SlideWidth(), 720);
    EXPECT_FLOAT_EQ(setup.SlideHeight(), 540);
    EXPECT_EQ(setup.FirstSlideNumber(), 1);
    EXPECT_EQ(setup.SlideOrientation(), ppt::msoOrientationHorizontal);
    // The notes page is taller than wide, 7.5 x 10 in, unlike the slide.
    EXPECT_EQ(setup.NotesOrientation(), ppt::msoOrientationVertical);
}

TEST(PageSetup, KindsGiveTheirSizeAndTypeAndSurviveSaving)
{
    struct Case {
        int kind;
        const char* type;
        float width, height;
    };
    // Sizes in points, as the kind sets them: the banner is 8 x 1 in. The last row has the size
    // the deck starts with, so there only the type changes.
    const Case cases[] = {
        {ppt::ppSlideSizeOnScreen16x9, "screen16x9", 720, 405},
        {ppt::ppSlideSizeOnScreen16x10, "screen16x10", 720, 450},
        {ppt::ppSlideSizeA4Paper, "A4", 780, 540},
        {ppt::ppSlideSize35MM, "35mm", 810, 540},
        {ppt::ppSlideSizeBanner, "banner", 576, 72},
        {ppt::ppSlideSizeOnScreen, "screen4x3", 720, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh deck for each kind, so that no size or type is left over from the one before.
        auto open = openDeck(fourByThree());
        open->presentation.PageSetup().setSlideSize(c.kind);
        EXPECT_NE(partXml(open->presentation, "/ppt/presentation.xml").find(std::string("type=\"") + c.type + "\""),
                  std::string::npos);
        open->reopen();
        ppt::PageSetup setup = open->presentation.PageSetup();
        EXPECT_EQ(setup.SlideSize(), c.kind);
        EXPECT_NEAR(setup.SlideWidth(), c.width, 0.01);
        EXPECT_NEAR(setup.SlideHeight(), c.height, 0.01);
    }
}

TEST(PageSetup, NewSizeFitsTheContentScaledByOneFactorAndCentred)
{
    auto open = openDeck(fourByThree());
    ppt::Presentation& p = open->presentation;
    // 10 x 7.5 in to 10 x 5.625 in: everything at 3/4, centred across (1.25 in each side).
    p.PageSetup().setSlideHeight(405);
    EXPECT_EQ(p.PageSetup().SlideSize(), ppt::ppSlideSizeCustom);
    ppt::Slide first = p.Slides().Item(1);
    // The factor is the smaller of 720/720 and 405/540, so 0.75. The content becomes 540 wide and
    // leaves 180, or 90 on each side: left is 72 * 0.75 + 90 = 144 and top is 72 * 0.75 = 54.
    expectBox(first.Shapes().Item(1), {144, 54, 108, 54});
    expectBox(first.Shapes().Item(2), {90, 0, 540, 405});  // the group carries its member
    // Three columns of 1000000 EMU make the width. Scaling the frame alone would not do, so the
    // columns and the row height are checked in the XML below.
    expectBox(first.Shapes().Item(3), {90, 0, 3000000 / 12700.f * 0.75f, 1000000 / 12700.f * 0.75f});
    expectBox(p.Slides().Item(2).Shapes().Item(1), {144, 54, 108, 54});
    expectBox(p.SlideMaster().Shapes().Item(1), {144, 54, 108, 54});
    const std::string slide = partXml(p, "/ppt/slides/slide1.xml");
    EXPECT_NE(slide.find(R"(sz="1800")"), std::string::npos) << "24 pt text becomes 18 pt";
    EXPECT_NE(slide.find(R"(<a:gridCol w="750000"/>)"), std::string::npos) << "the table's columns shrink with it";
    EXPECT_NE(slide.find(R"(<a:tr h="278130">)"), std::string::npos);
    // The same box on the layout, in EMU: 144 pt are 1828800 and 54 pt are 685800.
    EXPECT_NE(partXml(p, "/ppt/slideLayouts/slideLayout1.xml").find(R"(<a:off x="1828800" y="685800"/>)"),
              std::string::npos);
    // Notes pages keep their own size and content.
    EXPECT_NE(partXml(p, "/ppt/notesSlides/notesSlide1.xml").find(R"(sz="1200")"), std::string::npos);

    // Wider at the same height: nothing grows, the content moves to the middle.
    p.PageSetup().setSlideWidth(960);
    // The factor would be the smaller of 960/720 and 405/405, so 1. The 240 pt gained are split in
    // two, which moves the box by 120.
    expectBox(p.Slides().Item(2).Shapes().Item(1), {144 + 120, 54, 108, 54});
}

TEST(PageSetup, KindStaysWhileTheSizeIsItsOwn)
{
    auto open = openDeck(fourByThree());
    ppt::PageSetup setup = open->presentation.PageSetup();
    setup.setSlideSize(ppt::ppSlideSizeA4Paper);
    // Writing the size the slide already has must not turn the kind into custom.
    setup.setSlideWidth(780);
    setup.setSlideHeight(540);
    EXPECT_EQ(setup.SlideSize(), ppt::ppSlideSizeA4Paper);
    setup.setSlideOrientation(ppt::msoOrientationVertical);  // a portrait A4 is still A4
    EXPECT_EQ(setup.SlideSize(), ppt::ppSlideSizeA4Paper);
    EXPECT_NEAR(setup.SlideWidth(), 540, 0.01);
    EXPECT_NEAR(setup.SlideHeight(), 780, 0.01);
    EXPECT_EQ(setup.SlideOrientation(), ppt::msoOrientationVertical);
    // 500 x 780 is A4 in neither orientation, so the kind is lost.
    setup.setSlideWidth(500);
    EXPECT_EQ(setup.SlideSize(), ppt::ppSlideSizeCustom);
    setup.setSlideSize(ppt::ppSlideSizeCustom);  // keeps the size
    EXPECT_NEAR(setup.SlideWidth(), 500, 0.01);
}

TEST(PageSetup, FirstSlideNumberAndNotesOrientationAreWritten)
{
    auto open = openDeck(fourByThree());
    ppt::PageSetup setup = open->presentation.PageSetup();
    // 0 is a valid first number and must be kept apart from a missing one, which reads as 1.
    setup.setFirstSlideNumber(0);
    setup.setNotesOrientation(ppt::msoOrientationHorizontal);
    open->reopen();
    setup = open->presentation.PageSetup();
    EXPECT_EQ(setup.FirstSlideNumber(), 0);
    EXPECT_EQ(setup.NotesOrientation(), ppt::msoOrientationHorizontal);
    const std::string presentation = partXml(open->presentation, "/ppt/presentation.xml");
    // Width and height of the notes page have changed places.
    EXPECT_NE(presentation.find(R"(<p:notesSz cx="9144000" cy="6858000"/>)"), std::string::npos);
    // 7.5 x 10 in to 10 x 7.5 in: notes content at 3/4, centred across.
    const std::string notes = partXml(open->presentation, "/ppt/notesSlides/notesSlide1.xml");
    EXPECT_NE(notes.find(R"(sz="900")"), std::string::npos);
    // The factor is 6858000/9144000 = 0.75. The content is then 5143500 wide and leaves 2000250 on
    // each side, so x is 685800 * 0.75 + 2000250 = 2514600 and y is 4343400 * 0.75 = 3257550.
    EXPECT_NE(notes.find(R"(<a:off x="2514600" y="3257550"/>)"), std::string::npos) << notes;
    // 1 is the default, so the attribute is removed and not written as 1.
    setup.setFirstSlideNumber(1);
    EXPECT_EQ(partXml(open->presentation, "/ppt/presentation.xml").find("firstSlideNum"), std::string::npos);
}

TEST(PageSetup, RefusedValuesChangeNothing)
{
    auto open = openDeck(fourByThree());
    ppt::PageSetup setup = open->presentation.PageSetup();
    // Takes the call as auto&& because every lambda has a type of its own. The description must
    // begin with "PageSetup." besides carrying the right error number.
    const auto refused = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), ppt::errnum::invalidArgument);
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("PageSetup."))) << e.Description().toStdString();
        }
    };
    refused([&] { setup.setSlideSize(0); });
    refused([&] { setup.setSlideSize(17); });
    // Just outside the range on both sides: 72 pt are 1 in and 4032 pt are 56 in.
    refused([&] { setup.setSlideWidth(71); });
    refused([&] { setup.setSlideHeight(4033); });
    refused([&] { setup.setFirstSlideNumber(-1); });
    refused([&] { setup.setFirstSlideNumber(10000); });
    refused([&] { setup.setSlideOrientation(ppt::msoOrientationMixed); });
    refused([&] { setup.setNotesOrientation(3); });
    // The values must be checked before anything is written, or a refused call would still mark
    // the package as changed.
    EXPECT_FALSE(open->presentation.document()->package("test").isChanged());
    open->presentation.Close();
    // The handle outlives the presentation, and using it after Close must raise an error.
    EXPECT_THROW(setup.SlideWidth(), ppt::AutomationError);
}

} // namespace
