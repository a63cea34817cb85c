// The coastline layer and its ".cst" file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/CoastLayer.h"

using namespace terraintest;

namespace {

int loadText(CoastLayer& layer, const std::string& text)
{
    MemoryStream in(text);
    return layer.load(in.file, "test.cst");
}

std::string cstText(CoastLayer& layer, int step)
{
    return writeToString([&](FILE* f) { layer.write(f, step); });
}

// The first line where two files part, with its number; "" when they are the same (a
// file of thousands of points says little in a failure).
std::string firstLineApart(const std::string& got, const std::string& want)
{
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB)
            return got == want ? "" : "the end of the last line";
        if (moreA != moreB || la != lb)
            return "line " + std::to_string(line) + ": \"" + (moreA ? la : "(end)") + "\" for \"" +
                   (moreB ? lb : "(end)") + "\"";
    }
}

// A geodetic line of n points along the equator, 0.001 degrees apart.
std::unique_ptr<CoastLine> equatorLine(int n)
{
    auto line = std::make_unique<CoastLine>();
    for (int i = 0; i < n; ++i)
        line->points.push_back(CoastPoint{0, i * 0.001, 0, 0});
    line->boundsFromPoints();
    return line;
}

}  // namespace

TEST(CoastLayer, AFileWithoutHeaderReadsGreyLinesOfWidthOne)
{
    const std::string old = "3\n2\n0\t0\n0\t0.01\n0\t0\t0\t0.01\n2\n1\t1\n1\t1.01\n1\t1\t1\t1.01\n"
                            "1\n2\t2\n2\t2\t2\t2\n0\t0\t2\t2\n";
    CoastLayer layer;
    ASSERT_EQ(loadText(layer, old), 1);
    ASSERT_EQ(layer.lines.size(), 3u);
    for (const auto& line : layer.lines) {
        EXPECT_EQ(line->lineWidth, 1);
        EXPECT_EQ(line->colourCode, 0x888888);
        EXPECT_FLOAT_EQ(line->colour[0], 136 / 255.0f);
        EXPECT_EQ(line->coordType, 0) << "flat once loaded";
    }
    EXPECT_EQ(layer.lines[2]->index, 3);
    EXPECT_NEAR(layer.lines[1]->points[1].x, 1.01 * 40075016.6856 / 360, 1e-6) << "longitude east";
    EXPECT_NEAR(layer.boundsMax.y, 2 * 40075016.6856 / 360, 1e-6);
    EXPECT_EQ(layer.step, 1);
}

TEST(CoastLayer, CurrentFilesRoundTripGeodeticInTheFileAndFlatInMemory)
{
    CoastLayer layer;
    auto line = equatorLine(5);
    line->setColour(0x0000FF);
    line->lineWidth = 3;
    line->extraCode = 9;
    layer.lines.push_back(std::move(line));
    layer.lines.push_back(equatorLine(3));
    layer.normalise();
    ASSERT_EQ(layer.lines[0]->coordType, 0);
    const std::string text = cstText(layer, 1);
    EXPECT_EQ(text.rfind("-1\n102\n2\n3\t255\t9\n5\n0.000000\t0.000000\n", 0), 0u) << text;
    EXPECT_EQ(layer.lines[0]->coordType, 0) << "flat again after writing";
    CoastLayer back;
    ASSERT_EQ(loadText(back, withCrLf(text)), 1);
    EXPECT_EQ(cstText(back, 1), text);
    EXPECT_FLOAT_EQ(back.lines[0]->colour[0], 1.0f);
    EXPECT_EQ(back.lines[1]->index, 2);
    EXPECT_NEAR(back.lines[0]->points[4].x, layer.lines[0]->points[4].x, 0.01);
}

