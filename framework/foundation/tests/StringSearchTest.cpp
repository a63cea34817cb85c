#include "foundation/StringSearch.h"

#include <gtest/gtest.h>

#include <string>

#include "HelperRows.h"

namespace {

// Offset of a found pointer in its text, -1 for null.
int at(const char* text, const char* hit) { return hit ? static_cast<int>(hit - text) : -1; }

TEST(StringSearch, FindsPointIntoTheText)
{
    static const char t[] = "Alpha beta\nGamma beta";
    checkRows(std::vector<IntRow>{
        {"chr", [] { return at(t, strChr('b', t)); }, 6},
        {"chr null", [] { return at(t, strChr('b', nullptr)); }, -1},
        {"find exact first", [] { return at(t, strFind("beta", t, 1)); }, 6},
        {"find case-sensitive misses", [] { return at(t, strFind("GAMMA", t, 1)); }, -1},
        {"find falls back to any case", [] { return at(t, strFind("GAMMA", t, 0)); }, 11},
        {"find in line", [] { return at(t, strFindInLine("beta", t, 1)); }, 6},
        {"find in line past the line feed", [] { return at(t, strFindInLine("Gamma", t, 1)); }, -1},
        {"between from start", [] { return at(t, strFindBetween("beta", t, "Gamma", nullptr, 1)); }, 17},
        {"between before end", [] { return at(t, strFindBetween("beta", t, nullptr, "Gamma", 1)); }, 6},
        {"between hit after end", [] { return at(t, strFindBetween("beta", t, "Gamma", "\n", 1)); }, -1},
        {"between absent start", [] { return at(t, strFindBetween("beta", t, "zz", nullptr, 1)); }, -1},
        {"between absent end", [] { return at(t, strFindBetween("beta", t, nullptr, "zz", 1)); }, -1},
        {"word skips inner hit", [] { return at("abc bc", strFindWord("bc", "abc bc", 1)); }, 4},
        {"word at start and end", [] { return at("bc", strFindWord("bc", "bc", 1)); }, 0},
        {"word separators", [] { return at("x=bc;", strFindWord("bc", "x=bc;", 1)); }, 2},
        {"word any case", [] { return at("xBC BC", strFindWord("bc", "xBC BC", 0)); }, 4},
        {"word none", [] { return at("abcd", strFindWord("bc", "abcd", 0)); }, -1},
        {"unquoted", [] { return at("\"a,b\",c", strFindUnquoted("\"a,b\",c", ',')); }, 5},
        {"unquoted none gives terminator", [] { return at("a\"b,", strFindUnquoted("a\"b,", ',')); }, 4},
    });
    static const char mixed[] = "GAMMA gamma";
    EXPECT_EQ(strFind("gamma", mixed, 0), mixed + 6) << "the exact occurrence wins over an earlier one in another case";
    static const char empty[] = "";
    EXPECT_EQ(strFindUnquoted(empty, ','), empty);
}

TEST(StringSearch, FindAfterNeedsASeparatorBehind)
{
    int end = -1;
    EXPECT_EQ(strFindAfter("set x=1", 2, "x", &end), 1);
    EXPECT_EQ(end, 3);
    checkRows(std::vector<IntRow>{
        {"followed by a letter", [] { return strFindAfter("set xy", 0, "x", nullptr); }, 0},
        {"at the end: NUL is no separator", [] { return strFindAfter("set x", 0, "x", nullptr); }, 0},
        {"from beyond the text", [] { return strFindAfter("ab", 5, "a", nullptr); }, 0},
        {"null pattern", [] { return strFindAfter("ab", 0, nullptr, nullptr); }, 0},
    });
}

TEST(StringSearch, Comparisons)
{
    checkRows(std::vector<IntRow>{
        {"equal exact", [] { return strEqual("abc", "abc"); }, 1},
        {"equal any case", [] { return strEqual("ABC", "abc"); }, 1},
        {"equal differs", [] { return strEqual("abc", "abd"); }, 0},
        {"equal null", [] { return strEqual(nullptr, "a"); }, 0},
        {"same no case", [] { return strSameNoCase("AbC", "aBc"); }, 1},
        {"same no case prefix", [] { return strSameNoCase("abc", "ab"); }, 0},
        {"compare less", [] { return strCompare("abc", "abd"); }, -1},
        {"compare prefix first", [] { return strCompare("ab", "abc"); }, -1},
        {"compare longer after", [] { return strCompare("abc", "ab"); }, 1},
        {"compare equal", [] { return strCompare("ab", "ab"); }, 0},
        {"compare signed bytes", [] { return strCompare("\xE9", "a"); }, -1},
        {"compare null a", [] { return strCompare(nullptr, "a"); }, -1},
        {"compare null b", [] { return strCompare("a", nullptr); }, 1},
        {"starts", [] { return strStartsWith("abc", "ab"); }, 1},
        {"starts no", [] { return strStartsWith("abc", "b"); }, 0},
        {"starts null prefix", [] { return strStartsWith("abc", nullptr); }, 1},
        {"starts null text", [] { return strStartsWith(nullptr, "a"); }, 0},
        {"ends any case", [] { return strEndsWith(".TXT", "a.txt", 0); }, 1},
        {"ends case-sensitive", [] { return strEndsWith(".TXT", "a.txt", 1); }, 0},
        {"ends shorter text", [] { return strEndsWith("long", "ng", 0); }, 0},
        {"begins after blanks", [] { return strBegins("if", " \tif x", 1); }, 1},
        {"begins after text", [] { return strBegins("if", "x if", 1); }, 0},
        {"begins empty pattern", [] { return strBegins("", "x", 1); }, 0},
        {"equal at", [] { return strEqualAt("abcdef", 2, "cd"); }, 1},
        {"equal at differs", [] { return strEqualAt("abcdef", 2, "ce"); }, 0},
        {"equal at past the end", [] { return strEqualAt("ab", 1, "bcd"); }, 0},
        {"equal at beyond the text", [] { return strEqualAt("ab", 9, "x"); }, 0},
    });
}

TEST(StringSearch, NameMatching)
{
    checkRows(std::vector<IntRow>{
        {"any star", [] { return strMatchAny("*", "x"); }, 1},
        {"any star empty name", [] { return strMatchAny("*", ""); }, 0},
        {"any exact", [] { return strMatchAny("x", "x"); }, 1},
        {"any case-sensitive", [] { return strMatchAny("x", "X"); }, 0},
        {"list with star", [] { return strMatchList("a,*", "zzz", ','); }, 1},
        {"list star alone, empty name", [] { return strMatchList("*", "", ','); }, 0},
        {"list star alone", [] { return strMatchList("*", "q", ','); }, 1},
        {"list leading blank dropped", [] { return strMatchList("a, b", "b", ','); }, 1},
        {"list trailing blank kept", [] { return strMatchList("a,b ", "b", ','); }, 0},
        {"list tab separates", [] { return strMatchList("a\tb,c", "b", ','); }, 1},
        {"list single item", [] { return strMatchList("abc", "abc", ','); }, 1},
        {"list null", [] { return strMatchList(nullptr, "a", ','); }, 0},
        {"list runs of commas", [] { return strMatchList("a,,,b", "b", ','); }, 1},
        {"list item is a prefix", [] { return strMatchList("ab,c", "abc", ','); }, 0},
        {"list name is a prefix", [] { return strMatchList("abc,d", "ab", ','); }, 0},
        {"list line feed dropped", [] { return strMatchList("a,b\nc", "bc", ','); }, 1},
        {"list star with more", [] { return strMatchList("a,**", "q", ','); }, 0},
        {"list stops at a long item", [] { return strMatchList((std::string(600, 'x') + ",b").c_str(), "b", ','); }, 0},
        {"in list equal", [] { return strInList("a b", "a b"); }, 1},
        {"in list item", [] { return strInList("red green blue", "green"); }, 1},
        {"in list none", [] { return strInList("red green", "gre"); }, 0},
        {"in list null", [] { return strInList(nullptr, "a"); }, 0},
        {"localhost", [] { return strIsLocalHost("LocalHost"); }, 1},
        {"dotted", [] { return strIsLocalHost("10.0.0.1"); }, 1},
        {"dotted too long", [] { return strIsLocalHost("100.100.100.1000"); }, 0},
        {"two points", [] { return strIsLocalHost("a.b.c"); }, 0},
        {"edit kitten sitting", [] { return strEditDistance("kitten", "sitting"); }, 3},
        {"edit empty", [] { return strEditDistance("", "abc"); }, 3},
        {"edit same", [] { return strEditDistance("abc", "abc"); }, 0},
        {"separator", [] { return strIsSeparator('|'); }, 1},
        {"not separator", [] { return strIsSeparator('_'); }, 0},
        {"NUL is no separator", [] { return strIsSeparator('\0'); }, 0},
    });
    const char seps[] = "\t\n\r &()*+,-./:;<=>[]|";
    for (const char* p = seps; *p; ++p)
        EXPECT_EQ(strIsSeparator(*p), 1) << int(*p);
}

TEST(StringSearch, Counting)
{
    checkRows(std::vector<IntRow>{
        {"char", [] { return strCountChar("a.b.c", '.'); }, 2},
        {"char other order", [] { return strCountChar('.', "a.b.c"); }, 2},
        {"char null", [] { return strCountChar(nullptr, '.'); }, 0},
        {"pattern non-overlapping", [] { return strCountPattern("aaaa", "aa"); }, 2},
        {"pattern empty", [] { return strCountPattern("aaaa", ""); }, 0},
        {"matches overlapping", [] { return strCountMatches("aa", "aaaa", 1); }, 3},
        {"matches: fallback only when no exact hit is left", [] { return strCountMatches("ab", "AB ab AB", 0); }, 2},
        {"matches any case", [] { return strCountMatches("ab", "AB aB", 0); }, 2},
        {"digits", [] { return strCountDigits("a1b22"); }, 3},
        {"letters", [] { return strCountLetters("a1B_\xE9"); }, 2},
        {"char sum signed",
         [] {
             return strCharSum("\xFF"
                               "A");
         },
         64},
        {"max line", [] { return strMaxLineLength("ab\r\nabcd\rabc"); }, 4},
        {"lines CR LF", [] { return strLineCount("a\r\nb"); }, 3},
        {"lines trailing LF", [] { return strLineCount("a\n"); }, 1},
        {"lines empty", [] { return strLineCount(""); }, 1},
        {"lines null", [] { return strLineCount(nullptr); }, 0},
        {"words", [] { return strWordCount(" one  two\tthree "); }, 3},
        {"words null", [] { return strWordCount(nullptr); }, 0},
        {"last char", [] { return strLastChar("abc"); }, 'c'},
        {"last char empty", [] { return strLastChar(""); }, 0},
    });
}

TEST(StringSearch, TextTests)
{
    checkRows(std::vector<IntRow>{
        {"number", [] { return strIsNumber("-1.5e3"); }, 1},
        {"number leading blank", [] { return strIsNumber(" 1"); }, 0},
        {"number trailing text", [] { return strIsNumber("1x"); }, 0},
        {"number empty", [] { return strIsNumber(""); }, 0},
        {"decimal", [] { return strIsDecimal("1.5"); }, 1},
        {"decimal needs a point", [] { return strIsDecimal("15"); }, 0},
        {"decimal sign", [] { return strIsDecimal("-1.5"); }, 0},
        {"true 1", [] { return strIsTrue("1"); }, 1},
        {"true YES", [] { return strIsTrue("YES"); }, 1},
        {"true On", [] { return strIsTrue("On"); }, 1},
        {"true ok", [] { return strIsTrue("ok"); }, 1},
        {"true 10", [] { return strIsTrue("10"); }, 0},
        {"true prefix", [] { return strIsTrue("tru"); }, 0},
        {"true null", [] { return strIsTrue(nullptr); }, 0},
        {"false Off", [] { return strIsFalse("Off"); }, 1},
        {"false 0", [] { return strIsFalse("0"); }, 1},
        {"false NO", [] { return strIsFalse("NO"); }, 1},
        {"false 00", [] { return strIsFalse("00"); }, 0},
        {"same truth", [] { return strSameTruth("yes", "ON"); }, 1},
        {"same falsehood", [] { return strSameTruth("no", "0"); }, 1},
        {"mixed truth", [] { return strSameTruth("yes", "no"); }, 0},
        {"comment line", [] { return strIsCommentLine(" \t// x"); }, 1},
        {"block comment line", [] { return strIsCommentLine("/* x"); }, 1},
        {"code line", [] { return strIsCommentLine("x // y"); }, 0},
        {"line feed first", [] { return strIsCommentLine(" \n// x"); }, 0},
    });
}

}  // namespace
