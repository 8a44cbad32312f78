// Slides.InsertFromFile, Slide.Design and Slide.ColorScheme on small hand-made decks: where
// the slides go, which are refused, and what comes along with them.

#include <gtest/gtest.h>

#include <QFile>

#include "base/native_path.h"
#include "ppt/model/presentation_part.h"
#include "ppt/om/automation_error.h"
#include "ppt/om/color_scheme.h"
#include "ppt/om/designs.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "ppt/opc/package.h"
#include "ppt/opc/relationship_types.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

std::string named(const std::string& text)
{
    return textShape("T", textBody(paragraph(run(text))));
}

DeckDescription deckOf(const std::string& prefix, int count)
{
    DeckDescription deck;
    for (int i = 1; i <= count; ++i)
        deck.slides.push_back(named(prefix + std::to_string(i)));
    return deck;
}

// "D1 D2 I1 ..." : the first text of every slide, in order.
std::string order(const ppt::Presentation& p)
{
    std::string result;
    for (const ppt::Slide& slide : p.Slides()) {
        if (!result.empty())
            result += ' ';
        result += slide.Shapes().Item(1).TextFrame().TextRange().Text().toStdString();
    }
    return result;
}

std::string sequence(const std::string& prefix, int from, int to)
{
    std::string result;
    for (int i = from; i <= to; ++i)
        result += (result.empty() ? "" : " ") + prefix + std::to_string(i);
    return result;
}

std::string join(std::initializer_list<std::string> parts)
{
    std::string result;
    for (const std::string& p : parts)
        if (!p.empty())
            result += (result.empty() ? "" : " ") + p;
    return result;
}

ppt::opc::Package& packageOf(const ppt::Presentation& p) { return p.document()->package("test"); }

int partsUnder(const ppt::Presentation& p, const std::string& folder)
{
    int n = 0;
    for (ppt::opc::Part* part : packageOf(p).parts())
        n += part->name().str().starts_with(folder) ? 1 : 0;
    return n;
}

struct PositionCase {
    int index;
    std::string expected;
};

} // namespace

TEST(SlidesInsertFromFile, PutsTheSlidesAfterTheGivenSlide)
{
    const TempPackage insert = makePackage(deckEntries(deckOf("I", 3)), "insert.pptx");
    const std::vector<PositionCase> cases{
        {0, join({sequence("I", 1, 3), sequence("D", 1, 10)})},
        {4, join({sequence("D", 1, 4), sequence("I", 1, 3), sequence("D", 5, 10)})},
        {6, join({sequence("D", 1, 6), sequence("I", 1, 3), sequence("D", 7, 10)})},
        {10, join({sequence("D", 1, 10), sequence("I", 1, 3)})},
    };
    for (const PositionCase& c : cases) {
        auto deck = openDeck(deckOf("D", 10));
        EXPECT_EQ(deck->presentation.Slides().InsertFromFile(insert.path(), c.index, 1, -1), 3);
        deck->reopen();
        EXPECT_EQ(order(deck->presentation), c.expected) << "index " << c.index;
    }
}

TEST(SlidesInsertFromFile, RefusesAPositionOutsideTheSlidesAndChangesNothing)
{
    const TempPackage insert = makePackage(deckEntries(deckOf("I", 3)), "insert.pptx");
    for (int index : {-1, 11, 32767}) {
        auto deck = openDeck(deckOf("D", 10));
        try {
            deck->presentation.Slides().InsertFromFile(insert.path(), index, 1, -1);
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), ppt::errnum::invalidArgument);
            EXPECT_TRUE(e.Description().startsWith("Slides.InsertFromFile")) << e.Description().toStdString();
        }
        EXPECT_FALSE(packageOf(deck->presentation).isChanged()) << "index " << index;
        EXPECT_EQ(order(deck->presentation), sequence("D", 1, 10));
    }
}

TEST(SlidesInsertFromFile, CopiesTheChosenRangeOnly)
{
    const TempPackage insert = makePackage(deckEntries(deckOf("I", 3)), "insert.pptx");
    auto deck = openDeck(deckOf("D", 2));
    EXPECT_EQ(deck->presentation.Slides().InsertFromFile(insert.path(), 1, 2, 3), 2);
    EXPECT_EQ(order(deck->presentation), "D1 I2 I3 D2");
    for (auto [start, end] : {std::pair{0, -1}, {3, 2}, {1, 4}, {4, -1}}) {
        EXPECT_THROW(deck->presentation.Slides().InsertFromFile(insert.path(), 0, start, end), ppt::AutomationError)
            << start << ".." << end;
    }
    EXPECT_EQ(order(deck->presentation), "D1 I2 I3 D2");
}

TEST(SlidesInsertFromFile, AFileThatCannotBeReadChangesNothing)
{
    auto deck = openDeck(deckOf("D", 2));
    const TempPackage broken = makePackage(withoutEntry(deckEntries(deckOf("I", 1)), "ppt/slides/slide1.xml"), "b.pptx");
    const std::string missing = (broken.folder() + "/missing.pptx").toStdString();
    EXPECT_THROW(deck->presentation.Slides().InsertFromFile(QString::fromStdString(missing), 0), ppt::AutomationError);
    QFile garbage(broken.folder() + "/garbage.pptx");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a presentation");
    garbage.close();
    EXPECT_THROW(deck->presentation.Slides().InsertFromFile(garbage.fileName(), 0), ppt::AutomationError);
    EXPECT_FALSE(packageOf(deck->presentation).isChanged());
    EXPECT_EQ(order(deck->presentation), "D1 D2");
}

