/*
 * Checks the text splitters, the comment strippers and the block finder against tables of rows.
 * Results are compared by content with what the row expects, and the row name usually serves as
 * the failure message. The rows fix the edge rules that callers depend on: what an empty or null
 * text gives, where long fields are cut, which blanks and line feeds survive, and how far a cursor
 * moves.
 */
#include "foundation/StringSplit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HelperRows.h"

namespace {

std::vector<std::string> tokens(const Array<char>& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i)
        out.emplace_back(list.items[i]);
    return out;
}

// Takes ownership of the returned list and copies its tokens out before the list is freed. The
// list is dereferenced unchecked, so strSplitList has to return one for a null text too.
std::vector<std::string> splitList(const char* text, char sep, int skip)
{
    std::unique_ptr<FArray<char>> list(strSplitList(text, sep, skip));
    return tokens(*list);
}

TEST(StringSplit, StaticSplitSkipsRuns)
{
    struct Row {
        std::string name;
        std::string text;
        char sep;
        std::vector<std::string> fields;
    };
    // In the last row the 300-character field keeps its first 255 characters, the other 45 are
    // dropped, and splitting resumes at the comma, so "g" is still the second field.
    const std::vector<Row> rows = {
        {"runs at both ends and inside", ",a,,b,", ',', {"a", "b"}},
        {"plain", "x y z", ' ', {"x", "y", "z"}},
        {"empty", "", ',', {}},
        {"only separators", ",,,", ',', {}},
        {"field cut at 255", std::string(300, 'f') + ",g", ',', {std::string(255, 'f'), "g"}},
    };
    for (const Row& r : rows) {
        int count = -1;
        char** table = strSplitStatic(r.text.c_str(), r.sep, count);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(count, static_cast<int>(r.fields.size())) << r.name;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(table[i], r.fields[i]) << r.name;
    }
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "v,";
    int count = 0;
    strSplitStatic(many.c_str(), ',', count);
    EXPECT_EQ(count, 255) << "at most 255 fields";
    // Compares addresses, not characters: item 0 must be the same storage that a split returns as
    // its first entry.
    EXPECT_EQ(strSplitStaticItem(0), strSplitStatic("q", ',', count)[0]);
    EXPECT_EQ(strSplitStaticItem(256), nullptr);
    EXPECT_EQ(strSplitStaticItem(-1), nullptr);
}

// The number pointer tells three cases apart: digits after a name give their text, a name without
// trailing digits gives "", and a text of digits alone goes to head and leaves number null.
TEST(StringSplit, TrailingNumber)
{
    struct Row {
        std::string name;
        const char* text;
        const char* head;
        const char* number;  // null: no number part
    };
    const std::vector<Row> rows = {
        {"name and number", "Tank12", "Tank", "12"}, {"decimal", "Point3.5", "Point", "3.5"},
        {"no number", "Tank", "Tank", ""},           {"only a number", "12", "12", nullptr},
        {"digits inside", "a1b", "a1b", ""},
    };
    for (const Row& r : rows) {
        char *head = nullptr, *number = nullptr;
        strSplitNumber(r.text, &head, &number);
        ASSERT_NE(head, nullptr) << r.name;
        EXPECT_STREQ(head, r.head) << r.name;
        if (r.number) {
            ASSERT_NE(number, nullptr) << r.name;
            EXPECT_STREQ(number, r.number) << r.name;
        } else {
            EXPECT_EQ(number, nullptr) << r.name;
        }
    }
    char *head = nullptr, *number = nullptr;
    strSplitNumber("", &head, &number);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(number, nullptr);
    const std::string longText = std::string(100, 'x') + "42";
    strSplitNumber(longText.c_str(), &head, &number);
    EXPECT_EQ(std::string(head), std::string(79, 'x')) << "texts are cut at 79 characters";
}

TEST(StringSplit, TrailingNumberValueLeavesRoomToCountOn)
{
    // Values are held at eighteen nines, although long long reaches about 9.22e18, so a caller can
    // still add to the result. 1000000000000000000 would fit the type and comes back as the
    // ceiling all the same.
    const struct {
        const char* number;
        long long value;
    } rows[] = {
        {nullptr, 0},
        {"", 0},
        {"12", 12},
        {"007", 7},
        {"3.5", 3},
        {"2147483647", 2147483647LL},
        {"999999999999999999", 999999999999999999LL},
        {"1000000000000000000", 999999999999999999LL},
        {"99999999999999999999999999", 999999999999999999LL},
    };
    for (const auto& r : rows)
        EXPECT_EQ(strNumberValue(r.number), r.value) << (r.number ? r.number : "null");
}

