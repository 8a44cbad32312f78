// Slide.Hyperlinks, Master.Hyperlinks and Slide.Comments: walking them while deleting, what
// a deletion leaves of the text, the relationships and the comment parts of both kinds.

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/comments.h"
#include "ppt/om/hyperlinks.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

// Ends in "hyperlink", the word a test searches for in the relationships part to see whether a
// link is left.
const std::string kLinkRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// External marks the target as an address outside the package and not as a part in it. Both
// strings are put in unescaped, so they must already be valid inside an XML attribute.
std::string linkRel(const std::string& id, const std::string& url)
{
    return R"(<Relationship Id=")" + id + R"(" Type=")" + kLinkRel + R"(" Target=")" + url +
           R"(" TargetMode="External"/>)";
}

// The link sits in the properties of the run, so it covers exactly this run's text; two
// neighbouring linked runs count as two links.
std::string linkedRun(const std::string& text, const std::string& rid)
{
    return R"(<a:r><a:rPr lang="en-US"><a:hlinkClick r:id=")" + rid + R"("/></a:rPr><a:t>)" + text + "</a:t></a:r>";
}

// A shape whose click opens the link.
std::string linkedShape(const std::string& name, const std::string& rid)
{
    // The link hangs on the shape's own properties and the shape has no text body, so this link
    // has no text to display. The id is fixed at 50, which allows one such shape on a slide.
    return R"(<p:sp><p:nvSpPr><p:cNvPr id="50" name=")" + name + R"("><a:hlinkClick r:id=")" + rid +
           R"("/></p:cNvPr><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/></p:sp>)";
}

std::string entry(const QString& path, const std::string& name)
{
    // The list needs a name of its own, because findItem returns a pointer into it that is still
    // read on the next line. A missing entry gives an empty string.
    const auto items = readZip(path);
    const ZipItem* item = findItem(items, name);
    return item ? item->data : std::string();
}

bool hasEntry(const QString& path, const std::string& name)
{
    // The temporary list lives until the end of the full expression, which is long enough for
    // comparing the pointer.
    return findItem(readZip(path), name) != nullptr;
}

// The index counts from 1, as in Shapes().Item.
QString shapeText(ppt::Slide slide, int index)
{
    return slide.Shapes().Item(index).TextFrame().TextRange().Text();
}

// Slide 1 has four links in the order "here", "again", "other" and the button. The first two share
// rId10, so that relationship must outlive the deletion of one of them. The master has one link of
// its own.
DeckDescription linkDeck()
{
    DeckDescription deck;
    deck.slides = {textShape("t", textBody(paragraph(run("see ") + linkedRun("here", "rId10") + run(" now")) +
                                           paragraph(linkedRun("again", "rId10") + linkedRun("other", "rId11")))) +
                   linkedShape("button", "rId12") +
                   // A click action without a link is no hyperlink.
                   R"(<p:sp><p:nvSpPr><p:cNvPr id="60" name="next"><a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=nextslide"/></p:cNvPr><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/></p:sp>)"};
    deck.slideRelationships = {linkRel("rId10", "http://a.example/") + linkRel("rId11", "http://b.example/") +
                               linkRel("rId12", "http://c.example/")};
    deck.masterShapes = textShape("m", textBody(paragraph(linkedRun("master link", "rId20"))));
    return deck;
}

