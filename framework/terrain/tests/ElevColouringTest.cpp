// Palettes, the colour rule, the screen raster and relief shading of the elevation
// layer on a terrain whose 100 x 100 window shows 100 x 100 flat metres; the point
// sets' palettes; the tile files of the grids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "dbmodel/Database.h"
#include "terrain/ElevLayer.h"
#include "terrain/ElevPointSet.h"
#include "terrain/PaletteEdit.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

using Rgb = std::array<int, 3>;

// Drops a pixel's skip flag and height, so that a colour can be compared with a literal in one
// EXPECT_EQ.
Rgb rgbOf(const ElevPixel& p) { return {p.red, p.green, p.blue}; }

// Copies the stop heights into a vector, so that a whole palette is compared in one check and a
// failure prints both lists.
std::vector<int> heightsOf(const DArray<ElevColourStop>& palette)
{
    std::vector<int> out;
    for (int i = 0; i < palette.count; ++i)
        out.push_back(palette.items[i]->height);
    return out;
}

// A terrain (screen = world metres) with one 100 x 100 grid over (x0, 0)-(x0 + 100, 100),
// heights by cell.
class ElevRaster : public ::testing::Test {
protected:
    // Builds a grid with 1 metre between cells, so 100 x 100 metres give 100 x 100 cells. Row i
    // runs along x and column j along y. The height rule is a plain function pointer, so a lambda
    // passed here cannot capture anything.
    ElevGrid& addGrid(double x0, int (*height)(int i, int j))
    {
        EXPECT_EQ(elev.addGeneratedGrid(WCoord(x0, 0, 0, 0), WCoord(x0 + 100, 100, 0, 0), 1), 1);
        // The grid just generated is the last in the layer's list, which also holds when a test
        // adds several.
        ElevGrid& grid = *elev.grids.items[elev.grids.count - 1];
        for (int i = 0; i < grid.cells.rows; ++i)
            for (int j = 0; j < grid.cells.columns; ++j)
                grid.cells.table[i][j].height = static_cast<std::int16_t>(height(i, j));
        // The heights were written straight into the cells, so the grid's own range is refreshed
        // first and the layer's bounds after it.
        grid.updateHeightRange();
        elev.recomputeBounds();
        return grid;
    }
    // Asks the layer's own colour rule for the expected colour, under its current smoothing
    // setting. Shading tests can then compare a raster pixel with a height and a factor instead of
    // with fixed numbers.
    Rgb landColour(std::int16_t h, float factor = 1)
    {
        std::uint8_t out[3] = {};
        elev.colourOf(out, elev.landPalette.stops(), h, factor);
        return {out[0], out[1], out[2]};
    }

    TerrainRep terrain;
    // A reference into the terrain's own layer, not a second layer. It has to stay declared after
    // terrain, because members are initialised in the order of their declaration.
    ElevLayer& elev = terrain.elev;
};

}  // namespace

