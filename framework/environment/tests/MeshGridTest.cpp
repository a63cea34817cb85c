// The mesh grid: building, linking and walking the cells, finding the cell under a
// point and the nearest border cell, the neighbour toward a heading, and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshMgr.h"
#include "environment/MeshRep.h"
#include "environment/ReadLimits.h"

namespace {

// A 12 x 8 grid of 8 m cells over (0, 64) - (96, 0): cw = ch = 8, a power of two.
struct Grid {
    // The corners are top left and bottom right, so row 0 lies at y = h and rows count downward.
    // The result of buildCells is dropped here: a size or kind that gives no grid still yields a
    // Grid, and the test asks the mesh itself.
    explicit Grid(int kind = kPathCells, float size = 8, double w = 96, double h = 64)
        : mesh(WCoord(0, h, 0, 0), WCoord(w, 0, 0, 0), nullptr)
    {
        // Kind and size must stand before buildCells, which takes the cell layout and the counts
        // from them.
        mesh.cellKind = kind;
        mesh.cellSize = size;
        mesh.buildCells(1);
    }
    MeshCell* at(int c, int r) const { return mesh.getCell(c, r, 1); }
    // The cast holds only for a grid of kPathCells. Outside the grid the result is null.
    PathCell* path(int c, int r) const { return static_cast<PathCell*>(at(c, r)); }
    MeshRep mesh;
};

}  // namespace

// The whole part is taken toward zero, and one is added only if the remainder is at least 0.5. So
// -0.6 gives 0 and -1.5 gives -1, and -1.2 gives -1, where adding a half and then truncating would
// give 0.
TEST(MeshGrid, RoundingHalfUpGoesTowardZeroFirst)
{
    struct Case {
        double value;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.5, 1}, {0.49, 0}, {1.5, 2}, {2.4999, 2}, {-0.5, 0}, {-0.6, 0}, {-1.5, -1}, {-1.2, -1}, {3.0, 3}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfUp(c.value), c.expected);
    }
}