TEST(StringSplit, ListTokens)
{
    struct Row {
        std::string name;
        std::string text;
        char sep;
        int skip;
        std::vector<std::string> tokens;
    };
    // With skip at 1 a token loses its leading blank but not a trailing one. A token longer than
    // 511 characters is cut there and ends the whole split, so "next" is missing after 600
    // characters but present after exactly 511.
    const std::vector<Row> rows = {
        {"tab always separates", "a\tb  c", ' ', 1, {"a", "b", "c"}},
        {"empty tokens vanish", ",a,,b,", ',', 1, {"a", "b"}},
        {"leading blank dropped", "a, b", ',', 1, {"a", "b"}},
        {"leading blank kept", "a, b", ',', 0, {"a", " b"}},
        {"trailing blank kept", "a,b ", ',', 1, {"a", "b "}},
        {"line feeds dropped", "a\nb,c\n", ',', 1, {"ab", "c"}},
        {"tab runs", "a\t\tb", ',', 1, {"a", "b"}},
        {"empty", "", ',', 1, {}},
        {"511 characters cut, split ends", std::string(600, 't') + ",next", ',', 1, {std::string(511, 't')}},
        {"511 characters kept whole", std::string(511, 't') + ",next", ',', 1, {std::string(511, 't'), "next"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(splitList(r.text.c_str(), r.sep, r.skip), r.tokens) << r.name;
    EXPECT_TRUE(splitList(nullptr, ',', 1).empty());
}

TEST(StringSplit, IntoEmptiesTheListFirst)
{
    // One list serves both calls: the second must discard "a" and "b" instead of appending to
    // them.
    FArray<char> list;
    strSplitInto("a b", ' ', &list, 1);
    strSplitInto("c", ' ', &list, 1);
    EXPECT_EQ(tokens(list), (std::vector<std::string>{"c"}));
    EXPECT_EQ(strSplitInto("x", ' ', nullptr, 1), nullptr);
}

TEST(StringSplit, Lines)
{
    struct Row {
        std::string name;
        std::string text;
        std::vector<std::string> lines;
    };
    // Only the line feed separates, so a CR remains part of its line. A line feed at the very end
    // closes the last line without opening an empty one, which makes the second text three lines,
    // not four.
    const std::vector<Row> rows = {
        {"lines", "a\nb\nc", {"a", "b", "c"}},
        {"CR stays, empty lines kept", "a\r\n\nb\n", {"a\r", "", "b"}},
        {"longer than the buffer", std::string(3000, 'L') + "\nx", {std::string(3000, 'L'), "x"}},
        {"empty", "", {}},
    };
    for (const Row& r : rows) {
        FArray<char> list;
        EXPECT_EQ(strSplitLines(r.text.c_str(), list), static_cast<int>(r.lines.size())) << r.name;
        EXPECT_EQ(tokens(list), r.lines) << r.name;
    }
}

TEST(StringSplit, StripComments)
{
    // Each row wraps its call in a lambda, so building the table runs nothing yet. In the first
    // row the depth goes 1, 2, 1, 0 and only text at depth 0 is kept. A comment-only line loses
    // its line feed as well, so its indentation ends up before the text of the next line.
    checkRows(std::vector<TextRow>{
        {"nested block", [] { return strStripComments("a /* x /* y */ z */b", 0); }, "a b"},
        {"line comment keeps its line feed after text", [] { return strStripComments("a = 1; // one\nb", 0); },
         "a = 1; \nb"},
        {"comment-only line leaves nothing", [] { return strStripComments("a\n// only\nb", 0); }, "a\nb"},
        {"indented comment-only line", [] { return strStripComments("a\n  // only\nb", 0); }, "a\n  b"},
        {"line comment inside a block hides its close", [] { return strStripComments("a /* // */ b\n*/c", 0); },
         "a \nc"},
        {"close at depth 0 is text", [] { return strStripComments("a */ b", 0); }, "a */ b"},
        {"leading only", [] { return strStripComments("// head\n/* b */ code // tail", 1); }, "code // tail"},
        {"final trim", [] { return strStripComments("  x  ", 0); }, "x"},
        {"block only keeps line comments", [] { return strStripBlockComments("/*a*/ x // y", 0); }, " x // y"},
        {"block only nests and keeps blanks", [] { return strStripBlockComments("x /* /* */ */ ", 0); }, "x  "},
        {"block only leading", [] { return strStripBlockComments("/*a*/ x /*b*/", 1); }, "x /*b*/"},
        {"null", [] { return strStripComments(nullptr, 0); }, nullptr},
    });
}

TEST(StringSplit, GetBlock)
{
    struct Row {
        std::string name;
        const char* text;
        const char* pattern;
        const char* block;
        int cursorMove;  // from the start of the text
        const char* output;
    };
    // The cursor ends one character beyond the block unless the text stops there: in the first row
    // the block covers offsets 2 to 8 and the cursor lands on 10. Without a closed block the
    // result is "" and the cursor stays at 0.
    const std::vector<Row> rows = {
        {"balanced", "x (a(b)c) y", "(a", "(a(b)c)", 10, ""},
        {"block ends the text", "(a)", "(", "(a)", 3, ""},
        {"passes one further character", "(a) ", "(", "(a)", 4, ""},
        {"quoted parenthesis ignored", "(\")\") z", "(", "(\")\")", 6, ""},
        {"pattern not starting with a parenthesis", "abf(c)", "f(", "f", 4, ""},
        {"absent", "abc", "(", "", 0, ""},
        {"not closed", "(a(b)", "(a", "", 0, "strGetBlock((a... is not closed!\n"},
        {"not closed, empty pattern", "(a", "", "", 0, ""},
    };
    for (const Row& r : rows) {
        const char* cursor = r.text;
        testing::internal::CaptureStdout();
        const char* block = strGetBlock(r.pattern, &cursor);
        // Ends the capture before a check can fail, so that failure reports reach the real output.
        // gtest also allows just one stdout capture at a time.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.output) << r.name;
        EXPECT_STREQ(block, r.block) << r.name;
        EXPECT_EQ(cursor - r.text, r.cursorMove) << r.name;
    }
}

}  // namespace
