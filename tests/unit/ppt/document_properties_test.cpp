#include <gtest/gtest.h>

#include <QFile>

#include "ppt/model/document_statistics.h"
#include "ppt/om/application.h"
#include "ppt/om/document_properties.h"
#include "support/package_builder.h"

using namespace ppt;
using namespace testsupport;

namespace {

AutomationError errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "no AutomationError";
    return AutomationError(0, {});
}

const char* kTwoParagraphSlide =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<p:sld xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">)"
    R"(<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)"
    R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="T"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/>)"
    R"(<a:p><a:r><a:t>Batch ed</a:t></a:r><a:r><a:t>iting</a:t></a:r><a:br/><a:r><a:t>演示文稿</a:t></a:r></a:p>)"
    R"(<a:p><a:r><a:t>   </a:t></a:r></a:p><a:p/><a:p><a:fld id="{1}" type="slidenum"><a:t>1</a:t></a:fld></a:p>)"
    R"(</p:txBody></p:sp></p:spTree></p:cSld></p:sld>)";

class PropertiesTest : public testing::Test {
protected:
    std::shared_ptr<Application> app = createApplication();
    TempPackage file = makePackage(withEntry(minimalPresentation(), "ppt/slides/slide1.xml", kTwoParagraphSlide));
    Presentation open() { return app->Presentations().Open(file.path(), msoFalse, msoFalse, msoFalse); }
};

TEST_F(PropertiesTest, TextPropertiesAreWrittenIntoCoreAndAppPartsCreatedWhenMissing)
{
    const std::vector<std::pair<QString, QString>> values = {
        {"Title", "标题 & <T>"}, {"Subject", "主题"},   {"Author", "作者"},
        {"Category", "类别"},    {"Keywords", "a; b"}, {"Comments", "line1\nline2"},
        {"Manager", "经理"},     {"Company", "单位"},  {"Hyperlink base", "http://example.com/"},
    };
    Presentation p = open();
    EXPECT_EQ(p.Saved(), msoTrue);
    for (const auto& [name, value] : values)
        p.BuiltInDocumentProperties().Item(name).setValue(value);
    EXPECT_EQ(p.Saved(), msoFalse);
    p.Save();
    EXPECT_EQ(p.Saved(), msoTrue);
    p.Close();

    const auto items = readZip(file.path());
    ASSERT_TRUE(findItem(items, "docProps/app.xml"));
    EXPECT_NE(findItem(items, "_rels/.rels")->data.find("extended-properties"), std::string::npos);
    EXPECT_NE(findItem(items, "[Content_Types].xml")->data.find("extended-properties+xml"), std::string::npos);

    Presentation again = open();
    for (const auto& [name, value] : values)
        EXPECT_EQ(again.BuiltInDocumentProperties().Item(name.toLower()).Value().toString(), value) << name.toStdString();
}

TEST_F(PropertiesTest, CountsComeFromTheContentUntilTheFileKeepsThemAndSaveRefreshesThem)
{
    // "Batch editing" (split across runs), four ideographs and the field "1": seven words in two
    // paragraphs; the blank and the empty paragraph do not count.
    Presentation p = open();
    auto value = [&](const char* name) { return p.BuiltInDocumentProperties().Item(name).Value().toInt(); };
    EXPECT_EQ(value("Number of slides"), 1);
    EXPECT_EQ(value("Number of words"), 7);
    EXPECT_EQ(value("Number of paragraphs"), 2);
    // A count the file keeps is read as kept ...
    p.BuiltInDocumentProperties().Item("Number of words").setValue(99);
    EXPECT_EQ(value("Number of words"), 99);
    // ... and Save writes the counts of the content.
    p.Save();
    EXPECT_EQ(value("Number of words"), 7);
    EXPECT_NE(findItem(readZip(file.path()), "docProps/app.xml")->data.find("<Paragraphs>2</Paragraphs>"),
              std::string::npos);
}

TEST_F(PropertiesTest, PagesHaveNoValueAndUnknownNamesNoItem)
{
    Presentation p = open();
    DocumentProperty pages = p.BuiltInDocumentProperties().Item("Number of pages");
    EXPECT_EQ(pages.Name(), QStringLiteral("Number of pages"));
    EXPECT_EQ(errorOf([&] { pages.Value(); }).Number(), errnum::failed);
    EXPECT_EQ(errorOf([&] { p.BuiltInDocumentProperties().Item("Colour"); }).Number(), errnum::invalidArgument);
    EXPECT_EQ(errorOf([&] { p.BuiltInDocumentProperties().Item("Number of slides").setValue("x"); }).Number(),
              errnum::invalidArgument);
    p.Close();
    EXPECT_EQ(errorOf([&] { pages.Value(); }).Number(), errnum::objectDeleted);
}

TEST_F(PropertiesTest, SavedFalseMakesAnUnchangedPresentationSaveAndTrueOnlyClearsTheMark)
{
    Presentation p = open();
    p.setSaved(msoFalse);
    EXPECT_EQ(p.Saved(), msoFalse);
    p.setSaved(msoTrue);
    EXPECT_EQ(p.Saved(), msoTrue);
    p.BuiltInDocumentProperties().Item("Author").setValue("A");
    p.setSaved(msoTrue);
    EXPECT_EQ(p.Saved(), msoFalse);  // a pending change is still pending
}

TEST(WordRule, SpacesSeparateWordsAndEachIdeographIsAWord)
{
    const std::vector<std::pair<QString, int>> cases = {
        {"", 0},
        {"   ", 0},
        {"one", 1},
        {"one two\tthree\vfour", 4},
        {"e-mail, etc.", 2},
        {"中文", 2},
        {"PowerPoint 演示文稿", 5},
        {"第1章", 3},
        {"ひらがな カタカナ", 8},
        {"한국어 텍스트", 2},
        {QString::fromUcs4(U"\U00020000\U00020001"), 2},
        {"全角　空格", 4},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(model::countWords(text), words) << text.toStdString();
}

} // namespace
