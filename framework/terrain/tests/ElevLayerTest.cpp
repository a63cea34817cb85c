// The elevation layer: the cell under a point, the bounds of its grids, the import by
// extension, the grid list and what a copy of the layer, and of its terrain, takes over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/ElevLayer.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// 10 x 10 posts over 900 m by 900 m from (x0, y0): post spacing 100 m; post (i, j) holds
// height 100 i + j.
ElevGrid* addPostGrid(ElevLayer& layer, double x0, double y0, const char* name, int offset = 0)
{
    // No test that calls this helper deletes the grid. It goes into the layer's list, and the
    // returned pointer serves for further set-up such as hiding or deselecting.
    auto* grid = new ElevGrid(nullptr, &layer);
    grid->setName(name);
    grid->rows = grid->columns = 10;
    grid->allocate(10, 10);
    // The corners lie on the first and last posts, not on outer cell edges: ten posts leave nine
    // intervals, and 900 / 9 gives the 100 m spacing.
    grid->corners[0] = WCoord(x0, y0, 0, 0);
    grid->corners[1] = WCoord(x0 + 900, y0 + 900, 0, 0);
    // The first index follows x and the second y, so a height names its post: 304 is 300 m east
    // and 400 m north of the first one. An offset moves the whole range, -3000 giving -3000 to
    // -2091.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            grid->cells.table[i][j].height = static_cast<std::int16_t>(100 * i + j + offset);
    // The heights were written straight into the table, so the range is refreshed only once they
    // are all in place.
    grid->updateHeightRange();
    layer.grids.add(grid);
    return grid;
}

// Who an import reached.
std::vector<std::string>& reached()
{
    // The trace lambda captures nothing, so the names need static storage that it and the tests
    // both reach. They outlive a single test, which is why the scope below clears them.
    static std::vector<std::string> names;
    return names;
}

// Installs the import trace for the lifetime of one object, so that it is also removed when an
// assertion leaves a test early. Copying is forbidden because the end of a copy would switch the
// trace off while the first object still relies on it.
class ImportTraceScope {
public:
    ImportTraceScope()
    {
        reached().clear();
        ElevLayer::importTrace = [](const char* reader) { reached().push_back(reader); };
    }
    ImportTraceScope(const ImportTraceScope&) = delete;
    ImportTraceScope& operator=(const ImportTraceScope&) = delete;
    // Resets to null rather than to an earlier callback, so these scopes must not be nested: the
    // end of an inner one would silence the outer one.
    ~ImportTraceScope() { ElevLayer::importTrace = nullptr; }
};

}  // namespace

