// The nearest-point search: the grid of a network of more than 500 points answers as
// the scan of every point, for seeded queries in and around the box, for points added
// after the grid was built and for a box of no width.
#include <gtest/gtest.h>

#include <random>

#include "environment/RoadMgr.h"

namespace {

// n points in a 1000 x 600 box, some on a coarse lattice so that distances tie.
void scatter(RoadMgr& m, int n, std::mt19937& random, float width = 1000)
{
    std::uniform_real_distribution<float> x(0, width), y(0, 600);
    for (int i = 0; i < n; ++i) {
        if (i % 7 == 0)
            new RoadPoint(&m, static_cast<float>(static_cast<int>(x(random) / 50) * 50),
                          static_cast<float>(static_cast<int>(y(random) / 50) * 50));
        else
            new RoadPoint(&m, x(random), y(random));
    }
}

// Seeded queries over the box and a margin around it, some excluding a point.
void expectScanAnswers(const RoadMgr& m, std::mt19937& random, int queries, const char* what)
{
    std::uniform_real_distribution<double> x(-100, 1100), y(-100, 700), z(-5, 5);
    std::uniform_int_distribution<int> pick(0, m.points.count - 1);
    int mismatches = 0;
    for (int q = 0; q < queries; ++q) {
        WCoord at(x(random), y(random), q % 3 == 0 ? z(random) : 0, 0);
        if (q % 5 == 0)
            at = m.points.items[pick(random)]->position;  // on a point, maybe tied with others
        const RoadPoint* excluded = q % 2 ? m.points.items[pick(random)] : nullptr;
        if (m.nearestPoint(at, excluded) != m.nearestPointByScan(at, excluded) && ++mismatches < 5)
            ADD_FAILURE() << what << ": query " << q << " at " << at.x << "," << at.y;
    }
    EXPECT_EQ(mismatches, 0) << what;
}

}  // namespace

TEST(RoadGrid, TheGridStartsAbove500Points)
{
    std::mt19937 random(7);
    RoadMgr m;
    scatter(m, 500, random);
    m.rebuildGrid();
    EXPECT_FALSE(m.grid.exists());
    new RoadPoint(&m, 10, 10);
    m.rebuildGrid();
    ASSERT_TRUE(m.grid.exists());
    int filed = 0;
    for (int r = 0; r < RoadPointGrid::kSide; ++r)
        for (int c = 0; c < RoadPointGrid::kSide; ++c)
            filed += m.grid.cell(c, r).count;
    EXPECT_EQ(filed, 501);
    EXPECT_EQ(m.unfileFromGrid(m.points.items[3]), 1);
    EXPECT_EQ(m.unfileFromGrid(m.points.items[3]), 0);
}

TEST(RoadGrid, GridAnswersAsTheFullScan)
{
    for (int n : {501, 5000, 50000}) {
        SCOPED_TRACE(n);
        std::mt19937 random(1000 + n);
        RoadMgr m;
        scatter(m, n, random);
        m.rebuildGrid();
        ASSERT_TRUE(m.grid.exists());
        expectScanAnswers(m, random, 10000, "in the box");
        // Points filed after the grid was built, outside its box.
        for (int i = 0; i < 40; ++i) {
            auto* late = new RoadPoint(&m, -80.0f + 30 * (i % 8), 650.0f + 10 * (i / 8));
            ASSERT_EQ(late->gridCell >= 0, true);
        }
        // The scans of the largest network are the test's cost: fewer queries there.
        const int more = n > 10000 ? 1000 : 10000;
        expectScanAnswers(m, random, more, "with late points");
        // A moved point is filed again.
        m.points.items[0]->moveBy(400, 100);
        expectScanAnswers(m, random, more / 5, "after a move");
    }
}

TEST(RoadGrid, ABoxOfNoWidthUsesOneColumn)
{
    std::mt19937 random(11);
    RoadMgr m;
    scatter(m, 800, random, 0);
    m.rebuildGrid();
    ASSERT_TRUE(m.grid.exists());
    EXPECT_DOUBLE_EQ(m.boxMin.x, m.boxMax.x);
    expectScanAnswers(m, random, 3000, "no width");
    EXPECT_EQ(m.nearestPoint(WCoord(0, 300, 0, 0)), m.nearestPointByScan(WCoord(0, 300, 0, 0)));
}