TEST(MeshGrid, SizesCentresAndLinks)
{
    struct Case {
        const char* what;
        int kind;
        double w, h;
        float size;
        int columns, rows;
    };
    // A count is the side over the cell size, rounded half up and at least 1: 100 / 40 = 2.5 gives
    // 3, 100 / 41 = 2.44 gives 2, 10 / 40 = 0.25 would give 0 and becomes 1, and 10 / 0.3 = 33.3
    // gives 33.
    const std::vector<Case> cases = {
        {"power-of-two cells", kPathCells, 96, 64, 8, 12, 8},
        {"half a cell rounds up", kPathCells, 100, 100, 40, 3, 3},
        {"below half a cell rounds down", kPathCells, 100, 100, 41, 2, 2},
        {"narrower than half a cell still one", kPathCells, 10, 5, 40, 1, 1},
        {"one column of list cells", kListCells, 8, 64, 8, 1, 8},
        {"one row of data cells", kDataCells, 96, 8, 8, 12, 1},
        {"list cells", kListCells, 24, 16, 8, 3, 2},
        {"data cells", kDataCells, 16, 24, 8, 2, 3},
        {"list cells of a step no float holds", kListCells, 10, 7, 0.3f, 33, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g(c.kind, c.size, c.w, c.h);
        ASSERT_TRUE(g.mesh.hasCells());
        EXPECT_EQ(g.mesh.columns, c.columns);
        EXPECT_EQ(g.mesh.rows, c.rows);
        EXPECT_EQ(g.mesh.firstCell(), g.at(0, 0));
        EXPECT_EQ(g.mesh.lastCell(), g.at(c.columns - 1, c.rows - 1));
        // Cells are stretched to fill the rectangle, so the real step is the side over the count
        // and not the size asked for: 100 / 3 = 33.3 where 40 was asked.
        const float cw = static_cast<float>(c.w) / c.columns;
        const float ch = static_cast<float>(c.h) / c.rows;
        for (int col = 0; col < c.columns; ++col)
            for (int row = 0; row < c.rows; ++row) {
                MeshCell* cell = g.at(col, row);
                EXPECT_EQ(cell->mesh, &g.mesh);
                // The offset is computed in float and only then widened, as in the mesh. Doing it
                // in double would miss this near-exact comparison for steps such as 10 / 33.
                EXPECT_DOUBLE_EQ(cell->centreX, static_cast<float>(col * cw + cw * 0.5f));
                EXPECT_DOUBLE_EQ(cell->centreY, c.h - static_cast<float>(row * ch + ch * 0.5f));
                // Since at() gives null outside the grid, these eight lines also check that border
                // cells have no link outward.
                EXPECT_EQ(cell->north, g.at(col, row - 1));
                EXPECT_EQ(cell->south, g.at(col, row + 1));
                EXPECT_EQ(cell->west, g.at(col - 1, row));
                EXPECT_EQ(cell->east, g.at(col + 1, row));
                EXPECT_EQ(cell->northWest, g.at(col - 1, row - 1));
                EXPECT_EQ(cell->northEast, g.at(col + 1, row - 1));
                EXPECT_EQ(cell->southWest, g.at(col - 1, row + 1));
                EXPECT_EQ(cell->southEast, g.at(col + 1, row + 1));
            }
        // A fresh grid holds zero states and weights; a built path cell starts free.
        if (c.kind == kPathCells) {
            EXPECT_EQ(g.path(0, 0)->state, 0);
            EXPECT_EQ(g.path(0, 0)->weight, 0);
        }
    }
    // State free and weight 10 come from init, not from buildCells, which is why tests that need
    // free cells set the states themselves after building.
    PathCell fresh{};
    fresh.init(nullptr);
    EXPECT_EQ(fresh.state, kCellFree);
    EXPECT_EQ(fresh.weight, 10);
}

// A link holds the distance to its cell within the block: in a grid at the cell limit
// every link reaches either end from the other, its own cell and its neighbour, and one
// set from another link names that link's cell; none is no cell.
TEST(MeshGrid, LinksReachAcrossAGridAtTheCellLimit)
{
    Grid g(kPathCells, 1, 1024, 1024);
    ASSERT_EQ(int64_t{g.mesh.columns} * g.mesh.rows, kMeshCellLimit);
    PathCell* first = g.path(0, 0);
    PathCell* last = g.path(1023, 1023);
    // Cells are stored column by column, so this one has index 512 * 1024 + 511 = 524799, close to
    // the middle of the block.
    PathCell* middle = g.path(512, 511);
    EXPECT_EQ(first->north, nullptr);  // as built: the border
    EXPECT_EQ(last->southEast, nullptr);
    EXPECT_EQ(first->cameFrom, nullptr);  // zero-filled
    struct Case {
        const char* what;
        PathCell* from;
        PathCell* to;
    };
    // First and last are 1048575 cells apart, the longest distance a link must hold, in both
    // directions. A link to its own cell has distance 0 and must still differ from the zero-filled
    // link, which reads as none.
    const std::vector<Case> cases = {
        {"first to last", first, last},
        {"last to first", last, first},
        {"to itself", first, first},
        {"last to itself", last, last},
        {"to the cell after", first, g.path(0, 1)},
        {"to the cell before", middle, g.path(512, 510)},
        {"none", middle, nullptr},
    };
    for (CellLink<MeshCell> MeshCell::*link :
         {&MeshCell::north, &MeshCell::west, &MeshCell::east, &MeshCell::south, &MeshCell::northWest,
          &MeshCell::southWest, &MeshCell::southEast, &MeshCell::northEast}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.from->*link = c.to;
            EXPECT_EQ(static_cast<MeshCell*>(c.from->*link), c.to);
            c.from->cameFrom = c.to;
            EXPECT_EQ(static_cast<PathCell*>(c.from->cameFrom), c.to);
        }
        middle->*link = last;
        // Assigning a link must work out the distance afresh for the cell it now sits in. From
        // middle to last it is 523776 cells; the same number counted from first would name cell
        // (511, 512).
        first->*link = middle->*link;
        EXPECT_EQ(first->*link, last);
        last->*link = first->*link;
        EXPECT_EQ(last->*link, last);
    }
}

