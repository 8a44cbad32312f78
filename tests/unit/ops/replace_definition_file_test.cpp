// The replace definition file: the exact form written, and what the reader makes of files
// written by this program, by hand, or by something else entirely.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ops/text/replace_definition_file.h"
#include "support/temp_dir.h"

using ops::text::parseReplaceDefinition;
using ops::text::readReplaceDefinitionFile;
using ops::text::ReplacePair;
using ops::text::replaceDefinitionXml;
using ops::text::writeReplaceDefinitionFile;

namespace {

QByteArray utf8(const char8_t* s) { return QByteArray(reinterpret_cast<const char*>(s)); }

QByteArray utf16WithBom(const char16_t* s)
{
    const QString text = QString::fromUtf16(s);
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

} // namespace

TEST(ReplaceDefinitionFile, WritesRootItemsOldNewWithoutDeclarationOrWhiteSpace)
{
    const QList<ReplacePair> pairs = {{"旧", "新"}, {"a<b&c", ""}, {"x", "y z"}};
    EXPECT_EQ(replaceDefinitionXml(pairs),
              utf8(u8"<Replace><Item><Old>旧</Old><New>新</New></Item>"
                   u8"<Item><Old>a&lt;b&amp;c</Old><New/></Item>"
                   u8"<Item><Old>x</Old><New>y z</New></Item></Replace>"));
    EXPECT_EQ(replaceDefinitionXml({}), QByteArray("<Replace/>"));
}

TEST(ReplaceDefinitionFile, ExportThenImportGivesTheSameRowsInOrder)
{
    testsupport::TempDir dir;
    const QString path = dir.path() + "/定义 文件.xml";
    const QList<ReplacePair> pairs = {{"甲", "乙"}, {"甲", "乙"}, {"<&>\"'", "x"}, {"only find", ""},
                                      {"Ünïcode ✓", "𝄞"}};
    ASSERT_TRUE(writeReplaceDefinitionFile(path, pairs));
    EXPECT_EQ(readReplaceDefinitionFile(path), pairs);

    ASSERT_TRUE(writeReplaceDefinitionFile(path, {}));
    EXPECT_TRUE(readReplaceDefinitionFile(path).isEmpty());
}

TEST(ReplaceDefinitionFile, ExportIntoAMissingFolderFails)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(writeReplaceDefinitionFile(dir.path() + "/no/such/folder/x.xml", {{"a", "b"}}));
}

struct HandWritten {
    const char* name;
    QByteArray content;
    QList<ReplacePair> expected;
};

class ReadReplaceDefinition : public testing::TestWithParam<HandWritten> {};

TEST_P(ReadReplaceDefinition, ReadsAsTheRulesSay)
{
    EXPECT_EQ(parseReplaceDefinition(GetParam().content), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadReplaceDefinition,
    testing::Values(
        HandWritten{"indented",
                    "<Replace>\n  <Item>\n    <Old>a</Old>\n    <New>b</New>\n  </Item>\n"
                    "  <Item>\n    <Old>c</Old>\n    <New></New>\n  </Item>\n</Replace>\n",
                    {{"a", "b"}, {"c", ""}}},
        HandWritten{"declaration and byte-order mark",
                    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<Replace><Item><Old>\xE4\xB8\xAD</Old><New>x</New></Item></Replace>",
                    {{u"中"_qs, "x"}}},
        HandWritten{"UTF-16 with byte-order mark",
                    utf16WithBom(u"<Replace><Item><Old>甲</Old><New>b</New></Item></Replace>"),
                    {{u"甲"_qs, "b"}}},
        HandWritten{"odd element names are read by position",
                    "<list><pair><from>a</from><to>b</to></pair><row><x>c</x><y>d</y></row></list>",
                    {{"a", "b"}, {"c", "d"}}},
        HandWritten{"an item with only Old has an empty replacement",
                    "<Replace><Item><Old>lonely</Old></Item></Replace>",
                    {{"lonely", ""}}},
        HandWritten{"empty items and comments add no row; children after the second are ignored",
                    "<Replace><Item/><!-- note --><Item></Item>"
                    "<Item><Old>a</Old><New>b</New><Extra>c</Extra></Item></Replace>",
                    {{"a", "b"}}},
        HandWritten{"a comment inside an item is one of its children, read by position",
                    "<Replace><Item><!--old--><New>x</New></Item><Item><Old>a<!-- not text -->b</Old><!--new--></Item></Replace>",
                    {{"old", "x"}, {"ab", "new"}}},
        HandWritten{"the text of a node joins everything inside it",
                    "<Replace><Item><Old>a<b>b</b><![CDATA[<c>]]></Old><New>d&amp;e</New></Item></Replace>",
                    {{"ab<c>", "d&e"}}},
        HandWritten{"a bare text child of an item is its own text",
                    "<Replace><Item>plain<New>x</New></Item><Item><Old/><New>y</New></Item></Replace>",
                    {{"plain", "x"}, {"", "y"}}},
        HandWritten{"not XML at all", "Old=New\nfoo=bar\n", {}},
        HandWritten{"broken XML gives no rows, not the rows before the fault",
                    "<Replace><Item><Old>a</Old><New>b</New></Item><Item><Old>c</Replace>", {}},
        HandWritten{"an empty file", "", {}}),
    [](const testing::TestParamInfo<HandWritten>& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ReplaceDefinitionFile, MissingFileOrFolderGivesNoRows)
{
    testsupport::TempDir dir;
    EXPECT_TRUE(readReplaceDefinitionFile(dir.path() + "/missing.xml").isEmpty());
    EXPECT_TRUE(readReplaceDefinitionFile(dir.path()).isEmpty());
}

TEST(ReplaceDefinitionFile, ReadsAtMostTheRowsTheListHolds)
{
    QByteArray content = "<R>";
    for (int i = 0; i < ops::text::kMaxReplacePairs + 5; ++i)
        content += "<I><O>a</O></I>";
    content += "</R>";
    EXPECT_EQ(parseReplaceDefinition(content).size(), ops::text::kMaxReplacePairs);
}
