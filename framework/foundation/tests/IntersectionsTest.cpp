/*
 * Pins the results of the plane and geodetic geometry helpers: crossings, containment, proximity,
 * offsets, circle cuts and pursuit. Fixed tables settle the boundary cases, where a point lies
 * exactly on an edge, a segment ends on another or a shape is degenerate. Two tests write random
 * shapes as text lines to a Python script built on shapely and match its replies by position,
 * leaving out cases within 1e-3 of a boundary, where rounding could decide. The generators have
 * fixed seeds, so a failing case comes back on the next run.
 */
#include "foundation/AngleConstants.h"
#include "foundation/Intersections.h"
#include "foundation/WCoord.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

TEST(SegmentCross, EdgeCases)
{
    // The column cross is for a proper crossing inside both segments, touch also counts shared
    // ends and overlaps. x and y are what the crossing call must leave in its output, which is 0,
    // 0 when there is no crossing.
    struct Row {
        const char* name;
        Coord2D p[4];
        int cross, touch;
        float x, y;
    } rows[] = {
        {"plain crossing", {{0, 0}, {10, 0}, {5, -5}, {5, 5}}, 1, 1, 5, 0},
        {"touching at an end", {{0, 0}, {10, 0}, {10, 0}, {10, 5}}, 0, 1, 0, 0},
        {"T junction", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, 0, 1, 0, 0},
        {"collinear overlap", {{0, 0}, {10, 0}, {5, 0}, {15, 0}}, 0, 1, 0, 0},
        {"collinear apart", {{0, 0}, {10, 0}, {11, 0}, {15, 0}}, 0, 0, 0, 0},
        {"parallel", {{0, 0}, {10, 0}, {0, 3}, {10, 3}}, 0, 0, 0, 0},
        {"apart", {{0, 0}, {1, 1}, {5, 5}, {6, 4}}, 0, 0, 0, 0},
        // orientation -0.4 is cut to 0: the end counts as on the line
        {"0.4 off a unit segment", {{0, 0}, {1, 0}, {0.5f, 0.4f}, {0.5f, 3}}, 0, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts away from 0 so that the zeros expected without a crossing prove the call wrote
        // them.
        Coord2D out{9, 9};
        EXPECT_EQ(geoSegmentsCross2f(r.p, out), r.cross);
        EXPECT_NEAR(out.x, r.x, 1e-5);
        EXPECT_NEAR(out.y, r.y, 1e-5);
        EXPECT_EQ(geoSegmentsTouch2f(r.p[0], r.p[1], r.p[2], r.p[3]), r.touch);
        double x = 0, y = 0;
        EXPECT_EQ(
            geoSegmentsCross2d(r.p[0].x, r.p[0].y, r.p[1].x, r.p[1].y, r.p[2].x, r.p[2].y, r.p[3].x, r.p[3].y, x, y),
            r.cross);
    }
    // The same 0.4 off a long segment is a real orientation.
    EXPECT_EQ(geoSegmentsTouch2f({0, 0}, {100, 0}, {50, 0.4f}, {50, 3}), 0);

    // WCoord's form leaves all four points flat.
    WCoord a = WCoord(0, 0, 0, 2), b = WCoord(0, 1, 0, 2), c = WCoord(-0.5, 0.5, 0, 2).convertedTo(3),
           d = WCoord(0.5, 0.5, 0, 2).convertedTo(1), out(7, 7, 7, 2);
    // The four points come in mixed systems, c and d having been converted to 3 and 1, and the
    // call converts them in place; the loop below depends on that side effect.
    EXPECT_EQ(a.segmentsCross(b, c, d, out), 1);
    for (const WCoord* p : {&a, &b, &c, &d})
        EXPECT_EQ(p->ctype, 0);
    EXPECT_EQ(out.ctype, 0);
    EXPECT_EQ(out.z, 0);
    // By now b is flat too, so b.x is its eastward distance. The crossing lies at longitude 0.5 of
    // 1, hence half of it.
    EXPECT_NEAR(out.x, b.x / 2, 1);
    WCoord e(0, 0, 0, 0), f(10, 0, 0, 0), g(20, 5, 0, 0), h(20, 9, 0, 0);
    // The output still holds the crossing from above, so the zeros show that a miss clears it.
    EXPECT_EQ(e.segmentsCross(f, g, h, out), 0);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
}

TEST(SegmentCross, AgreesWithShapely)
{
    REQUIRE_PEER("/usr/bin/python3");
    REQUIRE_PYTHON_MODULE("shapely");
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> c(-100, 100);
    std::vector<std::array<float, 8>> cases(600);
    std::ostringstream in;
    // Nine significant digits bring a float back exactly, so the script works on the same numbers
    // as the code here.
    in.precision(9);
    for (auto& s : cases) {
        for (float& v : s)
            v = c(gen);
        in << "S";
        for (float v : s)
            in << ' ' << v;
        in << '\n';
    }
    const auto out = geopeer::run(geopeer::pythonScript("shapely_geometry.py"), in.str());
    // The loop indexes the replies by case number, so a missing line must end the test here.
    ASSERT_EQ(out.size(), cases.size());
    int crossings = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& s = cases[i];
        int crosses = 0, near = 0;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(out[i].c_str(), "S %d %lf %lf %d", &crosses, &x, &y, &near), 4);
        if (near)
            continue;  // an end within 1e-3 of the other segment: too close to call
        double gx = 0, gy = 0;
        EXPECT_EQ(geoSegmentsCross2d(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], gx, gy), crosses) << i;
        if (crosses) {
            ++crossings;
            EXPECT_NEAR(gx, x, 1e-4) << i;
            EXPECT_NEAR(gy, y, 1e-4) << i;
        }
    }
    // Guards against a run that passes because hardly any of the 600 random pairs cross.
    EXPECT_GT(crossings, 50);
}

