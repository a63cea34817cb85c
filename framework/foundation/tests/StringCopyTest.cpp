/*
 * Checks the copying, conversion and case helpers against tables of expected answers. A row pairs
 * a label with a lambda and its answer, so the call is not made while the table is being built;
 * checkRows receives the finished table. Separate assertions cover what a comparison of texts
 * cannot show: whether a result lies in the scratch pool or on the heap, and whether a helper
 * returned its own argument. There is no pool fixture, so the tests ask whether a pointer has a
 * slot but not which one.
 */
#include "foundation/StringCopy.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "HelperRows.h"
#include "foundation/ScratchPool.h"

namespace {

TEST(StringCopy, Copies)
{
    // Null and empty stay distinct: a null source answers null, an empty one answers an empty
    // text.
    checkRows(std::vector<TextRow>{
        {"copy", [] { return strGetCopy("abc"); }, "abc"},
        {"copy of empty", [] { return strGetCopy(""); }, ""},
        {"copy of null", [] { return strGetCopy(nullptr); }, nullptr},
        {"copy ignoring first argument", [] { return strGetCopy(7, "xy"); }, "xy"},
        {"copy N cut", [] { return strGetCopyN("abcdef", 3); }, "abc"},
        {"copy N short source", [] { return strGetCopyN("ab", 5); }, "ab"},
        {"copy N zero", [] { return strGetCopyN("ab", 0); }, ""},
    });
    const char* src = "abc";
    char* a = strGetCopy(src);
    // The result must be separate memory, so that writing to it leaves the source alone.
    EXPECT_NE(a, src);
    EXPECT_GE(strPoolSlotOf(a), 0) << "copies are scratch";
}

TEST(StringCopy, HeapCopiesBelongToTheCaller)
{
    char* d = strDup("heap");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d, "heap");
    // No slot owns this block, so the pool's rotation cannot overwrite it, and the caller has to
    // free it.
    EXPECT_EQ(strPoolSlotOf(d), -1);
    std::free(d);
    EXPECT_EQ(strDup(nullptr), nullptr);

    char* a = strAlloc(10);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a, "");
    // The ten bytes include the terminator, unlike strGetNew(10), which gives eleven.
    std::memset(a, 'z', 10);  // the whole size is ours
    std::free(a);
    // Zero and negative sizes give null here, whereas strGetNew answers a negative length with an
    // empty text.
    EXPECT_EQ(strAlloc(0), nullptr);
    EXPECT_EQ(strAlloc(-3), nullptr);
}

TEST(StringCopy, CopyNFillsAndTerminatesOnlyWhenShorter)
{
    struct Row {
        std::string name;
        const char* src;
        int n;
        std::string bytes;  // the n bytes of dst afterwards
    };
    // This is the contract of strncpy: a shorter source is padded with zeros up to n, and one of n
    // characters or more leaves no terminator. A null source counts as empty, so all n bytes
    // become zero.
    const std::vector<Row> rows = {
        {"shorter", "ab", 5, std::string("ab\0\0\0", 5)},
        {"exact", "abcde", 5, "abcde"},
        {"longer", "abcdefg", 5, "abcde"},
        {"null source", nullptr, 3, std::string(3, '\0')},
    };
    for (const Row& r : rows) {
        char dst[8];
        // The filler makes a stray write visible. The largest n is 5 and the array has 8 bytes, so
        // dst[n] is still inside it.
        std::memset(dst, '#', sizeof dst);
        EXPECT_EQ(strCopyN(dst, r.src, r.n), dst) << r.name;
        // The length is given explicitly because the bytes may hold zeros or lack a terminator.
        EXPECT_EQ(std::string(dst, static_cast<std::size_t>(r.n)), r.bytes) << r.name;
        EXPECT_EQ(dst[r.n], '#') << r.name << ": nothing written past n";
    }
    checkRows(std::vector<IntRow>{
        {"lenN below", [] { return strLenN("abc", 10); }, 3},
        {"lenN cut", [] { return strLenN("abcdef", 4); }, 4},
        {"lenN null", [] { return strLenN(nullptr, 4); }, 0},
    });
}

