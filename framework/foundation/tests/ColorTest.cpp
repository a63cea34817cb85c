/*
 * Checks colour packing, colour texts, shading, byte swapping and the widening of narrow text
 * against worked values. Colours are ints with red in the lowest byte, so a literal such as
 * 0x563412 reads blue, green, red from left to right. The random colour test replaces the shared
 * draw source and takes it out again, and the wide text test ends by releasing the buffers it
 * used.
 */
#include "foundation/ByteSwap.h"
#include "foundation/Color.h"
#include "foundation/Random.h"
#include "foundation/ScratchPool.h"
#include "foundation/WideText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Color, PackAndUnpack)
{
    EXPECT_EQ(rgbPack(0x12, 0x34, 0x56), 0x563412);
    // 0.5 * 255 is 127.5, which is cut to 127 (0x7F) and not rounded up to 0x80.
    EXPECT_EQ(rgbPackFloat(1.0f, 0.5f, 0.0f), 0x007FFF);
    std::int16_t r, g, b;
    rgbUnpack(0x563412, &r, &g, &b);
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
    std::uint8_t bytes[3];
    rgbUnpackBytes(0x563412, bytes);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[2], 0x56);
    float f[3];
    colorToFloat3(0xFF0033, f);
    // The low byte 0x33 is 51, and 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(f[0], 0.2f);
    EXPECT_FLOAT_EQ(f[1], 0.0f);
    EXPECT_FLOAT_EQ(f[2], 1.0f);
    // Two digits and the terminating zero fill each array.
    char hr[3], hg[3], hb[3];
    colorToHex(0x0A0BFF, hr, hg, hb);
    EXPECT_STREQ(hr, "ff");
    EXPECT_STREQ(hg, "0b");
    EXPECT_STREQ(hb, "0a");
}

TEST(Color, TextsAndShades)
{
    struct Row {
        std::string text;
        std::int32_t color;
    };
    for (const Row& r : std::vector<Row>{{"255,0,0", 0x0000FF},
                                         {"1, 2, 3", 0x030201},
                                         {"ff8000", 0x0080FF},
                                         {"FF8000", 0x0080FF},
                                         {"12", 0x12},
                                         {"", 0},
                                         {"300,0,0", 300 & 0xFF}})
        EXPECT_EQ(colorFromText(r.text.c_str()), r.color) << r.text;
    EXPECT_EQ(colorFromText(nullptr), 0);

    // 128 - 63 is 65, or 0x41; cutting the result 64.5 instead would give 0x40.
    EXPECT_EQ(colorDarken(0x808080, 0.5f), 0x414141) << "63.5 is cut to 63";
    EXPECT_EQ(colorDarken(0x101010, 1.0f), 0);
    EXPECT_EQ(colorDarken(0xF0F0F0, -1.0f), 0xFFFFFF) << "a negative amount brightens";
    EXPECT_EQ(contrastColor(0xFFFFFF), 0);
    EXPECT_EQ(contrastColor(0x000000), 0xFFFFFF);
    EXPECT_EQ(contrastColor(0x00FF00), 0) << "green is light";
    EXPECT_EQ(contrastColor(0xFF0000), 0xFFFFFF) << "blue is dark";
    EXPECT_EQ(isDarkColor(0x0000FF), 1) << "red: 0.299";
    EXPECT_EQ(isDarkRgb(0.0f, 1.0f, 0.0f), 0);
    EXPECT_EQ(isDarkRgb(0.2f, 0.2f, 0.2f), 1);
}

int gDraw = 0;
// The draws are 0x7F00, 0x8001 and 0x8102, so a colour built from higher bits would differ from
// the expected one.
int stepping() { return gDraw++ * 0x101 + 0x7F00; }  // low bytes 0x00, 0x01, 0x02 ...

TEST(Color, RandomColorTakesLowBytes)
{
    gDraw = 0;
    randSetSource(stepping);
    // The first draw becomes red, the lowest byte.
    EXPECT_EQ(randomColor(), 0x020100);
    randSetSource(nullptr);
}

TEST(ByteSwap, Reverses)
{
    static_assert(swap16(0x1234) == 0x3412);
    static_assert(swap32(0x12345678u) == 0x78563412u);
    static_assert(swap64(0x0102030405060708ull) == 0x0807060504030201ull);
    EXPECT_EQ(swapFloat(swapFloat(3.25f)), 3.25f);
    // 1.0f has the bits 0x3F800000; they are compared as an integer because the swapped value is a
    // tiny number unlike 1.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(swapFloat(1.0f)), 0x0000803Fu);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(swapDouble(1.0)), 0x000000000000F03Full);
    EXPECT_EQ(swapDouble(swapDouble(-2.5e300)), -2.5e300);
}

TEST(WideText, EachByteIsItsOwnCharacter)
{
    // The bytes above 0x7F show that no sign is extended: 0xE9 must stay 0xE9 even where char is
    // signed.
    const wchar_t* w = toWide("a\xE9\xFF!");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::wstring(w), std::wstring({L'a', wchar_t(0xE9), wchar_t(0xFF), L'!'}));
    EXPECT_EQ(std::wstring(toWide("")), L"");
    EXPECT_EQ(toWide(nullptr), nullptr);
    toWide("kept until released");
    strReleaseAll();  // frees the wide buffer too; the leak checker would tell
    // The buffer is already gone here, so this call must cope with having nothing left to free.
    wideTextRelease();
}

}  // namespace
