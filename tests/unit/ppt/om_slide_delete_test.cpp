// Slide.Delete: the slide leaves the slide list, custom shows and sections; its part, notes
// slide, comments and the parts only it used go; links from other slides to it lose their
// target; handles onto it throw afterwards.

#include <functional>

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/model_fixtures.h"
#include "support/package_check.h"

namespace {

using namespace testsupport;

const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string rel(const std::string& id, const std::string& type, const std::string& target)
{
    return R"(<Relationship Id=")" + id + R"(" Type=")" + kRelNs + type + R"(" Target=")" + target + R"("/>)";
}

std::string pic(int id, const std::string& rid)
{
    return R"(<p:pic><p:nvPicPr><p:cNvPr id=")" + std::to_string(id) +
           R"(" name="p"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=")" + rid +
           R"("/></p:blipFill><p:spPr/></p:pic>)";
}

// A text shape whose run links to the slide the relationship rId10 names.
std::string jumpShape()
{
    return R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="link"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/>)"
           R"(<p:txBody><a:bodyPr/><a:p><a:r><a:rPr lang="en-US"><a:hlinkClick r:id="rId10" action="ppaction://hlinksldjump"/>)"
           R"(</a:rPr><a:t>go to two</a:t></a:r></a:p></p:txBody></p:sp>)";
}

std::string entry(const QString& path, const std::string& name)
{
    const auto items = readZip(path);
    const ZipItem* item = findItem(items, name);
    return item ? item->data : std::string("<missing>");
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Three slides with notes. Slide 2 shows image2 (only it), image1 (also on slide 3) and has
// comments; slide 1 links to slide 2. Slide 2 is in a custom show and a section.
DeckDescription deck()
{
    DeckDescription d;
    d.slides = {jumpShape(), pic(4, "rId10") + pic(5, "rId11"), pic(4, "rId10")};
    d.notes = {"", "", ""};
    d.slideRelationships = {rel("rId10", "slide", "slide2.xml"),
                            rel("rId10", "image", "../media/image1.png") + rel("rId11", "image", "../media/image2.png") +
                                rel("rId12", "comments", "../comments/comment1.xml"),
                            rel("rId10", "image", "../media/image1.png")};
    d.contentTypes =
        R"(<Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/ppt/comments/comment1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.comments+xml"/>)";
    d.extraEntries = {
        {"ppt/media/image1.png", "one"},
        {"ppt/media/image2.png", "two"},
        {"ppt/comments/comment1.xml",
         R"(<p:cmLst xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"><p:cm authorId="0" dt="2020-01-01T00:00:00" idx="1"><p:pos x="10" y="10"/><p:text>hi</p:text></p:cm></p:cmLst>)"},
    };
    // Slides are rId4 to rId6 (the deck has notes).
    d.presentationTail =
        R"(<p:custShowLst><p:custShow name="short" id="0"><p:sldLst><p:sld r:id="rId5"/><p:sld r:id="rId6"/></p:sldLst></p:custShow></p:custShowLst>)"
        R"(<p:extLst><p:ext uri="{521415D9-36F7-43E2-AB2F-B90AF26B5E84}"><p14:sectionLst xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main">)"
        R"(<p14:section name="A" id="{00000000-0000-0000-0000-000000000001}"><p14:sldIdLst><p14:sldId id="256"/><p14:sldId id="257"/></p14:sldIdLst></p14:section>)"
        R"(<p14:section name="B" id="{00000000-0000-0000-0000-000000000002}"><p14:sldIdLst><p14:sldId id="258"/></p14:sldIdLst></p14:section>)"
        R"(</p14:sectionLst></p:ext></p:extLst>)";
    return d;
}