// Calls colourOf directly, with no terrain or raster. With smoothing off a height takes the colour
// of the first stop at or above it; with smoothing on it is interpolated between its two
// neighbours. Outside the palette the nearest end stop gives the colour.
TEST(ElevColouring, ColoursOfHeightsByCase)
{
    struct Case {
        std::int16_t smooth;
        std::int16_t height;
        bool water;
        // Multiplies each colour part after the stop or the interpolation has been worked out; 1
        // leaves the colour as it is.
        float factor;
        Rgb expected;
    };
    // For 150 with smoothing, the stops are (0, 154, 255) at 100 and (0, 255, 158) at 200. Halfway
    // gives green 204.5 and blue 206.5, cut to 204 and 206. With factor 0.5 the unsmoothed colour
    // (0, 255, 158) becomes (0, 127, 79), as 127.5 is cut and not rounded.
    const std::vector<Case> cases = {
        {0, 150, false, 1, {0, 255, 158}},    // the stop at or above it
        {1, 150, false, 1, {0, 204, 206}},    // between the stops of 100 and 200
        {0, 3000, false, 1, {255, 0, 0}},     // above the last stop
        {1, 3000, false, 1, {255, 0, 0}},     //
        {0, -2000, true, 1, {0, 0, 255}},     // below the first
        {1, -2000, true, 1, {0, 0, 255}},     // the first stop has none before it
        {1, 100, false, 1, {0, 154, 255}},    // on a stop
        {1, -75, true, 1, {0, 65, 255}},      // between -100 and -50
        {0, 150, false, 0.5f, {0, 127, 79}},  // darkened and truncated
        {1, 0, false, 0.25f, {0, 28, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.smooth) + " " + std::to_string(c.height));
        ElevLayer layer;
        layer.smoothColours = c.smooth;
        // Starts from values that no case expects, so a part that colourOf failed to write would
        // show up.
        std::uint8_t out[3] = {1, 2, 3};
        layer.colourOf(out, c.water ? layer.waterPalette.stops() : layer.landPalette.stops(), c.height, c.factor);
        EXPECT_EQ((Rgb{out[0], out[1], out[2]}), c.expected);
    }
    ElevLayer layer;
    // Emptied after its stops were made. The next call of stops() must hand back the empty palette
    // and not install the defaults again, or the last check would see a colour.
    layer.landPalette.stops().clear();
    std::uint8_t out[3] = {1, 2, 3};
    layer.colourOf(out, layer.landPalette.stops(), 10, 1);
    EXPECT_EQ((Rgb{out[0], out[1], out[2]}), (Rgb{1, 2, 3})) << "an empty palette leaves the colour alone";
}

