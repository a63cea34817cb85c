// Editing, sampling and generation of elevation grids: spikes, raising, profiles,
// generated and optimised grids, random points, copies, fills and moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "foundation/Random.h"
#include "terrain/ElevLayer.h"

using namespace terraintest;

namespace {

// A generated grid of 100 m cells over the box, its heights set to h.
ElevGrid& generated(ElevLayer& layer, const WCoord& a, const WCoord& b, int h, float cell = 100)
{
    // The new grid is taken from the end of the list, so the helper also serves a layer that
    // already holds grids. The reference points into that layer, which must outlive it.
    EXPECT_EQ(layer.addGeneratedGrid(a, b, cell), 1);
    ElevGrid& grid = *layer.grids.items[layer.grids.count - 1];
    grid.fill(static_cast<float>(h));
    return grid;
}

// The draws a seeded source hands out, in order.
std::vector<int>& draws()
{
    // One list is shared by the tests of this program part, because nextDraw takes no arguments
    // and so cannot be handed a list of its own.
    static std::vector<int> list;
    return list;
}

// The list must not be empty, since front() on an empty vector is undefined. A test queues at
// least as many numbers as the code will draw while this source is set.
int nextDraw()
{
    const int v = draws().front();
    draws().erase(draws().begin());
    return v;
}

}  // namespace

