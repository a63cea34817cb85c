/*
 * Checks how a search area turns its size, spacing, kind and gate sides into gates, waypoints and
 * screen points. Pattern sets up a map scenario, a manager and one pattern with an area about the
 * origin; a test changes fields of that area, raises rebuild, calls update(false) and reads the
 * results from the same area. The expected numbers are worked out by hand for a 100 by 80 area,
 * except in the last test, which sends the computed geometry to a Python script and pairs its
 * answer lines with a list built alongside the questions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "SearchTestSupport.h"
#include "features/AreaGate.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"
#include "features/SearchPtnMgr.h"
#include "foundation/tests/GeoPeer.h"

namespace {

using searchtest::MapScenario;

// A ready area for one test. Members are destroyed in reverse order, so the manager, which points
// into the map's scenario, goes before the map does.
struct Pattern {
    explicit Pattern(float width = 100, float length = 80, float spacing = 20)
    {
        mgr.scenario = &map.scenario;
        // The pattern is handed to the manager with add; the fixture keeps bare pointers to it and
        // its area and deletes neither.
        pattern = new SearchPtn("P", &mgr);
        mgr.add(pattern);
        pattern->createArea(0, 0, 0);
        area = pattern->area;
        area->width = width;
        area->length = length;
        area->spacing = spacing;
        // The sizes are set after createArea, so a rebuild is asked for to get the route made from
        // them. The tests do the same after changing the kind, lanes or sides.
        area->rebuild = 1;
        area->update(false);
    }
    MapScenario map;
    SearchPtnMgr mgr{"Search_Patterns", nullptr, nullptr};
    SearchPtn* pattern = nullptr;
    SearchArea* area = nullptr;
};

// Compares in the plane alone. The tolerance leaves room for sizes and headings that pass through
// single precision; z has its own test.
void expectAt(const WCoord& p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
}

// The lane count is the whole spacings that fit in the width, plus one: 100 / 20 = 5 gives 6
// lanes, 99.9 / 20 = 4.995 gives 5. A lane has two ends, and the gates take the first and the last
// of them, so 6 lanes make 12 points and 10 waypoints. An even count brings the route back to the
// entry end (side 0), an odd one leaves it at the far end (side 1).
TEST(SearchRoute, LaneAndPointCountsFollowWidthAndSpacing)
{
    struct Case {
        const char* name;
        float width, spacing;
        int fixed, lanes, exitSide;
    } cases[] = {
        {"six lanes end on the entry end", 100, 20, 0, 6, 0},
        {"five lanes end on the far end", 99.9f, 20, 0, 5, 1},
        {"spacing 0 gives one lane", 100, 0, 0, 1, 1},
        {"NaN spacing gives one lane", 100, NAN, 0, 1, 1},
        {"too many lanes stop at the bound", 1e6f, 1, 0, SearchArea::kMaxLanes, 1},
        {"fixed lanes keep their count and sides", 100, 20, 1, 5, 0},
    };
    for (const Case& c : cases) {
        Pattern p(c.width, 80, c.spacing);
        p.area->fixedLanes = c.fixed;
        // Set in every row but kept in the fixed one alone. There the exit side also stays at the
        // 0 that the constructor's six lanes gave, though five lanes would end on side 1.
        p.area->laneCount = 5;
        p.area->rebuild = 1;
        p.area->update(false);
        EXPECT_EQ(p.area->laneCount, c.lanes) << c.name;
        EXPECT_EQ(p.area->pointCount, 2 * c.lanes) << c.name;
        EXPECT_EQ(p.area->waypoints.count, 2 * c.lanes - 2) << c.name;
        EXPECT_EQ(p.area->exitGate->side, c.exitSide) << c.name;
    }
}

// Six lanes stand at x = -50, -30 and so on to 50. The first waypoint is the far end of lane one,
// each inner lane adds two, and the last waypoint is where lane six begins, so item 9 lies at x =
// 50 with the y of item 0. Round lanes leave spacing / 2 = 10 at the turns: 40 - 10 = 30.
TEST(SearchRoute, LanesWalkAwayAndBackSteppingRight)
{
    // W 100, L 80, s 20 about the origin, heading 0: the entry gate at the back left corner.
    struct Case {
        const char* name;
        int kind, entrySide;
        double firstY, secondY;  // the ends of the first two legs
        double gateY;
    } cases[] = {
        {"round lanes stop half a spacing short", LanesRound, 0, 30, -30, -40},
        {"square lanes run the whole length", LanesSquare, 0, 40, -40, -40},
        {"round lanes from the front end", LanesRound, 1, -30, 30, 40},
        {"square lanes from the front end", LanesSquare, 1, -40, 40, 40},
    };
    for (const Case& c : cases) {
        Pattern p;
        p.area->kind = c.kind;
        p.area->entryGate->side = c.entrySide;
        p.area->rebuild = 1;
        p.area->update(false);
        ASSERT_EQ(p.area->waypoints.count, 10) << c.name;
        expectAt(p.area->entryGate->position, -50, c.gateY, c.name);
        expectAt(*p.area->waypoints.items[0], -50, c.firstY, c.name);
        expectAt(*p.area->waypoints.items[1], -30, c.firstY, c.name);
        expectAt(*p.area->waypoints.items[2], -30, c.secondY, c.name);
        expectAt(*p.area->waypoints.items[9], 50, c.firstY, c.name);
        expectAt(p.area->exitGate->position, 50, c.gateY, c.name);
        // Screen points: the entry gate, the waypoints, the exit gate (pixel factor 2).
        EXPECT_FLOAT_EQ(p.area->screenPoints[0].x, -100) << c.name;
        EXPECT_FLOAT_EQ(p.area->screenPoints[1].y, static_cast<float>(2 * c.firstY)) << c.name;
        // Index 11 is the last of the twelve points, the exit gate: x = 50 times 2.
        EXPECT_FLOAT_EQ(p.area->screenPoints[11].x, 100) << c.name;
    }
}

// The tenth applies across the width: x is -50 + 10 = -40, while y stays at the full half length
// of 40. The exit gate keeps the side it was given, 1, although four lanes would lead back to the
// entry end.
TEST(SearchRoute, FixedLanesKeepTheGatesATenthInside)
{
    Pattern p;
    p.area->fixedLanes = 1;
    p.area->laneCount = 4;
    p.area->kind = LanesSquare;
    p.area->exitGate->side = 1;
    p.area->rebuild = 1;
    p.area->update(false);
    expectAt(p.area->entryGate->position, -40, -40, "entry");
    expectAt(p.area->exitGate->position, 40, 40, "exit");
    // Four lanes over 0.8 W: a step of 80 / 3 whatever the spacing says.
    expectAt(*p.area->waypoints.items[1], -40 + 80.0 / 3, 40, "second lane");

    // One lane leaves no gap to divide the width by, so the route is the two gates with nothing
    // between them.
    Pattern one;
    one.area->fixedLanes = 1;
    one.area->laneCount = 1;
    one.area->kind = LanesSquare;
    one.area->rebuild = 1;
    one.area->update(false);
    EXPECT_EQ(one.area->waypoints.count, 0);
    EXPECT_EQ(one.area->pointCount, 2);
}

// The circles have radius 32 and their centres at x = -e and e. Width 100 gives e = 18, so the
// outermost points are at 18 + 32 = 50, on the area's sides. Width 50 gives e = -7, which puts the
// first centre at +7, right of the second. All six points are waypoints here; the gates are not
// counted among them as they are for lanes.
TEST(SearchRoute, ClosedKindsTurnAboutTwoCentres)
{
    struct Case {
        const char* name;
        int kind;
        float width;
        double p0x, p3x, p3y;
    } cases[] = {
        {"racetrack", Racetrack, 100, -18, 18, 32},
        {"figure eight crosses the middle", FigureEight, 100, -18, 18, -32},
        {"a narrow area swaps the circles", Racetrack, 50, 7, -7, 32},
    };
    for (const Case& c : cases) {
        Pattern p(c.width, 80, 20);
        p.area->kind = c.kind;
        p.area->rebuild = 1;
        p.area->update(false);
        ASSERT_EQ(p.area->pointCount, 6) << c.name;
        ASSERT_EQ(p.area->waypoints.count, 6) << c.name;
        const double e = (c.width - 64) / 2;
        expectAt(*p.area->waypoints.items[0], c.p0x, -32, c.name);
        expectAt(*p.area->waypoints.items[1], -(32 + e), 0, c.name);
        expectAt(*p.area->waypoints.items[3], c.p3x, c.p3y, c.name);
        expectAt(*p.area->waypoints.items[4], 32 + e, 0, c.name);
    }
}

// The constructor has already built a lane route, so these kinds must also drop what was there.
// Code that reads screenPoints has to expect null for them.
TEST(SearchRoute, KindsWithoutARouteAndAltitude)
{
    for (int kind : {4, 5, 6}) {
        Pattern p;
        p.area->kind = kind;
        p.area->rebuild = 1;
        p.area->update(false);
        EXPECT_EQ(p.area->waypoints.count, 0) << kind;
        EXPECT_EQ(p.area->screenPoints, nullptr) << kind;
    }
    Pattern p;
    // The centre's altitude does not pass on to the gates or waypoints, which stay at 0; update
    // leaves the centre itself rounded to a float.
    p.area->center.z = 123.456789;
    p.area->update(false);
    EXPECT_EQ(p.area->entryGate->position.z, 0);
    EXPECT_EQ(p.area->exitGate->position.z, 0);
    for (int i = 0; i < p.area->waypoints.count; ++i)
        EXPECT_EQ(p.area->waypoints.items[i]->z, 0) << i;
    EXPECT_EQ(p.area->center.z, static_cast<double>(123.456789f)) << "rounded to single precision";
}

// The route, the gates, the inside test and the corners against shapely's rotated box.
TEST(SearchRoute, RouteLiesInTheAreaByShapely)
{
    REQUIRE_PYTHON_MODULE("shapely");
    std::ostringstream in;
    std::vector<std::string> expected;  // what each answer line is about
    std::vector<Coord2D> cornersSeen;
    // The default of six digits would shift points that lie on the border and could change the
    // answer to "covers".
    in.precision(12);
    for (double headingDeg : {0.0, 30.0})
        for (int side : {0, 1})
            for (int kind = 0; kind <= 3; ++kind) {
                Pattern p(100, 80, 20);
                // A centre away from the origin tells a turn about the area's centre from a turn
                // about the origin.
                p.area->center = WCoord(300, -200, 0, 0);
                p.area->heading = static_cast<float>(headingDeg * M_PI / 180);
                p.area->kind = kind;
                p.area->entryGate->side = side;
                p.area->rebuild = 1;
                p.area->update(false);
                const std::string name = "kind " + std::to_string(kind) + " side " + std::to_string(side) + " at " +
                                         std::to_string(headingDeg);
                in << "rect 300 -200 100 80 " << p.area->heading << "\ncorners\n";
                // One entry goes in for each question that is answered. The "rect" line gets no
                // answer of its own and so no entry; the pairing by index below depends on this.
                expected.push_back("corners " + name);
                Coord2D corners[4];
                p.area->corners(corners);
                cornersSeen.insert(cornersSeen.end(), corners, corners + 4);
                std::vector<WCoord> points{p.area->entryGate->position, p.area->exitGate->position};
                if (kind == LanesSquare)
                    for (int i = 0; i < p.area->waypoints.count; ++i)
                        points.push_back(*p.area->waypoints.items[i]);
                for (const WCoord& w : points) {
                    in << "covers " << w.x << " " << w.y << "\n";
                    expected.push_back("covers " + name);
                }
                // The outer ring of this grid lies just outside the unturned area, 51.9 against 50
                // and 41.1 against 40, and no grid point falls on its border, where the two sides
                // might rightly differ.
                for (int gx = -3; gx <= 3; ++gx)
                    for (int gy = -3; gy <= 3; ++gy) {
                        const double x = 300 + gx * 17.3, y = -200 + gy * 13.7;
                        in << "Q " << x << " " << y << "\n";
                        expected.push_back("Q " + std::to_string(p.area->contains(x, y)) + " " + name);
                    }
            }
    const auto out = geopeer::run(geopeer::pythonScript("zone_shapes.py"), in.str());
    // Stops here on a missing or extra line, since the loop below pairs answers and expectations
    // by index.
    ASSERT_EQ(out.size(), expected.size());
    // Runs on through all cases, four corners for each "corners" answer, in the order they were
    // stored.
    std::size_t corner = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].rfind("covers", 0) == 0) {
            EXPECT_EQ(out[i], "covers 1") << expected[i];
        } else if (out[i].rfind("corners", 0) == 0) {
            // Skips the eight characters of "corners " and leaves x and y for four corners. They
            // are compared by position, so the order of the corners counts as well.
            const auto v = geopeer::numbers(out[i].substr(8));
            ASSERT_EQ(v.size(), 8u);
            for (int k = 0; k < 4; ++k, ++corner) {
                EXPECT_NEAR(cornersSeen[corner].x, v[2 * k], 2e-3) << expected[i] << " corner " << k;
                EXPECT_NEAR(cornersSeen[corner].y, v[2 * k + 1], 2e-3) << expected[i] << " corner " << k;
            }
        } else {
            // The first three characters are "Q 0" or "Q 1", the inside test's answer; the rest of
            // the expected line is there for the failure message.
            EXPECT_EQ(out[i].substr(0, 3), expected[i].substr(0, 3)) << expected[i] << ": " << out[i];
        }
    }
}

}  // namespace
