// The clean-up panel: its controls and the caption rule, the job each option runs on a small
// deck with links on text and shapes, comments and notes, the operation name in the log and
// the completion message, and a deck the comments job leaves byte for byte.

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ops/slides/fra_hyperlink.h"
#include "ppt/om/comments.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/hyperlinks.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/model_fixtures.h"
#include "support/package_builder.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraDoHyperlink;
using namespace testsupport;

namespace {

const char* const kCaptions[] = {"取消超链接", "取消超链接并删除链接文字", "删除文档中所有批注", "删除文档中所有页面的备注文字"};

std::string linkedRun(const std::string& text, const std::string& rid)
{
    return R"(<a:r><a:rPr lang="en-US"><a:hlinkClick r:id=")" + rid + R"("/></a:rPr><a:t>)" + text + "</a:t></a:r>";
}

// Plain literals: moc reads "//" inside a raw string as a comment.
const std::string kRelationships = "http:" "//schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kPml = "http:" "//schemas.openxmlformats.org/presentationml/2006/main";

std::string linkRel(const std::string& id)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "hyperlink\" Target=\"http:" "//example.com/" +
           id + "\" TargetMode=\"External\"/>";
}

// Slide 1: a linked word in a sentence, a linked shape and a comment; its notes page: the
// slide image, the body, a second text placeholder. Slide 2: notes whose second shape is no
// placeholder. The layout and the master carry a link each.
DeckDescription cleanupDeck()
{
    DeckDescription d;
    d.slides = {textShape("t", textBody(paragraph(run("see ") + linkedRun("here", "rId10") + run(" now")))) +
                    R"(<p:sp><p:nvSpPr><p:cNvPr id="50" name="button"><a:hlinkClick r:id="rId11"/></p:cNvPr><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/></p:sp>)",
                textShape("u", textBody(paragraph(run("second"))))};
    d.slideRelationships = {
        linkRel("rId10") + linkRel("rId11") +
            "<Relationship Id=\"rId12\" Type=\"" + kRelationships + "comments\" Target=\"../comments/comment1.xml\"/>",
        ""};
    d.notes = {textShape("image", "", R"(<p:ph type="sldImg"/>)") +
                   textShape("body", textBody(paragraph(run("notes one"))), R"(<p:ph type="body" idx="1"/>)") +
                   textShape("extra", textBody(paragraph(run("keep"))), R"(<p:ph type="body" idx="2"/>)"),
               textShape("plain", textBody(paragraph(run("a")))) + textShape("notPh", textBody(paragraph(run("b"))))};
    d.layoutShapes = textShape("l", textBody(paragraph(linkedRun("layout link", "rId30"))));
    d.masterShapes = textShape("m", textBody(paragraph(run("master ") + linkedRun("link", "rId31"))));
    d.contentTypes =
        R"(<Override PartName="/ppt/comments/comment1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.comments+xml"/>)";
    d.extraEntries = {{"ppt/comments/comment1.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><p:cmLst xmlns:p=\"" + kPml + "\">"
                       R"(<p:cm authorId="0" dt="2020-01-01T00:00:00.000" idx="1"><p:pos x="10" y="10"/><p:text>c</p:text></p:cm></p:cmLst>)"}};
    return d;
}

QString text(const ppt::Shapes& shapes, int index) { return shapes.Item(index).TextFrame().TextRange().Text(); }

QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class HyperlinkPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunFixture> f_;
    std::unique_ptr<QWidget> window_;
    FraDoHyperlink* panel_ = nullptr;

    QString deck(const QString& name, const DeckDescription& d)
    {
        const QString path = f_->folder() + "/" + name;
        writeZip(path, deckEntries(d));
        return path;
    }