TEST(MeshGrid, SizesThatGiveNoGridLeaveTheMeshWithoutCells)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int kind;
        float size;
        double w;
    };
    // A size of 0.01 asks for 9600 x 6400 = 61440000 cells against a limit of 1048576. With 1e-30
    // the column count alone, about 1e32, fits no int, so it has to be refused before any
    // conversion.
    for (const Case& c : std::vector<Case>{{"cell size 0", kPathCells, 0, 96},
                                           {"negative cell size", kListCells, -8, 96},
                                           {"cell size NaN", kDataCells, nan, 96},
                                           {"cell size infinite", kPathCells, inf, 96},
                                           {"past the cell limit", kPathCells, 0.01f, 96},
                                           {"a side past an int", kPathCells, 1e-30f, 96}}) {
        SCOPED_TRACE(c.what);
        Grid g(c.kind, c.size, c.w);
        // Grid has already tried once and dropped the result. This second call shows the 0, and
        // that a repeated attempt leaves the mesh just as empty.
        EXPECT_EQ(g.mesh.buildCells(1), 0);
        EXPECT_FALSE(g.mesh.hasCells());
        EXPECT_EQ(g.mesh.columns * g.mesh.rows, 0);
        EXPECT_EQ(g.mesh.getCell(0, 0, 1), nullptr);
        EXPECT_EQ(g.mesh.cellAt(1, 1, 0), nullptr);
    }
    // Kind 3 is none of the three cell kinds. Hence columns above zero do not prove that there are
    // cells; hasCells must be asked.
    Grid other(3, 8);
    EXPECT_FALSE(other.mesh.hasCells());
    EXPECT_EQ(other.mesh.columns, 12);  // the size is known, the kind has no cells
    MeshMgr manager;
    EXPECT_EQ(manager.addMesh(&other.mesh), 0);
}

TEST(MeshGrid, CellAtFindsTheColumnOfEachLeftEdgeAndNothingOnTheFarEdges)
{
    Grid g;
    const double cw = 8, ch = 8;
    // A left edge belongs to the cell on its right: x = 8k gives column k, as does x = 8k + 6.
    // With y = 30, (64 - 30) / 8 = 4.25 gives row 4. The step of 8 keeps the edges exact in
    // floating point.
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.mesh.cellAt(0 + k * cw, 30, 1), g.at(k, 4));
        EXPECT_EQ(g.mesh.cellAt(0 + k * cw + cw * 0.75, 30, 1), g.at(k, 4));
    }
    // A top edge belongs to the row below it: y = 64 - 8j gives row j. The fixed x gives 50 / 8 =
    // 6.25, column 6.
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(g.mesh.cellAt(50, 64 - j * ch, 1), g.at(6, j));
    }
    // Inside by the bounds test, but past the last column or row.
    EXPECT_EQ(g.mesh.cellAt(96, 30, 0), nullptr);
    EXPECT_EQ(g.mesh.cellAt(50, 0, 0), nullptr);
    // The last argument 1 asks for a strict lookup, which gives null outside the rectangle. With 0
    // an outside point gets a border cell instead.
    EXPECT_EQ(g.mesh.cellAt(-1, 30, 1), nullptr);
    EXPECT_EQ(g.mesh.getCell(12, 0, 1), nullptr);
    EXPECT_EQ(g.mesh.getCell(-1, 0, 1), nullptr);
}

