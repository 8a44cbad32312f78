// The clean-up run end to end on copies of real presentations: what stays of the text and
// the links, the comments and the notes, counted in the written XML with a reader of the
// test's own (libzip and Qt's XML reader, not the engine), what ooxml-check says of every
// output and what LibreOffice makes of it. Modern threaded comments, which no corpus file
// has, are checked on a deck built here.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/slides/hyperlink_cleanup.h"
#include "support/corpus.h"
#include "support/fake_message_box.h"
#include "support/fake_panel_host.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"
#include "support/package_check.h"
#include "support/temp_dir.h"

namespace {

using ops::slides::CleanupJob;
using testsupport::readZip;
using testsupport::ZipItem;

// The transitional and the strict namespace both count as DrawingML, so a file saved in either
// form gives the same counts of runs and links.
bool isDrawingMl(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/drawingml/2006/main" ||
           uri == u"http://purl.oclc.org/ooxml/drawingml/main";
}

// A link counts only when it carries a non-empty r:id. An element with r:id="" names no
// relationship, as is usual for clicks that only trigger an action, and is passed over, so one
// left in a slide fails no test. The attribute is told by its prefix r, not by its namespace.
bool isLinkElement(const QXmlStreamReader& xml)
{
    const QStringView name = xml.name();
    if (!isDrawingMl(xml.namespaceUri()) || (name != u"hlinkClick" && name != u"hlinkMouseOver" && name != u"hlinkHover"))
        return false;
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id" && !a.value().isEmpty() && a.prefix() == u"r")
            return true;
    return false;
}

// What a part holds of runs and links.
struct PartContent {
    QStringList unlinkedTexts; // a:t of runs without a link, in order
    QStringList linkedTexts;
    QStringList allTexts; // of every run, in order
    // Link elements anywhere in the part, those on whole shapes as well as those in runs.
    int links = 0;
};

// Walks the part once and files each run's text when the run closes, when it is known whether a
// link was met inside it. For the runs "see ", "site" (linked) and " now", allTexts holds all
// three, linkedTexts "site", unlinkedTexts the other two, and links is 1. Only a:r elements are
// runs here, so the text of fields (a:fld) is in none of the lists.
PartContent contentOf(const std::string& data)
{
    PartContent c;
    QXmlStreamReader xml(QByteArray::fromStdString(data));
    bool inRun = false, runLinked = false;
    QString runText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (isLinkElement(xml)) {
                ++c.links;
                // A link outside a run, such as one on a whole shape, only raises the count;
                // inside a run it also marks the run's text as linked.
                runLinked = runLinked || inRun;
            } else if (isDrawingMl(xml.namespaceUri()) && xml.name() == u"r") {
                inRun = true;
                // Reset for each run, so that a link in one does not mark the next.
                runLinked = false;
                runText.clear();
            } else if (inRun && isDrawingMl(xml.namespaceUri()) && xml.name() == u"t") {
                // readElementText also consumes the end tag of a:t, so the loop goes on with
                // whatever follows it.
                runText += xml.readElementText();
            }
        } else if (xml.isEndElement() && inRun && isDrawingMl(xml.namespaceUri()) && xml.name() == u"r") {
            // A run without text adds an empty string here, which is why the link test drops empty
            // strings on both sides before it compares.
            inRun = false;
            (runLinked ? c.linkedTexts : c.unlinkedTexts) << runText;
            c.allTexts << runText;
        }
    }
    return c;
}

// The top-level shapes of a notes page: whether each is a p:sp placeholder, and its text.
struct NotesShape {
    bool placeholder = false;
    QString text;
    friend bool operator==(const NotesShape&, const NotesShape&) = default;
};

