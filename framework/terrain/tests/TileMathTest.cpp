// The arithmetic of the web tile system: clamps, pixels, quadkeys, levels, and the
// projection held against PROJ's Web Mercator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/TileMath.h"

using namespace terraintest;

// Holds the tile arithmetic against values worked out by hand and against an outside projection
// tool. A level has 2^level tiles of 256 pixels on each side, with pixel rows counted from north
// to south, and a quadkey carries one digit for each level. The conversions are checked in both
// directions, at the ends of their ranges and beyond them. The tests share no state, so their
// order does not matter.
TEST(TileMath, PixelsClampAndFallInTheirTile)
{
    struct Case {
        const char* name;
        double lat, lon;
        int level, x, y;
    } cases[] = {
        {"latitude 90 is the clamp", 90, 0, 1, 256, 0},
        {"longitude 200 is 180, the last pixel", 0, 200, 1, 511, 256},
        {"the level-1 range ends at 511", -90, -180, 1, 0, 511},
        {"the origin at level 3", 0, 0, 3, 1024, 1024},
    };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, shows an output that was never written.
        int x = -1, y = -1;
        TileMath::latLongToPixel(c.lat, c.lon, c.level, x, y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
    int x = 0, y = 0;
    TileMath::latLongToPixel(0, 0, 3, x, y);
    EXPECT_EQ(x / 256, 4);
    EXPECT_EQ(y / 256, 4);
    // Level 23 spans 2^31 pixels: no signed overflow on the way.
    TileMath::latLongToPixel(-90, 180, 23, x, y);
    // 256 * 2^23 is 2^31, one more than the largest int. The last pixel, 2^31 - 1, just fits,
    // while the map size itself needs an unsigned type.
    EXPECT_EQ(x, 2147483647);
    EXPECT_EQ(y, 2147483647);
    EXPECT_EQ(TileMath::mapSize(23), 2147483648ull);
}

TEST(TileMath, QuadKeysBothWays)
{
    // Each digit is the x bit plus twice the y bit, highest bit first: x = 011 and y = 101 give 2,
    // 1, 3.
    EXPECT_EQ(TileMath::tileToQuadKey(3, 5, 3), "213");
    int x = 0, y = 0, level = 0;
    EXPECT_EQ(TileMath::quadKeyToTile("213", x, y, level), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(level, 3);
    // Among these are a letter, a digit above 3 and a key of 31 digits, longer than the 29 checked
    // below.
    for (const char* bad : {"2x", "", "4", "0123012301230123012301230123012"})
        EXPECT_EQ(TileMath::quadKeyToTile(bad, x, y, level), 0) << '"' << bad << '"';
    EXPECT_EQ(TileMath::tileToQuadKey(0, 0, 0), "");
    EXPECT_EQ(TileMath::tileToQuadKey(0, 0, 30), "");
    EXPECT_EQ(TileMath::tileToQuadKey(1, 0, 29).size(), 29u);

    auto roundTrip = [](int tx, int ty, int l) {
        int bx = -1, by = -1, bl = -1;
        const std::string key = TileMath::tileToQuadKey(tx, ty, l);
        return TileMath::quadKeyToTile(key, bx, by, bl) == 1 && bx == tx && by == ty && bl == l;
    };
    // Counted rather than expected one by one: levels 1 to 8 hold 87380 tiles.
    int failures = 0;
    for (int l = 1; l <= 8; ++l)
        for (int tx = 0; tx < (1 << l); ++tx)
            for (int ty = 0; ty < (1 << l); ++ty)
                failures += roundTrip(tx, ty, l) ? 0 : 1;
    EXPECT_EQ(failures, 0);
    const int last = (1 << 23) - 1;
    for (auto [tx, ty] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
        EXPECT_TRUE(roundTrip(tx, ty, 23)) << tx << ", " << ty;
    // The last tile has all 23 bits set in x and y, so each digit is 1 + 2 = 3.
    EXPECT_EQ(TileMath::tileToQuadKey(last, last, 23), std::string(23, '3'));
}

TEST(TileMath, LevelForAGroundSize)
{
    // A 100000 m size gives level 8, whose tile is about 156543 m wide at the equator; at level 9
    // it is only 78271 m. Sizes of 0 and 30000000 m end at the limits 23 and 1. The step from 23
    // to 22 lies between 4.78 and 4.79, slightly above the exact tile width of about 4.777 m.
    struct Case {
        double size;
        int level;
    } cases[] = {{100000, 8}, {1, 23}, {30000000, 1}, {0, 23}, {78271.517 * 256, 1}, {4.79, 22}, {4.78, 23}};
    for (const Case& c : cases)
        EXPECT_EQ(TileMath::levelForSize(c.size), c.level) << c.size << " m";
}

TEST(TileMath, GroundSizesAndWidths)
{
    EXPECT_NEAR(TileMath::groundResolution(0, 1), 78271.517, 0.001);
    EXPECT_DOUBLE_EQ(TileMath::groundResolution(95, 3), TileMath::groundResolution(85.05112878, 3));
    // Flat metres are linear in degrees, so this y stands for 60 degrees north. After the
    // conversion to ctype 2, x is the latitude.
    WCoord flat(0, 60 * 40075016.6856 / 360, 0, 0);
    double atOne = 0, atPoint = 0;
    const double back = TileMath::tileWidths(flat, 2, atOne, atPoint);
    EXPECT_EQ(flat.ctype, 2) << "converted in place";
    EXPECT_NEAR(flat.x, 60, 1e-9);
    // A level 2 tile is a quarter of the equator wide, scaled here by the cosine of 1 degree; at
    // the point itself cos 60 halves it.
    EXPECT_NEAR(atOne, 40075016.6856 / 4 * std::cos(M_PI / 180), 1);
    EXPECT_NEAR(atPoint, 40075016.6856 / 4 / 2, 1);
    EXPECT_EQ(back, atPoint);
    double lat = 0, lon = 0;
    TileMath::pixelToLatLong(1024, 1024, 3, lat, lon);
    EXPECT_NEAR(lat, 0, 1e-12);
    EXPECT_NEAR(lon, 0, 1e-12);
    // Level 3 ends at pixel 2047, so 2048 is pulled back by one.
    TileMath::pixelToLatLong(2048, 2048, 3, lat, lon);
    EXPECT_LT(lon, 180) << "one pixel short of the edge";
    EXPECT_GT(lat, -85.05112878);
}

TEST(TileMath, PixelsAgreeWithProjWebMercator)
{
    const std::vector<std::pair<double, double>> points = {
        {0, 0},         {85, 0},       {-85, 0},     {0, 180},      {0, -180},     {85, 180},        {-85, -180},
        {45, 179.9999}, {-45, -180},   {51.5, -0.1}, {-33.9, 18.4}, {35.7, 139.7}, {64.1, -21.9},    {-54.8, -68.3},
        {1.3, 103.8},   {19.4, -99.1}, {60, 90},     {-60, -90},    {84.9, 45},    {-0.0001, 0.0001}};
    ASSERT_EQ(points.size(), 20u);
    std::string input;
    char line[64];
    for (auto [lat, lon] : points) {
        std::snprintf(line, sizeof line, "%.7f %.7f\n", lat, lon);
        input += line;
    }
    // The input holds only digits, signs, dots, blanks and line ends, so it can stand inside
    // single quotes and as a printf format. EPSG:4326 takes latitude first.
    const std::string out = peer("printf '" + input + "' | cs2cs -f %.6f EPSG:4326 EPSG:3857");
    std::istringstream lines(out);
    constexpr int kLevel = 15;
    const double m = 256.0 * (1 << kLevel), half = M_PI * 6378137;
    for (auto [lat, lon] : points) {
        double ex = 0, ey = 0, ez = 0;
        // cs2cs prints a height too; leaving it unread would shift each later point.
        ASSERT_TRUE(lines >> ex >> ey >> ez) << out;
        int x = 0, y = 0;
        TileMath::latLongToPixel(lat, lon, kLevel, x, y);
        EXPECT_NEAR(x, (ex + half) / (2 * half) * m, 1.0) << lat << ", " << lon;
        // Northing grows upwards and pixel rows downwards, hence half - ey. One pixel of slack
        // covers whole-number pixels and the clamp: longitude 180 computes to 8388608, but the
        // last pixel is 8388607.
        EXPECT_NEAR(y, (half - ey) / (2 * half) * m, 1.0) << lat << ", " << lon;
    }
}
