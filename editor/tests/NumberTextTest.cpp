// The real-number text of the editor's fields.

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "editor/NumberText.h"

TEST(NumberText, Table)
{
    const struct Row {
        double value;
        int precision;
        const char* text;
    } rows[] = {
        {12.5, -1, "12.5"},
        {10, -1, "10."},
        {0.05, -1, "0.05"},
        {7, -1, "7."},
        {0, -1, "0."},
        {-2.25, -1, "-2.25"},
        {1e-7, -1, "0."},
        {3, 1, "3"},
        {10, 1, "10"},
        {7, 1, "7"},
        {0, 1, "0"},
        {-4, 1, "-4"},
        {2.5, 2, "2.50"},
        {1, 2, "1.00"},
        {3.14159, 5, "3.14159"},
        {10.05, 1, "10.1"},
        {10, 0, "10"},
        {2.5, 0, "2"},  // "%.0f" rounds half to even
        // Cut at 20 characters.
        {1.0 / 3.0, 25, "0.333333333333333314"},
        {12345678.125, -1, "12345678.125"},
        {123456789012345.5, 6, "123456789012345.5000"},
        {-1234567890.123456, -1, "-1234567890.123456"},
        {0.1, 1100, "0.100000000000000005"},
        {0.1, 2000000000, "0.100000000000000005"},
        // A longer integer part stays whole, with its point.
        {1e20, -1, "100000000000000000000."},
        {1e20, 1, "100000000000000000000"},
        {1e20, 2, "100000000000000000000."},
        {-1e19, -1, "-10000000000000000000."},
        {12345678901234567890.0, 3, "12345678901234567168."},
        {INFINITY, -1, "inf"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(fmtReal(r.value, r.precision), r.text) << r.value << " at " << r.precision;
}

TEST(NumberText, ValuesOfAnyLength)
{
    const std::string huge = fmtReal(1e300, -1);
    EXPECT_EQ(huge.size(), 302u) << "301 digits and the point";
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.back(), '.');
    EXPECT_EQ(std::strlen(fmtReal(-1e300, 4)), 303u);
}

// A real field reads the decimal number its text starts with; a text that starts with no
// decimal number, or one beyond a double, gives 0 as a text of letters does.
TEST(NumberText, DecimalRealOfTable)
{
    const struct Row {
        const char* text;
        double value;
    } rows[] = {
        {"12.5", 12.5}, {"  -2.25", -2.25}, {"\t+3", 3}, {".5", 0.5},      {"-.5", -0.5},   {"7.", 7},
        {"1e3", 1000},  {"2.5E-2", 0.025},  {"1e", 1},   {"1.5 m", 1.5},   {"08080", 8080}, {"1e-400", 0},
        {"", 0},        {"abc", 0},         {".", 0},    {"-", 0},         {"nan", 0},      {"NaN", 0},
        {"-nan", 0},    {"nan(123)", 0},    {"inf", 0},  {"-Infinity", 0}, {"0x10", 0},     {"-0X1p3", 0},
        {"1e999", 0},   {"-1e999", 0},
    };
    for (const Row& r : rows) {
        const double got = decimalRealOf(r.text);
        EXPECT_TRUE(std::isfinite(got)) << '"' << r.text << '"';
        EXPECT_EQ(got, r.value) << '"' << r.text << '"';
    }
    EXPECT_EQ(decimalRealOf(nullptr), 0);
}