// The step between stops is the range divided by the number of stops, 5 for water and 13 for land.
// Land from 100 to 500 has a step of 400 / 13 = 30.77, so its stops are 100, 130, 161 and so on,
// with fractions cut off. The last water stop is held at 0: from -20000 to -100 the step is 3980,
// and the fifth stop is 0 rather than -4080.
TEST(ElevColouring, PaletteRangesSpreadOneSideAndLeaveTheOther)
{
    const std::vector<int> water = {-1000, -500, -100, -50, 0};
    const std::vector<int> land = {0, 100, 200, 500, 700, 900, 1000, 1200, 1500, 1800, 2000, 2200, 2500};
    struct Case {
        const char* what;
        float low, high;
        int side;
        std::vector<int> water, land;
    };
    // Very small ranges come out with stops 2 apart: -3 to 0 starts at -10, which is 5 stops of 2
    // below 0. Where the range has nothing on the side asked for, that side gets its default
    // heights back.
    const std::vector<Case> cases = {
        {"small water range", -3, 0, -1, {-10, -8, -6, -4, 0}, land},
        {"small land range", 0.1f, 13, 1, water, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
        {"land range given high to low",
         500,
         100,
         1,
         water,
         {100, 130, 161, 192, 223, 253, 284, 315, 346, 376, 407, 438, 469}},
        {"water range given high to low", -100, -20000, -1, {-20000, -16020, -12040, -8060, 0}, land},
        {"land range below 0 starts at 0",
         -50,
         2600,
         1,
         water,
         {0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400}},
        {"water beyond 16 bits saturates", -1e9f, 0, -1, {-32768, -32768, -32768, -32768, 0}, land},
        {"no water below 0", 5, 10, -1, water, land},
        {"no land above 0", -5, -1, 1, water, land},
        {"side 0 only restores", -500, 500, 0, water, land},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElevLayer layer;
        // One stop on each side gets an odd height before the call. If -7 or 7 is still there
        // afterwards, that palette was left alone; if it is gone, the palette was restored or
        // spread again.
        layer.waterPalette.stops().items[0]->height = -7;
        layer.landPalette.stops().items[1]->height = 7;
        layer.setPaletteRange(c.low, c.high, c.side);
        const std::vector<int> keptWater = {-7, -500, -100, -50, 0};
        const std::vector<int> keptLand = {0, 7, 200, 500, 700, 900, 1000, 1200, 1500, 1800, 2000, 2200, 2500};
        // Side 1 must leave the water palette as marked, and side -1 the land palette. Side 0
        // touches both, so neither mark survives it.
        EXPECT_EQ(heightsOf(layer.waterPalette.stops()), c.side == 1 ? keptWater : c.water);
        EXPECT_EQ(heightsOf(layer.landPalette.stops()), c.side == -1 ? keptLand : c.land);
    }

    // The water range, then the land range: the land range leaves the water stops be.
    ElevLayer layer;
    layer.setPaletteRange(-3, 0, -1);
    layer.setPaletteRange(0.1f, 13, 1);
    EXPECT_EQ(heightsOf(layer.waterPalette.stops()), (std::vector<int>{-10, -8, -6, -4, 0}));

    // From the layer's height extremes.
    layer.minCorner.z = -250;
    // With extremes of -250 and 2600 the water step is 250 / 5 = 50 and the land step 2600 / 13 =
    // 200. Each side ends at 0, so the water stops do not depend on the highest point.
    layer.maxCorner.z = 2600;
    layer.autoPalette();
    EXPECT_EQ(heightsOf(layer.waterPalette.stops()), (std::vector<int>{-250, -200, -150, -100, 0}));
    EXPECT_EQ(layer.landPalette.stops().items[1]->height, 200);
    layer.maxCorner.z = 1300;
    // Only the land side is worked out again: 1300 / 13 = 100 puts its second stop at 100.
    layer.autoPaletteSide(1);
    EXPECT_EQ(layer.landPalette.stops().items[1]->height, 100);
    layer.minCorner.z = -500;
    // Now the water side alone: 500 / 5 = 100, so the second stop lies 100 above -500.
    layer.autoPaletteSide(-1);
    EXPECT_EQ(layer.waterPalette.stops().items[1]->height, -400);
}

// The default stops are made at the first look at a palette: what it then holds and
// counts is what stops made with the layer and at every reset would give.
TEST(ElevColouring, DefaultStopsMadeAtTheFirstLookAreThoseMadeAtOnce)
{
    // The model to compare with: it fills both palettes when it is constructed and again at each
    // reset, without waiting for a look.
    struct Eager {
        DArray<ElevColourStop> water, land;
        Eager() { install(0); }
        // Negative sides mean water, positive ones land, and 0 meets both conditions. Clearing
        // before appending matters for the counters too, since the comparison covers changes and
        // capacity as well as the stops.
        void install(int side)
        {
            if (side <= 0) {
                water.clear();
                appendStops(water, kDefaultWaterStops);
            }
            if (side >= 0) {
                land.clear();
                appendStops(land, kDefaultLandStops);
            }
        }
    };
    using Step = void (*)(ElevLayer&, Eager&);
    // Resets the layer without calling stops(), so a layer nobody has looked at yet stays that
    // way.
    const Step defaults = [](ElevLayer& l, Eager& e) {
        l.installDefaultPalette(0);
        e.install(0);
    };
    // Only the layer is touched here, because the model already holds its stops.
    const Step look = [](ElevLayer& l, Eager&) { (void)l.waterPalette.stops(), (void)l.landPalette.stops(); };
    const Step waterDefaults = [](ElevLayer& l, Eager& e) {
        l.installDefaultPalette(-1);
        e.install(-1);
    };
    // Edits the third land stop through the pending copies and commits them. The model makes the
    // same copy, change and takeover with the bare list functions, so that its land counters move
    // in step with the layer's.
    const Step landEdited = [](ElevLayer& l, Eager& e) {
        l.beginPaletteEdit();
        l.pendingLand.items[2]->red = 9;
        l.commitPaletteEdit();
        DArray<ElevColourStop> pending;
        copyStops(e.land, pending);
        pending.items[2]->red = 9;
        takeStops(pending, e.land);
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"a new layer", {}},
        {"defaults again before a look", {defaults}},
        {"defaults twice before a look", {defaults, defaults}},
        {"defaults after a look", {look, defaults}},
        {"water defaults only", {waterDefaults}},
        {"an edit, then water defaults", {landEdited, waterDefaults}},
        {"an edit, then all defaults", {landEdited, defaults}},
    };
    // Compares the bookkeeping as well as the stops, so making the stops late must leave no trace
    // in changes or capacity. The fatal check on count comes first, because the loop indexes both
    // lists up to the wanted count.
    const auto same = [](const DArray<ElevColourStop>& got, const DArray<ElevColourStop>& want) {
        ASSERT_EQ(got.count, want.count);
        EXPECT_EQ(got.changes, want.changes);
        EXPECT_EQ(got.capacity, want.capacity);
        for (int i = 0; i < want.count; ++i)
            EXPECT_EQ(std::memcmp(got.items[i], want.items[i], sizeof(ElevColourStop)), 0) << "stop " << i;
    };
    for (const auto& [what, steps] : cases) {
        SCOPED_TRACE(what);
        ElevLayer layer;
        Eager eager;
        for (Step s : steps)
            s(layer, eager);
        // For the cases without a look step, these calls are the first look and make the stops.
        // They therefore have to come after all the steps have run.
        same(layer.waterPalette.stops(), eager.water);
        same(layer.landPalette.stops(), eager.land);
    }
}

