/*
 * Checks the geometry of ShapeRep: containment, distance, edge crossing, bounds and random points.
 * The main test puts the same questions to the shape and, as text, to a Python script using
 * Shapely, then compares the replies by position. The rules on heights, volumes and edges are
 * checked against fixed numbers instead. The table in shapeCases feeds both the Shapely comparison
 * and the random point test, so a new entry is run through both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "FeatureTestSupport.h"
#include "features/ShapeRep.h"
#include "features/ZoneRep.h"
#include "foundation/Random.h"
#include "foundation/tests/GeoPeer.h"

namespace {

// Members are built in declaration order, and the zone and the shape take pointers to those before
// them, so the manager must stay first and the shape last.
struct Shape {
    Shape() : zone("Zone", &mgr), shape(&zone, 0, 0, 0, &mgr) {}
    ftest::TestMgr mgr{FT_SZone, "Special_Zones"};
    ZoneRep zone;
    ShapeRep shape;
};

void makeRect(ShapeRep& s, double cx, double cy, float w, float h, float angle)
{
    s.type = Rectangle;
    s.center = WCoord(cx, cy, 0, 0);
    s.width = w;
    s.height = h;
    s.angle = angle;
}

// initPoints comes before the first addPoint, so the polygon starts with an empty list.
void makePolygon(ShapeRep& s, std::initializer_list<std::pair<double, double>> pts)
{
    s.type = Polygon;
    s.initPoints();
    for (const auto& [x, y] : pts)
        s.addPoint(WCoord(x, y, 0, 0));
}

// The ends are written through the pointers from and to, so the type is set with setType, which
// has to supply them; assigning type alone, as the other makers do, would not.
void makeSegment(ShapeRep& s, double x1, double y1, double x2, double y2)
{
    s.setType(Segment);
    *s.from = WCoord(x1, y1, 0, 0);
    *s.to = WCoord(x2, y2, 0, 0);
}

// Holds the same geometry twice, once as a maker and once as text for the script. Change both
// together, or the comparison fails for no fault of the shape.
struct ShapeCase {
    const char* name;
    std::function<void(ShapeRep&)> make;
    std::string peer;  // the shape line of the peer
};

const std::vector<ShapeCase>& shapeCases()
{
    // The tests read meaning from these strings: a name starting with "segment", a peer line
    // starting with "s", and the peer prefix "poly -20 0" each select special handling.
    static const std::vector<ShapeCase> cases = {
        {"rotated rectangle", [](ShapeRep& s) { makeRect(s, 10, -5, 40, 20, 0.6f); }, "rect 10 -5 40 20 0.6"},
        {"upright rectangle", [](ShapeRep& s) { makeRect(s, 0, 0, 30, 50, 0); }, "rect 0 0 30 50 0"},
        {"convex polygon",
         [](ShapeRep& s) {
             makePolygon(s, {{-20, -10}, {25, -15}, {30, 20}, {-5, 28}});
         },
         "poly -20 -10 25 -15 30 20 -5 28"},
        {"concave polygon",
         [](ShapeRep& s) {
             // The fourth point, 0,-5, cuts a notch from above: 0,10 is within the bounds but
             // outside the polygon.
             makePolygon(s, {{-30, -30}, {30, -30}, {30, 30}, {0, -5}, {-30, 30}});
         },
         "poly -30 -30 30 -30 30 30 0 -5 -30 30"},
        {"two-point polygon",
         [](ShapeRep& s) {
             makePolygon(s, {{-20, 0}, {20, 10}});
         },
         "poly -20 0 20 10"},
        {"segment", [](ShapeRep& s) { makeSegment(s, -25, -5, 15, 22); }, "seg -25 -5 15 22"},
    };
    return cases;
}

// Segments across the shapes, from outside, from inside and along nothing.
const std::vector<std::array<float, 4>>& probes()
{
    static const std::vector<std::array<float, 4>> segments = {
        {-60, 1.5f, 60, 2.5f}, {3.3f, -70, -2.1f, 70}, {-50, -50, 45, 41}, {0.7f, 0.3f, 80, 5}, {70, 70, 90, 95}};
    return segments;
}

// Runs in two passes: the first writes the requests and stores the shape's own answers, the second
// reads the script's replies. A shape line gets no reply; each Q, E and B line gets one, so the
// order of expected must follow the order of the requests.
TEST(ShapeQuery, AgreesWithShapely)
{
    REQUIRE_PYTHON_MODULE("shapely");
    std::ostringstream in;
    // Twelve digits hand over the float probes nearly as stored: 3.3f goes out as 3.29999995232.
    in.precision(12);
    // One record serves the three kinds of request; what names the case in failure messages.
    struct Expect {
        std::string what;
        int contains = 0;
        double distance = 0;
        int hit = 0;
        Coord2D at;
    };
    std::vector<Expect> expected;
    for (const ShapeCase& c : shapeCases()) {
        Shape s;
        c.make(s.shape);
        in << c.peer << "\n";
        // An 11 by 11 grid from -35.28,-34.76 to 36.02,34.34. The uneven steps keep the points off
        // the upright rectangle's edges at 15 and 25, where inside and outside would hang on
        // rounding.
        for (int gx = -5; gx <= 5; ++gx)
            for (int gy = -5; gy <= 5; ++gy) {
                const WCoord q(gx * 7.13 + 0.37, gy * 6.91 - 0.21, 0, 0);
                in << "Q " << q.x << " " << q.y << "\n";
                expected.push_back({std::string(c.name) + " at " + std::to_string(q.x) + "," + std::to_string(q.y),
                                    s.shape.contains(q), s.shape.distanceTo(q), 0, Coord2D{}});
            }
        for (const auto& p : probes()) {
            in << "E " << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << "\n";
            Expect e{std::string(c.name) + " crossed from " + std::to_string(p[0]) + "," + std::to_string(p[1]), 0, 0,
                     0, Coord2D{}};
            e.hit = s.shape.edgeHit(Coord2D{p[0], p[1]}, Coord2D{p[2], p[3]}, e.at);
            // A segment shape is expected to report no crossing; for the others crossesSegment
            // must agree with edgeHit.
            EXPECT_EQ(s.shape.crossesSegment(Coord2D{p[0], p[1]}, Coord2D{p[2], p[3]}), c.peer[0] == 's' ? 0 : e.hit)
                << e.what;
            expected.push_back(e);
        }
        in << "B\n";
        WCoord low, high;
        EXPECT_EQ(s.shape.bounds(low, high), 1);
        expected.push_back({std::string(c.name) + " bounds", 0, 0, 0, Coord2D{}});
        // Bounds borrow the fields of the other requests: at holds the low corner, distance the
        // high x and contains the high y in thousandths, so 28 is stored as 28000.
        expected.back().at = Coord2D{static_cast<float>(low.x), static_cast<float>(low.y)};
        expected.back().distance = high.x;
        expected.back().contains = static_cast<int>(std::lround(high.y * 1000));
    }
    const auto out = geopeer::run(geopeer::pythonScript("zone_shapes.py"), in.str());
    // Replies are matched by index, so a missing or extra one would shift the comparisons after
    // it.
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Skips the reply's letter and the space after it.
        const auto v = geopeer::numbers(out[i].substr(2));
        const Expect& e = expected[i];
        if (out[i][0] == 'Q') {
            ASSERT_EQ(v.size(), 2u);
            EXPECT_EQ(e.contains, static_cast<int>(v[0])) << e.what;
            // Inside, the shape's distance must be 0 and the script's second number is not used.
            EXPECT_NEAR(e.distance, v[0] ? 0.0 : v[1], 1e-3) << e.what;
        } else if (out[i][0] == 'E') {
            ASSERT_EQ(v.size(), 3u);
            // A segment has no outline to cross: its edge hit is always 0.
            const bool segment = e.what.rfind("segment", 0) == 0;
            EXPECT_EQ(e.hit, segment ? 0 : static_cast<int>(v[0])) << e.what;
            // The crossing point is compared only after a hit, as there is none to compare
            // otherwise.
            if (e.hit && !segment) {
                EXPECT_NEAR(e.at.x, v[1], 1e-3) << e.what;
                EXPECT_NEAR(e.at.y, v[2], 1e-3) << e.what;
            }
        } else {
            ASSERT_EQ(v.size(), 4u);
            EXPECT_NEAR(e.at.x, v[0], 1e-3) << e.what;
            EXPECT_NEAR(e.at.y, v[1], 1e-3) << e.what;
            EXPECT_NEAR(e.distance, v[2], 1e-3) << e.what;
            EXPECT_NEAR(e.contains / 1000.0, v[3], 1e-3) << e.what;
        }
    }
}

TEST(ShapeQuery, CirclesByVolume)
{
    // The circle has radius 10 and heights 10 to 50. For volume 1, the point 13,0,6 is 3 m beside
    // and 4 m under, so its distance is 5. The sphere ignores the heights: z 9 lies below the
    // bottom and still counts as inside.
    struct Case {
        const char* name;
        int volume;
        WCoord point;
        int contains;
        float distance;
    } cases[] = {
        {"flat: height does not count", 0, WCoord(3, 4, 500, 0), 1, 0},
        {"flat: outside by the ground distance", 0, WCoord(30, 0, 500, 0), 0, 20},
        {"volume: the top is inside", 1, WCoord(0, 0, 50, 0), 1, 0},
        {"volume: the bottom is inside", 1, WCoord(0, 0, 10, 0), 1, 0},
        {"volume: 1 m over the top centre is 1 m away", 1, WCoord(0, 0, 51, 0), 0, 1},
        {"volume: under and beside", 1, WCoord(13, 0, 6, 0), 0, 5},
        {"volume: beside within the heights", 1, WCoord(0, 25, 30, 0), 0, 15},
        {"sphere: measured in 3D", 2, WCoord(0, 0, 9, 0), 1, 0},
        {"sphere: outside above", 2, WCoord(0, 0, 14, 0), 0, 4},
        {"another volume contains nothing", 3, WCoord(0, 0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        Shape s;
        s.shape.type = Circle;
        s.shape.radius = 10;
        s.shape.volume = c.volume;
        s.shape.bottom = 10;
        s.shape.top = 50;
        EXPECT_EQ(s.shape.contains(c.point), c.contains) << c.name;
        // The last case's distance is a filler and is not compared.
        if (c.volume != 3) {
            EXPECT_NEAR(s.shape.distanceTo(c.point), c.distance, 1e-4) << c.name;
        }
    }
}

// Sides and heights follow different rules: a width of 20 puts the side at x 10, which is outside,
// while the bottom 5 and the top 15 both belong to the shape.
TEST(ShapeQuery, RectangleEdgesAndHeights)
{
    Shape s;
    makeRect(s.shape, 0, 0, 20, 10, 0);
    s.shape.volume = 1;
    s.shape.bottom = 5;
    s.shape.top = 15;
    EXPECT_EQ(s.shape.contains(WCoord(10, 0, 10, 0)), 0) << "an edge is outside";
    EXPECT_EQ(s.shape.contains(WCoord(9.99, 4.99, 5, 0)), 1) << "the bottom is inside";
    EXPECT_EQ(s.shape.contains(WCoord(0, 0, 15, 0)), 1) << "the top is inside";
    EXPECT_EQ(s.shape.contains(WCoord(0, 0, 15.01, 0)), 0);
}

TEST(ShapeQuery, NewShapeHasNoType)
{
    Shape s;
    EXPECT_STREQ(s.shape.className(), "ShapeRep");
    EXPECT_EQ(s.shape.contains(WCoord(0, 0, 0, 0)), 0);
    // Without a type there is nothing to measure to, and the answer is a very large distance
    // instead of 0, which would read as inside.
    EXPECT_EQ(s.shape.distanceTo(WCoord(1, 1, 0, 0)), 1e9f);
    EXPECT_EQ(s.shape.extent(), 0);
    EXPECT_EQ(s.shape.centroid().x, 0);
    EXPECT_STREQ(s.shape.toKml(100), "");
    EXPECT_EQ(s.shape.isSelected(), 1);
}

TEST(ShapeQuery, RandomPointsLieInside)
{
    for (const ShapeCase& c : shapeCases()) {
        if (c.peer.rfind("poly -20 0", 0) == 0)
            continue;  // two points hold nothing
        Shape s;
        c.make(s.shape);
        // A fixed seed repeats the same draws, so the draw number in a failure message leads back
        // to the same point.
        randSeed(7);
        for (int i = 0; i < 1000; ++i) {
            const WCoord p = s.shape.randomPoint();
            // A segment has no inside, so its points are tested by their distance to the line.
            if (s.shape.type == Segment)
                EXPECT_LT(s.shape.distanceTo(p), 1e-3) << c.name << " draw " << i;
            else
                ASSERT_EQ(s.shape.contains(p), 1) << c.name << " draw " << i;
        }
    }
    Shape circle;
    circle.shape.type = Circle;
    // Away from the origin, so points drawn without adding the centre would fail.
    circle.shape.center = WCoord(100, 100, 0, 0);
    circle.shape.radius = 5;
    randSeed(3);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(circle.shape.contains(circle.shape.randomPoint()), 1) << i;
}

}  // namespace