TEST(MeshGrid, BorderCellFromEachSideAndCorner)
{
    Grid g;  // centres x = 4 + 8c, y = 60 - 8r
    struct Case {
        const char* what;
        double x, y;
        int c, r;
    };
    // Between two centres the side decides, not the distance. x = 50 lies between 44 and 52: from
    // above it gives column 6, from below column 5. y = 30 lies between 36 and 28: from the left
    // it gives row 4, from the right row 3. Past the outer centres the corner cell is taken.
    const std::vector<Case> cases = {
        {"left", -5, 30, 0, 4},
        {"left and above", -5, 100, 0, 0},
        {"left and below", -5, -10, 0, 7},
        {"right", 200, 30, 11, 3},
        {"right and below", 200, -10, 11, 7},
        {"right and above", 200, 100, 11, 0},
        {"above", 50, 100, 6, 0},
        {"below", 50, -10, 5, 7},
        {"above, left of the first centre", 2, 100, 0, 0},
        {"below, right of the last centre", 95, -3, 11, 7},
        {"inside between the outer centres", 50, 30, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A lookup that is not strict must agree with borderCell. The last case lies inside, and
        // there both give the cell that holds the point, not one on the border.
        EXPECT_EQ(g.mesh.cellAt(c.x, c.y, 0), g.at(c.c, c.r));
        EXPECT_EQ(g.mesh.borderCell(c.x, c.y), g.at(c.c, c.r));
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison, so it belongs to no side and must end in null rather
    // than in an index made from it.
    EXPECT_EQ(g.mesh.cellAt(nan, nan, 0), nullptr);
    MeshRep empty(WCoord(0, 10, 0, 0), WCoord(10, 0, 0, 0), nullptr);
    EXPECT_EQ(empty.borderCell(-5, 5), nullptr);
}

TEST(MeshGrid, NeighbourTowardEitherSideOfEachSectorBound)
{
    Grid g;
    MeshCell* c = g.at(5, 4);
    const double pi = 3.14159265358979323846;
    struct Case {
        double bound;
        MeshCell* below;
        MeshCell* above;
    };
    // Headings run clockwise from north at 0, with east at pi / 2. Each neighbour owns a sector of
    // pi / 4 centred on its direction, so the bounds are odd multiples of pi / 8. South spans the
    // seam, beyond 7 pi / 8 and before -7 pi / 8.
    const std::vector<Case> cases = {
        {-7 * pi / 8, c->south, c->southWest}, {-5 * pi / 8, c->southWest, c->west},
        {-3 * pi / 8, c->west, c->northWest},  {-pi / 8, c->northWest, c->north},
        {pi / 8, c->north, c->northEast},      {3 * pi / 8, c->northEast, c->east},
        {5 * pi / 8, c->east, c->southEast},   {7 * pi / 8, c->southEast, c->south},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bound);
        // The bounds have no exact float, so the test steps 1e-4 to each side and leaves open
        // which neighbour the bound itself gives.
        EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(k.bound - 1e-4)), k.below);
        EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(k.bound + 1e-4)), k.above);
    }
    EXPECT_EQ(MeshRep::neighbourToward(c, 0), c->north);
    EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(pi / 2)), c->east);
    EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(-pi / 2)), c->west);
    EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(pi)), c->south);
    EXPECT_EQ(MeshRep::neighbourToward(c, static_cast<float>(-pi)), c->south);
    EXPECT_EQ(MeshRep::neighbourToward(nullptr, 0), nullptr);
}

TEST(MeshGrid, WalkIsSerpentineAndUpdateLinksCutsOnlyCornersOfBlockedCells)
{
    // Three columns by two rows: the first row runs left to right and the second right to left, so
    // each step goes to an adjacent cell.
    Grid small(kPathCells, 10, 30, 20);
    std::vector<MeshCell*> order;
    small.mesh.walk([&](MeshCell* cell) { order.push_back(cell); });
    EXPECT_EQ(order, (std::vector<MeshCell*>{small.at(0, 0), small.at(1, 0), small.at(2, 0), small.at(2, 1),
                                             small.at(1, 1), small.at(0, 1)}));

    Grid g(kPathCells, 8);
    g.mesh.walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
    PathCell* blocked = g.path(5, 4);
    blocked->state = kCellBlocked;
    g.path(1, 1)->state = kCellMargin;  // margins cut no corners
    g.mesh.updateLinks();
    MeshCell* n = g.at(5, 3);
    MeshCell* e = g.at(6, 4);
    MeshCell* s = g.at(5, 5);
    MeshCell* w = g.at(4, 4);
    // Each cut diagonal joins two side neighbours of the blocked cell, as (5, 3) to (4, 4), and
    // would brush its corner. Four such diagonals, cut at both ends, make the eight null links.
    EXPECT_EQ(n->southWest, nullptr);
    EXPECT_EQ(n->southEast, nullptr);
    EXPECT_EQ(e->northWest, nullptr);
    EXPECT_EQ(e->southWest, nullptr);
    EXPECT_EQ(s->northEast, nullptr);
    EXPECT_EQ(s->northWest, nullptr);
    EXPECT_EQ(w->northEast, nullptr);
    EXPECT_EQ(w->southEast, nullptr);
    // The diagonals that pass no blocked corner, the straight links, and all of the
    // blocked cell's own links stay.
    EXPECT_EQ(n->northWest, g.at(4, 2));
    EXPECT_EQ(n->northEast, g.at(6, 2));
    EXPECT_EQ(e->northEast, g.at(7, 3));
    EXPECT_EQ(n->south, blocked);
    EXPECT_EQ(w->east, blocked);
    EXPECT_EQ(blocked->northWest, g.at(4, 3));
    EXPECT_EQ(blocked->southEast, g.at(6, 5));
    EXPECT_EQ(g.at(4, 2)->southEast, n);
    // This diagonal brushes the corner of the margin cell (1, 1) and stays, in both directions.
    EXPECT_EQ(g.at(1, 0)->southWest, g.at(0, 1));
    EXPECT_EQ(g.at(0, 1)->northEast, g.at(1, 0));
}