// Covers the edit cycle of begin, change and commit or discard, and then the setters that act only
// under certain conditions.
TEST(ElevColouring, PaletteEditsAndSettings)
{
    ElevLayer layer;
    layer.beginPaletteEdit();
    ASSERT_EQ(layer.pendingWater.count, 5);
    ASSERT_EQ(layer.pendingLand.count, 13);
    layer.pendingLand.items[0]->red = 99;
    EXPECT_EQ(layer.landPalette.stops().items[0]->red, 0) << "the edit works on copies";
    // An emptied pending palette means no change for that side. The commit below takes the 13 land
    // stops but keeps the 5 water stops.
    layer.pendingWater.clear();
    layer.commitPaletteEdit();
    EXPECT_EQ(layer.landPalette.stops().items[0]->red, 99);
    EXPECT_EQ(layer.landPalette.stops().count, 13);
    EXPECT_EQ(layer.pendingLand.count, 0);
    EXPECT_EQ(layer.waterPalette.stops().count, 5) << "an empty edit leaves its palette";
    // The discard path: the copies are dropped without a commit.
    layer.beginPaletteEdit();
    layer.clearPendingPalettes();
    EXPECT_EQ(layer.pendingWater.count + layer.pendingLand.count, 0);

    // The setter acts on a change of the flag. Flag 0 to 1 takes height 0, 1 to 1 ignores the 5,
    // and 1 to 0 takes the 5.
    layer.setHiddenHeight(1, 0);
    layer.setHiddenHeight(1, 5);
    EXPECT_EQ(layer.hideHeight, 1);
    EXPECT_EQ(layer.hiddenHeight, 0) << "a new value under the same flag is not taken";
    layer.setHiddenHeight(0, 5);
    EXPECT_EQ(layer.hiddenHeight, 5);

    // While tile bitmaps are shown, hiding and shading cannot be switched on and the raster is not
    // resized. The flag is set before the setters are called because they look at it.
    layer.useTileBitmaps = 1;
    layer.setHiddenHeight(1, 9);
    layer.setShading(1);
    layer.setShadeIntensity(0.5f);
    EXPECT_EQ(layer.hideHeight, 0);
    EXPECT_EQ(layer.shading, 0);
    EXPECT_EQ(layer.shadeIntensity, 0.5f) << "the intensity is taken while tiles are shown";
    EXPECT_EQ(layer.resizeRaster(4, 4), 0);
    EXPECT_EQ(layer.raster.rows, 0);
}