TEST(ElevLayer, CellUnderAPointByCase)
{
    // A geodetic point well inside post (3, 4) of a grid at 45 N, 6 E.
    const WCoord origin = WCoord(45, 6, 0, 2).convertedTo(0);
    // 310 / 100 and 420 / 100 are nearest to 3 and 4, hence height 304. Both lie well away from
    // the half-way line between posts, so small conversion errors cannot change the answer.
    const WCoord flatPoint(origin.x + 310, origin.y + 420, 0, 0);
    // The last argument of a WCoord, like that of convertedTo, selects the system: 0 flat, 1
    // geocentric, 2 geodetic, 3 UTM.
    const WCoord geoPoint = flatPoint.convertedTo(2);
    struct Case {
        const char* name;
        // A std::function rather than a plain function pointer, because the later cases capture
        // the origin by reference. The origin outlives the table, so those references stay valid.
        std::function<void(ElevLayer&)> build;
        WCoord point;
        int found;
        int height;
    };
    // Spacing decides the edge cases: 50 m west is half a step and still counts as row 0, giving
    // height 3 for column 3, while 150 m is outside. At x = 1000 the index would be 10, one past
    // the last row.
    const std::vector<Case> cases = {
        {"empty layer", [](ElevLayer&) {}, WCoord(0, 0, 0, 0), 0, 0},
        {"the later of two overlapping grids",
         [](ElevLayer& l) {
             addPostGrid(l, 0, 0, "a");
             // Both grids have post (1, 1) under the point, with heights 101 and 5101, so the
             // result shows which one answered.
             addPostGrid(l, 0, 0, "b", 5000);
         },
         WCoord(100, 100, 0, 0), 1, 5101},
        {"a hidden later grid lets the earlier answer",
         [](ElevLayer& l) {
             addPostGrid(l, 0, 0, "a");
             addPostGrid(l, 0, 0, "b", 5000)->hidden = 1;
         },
         WCoord(100, 100, 0, 0), 1, 101},
        {"the north-east corner is the last post", [](ElevLayer& l) { addPostGrid(l, 0, 0, "a"); },
         WCoord(900, 900, 0, 0), 1, 909},
        {"half a spacing west is row 0", [](ElevLayer& l) { addPostGrid(l, 0, 0, "a"); }, WCoord(-50, 300, 0, 0), 1, 3},
        {"one and a half spacings west is no cell", [](ElevLayer& l) { addPostGrid(l, 0, 0, "a"); },
         WCoord(-150, 300, 0, 0), 0, 0},
        {"past the north-east corner is no cell", [](ElevLayer& l) { addPostGrid(l, 0, 0, "a"); },
         WCoord(1000, 100, 0, 0), 0, 0},
        {"flat point", [&](ElevLayer& l) { addPostGrid(l, origin.x, origin.y, "a"); }, flatPoint, 1, 304},
        {"its geodetic equivalent", [&](ElevLayer& l) { addPostGrid(l, origin.x, origin.y, "a"); }, geoPoint, 1, 304},
        {"its UTM equivalent", [&](ElevLayer& l) { addPostGrid(l, origin.x, origin.y, "a"); }, geoPoint.convertedTo(3),
         1, 304},
        {"its geocentric equivalent", [&](ElevLayer& l) { addPostGrid(l, origin.x, origin.y, "a"); },
         geoPoint.convertedTo(1), 1, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElevLayer layer;
        c.build(layer);
        layer.notFound = 1 - c.found;  // the opposite of what the query must leave
        EXPECT_EQ(layer.cellAt(c.point) != nullptr, c.found == 1);
        // A point without a cell has altitude 0, the same as real ground at height 0. The altitude
        // alone therefore cannot tell a miss, and the cell pointer is checked as well.
        EXPECT_FLOAT_EQ(layer.altitudeAt(c.point), static_cast<float>(c.height));
        EXPECT_EQ(layer.notFound, 1 - c.found);
    }
}

TEST(ElevLayer, BoundsCoverTheVisibleGridsAndTheHeightsOfAll)
{
    ElevLayer layer;
    // The axes swap between the systems: geodetic x is the latitude and y the longitude, while
    // flat x runs east and y north. The checks below therefore compare a longitude with flat x and
    // a latitude with flat y.
    const WCoord a = WCoord(45, 6, 0, 2).convertedTo(0);
    const WCoord b = WCoord(46, 8, 0, 2).convertedTo(0);
    addPostGrid(layer, a.x, a.y, "west");
    // Heights here run from -3000 to -2091 and in the west grid from 0 to 909, so the expected
    // minimum can come only from this grid and the maximum only from the other.
    ElevGrid* east = addPostGrid(layer, b.x, b.y, "east", -3000);
    east->hidden = 1;
    layer.recomputeBounds();
    EXPECT_NEAR(layer.minCorner.convertedTo(2).x, 45, 1e-5);
    EXPECT_NEAR(layer.maxCorner.convertedTo(2).y, WCoord(a.x + 900, 0, 0, 0).convertedTo(2).y, 1e-5)
        << "the hidden grid is out of the latitudes and longitudes";
    EXPECT_EQ(layer.minCorner.ctype, 0);
    EXPECT_DOUBLE_EQ(layer.minCorner.z, -3000) << "but its heights count";
    EXPECT_DOUBLE_EQ(layer.maxCorner.z, 909);
    EXPECT_FLOAT_EQ(layer.minLatitude(), 45);
    // The expected value leaves flat x at 0, which relies on the latitude depending on flat y
    // alone. The longitude check above does the same with y.
    EXPECT_FLOAT_EQ(layer.maxLatitude(), static_cast<float>(WCoord(0, a.y + 900, 0, 0).convertedTo(2).x));

    // Without a visible grid the start values of the degrees are what gets converted.
    layer.shiftHidden(1);
    layer.recomputeBounds();
    // The minimum starts huge and the maximum hugely negative so that the first visible grid
    // replaces both. With none, the pair stays inverted, minimum above maximum.
    EXPECT_FLOAT_EQ(layer.minLongitude(), 1e9f);
    EXPECT_FLOAT_EQ(layer.maxLatitude(), -1e9f);
    EXPECT_DOUBLE_EQ(layer.minCorner.x, WCoord(1e9, 1e9, 0, 2).convertedTo(0).x);
    EXPECT_DOUBLE_EQ(layer.maxCorner.y, WCoord(-1e9, -1e9, 0, 2).convertedTo(0).y);
    EXPECT_DOUBLE_EQ(layer.minCorner.z, -3000);
    layer.clear();
    layer.recomputeBounds();
    // With no grids at all the heights keep their start values too, again inverted. Code that
    // reads the bounds of an empty layer must expect this.
    EXPECT_DOUBLE_EQ(layer.minCorner.z, 999999999.0);
    EXPECT_DOUBLE_EQ(layer.maxCorner.z, -999999999.0);
}

TEST(ElevLayer, ImportsGoToTheReaderOfTheirExtensionAndAlwaysRecomputeTheBounds)
{
    ImportTraceScope trace;
    struct Case {
        std::string path;
        const char* reader;
        int result;
    };
    // The extension is matched without regard to case and must belong to the last path component:
    // the dot in "such.dem/x" does not count. The dted reader takes dt0 to dt5, and dt6 already
    // falls through to none.
    const std::vector<Case> cases = {
        {"/no/such/a.dem", "dem", -1},  // the DEM reader answers -1 for a file it cannot open
        {"/no/such/a.HGT", "hgt", 0},
        {"/no/such/a.Asc", "asc", 0},
        {"/no/such/n45_e6.dt0", "dted", 0},
        {"/no/such/n45_e6.dt1", "dted", 0},
        {"/no/such/x.Dt2", "dted", 0},
        {"/no/such/x.dt3", "dted", 0},
        {"/no/such/x.dt4", "dted", 0},
        {"/no/such/x.DT5", "dted", 0},
        {"/no/such/x.dt6", "none", 0},
        {"/no/such/x.txt", "none", 0},
        {"/no/such/elev", "none", 0},
        {"/no/such.dem/x", "none", 0},
        {"/no/such/x.elev", "elev", 0},
        {fixturePath("elev_105.elev"), "elev", 1},
        {fixturePath("elev_102.ELEV"), "elev", 0},  // no such file: the case is only the extension's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ElevLayer layer;
        addPostGrid(layer, 1000, 2000, "kept");
        // Corners that fit no case: the kept grid starts at x = 1000, so a 7 left in place shows
        // that the bounds were not recomputed.
        layer.minCorner = layer.maxCorner = WCoord(7, 7, 7, 0);
        // The trace scope spans the whole loop, so the names of the previous case must go before
        // each import.
        reached().clear();
        EXPECT_EQ(layer.importFile(c.path.c_str()), c.result);
        EXPECT_EQ(reached(), std::vector<std::string>{c.reader});
        EXPECT_EQ(layer.grids.count, 1) << "a failed import keeps the grid; the file holds one";
        // A reference layer with the expected contents, whose bounds are computed by a direct
        // call. A failed import must match the kept grid, a successful one the grid read from the
        // file.
        ElevLayer same;
        addPostGrid(same, 1000, 2000, "kept");
        if (c.result > 0) {
            EXPECT_STREQ(layer.grids.items[0]->name, "v105 grid");
            same.grids.clear();
            same.readElev(c.path.c_str());
        }
        same.recomputeBounds();
        EXPECT_DOUBLE_EQ(layer.minCorner.x, same.minCorner.x);
        EXPECT_DOUBLE_EQ(layer.maxCorner.z, same.maxCorner.z) << "recomputed, not those of the file";
    }
}

TEST(ElevLayer, GridListOperations)
{
    ElevLayer layer;
    ElevGrid* a = addPostGrid(layer, 0, 0, "alpha");
    ElevGrid* b = addPostGrid(layer, 5000, 0, "beta", 1000);
    ElevGrid* c = addPostGrid(layer, 10000, 0, "alpha", 2000);
    EXPECT_EQ(layer.findGrid("alpha"), a) << "the first of that name";
    EXPECT_EQ(layer.findGrid("Alpha"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(layer.findGrid(nullptr), nullptr);

    // The counter is compared with its value before the removal, because adding the three grids
    // may already have moved it.
    const int changes = layer.grids.changes;
    // Removal by name takes the first match only: of the two grids called alpha, a goes while b
    // and c stay, b moving up to index 0.
    EXPECT_EQ(layer.removeGrid("alpha"), 1);
    EXPECT_EQ(layer.grids.count, 2);
    EXPECT_EQ(layer.grids.items[0], b);
    EXPECT_EQ(layer.grids.changes, changes + 1);
    EXPECT_DOUBLE_EQ(layer.minCorner.z, 1000) << "bounds recomputed";
    EXPECT_EQ(layer.removeGrid("gamma"), 0);
    // Two grids are left, so index 2 is just past the end. It is refused with 0, like a negative
    // index, and the list stays as it is.
    EXPECT_EQ(layer.removeGridAt(2), 0);
    EXPECT_EQ(layer.removeGridAt(-1), 0);
    EXPECT_EQ(layer.removeGrid(a), 0) << "already gone";
    EXPECT_EQ(layer.removeGrid(c), 1);
    EXPECT_EQ(layer.removeGridAt(0), 1);
    EXPECT_EQ(layer.grids.count, 0);

    // Every grid is made selected, so releasing the flagged ones empties the layer.
    addPostGrid(layer, 0, 0, "one");
    // Clearing the flag is what spares this grid: one and three keep theirs and are deleted.
    addPostGrid(layer, 0, 0, "two")->selected = 0;
    addPostGrid(layer, 0, 0, "three");
    layer.deleteFlagged();
    ASSERT_EQ(layer.grids.count, 1);
    EXPECT_STREQ(layer.grids.items[0]->name, "two");

    // The shift is relative and not a switch: 0 + 2 - 1 leaves 1, so the grid is still hidden
    // after one step back.
    layer.shiftHidden(2);
    layer.shiftHidden(-1);
    EXPECT_EQ(layer.grids.items[0]->hidden, 1);
    std::snprintf(layer.filePath, sizeof layer.filePath, "%s", "/a.elev");
    layer.rasterStep = 4;
    layer.clear();
    EXPECT_EQ(layer.hasData(), 0);
    EXPECT_STREQ(layer.filePath, "");
    EXPECT_EQ(layer.rasterStep, 4) << "settings stay";
    EXPECT_EQ(layer.landPalette.stops().count, 13) << "palettes stay";
}

TEST(ElevLayer, ACopyTakesTheSettingsAndDefaultPalettesButNoGrids)
{
    ElevLayer source;
    addPostGrid(source, 0, 0, "a");
    source.hiddenHeight = 7;
    source.hideHeight = 1;
    source.shading = 1;
    source.smoothColours = 1;
    source.shadeIntensity = 0.5f;
    source.lightHeight = 300;
    source.rasterStep = 3;
    source.reservedSetting = 9;
    source.lightPosition = 0.25f;
    source.useTileBitmaps = 1;
    // An emptied palette tells the two outcomes apart: copied stops would give a count of 0,
    // default ones give 5.
    source.waterPalette.stops().clear();
    std::snprintf(source.filePath, sizeof source.filePath, "%s", "/a.elev");

    ElevLayer target;  // holds its own defaults and a grid: nothing of them may leak
    addPostGrid(target, 0, 0, "old");
    // A leftover entry in the target, which the copy has to drop along with the old grid.
    target.pendingLand.add(new ElevColourStop);
    source.copyTo(target);
    EXPECT_EQ(target.grids.count, 0);
    EXPECT_EQ(target.pendingLand.count, 0);
    EXPECT_EQ(target.waterPalette.stops().count, 5) << "defaults, not the source's stops";
    EXPECT_EQ(target.landPalette.stops().count, 13);
    EXPECT_EQ(target.hiddenHeight, 7);
    EXPECT_EQ(target.hideHeight, 1);
    EXPECT_EQ(target.shading, 1);
    EXPECT_EQ(target.smoothColours, 1);
    EXPECT_FLOAT_EQ(target.shadeIntensity, 0.5f);
    EXPECT_FLOAT_EQ(target.lightHeight, 300);
    EXPECT_EQ(target.rasterStep, 3);
    EXPECT_EQ(target.reservedSetting, 9);
    EXPECT_FLOAT_EQ(target.lightPosition, 0) << "not copied";
    EXPECT_EQ(target.useTileBitmaps, 0);
    EXPECT_STREQ(target.filePath, "");
}

TEST(ElevLayer, ACloneOfATerrainReadsTheElevationFileAgain)
{
    // Declared first and so destroyed last: the file must still exist when the clone reads it
    // again.
    TempDir dir;
    const std::string path = (dir.path / "alps.elev").string();
    {
        // The terrain that writes the file is gone before the load, so the heights checked later
        // can come only from the file.
        TerrainRep made;
        made.elev.addGeneratedGrid(WCoord(100000, 200000, 0, 0), WCoord(101000, 201000, 0, 0), 100);
        made.elev.setHeights(640, nullptr);
        ASSERT_EQ(made.elev.writeElev(path.c_str()), 1);
    }
    TerrainRep t;
    t.elev.hidden = 1;
    ASSERT_EQ(slotLoad(t.elev, path.c_str(), kElevPlace), 1);
    EXPECT_STREQ(t.elev.displayName, "alps.elev");
    TerrainRep* copy = t.clone();
    // Fatal on purpose, since the next line indexes the first grid.
    ASSERT_EQ(copy->elev.grids.count, 1);
    EXPECT_NE(copy->elev.grids.items[0], t.elev.grids.items[0]) << "grids of its own";
    EXPECT_STREQ(copy->elev.filePath, path.c_str());
    EXPECT_EQ(copy->elev.hidden, 1);
    // The altitude is still answered although the hidden flag of the layer itself is set; hiding a
    // single grid, by contrast, takes it out of the lookup.
    EXPECT_FLOAT_EQ(copy->getAltitude(WCoord(100500, 200500, 0, 0)), 640);
    EXPECT_EQ(copy->elev.waterPalette.stops().count, 5);
    // The clone belongs to the caller.
    delete copy;
    t.clearLayers();
    EXPECT_EQ(t.elev.hasData(), 0);
}