// A longitude further round than a turn and a half (a hand-edited or damaged file), or
// flat bounds as far round, are brought within one turn: the file saved from them reads
// back and saves the same, instead of coming one turn nearer at every save.
TEST(CoastLayer, ALongitudeFarRoundComesBackAsSaved)
{
    struct Case {
        const char* what;
        double longitude, saved;
        const char* bounds;  // the bounds' records
    };
    const char* geodetic = "0\t0\t0\n2\t24\t78\n0\n0\t0\t0\n2\t24\t78\n0\n";
    const char* flatFarRound = "0\t0\t0\n0\t24\t78\n0\n0\t-4294967296\t0\n0\t24\t78\n0\n";
    const std::vector<Case> cases = {
        {"three turns east", 1120, 40, geodetic},
        {"two turns west", -730, -10, geodetic},
        {"within a turn and a half", 500, 140, geodetic},
        // Without lines the bounds are the file's, not the lines'.
        {"flat bounds far round, no line", 0, 0, flatFarRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char text[512];
        if (c.bounds == flatFarRound)
            std::snprintf(text, sizeof text, "-1\n102\n0\n%s", c.bounds);
        else
            std::snprintf(text, sizeof text,
                          "-1\n102\n1\n1\t255\t0\n1\n3.000000\t%f\n3.000000\t%f\t0.000000\n2\t24\t78\n0.000000\n"
                          "3.000000\t%f\t0.000000\n2\t24\t78\n0.000000\n%s",
                          c.longitude, c.longitude, c.longitude, c.bounds);
        CoastLayer layer;
        ASSERT_EQ(loadText(layer, text), 1);
        const std::string once = cstText(layer, 1);
        CoastLayer back;
        ASSERT_EQ(loadText(back, once), 1);
        EXPECT_EQ(cstText(back, 1), once);
        back.toGeodetic();
        if (!back.lines.empty()) {
            EXPECT_NEAR(back.lines[0]->points[0].y, c.saved, 1e-6);
        }
        EXPECT_LE(std::fabs(back.boundsMax.y), 180);
    }
}

// A latitude or longitude just below zero, of a point or a bound, is saved as the zero
// it prints as: the file reads back and saves the same, instead of "-0.000000" once and
// "0.000000" at the next save.
TEST(CoastLayer, AValueJustBelowZeroIsSavedAsAZeroThatComesBackTheSame)
{
    struct Case {
        const char* what;
        const char* point;  // the point's latitude and longitude
        const char* bound;  // the latitude and longitude of the line's second bound
    };
    const std::vector<Case> cases = {
        {"point latitude", "-0.0000001\t3", "3\t3"},
        {"point longitude", "3\t-0.0000001", "3\t3"},
        {"bound latitude", "3\t3", "-0.0000001\t3"},
        {"bound longitude", "3\t3", "3\t-0.0000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char text[512];
        std::snprintf(text, sizeof text,
                      "-1\n102\n1\n1\t255\t0\n1\n%s\n3\t3\t0\n2\t24\t78\n0\n%s\t0\n2\t24\t78\n0\n"
                      "3\t3\t0\n2\t24\t78\n0\n3\t3\t0\n2\t24\t78\n0\n",
                      c.point, c.bound);
        CoastLayer layer;
        ASSERT_EQ(loadText(layer, text), 1);
        const std::string once = cstText(layer, 1);
        EXPECT_EQ(once.find("-0.000000"), std::string::npos) << once;
        CoastLayer back;
        ASSERT_EQ(loadText(back, once), 1);
        EXPECT_EQ(cstText(back, 1), once);
    }
}

// A latitude of billions of degrees (a damaged or hand-edited file, a UTM northing of
// 2^31) comes back from the flat metres it is read into a sixth decimal away, and moved at
// every save; it is saved as a text that comes back the same. Latitudes of the earth's
// range are saved as they were read.
TEST(CoastLayer, ALatitudeOfBillionsOfDegreesIsSavedAsATextThatComesBackTheSame)
{
    const auto record = [](const std::string& xyz, int type) {
        return xyz + "\n" + std::to_string(type) + "\t24\t78\n0.000000\n";
    };
    const auto file = [&](const std::string& points, int count, const std::string& bound) {
        const std::string low = record("-1.000000\t-1.000000\t0.000000", 2);
        return "-1\n102\n1\n1\t255\t0\n" + std::to_string(count) + "\n" + points + low + bound + low + bound;
    };
    const std::string high = record("1.000000\t1.000000\t0.000000", 2);
    // Latitudes whose round trip walks: each save moved them by one in the sixth decimal.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> far(2e9, 4e9);
    std::string walking;
    for (int i = 0; i < 5000; ++i) {
        char point[80];
        std::snprintf(point, sizeof point, "%f\t3.000000\n", (i % 2 ? -1 : 1) * far(random));
        walking += point;
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a point latitude", file("-3872968142.115547\t3.000000\n", 1, high)},
        {"a bound latitude", file("0.000000\t0.000000\n", 1, record("3994603746.944247\t3.000000\t0.000000", 2))},
        {"a UTM bound of a northing of 2^31", file("0.000000\t0.000000\n", 1, record("2147483648\t3\t0", 3))},
        {"latitudes of two to four billion degrees", file(walking, 5000, high)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        CoastLayer layer;
        ASSERT_EQ(loadText(layer, text), 1);
        const std::string once = cstText(layer, 1);
        CoastLayer back;
        ASSERT_EQ(loadText(back, once), 1);
        EXPECT_EQ(firstLineApart(cstText(back, 1), once), "");
        EXPECT_EQ(firstLineApart(cstText(layer, 1), once), "") << "saved again without reading";
    }

    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180);
    std::string earth;
    for (int i = 0; i < 5000; ++i) {
        char point[80];
        std::snprintf(point, sizeof point, "%f\t%f\n", latitude(random), longitude(random));
        earth += point;
    }
    const std::string valid = file(earth, 5000, high);
    CoastLayer layer;
    ASSERT_EQ(loadText(layer, valid), 1);
    EXPECT_EQ(firstLineApart(cstText(layer, 1), valid), "");
}

// Bounds of a type that has no way to flat metres (4, local, a code the reader does not
// know) keep their numbers as the file gave them. The layer's bounds are made of the
// lines' flat ones only: mixed with the others they took a flat value into a bound that
// is saved unconverted, and moved at every save as the flat one came back from degrees.
TEST(CoastLayer, BoundsThatCannotBeFlatStayOutOfTheLayerBounds)
{
    struct Case {
        const char* what;
        int firstType;   // of the first line's bounds
        int secondType;  // of the second line's bounds: 0 gives flat metres (2 m, 1 m)
        bool layerFromLines;
    };
    const std::vector<Case> cases = {
        {"type 4 beside flat bounds", 4, 0, true},
        {"an unknown code beside flat bounds", 36, 0, true},
        {"a local type beside geodetic bounds", 5, 2, true},
        {"no line with bounds that can be flat", 4, 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* second = c.secondType == 2 ? "0.000010\t0.000020" : "1\t2";
        char text[1024];
        std::snprintf(text, sizeof text,
                      "-1\n102\n2\n"
                      "1\t255\t0\n1\n3\t3\n7\t7\t0\n%d\t24\t78\n0\n9\t9\t0\n%d\t24\t78\n0\n"
                      "1\t255\t0\n1\n0.00001\t0.00002\n%s\t0\n%d\t24\t78\n0\n%s\t0\n%d\t24\t78\n0\n"
                      "4\t5\t0\n2\t24\t78\n0\n6\t7\t0\n2\t24\t78\n0\n",
                      c.firstType, c.firstType, second, c.secondType, second, c.secondType);
        CoastLayer layer;
        ASSERT_EQ(loadText(layer, text), 1);
        const CoastLine& flat = *layer.lines[1];
        if (c.layerFromLines) {
            EXPECT_EQ(layer.boundsMin.ctype, 0);
            EXPECT_EQ(layer.boundsMin.x, flat.boundsMin.x);
            EXPECT_EQ(layer.boundsMax.y, flat.boundsMax.y);
        } else {
            EXPECT_NEAR(layer.boundsMin.x, 5 * 40075016.6856 / 360, 1e-6) << "the file's bounds, flat";
            EXPECT_NEAR(layer.boundsMax.y, 6 * 40075016.6856 / 360, 1e-6);
        }
        EXPECT_EQ(layer.lines[0]->boundsMin.ctype, c.firstType) << "kept as the file gave it";
        EXPECT_EQ(layer.lines[0]->boundsMax.x, 9);
        const std::string once = cstText(layer, 1);
        CoastLayer back;
        ASSERT_EQ(loadText(back, once), 1);
        EXPECT_EQ(cstText(back, 1), once);
    }
}

// A line's bound west of the date line in another type than degrees (UTM west of its
// zone, flat metres beyond half a turn) is brought within one turn when it becomes flat,
// as its save would bring it: the layer bounds made of it then save the same each time.
TEST(CoastLayer, ABoundOfAnotherTypeFarWestComesBackAsSaved)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"UTM west of zone 1", "100\t0\t0\n3\t1\t78\n0\n"},
        {"flat beyond half a turn", "-20200000\t0\t0\n0\t24\t78\n0\n"},
        {"flat a turn and more east", "40200000\t0\t0\n0\t24\t78\n0\n"},
    };
    for (const auto& [what, bound] : cases) {
        SCOPED_TRACE(what);
        const std::string text =
            std::string("-1\n102\n2\n") + "1\t255\t0\n1\n0\t0\n0\t0\t0\n2\t24\t78\n0\n0\t0\t0\n2\t24\t78\n0\n" +
            "1\t255\t0\n1\n0\t1\n0\t0\t0\n2\t24\t78\n0\n" + bound + "0\t0\t0\n2\t24\t78\n0\n0\t0\t0\n2\t24\t78\n0\n";
        CoastLayer layer;
        ASSERT_EQ(loadText(layer, text), 1);
        const WCoord far = layer.lines[1]->boundsMax;
        EXPECT_EQ(far.ctype, 0);
        EXPECT_LE(std::fabs(far.x), 40075016.6856 / 2) << far.x;
        EXPECT_EQ(layer.boundsMax.x, std::max(0.0, far.x));
        const std::string once = cstText(layer, 1);
        CoastLayer back;
        ASSERT_EQ(loadText(back, once), 1);
        EXPECT_EQ(cstText(back, 1), once);
    }
}