// Deletes one of two links that share a relationship, saves, then deletes the rest. A relationship
// must stay while some link still uses it and go with the last one, and the text must stay as it
// was throughout.
TEST(Hyperlinks, DeleteKeepsTheTextAndDropsEachRelationshipWithItsLastUse)
{
    auto open = openDeck(linkDeck());
    ppt::Hyperlinks links = open->presentation.Slides().Item(1).Hyperlinks();
    ASSERT_EQ(links.Count(), 4);
    EXPECT_EQ(links.Item(1).TextToDisplay(), QStringLiteral("here"));
    // The fourth link is the button's, which belongs to a shape and not to text, so its text is
    // empty.
    EXPECT_EQ(links.Item(4).TextToDisplay(), QString());

    links.Item(1).Delete();  // rId10 is still used by "again"
    open->reopen();
    const QString path = open->package.path();
    EXPECT_NE(entry(path, "ppt/slides/_rels/slide1.xml.rels").find("http://a.example/"), std::string::npos);

    // Reopening replaces the presentation, so the collection is fetched anew before it is used
    // again.
    links = open->presentation.Slides().Item(1).Hyperlinks();
    // A deletion moves the later links down by one, so counting from the end keeps the remaining
    // indices valid. Here 3 is the button, 2 is "other" and 1 is "again".
    for (int i = links.Count(); i >= 1; --i)
        links.Item(i).Delete();
    // The same collection object must see the deletions made through it, without being fetched
    // again.
    EXPECT_EQ(links.Count(), 0);
    open->reopen();
    const std::string rels = entry(path, "ppt/slides/_rels/slide1.xml.rels");
    // The word is part of the relationship type, so finding none shows that rId10, rId11 and rId12
    // are all gone.
    EXPECT_EQ(rels.find("hyperlink"), std::string::npos) << rels;
    ppt::Slide slide = open->presentation.Slides().Item(1);
    // The carriage return separates the two paragraphs. The words that were linked are still in
    // place as plain text.
    EXPECT_EQ(shapeText(slide, 1), QStringLiteral("see here now\ragainother"));
    EXPECT_EQ(slide.Shapes().Count(), 3);
    // The jump to the next slide was not counted among the links, so deleting them must leave that
    // action on its shape.
    EXPECT_NE(entry(path, "ppt/slides/slide1.xml").find("hlinkshowjump"), std::string::npos);
}

TEST(Hyperlinks, TextToDisplayEmptiedRemovesTheLinkedTextAndRaisesOffText)
{
    auto open = openDeck(linkDeck());
    ppt::Hyperlinks links = open->presentation.Slides().Item(1).Hyperlinks();
    // From the end again, because Delete at the bottom of the loop takes the link out of the
    // collection. Index 4, the button, comes first and is the one expected to raise.
    for (int i = links.Count(); i >= 1; --i) {
        ppt::Hyperlink link = links.Item(i);
        try {
            link.setTextToDisplay(QString());
            // Reached only when the setter did not throw, so it fails if the button's link accepts
            // a text.
            EXPECT_LT(i, 4);
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(i, 4) << "only the shape's link is not on text";
            EXPECT_EQ(e.Number(), ppt::errnum::invalidRequest);
        }
        // Runs in both cases: the button's link is still there after the refused text, and a link
        // whose text was just emptied must still accept Delete.
        link.Delete();
    }
    open->reopen();
    ppt::Slide slide = open->presentation.Slides().Item(1);
    // "see " and " now" keep their own spaces, hence two in a row. The second paragraph lost both
    // of its runs but remains as an empty one, which leaves the return at the end.
    EXPECT_EQ(shapeText(slide, 1), QStringLiteral("see  now\r"));
    EXPECT_EQ(slide.Hyperlinks().Count(), 0);
    EXPECT_EQ(slide.Shapes().Count(), 3);
}

// Deleting the master's link must not touch the four on the slide, and the slide's links must not
// be counted with the master's.
TEST(Hyperlinks, TheMastersAreItsOwn)
{
    DeckDescription deck = linkDeck();
    auto open = openDeck(deck);
    ppt::Hyperlinks links = open->presentation.SlideMaster().Hyperlinks();
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Item(1).TextToDisplay(), QStringLiteral("master link"));
    links.Item(1).Delete();
    EXPECT_EQ(links.Count(), 0);
    EXPECT_EQ(open->presentation.Slides().Item(1).Hyperlinks().Count(), 4);
    // The collection is empty now, so even index 1 is out of range and raises.
    EXPECT_THROW(links.Item(1), ppt::AutomationError);
}

