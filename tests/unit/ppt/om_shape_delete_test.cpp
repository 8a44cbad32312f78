// Shape.Delete: the shape leaves its tree with what only it used (relationships, parts,
// animations), on slides, layouts and masters; handles onto it throw afterwards.

#include <functional>

#include <gtest/gtest.h>

#include "ppt/om/automation_error.h"
#include "ppt/om/cell.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/group_shapes.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"
#include "ppt/om/table.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

const std::string kImageRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

std::string imageRel(const std::string& id, const std::string& target)
{
    return R"(<Relationship Id=")" + id + R"(" Type=")" + kImageRel + R"(" Target=")" + target + R"("/>)";
}

std::string pic(int id, const std::string& name, const std::string& rid)
{
    return R"(<p:pic><p:nvPicPr><p:cNvPr id=")" + std::to_string(id) + R"(" name=")" + name +
           R"("/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=")" + rid +
           R"("/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" + xfrm(0, 0, 127000, 127000) +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
}

std::string shapeNamed(int id, const std::string& name)
{
    return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name=")" + name +
           R"("/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/></p:sp>)";
}

// An entrance effect on the shape with the id, as PowerPoint writes one click's animation.
std::string effect(int spid)
{
    const std::string id = std::to_string(spid);
    return R"(<p:par><p:cTn id="1)" + id + R"(" fill="hold"><p:stCondLst><p:cond delay="indefinite"/></p:stCondLst><p:childTnLst>)"
           R"(<p:par><p:cTn id="2)" + id + R"(" presetID="1" presetClass="entr" nodeType="clickEffect" fill="hold"><p:childTnLst>)"
           R"(<p:set><p:cBhvr><p:cTn id="3)" + id + R"(" dur="1" fill="hold"/><p:tgtEl><p:spTgt spid=")" + id +
           R"("/></p:tgtEl><p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr>)"
           R"(<p:to><p:strVal val="visible"/></p:to></p:set></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par>)";
}

std::string timing(const std::vector<int>& spids)
{
    std::string clicks, builds;
    for (int id : spids) {
        clicks += effect(id);
        builds += R"(<p:bldP spid=")" + std::to_string(id) + R"(" grpId="0"/>)";
    }
    return R"(<p:timing><p:tnLst><p:par><p:cTn id="1" dur="indefinite" restart="never" nodeType="tmRoot"><p:childTnLst>)"
           R"(<p:seq concurrent="1" nextAc="seek"><p:cTn id="2" dur="indefinite" nodeType="mainSeq"><p:childTnLst>)" +
           clicks + R"(</p:childTnLst></p:cTn><p:prevCondLst/><p:nextCondLst/></p:seq></p:childTnLst></p:cTn></p:par></p:tnLst>)"
           R"(<p:bldLst>)" + builds + R"(</p:bldLst></p:timing>)";
}

// Two slides: slide 1 shows image1 twice under one relationship and image2 once; slide 2
// shows image1 as well.
DeckDescription picturesDeck()
{
    DeckDescription deck;
    deck.slides = {pic(5, "a", "rId10") + pic(6, "b", "rId10") + pic(7, "c", "rId11"), pic(5, "d", "rId10")};
    deck.slideRelationships = {imageRel("rId10", "../media/image1.png") + imageRel("rId11", "../media/image2.png"),
                               imageRel("rId10", "../media/image1.png")};
    deck.contentTypes = R"(<Default Extension="png" ContentType="image/png"/>)";
    deck.extraEntries = {{"ppt/media/image1.png", "png one"}, {"ppt/media/image2.png", "png two"}};
    return deck;
}

bool hasEntry(const QString& path, const std::string& name)
{
    return findItem(readZip(path), name) != nullptr;
}

std::string entry(const QString& path, const std::string& name)
{
    const auto items = readZip(path);
    const ZipItem* item = findItem(items, name);
    return item ? item->data : std::string();
}

TEST(ShapeDelete, ReleasesARelationshipAndItsPartOnlyWhenNothingElseUsesThem)
{
    auto open = openDeck(picturesDeck());
    ppt::Shapes shapes = open->presentation.Slides().Item(1).Shapes();
    shapes.Item(1).Delete();  // image1 is still shown by the second picture
    open->reopen();
    EXPECT_NE(entry(open->package.path(), "ppt/slides/_rels/slide1.xml.rels").find("rId10"), std::string::npos);

    open->presentation.Slides().Item(1).Shapes().Item(1).Delete();  // and by slide 2
    open->presentation.Slides().Item(1).Shapes().Item(1).Delete();  // image2: nothing else
    open->reopen();
    const QString path = open->package.path();
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Count(), 0);
    EXPECT_EQ(entry(path, "ppt/slides/_rels/slide1.xml.rels").find("image"), std::string::npos);
    EXPECT_TRUE(hasEntry(path, "ppt/media/image1.png"));
    EXPECT_FALSE(hasEntry(path, "ppt/media/image2.png"));
    EXPECT_EQ(open->presentation.Slides().Item(2).Shapes().Count(), 1);
}