TEST(MeshGrid, StatesWeightsAndCellDataAreResetAsAsked)
{
    Grid g;
    // Every field gets a value that no reset leaves behind, so what each call changes or spares
    // can be seen.
    g.mesh.walk([](MeshCell* cell) {
        auto* p = static_cast<PathCell*>(cell);
        p->state = kCellMargin;
        p->weight = 33;
        p->costSoFar = 7;
        p->cameFrom = p;
    });
    g.path(0, 0)->state = kCellBlocked;
    g.mesh.setting4 = 5;
    // Given a state, the reset touches only cells in that state: they become free and lose their
    // cost but keep weight 33, and the blocked cell stays blocked.
    g.mesh.resetStates(kCellMargin);
    EXPECT_EQ(g.path(0, 0)->state, kCellBlocked);
    EXPECT_EQ(g.path(3, 3)->state, kCellFree);
    EXPECT_EQ(g.path(3, 3)->costSoFar, 0);
    EXPECT_EQ(g.path(3, 3)->weight, 33);
    // kAnyKind goes further than a single state: blocked cells are freed too, weights return to 10
    // and the mesh's setting4 to 0.
    g.mesh.resetStates(kAnyKind);
    EXPECT_EQ(g.path(0, 0)->state, kCellFree);
    EXPECT_EQ(g.path(0, 0)->weight, 10);
    EXPECT_EQ(g.mesh.setting4, 0);
    g.path(2, 2)->cameFrom = g.path(1, 1);
    g.mesh.clearCellData(0);
    EXPECT_EQ(g.path(2, 2)->cameFrom, nullptr);

    // The arrays of list cells and the data of data cells go; their objects only as asked.
    Grid lists(kListCells);
    int kept = 1;
    auto* items = new KArray<void>;
    items->add(&kept);
    static_cast<ListCell*>(lists.at(2, 2))->items = items;
    lists.mesh.clearCellData(1);
    EXPECT_EQ(static_cast<ListCell*>(lists.at(2, 2))->items, nullptr);
    Grid data(kDataCells);
    static_cast<DataCell*>(data.at(1, 1))->data = new MeshCellData;
    MeshCellData stays;
    static_cast<DataCell*>(data.at(2, 1))->data = &stays;
    // The object lives on the stack, so the cell must let go of it before clearCellData gets to
    // the data that cells hold.
    static_cast<DataCell*>(data.at(2, 1))->detachData();
    data.mesh.clearCellData(1);
    EXPECT_EQ(static_cast<DataCell*>(data.at(1, 1))->data, nullptr);
}

TEST(MeshGrid, SetStateAtConvertsThePointAndCentresFollowTheCorners)
{
    Grid g;
    g.mesh.walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
    // The point is flat, and its geodetic form must find the same cell: 50 / 8 gives column 6 and
    // (64 - 30) / 8 gives row 4.
    WCoord flat(50, 30, 0, 0);
    WCoord geo = flat.convertedTo(2);
    EXPECT_EQ(g.mesh.setStateAt(geo, kCellBlocked), g.at(6, 4));
    EXPECT_EQ(g.path(6, 4)->state, kCellBlocked);
    // Only path cells carry a state, so on a mesh of list cells the call changes nothing and
    // returns null.
    Grid lists(kListCells);
    EXPECT_EQ(lists.mesh.setStateAt(flat, kCellBlocked), nullptr);

    g.mesh.moveCornersBy(100, -50);
    EXPECT_DOUBLE_EQ(g.at(0, 0)->centreX, 4);  // until updateCentres
    g.mesh.updateCentres();
    EXPECT_DOUBLE_EQ(g.at(0, 0)->centreX, 104);
    EXPECT_DOUBLE_EQ(g.at(0, 0)->centreY, 10);
    // Lookup goes by the corners: less the move of (100, -50) this point is (50, 30), again cell
    // (6, 4).
    EXPECT_EQ(g.mesh.cellAt(150, -20, 1), g.at(6, 4));
}