// One slide with a classic comment list of two and a modern list with a comment and its reply.
DeckDescription commentDeck()
{
    DeckDescription deck;
    deck.slides = {textShape("t", textBody(paragraph(run("body")))), textShape("u", textBody(paragraph(run("two"))))};
    // The two kinds of comment list hang on the slide through different relationship types. Both
    // types and both targets contain "comments", so one search can later show that neither is
    // left.
    deck.slideRelationships = {
        R"(<Relationship Id="rId10" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" Target="../comments/comment1.xml"/>)"
        R"(<Relationship Id="rId11" Type="http://schemas.microsoft.com/office/2018/10/relationships/comments" Target="../comments/modernComment_100_1A2B3C4D.xml"/>)",
        ""};
    // The modern list is also named in an extension of the slide through rId11. The creationId
    // extension beside it has nothing to do with comments and must survive when the other is
    // removed.
    deck.slideTails = {
        R"(<p:extLst><p:ext uri="{6950BFC3-D8DA-4A85-94F7-54DA5524770B}"><p188:commentRel xmlns:p188="http://schemas.microsoft.com/office/powerpoint/2018/8/main" r:id="rId11"/></p:ext>)"
        R"(<p:ext uri="{BB962C8B-B14F-4D97-AF65-F5344CB8AC3E}"><p14:creationId xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main" val="1"/></p:ext></p:extLst>)",
        ""};
    deck.contentTypes =
        R"(<Override PartName="/ppt/comments/comment1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.comments+xml"/>)"
        R"(<Override PartName="/ppt/comments/modernComment_100_1A2B3C4D.xml" ContentType="application/vnd.ms-powerpoint.comments+xml"/>)";
    // The classic part holds "one" and "two" as separate comments. In the modern part the reply is
    // nested in the reply list of its comment, so the two parts together make three comments and
    // not four.
    deck.extraEntries = {
        {"ppt/comments/comment1.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><p:cmLst xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">)"
         R"(<p:cm authorId="0" dt="2020-01-01T00:00:00.000" idx="1"><p:pos x="10" y="10"/><p:text>one</p:text></p:cm>)"
         R"(<p:cm authorId="0" dt="2020-01-01T00:00:00.000" idx="2"><p:pos x="20" y="20"/><p:text>two</p:text></p:cm></p:cmLst>)"},
        {"ppt/comments/modernComment_100_1A2B3C4D.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><p188:cmLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:p188="http://schemas.microsoft.com/office/powerpoint/2018/8/main">)"
         R"(<p188:cm id="{11111111-2222-3333-4444-555555555555}" authorId="{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}" created="2023-01-01T00:00:00.000">)"
         R"(<pc:sldMkLst xmlns:pc="http://schemas.microsoft.com/office/powerpoint/2013/main/command"><pc:docMk/><pc:sldMk cId="1" sldId="256"/></pc:sldMkLst>)"
         R"(<p188:replyLst><p188:reply id="{66666666-2222-3333-4444-555555555555}" authorId="{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}" created="2023-01-02T00:00:00.000"><p188:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>reply</a:t></a:r></a:p></p188:txBody></p188:reply></p188:replyLst>)"
         R"(<p188:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>modern</a:t></a:r></a:p></p188:txBody></p188:cm></p188:cmLst>)"}};
    return deck;
}