TEST(ShapeDelete, WalkFromTheLastShapeVisitsEveryShapeOnce)
{
    DeckDescription deck;
    deck.slides = {shapeNamed(2, "keep1") + pic(3, "x", "rId10") + shapeNamed(4, "keep2") + pic(5, "y", "rId10")};
    deck.slideRelationships = {imageRel("rId10", "../media/image1.png")};
    deck.extraEntries = {{"ppt/media/image1.png", "png"}};
    deck.contentTypes = R"(<Default Extension="png" ContentType="image/png"/>)";
    auto open = openDeck(deck);
    ppt::Shapes shapes = open->presentation.Slides().Item(1).Shapes();
    int deleted = 0;
    for (int i = shapes.Count(); i >= 1; --i) {
        ppt::Shape shape = shapes.Item(i);
        if (shape.Type() == ppt::msoPicture) {
            shape.Delete();
            ++deleted;
        }
    }
    EXPECT_EQ(deleted, 2);
    ASSERT_EQ(shapes.Count(), 2);
    EXPECT_EQ(shapes.Item(1).Type(), ppt::msoAutoShape);
    open->reopen();
    EXPECT_FALSE(hasEntry(open->package.path(), "ppt/media/image1.png"));
}

TEST(ShapeDelete, HandlesOntoTheDeletedShapeThrowTheDeletedObjectError)
{
    auto open = openDeck(picturesDeck());
    ppt::Shape shape = open->presentation.Slides().Item(1).Shapes().Item(3);
    ppt::Shape copy = shape;
    shape.Delete();
    for (const auto& use : std::vector<std::function<void()>>{[&] { copy.Type(); }, [&] { copy.Width(); },
                                                              [&] { copy.Delete(); }}) {
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const ppt::AutomationError& e) {
            EXPECT_EQ(e.Number(), ppt::errnum::objectDeleted);
            EXPECT_TRUE(e.Description().contains(QStringLiteral("已被删除"))) << e.Description().toStdString();
        }
    }
}

TEST(ShapeDelete, TakesTheAnimationsAimedAtTheShapeAndNoOthers)
{
    DeckDescription deck;
    deck.slides = {shapeNamed(5, "a") + shapeNamed(6, "b")};
    deck.slideTails = {timing({5, 6})};
    auto open = openDeck(deck);
    open->presentation.Slides().Item(1).Shapes().Item(1).Delete();
    open->reopen();
    std::string slide = entry(open->package.path(), "ppt/slides/slide1.xml");
    EXPECT_EQ(slide.find(R"(spid="5")"), std::string::npos);
    EXPECT_NE(slide.find(R"(<p:spTgt spid="6"/>)"), std::string::npos);
    EXPECT_NE(slide.find(R"(<p:bldP spid="6")"), std::string::npos);

    open->presentation.Slides().Item(1).Shapes().Item(1).Delete();
    open->reopen();
    slide = entry(open->package.path(), "ppt/slides/slide1.xml");
    EXPECT_EQ(slide.find("p:timing"), std::string::npos) << "no animation left, so no empty timing tree";
}

TEST(ShapeDelete, GroupMembersAlternateContentAndCells)
{
    DeckDescription deck;
    const std::string groupXfrm = R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="10" cy="10"/><a:chOff x="0" y="0"/><a:chExt cx="10" cy="10"/></a:xfrm>)";
    deck.slides = {group("g", groupXfrm, shapeNamed(11, "m1") + shapeNamed(12, "m2")) +
                   R"(<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
                   R"(<mc:Choice xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main" Requires="p14">)" +
                   shapeNamed(20, "choice") + "</mc:Choice><mc:Fallback>" + shapeNamed(20, "fallback") +
                   "</mc:Fallback></mc:AlternateContent>" + tableFrame("t", tableRow(tableCell("x")), 1)};
    auto open = openDeck(deck);
    ppt::Shapes shapes = open->presentation.Slides().Item(1).Shapes();
    ASSERT_EQ(shapes.Count(), 3);

    ppt::Shape grp = shapes.Item(1);
    grp.GroupItems().Item(1).Delete();
    EXPECT_EQ(grp.GroupItems().Count(), 1);
    grp.GroupItems().Item(1).Delete();  // the last member: the group goes with it
    EXPECT_EQ(shapes.Count(), 2);

    shapes.Item(1).Delete();  // the chosen variant: the fallback must not show instead
    EXPECT_EQ(shapes.Count(), 1);
    open->reopen();
    EXPECT_EQ(entry(open->package.path(), "ppt/slides/slide1.xml").find("fallback"), std::string::npos);

    ppt::Shape table = open->presentation.Slides().Item(1).Shapes().Item(1);
    EXPECT_THROW(table.Table().Cell(1, 1).Shape().Delete(), ppt::AutomationError);
    table.Delete();
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Count(), 0);
}

TEST(ShapeDelete, OnLayoutsAndMasters)
{
    DeckDescription deck;
    deck.slides = {shapeNamed(2, "s")};
    deck.layoutShapes = shapeNamed(3, "l1") + shapeNamed(4, "l2");
    deck.masterShapes = shapeNamed(5, "m1");
    auto open = openDeck(deck);
    ppt::Master master = open->presentation.SlideMaster();
    master.Shapes().Item(1).Delete();
    master.CustomLayouts().Item(1).Shapes().Item(2).Delete();
    open->reopen();
    master = open->presentation.SlideMaster();
    EXPECT_EQ(master.Shapes().Count(), 0);
    ASSERT_EQ(master.CustomLayouts().Item(1).Shapes().Count(), 1);
    EXPECT_EQ(open->presentation.Slides().Item(1).Shapes().Count(), 1);
    const std::string layout = entry(open->package.path(), "ppt/slideLayouts/slideLayout1.xml");
    EXPECT_NE(layout.find(R"(name="l1")"), std::string::npos);
    EXPECT_EQ(layout.find(R"(name="l2")"), std::string::npos);
}

} // namespace