TEST_F(ElevRaster, CellsOverNoGridTakeTheBackgroundOfTheDatabase)
{
    // The grid begins at x = 1000, far outside the 100 metre window, so no raster cell has a grid
    // under it.
    addGrid(1000, [](int, int) { return 150; });
    elev.update(1, kLayerUpdate);
    ASSERT_EQ(elev.raster.rows, 100);
    ASSERT_EQ(elev.raster.columns, 100);
    // Two opposite corners and one inner cell. Each is marked as skipped, has height 0 and takes
    // the light grey used while the terrain has no database.
    for (const ElevPixel& p : {elev.raster.table[0][0], elev.raster.table[99][99], elev.raster.table[40][70]}) {
        EXPECT_EQ(rgbOf(p), (Rgb{0xEE, 0xEE, 0xEE}));
        EXPECT_EQ(p.skip, 1);
        EXPECT_EQ(p.height, 0);
    }
    Database db;
    // 0x336699 splits into 0x99 for red, 0x66 for green and 0x33 for blue. Three different parts
    // make a swapped order visible.
    db.options.backColour = 0x336699;  // red in the low byte
    terrain.database = &db;
    elev.rebuildRaster();
    EXPECT_EQ(rgbOf(elev.raster.table[10][20]), (Rgb{0x99, 0x66, 0x33}));
    // The database is a local variable and the terrain belongs to the fixture, which outlives it.
    // Without this the terrain would be left pointing at a destroyed object.
    terrain.database = nullptr;
}

TEST_F(ElevRaster, ARasterCellPerStepPixelsShowsEachHalfOfAGridOnItsSide)
{
    // Rows run along x, so the lower half of x is at 150 and the upper half at 3000, above the
    // last land stop. With smoothing off, as in a new layer, 150 takes the colour of the stop at
    // 200.
    addGrid(0, [](int i, int) { return i < 50 ? 150 : 3000; });
    // Two pixels for each raster cell turn the 100 pixel window into 50 x 50 raster cells.
    elev.rasterStep = 2;
    elev.update(1, kLayerUpdate);
    ASSERT_EQ(elev.raster.rows, 50);
    ASSERT_EQ(elev.raster.columns, 50);
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 50; ++j) {
            const ElevPixel& p = elev.raster.table[i][j];
            EXPECT_EQ(p.skip, 0);
            // Raster row 25 starts at pixel 50, right where the heights change, so its colour is
            // left unchecked. Its cells must still not be skipped.
            if (i <= 24) {
                EXPECT_EQ(rgbOf(p), (Rgb{0, 255, 158})) << i << ", " << j;
            } else if (i >= 26) {
                EXPECT_EQ(rgbOf(p), (Rgb{255, 0, 0})) << i << ", " << j;
            }
        }
    }
    EXPECT_EQ(elev.raster.table[3][4].height, 150);

    // A step below 1, as a damaged file can give, is one pixel a cell.
    elev.rasterStep = 0;
    elev.update(1, kLayerUpdate);
    EXPECT_EQ(elev.raster.rows, 100);
    EXPECT_EQ(elev.raster.columns, 100);

    // Cells of the hidden height are left out, keeping the colour they had.
    elev.setHiddenHeight(1, 3000);
    // No update is called in between: setting the hidden height refreshes the raster by itself.
    // Row 80 lies in the half at 3000, row 10 in the half at 150.
    EXPECT_EQ(elev.raster.table[80][10].skip, 1);
    EXPECT_EQ(elev.raster.table[80][10].height, 0);
    EXPECT_EQ(rgbOf(elev.raster.table[80][10]), (Rgb{255, 0, 0}));
    EXPECT_EQ(elev.raster.table[10][10].skip, 0);

    // The land palette colours a height of 0.
    ElevLayer& layer = elev;
    // Marks the water stop at 0 with a red of 9. Both palettes have a stop at 0, so a red of 0 in
    // the pixel shows that the land palette was used.
    layer.waterPalette.stops().items[layer.waterPalette.stops().count - 1]->red = 9;
    // The hidden height is still 3000, so cells that now have height 0 are drawn.
    layer.setHeights(0, nullptr);
    layer.rebuildRaster();
    EXPECT_EQ(rgbOf(layer.raster.table[10][10]), (Rgb{0, 115, 255}));

    // The corners on the screen.
    const ElevGrid& grid = *elev.grids.items[0];
    // Corner 1 is the one with the highest x and y, and corner 2 has the highest x and the lowest
    // y. The window shows metres one to one, so the screen values equal the world values.
    EXPECT_FLOAT_EQ(grid.screenCorners[1][0], 100);
    EXPECT_FLOAT_EQ(grid.screenCorners[1][1], 100);
    EXPECT_FLOAT_EQ(grid.screenCorners[2][1], 0);
    EXPECT_NEAR(grid.screenDiagonal, 100 * std::sqrt(2.0), 1e-4);
}

