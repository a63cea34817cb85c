// The navigation-chart layer: its ".nav" file, the sounding grid and the depth query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "terrain/NavChartLayer.h"

using namespace terraintest;

namespace {

// One chart line, bounds, label, a class and the given objects (each its own text).
std::string chart(const std::string& chartLine, const std::vector<std::string>& objects)
{
    std::string text = chartLine + "0\t0\t1\t1\nharbour\n1\n7\t0\t3\t0\t0\n0\t0.6\t0.5\nSOUNDG\nDepths@here\n";
    text += std::to_string(objects.size()) + "\n";
    for (const std::string& o : objects)
        text += o;
    return text;
}

// A sounding object of points "x\ty\tz" (or "x\ty" for old files).
std::string soundings(const std::vector<std::string>& points, const std::string& attributes = "0\n")
{
    std::string text = "1\t2\t3\t7\t4\t5\t6\t8\n" + attributes + "4\t1\n" + std::to_string(points.size()) + "\n";
    for (const std::string& p : points)
        text += p + "\n";
    return text;
}

std::string navText(const NavChartLayer& layer)
{
    return writeToString([&](FILE* f) { layer.write(f); });
}

// The layer's file, read into back at a fixed level (else the level follows the scale),
// is written again as the layer wrote it.
void expectWrittenAgain(const NavChartLayer& layer, NavChartLayer& back)
{
    const std::string first = navText(layer);
    back.autoLevel = 0;
    ASSERT_EQ(giveChart(back, first), 1);
    EXPECT_EQ(navText(back), first);
}

}  // namespace

TEST(NavChartFile, CurrentFilesRoundTripByteForByte)
{
    const std::string attrs = "4\nDRVAL1\n1\n12\nVALSOU\n2\n3.5\nOBJNAM\n3\nNorth@pier\nODDONE\n4\n";
    const std::string text = "115\t30\n0\t0\t1\t1\n1\t1\t0\t1\n1\n" +
                             chart("0\t5\t6\t0\t1\t7\t8\n", {soundings({"0.5\t0.5\t12", "0.25\t0.75\t3"}, attrs)});
    NavChartLayer layer;
    layer.autoLevel = 0;  // else the level follows the scale
    ASSERT_EQ(giveChart(layer, text), 1);
    NavChartLayer back;
    expectWrittenAgain(layer, back);
    EXPECT_EQ(back.level, 30);
    EXPECT_EQ(back.pickable, 1);
    EXPECT_EQ(back.outlineAreas, 1);
    EXPECT_EQ(back.extraFlag, 1);
    const NavChart& c = *back.charts[0];
    EXPECT_STREQ(c.label, "harbour");
    EXPECT_EQ(c.stored[0], 5);
    EXPECT_EQ(c.stored[3], 8);
    ASSERT_EQ(c.objects[0]->attributes.size(), 4u);
    EXPECT_EQ(c.objects[0]->attributes[2].text, "North pier");
    EXPECT_EQ(c.objects[0]->attributes[3].valueType, 4) << "no value line, and the next record reads";
    EXPECT_EQ(c.objects[0]->chartClass, c.classes[0].get());
    // The bounds come from the points, not the bounds line.
    EXPECT_DOUBLE_EQ(c.boundsMin.x, 0.25);
    EXPECT_DOUBLE_EQ(c.boundsMax.y, 0.75);
}