// Shapes are told by depth: with p:notes at 1, p:cSld at 2 and p:spTree at 3, each element at 4 is
// a shape, bar the tree's own properties and extension list. Text found deeper goes to the latest
// shape, so a group is one entry holding the text of all its members.
std::vector<NotesShape> notesShapes(const std::string& data)
{
    std::vector<NotesShape> shapes;
    QXmlStreamReader xml(QByteArray::fromStdString(data));
    // treeDepth is negative while no tree is open and holds the depth of p:spTree while the reader
    // is inside it.
    int depth = 0, treeDepth = -1;
    bool currentIsSp = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (treeDepth < 0 && xml.name() == u"spTree") {
                treeDepth = depth;
            } else if (treeDepth > 0 && depth == treeDepth + 1 && xml.name() != u"nvGrpSpPr" &&
                       xml.name() != u"grpSpPr" && xml.name() != u"extLst") {
                shapes.push_back({});
                currentIsSp = xml.name() == u"sp";
            } else if (treeDepth > 0 && depth > treeDepth + 1) {
                // Only a p:sp can become a placeholder: a ph inside a picture, a graphic frame or
                // a group leaves the flag false.
                if (xml.name() == u"ph" && currentIsSp)
                    shapes.back().placeholder = true;
                else if (isDrawingMl(xml.namespaceUri()) && xml.name() == u"t") {
                    shapes.back().text += xml.readElementText();
                    // readElementText has swallowed the end tag, so the branch for end elements
                    // never sees it and the level is taken back here. Without this every a:t would
                    // leave depth one too high and the shapes after it would be missed.
                    --depth;
                }
            }
        } else if (xml.isEndElement()) {
            // Compared before the decrement, while depth is still that of the element being
            // closed. From then on elements at shape depth elsewhere in the part are not taken for
            // shapes.
            if (depth == treeDepth)
                treeDepth = -2; // one tree only
            --depth;
        }
    }
    return shapes;
}

const ZipItem* item(const std::vector<ZipItem>& items, const std::string& name)
{
    return testsupport::findItem(items, name);
}

// The pattern is searched for anywhere in the name, so callers anchor it with ^ and, where the
// whole name must fit, with $.
bool matches(const std::string& name, const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromStdString(name)).hasMatch();
}

// Gives each test a temporary folder for its documents and its log. A test runs a job over a copy
// there, expects the log to be empty and compares the written package with an original that no run
// has touched.
class CleanupRuns : public testing::Test {
protected:
    void SetUp() override
    {
        // These settings are static members of Module1, shared by the whole process, so each test
        // points them at its own folder before anything runs.
        Module1::IsRecordError = true;
        Module1::LogFilePath = dir_.path() + "/run.log";
    }