TEST(SlidesInsertFromFile, APresentationWithoutSlidesAddsNothing)
{
    auto deck = openDeck(deckOf("D", 2));
    const TempPackage empty = makePackage(deckEntries(DeckDescription{}), "empty.pptx");
    EXPECT_EQ(deck->presentation.Slides().InsertFromFile(empty.path(), 2), 0);
    EXPECT_EQ(order(deck->presentation), "D1 D2");
}

TEST(SlidesInsertFromFile, NotesComeAlongOnTheDestinationsNotesMaster)
{
    DeckDescription withNotes = deckOf("I", 2);
    withNotes.notes = {named("note one"), "-"};
    const TempPackage insert = makePackage(deckEntries(withNotes), "insert.pptx");

    // A destination without notes gets the source's notes master; one with notes keeps its own.
    for (bool destinationHasNotes : {false, true}) {
        DeckDescription d = deckOf("D", 1);
        if (destinationHasNotes)
            d.notes = {named("own note")};
        auto deck = openDeck(d);
        deck->presentation.Slides().InsertFromFile(insert.path(), 1);
        deck->reopen();
        const ppt::Slide copied = deck->presentation.Slides().Item(2);
        EXPECT_EQ(copied.NotesPage().Item(1).Shapes().Item(1).TextFrame().TextRange().Text(), "note one");
        EXPECT_EQ(partsUnder(deck->presentation, "/ppt/notesMasters/"), 1);
        ppt::opc::Part& presentation = packageOf(deck->presentation).mainPart();
        ppt::opc::Part* master = presentation.firstRelatedPart(ppt::opc::reltype::notesMaster);
        ASSERT_NE(master, nullptr);
        ppt::opc::Part* notes = ppt::model::slideParts(presentation)[1]->firstRelatedPart(ppt::opc::reltype::notesSlide);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->firstRelatedPart(ppt::opc::reltype::notesMaster), master);
    }
}

TEST(SlidesInsertFromFile, APictureTheDestinationHoldsAlreadyIsStoredOnce)
{
    const std::string png = "\x89PNG\r\n\x1a\nsame picture bytes";
    auto withPicture = [&](const std::string& prefix) {
        DeckDescription d = deckOf(prefix, 1);
        d.slides[0] += picture("P");
        PackageEntries e = deckEntries(d);
        e = withEntry(e, "ppt/media/image1.png", png);
        e = withEntry(e, "ppt/slides/_rels/slide1.xml.rels",
                      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)"
                      R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/>)"
                      R"(</Relationships>)");
        std::string& types = e[0].data;
        types.insert(types.find("</Types>"), R"(<Default Extension="png" ContentType="image/png"/>)");
        return e;
    };
    const TempPackage first = makePackage(withPicture("A"), "a.pptx");
    const TempPackage second = makePackage(withPicture("B"), "b.pptx");
    auto deck = openDeck(deckOf("D", 1));
    deck->presentation.Slides().InsertFromFile(first.path(), 1);
    deck->presentation.Slides().InsertFromFile(second.path(), 2);
    deck->presentation.Slides().InsertFromFile(first.path(), 3);
    deck->reopen();
    EXPECT_EQ(order(deck->presentation), "D1 A1 B1 A1");
    EXPECT_EQ(partsUnder(deck->presentation, "/ppt/media/"), 1);
    const std::vector<ppt::opc::Part*> slides = ppt::model::slideParts(packageOf(deck->presentation).mainPart());
    for (std::size_t k = 1; k < slides.size(); ++k) {
        ppt::opc::Part* image = slides[k]->relatedPart("rId9");
        ASSERT_NE(image, nullptr) << k;
        EXPECT_TRUE(image->bytes() == png);
    }
}

TEST(SlideDesign, KeepingTheSourceDesignCopiesItOnceAndRebindsTheSlides)
{
    DeckDescription source = deckOf("I", 3);
    source.masterShapes = named("source master");
    const TempPackage insert = makePackage(deckEntries(source), "insert.pptx");
    auto deck = openDeck(deckOf("D", 2));
    auto app = deck->application;
    ppt::Presentation from = app->Presentations().Open(insert.path(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    deck->presentation.Slides().InsertFromFile(insert.path(), 2);
    const ppt::Design own = deck->presentation.Slides().Item(1).Design();
    EXPECT_TRUE(deck->presentation.Slides().Item(3).Design().SlideMaster() == own.SlideMaster());
    for (int k = 1; k <= 3; ++k) {
        ppt::Slide slide = deck->presentation.Slides().Item(2 + k);
        slide.setDesign(from.Slides().Item(k).Design());
        slide.setColorScheme(from.Slides().Item(k).ColorScheme());
    }
    from.Close();
    deck->reopen();
    EXPECT_EQ(deck->presentation.Designs().Count(), 2);
    EXPECT_EQ(partsUnder(deck->presentation, "/ppt/theme/"), 2);
    const ppt::Master copied = deck->presentation.Designs().Item(2).SlideMaster();
    EXPECT_EQ(copied.Shapes().Item(1).TextFrame().TextRange().Text(), "source master");
    for (int k = 3; k <= 5; ++k)
        EXPECT_TRUE(deck->presentation.Slides().Item(k).Design().SlideMaster() == copied) << k;
    const ppt::Master first = deck->presentation.Designs().Item(1).SlideMaster();
    EXPECT_TRUE(deck->presentation.Slides().Item(1).Design().SlideMaster() == first);
    EXPECT_TRUE(deck->presentation.Slides().Item(2).Design().SlideMaster() == first);
}