TEST_F(ElevRaster, AFlatGridLitAboveItsSouthWestCornerIsBrightestThere)
{
    ElevGrid& grid = addGrid(0, [](int, int) { return 100; });
    elev.update(1, kLayerUpdate);
    // Switching shading on works out the cells' shades and the raster's colours at once; no update
    // follows before the checks.
    elev.setShading(1);
    const ElevCell* const* c = grid.cells.table;
    EXPECT_EQ(c[0][0].shade, 255) << "the light straight above";
    // All heights are equal, so only the distance from the light makes a difference: cell 98 is
    // darker than 50, and 50 darker than 10.
    EXPECT_LT(c[98][98].shade, c[50][50].shade);
    EXPECT_LT(c[50][50].shade, c[10][10].shade);
    EXPECT_LT(c[98][98].shade, 255);
    EXPECT_EQ(c[99][99].shade, 255) << "the last row and column keep their shade";
    const Rgb full = landColour(100);
    EXPECT_EQ(rgbOf(elev.raster.table[0][0]), full);
    // A shaded pixel is the palette colour times shade / 255, so the factor comes from the cell
    // that lies under the pixel.
    EXPECT_EQ(rgbOf(elev.raster.table[98][98]), landColour(100, c[97][97].shade / 255.0f))
        << "raster 98 is over cell 97";

    // Beyond the byte's range either way, the shade is clamped.
    elev.setShadeIntensity(1e30f);
    EXPECT_EQ(c[50][50].shade, 255);
    elev.setShadeIntensity(-1);
    EXPECT_EQ(c[50][50].shade, 0);
    // Back to the normal intensity, so that what follows depends on the shading switch alone.
    elev.setShadeIntensity(1);

    elev.setShading(0);
    // Samples every seventh cell and stops short of the last row and column, which were at 255
    // even with shading on.
    for (int i = 0; i < 99; i += 7)
        for (int j = 0; j < 99; j += 7)
            EXPECT_EQ(c[i][j].shade, 255);
    EXPECT_EQ(rgbOf(elev.raster.table[98][98]), full);
}

// The point set's palette holds 11 stops in a single list with no water side, and it is
// interpolated without any smoothing switch. At 25, halfway between greens 84 and 163, the result
// of 123.5 is cut to 123.
TEST(ElevSetPalette, SpreadingAndTheColourRule)
{
    HgtGridSet set;
    // The defaults: 25 lies between (0, green 84) and (50, green 163).
    EXPECT_EQ(set.paletteGreen(25), 123);
    EXPECT_EQ(set.paletteBlue(25), 218);
    EXPECT_EQ(set.paletteRed(-500), 0) << "below the first stop";
    EXPECT_EQ(set.paletteBlue(-500), 255);
    EXPECT_EQ(set.paletteRed(5000), 255) << "above the last stop";
    EXPECT_EQ(set.paletteGreen(5000), 0);

    set.addGrid();
    HgtGrid& grid = *set.members.items[0];
    ASSERT_EQ(grid.samples.alloc(1, 2), 1);
    grid.samples.table[0][0].height = 0;
    grid.samples.table[0][1].height = 1100;
    // The samples were set by hand, and spreading works from the height range, so the range is
    // refreshed first.
    grid.updateHeightRange();

    // The step is 1100 / 11 = 100, so the last stop sits at 1000, one step below the highest
    // sample.
    set.spreadPalette();
    std::vector<float> heights;
    for (int i = 0; i < set.palette.count; ++i)
        heights.push_back(set.palette.items[i]->height);
    EXPECT_EQ(heights, (std::vector<float>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));

    // Spreading moves the stops but keeps their colours. Height 0 now falls on the first stop,
    // with green 0, where the default palette gave it 84; 1100 lies above the last stop and takes
    // its red.
    set.colourAll();
    EXPECT_EQ(grid.samples.table[0][1].red, 255);
    EXPECT_EQ(grid.samples.table[0][0].green, 0);

    // A flat set: every stop at one height, and no line between them.
    grid.samples.table[0][1].height = 0;
    grid.updateHeightRange();
    // A range of 0 gives a step of 0, so all stops land on height 0. Interpolating between two of
    // them would divide by zero; the colour of the first stop is expected instead.
    set.spreadPalette();
    EXPECT_EQ(set.palette.items[10]->height, 0);
    EXPECT_EQ(set.paletteRed(0), 0);
    EXPECT_EQ(set.paletteGreen(0), 0);
    EXPECT_EQ(set.paletteBlue(0), 255);

    // Edits, and an empty palette.
    set.beginPaletteEdit();
    // The first stop is at 0 after the spreading, so a height of -1 lies below it and shows its
    // blue directly.
    set.pendingPalette.items[0]->blue = 7;
    set.commitPaletteEdit();
    EXPECT_EQ(set.paletteBlue(-1), 7);
    // Clearing the set empties its palette as well, and an empty palette gives 0. The defaults
    // come back only when they are asked for.
    set.clear();
    EXPECT_EQ(set.paletteGreen(25), 0);
    set.installDefaultPalette();
    EXPECT_EQ(set.palette.count, 11);
}