TEST(MeshGrid, AGeodeticRectangleIsMeasuredOnTheGlobeAndKeptFlat)
{
    WCoord c1 = WCoord(0, 2000, 0, 0).convertedTo(2);
    WCoord c2 = WCoord(3000, 0, 0, 0).convertedTo(2);
    MeshRep mesh(c1, c2, nullptr);
    EXPECT_EQ(mesh.corner1.ctype, 0);
    EXPECT_EQ(mesh.corner2.ctype, 0);
    EXPECT_NEAR(mesh.corner2.x, 3000, 1e-3);
    // In geodetic coordinates the axes trade places: the width is measured between points that
    // differ in y, the height between points that differ in x.
    EXPECT_FLOAT_EQ(mesh.width, static_cast<float>(c1.geoDistanceTo(WCoord(c1.x, c2.y, c1.z, 2))));
    EXPECT_FLOAT_EQ(mesh.height, static_cast<float>(c1.geoDistanceTo(WCoord(c2.x, c1.y, c1.z, 2))));
    EXPECT_FLOAT_EQ(mesh.cellSize, mesh.width / 20);
    EXPECT_GT(mesh.id, 0);

    // The default cell size is a twentieth of the width but at least 1: 5 / 20 = 0.25 becomes 1.
    // The constructor only sets this size; cells come with buildCells.
    MeshRep tiny(WCoord(0, 5, 0, 0), WCoord(5, 0, 0, 0), nullptr);
    EXPECT_FLOAT_EQ(tiny.cellSize, 1.0f);
    EXPECT_FALSE(tiny.hasCells());
}

TEST(MeshGrid, CopiesCarryStatesWeightsAndCentresButNoCodeOwnerOrCellData)
{
    MeshMgr manager;
    auto* source = new MeshRep(WCoord(0, 64, 0, 0), WCoord(96, 0, 0, 0), &manager);
    source->cellSize = 8;
    source->buildCells(1);
    source->walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
    static_cast<PathCell*>(source->getCell(5, 4, 1))->state = kCellBlocked;
    static_cast<PathCell*>(source->getCell(2, 6, 1))->weight = 77;
    source->setting2 = 9;
    source->slopeLimit = 2.5f;
    source->code1.append("int x;");
    ASSERT_EQ(manager.addMesh(source), 1);

    // clone returns a base pointer to an object the caller owns. The copy belongs to no manager,
    // so the test must delete it.
    std::unique_ptr<MeshRep> copy(static_cast<MeshRep*>(source->clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->manager, nullptr);
    EXPECT_EQ(copy->code1.text, nullptr);
    EXPECT_STREQ(copy->name, source->name);
    EXPECT_EQ(copy->setting2, 9);
    EXPECT_FLOAT_EQ(copy->slopeLimit, 2.5f);
    ASSERT_EQ(copy->columns, 12);
    ASSERT_EQ(copy->rows, 8);
    EXPECT_NE(copy->firstCell(), source->firstCell());
    EXPECT_EQ(static_cast<PathCell*>(copy->getCell(5, 4, 1))->state, kCellBlocked);
    EXPECT_EQ(static_cast<PathCell*>(copy->getCell(2, 6, 1))->weight, 77);
    // updateLinks was never called on the source, so this cut, on the diagonal to (6, 4) past the
    // blocked (5, 4), was made by the copying itself.
    EXPECT_EQ(copy->getCell(5, 3, 1)->southEast, nullptr);  // relinked around the blocked cell
    EXPECT_EQ(copy->getCell(11, 7, 1)->mesh, copy.get());

    Grid lists(kListCells);
    int object = 0;
    auto* items = new KArray<void>;
    items->add(&object);
    static_cast<ListCell*>(lists.at(1, 1))->items = items;
    std::unique_ptr<MeshRep> listCopy(static_cast<MeshRep*>(lists.mesh.clone()));
    // The copied cell starts without an array; sharing the pointer would leave two meshes holding
    // one array.
    EXPECT_EQ(static_cast<ListCell*>(listCopy->getCell(1, 1, 1))->items, nullptr);
    // The array goes while the object it points to still exists: lists was declared first and is
    // destroyed after it.
    lists.mesh.clearCellData(0);
}