TEST(Comments, BothKindsAreCountedAndTheLastDeletionTakesTheirParts)
{
    auto open = openDeck(commentDeck());
    ppt::Comments comments = open->presentation.Slides().Item(1).Comments();
    ASSERT_EQ(comments.Count(), 3) << "a reply belongs to its comment";
    EXPECT_EQ(open->presentation.Slides().Item(2).Comments().Count(), 0);

    // The classic comments come first, so this is "one". Its part must stay because "two" is still
    // in it.
    comments.Item(1).Delete();
    open->reopen();
    const QString path = open->package.path();
    EXPECT_TRUE(hasEntry(path, "ppt/comments/comment1.xml"));
    // The brackets around the word match it only as the whole content of an element.
    EXPECT_EQ(entry(path, "ppt/comments/comment1.xml").find(">one<"), std::string::npos);

    comments = open->presentation.Slides().Item(1).Comments();
    // Two are left: index 2 is the modern comment, which takes its reply along, and index 1 is the
    // classic "two". Each is the last comment of its part.
    for (int i = comments.Count(); i >= 1; --i)
        comments.Item(i).Delete();
    EXPECT_EQ(comments.Count(), 0);
    open->reopen();
    EXPECT_FALSE(hasEntry(path, "ppt/comments/comment1.xml"));
    EXPECT_FALSE(hasEntry(path, "ppt/comments/modernComment_100_1A2B3C4D.xml"));
    const std::string rels = entry(path, "ppt/slides/_rels/slide1.xml.rels");
    // Removing a part is not enough: a relationship, extension or content type that still named it
    // would point at nothing, so these are checked one after the other.
    EXPECT_EQ(rels.find("comments"), std::string::npos) << rels;
    const std::string slide = entry(path, "ppt/slides/slide1.xml");
    EXPECT_EQ(slide.find("commentRel"), std::string::npos);
    EXPECT_NE(slide.find("creationId"), std::string::npos) << "other extensions stay";
    EXPECT_EQ(entry(path, "[Content_Types].xml").find("comment1.xml"), std::string::npos);
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Count(), 1);
}

TEST(Comments, AHandleOntoADeletedCommentThrows)
{
    auto open = openDeck(commentDeck());
    ppt::Comment first = open->presentation.Slides().Item(1).Comments().Item(1);
    // Both handles stand for the same comment. After the deletion through one, the other must
    // report objectDeleted and not delete the comment that moved into its place, so two of the
    // three remain.
    ppt::Comment copy = first;
    first.Delete();
    try {
        copy.Delete();
        ADD_FAILURE() << "no error";
    } catch (const ppt::AutomationError& e) {
        EXPECT_EQ(e.Number(), ppt::errnum::objectDeleted);
    }
    EXPECT_EQ(open->presentation.Slides().Item(1).Comments().Count(), 2);
}

TEST(NotesText, EmptyingTheBodyLeavesTheOtherShapes)
{
    DeckDescription deck;
    deck.slides = {textShape("t", textBody(paragraph(run("slide"))))};
    // The body stands between an image placeholder and a number, so emptying the wrong shape or
    // removing the body would show in the count or in the third text.
    deck.notes = {textShape("image", "", R"(<p:ph type="sldImg"/>)") +
                  textShape("body", textBody(paragraph(run("line 1")) + paragraph(run("line 2"))),
                            R"(<p:ph type="body" idx="1"/>)") +
                  textShape("number", textBody(paragraph(run("7"))), R"(<p:ph type="sldNum" idx="5"/>)")};
    auto open = openDeck(deck);
    ppt::Shapes notes = open->presentation.Slides().Item(1).NotesPage().Shapes();
    notes.Item(2).TextFrame().TextRange().setText(QString());
    open->reopen();
    notes = open->presentation.Slides().Item(1).NotesPage().Shapes();
    // Stops the test on a wrong count, because the lines below take items 2 and 3.
    ASSERT_EQ(notes.Count(), 3);
    EXPECT_EQ(notes.Item(2).TextFrame().TextRange().Text(), QString());
    EXPECT_EQ(notes.Item(3).TextFrame().TextRange().Text(), QStringLiteral("7"));
    // The text on the slide itself must not be touched by an edit of its notes page.
    EXPECT_EQ(shapeText(open->presentation.Slides().Item(1), 1), QStringLiteral("slide"));
}

} // namespace