// A tile lies in a folder named after the elevation file without its extension, under the grid's
// name plus .bmp. The name keeps an extension of its own, as n45_e6.dt0 does. A name that is empty
// or holds a slash of either kind gives an empty path, and so does a layer without a file.
TEST(ElevTiles, TilePathsStayInTheTileFolder)
{
    struct Case {
        const char* file;
        const char* grid;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"/data/alps.elev", "n45_e6.dt0", "/data/alps/n45_e6.dt0.bmp"},
        {"maps\\alps.elev", "n45_e6", "maps\\alps/n45_e6.bmp"},
        {"alps.elev", "cell", "alps/cell.bmp"},
        {"/data/alps.elev", "../../etc/x", ""},
        {"/data/alps.elev", "a/b", ""},
        {"/data/alps.elev", "a\\b", ""},
        {"/data/alps.elev", "", ""},
        {"", "cell", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.grid);
        ElevLayer layer;
        std::snprintf(layer.filePath, sizeof layer.filePath, "%s", c.file);
        // The layer is passed in because the tile folder comes from its file path.
        ElevGrid grid(nullptr, &layer);
        grid.setName(c.grid);
        EXPECT_EQ(grid.tilePath(), c.path);
    }
}

TEST(ElevTiles, DeletingTilesRemovesTheirFilesOnly)
{
    TempDir dir;
    const auto folder = dir.path / "alps";
    spill(folder / "one.bmp", "BM");
    spill(folder / "two.bmp", "BM");
    spill(folder / "other.bmp", "BM");
    // This file sits next to the tile folder, exactly where the name ../victim would lead from
    // inside it.
    spill(dir.path / "victim.bmp", "BM");
    ElevLayer layer;
    std::snprintf(layer.filePath, sizeof layer.filePath, "%s", (dir.path / "alps.elev").string().c_str());
    // Two grids with tiles, one whose name points out of the folder, and one without a tile. The
    // file other.bmp belongs to no grid, so it must survive, and the folder with it.
    for (const char* name : {"one", "two", "../victim", "absent"}) {
        auto* grid = new ElevGrid(nullptr, &layer);
        grid->setName(name);
        ASSERT_EQ(layer.grids.add(grid), 1);
    }
    EXPECT_EQ(layer.grids.items[3]->deleteTile(), -1) << "no such file";
    // Switched on beforehand so that the last check can see deleteTiles turn it off again.
    layer.useTileBitmaps = 1;
    layer.deleteTiles();
    EXPECT_FALSE(std::filesystem::exists(folder / "one.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "two.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.bmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "victim.bmp"));
    EXPECT_EQ(layer.useTileBitmaps, 0);
}
