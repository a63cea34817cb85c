/*
 * Runs tables of inputs through small text helpers: names made into identifiers, C type names
 * recognised, and install paths turned into a compiler code and then a display name. Null is a row
 * in each table. The last test pins the fixed answers of the stub functions.
 */
#include "foundation/Identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestText.h"
#include "foundation/CompilerVersion.h"
#include "foundation/StubOperations.h"

namespace {

TEST(Identifiers, MakeIdentifier)
{
    struct Row {
        const char* name;
        const char* extra;
        std::string expected;
    };
    // Blanks, tabs and most punctuation shown become an underscore, & becomes n, and angle
    // brackets, # and line ends vanish. Each extra character also becomes an underscore: "A&B"
    // turns into "AnB" first, then the extra "n" makes it "A_B".
    const std::vector<Row> rows = {
        {"Tank 1.a-b", nullptr, "Tank_1_a_b"},
        {"a/b,c;d\te", nullptr, "a_b_c_d_e"},
        {"Fish&Chips", nullptr, "FishnChips"},
        {"<vec>#1\r\n", nullptr, "vec1"},
        {"f(x)", "()", "f_x_"},
        {"A&B", "n", "A_B"},  // the extra characters apply last
        {"", nullptr, ""},
        {"x*y", "", "x*y"},
        {nullptr, nullptr, "<null>"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(textOf(makeIdentifier(r.name, r.extra)), r.expected) << textOf(r.name);
        // An identifier made once is one: a record's name is made in one pass.
        if (r.name && !r.extra) {
            EXPECT_EQ(textOf(makeIdentifier(r.expected.c_str(), nullptr)), r.expected) << textOf(r.name);
        }
    }
    std::string kept = "a b";
    // The result is dropped on purpose: only the caller's text matters here, and it must stay as
    // it was.
    makeIdentifier(kept.c_str(), nullptr);
    EXPECT_EQ(kept, "a b");
}

TEST(Identifiers, CTypeNames)
{
    struct Row {
        const char* text;
        int expected;
    };
    // Case and runs of blanks do not matter, but words must match whole: "unsigned integer" fails
    // although it starts with "unsigned int". Pointer types do not count.
    const std::vector<Row> rows = {
        {"long double", 1},
        {"unsigned char", 1},
        {"unsigned long long", 1},
        {"INT", 1},
        {" \tshort\t\t int  ", 1},
        {"int*", 0},
        {"int *", 0},
        {"struct point", 0},
        {"unsigned integer", 0},
        {"", 0},
        {"  \t", 0},
        {nullptr, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(isCTypeName(r.text), r.expected) << textOf(r.text);
}

TEST(Identifiers, CompilerVersion)
{
    struct Row {
        const char* text;
        int code;
        std::string name;
    };
    // Codes 1 and 2 are recognised yet share the name of code 0. The prefix decides too: "Visual
    // Studio 9.0" alone gives 2, with the full product name 4.
    const std::vector<Row> rows = {
        {"C:\\Program Files\\Microsoft Visual Studio\\VC98\\bin", 1, "Unsupported"},
        {"C:\\vc7\\Visual Studio 9.0", 2, "Unsupported"},
        {"Visual Studio .NET 2003", 2, "Unsupported"},
        {"microsoft visual studio 8\\vc", 3, "VC++ 8.0 (2005)"},
        {"Microsoft Visual Studio 9.0", 4, "VC++ 9.0 (2008)"},
        {"Microsoft Visual Studio 10.0", 5, "VC++ 10.0 (2010)"},
        {"Microsoft Visual Studio 11.0", 6, "VC++ 11.0 (2012)"},
        {"Microsoft Visual Studio 14.0", 7, "VC++ 14.0 (2015)"},
        {"Microsoft Visual Studio 14.1", 8, "VC++ 14.1 (2017)"},
        {"C:/Microsoft Visual Studio/2017/Community", 8, "VC++ 14.1 (2017)"},
        {"/usr/bin/g++", 0, "Unsupported"},
        {nullptr, 0, "Unsupported"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(compilerFromPath(r.text), r.code) << textOf(r.text);
        EXPECT_EQ(compilerName(compilerFromPath(r.text)), r.name) << textOf(r.text);
    }
    // One past the highest code in the table, so an out-of-range code gets a name and not null.
    EXPECT_STREQ(compilerName(9), "Unsupported");
}

TEST(Identifiers, StubOperations)
{
    int x = 0;
    EXPECT_EQ(returnNull(&x, "p"), nullptr);
    const char* name = "HLAinteger32BE";
    // Compares pointers: the very argument must come back, not a copy of its text.
    EXPECT_EQ(returnSelf(name), name);
    EXPECT_EQ(returnSelf2(name), name);
    EXPECT_EQ(returnThirtyTwo(name), 32);
    EXPECT_EQ(returnZero2(), 0);
    doNothing2();
    doNothing3();
    doNothing4();
    doNothing5();
}

}  // namespace