TEST(StringCopy, NumbersAndCharacters)
{
    // Zeros are dropped only after the decimal point, so 3.0 gives "3" but 100 keeps its digits.
    // -FLT_MAX is the longest finite case, with 40 characters before the terminator. The limit of
    // strEllipsis includes the three dots: limit 6 leaves 3 characters of the text, and a text of
    // exactly 6 is cut as well.
    checkRows(std::vector<TextRow>{
        {"int", [] { return strFromInt(-42); }, "-42"},
        {"int min", [] { return strFromInt(INT_MIN); }, "-2147483648"},
        {"long is 64-bit", [] { return strFromLong(LONG_MIN); }, "-9223372036854775808"},
        {"float 2.5", [] { return strFromFloat(2.5f); }, "2.5"},
        {"float 3", [] { return strFromFloat(3.0f); }, "3"},
        {"float 0", [] { return strFromFloat(0.0f); }, "0"},
        {"float 100 keeps its zeros", [] { return strFromFloat(100.0f); }, "100"},
        {"float negative", [] { return strFromFloat(-0.125f); }, "-0.125"},
        {"float -FLT_MAX fits", [] { return strFromFloat(-FLT_MAX); }, "-340282346638528859811704183484516925440"},
        {"float infinity", [] { return strFromFloat(std::numeric_limits<float>::infinity()); }, "inf"},
        {"bool true", [] { return strFromBool(5); }, "true"},
        {"bool false", [] { return strFromBool(0); }, "false"},
        {"char", [] { return strFromChar('x'); }, "x"},
        {"repeat", [] { return strRepeatChar(3, '-'); }, "---"},
        {"repeat zero", [] { return strRepeatChar(0, '-'); }, ""},
        {"blanks", [] { return strBlanks(2); }, "  "},
        {"blanks zero", [] { return strBlanks(0); }, ""},
        {"ellipsis cut", [] { return strEllipsis("abcdefgh", 6); }, "abc..."},
        {"ellipsis equal length cut", [] { return strEllipsis("abcdef", 6); }, "abc..."},
        {"ellipsis short", [] { return strEllipsis("abc", 6); }, "abc"},
        {"ellipsis null", [] { return strEllipsis(nullptr, 6); }, nullptr},
    });
    // The number of blanks is capped at 256, so a caller cannot rely on getting the length it
    // asked for.
    EXPECT_EQ(std::strlen(strBlanks(1000)), 256u);
    const char* s = "ab";
    // No copy is made here, so the result lives only as long as the source does.
    EXPECT_EQ(strEllipsis(s, 5), s) << "a short text is answered as it is";
}

TEST(StringCopy, Case)
{
    // Only ASCII letters change; bytes such as \xC9 pass through whatever character set they come
    // from.
    checkRows(std::vector<TextRow>{
        {"lower", [] { return strLower("AbC-1"); }, "abc-1"},
        {"upper", [] { return strUpper("AbC-1"); }, "ABC-1"},
        {"lower keeps high bytes", [] { return strLower("\xC9T\xE9"); }, "\xC9t\xE9"},
        {"lower null", [] { return strLower(nullptr); }, nullptr},
        {"lower first", [] { return strLowerFirst("ABC"); }, "aBC"},
        {"upper first", [] { return strUpperFirst("abc"); }, "Abc"},
        {"capitalize", [] { return strCapitalizeWords("one two  three"); }, "One Two  Three"},
        {"capitalize leading blank", [] { return strCapitalizeWords(" a b"); }, " A B"},
        {"toggle upper", [] { return strToggleFirst("Abc"); }, "abc"},
        {"toggle lower", [] { return strToggleFirst("abc"); }, "Abc"},
        {"toggle digit", [] { return strToggleFirst("1bc"); }, "1bc"},
    });
    // Static storage lets the lambdas use these arrays without capturing them. Named arrays also
    // give one fixed address to compare, which two equal literals need not share.
    static const char empty[] = "";
    static const char digit[] = "9x";
    // With nothing to change, the helpers return the argument itself instead of a scratch copy, so
    // a caller must not take the result for writable memory of its own.
    checkRows(std::vector<SameRow>{
        {"lower first of empty", [] { return strLowerFirst(empty) == empty; }},
        {"upper first of null", [] { return strUpperFirst(nullptr) == nullptr; }},
        {"capitalize empty", [] { return strCapitalizeWords(empty) == empty; }},
        {"toggle non-letter", [] { return strToggleFirst(digit) == digit; }},
        {"toggle empty", [] { return strToggleFirst(empty) == empty; }},
    });
}

}  // namespace
