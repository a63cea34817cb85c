// The window placement record and its four lines.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "display/AppWindow.h"

namespace {

std::string printed(const AppWindow& w)
{
    // Must stay larger than the printed record; the zero fill ends the string.
    char buf[256] = {};
    FILE* f = fmemopen(buf, sizeof buf, "w");
    w.print(f);
    // Closing flushes the stream into buf, so it has to come before buf is read.
    std::fclose(f);
    return buf;
}

TEST(AppWindow, NewRecordSizesAndScale)
{
    TempAppWindow w;
    EXPECT_EQ(w.kind(), -1);
    EXPECT_EQ(printed(w), "100\t100\n300\t200\n100\t100\n100\t100\n");
    w.setSize(640, 480);
    // The longer side is kept: 640 for 640 x 480, then 900 for 200 x 900.
    EXPECT_EQ(w.maxSize, 640);
    w.setSize(200, 900);
    EXPECT_EQ(w.maxSize, 900);
    w.setScaleFromHeight(0, 100);
    EXPECT_FLOAT_EQ(w.scale, 0.5f);
    w.setScrollX(3);
    w.setOffsetY(4);
    w.panX = 5;
    w.resetView();
    EXPECT_FLOAT_EQ(w.scale, 1);
    EXPECT_EQ(w.scrollX, 0);
    EXPECT_EQ(w.offsetY, 0);
    EXPECT_EQ(w.panX, 0);
}

TEST(AppWindow, LoadReadsTheLinesOfItsVersion)
{
    const char* floats = "640\t480\n800\t600\n12.7\t3.2\n55.9\t66.1\nrest\n";
    const char* ints = "640\t480\n800\t600\n12\t3\n55\t66\nrest\n";
    struct Row {
        int version;
        const char* text;
        int cw, x, x2;
        const char* left;  // what follows the record
    };
    // Each version step reads one more line: 198 stops after the first, 240 after the second, 250
    // after the third and 281 after the fourth. Fields not read keep their initial 300 or 100.
    // Floats are truncated, 12.7 to 12 and 55.9 to 55; from the integer text, 283 gets the same
    // values.
    const Row rows[] = {
        {198, floats, 300, 100, 100, "800\t600\n"},  {240, floats, 800, 100, 100, "12.7\t3.2\n"},
        {250, floats, 800, 12, 100, "55.9\t66.1\n"}, {281, floats, 800, 12, 55, "rest\n"},
        {283, ints, 800, 12, 55, "rest\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        // A copy, because fmemopen takes a writable buffer.
        std::string text = r.text;
        FILE* f = fmemopen(text.data(), text.size(), "r");
        TempAppWindow w;
        w.load(f, r.version);
        char next[64] = {};
        // Shows where load stopped, so a line too many or too few is caught even if the fields
        // match.
        std::fgets(next, sizeof next, f);
        std::fclose(f);
        EXPECT_EQ(w.width, 640);
        EXPECT_EQ(w.height, 480);
        EXPECT_EQ(w.clientWidth, r.cw);
        EXPECT_EQ(w.x, r.x);
        // x and y share a line, so y is 3 exactly where x was read as 12.
        EXPECT_EQ(w.y, r.x == 12 ? 3 : 100);
        EXPECT_EQ(w.x2, r.x2);
        EXPECT_STREQ(next, r.left);
    }
}

// An older file's floats beyond the int range stop at its ends; one that is not a
// number reads as 0.
TEST(AppWindow, OldFloatsBeyondTheIntRangeStopAtItsEnds)
{
    std::string text = "640\t480\n800\t600\n-5.1e9\t3e10\nnan\t2147483520\n";
    FILE* f = fmemopen(text.data(), text.size(), "r");
    TempAppWindow w;
    // 282 still takes the float form. 2147483520 is the largest float below 2^31, so it must pass
    // unchanged, while 3e10 and -5.1e9 are clamped.
    w.load(f, 282);
    std::fclose(f);
    EXPECT_EQ(w.x, INT_MIN);
    EXPECT_EQ(w.y, INT_MAX);
    EXPECT_EQ(w.x2, 0);
    EXPECT_EQ(w.y2, 2147483520);
}

}  // namespace