TEST(SlideDelete, TakesTheSlideWithWhatOnlyItUsedAndKeepsTheRest)
{
    auto open = openDeck(deck());
    open->presentation.Slides().Item(2).Delete();
    EXPECT_EQ(open->presentation.Slides().Count(), 2);
    open->reopen();
    const QString path = open->package.path();

    const auto items = readZip(path);
    for (const char* gone : {"ppt/slides/slide2.xml", "ppt/slides/_rels/slide2.xml.rels", "ppt/notesSlides/notesSlide2.xml",
                             "ppt/media/image2.png", "ppt/comments/comment1.xml"})
        EXPECT_EQ(findItem(items, gone), nullptr) << gone;
    for (const char* kept : {"ppt/slides/slide1.xml", "ppt/slides/slide3.xml", "ppt/notesSlides/notesSlide3.xml",
                             "ppt/media/image1.png", "ppt/notesMasters/notesMaster1.xml"})
        EXPECT_NE(findItem(items, kept), nullptr) << kept;

    const std::string types = entry(path, "[Content_Types].xml");
    EXPECT_FALSE(contains(types, "slide2.xml"));
    EXPECT_FALSE(contains(types, "notesSlide2.xml"));
    EXPECT_FALSE(contains(types, "comment1.xml"));
    EXPECT_FALSE(contains(entry(path, "ppt/_rels/presentation.xml.rels"), "slide2.xml"));
    EXPECT_TRUE(unreachableParts(path).isEmpty()) << unreachableParts(path).join(", ").toStdString();

    const std::string presentation = entry(path, "ppt/presentation.xml");
    EXPECT_FALSE(contains(presentation, R"(<p:sldId id="257")"));
    EXPECT_FALSE(contains(presentation, R"(r:id="rId5")")) << "custom show entry";
    EXPECT_TRUE(contains(presentation, R"(<p:sld r:id="rId6"/>)"));
    EXPECT_FALSE(contains(presentation, R"(<p14:sldId id="257"/>)")) << "section entry";
    EXPECT_TRUE(contains(presentation, R"(<p14:sldId id="256"/>)"));
    EXPECT_TRUE(contains(presentation, R"(<p14:sldId id="258"/>)"));

    // The slide that jumped to it keeps its text, without the dead link.
    const std::string slide1 = entry(path, "ppt/slides/slide1.xml");
    EXPECT_FALSE(contains(slide1, "hlinkClick"));
    EXPECT_TRUE(contains(slide1, "go to two"));
    EXPECT_FALSE(contains(entry(path, "ppt/slides/_rels/slide1.xml.rels"), "slide2.xml"));

    // What was slide 3 is slide 2 now, with its picture.
    EXPECT_EQ(open->presentation.Slides().Item(2).Shapes().Count(), 1);
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Item(1).TextFrame().TextRange().Text(),
              QStringLiteral("go to two"));
}

TEST(SlideDelete, HandlesOntoTheSlideItsShapesAndNotesThrowAfterwards)
{
    auto open = openDeck(deck());
    ppt::Slide slide = open->presentation.Slides().Item(2);
    ppt::Shapes shapes = slide.Shapes();
    ppt::Shape shape = shapes.Item(1);
    ppt::Shapes notes = slide.NotesPage().Item(1).Shapes();
    slide.Delete();
    const std::vector<std::function<void()>> uses{
        [&] { slide.Shapes(); },          [&] { slide.Delete(); }, [&] { slide.SlideShowTransition(); },
        [&] { shapes.Count(); },          [&] { shape.Type(); },   [&] { shape.Delete(); },
        [&] { notes.Count(); },
    };
    for (std::size_t i = 0; i < uses.size(); ++i) {
        try {
            uses[i]();
            ADD_FAILURE() << "use " << i << " did not throw";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), ppt::errnum::objectDeleted) << i;
            EXPECT_TRUE(e.Description().contains(QStringLiteral("已被删除"))) << e.Description().toStdString();
        }
    }
    EXPECT_EQ(open->presentation.Slides().Count(), 2);
}

TEST(SlideDelete, EverySlideFromTheLastToTheFirst)
{
    auto open = openDeck(deck());
    for (int k = open->presentation.Slides().Count(); k >= 1; --k)
        open->presentation.Slides().Item(k).Delete();
    EXPECT_EQ(open->presentation.Slides().Count(), 0);
    open->reopen();
    const QString path = open->package.path();
    EXPECT_EQ(open->presentation.Slides().Count(), 0);
    EXPECT_EQ(findItem(readZip(path), "ppt/media/image1.png"), nullptr);
    EXPECT_TRUE(unreachableParts(path).isEmpty()) << unreachableParts(path).join(", ").toStdString();
    const std::string presentation = entry(path, "ppt/presentation.xml");
    EXPECT_FALSE(contains(presentation, "<p:sld "));
    EXPECT_FALSE(contains(presentation, "<p14:sldId "));
}

TEST(SlideDelete, NotesPagesAreNotDeletedOnTheirOwn)
{
    auto open = openDeck(deck());
    EXPECT_THROW(open->presentation.Slides().Item(1).NotesPage().Item(1).Delete(), ppt::AutomationError);
    EXPECT_EQ(open->presentation.Slides().Count(), 3);
}

} // namespace