private slots:
    void init()
    {
        f_ = std::make_unique<RunFixture>();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraDoHyperlink(f_->host, window_.get());
    }
    void cleanup()
    {
        window_.reset();
        f_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->objectName(), u"fraDoHyperlink"_qs);
        QCOMPARE(panel_->title(), u"设置超链接、删除批注、、删除备注文字"_qs);
        QVERIFY2(controlsOutsideBand(panel_).isEmpty(), qPrintable(controlsOutsideBand(panel_).join(", ")));
        QCOMPARE(panel_->OptHyperlink.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel_->OptHyperlink[i]->objectName(), QString("OptHyperlink%1").arg(i));
            QCOMPARE(panel_->OptHyperlink[i]->text(), QString::fromUtf8(kCaptions[i]));
            QCOMPARE(panel_->OptHyperlink[i]->isChecked(), i == 0);
            if (i > 0) // one row, left to right
                QVERIFY(panel_->OptHyperlink[i]->x() > panel_->OptHyperlink[i - 1]->geometry().right());
        }
        QCOMPARE(panel_->CmdDoHyperlink->objectName(), u"CmdDoHyperlink"_qs);
        QCOMPARE(panel_->CmdDoHyperlink->text(), u"设置"_qs);
        QVERIFY(panel_->CmdDoHyperlink->isEnabled());
        QVERIFY(panel_->CmdDoHyperlink->y() > panel_->OptHyperlink[3]->geometry().bottom());
    }

    // The restore selects an option from code: the caption follows all the same.
    void captionFollowsTheOption()
    {
        const char* expected[] = {"设置", "设置", "删除", "设置"};
        for (int i : {2, 3, 1, 2, 0}) {
            panel_->OptHyperlink[i]->setChecked(true);
            QCOMPARE(panel_->CmdDoHyperlink->text(), QString::fromUtf8(expected[i]));
            for (int j = 0; j < 4; ++j)
                QCOMPARE(panel_->OptHyperlink[j]->isChecked(), i == j);
        }
    }

    void emptyListShowsOnlyItsMessage()
    {
        panel_->CmdDoHyperlink_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
        QCOMPARE(f_->applications().attempts(), 0);
    }

    void eachOptionRunsItsJob_data()
    {
        QTest::addColumn<int>("option");
        QTest::addRow("links kept text") << 0;
        QTest::addRow("links and text") << 1;
        QTest::addRow("comments") << 2;
        QTest::addRow("notes") << 3;
    }
    void eachOptionRunsItsJob()
    {
        QFETCH(int, option);
        const QString caption = QString::fromUtf8(kCaptions[option]);
        // The first entry cannot be opened: it is logged under the option's caption all the same.
        const QString missing = f_->folder() + "/missing.pptx";
        const QString doc = deck("d.pptx", cleanupDeck());
        f_->host.entries = {missing, doc};
        panel_->OptHyperlink[option]->setChecked(true);
        panel_->CmdDoHyperlink_Click();

        QVERIFY(f_->prompts().size() >= 1);
        QCOMPARE(f_->prompts().front(), u"“"_qs + caption + u"” 完成！"_qs);
        QCOMPARE(f_->logLines().size(), 1);
        const QStringList fields = RunFixture::logFields(f_->logLines()[0]);
        QCOMPARE(fields[0], caption);
        QVERIFY2(fields[1].contains(missing), qPrintable(fields[1]));
        QVERIFY(panel_->CmdDoHyperlink->isEnabled());
        QVERIFY(panel_->OptHyperlink[option]->isChecked());

        auto opened = RunFixture::reopen(doc);
        const ppt::Presentation& p = opened.presentation;
        const ppt::Slide slide = p.Slides().Item(1);
        const bool links = option <= 1;
        QCOMPARE(slide.Hyperlinks().Count(), links ? 0 : 2);
        QCOMPARE(p.SlideMaster().Hyperlinks().Count(), links ? 0 : 1);
        // Layout links are never touched.
        QCOMPARE(p.SlideMaster().CustomLayouts().Item(1).Shapes().Item(1).TextFrame().TextRange().Text(),
                 u"layout link"_qs);
        QCOMPARE(text(slide.Shapes(), 1), option == 1 ? u"see  now"_qs : u"see here now"_qs);
        QCOMPARE(text(p.SlideMaster().Shapes(), 1), option == 1 ? u"master "_qs : u"master link"_qs);
        QCOMPARE(slide.Shapes().Count(), 2);
        QCOMPARE(slide.Comments().Count(), option == 2 ? 0 : 1);

        const ppt::Shapes notes = slide.NotesPage().Shapes();
        QCOMPARE(notes.Count(), 3);
        QCOMPARE(text(notes, 2), option == 3 ? QString() : u"notes one"_qs);
        QCOMPARE(text(notes, 3), u"keep"_qs);
        const ppt::Shapes notes2 = p.Slides().Item(2).NotesPage().Shapes();
        QCOMPARE(text(notes2, 1), u"a"_qs);
        QCOMPARE(text(notes2, 2), u"b"_qs);
    }

    void aDeckWithoutCommentsKeepsItsBytes()
    {
        DeckDescription d;
        d.slides = {textShape("t", textBody(paragraph(run("plain"))))};
        const QString doc = deck("plain.pptx", d);
        const QByteArray before = bytes(doc);
        f_->host.entries = {doc};
        panel_->OptHyperlink[2]->setChecked(true);
        panel_->CmdDoHyperlink_Click();
        QCOMPARE(f_->prompts(), std::vector<QString>{u"“删除文档中所有批注” 完成！"_qs});
        QCOMPARE(f_->logLines().size(), 0);
        QCOMPARE(bytes(doc), before);
    }
};

QTEST_MAIN(HyperlinkPanelTest)
#include "hyperlink_panel_test.moc"
