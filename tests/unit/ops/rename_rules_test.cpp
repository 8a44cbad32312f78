#include <gtest/gtest.h>

#include "ops/documents/rename_rules.h"

using namespace ops::documents;

namespace {

struct ReplaceCase {
    const char* base;
    const char* find;
    const char* replacement;
    bool all;
    const char* expected;
};

TEST(RenameRules, ReplaceMatchesWithoutCaseAndNeverSearchesItsOwnResult)
{
    const ReplaceCase cases[] = {
        {"Abab", "ab", "x", false, "xab"},
        {"Abab", "ab", "x", true, "xx"},
        {"aaa", "a", "aa", true, "aaaaaa"},   // the replacement is not searched again
        {"aaaa", "aa", "b", true, "bb"},      // non-overlapping, left to right
        {"report", "", "x", true, "report"},  // nothing to find
        {"ppt_a", "ppt", "", false, "_a"},    // an empty replacement removes the text
        {"报告报告", "报告", "总结", false, "总结报告"},
        {"a b", " ", "_", true, "a_b"},
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(replaceInName(QString::fromUtf8(c.base), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement),
                                c.all),
                  QString::fromUtf8(c.expected))
            << c.base << " / " << c.find;
}

TEST(RenameRules, CaseRules)
{
    EXPECT_EQ(applyCaseRule("Report", kCaseUpper), "REPORT");
    EXPECT_EQ(applyCaseRule(".PPT", kCaseLower), ".ppt");
    EXPECT_EQ(applyCaseRule("Report", kCaseKeep), "Report");
    EXPECT_EQ(applyCaseRule("Report", QString()), "Report"); // no item chosen
    // A byte that is not UTF-8 keeps its value through both rules.
    const QString raw = QStringLiteral("a") + QChar(0xDCE9) + QStringLiteral("b");
    EXPECT_EQ(applyCaseRule(raw, kCaseUpper), QStringLiteral("A") + QChar(0xDCE9) + QStringLiteral("B"));
}

struct InsertCase {
    const char* base;
    int position;
    bool fromEnd;
    std::optional<const char*> expected;
};

TEST(RenameRules, InsertCountsFromEitherEnd)
{
    const InsertCase cases[] = {
        {"abcdef", 2, false, "abXYcdef"}, {"abcdef", 2, true, "abcdXYef"}, {"abcdef", 0, false, "XYabcdef"},
        {"abcdef", 6, false, "abcdefXY"}, {"abcdef", 0, true, "abcdefXY"}, {"abcdef", 6, true, "XYabcdef"},
        {"abcdef", 7, false, std::nullopt}, {"abcdef", 7, true, std::nullopt}, {"", 0, false, "XY"},
    };
    for (const InsertCase& c : cases) {
        const std::optional<QString> got = insertIntoName(c.base, "XY", c.position, c.fromEnd);
        if (c.expected)
            EXPECT_EQ(got, QString(*c.expected)) << c.base << " " << c.position << " " << c.fromEnd;
        else
            EXPECT_FALSE(got) << c.base << " " << c.position;
    }
}

struct DeleteCase {
    int position, count;
    bool fromEnd;
    const char* expected;
};

TEST(RenameRules, DeleteCountsFromEitherEnd)
{
    const DeleteCase cases[] = {
        {2, 3, false, "abf"}, {2, 3, true, "aef"},  {0, 10, false, ""},      {6, 3, true, "abcdef"},
        {6, 3, false, "abcdef"}, {4, 9, false, "abcd"}, {4, 9, true, "cdef"}, {0, 1, true, "abcde"},
    };
    for (const DeleteCase& c : cases)
        EXPECT_EQ(deleteFromName("abcdef", c.position, c.count, c.fromEnd), QString(c.expected))
            << c.position << " " << c.count << " " << c.fromEnd;
}

TEST(RenameRules, PositionsCountCharactersNotCodeUnits)
{
    // A character outside the basic plane and an undecodable byte are one character each.
    const QString base = QStringLiteral("a\U0001F600") + QChar(0xDCB1) + QStringLiteral("z");
    EXPECT_EQ(insertIntoName(base, "-", 2, false), QStringLiteral("a\U0001F600-") + QChar(0xDCB1) + "z");
    EXPECT_EQ(deleteFromName(base, 1, 2, false), QStringLiteral("az"));
    EXPECT_FALSE(insertIntoName(base, "-", 5, false));
}

TEST(RenameRules, ForbiddenCharacters)
{
    for (const char* text : {"a\\b", "a\"b", "a/b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b"})
        EXPECT_TRUE(HasInvalidChar(text)) << text;
    EXPECT_FALSE(HasInvalidChar(QStringLiteral("报告 (1)_v2.final")));
    EXPECT_EQ(invalidCharMessage(), QStringLiteral("文件名不能包括以下字符:\r\n\\ / :  * ? \" < > |"));
}

TEST(RenameRules, WholeNumbersFromZeroTo32767)
{
    EXPECT_EQ(wholeNumber("0"), 0);
    EXPECT_EQ(wholeNumber(" 12 "), 12);
    EXPECT_EQ(wholeNumber("32767"), 32767);
    for (const char* pasted : {"", " ", "32768", "-1", "1.5", "abc", "1e3", "１２", "+3", "000000"})
        EXPECT_FALSE(wholeNumber(QString::fromUtf8(pasted))) << pasted;
}

TEST(RenameRules, NameLengthIsMeasuredInBytesOfTheLastComponent)
{
    const QString folder = QStringLiteral("/tmp/") + QString(300, QLatin1Char('d')) + QStringLiteral("/");
    EXPECT_FALSE(nameTooLong(folder + QString(251, 'a') + ".ppt")); // 255 bytes
    EXPECT_TRUE(nameTooLong(folder + QString(252, 'a') + ".ppt"));  // 256 bytes
    // Three bytes each in UTF-8: 83 characters and ".ppt" make 253 bytes, 84 make 256.
    EXPECT_FALSE(nameTooLong(folder + QString(83, QChar(0x62A5)) + ".ppt"));
    EXPECT_TRUE(nameTooLong(folder + QString(84, QChar(0x62A5)) + ".ppt"));
}

} // namespace
