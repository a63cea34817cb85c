#include "foundation/StringExtract.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HelperRows.h"

namespace {

TEST(StringExtract, PartsOfTexts)
{
    checkRows(std::vector<TextRow>{
        {"sub", [] { return strSub("abcdef", 2, 3); }, "cde"},
        {"sub stops at the end", [] { return strSub("abc", 1, 10); }, "bc"},
        {"sub beyond", [] { return strSub("abc", 5, 2); }, ""},
        {"field", [] { return strField("a,b,c", 2, ','); }, "b"},
        {"field first for 0", [] { return strField("a,b,c", 0, ','); }, "a"},
        {"field empty between separators", [] { return strField("a,,c", 2, ','); }, ""},
        {"field last", [] { return strField("a,,c", 3, ','); }, "c"},
        {"field missing", [] { return strField("a,b", 4, ','); }, ""},
        {"between", [] { return strBetween("f(a, b) x", '(', ')', 0); }, "a, b"},
        {"between keeping", [] { return strBetween("f(a) x", '(', ')', 1); }, "(a)"},
        {"between line feed ends", [] { return strBetween("f(a\nb)", '(', ')', 0); }, "a"},
        {"between no open", [] { return strBetween("abc", '(', ')', 0); }, ""},
        {"patterns", [] { return strBetweenPatterns("key=<v>;", "=<", ">"); }, "v"},
        {"patterns null start", [] { return strBetweenPatterns("abc>d", nullptr, ">"); }, "abc"},
        {"patterns no end", [] { return strBetweenPatterns("a=bc", "=", ">"); }, "bc"},
        {"patterns absent start keeps the offset", [] { return strBetweenPatterns("abcdef", "xy", nullptr); }, "cdef"},
        {"patterns absent start longer than text", [] { return strBetweenPatterns("ab", "wxyz", nullptr); }, ""},
        {"after", [] { return strAfter("name: x", ": "); }, "x"},
        {"head", [] { return strHead("a.b.c", '.'); }, "a"},
        {"head no char", [] { return strHead("abc", '.'); }, ""},
        {"tail", [] { return strTail("a.b.c", '.'); }, "b.c"},
        {"tail no char", [] { return strTail("abc", '.'); }, ""},
        {"before", [] { return strBefore("a.b", '.'); }, "a"},
        {"before no char", [] { return strBefore("ab", '.'); }, nullptr},
        {"before pattern", [] { return strBeforePattern("a::b::c", "::"); }, "a"},
        {"before pattern absent", [] { return strBeforePattern("abc", "::"); }, "abc"},
        {"before pattern null", [] { return strBeforePattern("abc", nullptr); }, "abc"},
        {"before last pattern", [] { return strBeforeLastPattern("a::b::c", "::"); }, "a::b"},
        {"before last pattern absent", [] { return strBeforeLastPattern("abc", "::"); }, ""},
        {"before last pattern null", [] { return strBeforeLastPattern("abc", nullptr); }, nullptr},
        {"before last with its run", [] { return strBeforeLast("a/b//c", '/'); }, "a/b"},
        {"between chars", [] { return strBetweenChars("x[ab]y", '[', ']'); }, "ab"},
        {"between chars no close", [] { return strBetweenChars("x[ab", '[', ']'); }, "ab"},
        {"between chars no open", [] { return strBetweenChars("ab]y", '[', ']'); }, "ab"},
        {"between chars neither", [] { return strBetweenChars("aby", '[', ']'); }, ""},
        {"between chars adjacent", [] { return strBetweenChars("x[]y", '[', ']'); }, ""},
        {"argument", [] { return strArgument("call(", "x = CALL( \"a b\" )"); }, "a b"},
        {"argument to paren", [] { return strArgument("f(", "f(\t12 )"); }, "12 "},
        {"argument unclosed", [] { return strArgument("f(", "f(12"); }, ""},
        {"argument absent", [] { return strArgument("g(", "f(12)"); }, ""},
        {"paren head", [] { return strParenHead("x (int a)"); }, "(int"},
        {"paren head to paren", [] { return strParenHead("f(a)"); }, "(a"},
        {"paren head unclosed", [] { return strParenHead("f(abc"); }, ""},
        {"paren head none", [] { return strParenHead("abc"); }, ""},
    });
    static const char path[] = "dir/sub/file";
    static const char plain[] = "file";
    checkRows(std::vector<SameRow>{
        {"before last without char", [] { return strBeforeLast(plain, '/') == plain; }},
        {"after last", [] { return strAfterLast(path, '/') == path + 8; }},
        {"after last without char", [] { return strAfterLast(plain, '/') == plain; }},
        {"after char", [] { return strAfterCharPtr(path, '/') == path + 4; }},
        {"after char absent", [] { return strAfterCharPtr(plain, '/') == nullptr; }},
        {"after char null", [] { return strAfterCharPtr(nullptr, '/') == nullptr; }},
    });
}

TEST(StringExtract, Numbers)
{
    checkRows(std::vector<TextRow>{
        {"leading", [] { return strLeadingNumber("x = -12.5 m", nullptr); }, "-12.5"},
        {"leading plus", [] { return strLeadingNumber("+3", nullptr); }, "+3"},
        {"leading none", [] { return strLeadingNumber("abc", nullptr); }, ""},
        {"number at 2", [] { return strNumberAt(2, "a 1 b -2.5 c 3"); }, "-2.5"},
        {"number at 0", [] { return strNumberAt(0, "1 2"); }, nullptr},
        {"number at too few", [] { return strNumberAt(3, "1 2"); }, ""},
        {"nth number", [] { return strNthNumber("v1.2.3", 1); }, "1.2"},
        {"nth number after a second point", [] { return strNthNumber("v1.2.3", 2); }, "3"},
        {"nth number minus anywhere before", [] { return strNthNumber("a 1 x- y 2", 2); }, "-2"},
        {"nth number minus of the first", [] { return strNthNumber("-x5", 1); }, "-5"},
        {"nth number point outside", [] { return strNthNumber(". 7", 1); }, "7"},
        {"nth number none", [] { return strNthNumber("abc", 1); }, ""},
        {"nth number 0", [] { return strNthNumber("1", 0); }, ""},
        {"number", [] { return strNumber("T-72"); }, "-72"},
    });
    const char* rest = nullptr;
    static const char text[] = "a12 b";
    EXPECT_STREQ(strLeadingNumber(text, &rest), "12");
    EXPECT_EQ(rest, text + 3);
}

TEST(StringExtract, ValueAndUnit)
{
    struct Row {
        std::string name;
        const char* text;
        const char* number;
        const char* unit;
    };
    const std::vector<Row> rows = {
        {"value and unit", "12.5 km", "12.5", "km"},
        {"joined", "3kg", "3", "kg"},
        {"blank before both parts", " 12 ", "12", ""},
        {"other characters skipped", "1,5-m/s", "15", "ms"},
        {"scan ends at a blank once both are set", "5 m 7 s", "5", "m"},
        {"parts cut at 15", "1234567890123456789 abcdefghijklmnopq", "123456789012345", "abcdefghijklmno"},
    };
    for (const Row& r : rows) {
        char *number = nullptr, *unit = nullptr;
        strSplitValueUnit(r.text, &number, &unit);
        ASSERT_TRUE(number && unit) << r.name;
        EXPECT_STREQ(number, r.number) << r.name;
        EXPECT_STREQ(unit, r.unit) << r.name;
    }
    static char sentinel[] = "x";
    char* number = sentinel;
    char* unit = number;
    strSplitValueUnit(nullptr, &number, &unit);
    EXPECT_EQ(number, nullptr);
    EXPECT_EQ(unit, nullptr);
}

TEST(StringExtract, Words)
{
    checkRows(std::vector<TextRow>{
        {"word", [] { return strWord("  (abc+d", nullptr); }, "abc"},
        {"word hash", [] { return strWord("#def x", nullptr); }, "#def"},
        {"word other start", [] { return strWord("  _abc", nullptr); }, nullptr},
        {"word empty", [] { return strWord(" ,", nullptr); }, nullptr},
        {"nth word", [] { return strNthWord(2, "one, two;three"); }, "two"},
        {"nth word 0", [] { return strNthWord(0, "one"); }, nullptr},
        {"nth word too few", [] { return strNthWord(3, "one two"); }, nullptr},
        {"nth word bad start", [] { return strNthWord(2, "one _two"); }, nullptr},
        {"first word", [] { return strFirstWord(" alpha beta"); }, "alpha"},
        {"last word", [] { return strLastWord("alpha beta gamma"); }, "gamma"},
        {"last word null", [] { return strLastWord(nullptr); }, nullptr},
        {"identifier", [] { return strIdentifier("name(x)"); }, "name"},
        {"identifier hash", [] { return strIdentifier("#define X"); }, "#define"},
        {"identifier digit", [] { return strIdentifier("1abc"); }, nullptr},
        {"identifier hash digit", [] { return strIdentifier("#1"); }, nullptr},
        {"word before", [] { return strWordBefore("int count = 0", "="); }, "count"},
        {"word before at start", [] { return strWordBefore("= 0", "="); }, ""},
        {"word before absent", [] { return strWordBefore("abc", "="); }, nullptr},
        {"word before none", [] { return strWordBefore("( =", "="); }, nullptr},
        {"word before short text", [] { return strWordBefore("a", "=="); }, nullptr},
        {"word before last", [] { return strWordBeforeLast("a = 1; b = 2", "="); }, "b"},
    });
}

TEST(StringExtract, Lines)
{
    checkRows(std::vector<TextRow>{
        {"line 1", [] { return strLine("one\r\ntwo\n\nthree", 1); }, "one"},
        {"line break run is one", [] { return strLine("one\r\ntwo\n\nthree", 3); }, "three"},
        {"line too few", [] { return strLine("one\ntwo", 3); }, ""},
        {"line null", [] { return strLine(nullptr, 1); }, ""},
        {"line of pattern", [] { return strLineOf("a\nkey = 1\r\nb", "key"); }, "key = 1"},
        {"line of absent", [] { return strLineOf("a\nb", "key"); }, nullptr},
        {"after common prefix, difference", [] { return strAfterCommonPrefix("abcX", "abcY"); }, "X"},
        {"after common prefix, a used up", [] { return strAfterCommonPrefix("ab", "abcd"); }, "cd"},
        {"after common prefix, b used up", [] { return strAfterCommonPrefix("abcd", "ab"); }, "cd"},
        {"after common prefix, equal", [] { return strAfterCommonPrefix("ab", "ab"); }, ""},
    });
    static const char text[] = "one\ntwo three\nfour";
    checkRows(std::vector<SameRow>{
        {"line start of a position", [] { return strLineStart(text, text + 9) == text + 4; }},
        {"line start of a pattern", [] { return strLineStart(text, "four") == text + 14; }},
        {"line start absent", [] { return strLineStart(text, "five") == nullptr; }},
        {"line of a position", [] { return std::strcmp(strLineOf(text, text + 2), "one") == 0; }},
        {"common prefix null", [] { return strAfterCommonPrefix(nullptr, text) == text; }},
        {"common prefix equal gives end of b",
         [] {
             static const char b[] = "one\ntwo three\nfour";
             return strAfterCommonPrefix(text, b) == b + std::strlen(b);
         }},
    });
}

}  // namespace