    // A writable copy of a corpus file, or "" when the corpus lacks it.
    QString copy(const QString& file)
    {
        const QString source = testsupport::corpusDir() + "/" + file;
        if (!QFile::exists(source))
            return {};
        const QString target = dir_.path() + "/" + file;
        // QFile::copy does not overwrite, and the link test copies each file into the same folder
        // twice, once for each job.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        // QFile::copy passes on the permissions of the source, so a copy from a read-only corpus
        // could not be written by the run.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Drives the whole batch run, not the clean-up alone, through a fake host that lists the
    // documents. The host is new for each call, so its state does not carry over to the next run.
    void run(const QStringList& documents, CleanupJob job)
    {
        testsupport::FakePanelHost host;
        host.entries = documents;
        ops::BatchRun(host, ops::slides::hyperlinkCleanupRun(job)).execute();
    }

    // A log file that was never written reads as an empty string, which is what the tests expect
    // of a run without errors.
    QString log() const
    {
        QFile file(Module1::LogFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // An empty string from ooxmlCheck means no complaint. Unreachable parts are compared with
    // those of the original, not with an empty list, because a real file may bring some of its
    // own; the run must neither add nor drop one.
    void expectSound(const QString& original, const QString& output)
    {
        EXPECT_EQ(testsupport::ooxmlCheck(original, output), QString()) << output.toStdString();
        EXPECT_EQ(testsupport::unreachableParts(output), testsupport::unreachableParts(original)) << output.toStdString();
    }

    // Without soffice on the path the rendering checks are left out and the rest of the test still
    // counts.
    bool haveLibreOffice() const { return !QStandardPaths::findExecutable("soffice").isEmpty(); }

    testsupport::TempDir dir_;
    testsupport::ScopedFakeMessageBox box_;
};

const QStringList kLinkFiles = {"shapes.pptx",     "PPTWithAttachments.pptm", "act-props.pptm",
                                "keyframes.pptx",  "with_japanese.pptx",      "stress013.pptx",
                                "EmbeddedVideo.pptx", "2411-Performance_Up.pptx"};

// Each file goes through both jobs, each time from a fresh copy, so the second job does not start
// on a deck whose links are already gone.
TEST_F(CleanupRuns, HyperlinksGoWithOrWithoutTheirTextAndOtherTextStays)
{
    for (const bool withText : {false, true}) {
        for (const QString& file : kLinkFiles) {
            SCOPED_TRACE(file.toStdString() + (withText ? " with text" : " text kept"));
            const QString original = testsupport::corpusDir() + "/" + file;
            const QString doc = copy(file);
            if (doc.isEmpty())
                continue;
            const auto before = readZip(original);
            run({doc}, withText ? CleanupJob::RemoveLinkText : CleanupJob::KeepLinkText);
            EXPECT_EQ(log(), QString());
            const auto after = readZip(doc);
            int slides = 0;
            for (const ZipItem& was : before) {
                // The end of the pattern keeps out relationship parts such as
                // ppt/slides/_rels/slide1.xml.rels.
                const bool slide = matches(was.name, R"(^ppt/slides/slide\d+\.xml$)");
                // Only the first master is compared. A slideMaster2.xml fits none of the three
                // conditions and is passed over.
                const bool master = was.name == "ppt/slideMasters/slideMaster1.xml";
                if (!slide && !master && !matches(was.name, R"(^ppt/(slideLayouts|notesSlides)/\w+\.xml$)"))
                    continue;
                const ZipItem* now = item(after, was.name);
                ASSERT_NE(now, nullptr) << was.name;
                // b is what the original held and a what the run left. For "see ", "site" (linked)
                // and " now", RemoveLinkText must leave "see " and " now", and KeepLinkText all
                // three in the same order.
                const PartContent b = contentOf(was.data), a = contentOf(now->data);
                if (!slide && !master) { // layouts and notes pages are not touched
                    EXPECT_EQ(now->data, was.data) << was.name;
                    continue;
                }
                // Counts the master as well as the slides. The check after the loop makes sure
                // that something was compared.
                ++slides;
                EXPECT_EQ(a.links, 0) << was.name;
                EXPECT_EQ(a.linkedTexts.size(), 0) << was.name;
                // Without their text the links leave the other runs as they were; with it
                // every run stays, now plain. Runs emptied by the job are no text.
                QStringList expected = withText ? b.unlinkedTexts : b.allTexts;
                QStringList got = a.allTexts;
                expected.removeAll(QString());
                got.removeAll(QString());
                EXPECT_EQ(got, expected) << was.name;
            }
            EXPECT_GT(slides, 0);
            expectSound(original, doc);
        }
    }
    if (haveLibreOffice()) {
        // This is the copy left by the last pass, so the deck rendered is the one after
        // RemoveLinkText, and it must still give six pages.
        const QString doc = dir_.path() + "/shapes.pptx";
        if (QFile::exists(doc)) {
            EXPECT_EQ(testsupport::libreOfficePdfPages(doc, dir_.path() + "/lo"), 6);
        }
    }
}

TEST_F(CleanupRuns, NoLegacyCommentIsLeft)
{
    for (const QString& file : {QStringLiteral("45545_Comment.pptx"),
                                QStringLiteral("HC_viewPr-PresentationViewProperties-showComments-1.pptx")}) {
        SCOPED_TRACE(file.toStdString());
        const QString original = testsupport::corpusDir() + "/" + file;
        const QString doc = copy(file);
        if (doc.isEmpty())
            continue;
        run({doc}, CleanupJob::Comments);
        EXPECT_EQ(log(), QString());
        const auto before = readZip(original);
        const auto after = readZip(doc);
        // Goes through the parts of the output, not those of the original, so a comment part under
        // a new name would be found too.
        for (const ZipItem& now : after) {
            EXPECT_FALSE(matches(now.name, R"(^ppt/comments/)")) << now.name;
            if (matches(now.name, R"(^ppt/slides/_rels/)")) {
                // The text searched for is the tail of the relationship Type with its closing
                // quote, so it is found in transitional and strict files alike.
                EXPECT_EQ(now.data.find("relationships/comments\""), std::string::npos) << now.name;
            }
            if (matches(now.name, R"(^ppt/slides/slide\d+\.xml$)")) {
                const ZipItem* was = item(before, now.name);
                ASSERT_NE(was, nullptr);
                EXPECT_EQ(contentOf(now.data).unlinkedTexts, contentOf(was->data).unlinkedTexts) << now.name;
            }
        }
        // The content type of legacy comment parts ends in comments+xml. That of the legacy author
        // list ends in commentAuthors+xml and is not caught, so the list may stay.
        EXPECT_EQ(item(after, "[Content_Types].xml")->data.find("comments+xml"), std::string::npos);
        expectSound(original, doc);
        if (haveLibreOffice() && file.startsWith("45545")) {
            EXPECT_EQ(testsupport::libreOfficePdfPages(doc, dir_.path() + "/lo"), 11);
        }
    }
}

TEST_F(CleanupRuns, EveryNotesBodyIsEmptiedAndTheOtherNotesShapesStay)
{
    int emptied = 0;
    for (const QString& file : {QStringLiteral("2411-Performance_Up.pptx"), QStringLiteral("45545_Comment.pptx"),
                                QStringLiteral("stress013.pptx"), QStringLiteral("at.ecodesign.www_downloads_Vertiefungsvortrag_elektronik.pptx")}) {
        SCOPED_TRACE(file.toStdString());
        const QString original = testsupport::corpusDir() + "/" + file;
        const QString doc = copy(file);
        if (doc.isEmpty())
            continue;
        run({doc}, CleanupJob::NotesText);
        EXPECT_EQ(log(), QString());
        const auto before = readZip(original);
        const auto after = readZip(doc);
        for (const ZipItem& was : before) {
            // May be null for a part the run did not keep; it is asserted only for the parts
            // examined below.
            const ZipItem* now = item(after, was.name);
            if (matches(was.name, R"(^ppt/slides/slide\d+\.xml$)") || matches(was.name, R"(^ppt/notesMasters/)")) {
                ASSERT_NE(now, nullptr);
                EXPECT_EQ(now->data, was.data) << was.name;
            }
            if (!matches(was.name, R"(^ppt/notesSlides/notesSlide\d+\.xml$)"))
                continue;
            ASSERT_NE(now, nullptr);
            std::vector<NotesShape> expected = notesShapes(was.data);
            // The notes body is taken to be the second shape, as on a page with the slide image
            // first and the text after it. The size is tested before the index is used, and a body
            // already empty counts as nothing to do.
            const bool hasBody = expected.size() > 1 && expected[1].placeholder && !expected[1].text.isEmpty();
            if (hasBody) {
                ++emptied;
                // Only this text changes in the expectation, so the comparison below also holds
                // the number and order of the shapes, their placeholder flags and all other text.
                expected[1].text.clear();
            } else {
                // Nothing to empty (a page laid out otherwise keeps its notes): the part is
                // written as it was.
                EXPECT_EQ(now->data, was.data) << was.name;
            }
            EXPECT_EQ(notesShapes(now->data), expected) << was.name;
        }
        expectSound(original, doc);
    }
    // Summed over all the files: at least one page must really have had text to empty.
    EXPECT_GT(emptied, 0);
}

// A deck with modern threaded comments as PowerPoint 365 writes them: a comment part named
// from the slide's extension list, an authors part related to the presentation.
testsupport::PackageEntries modernCommentDeck()
{
    testsupport::DeckDescription d;
    d.slides = {testsupport::textShape("t", testsupport::textBody(testsupport::paragraph(testsupport::run("with comments"))))};
    // rId11 ties the slide to its comment part: it is declared here and named by commentRel in the
    // extension list below, so the two must change together.
    d.slideRelationships = {
        R"(<Relationship Id="rId11" Type="http://schemas.microsoft.com/office/2018/10/relationships/comments" Target="../comments/modernComment_100_5D3E1A2B.xml"/>)"};
    d.slideTails = {
        R"(<p:extLst><p:ext uri="{6950BFC3-D8DA-4A85-94F7-54DA5524770B}"><p188:commentRel xmlns:p188="http://schemas.microsoft.com/office/powerpoint/2018/8/main" r:id="rId11"/></p:ext></p:extLst>)"};
    d.contentTypes =
        R"(<Override PartName="/ppt/comments/modernComment_100_5D3E1A2B.xml" ContentType="application/vnd.ms-powerpoint.comments+xml"/>)"
        R"(<Override PartName="/ppt/authors.xml" ContentType="application/vnd.ms-powerpoint.authors+xml"/>)";
    // The author list, both comments and the reply all name this id.
    const std::string author = "{3C1F2A9E-0B7D-4E55-9A61-2F4B8C7D6E10}";
    d.extraEntries = {
        {"ppt/authors.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><p188:authorLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:p188="http://schemas.microsoft.com/office/powerpoint/2018/8/main">)"
         R"(<p188:author id=")" + author + R"(" name="Reviewer" initials="R" userId="Reviewer" providerId="None"/></p188:authorLst>)"},
        {"ppt/comments/modernComment_100_5D3E1A2B.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><p188:cmLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:p188="http://schemas.microsoft.com/office/powerpoint/2018/8/main">)"
         R"(<p188:cm id="{8A2B4C6D-1E3F-4A5B-8C7D-9E0F1A2B3C4D}" authorId=")" + author + R"(" created="2024-05-01T10:00:00.000">)"
         R"(<pc:sldMkLst xmlns:pc="http://schemas.microsoft.com/office/powerpoint/2013/main/command"><pc:docMk/><pc:sldMk cId="1564351019" sldId="256"/></pc:sldMkLst>)"
         R"(<p188:replyLst><p188:reply id="{9B3C5D7E-2F4A-4B6C-9D8E-0F1A2B3C4D5E}" authorId=")" + author + R"(" created="2024-05-02T10:00:00.000"><p188:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>a reply</a:t></a:r></a:p></p188:txBody></p188:reply></p188:replyLst>)"
         R"(<p188:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>a modern comment</a:t></a:r></a:p></p188:txBody></p188:cm>)"
         R"(<p188:cm id="{7C1D3E5F-0A2B-4C6D-8E9F-1A2B3C4D5E6F}" authorId=")" + author + R"(" created="2024-05-03T10:00:00.000">)"
         R"(<pc:sldMkLst xmlns:pc="http://schemas.microsoft.com/office/powerpoint/2013/main/command"><pc:docMk/><pc:sldMk cId="1564351019" sldId="256"/></pc:sldMkLst>)"
         R"(<p188:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>another</a:t></a:r></a:p></p188:txBody></p188:cm></p188:cmLst>)"}};
    testsupport::PackageEntries entries = testsupport::deckEntries(d);
    // The authors part hangs on the presentation, not on the slide, so its relationship is put
    // into the finished part just before the closing tag. rId90 must not be in use there already.
    for (testsupport::PackageEntry& e : entries)
        if (e.name == "ppt/_rels/presentation.xml.rels")
            e.data.insert(e.data.rfind("</Relationships>"),
                          R"(<Relationship Id="rId90" Type="http://schemas.microsoft.com/office/2018/10/relationships/authors" Target="authors.xml"/>)");
    return entries;
}

TEST_F(CleanupRuns, NoModernCommentIsLeftAndTheAuthorsStay)
{
    const QString original = dir_.path() + "/modern-original.pptx";
    const QString doc = dir_.path() + "/modern.pptx";
    // The same deck is written twice: one copy stays as it is for comparison, the other goes
    // through the run.
    testsupport::writeZip(original, modernCommentDeck());
    testsupport::writeZip(doc, modernCommentDeck());
    // Checks the deck built above: with every part reachable at the start, expectSound later
    // demands that the output has no unreachable part either.
    EXPECT_EQ(testsupport::unreachableParts(original), QStringList());
    run({doc}, CleanupJob::Comments);
    EXPECT_EQ(log(), QString());
    const auto after = readZip(doc);
    for (const ZipItem& now : after)
        EXPECT_FALSE(matches(now.name, R"(^ppt/comments/)")) << now.name;
    const std::string slide = item(after, "ppt/slides/slide1.xml")->data;
    EXPECT_EQ(slide.find("commentRel"), std::string::npos) << slide;
    EXPECT_EQ(slide.find("p:extLst"), std::string::npos) << "an extension list left empty goes";
    EXPECT_EQ(contentOf(slide).unlinkedTexts, QStringList{"with comments"});
    // The word occurs in both the Type and the Target of the relationship, so finding neither
    // shows that the whole entry is gone.
    EXPECT_EQ(item(after, "ppt/slides/_rels/slide1.xml.rels")->data.find("comments"), std::string::npos);
    const std::string types = item(after, "[Content_Types].xml")->data;
    EXPECT_EQ(types.find("modernComment"), std::string::npos);
    // The authors part must keep its content type as well as its data, or the package would hold a
    // part of undeclared type.
    EXPECT_NE(types.find("/ppt/authors.xml"), std::string::npos);
    ASSERT_NE(item(after, "ppt/authors.xml"), nullptr);
    expectSound(original, doc);
    if (haveLibreOffice()) {
        // The untouched deck is rendered too, so a failure on the cleaned one can be told from a
        // deck LibreOffice never accepted.
        EXPECT_EQ(testsupport::libreOfficePdfPages(original, dir_.path() + "/lo"), 1);
        EXPECT_EQ(testsupport::libreOfficePdfPages(doc, dir_.path() + "/lo"), 1);
        // The shape has no size of its own: LibreOffice sets its text one letter a line.
        const QString text = testsupport::libreOfficePdfText(doc, dir_.path() + "/lo").remove(QRegularExpression("\\s"));
        EXPECT_TRUE(text.contains("withcomments")) << text.toStdString();
    }
}

} // namespace
