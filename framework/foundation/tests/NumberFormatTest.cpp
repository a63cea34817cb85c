#include "foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(NumberFormat, Texts)
{
    struct Row {
        std::string name, got, want;
    };
    const std::vector<Row> rows = {
        {"int", fmtInt(-2147483647 - 1), "-2147483648"},
        {"char", fmtChar('x'), "x"},
        {"double 2 decimals keeps the point", fmtDouble(2.0, 2), "2."},
        {"double stripped", fmtDouble(2.50, 3), "2.5"},
        {"double plain %f", fmtDouble(0.125, -1), "0.125"},
        {"double 0 decimals has no point", fmtDouble(120.0, 0), "120"},
        {"double rounds", fmtDouble(1.005, 1), "1."},
        {"double 1e300", fmtDouble(1e300, -1), std::string(fmtDouble(1e300, 0)) + "."},
        {"double at", fmtDoubleAt(nullptr, 2), "0."},
        {"bits 5", fmtBits(5), "101"},
        {"bits 0", fmtBits(0), ""},
        {"bits -1", fmtBits(-1), std::string(32, '1')},
        {"bits min", fmtBits(-2147483647 - 1), "1" + std::string(31, '0')},
        {"hex 0", fmtHex(0), "00"},
        {"hex 5", fmtHex(5), "05"},
        {"hex 16", fmtHex(16), "10"},
        {"hex 255", fmtHex(255), "ff"},
        {"hex 256", fmtHex(256), "100"},
        {"hex 4096", fmtHex(4096), "1000"},
        {"hex above 2^24 exact", fmtHex(16777217), "1000001"},
        {"hex negative as unsigned", fmtHex(-1), "ffffffff"},
        {"yes", fmtYesNo(3), "Yes"},
        {"no", fmtYesNo(0), "No"},
        {"true", fmtTrueFalse(1), "true"},
        {"false", fmtTrueFalse(0), "false"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.name;
    EXPECT_EQ(std::string(fmtDouble(1e300, 0)).size(), 301u);
}

TEST(NumberFormat, Readers)
{
    struct Bits {
        std::string text;
        std::int32_t value;
    };
    for (const Bits& b : std::vector<Bits>{
             {"101", 5}, {"", 0}, {"1x1", 5}, {std::string(31, '1'), 0x7FFFFFFF}, {std::string(40, '1'), 0x7FFFFFFF}})
        EXPECT_EQ(parseBits(b.text.c_str()), b.value) << b.text;
    EXPECT_EQ(parseBits(nullptr), 0);
    struct Hex {
        std::string text;
        std::uint32_t value;
    };
    for (const Hex& h : std::vector<Hex>{{"ff", 255},
                                         {"FF", 255},
                                         {"1000", 4096},
                                         {"", 0},
                                         {"deadBEEF", 0xdeadbeef},
                                         {"g", 'g' - 48u},
                                         {"1g", 16 + 'g' - 48u}})
        EXPECT_EQ(parseHex(h.text.c_str()), h.value) << h.text;
    EXPECT_EQ(parseHex(nullptr), 0u);
}

TEST(NumberFormat, RoundDecimals)
{
    struct Row {
        double v;
        int n;
        double want;
    };
    for (const Row& r : std::vector<Row>{{1.234, 2, 1.23},
                                         {1.235, 2, 1.24},
                                         {1.5, 0, 2},
                                         {-1.5, 0, -1},
                                         {-1.26, 1, -1.2},
                                         {12345.678, -2, 12300},
                                         {1e300, 2, 1e300}})
        EXPECT_DOUBLE_EQ(roundDecimals(r.v, r.n), r.want) << r.v << " " << r.n;
    EXPECT_FLOAT_EQ(roundDecimalsF(2.625f, 2), 2.63f);
    EXPECT_FLOAT_EQ(roundDecimalsF(2.675f, 2), 2.67f) << "2.675f lies below 2.675";
    EXPECT_FLOAT_EQ(roundDecimalsF(-2.5f, 0), -2.0f);
}

// What a "%f" text gives back: six decimals, the largest double whole, and the float
// nearest 0.0000005, which lies below it, as 0.
TEST(NumberFormat, AsPrintedF)
{
    for (const auto& r : std::vector<std::pair<double, double>>{{1.23456789, 1.234568},
                                                                {-0.0000004, -0.0},
                                                                {0.0000006, 0.000001},
                                                                {static_cast<double>(0.0000005f), 0.0},
                                                                {1e308, 1e308},
                                                                {-1e308, -1e308}})
        EXPECT_EQ(asPrintedF(r.first), r.second) << r.first;
}

// The value of the text "%f" prints, to the bit, over a spread of float and double bit
// patterns (zeros keep their sign, a NaN its sign, the infinities stay).
TEST(NumberFormat, AsPrintedFIsTheFormattedPrintReadBack)
{
    std::mt19937 random(11);
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = i % 2 ? (static_cast<std::uint64_t>(random()) << 32) | random() : [&] {
            const std::uint32_t narrow = random();
            float f;
            std::memcpy(&f, &narrow, sizeof f);
            const double d = f;
            std::uint64_t wide;
            std::memcpy(&wide, &d, sizeof wide);
            return wide;
        }();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        char text[512];
        std::snprintf(text, sizeof text, "%f", value);
        const double want = std::strtod(text, nullptr);
        const double got = asPrintedF(value);
        std::uint64_t wantBits, gotBits;
        std::memcpy(&wantBits, &want, sizeof want);
        std::memcpy(&gotBits, &got, sizeof got);
        EXPECT_EQ(gotBits, wantBits) << text;
    }
}

// A value that prints as a zero prints without a sign; any other prints as it did.
TEST(NumberFormat, UnsignedZeroF)
{
    for (const auto& r : std::vector<std::pair<double, const char*>>{{-0.0000004, "0.000000"},
                                                                     {-0.0, "0.000000"},
                                                                     {0.0000004, "0.000000"},
                                                                     {-0.0000006, "-0.000001"},
                                                                     {-12.5, "-12.500000"},
                                                                     {-1e308, nullptr}}) {
        char text[512];
        std::snprintf(text, sizeof text, "%f", unsignedZeroF(r.first));
        char plain[512];
        std::snprintf(plain, sizeof plain, "%f", r.first);
        EXPECT_STREQ(text, r.second ? r.second : plain) << r.first;
    }
}

}  // namespace