// A point a hair below 0 prints as -0, which reads back equal to +0: the bounds of the
// points read back print as the bounds of the points written, in the charts and the layer.
TEST(NavChartFile, BoundsAtAHairBelowZeroReadBackAsWritten)
{
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> charts;  // each chart's sounding points
    } cases[] = {
        {"0, then below", {{"0\t-0.0000001\t1", "-0.0000001\t0\t2"}}},
        {"below, then 0", {{"-0.0000001\t-0.0000001\t1", "0\t0\t2"}}},
        {"all below", {{"-0.0000001\t-0.0000002\t1", "-0.0000002\t-0.0000001\t2"}}},
        {"a chart at 0, one below", {{"0\t0\t1"}, {"-0.0000001\t-0.0000001\t2"}}},
        {"a chart below, one at 0", {{"-0.0000001\t-0.0000001\t1"}, {"0\t0\t2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "115\t30\n0\t0\t1\t1\n1\t1\t0\t1\n" + std::to_string(c.charts.size()) + "\n";
        for (const auto& points : c.charts)
            text += chart("0\t5\t6\t0\t1\t7\t8\n", {soundings(points)});
        NavChartLayer layer;
        layer.autoLevel = 0;
        ASSERT_EQ(giveChart(layer, text), 1);
        NavChartLayer back;
        expectWrittenAgain(layer, back);
    }
}

// The count checks take the fewest bytes a record can be written in: a file of the
// smallest records still reads back.
TEST(NavChartFile, TheSmallestRecordsReadBack)
{
    const std::string text = "115\t20\n0\t0\t1\t1\n0\t0\t1\t1\n1\n"
                             "0\t0\t0\t0\t1\t0\t0\n0\t0\t1\t1\nx\n1\n1\t0\t0\t0\t0\n0\t0\t0\nA\nB\n"
                             "2\n0\t0\t0\t0\t0\t1\t2\t0\n0\n0\t0\n0\t0\t0\t0\t0\t1\t2\t0\n0\n0\t0\n";
    NavChartLayer layer;
    layer.autoLevel = 0;
    ASSERT_EQ(giveChart(layer, text), 1);
    ASSERT_EQ(layer.charts.size(), 1u);
    EXPECT_EQ(layer.charts[0]->classes.size(), 1u);
    ASSERT_EQ(layer.charts[0]->objects.size(), 2u);
    NavChartLayer back;
    expectWrittenAgain(layer, back);
}

TEST(NavChartFile, OlderVersionsReadByTheirGates)
{
    struct Case {
        const char* name;
        std::string text;
        int level, pickable, outline, stipple;
        float z;
    };
    const std::string six = "0\t0\t0\t1\t0\t0\n";
    const std::string seven = "0\t0\t0\t1\t0\t0\t0\n";
    const std::vector<Case> cases = {
        {"version 0", "50\n0\t0\t1\t1\n1\n" + chart(six, {soundings({"0.5\t0.5"})}), 50, 0, 0, 1, 0},
        {"111", "111\t4\n0\t0\t1\t1\n1\n" + chart(six, {soundings({"0.5\t0.5"})}), 4, 0, 0, 1, 0},
        {"113", "113\t4\n0\t0\t1\t1\n1\t7\n1\n" + chart(six, {soundings({"0.5\t0.5\t9"})}), 4, 1, 1, 1, 9},
        {"114", "114\t4\n0\t0\t1\t1\n1\t0\t0\n1\n" + chart(seven, {soundings({"0.5\t0.5\t9"})}), 4, 1, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavChartLayer layer;
        layer.autoLevel = 0;
        ASSERT_EQ(giveChart(layer, c.text), 1);
        EXPECT_EQ(layer.level, c.level);
        EXPECT_EQ(layer.pickable, c.pickable);
        EXPECT_EQ(layer.outlineAreas, c.outline) << "any value but 0 is 1";
        EXPECT_EQ(layer.stippleLines, c.stipple);
        const NavChart& chart = *layer.charts[0];
        EXPECT_EQ(chart.outlineAreas, 1);
        EXPECT_FLOAT_EQ(chart.objects[0]->rings[0].worldPoints[0].z, c.z);
    }
}

TEST(NavChartFile, SoundingsLandInTheirCellsTheMaximumEdgeIncluded)
{
    NavChartLayer layer;
    ASSERT_EQ(giveChart(layer, "115\t1\n0\t0\t0\t0\n0\t0\t1\t1\n1\n" +
                                   chart("0\t0\t0\t0\t1\t0\t0\n",
                                         {soundings({"0\t0\t1", "1\t1\t2", "0.5\t0.5\t3", "1\t0.05\t4"})})),
              1);
    const NavChart& c = *layer.charts[0];
    auto depthAt = [&](int row, int column) {
        const auto& cell = c.soundingGrid[row][column];
        return cell.size() == 1 ? cell[0]->z : -1.0f;
    };
    EXPECT_FLOAT_EQ(depthAt(0, 0), 1) << "the minimum corner";
    EXPECT_FLOAT_EQ(depthAt(9, 9), 2) << "the maximum corner, held to the last cell";
    EXPECT_FLOAT_EQ(depthAt(5, 5), 3) << "the centre";
    EXPECT_FLOAT_EQ(depthAt(0, 9), 4) << "row from y, column from x";
    // A chart whose soundings have no extent puts them in cell 0.
    NavChartLayer flat;
    ASSERT_EQ(giveChart(flat, "115\t1\n0\t0\t0\t0\n0\t0\t1\t1\n1\n" +
                                  chart("0\t0\t0\t0\t1\t0\t0\n", {soundings({"2\t3\t5", "2\t3\t6"})})),
              1);
    EXPECT_EQ(flat.charts[0]->soundingGrid[0][0].size(), 2u);
    EXPECT_FLOAT_EQ(flat.altitudeAt(WCoord(2, 3, 0, 2)), -5);
    // A chart without points keeps the open bounds and an empty grid.
    NavChartLayer empty;
    ASSERT_EQ(giveChart(empty, "115\t1\n0\t0\t0\t0\n0\t0\t1\t1\n1\n" + chart("0\t0\t0\t0\t1\t0\t0\n", {})), 1);
    EXPECT_DOUBLE_EQ(empty.charts[0]->boundsMin.x, 999999999);
    EXPECT_DOUBLE_EQ(empty.charts[0]->boundsMax.y, -999999999);
}

TEST(NavChartLayer, DepthsFromTheSoundingsOfTheFirstShownChart)
{
    // Chart A: 0..10 degrees with soundings at the corners and one at (5.1, 5.1) in cell
    // (5, 5); chart B overlaps it from 5 to 12 and lies deeper.
    const std::string a = chart("0\t0\t0\t0\t1\t0\t0\n",
                                {soundings({"0\t0\t10", "10\t10\t20", "0\t10\t30", "10\t0\t40", "5.1\t5.1\t50"})});
    const std::string b = chart("0\t0\t0\t0\t1\t0\t0\n", {soundings({"5\t5\t100", "12\t12\t100"})});
    NavChartLayer layer;
    ASSERT_EQ(giveChart(layer, "115\t1\n0\t0\t2\t2\n0\t0\t1\t1\n2\n" + a + b), 1);
    struct Case {
        const char* name;
        WCoord point;
        float depth;
        int noData;
    };
    const std::vector<Case> cases = {
        {"on a sounding", WCoord(5.1f, 5.1f, 0, 2), -50, 0},
        {"half a degree from the only sounding of its cell: third pass", WCoord(5.1f, 5.1f + 0.5, 0, 2), -50, 0},
        {"nothing within 0.4 in the cell", WCoord(5.9, 5.9, 0, 2), 0, 0},
        {"the first chart of two that hold the point", WCoord(5.01, 5.01, 0, 2), -50, 0},
        {"only the second chart", WCoord(12, 12, 0, 2), -100, 0},
        {"outside every chart", WCoord(13, 13, 0, 2), 0, 1},
        {"the maximum corner", WCoord(10, 10, 0, 2), -20, 0},
        {"a flat point", WCoord(5.2 * 40075016.6856 / 360, 5.1 * 40075016.6856 / 360, 0, 0), -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(layer.altitudeAt(c.point), c.depth);
        EXPECT_EQ(layer.noData, c.noData);
    }
    // Weighted by the inverse square of u: two soundings 0.1 and 0.2 degrees away.
    NavChartLayer two;
    ASSERT_EQ(giveChart(two, "115\t1\n0\t0\t1\t1\n0\t0\t1\t1\n1\n" +
                                 chart("0\t0\t0\t0\t1\t0\t0\n",
                                       {soundings({"0\t0\t0", "5\t5.3\t10", "5\t5.4\t20", "10\t10\t0"})})),
              1);
    const double w1 = 1 / (0.01 * 0.01), w2 = 1 / (0.04 * 0.04);
    EXPECT_NEAR(two.altitudeAt(WCoord(5, 5.2, 0, 2)), -(10 * w1 + 20 * w2) / (w1 + w2), 1e-3);
    // Hiding the only chart that holds a point leaves no data there.
    layer.charts[0]->hidden = 1;
    EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(1, 1, 0, 2)), 0);
    EXPECT_EQ(layer.noData, 1);
}

TEST(NavChartLayer, TheLevelFollowsTheScaleAndTheFilledSettingInverts)
{
    NavChartLayer layer;
    ASSERT_EQ(giveSoundingChart(layer, WCoord(0, 0, 0, 2), WCoord(1, 1, 0, 2), -5), 1);
    layer.update(1, 1116);
    EXPECT_EQ(layer.level, 20);
    layer.update(0.5f, 1116);
    EXPECT_EQ(layer.level, 60);
    layer.setFilledAreas(0);
    EXPECT_EQ(layer.outlineAreas, 1);
    EXPECT_EQ(layer.charts[0]->outlineAreas, 1);
    layer.setFilledAreas(1);
    EXPECT_EQ(layer.charts[0]->outlineAreas, 0);
}

TEST(NavChartFile, DamagedFilesLeaveTheLayerAsItWas)
{
    const std::string good = soundingChartText(WCoord(0, 0, 0, 2), WCoord(1, 1, 0, 2), 5);
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"negative chart count", "115\t1\n0\t0\t0\t0\n0\t0\t1\t1\n-1\n"},
        {"more rings than bytes", good.substr(0, good.find("4\t1\n")) + "4\t99999999\n"},
        {"a negative point count", good.substr(0, good.find("121\n")) + "-4\n"},
        {"cut short", good.substr(0, good.size() - 20)},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        NavChartLayer layer;
        ASSERT_EQ(giveChart(layer, good), 1);
        const std::string said = printedBy([&] { EXPECT_EQ(giveChart(layer, bytes), 0); });
        EXPECT_NE(said.find("test chart is damaged"), std::string::npos);
        EXPECT_EQ(layer.charts.size(), 1u);
        EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(0.5, 0.5, 0, 2)), 5);
    }
    TempDir dir;
    NavChartLayer layer;
    EXPECT_EQ(layer.load((dir.path / "none.nav").string().c_str()), 0);
    ASSERT_EQ(layer.save((dir.path / "sea").string().c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "sea.nav"));
    EXPECT_STREQ(layer.filePath, (dir.path / "sea").string().c_str());
}
