/*
 * Checks a curve that runs through its added points and is sampled by one parameter t. With n
 * points step() is 1/n, so point k lies at t = k / n and the last point at (n - 1) / n, not at 1.
 * The tests go from curves of no, one and two points to longer ones whose samples are compared
 * with known formulas, then check copying and the helpers for single segments.
 */
#include "foundation/CatmullCurve.h"
#include "foundation/WCoord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(CatmullCurve, EdgeCases)
{
    CatmullCurve empty;
    // Starts at 9 so that the zeros expected below must have been written by pointAt.
    Point3d out{9, 9, 9};
    empty.pointAt(out, 0.3);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.z, 0);
    EXPECT_EQ(empty.step(), 0);

    CatmullCurve one;
    one.addPoint({1, 2, 3});
    // With a single point t does not matter, even outside 0 to 1.
    for (double t : {0.0, 0.5, 1.0, -3.0, 7.0}) {
        one.pointAt(out, t);
        EXPECT_EQ(out.x, 1) << t;
        EXPECT_EQ(out.z, 3) << t;
    }

    CatmullCurve two;
    two.addPoint({0, 0, 0});
    two.addPoint({10, 20, 30});
    EXPECT_EQ(two.step(), 0.5);
    two.pointAt(out, 0);
    EXPECT_EQ(out.y, 0);
    two.pointAt(out, 0.25);  // u = 0.5 of (A, A, B, B): the midpoint
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 10);
    EXPECT_EQ(out.z, 15);
    two.pointAt(out, 0.5);
    EXPECT_EQ(out.x, 10);

    two.addPoint({10, 20, 30});  // a duplicate is appended
    EXPECT_EQ(two.count(), 3);
    EXPECT_DOUBLE_EQ(two.step(), 1.0 / 3);

    // Huge and NaN parameters stay defined.
    two.pointAt(out, 1e30);
    two.pointAt(out, -1e30);
    two.pointAt(out, std::numeric_limits<double>::quiet_NaN());
    // Only the NaN result is checked; the two huge parameters above just have to return.
    EXPECT_TRUE(std::isnan(out.x));
}

TEST(CatmullCurve, PassesThroughItsPointsAndStaysOnALine)
{
    for (int count : {4, 8, 9, 11}) {
        SCOPED_TRACE(count);
        CatmullCurve line;
        for (int k = 0; k < count; ++k)
            line.addPoint({3.0 * k, -2.0 * k + 1, 0.5 * k * k});
        for (int k = 0; k < count; ++k) {
            Point3d out;
            line.pointAt(out, k * line.step());
            // t / step is exact for power-of-two counts; otherwise it can land a hair
            // below k and give segment k - 1 at u just under 1.
            const double tol = (count & (count - 1)) == 0 ? 0 : 1e-12 * (1 + k * k);
            EXPECT_NEAR(out.x, 3.0 * k, tol) << k;
            EXPECT_NEAR(out.y, -2.0 * k + 1, tol) << k;
            EXPECT_NEAR(out.z, 0.5 * k * k, tol) << k;
        }
    }
    // Collinear points: every sample lies on their line.
    CatmullCurve straight;
    for (double s : {0.0, 1.0, 4.0, 5.0, 9.0})
        straight.addPoint({2 * s, 3 * s, -s});
    // Five points give a step of 0.2, so the last one lies at 4 * 0.2 = 0.8 and the samples cover
    // the whole curve.
    for (int i = 0; i <= 500; ++i) {
        Point3d out;
        straight.pointAt(out, i * (0.8 / 500));
        EXPECT_NEAR(out.y, 1.5 * out.x, 1e-9);
        EXPECT_NEAR(out.z, -0.5 * out.x, 1e-9);
    }
}

TEST(CatmullCurve, CopiesAndSegmentPoints)
{
    CatmullCurve a;
    a.addPoint({0, 0, 0});
    a.addPoint({4, 0, 0});
    a.addPoint({4, 4, 0});
    CatmullCurve b(a);
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(b.step(), a.step());
    EXPECT_NE(b.points().items[0], a.points().items[0]);  // copies, not shared
    Point3d pa, pb;
    a.pointAt(pa, 0.4);
    b.pointAt(pb, 0.4);
    EXPECT_EQ(pa.x, pb.x);
    EXPECT_EQ(pa.y, pb.y);

    // The last two arguments add up to the point's index: 1 and 0 give point 1, while 1 and 1 give
    // point 2.
    const WCoord* s = catmullSegmentPoint(a.points(), 1, 0);
    EXPECT_EQ(s->ctype, 0);
    EXPECT_EQ(s->zone, 24);
    EXPECT_EQ(s->x, 4);
    EXPECT_EQ(s->y, 0);
    s = catmullSegmentPoint(a.points(), 1, 1);
    EXPECT_EQ(s->y, 4);
    Point3d w;
    // With both end points doubled, the middle is (-0 + 9 * 0 + 9 * 2 - 2) / 16 = 1.
    catmullRom(w, 0.5, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {2, 2, 2});
    EXPECT_EQ(w.x, 1);
}