TEST(Polygons, EvenOddEdgesAndConcavity)
{
    const Coord2D square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Row {
        const char* name;
        Coord2D p;
        int inside;
    } rows[] = {
        {"centre", {5, 5}, 1},
        {"outside", {15, 5}, 0},
        {"lower edge is outside", {5, 0}, 0},
        {"upper edge is inside", {5, 10}, 1},
        // vertical edges always count: the left one is crossed twice, the right once
        {"left edge is outside", {0, 5}, 0},
        {"right edge is inside", {10, 5}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(geoPolygonContains2f(4, square, r.p), r.inside);
        WCoord w[4];
        KArray<Point2d> pairs;
        Point2d pts[4];
        for (int i = 0; i < 4; ++i) {
            w[i] = WCoord(square[i].x, square[i].y, 0, 0);
            pts[i] = {square[i].x, square[i].y};
            pairs.add(&pts[i]);
        }
        EXPECT_EQ(geoPolygonContainsW(4, w, WCoord(r.p.x, r.p.y, 0, 0)), r.inside);
        EXPECT_EQ(geoPolygonContains(pairs, Point2d{r.p.x, r.p.y}), r.inside);
    }
    // Two vertices enclose nothing, so the answer is 0 even for a point between them.
    EXPECT_EQ(geoPolygonContains2f(2, square, Coord2D{5, 5}), 0);
    // The box holds the x range, then the y range. The ray form takes it as a first filter and
    // rejects points on its border, which is why (10, 5) is outside here but inside for the
    // even-odd forms above.
    const Box2f box{0, 10, 0, 10};
    EXPECT_EQ(geoPolygonContainsByRay2f(square, 4, Coord2D{5, 5}, box), 1);
    EXPECT_EQ(geoPolygonContainsByRay2f(square, 4, Coord2D{10, 5}, box), 0);  // not strictly in the box
    // The vertex (5, 3) dents the top edge. (5, 7) lies in the dent, above that vertex, and so is
    // outside although the box contains it; (2, 2.5) is below the dent and inside.
    const Coord2D notch[] = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
    EXPECT_EQ(geoPolygonContainsByRay2f(notch, 5, Coord2D{5, 7}, box), 0);
    EXPECT_EQ(geoPolygonContainsByRay2f(notch, 5, Coord2D{2, 2.5f}, box), 1);

    EXPECT_EQ(geoPolygonConcave2f(4, square), 0);
    EXPECT_EQ(geoPolygonConcave2f(5, notch), 1);
    // Points on one line make no turn at all, and fewer than three have no corner, so neither
    // counts as concave.
    const Coord2D line[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(geoPolygonConcave2f(3, line), 0);
    EXPECT_EQ(geoPolygonConcave2f(2, square), 0);
}

TEST(Polygons, AgreeWithShapely)
{
    REQUIRE_PEER("/usr/bin/python3");
    REQUIRE_PYTHON_MODULE("shapely");
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> unit(0, 1), coord(-60, 60);
    struct Poly {
        std::vector<Coord2D> v;
        std::vector<Coord2D> queries;
    };
    std::vector<Poly> polys;
    std::ostringstream in;
    in.precision(9);
    for (int k = 0; k < 60; ++k) {
        // Star-shaped around the origin, so always simple; convex when the radii agree.
        Poly p;
        // Vertex counts run from 3 to 11 and repeat every nine polygons.
        const int n = 3 + k % 9;
        for (int i = 0; i < n; ++i) {
            // Each vertex has its own 1/n slice of the full turn and uses at most 0.8 of it, so
            // the angles rise strictly and no two vertices share a direction.
            const double a = kTwoPi * (i + 0.8 * unit(gen)) / n;
            // Every fourth polygon has all its vertices on a circle of radius 40 and is therefore
            // convex; the others vary between 10 and 50 and are mostly dented.
            const double r = k % 4 == 0 ? 40 : 10 + 40 * unit(gen);
            p.v.push_back({static_cast<float>(r * std::sin(a)), static_cast<float>(r * std::cos(a))});
        }
        in << "P";
        for (const Coord2D& c : p.v)
            in << ' ' << c.x << ' ' << c.y;
        in << '\n';
        for (int q = 0; q < 40; ++q) {
            p.queries.push_back({static_cast<float>(coord(gen)), static_cast<float>(coord(gen))});
            in << "Q " << p.queries.back().x << ' ' << p.queries.back().y << '\n';
        }
        polys.push_back(p);
    }
    const auto out = geopeer::run(geopeer::pythonScript("shapely_geometry.py"), in.str());
    // One cursor runs through all replies in the order the input was written: a P line for each
    // polygon, then its 40 Q lines. A skipped query must still advance it, which is why it moves
    // inside the sscanf call, before the distance check.
    size_t line = 0;
    int compared = 0;
    for (const Poly& p : polys) {
        ASSERT_LT(line, out.size());
        int valid = 0, concave = 0;
        ASSERT_EQ(std::sscanf(out[line++].c_str(), "P %d %d", &valid, &concave), 2);
        // If the script calls a polygon invalid, its containment answers mean nothing, so the test
        // stops.
        ASSERT_EQ(valid, 1);
        EXPECT_EQ(geoPolygonConcave2f(static_cast<int>(p.v.size()), p.v.data()), concave) << line;
        for (const Coord2D& q : p.queries) {
            ASSERT_LT(line, out.size());
            int contains = 0;
            double distance = 0;
            ASSERT_EQ(std::sscanf(out[line++].c_str(), "Q %d %lf", &contains, &distance), 2);
            if (distance < 1e-3)
                continue;
            ++compared;
            EXPECT_EQ(geoPolygonContains2f(static_cast<int>(p.v.size()), p.v.data(), q), contains) << q.x << " " << q.y;
        }
    }
    // There are 60 * 40 = 2400 queries. More than 2000 must survive the distance filter for the
    // agreement to count.
    EXPECT_GT(compared, 2000);
}

TEST(Triangles, StrictInsideQuadsAndRectangles)
{
    const Coord2D a{0, 0}, b{10, 0}, c{0, 10};
    struct Row {
        const char* name;
        Coord2D p;
        int inside;
    } rows[] = {{"inside", {2, 2}, 1},
                {"vertex", {0, 0}, 0},
                {"edge", {5, 0}, 0},
                {"hypotenuse", {5, 5}, 0},
                {"outside", {8, 8}, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(geoInTriangle2f(r.p, a, b, c), r.inside);
        EXPECT_EQ(geoInTriangle2d(r.p.x, r.p.y, {0, 0}, {10, 0}, {0, 10}), r.inside);
    }
    // The third corner (20, 0) lies on the line through a and b, so there is no area to be inside
    // of.
    EXPECT_EQ(geoInTriangle2f({1, 1}, a, b, Coord2D{20, 0}), 0);  // degenerate
    // The quad is tested as two triangles that share the diagonal from (0, 0) to (10, 10). (8, 7)
    // falls in the lower one and (7, 8) in the upper; (8, 8) is on an edge of both, and since
    // edges are outside, neither takes it.
    EXPECT_EQ(geoInQuad2f({8, 7}, a, b, {10, 10}, c), 1);
    EXPECT_EQ(geoInQuad2f({7, 8}, a, b, {10, 10}, c), 1);
    EXPECT_EQ(geoInQuad2f({8, 8}, a, b, {10, 10}, c), 0);  // on the split diagonal
    EXPECT_EQ(geoInQuad2f({11, 8}, a, b, {10, 10}, c), 0);
    // The rotated rectangle's diagonal c0-c2 is outside.
    EXPECT_EQ(geoInRotatedRect2f({1, 0.5f}, {0, 0}, 4, 4, 0), 1);
    EXPECT_EQ(geoInRotatedRect2f({1, 1}, {0, 0}, 4, 4, 0), 0);
    EXPECT_EQ(geoInRotatedRect2f({0, 0}, {0, 0}, 4, 4, 0), 0);
    // With sides 6 and 2 the rectangle reaches 3 along x and 1 along y, so (2.5, 0) is inside. A
    // quarter turn swaps the reaches: that point drops out and (0, 2.5) comes in.
    EXPECT_EQ(geoInRotatedRect2f({2.5f, 0}, {0, 0}, 6, 2, 0), 1);
    EXPECT_EQ(geoInRotatedRect2f({2.5f, 0}, {0, 0}, 6, 2, static_cast<float>(kHalfPi)), 0);
    EXPECT_EQ(geoInRotatedRect2f({0, 2.5f}, {0, 0}, 6, 2, static_cast<float>(kHalfPi)), 1);

    const Box2f box{0, 10, 0, 5};
    EXPECT_EQ(geoInBox2f({5, 2}, box), 1);
    EXPECT_EQ(geoInBox2f({0, 2}, box), 0);
    // The second value, 10, is the upper y edge, and a point on it is outside.
    const ScreenRect rect{0, 10, 20, 0};
    EXPECT_EQ(geoInRect2f({5, 5}, rect), 1);
    EXPECT_EQ(geoInRect2f({5, 10}, rect), 0);
    // The tested point is the middle argument and the other two are opposite corners, given here
    // without sorting. Unlike the box tests above, this one counts the border: (10, 5) is a corner
    // and inside.
    EXPECT_EQ(geoInSpanBox2f({10, 0}, {10, 5}, {0, 5}), 1);
    EXPECT_EQ(geoInSpanBox2f({10, 0}, {10, 5.1f}, {0, 5}), 0);
}

TEST(Proximity, NearSegmentsRectanglesAndNearer)
{
    // The limit is inclusive: a distance of exactly 2 is near. The call also leaves its nearest
    // point for geoNearSegmentFoot2f, which must be read before the next call replaces it.
    EXPECT_EQ(geoNearSegment2f({0, 0}, {10, 0}, {5, 2}, 2), 1);
    EXPECT_EQ(geoNearSegmentFoot2f()->x, 5);
    // The nearest point is the end (10, 0), at a distance of sqrt(5), about 2.24. The foot is set
    // on a miss as well.
    EXPECT_EQ(geoNearSegment2f({0, 0}, {10, 0}, {12, 1}, 2), 0);
    EXPECT_EQ(geoNearSegmentFoot2f()->x, 10);                    // clamped
    EXPECT_EQ(geoNearSegment2f({3, 3}, {3, 3}, {3, 4}, 1), 1);   // zero length: to a
    EXPECT_EQ(geoNearRect2f({1, 0.5f}, 0.5f, {0, 0}, 4, 4), 1);  // inside
    // The sides are at -2 and 2, so (1, 1) is 1 from the nearest one, more than 0.5, and the
    // diagonal keeps it from counting as inside.
    EXPECT_EQ(geoNearRect2f({1, 1}, 0.5f, {0, 0}, 4, 4), 0);     // the strict diagonal
    EXPECT_EQ(geoNearRect2f({2.4f, 0}, 0.5f, {0, 0}, 4, 4), 1);  // near the right edge
    EXPECT_EQ(geoNearRect2f({3, 0}, 0.5f, {0, 0}, 4, 4), 0);
    EXPECT_EQ(geoNearRect2d({2.4, 0}, 0.5f, {0, 0}, 4, 4), 1);

    struct Row {
        float x;
        int near;
    } rows[] = {{4.9f, 1}, {5, 0}, {-4.9f, 1}, {50, 1}};  // distance to the left edge at x = 0 ...
    for (const Row& r : rows) {
        // ... of the rectangle (0, 0)-(100, 100); x = 50 is 50 from every edge except none
        const Coord2D p{r.x, r.x == 50 ? 95.5f : 50};
        // Near means less than 5 from an edge, measured from either side: 4.9 and -4.9 count, 5
        // does not. The row x = 50 uses y = 95.5, which is 4.5 from the edge y = 100.
        EXPECT_EQ(geoNearRectEdgesInt(p, 0, 0, 100, 100), r.near) << r.x;
        EXPECT_EQ(geoNearRectEdges2f(p, {0, 0}, {100, 100}), r.near) << r.x;
    }
    const Coord2D a{0, 0}, b{10, 0};
    // The result is a reference to one of the arguments, so addresses are compared, and a and b
    // have to be named variables that outlive it.
    EXPECT_EQ(&geoNearer2f({5, 0}, a, b), &a);  // equally far: a
    EXPECT_EQ(&geoNearer2f({6, 0}, a, b), &b);
    EXPECT_EQ(&geoNearer2f({4, 0}, a, b), &a);
}

TEST(Lines, CrossingsAndOffsets)
{
    double x = 0, y = 0;
    // The lines are y = x and x + y = 10. They meet at (5, 5), past the end of the first pair of
    // points and before the start of the second.
    EXPECT_EQ(geoLinesCross2d(0, 0, 1, 1, 10, 0, 11, -1, x, y), 1);  // beyond both segments
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    // Both lines have slope 1, so they never meet and the call refuses.
    EXPECT_EQ(geoLinesCross2d(0, 0, 1, 1, 0, 1, 1, 2, x, y), 0);
    Coord2D out;
    EXPECT_EQ(geoLinesCross2f({0, 0}, {2, 0}, {1, -1}, {1, -3}, out), 1);
    EXPECT_EQ(out.x, 1);

    double ax, ay, bx, by;
    // A positive distance shifts to the right of the direction of travel, which for an eastward
    // segment is down, to y = -2.
    geoOffsetSegment(0, 0, 10, 0, ax, ay, bx, by, 2);
    EXPECT_NEAR(ax, 0, 1e-12);
    EXPECT_NEAR(ay, -2, 1e-12);
    EXPECT_NEAR(bx, 10, 1e-12);
    EXPECT_NEAR(by, -2, 1e-12);
    geoOffsetSegment(0, 0, 0, 10, ax, ay, bx, by, 2);  // northward: right is east
    EXPECT_NEAR(ax, 2, 1e-6);

    // Two corridor borders 1 to the right of an L-shaped path, crossing inside the turn.
    EXPECT_EQ(geoOffsetSegmentsCross(0, -10, 0, 5, -10, 2, 10, 2, 1, x, y), 1);
    // The northward leg x = 0 moves to x = 1 and the eastward leg y = 2 moves to y = 1. Both
    // shifted segments still contain (1, 1).
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 1, 1e-5);
    EXPECT_EQ(geoOffsetLinesCross(0, -10, 0, 0, -10, 2, 10, 2, 1, x, y), 0);  // shared x: refused
    // The same path with each leg tilted by 1, so neither has two equal x values, is accepted.
    EXPECT_EQ(geoOffsetLinesCross(0, -10, 1, 0, -10, 2, 10, 3, 1, x, y), 1);

    // A path vertex: ends shift along the side, a corner takes the crossing.
    const WCoord p0(0, 0, 5, 0), p1(10, 0, 6, 0), p2(10, 10, 7, 0);
    WCoord o;
    // A null neighbour marks an end of the path. The start takes its direction from the next
    // point, and the last point below takes it from the one before.
    geoOffsetPathPoint(o, nullptr, p0, &p1, 1);
    EXPECT_NEAR(o.x, 0, 1e-6);
    EXPECT_NEAR(o.y, -1, 1e-6);
    geoOffsetPathPoint(o, &p1, p2, nullptr, 1);
    EXPECT_NEAR(o.x, 11, 1e-6);
    EXPECT_NEAR(o.y, 10, 1e-6);
    // Geodetic ends shift by bearing: eastward along the equator, right is south.
    const WCoord g0(0, 0, 0, 2), g1(0, 0.01, 0, 2);
    // In geodetic points x is the latitude in degrees, so a shift of 100 m south shows as a
    // negative x.
    geoOffsetPathPoint(o, nullptr, g0, &g1, 100);
    EXPECT_EQ(o.ctype, 2);
    EXPECT_NEAR(o.x, -100 / 6378137.0 * kRadToDeg, 1e-9);
    EXPECT_NEAR(o.y, 0, 1e-6);                       // the equator's 1e-7 bearing guard turns it 5.7e-4 rad
    geoOffsetPathPoint(o, nullptr, p0, nullptr, 1);  // no neighbours: the flat origin
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.ctype, 0);
    // Turning left, the right-hand borders part: no crossing, the vertex itself.
    geoOffsetPathPoint(o, &p0, p1, &p2, 1);
    // The shifted legs lie on y = -1 and x = 11. Their lines would meet at (11, -1), but the first
    // segment stops at x = 10 and the second starts at y = 0, so p1 is returned with its height 6.
    EXPECT_EQ(o.ctype, 0);
    EXPECT_EQ(o.z, 6);
    EXPECT_NEAR(o.x, 10, 1e-5);
    EXPECT_NEAR(o.y, 0, 1e-5);
    // Turning right, they cross inside the turn.
    const WCoord q2(10, -10, 7, 0);
    geoOffsetPathPoint(o, &p0, p1, &q2, 1);
    // Here the shifted legs are on y = -1 and x = 9, and both segments reach (9, -1).
    EXPECT_NEAR(o.x, 9, 1e-4);
    EXPECT_NEAR(o.y, -1, 1e-4);
}

TEST(Cuts, CircleAndSphereOrder)
{
    Coord2D o1{}, o2{};
    // The first output is the cut farther along the direction from start to end, so 1 comes before
    // -1. Callers that want the entry point need the second one. The sphere form below keeps the
    // same order.
    EXPECT_EQ(geoSegmentCircle2f({-10, 0}, {10, 0}, {0, 0}, 1, o1, o2), 2);
    EXPECT_FLOAT_EQ(o1.x, 1);
    EXPECT_FLOAT_EQ(o2.x, -1);
    EXPECT_EQ(geoSegmentCircle2f({-10, 1}, {10, 1}, {0, 0}, 1, o1, o2), 1);  // tangent
    EXPECT_FLOAT_EQ(o1.x, 0);
    EXPECT_FLOAT_EQ(o1.y, 1);
    EXPECT_EQ(geoSegmentCircle2f({3, 3}, {3, 3}, {0, 0}, 1, o1, o2), 0);  // zero length
    EXPECT_EQ(geoSegmentCircle2f({-10, 2}, {10, 2}, {0, 0}, 1, o1, o2), 0);
    // The segment only gives the direction: its line is cut at y = 7 and y = 3 although it ends at
    // y = -9.
    EXPECT_EQ(geoSegmentCircle2f({5, -10}, {5, -9}, {5, 5}, 2, o1, o2), 2);  // beyond the segment
    EXPECT_FLOAT_EQ(o1.y, 7);
    EXPECT_FLOAT_EQ(o2.y, 3);

    Coord3D s1{}, s2{};
    EXPECT_EQ(geoSegmentSphere3f({0, 0, -5}, {0, 0, 5}, {0, 0, 1}, 2, s1, s2), 2);
    EXPECT_FLOAT_EQ(s1.z, 3);
    EXPECT_FLOAT_EQ(s2.z, -1);
    EXPECT_EQ(geoSegmentSphere3f({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 2, s1, s2), 0);
    EXPECT_EQ(geoSegmentSphere3f({5, 0, -5}, {5, 0, 5}, {0, 0, 1}, 2, s1, s2), 0);
}

TEST(Intercept, PursuerAndTargetMeet)
{
    const WCoord pursuer(0, 0, 0, 0);
    const WCoord target(1000, 2000, 300, 0);
    int met = 0;
    for (double heading : {0.0, 1.0, kHalfPi, 2.5, kPi, -2.0, -kHalfPi}) {
        for (double pitch : {0.0, 0.3, -0.2}) {
            SCOPED_TRACE(std::to_string(heading) + " " + std::to_string(pitch));
            // The pursuer is faster than the target, so a meeting point exists for every heading
            // and pitch in the loops.
            const double speed = 150, targetSpeed = 100;
            const WCoord* p = pursuer.interceptPoint(speed, target, heading, pitch, targetSpeed, 0, false);
            ASSERT_NE(p, nullptr);
            ++met;
            // The check works backwards from the answer: the target's distance divided by its
            // speed gives the time, and the pursuer must cover its own distance in that same time.
            const double run = target.distanceTo(*p);  // the target's way along its velocity
            const double t = run / targetSpeed;
            EXPECT_NEAR(pursuer.distanceTo(*p) / speed, t, 1e-6 * t);
            // Heading 0 points along +y and grows toward +x, hence sine for x and cosine for y.
            const double vx = std::sin(heading) * std::cos(pitch), vy = std::cos(heading) * std::cos(pitch);
            EXPECT_NEAR(p->x - target.x, vx * run, 1e-6 * run);
            EXPECT_NEAR(p->y - target.y, vy * run, 1e-6 * run);
            EXPECT_NEAR(p->z - target.z, std::sin(pitch) * run, 1e-6 * run);
        }
    }
    EXPECT_EQ(met, 21);

    // Too slow: a target running straight away, or passing by.
    EXPECT_EQ(pursuer.interceptPoint(50, WCoord(0, 1000, 0, 0), 0, 0, 100, 0, false), nullptr);
    EXPECT_EQ(pursuer.interceptPoint(10, WCoord(0, 1000, 0, 0), kHalfPi, 0, 100, 0, false), nullptr);
    // A slower pursuer still meets a target coming toward it.
    const WCoord* head = pursuer.interceptPoint(50, WCoord(0, 1000, 0, 0), kPi, 0, 100, 0, false);
    ASSERT_NE(head, nullptr);
    // Head-on, the gap of 1000 closes at 50 + 100 = 150, which takes 6.67 s, and the pursuer
    // covers 50 * 6.67 = 333.3 by then.
    EXPECT_NEAR(head->y, 1000.0 / 3, 1e-6);
    // Equal speeds take the single root; a velocity across the gap leaves the target.
    const WCoord* equal = pursuer.interceptPoint(100, WCoord(0, 1000, 0, 0), kPi, 0, 100, 0, false);
    ASSERT_NE(equal, nullptr);
    // With equal speeds the squared term of the time equation vanishes, so solving it as a
    // quadratic would divide by zero. The gap closes at 200, in 5 s, at y = 500.
    EXPECT_NEAR(equal->y, 500, 1e-6);
    const WCoord* across = pursuer.interceptPoint(100, WCoord(0, 1000, 0, 0), kHalfPi, 0, 0, 0, false);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->y, 1000);
    // The lead time moves the answer on along the target's path.
    const WCoord* led = pursuer.interceptPoint(50, WCoord(0, 1000, 0, 0), kPi, 0, 100, 2, false);
    // In two more seconds the target runs another 200 toward the pursuer, from 333.3 down to
    // 133.3.
    EXPECT_NEAR(led->y, 1000.0 / 3 - 200, 1e-6);

    // Geodetic: the gap in east/north metres around the pursuer, the answer on the sphere.
    const WCoord g(45, 7, 0, 2), gt = *WCoord(45, 7, 0, 2).projectGeo(0.4, 0, 5000);
    const WCoord* gp = g.interceptPoint(300, gt, 2.0, 0, 100, 0, true);
    ASSERT_NE(gp, nullptr);
    EXPECT_EQ(gp->ctype, 2);
    const double tg = gt.geoDistanceTo(*gp) / 100;
    // The tolerance is wider than in the flat cases because the meeting point is solved in a plane
    // while the distances are measured on the sphere.
    EXPECT_NEAR(g.geoDistanceTo(*gp) / 300, tg, 1e-3 * tg);
}