TEST(ElevGrid, SpikesBetweenAgreeingNeighboursAreFlattened)
{
    // The field middle is the height expected of line[1] once removeSpikes has run with the
    // threshold; line[0] and line[2] must come through unchanged.
    struct Case {
        const char* name;
        std::vector<int> line;  // three posts along a row, then along a column
        int threshold;
        int middle;
    };
    // In the first case 100 and 101 differ by 1 and 130 stands far above them, so the middle
    // becomes 100.5, cut to 100. In the pit the mean is -20.5 and gives -20, not -21: the cut goes
    // toward zero.
    const std::vector<Case> cases = {
        {"a spike takes the truncated mean", {100, 130, 101}, 5, 100},
        {"neighbours that differ by 2 keep it", {100, 130, 102}, 5, 130},
        {"a step below the threshold is kept", {100, 103, 101}, 5, 103},
        {"a pit is filled", {-20, -90, -21}, 5, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same three heights are laid once along a row and once along a column, so that each
        // pass is seen to do the flattening by itself.
        for (int alongColumns = 0; alongColumns < 2; ++alongColumns) {
            SCOPED_TRACE(alongColumns ? "second pass, along a column" : "first pass, along a row");
            ElevGrid grid(nullptr, nullptr);
            grid.rows = grid.columns = 3;
            ASSERT_EQ(grid.allocate(3, 3), 1);
            // The line runs through the middle; around it no two neighbours agree.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    grid.cells.table[i][j].height = static_cast<std::int16_t>(1000 * (3 * i + j));
            // With i = j = 1 the filler gives the middle neighbours of 3000 and 5000 along its
            // row, 1000 and 7000 along its column. Whichever pair the line doesn't replace is
            // therefore too far apart to trigger the other pass.
            auto post = [&](int k) -> ElevCell& {
                return alongColumns ? grid.cells.table[k][1] : grid.cells.table[1][k];
            };
            for (int k = 0; k < 3; ++k)
                post(k).height = static_cast<std::int16_t>(c.line[k]);
            grid.removeSpikes(c.threshold);
            EXPECT_EQ(post(1).height, c.middle);
            EXPECT_EQ(post(0).height, c.line[0]) << "edges are kept";
            EXPECT_EQ(post(2).height, c.line[2]);
            EXPECT_EQ(grid.cells.table[0][0].height, 0);
        }
    }
}

TEST(ElevGrid, RaisingPullsTowardTheTargetAndFadesToTheRadius)
{
    struct Case {
        const char* name;
        int row;  // of a cell on the centre's column
        int height;
    };
    // The rise over the 400 m to the target follows sin((1 - distance / radius) * pi / 2). At 500
    // m that is sin(pi / 4) * 400 + 100 = 382.8, stored as 382; at 900 m it is 162.6, stored as
    // 162; at the radius it is nothing.
    const std::vector<Case> cases = {
        {"at the centre", 10, 500},
        {"500 m away", 15, static_cast<int>(std::sin(M_PI / 4) * 400 + 100)},
        {"900 m away", 19, static_cast<int>(std::sin(M_PI / 20) * 400 + 100)},
        {"1000 m away", 20, 100},
        {"beyond", 25, 100},
    };
    const WCoord a(200000, 300000, 0, 0), b(203000, 303000, 0, 0);
    // Cell (10, 10) stands at a + 1000 m in x and y (cell convention).
    const WCoord flatCentre(a.x + 1000, a.y + 1000, 0, 0);
    // The ctype is 0 for flat metres and 2 for geodetic degrees. The same place is given in both,
    // so raising has to cope with a centre that isn't in the grid's own coordinates.
    for (const WCoord& centre : {flatCentre, flatCentre.convertedTo(2)}) {
        SCOPED_TRACE(centre.ctype == 2 ? "geodetic centre" : "flat centre");
        // Raising changes the heights, so each centre starts from a fresh layer at 100 m.
        ElevLayer layer;
        ElevGrid& grid = generated(layer, a, b, 100);
        EXPECT_EQ(layer.raiseAll(500, 1000, centre), 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // On the sphere a metre of the flat plane is a little shorter here.
            EXPECT_NEAR(grid.cells.table[c.row][10].height, c.height, centre.ctype == 2 ? 2 : 0);
        }
        EXPECT_FLOAT_EQ(grid.maxHeight, 500);
        EXPECT_DOUBLE_EQ(layer.maxCorner.z, 500) << "bounds recomputed";
    }
    ElevLayer layer;
    ElevGrid& grid = generated(layer, a, b, 100);
    // Even the cell at distance 0 from the centre keeps its height when the radius is 0.
    grid.raiseAround(500, 0, flatCentre);
    EXPECT_EQ(grid.cells.table[10][10].height, 100) << "no radius, no change";
}

TEST(ElevGrid, ProfilesSampleEveryStepAlongTheGreatCircle)
{
    ElevLayer layer;
    // Heights rise by 1 m per 100 m eastward.
    ElevGrid& grid = generated(layer, WCoord(100000, 200000, 0, 0), WCoord(110000, 201000, 0, 0), 0);
    // The first index runs eastward, so a sampled height names the row it came from and can be
    // checked as a row number.
    for (int i = 0; i < grid.cells.rows; ++i)
        for (int j = 0; j < grid.cells.columns; ++j)
            grid.cells.table[i][j].height = static_cast<std::int16_t>(i);
    const WCoord from(100050, 200500, 0, 0);
    const WCoord east = *from.projectGeo(M_PI / 2, 0, 2500);
    struct Case {
        const char* name;
        WCoord to;
        float step;
        bool array;
        std::vector<int> samples;
    };
    // The number of samples is the distance over the step, cut to a whole number: 2500 / 1000
    // gives 2, at 0 and 1000 m, and the end point is not sampled. Lookup scales by rows - 1, so
    // 300 m from the west edge is 99 * 300 / 10000 = 2.97, row 2 and not 3.
    const std::vector<Case> cases = {
        {"a step below 1", east, 0.5f, false, {}},
        {"a step longer than the distance", east, 3000, true, {}},
        {"two and a half steps", east, 1000, true, {0, 10}},
        {"ten steps", east, 250, true, {0, 2, 5, 7, 10, 12, 15, 17, 20, 22}},
        {"up to a spacing past the edge, then off the grid",
         *from.projectGeo(M_PI / 2, 0, 20000),
         5000,
         true,
         {0, 50, 99, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 shows that profile writes the count even when it takes no sample.
        int count = -1;
        const auto samples = layer.profile(from, c.to, c.step, count);
        // A step below 1 gives no array at all, while a step longer than the distance gives an
        // array with no samples. A caller must look at the count and not just at the pointer.
        EXPECT_EQ(samples != nullptr, c.array);
        ASSERT_EQ(count, static_cast<int>(c.samples.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(samples[i], c.samples[i]) << "sample " << i;
    }
    int count = 0;
    layer.profile(from, *from.projectGeo(M_PI / 2, 0, 20000), 5000, count);
    EXPECT_EQ(layer.notFound, 1) << "as the last sample left it";
}

TEST(ElevGrid, GeneratedGridsAreNamedByTheirPlaceInTheList)
{
    ElevLayer layer;
    generated(layer, WCoord(0, 0, 0, 0), WCoord(1000, 500, 0, 0), 0);
    const ElevGrid& first = *layer.grids.items[0];
    EXPECT_STREQ(first.name, "generated");
    // Rows divide the x extent and columns the y extent: 1000 / 100 = 10 and 500 / 100 = 5.
    EXPECT_EQ(first.rows, 10);
    EXPECT_EQ(first.columns, 5);
    EXPECT_EQ(first.latSpacing, 300);
    EXPECT_DOUBLE_EQ(first.corners[2].x, 1000);
    EXPECT_DOUBLE_EQ(first.corners[2].y, 0);
    EXPECT_DOUBLE_EQ(first.corners[3].x, 0);
    EXPECT_DOUBLE_EQ(first.corners[3].y, 500);
    EXPECT_EQ(first.cells.table[9][4].shade, 255);
    // Set away from 1 so that the check below can see that adding a grid puts it back.
    layer.rasterStep = 5;
    // Geodetic corners and a cell size in degrees: rows still run west to east.
    generated(layer, WCoord(45, 6, 0, 2), WCoord(46, 8, 0, 2), 0, 0.5f);
    const ElevGrid& second = *layer.grids.items[1];
    EXPECT_STREQ(second.name, "generated_2");
    EXPECT_EQ(second.rows, 4) << "2 degrees of longitude";
    EXPECT_EQ(second.columns, 2) << "1 degree of latitude";
    // The corners were given in degrees but are stored flat, hence the conversion back before they
    // are compared.
    EXPECT_EQ(second.corners[1].ctype, 0);
    EXPECT_NEAR(second.corners[2].convertedTo(2).x, 45, 1e-9) << "south-east";
    EXPECT_NEAR(second.corners[2].convertedTo(2).y, 8, 1e-9);
    EXPECT_EQ(layer.rasterStep, 1);
    generated(layer, WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), 0);
    EXPECT_STREQ(layer.grids.items[2]->name, "generated_3");

    // NaN needs its own case because it compares false with everything, so a plain test for size
    // <= 0 would let it through.
    for (float size : {0.0f, -5.0f, NAN}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(layer.addGeneratedGrid(WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), size), 0);
        EXPECT_EQ(layer.grids.count, 3);
    }
}

TEST(ElevGrid, OptimizingKeepsTheHeightsAtTheFirstGridsDensity)
{
    ElevLayer layer;
    // 1201 posts over one degree each way, heights rising eastward one metre a post.
    auto* grid = new ElevGrid(nullptr, &layer);
    grid->rows = grid->columns = 1201;
    ASSERT_EQ(grid->allocate(1201, 1201), 1);
    // Geodetic coordinates hold the latitude in x and the longitude in y; corner 0 is the
    // south-west and corner 1 the north-east.
    grid->corners[0] = WCoord(45, 6, 0, 2).convertedTo(0);
    grid->corners[1] = WCoord(46, 7, 0, 2).convertedTo(0);
    for (int i = 0; i < 1201; ++i)
        for (int j = 0; j < 1201; ++j)
            grid->cells.table[i][j].height = static_cast<std::int16_t>(i);
    layer.grids.add(grid);
    // A later grid over the north-east quarter of the box at 5000 m wins there.
    generated(layer, WCoord(45.5, 6.5, 0, 2), WCoord(45.75, 6.75, 0, 2), 5000, 0.0005f);

    // Both corners are the same place, so the box has no extent and both grids must survive.
    WCoord point(45.3, 6.3, 0, 2), same = point;
    layer.optimize(point, same);
    EXPECT_EQ(layer.grids.count, 2) << "a box without a cell changes nothing";

    // These are variables and not temporaries because optimize writes the converted corners back
    // into them.
    WCoord sw(45.25, 6.25, 0, 2), ne(45.75, 6.75, 0, 2);
    layer.optimize(sw, ne);
    EXPECT_EQ(sw.ctype, 0) << "the corners are converted in place";
    ASSERT_EQ(layer.grids.count, 1);
    const ElevGrid& out = *layer.grids.items[0];
    EXPECT_STREQ(out.name, "optimized");
    // Half a degree at the first grid's 1201 posts a degree is 600.5, cut to 600. The finer
    // spacing of the later grid doesn't count.
    EXPECT_EQ(out.rows, 600);
    EXPECT_EQ(out.columns, 600);
    // This one must stop the test, as the loops below index the table up to 595.
    ASSERT_EQ(out.cells.rows, 600);
    int checked = 0;
    // Every seventh post is checked, 86 each way and 7396 in all.
    for (int k = 0; k < 600; k += 7) {
        for (int l = 0; l < 600; l += 7) {
            const double lon = 6.25 + 0.5 * k / 600;
            const double lat = 45.25 + 0.5 * l / 600;
            const int h = out.cells.table[k][l].height;
            // The margin of 0.002 degrees is a little over two posts. Posts nearer to the edge of
            // the 5000 m grid are left unchecked, since rounding decides which grid answers there.
            if (lat > 45.502 && lon > 6.502 && lat < 45.748 && lon < 6.748) {
                EXPECT_EQ(h, 5000) << k << ", " << l;
            } else if (lat < 45.498 || lon < 6.498) {
                EXPECT_NEAR(h, (lon - 6) * 1201, 2) << k << ", " << l;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 7000);
    EXPECT_FLOAT_EQ(out.maxHeight, 5000);
    EXPECT_DOUBLE_EQ(layer.maxCorner.z, 5000);

    ElevLayer empty;
    empty.optimize(sw, ne);
    EXPECT_EQ(empty.grids.count, 0);
}

TEST(ElevGrid, RandomPointsDrawGridRowAndColumnFromTheSeededSource)
{
    ElevLayer layer;
    generated(layer, WCoord(0, 0, 0, 0), WCoord(1000, 1000, 0, 0), 1);
    ElevGrid& second = generated(layer, WCoord(5000, 0, 0, 0), WCoord(6000, 500, 0, 0), 0);
    second.cells.table[3][4].height = 77;
    // The draws pick grid 1, row 3 and column 4, which stand at x = 5000 + 3 * 100 and y = 4 *
    // 100.
    draws() = {7, 13, 9};  // grid 7 % 2, row 13 % 10, column 9 % 5
    randSetSource(nextDraw);
    // Every field starts with a value the call must replace.
    WCoord out(1, 1, 1, 2);
    EXPECT_EQ(layer.randomPoint(out), 1);
    // The source is taken out again before anything else can draw from the emptied list.
    randSetSource(nullptr);
    EXPECT_TRUE(draws().empty()) << "three draws";
    EXPECT_EQ(out.ctype, 0);
    EXPECT_DOUBLE_EQ(out.x, 5300);
    EXPECT_DOUBLE_EQ(out.y, 400);
    EXPECT_DOUBLE_EQ(out.z, 0) << "the post under the place, not the cell drawn";
    // The height is the post under that place: (9 * 300 / 1000, 4 * 400 / 500) = (2, 3).
    second.cells.table[2][3].height = 55;
    randSetSource(nextDraw);
    draws() = {1, 3, 4};
    EXPECT_EQ(layer.randomPoint(out), 1);
    randSetSource(nullptr);
    EXPECT_DOUBLE_EQ(out.z, 55);

    ElevLayer none;
    EXPECT_EQ(none.randomPoint(out), 0);
    // A grid without cells gives no point and divides by nothing.
    auto* bare = new ElevGrid(nullptr, &none);
    none.grids.add(bare);
    randSetSource(nextDraw);
    // A single number is queued, for the choice of the grid: the call must give up before it draws
    // a row or a column.
    draws() = {0};
    EXPECT_EQ(none.randomPoint(out), 0);
    randSetSource(nullptr);
}

TEST(ElevGrid, BoxCopiesFillsAndMoves)
{
    ElevLayer layer;
    ElevGrid& target = generated(layer, WCoord(0, 0, 0, 0), WCoord(1000, 1000, 0, 0), 0);
    ElevLayer other;
    ElevGrid& source = generated(other, WCoord(300, 300, 0, 0), WCoord(500, 500, 0, 0), 42);
    // Only the source cells inside the box (its south-west quarter) are copied, each to
    // its own place and the three cells after it.
    source.copyInto(target, WCoord(300, 300, 0, 0), WCoord(399, 399, 0, 0));
    EXPECT_EQ(target.cells.table[3][3].height, 42);
    EXPECT_EQ(target.cells.table[4][4].height, 42);
    // The source cell at (400, 400) lies outside the box. Had it been copied, its spread would
    // have reached this cell.
    EXPECT_EQ(target.cells.table[5][5].height, 0);
    EXPECT_EQ(target.cells.table[2][3].height, 0);

    layer.setHeights(9, "generated");
    EXPECT_EQ(target.cells.table[3][3].height, 9);
    layer.setHeights(8, "absent");
    EXPECT_EQ(target.cells.table[3][3].height, 9);
    layer.setGridHeights(-7.9f, 0);
    EXPECT_EQ(target.cells.table[0][0].height, -7) << "truncated toward zero";
    // Index 1 equals the count and -1 lies below the list; both are ignored.
    layer.setGridHeights(5, 1);
    layer.setGridHeights(5, -1);
    EXPECT_EQ(target.cells.table[0][0].height, -7);
    // With a null name no grid has to match, and the heights are set all the same.
    layer.setHeights(3, nullptr);
    EXPECT_EQ(target.cells.table[9][9].height, 3);

    target.moveBy(10.5f, -20);
    EXPECT_DOUBLE_EQ(target.corners[0].x, 10.5);
    EXPECT_DOUBLE_EQ(target.corners[1].y, 980);
    EXPECT_DOUBLE_EQ(target.corners[2].x, 1000) << "corners 2 and 3 stay";
    // The extent between corners 0 and 1 is kept: 1000 m each way puts corner 1 at (1100, 1200).
    target.moveTo(WCoord(100, 200, 0, 0));
    EXPECT_DOUBLE_EQ(target.corners[0].x, 100);
    EXPECT_DOUBLE_EQ(target.corners[1].x, 1100);
    EXPECT_DOUBLE_EQ(target.corners[1].y, 1200);
    const WCoord ne = WCoord(1, 1, 0, 2);
    target.setNorthEast(ne);
    EXPECT_NEAR(target.corners[1].x, ne.convertedTo(0).x, 1e-6);
    // The grid was moved directly and not through the layer, so the layer's bounds are brought up
    // to date before the whole layer is moved.
    layer.recomputeBounds();
    layer.moveAllTo(WCoord(-5000, -6000, 0, 0));
    EXPECT_NEAR(layer.grids.items[0]->corners[0].x, -5000, 0.01);
    EXPECT_NEAR(layer.minCorner.y, -6000, 0.2);
}