TEST(CoastLayer, AStepThinsWhatIsWritten)
{
    struct Case {
        int points, step;
        std::vector<int> written;
    };
    const std::vector<Case> cases = {
        {10, 4, {0, 3, 9}},
        {10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {10, 3, {0, 3, 9}},
        {2, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points at step " + std::to_string(c.step));
        auto line = equatorLine(c.points);
        const std::string text = writeToString([&](FILE* f) { line->write(f, c.step); });
        std::string expected = "1\t0\t0\n" + std::to_string(c.written.size()) + "\n";
        for (int i : c.written) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%f\t%f\n", 0.0, i * 0.001);
            expected += buffer;
        }
        EXPECT_EQ(text.substr(0, expected.size()), expected);
    }
}

TEST(CoastLayer, TheAutomaticStepFollowsTheScale)
{
    CoastLayer layer;
    layer.autoStep = 1;
    layer.lines.push_back(equatorLine(4));
    for (const auto& [scale, step] : std::vector<std::pair<float, int>>{{1, 20}, {2, 10}, {0.5f, 55}, {3, 1}, {9, 1}}) {
        layer.update(scale, 1116);
        EXPECT_EQ(layer.step, step) << scale;
    }
    // A layer read with an automatic step takes 20; without, 1.
    const std::string text = cstText(layer, 1);
    CoastLayer fixed;
    ASSERT_EQ(loadText(fixed, text), 1);
    EXPECT_EQ(fixed.step, 1);
    CoastLayer automatic;
    automatic.autoStep = 1;
    ASSERT_EQ(loadText(automatic, text), 1);
    EXPECT_EQ(automatic.step, 20);
}

TEST(CoastLayer, PicksWithinFivePixelsOfAShownLine)
{
    TerrainRep t;  // screen = flat metres
    CoastLayer& layer = t.coast;
    auto line = std::make_unique<CoastLine>();
    line->coordType = 0;
    line->points = {CoastPoint{0, 0, 0, 0}, CoastPoint{100, 0, 0, 0}, CoastPoint{100, 100, 0, 0}};
    line->boundsFromPoints();
    layer.lines.push_back(std::move(line));
    layer.setTerrain(&t);
    layer.pickable = 1;
    auto at = [](float d) { return std::pair<float, float>(50, d); };  // above the first segment
    EXPECT_EQ(layer.pick(at(4).first, at(4).second), 1);
    EXPECT_EQ(layer.lines[0]->selected, 1);
    EXPECT_EQ(layer.pick(at(5).first, at(5).second), 0);
    EXPECT_EQ(layer.lines[0]->selected, 0);
    layer.lines[0]->hidden = 1;
    EXPECT_EQ(layer.pick(at(1).first, at(1).second), 0);
    layer.lines[0]->hidden = 0;
    layer.pickable = 0;
    EXPECT_EQ(layer.pick(at(1).first, at(1).second), 0);
}

TEST(CoastLayer, DamagedFilesLeaveTheLayerAsItWas)
{
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"negative line count", "-1\n102\n-2\n"},
        {"more points than bytes", "-1\n102\n1\n1\t0\t0\n900000\n0\t0\n"},
        {"cut short", "-1\n102\n1\n1\t0\t0\n2\n0\t0\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        CoastLayer layer;
        layer.lines.push_back(equatorLine(3));
        const std::string said = printedBy([&] { EXPECT_EQ(loadText(layer, bytes), 0); });
        EXPECT_NE(said.find("test.cst is damaged"), std::string::npos);
        EXPECT_EQ(layer.lines.size(), 1u);
    }
    CoastLayer none;
    EXPECT_EQ(none.load("/nowhere/shore.cst"), 0);
    TempDir dir;
    EXPECT_EQ(none.save((dir.path / "no" / "shore").string().c_str(), 1), 0);
    ASSERT_EQ(none.save((dir.path / "shore").string().c_str(), 1), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "shore.cst"));
}
