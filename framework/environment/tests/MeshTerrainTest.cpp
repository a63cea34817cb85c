// Blocked cells from terrain steps, margin cells around obstacles and the obstacle cost
// of a cell, over a terrain whose altitudes the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnvTestSupport.h"
#include "dbmodel/ScnRep.h"
#include "environment/MeshMgr.h"

using envtest::TestTerrain;

namespace {

// A path mesh of 10 m cells whose manager's scenario stands on the test terrain; every
// cell starts free.
struct TerrainMesh {
    TerrainMesh(int columns, int rows)
    {
        scenario.terrain = &terrain;
        manager.scenario = &scenario;
        mesh = new MeshRep(WCoord(0, rows * 10.0, 0, 0), WCoord(columns * 10.0, 0, 0, 0), &manager);
        mesh->cellSize = 10;
        mesh->buildCells(1);
        mesh->walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
        manager.addMesh(mesh);
    }
    ~TerrainMesh() { scenario.terrain = nullptr; }
    int state(int c, int r) const { return static_cast<PathCell*>(mesh->getCell(c, r, 1))->state; }
    void setState(int c, int r, int s) { static_cast<PathCell*>(mesh->getCell(c, r, 1))->state = s; }

    TestTerrain terrain;
    ScnRep scenario;
    MeshMgr manager;
    MeshRep* mesh = nullptr;  // the manager's
};

}  // namespace

TEST(MeshTerrain, MarkSlopesBlocksTheHigherCellFromTheLimitOn)
{
    struct Case {
        const char* what;
        std::vector<float> columns;  // altitude of each column of a 3 x 2 mesh
        std::vector<int> blocked;    // state of each column afterwards (both rows alike)
    };
    const std::vector<Case> cases = {
        {"a step of exactly the limit blocks the higher cell", {0, 5, 9.9f}, {1, 4, 1}},
        {"a step just below the limit blocks nothing", {0, 4.99f, 9.9f}, {1, 1, 1}},
        {"falling steps block the first cell", {10, 5, 0}, {4, 4, 1}},
        {"no data anywhere blocks nothing", {-9999999, -9999999, -9999999}, {1, 1, 1}},
        {"a cliff out of no data blocks the cliff", {-9999999, 300, 300}, {1, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainMesh t(3, 2);
        t.terrain.altitude = [&](float x, float) { return c.columns[static_cast<int>(x / 10)]; };
        t.mesh->markSlopes();
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                EXPECT_EQ(t.state(col, row), c.blocked[col]) << col << "," << row;
        EXPECT_EQ(t.terrain.clips, 1);
        EXPECT_EQ(t.terrain.restores, 1);
        EXPECT_DOUBLE_EQ(t.terrain.clipLow.x, 0);
        EXPECT_DOUBLE_EQ(t.terrain.clipLow.y, 0);
        EXPECT_DOUBLE_EQ(t.terrain.clipHigh.x, 30);
        EXPECT_DOUBLE_EQ(t.terrain.clipHigh.y, 20);
    }
    // Vertical pairs: the lower row rises by the limit.
    TerrainMesh t(2, 3);
    t.terrain.altitude = [](float, float y) { return y < 10 ? 25.0f : 20.0f; };
    t.mesh->markSlopes();
    EXPECT_EQ(t.state(0, 2), kCellBlocked);
    EXPECT_EQ(t.state(1, 2), kCellBlocked);
    EXPECT_EQ(t.state(0, 1), kCellFree);
    EXPECT_EQ(t.state(0, 0), kCellFree);
}

TEST(MeshTerrain, MarkMarginsFindsInnerCornersOrSpreadsAroundObstacles)
{
    // Mode 0: a free cell with a blocked vertical and a blocked horizontal neighbour.
    TerrainMesh corner(4, 4);
    corner.setState(1, 0, kCellBlocked);
    corner.setState(0, 1, kCellBlocked);
    corner.setState(3, 3, kCellMargin);  // an old margin is freed first
    corner.setState(2, 0, kCellFree);
    corner.mesh->markMargins(0);
    EXPECT_EQ(corner.state(0, 0), kCellMargin);
    EXPECT_EQ(corner.state(1, 1), kCellMargin);
    EXPECT_EQ(corner.state(2, 0), kCellFree);  // one blocked neighbour only
    EXPECT_EQ(corner.state(3, 3), kCellFree);

    // Mode 1 with the default distance of 1 m and 10 m cells: nothing spreads.
    TerrainMesh none(5, 5);
    none.setState(2, 2, kCellBlocked);
    none.mesh->markMargins(1);
    none.mesh->walk([](MeshCell* cell) {
        const int s = static_cast<PathCell*>(cell)->state;
        EXPECT_TRUE(s == kCellFree || s == kCellBlocked);
    });

    // 25 m spreads two cells out: 25 > 10, then 15 > 10, then 5 stops.
    TerrainMesh wide(7, 7);
    wide.setState(3, 3, kCellBlocked);
    wide.mesh->marginDistance = 25;
    wide.mesh->markMargins(1);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r) {
            const int ring = std::max(std::abs(c - 3), std::abs(r - 3));
            const int expected = ring == 0 ? kCellBlocked : ring <= 2 ? kCellMargin : kCellFree;
            EXPECT_EQ(wide.state(c, r), expected) << c << "," << r;
        }
    // A blocked neighbour stays blocked; a null cell spreads nothing.
    wide.setState(0, 0, kCellBlocked);
    wide.mesh->spreadMargin(wide.mesh->getCell(1, 1, 1), 25);
    EXPECT_EQ(wide.state(0, 0), kCellBlocked);
    wide.mesh->spreadMargin(nullptr, 25);
}

TEST(MeshTerrain, ObstacleCostAveragesOverNeighboursToTheDepth)
{
    // 3 x 3, the centre blocked; links left as built, so every diagonal counts.
    TerrainMesh t(3, 3);
    t.setState(1, 1, kCellBlocked);
    MeshCell* corner = t.mesh->getCell(0, 0, 1);
    MeshCell* centre = t.mesh->getCell(1, 1, 1);
    const float f1 = 1 / 1.5f;
    const float f2 = f1 / 1.5f;
    // Depth 1 from a corner: itself, east, the blocked south-east, south.
    const float corner1 = (10 + 10 + f1 * 1000 + 10) / 4;
    // Depth 1 from the cells the corner sees, with the factor already divided once.
    const float edge1 = (10 + 10 + 10 + f2 * 1000 + 10 + 10) / 6;
    const float centre1 = (f1 * 1000 + 8 * 10) / 9;
    struct Case {
        const char* what;
        const MeshCell* cell;
        float depth;
        float factor;
        float expected;
    };
    const std::vector<Case> cases = {
        {"depth 0, free", corner, 0, 1, 10},
        {"depth 0, blocked", centre, 0, 2, 2000},
        {"depth 1, corner", corner, 1, 1, corner1},
        {"depth 1, blocked centre", centre, 1, 1, (1000 + 8 * 10) / 9.0f},
        {"depth 2, corner", corner, 2, 1, (10 + edge1 + centre1 + edge1) / 4},
        {"a fractional depth counts as one more level", corner, 0.5f, 1, corner1},
        {"no cell", nullptr, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(t.mesh->obstacleCost(c.cell, c.depth, c.factor), c.expected, 1e-3);
    }
    // Margins cost as obstacles.
    t.setState(0, 0, kCellMargin);
    EXPECT_NEAR(t.mesh->obstacleCost(corner, 0, 3), 3000, 1e-3);
}
