/*
 * Checks the plane and space geometry helpers against hand-worked answers, with one test for the
 * colon string helpers. Headings run clockwise from north, so a step of length 1 along heading h
 * is (sin h, cos h), east is pi/2 and west is -pi/2; the expected values rest on that. Comparisons
 * are exact where the arithmetic lands on representable numbers, and take a tolerance where
 * trigonometry or float storage rounds. Many helpers hand back a pointer to their result, and the
 * tests read or copy that result before calling the same helper again.
 */
#include "foundation/AngleConstants.h"
#include "foundation/Geometry2D.h"
#include "foundation/Geometry3D.h"
#include "foundation/UserDataPath.h"
#include "foundation/WCoord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

TEST(UserDataPath, CutAndAfterColon)
{
    // The inputs are writable arrays because the cut changes the caller's buffer, and a string
    // literal must not be written to.
    char text[] = "Radar:Mode";
    // This has to come before the cut: once the colon is gone, strAfterColon finds none and
    // answers an empty string, as it does for plain below.
    EXPECT_STREQ(strAfterColon(text), "Mode");
    EXPECT_STREQ(strCutAtColon(text), "Radar");
    EXPECT_STREQ(text, "Radar");  // the caller's text is cut
    char plain[] = "Radar";
    // Compares addresses, not characters: with no colon the argument itself comes back.
    EXPECT_EQ(strCutAtColon(plain), plain);
    EXPECT_STREQ(strAfterColon(plain), "");
    char twice[] = "a:b:c";
    // With two colons both helpers split at the first, so "b:c" keeps the second one.
    EXPECT_STREQ(strAfterColon(twice), "b:c");
    EXPECT_STREQ(strCutAtColon(twice), "a");
    char leading[] = ":x";
    EXPECT_STREQ(strCutAtColon(leading), "");
}

TEST(Headings, DoubleAndFloatForms)
{
    struct Row {
        const char* name;
        double x2, y2;
        double heading;
        double tol = 1e-6;  // e carries 1e-7
    } rows[] = {
        // straight south lands on asin(1 - 1e-7): about pi, 4.5e-4 short at distance 1
        {"east", 1, 0, kHalfPi},
        {"south", 0, -1, kPi, 5e-4},
        {"west", -1, 0, -kHalfPi},
        {"north", 0, 1, 0},
        {"equal points", 0, 0, kHalfPi},
        {"north-east", 1, 1, kPi / 4},
        {"south-west", -1, -1, -3 * kPi / 4},
        {"north-west", -1, 1, -kPi / 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(geoHeading(0, 0, r.x2, r.y2), r.heading, r.tol);
        // This form is held to 1e-6 even for due south, where the other two need the row's wider
        // tolerance. The heights 5 and -3 differ to show that z has no part in a heading.
        EXPECT_NEAR(geoHeading2f(Coord3D{0, 0, 5}, Coord3D{static_cast<float>(r.x2), static_cast<float>(r.y2), -3}),
                    r.heading, 1e-6);
        EXPECT_NEAR(geoHeadingBetween2f(Coord2D{0, 0}, Coord2D{static_cast<float>(r.x2), static_cast<float>(r.y2)}),
                    r.heading, r.tol);
    }
    // The cast matters in an exact comparison: the result is a float, and the double kHalfPi has
    // no exact float equal.
    EXPECT_EQ(geoHeading2f(Coord3D{0, 0, 0}, Coord3D{0, 0, 0}), static_cast<float>(kHalfPi));
    EXPECT_NEAR(geoHeadingTo2f(Coord2D{1, 1}, 1, 2), 0, 1e-6);
    // At distance 1e6 a term of 1e-7 is a relative 1e-13, and asin(1 - 1e-13) is only about 4.5e-7
    // short of a quarter turn, inside the tolerance.
    EXPECT_NEAR(geoHeading(0, 0, 0, -1e6), kPi, 1e-6);  // the guard fades with distance
    // The quadrant clamps: pure axis moves give the exact quarter values.
    EXPECT_EQ(geoHeading2f(Coord3D{0, 0, 0}, Coord3D{0, -3, 0}), static_cast<float>(kPi));
    EXPECT_EQ(geoHeading2f(Coord3D{0, 0, 0}, Coord3D{-3, 0, 0}), static_cast<float>(-kHalfPi));
    EXPECT_EQ(geoHeading2f(Coord3D{0, 0, 0}, Coord3D{2, 0, 0}), static_cast<float>(kHalfPi));

    // The horizontal distance is 5 (3-4-5) and the rise is 5, hence a slope of 1. The next check
    // has no horizontal distance at all, where a plain rise / run would divide by zero.
    EXPECT_NEAR(geoPitch3f(Coord3D{0, 0, 0}, Coord3D{3, 4, 5}), std::atan(1.0), 1e-6);
    EXPECT_NEAR(geoPitch3f(Coord3D{0, 0, 0}, Coord3D{0, 0, 5}), kHalfPi, 1e-6);
}

TEST(Polar, ToAndFrom)
{
    struct Row {
        // The angle follows atan2(b, a), so (-1, 1) gives 3 pi / 4 and (-2, 0) gives +pi. The
        // origin is the exception: it answers pi/2, where atan2(0, 0) would give 0.
        double a, b, radius, angle;
    } rows[] = {{-1, 1, std::sqrt(2.0), 3 * kPi / 4},
                {0, -2, 2, -kHalfPi},
                {0, 0, 0, kHalfPi},
                {0, 3, 3, kHalfPi},
                {2, 0, 2, 0},
                {-2, 0, 2, kPi}};
    for (const Row& r : rows) {
        double radius = 0, angle = 0;
        geoToPolar(r.a, r.b, radius, angle);
        EXPECT_DOUBLE_EQ(radius, r.radius);
        EXPECT_DOUBLE_EQ(angle, r.angle);
        double x = 0, y = 0;
        // The return value repeats y. gtest takes y by reference, so the comparison reads it after
        // the call has written it.
        EXPECT_EQ(geoFromPolar(radius, angle, x, y), y);
        EXPECT_NEAR(y, r.a, 1e-15);  // a is north
        EXPECT_NEAR(x, r.b, 1e-15);
    }
}

TEST(VectorAngles, TwoAndThreeDimensions)
{
    EXPECT_NEAR(geoVectorAngle2f(Coord2D{1, 0}, Coord2D{0, 3}), kHalfPi, 1e-6);
    // Near pi the arc cosine is steep: a rounding error of 1e-7 in the cosine moves the angle by
    // about 4.5e-4, hence the wide tolerance. A cosine just below -1 would give NaN without the
    // clamp.
    EXPECT_NEAR(geoVectorAngle2f(Coord2D{1, 1}, Coord2D{-2, -2}), kPi, 1e-3);  // clamped cosine
    // A zero vector has no direction; the answer is 0, not the NaN of a division by zero length.
    EXPECT_EQ(geoVectorAngle2f(Coord2D{0, 0}, Coord2D{1, 0}), 0);
    EXPECT_NEAR(geoVectorAngle3f(Coord3D{1, 0, 0}, Coord3D{0, 0, 2}), kHalfPi, 1e-6);
    EXPECT_EQ(geoVectorAngle3f(Coord3D{1, 0, 0}, Coord3D{0, 0, 0}), 0);
    // The first point is the vertex, and the angle lies between the directions to the other two.
    EXPECT_NEAR(geoAngleAt2f(Coord2D{0, 0}, Coord2D{1, 0}, Coord2D{0, 1}), kHalfPi, 1e-6);
    EXPECT_NEAR(geoAngleAt3f(Coord3D{0, 0, 0}, Coord3D{1, 0, 0}, Coord3D{1, 1, 0}), kPi / 4, 1e-6);
    // Only the directions count: these segments share no point, yet (1, 0) against (0, 2) gives a
    // quarter turn.
    EXPECT_NEAR(geoSegmentsAngle({0, 0}, {1, 0}, {5, 5}, {5, 7}), kHalfPi, 1e-15);
    EXPECT_EQ(geoSegmentsAngle({0, 0}, {0, 0}, {5, 5}, {5, 7}), 0);
}

TEST(Moves, BothSidesOfQuarterTurn)
{
    // The list holds pi/2 itself, a value 1e-9 below it, headings beyond it and negative ones, all
    // checked against the same sine and cosine formula.
    for (double heading : {0.0, 0.7, kHalfPi - 1e-9, kHalfPi, 2.0, kPi, -1.0, -kPi}) {
        SCOPED_TRACE(heading);
        const double ex = 10 + 5 * std::sin(heading), ey = 20 + 5 * std::cos(heading);
        double x = 0, y = 0;
        geoMoveXY(10, 20, heading, 5, x, y);
        EXPECT_NEAR(x, ex, 1e-12);
        EXPECT_NEAR(y, ey, 1e-12);
        // The pointer forms store floats, which near 20 are about 2e-6 apart, so 1e-5 is as tight
        // as is useful here.
        const Coord2D* s = geoMoveXYStatic(10, 20, heading, 5);
        EXPECT_NEAR(s->x, ex, 1e-5);
        const Coord2D* m = geoMovedPoint(Coord2D{10, 20}, static_cast<float>(heading), 5);
        EXPECT_NEAR(m->y, ey, 1e-5);
        double z = 0;
        // With pitch 0.5 the distance 5 splits into 5 cos(0.5) along the ground and 5 sin(0.5)
        // upward; the heading then divides only the ground part.
        geoMove3d(10, 20, 30, heading, 0.5, 5, x, y, z);
        EXPECT_NEAR(x, 10 + 5 * std::cos(0.5) * std::sin(heading), 1e-12);
        EXPECT_NEAR(z, 30 + 5 * std::sin(0.5), 1e-12);
        const Point3d* p = geoMove3dStatic(10, 20, 30, heading, 0.5, 5);
        EXPECT_EQ(p->y, y);
        const Coord3D* f = geoMove3f(Coord3D{10, 20, 30}, static_cast<float>(heading), 0.5f, 5);
        EXPECT_NEAR(f->x, x, 1e-5);
        EXPECT_NEAR(f->z, z, 1e-5);
    }
}

TEST(Rotations, ClockwiseAndAboutAxis)
{
    // A quarter turn clockwise takes north to east.
    double x = 0, y = 0;
    // The object is the centre and (1, 2) the point being turned: its offset (0, 1) becomes (1,
    // 0), giving (2, 1). Swapping the two roles would give (0, 2).
    WCoord(1, 1, 0, 0).rotateXY(kHalfPi, 1, 2, x, y);
    EXPECT_NEAR(x, 2, 1e-7);
    EXPECT_NEAR(y, 1, 1e-7);
    const Coord2D* r = geoRotate2f(1, 1, static_cast<float>(kHalfPi), 1, 2);
    EXPECT_NEAR(r->x, 2, 1e-6);
    EXPECT_NEAR(r->y, 1, 1e-6);
    r = geoRotateAbout2f(Coord2D{0, 0}, static_cast<float>(kPi), Coord2D{3, 4});
    EXPECT_NEAR(r->x, -3, 1e-6);
    EXPECT_NEAR(r->y, -4, 1e-6);

    Coord2D c0, c1, c2, c3;
    // Corners run counter-clockwise from the lower left: x is 10 -/+ 4 / 2 and y is 20 -/+ 2 / 2
    // when the angle is 0.
    geoRectCorners2f(Coord2D{10, 20}, 4, 2, 0, c0, c1, c2, c3);
    EXPECT_EQ(c0.x, 8);
    EXPECT_EQ(c0.y, 19);
    EXPECT_EQ(c1.x, 12);
    EXPECT_EQ(c1.y, 19);
    EXPECT_EQ(c2.x, 12);
    EXPECT_EQ(c2.y, 21);
    EXPECT_EQ(c3.x, 8);
    EXPECT_EQ(c3.y, 21);
    geoRectCorners2f(Coord2D{0, 0}, 2, 2, static_cast<float>(kHalfPi), c0, c1, c2, c3);
    EXPECT_NEAR(c0.x, -1, 1e-6);  // lower-left turned clockwise becomes upper-left
    EXPECT_NEAR(c0.y, 1, 1e-6);

    // Right-handed about z: x goes to y; the axis is normalised first.
    Coord3D out;
    // The sense here is opposite to the clockwise plane rotations above, so the sign of an angle
    // cannot be carried over from one to the other.
    geoRotateAxis3f(out, Coord3D{1, 0, 0}, Coord3D{0, 0, 5}, static_cast<float>(kHalfPi));
    EXPECT_NEAR(out.x, 0, 1e-6);
    EXPECT_NEAR(out.y, 1, 1e-6);
    Coord3D v{0, 1, 0};
    // Source and destination are the same object, so the helper must not read a component it has
    // already overwritten.
    geoRotateAxis3f(v, v, Coord3D{1, 0, 0}, static_cast<float>(kHalfPi));  // in place
    EXPECT_NEAR(v.z, 1, 1e-6);
    EXPECT_NEAR(v.y, 0, 1e-6);
}

TEST(Sampling, LerpTowardAndSegments)
{
    const Coord2D* l = geoLerp2f(Coord2D{0, 0}, Coord2D{4, 8}, 0.25f);
    EXPECT_EQ(l->x, 1);
    EXPECT_EQ(l->y, 2);
    const Coord3D* l3 = geoLerp3f(Coord3D{0, 0, 0}, Coord3D{4, 8, 12}, 0.5f);
    EXPECT_EQ(l3->z, 6);
    const Coord2D m = geoMidPoint2f(Coord2D{1, 2}, Coord2D{3, 4});
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 3);

    Coord3D t;
    geoToward3f(t, Coord3D{1, 1, 1}, Coord3D{4, 5, 1});
    EXPECT_NEAR(t.x, 4, 1e-6);
    EXPECT_NEAR(t.y, 5, 1e-6);
    // Equal points have zero length, and normalising their difference would put NaN in the result.
    geoToward3f(t, Coord3D{1, 1, 1}, Coord3D{1, 1, 1});  // no direction: p
    EXPECT_EQ(t.x, 1);
    EXPECT_FALSE(std::isnan(t.y));

    Coord3D pts[5];
    // Both ends are among the samples, so the step is 8 / (5 - 1) = 2 in x and 4 / 4 = 1 in z.
    geoSampleSegment3f(Coord3D{0, 0, 0}, Coord3D{8, 0, 4}, 5, pts);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(pts[i].x, 2 * i, 1e-5);
        EXPECT_NEAR(pts[i].z, i, 1e-5);
    }
    // The caller owns the returned array and releases it with std::free, not delete[]. A count of
    // 0 yields null.
    Coord3D* fresh = geoSampleSegmentNew3f(Coord3D{1, 2, 3}, Coord3D{1, 2, 3}, 3);
    ASSERT_NE(fresh, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fresh[i].x, 1);
        EXPECT_EQ(fresh[i].z, 3);
    }
    std::free(fresh);
    EXPECT_EQ(geoSampleSegmentNew3f(Coord3D{}, Coord3D{1, 1, 1}, 0), nullptr);
    Coord3D one[1];
    // A single sample is the start point; dividing by count - 1 would be a division by zero here.
    geoSampleSegment3f(Coord3D{5, 5, 5}, Coord3D{6, 6, 6}, 1, one);
    EXPECT_EQ(one[0].x, 5);
}

TEST(Distances, PointsSegmentsAndLines)
{
    struct Row {
        const char* name;
        double px, py;
        double dist;
    } rows[] = {
        {"above the middle", 5, 5, 5},
        {"before the first end", -3, 4, 5},
        {"past the second end", 13, 4, 5},
        {"on the segment", 7, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_DOUBLE_EQ(geoDistPointSegment(r.px, r.py, 0, 0, 10, 0), r.dist);
        EXPECT_DOUBLE_EQ(geoDistSqPointSegment({r.px, r.py}, {0, 0}, {10, 0}), r.dist * r.dist);
        EXPECT_DOUBLE_EQ(geoDistSqPointSegmentAt(r.px, r.py, {0, 0}, {10, 0}), r.dist * r.dist);
        // The height 99 is left out: the distance is taken in the horizontal plane.
        EXPECT_DOUBLE_EQ(WCoord(r.px, r.py, 99, 0).distanceToSegment(WCoord(0, 0, 0, 0), WCoord(10, 0, 0, 0)), r.dist);
    }
    EXPECT_DOUBLE_EQ(geoDistPointSegment(3, 4, 0, 0, 0, 0), 5);  // zero length: to its point
    EXPECT_EQ(geoProjectsOnSegment(5, 5, 0, 0, 10, 0), 1);
    // A foot exactly on an end counts as on the segment. A segment of zero length answers 0,
    // although the distance to it is well defined.
    EXPECT_EQ(geoProjectsOnSegment(10, 5, 0, 0, 10, 0), 1);
    EXPECT_EQ(geoProjectsOnSegment(-1, 5, 0, 0, 10, 0), 0);
    EXPECT_EQ(geoProjectsOnSegment(1, 1, 2, 2, 2, 2), 0);
    const Coord2D foot = geoFootOnLine2f(Coord2D{-5, 3}, Coord2D{0, 0}, Coord2D{10, 0});
    EXPECT_EQ(foot.x, -5);  // not clamped
    EXPECT_EQ(foot.y, 0);
    // Projects: | |s1 - g| - |g - p| |; else the nearer end.
    EXPECT_FLOAT_EQ(geoSegmentGap({5, 3}, {0, 0}, {10, 0}, {5, 0}), 2);
    EXPECT_FLOAT_EQ(geoSegmentGap({-3, 4}, {0, 0}, {10, 0}, {5, 0}), 5);

    EXPECT_FLOAT_EQ(geoLength2f(Coord2D{3, 4}), 5);
    EXPECT_FLOAT_EQ(geoLength3f(Coord3D{2, 3, 6}), 7);
    EXPECT_FLOAT_EQ(geoDistance3f(Coord3D{1, 1, 1}, Coord3D{3, 4, 7}), 7);
    EXPECT_FLOAT_EQ(geoDistance3f(Coord3D{1, 1, 1}, Coord3D{4, 5, 1}), 5);
    EXPECT_DOUBLE_EQ(geoDistanceToCircle2f(Coord2D{3, 4}, Coord2D{0, 0}, 2), 3);
    EXPECT_DOUBLE_EQ(geoDistPointLine3d({0, 5, 0}, {-1, 0, 0}, {1, 0, 0}), 5);
    EXPECT_DOUBLE_EQ(geoDistPointLine3d({30, 0, 4}, {-1, 0, 0}, {1, 0, 0}), 4);  // infinite line
    // Two equal points define no line; the answer is this fixed large number, not the distance to
    // the point as for a segment.
    EXPECT_EQ(geoDistPointLine3d({0, 5, 0}, {1, 1, 1}, {1, 1, 1}), 999999999);
}

TEST(Gaps, HorizontalFullAndSpan)
{
    const WCoord p(0, 0, 50, 0);
    // Horizontal distance 5 less the radius 1; the height difference of 50 is ignored. The full
    // gap below takes it in: (3, 4, 12) has length 13, less 1.
    EXPECT_DOUBLE_EQ(p.horizontalGap(WCoord(3, 4, 0, 0), 1), 4);
    EXPECT_DOUBLE_EQ(p.gap(WCoord(3, 4, 50 + 12, 0), 1), 12);
    const WCoord low(3, 4, 0, 0), high(3, 4, 100, 0);
    EXPECT_DOUBLE_EQ(p.gapToSpan(low, high, 1), 4);                      // within the span
    // Outside the span the height to its nearer end counts: 112 is 12 above 100, so (3, 4, 12)
    // gives 13.
    EXPECT_DOUBLE_EQ(WCoord(0, 0, 112, 0).gapToSpan(low, high, 0), 13);  // above it
    EXPECT_DOUBLE_EQ(WCoord(0, 0, -12, 0).gapToSpan(low, high, 0), 13);  // below it
    const WCoord g(0, 0, 0, 2);
    // With 2 as the fourth argument the horizontal gap is tied to distance() less the radius,
    // instead of to plane arithmetic.
    EXPECT_DOUBLE_EQ(g.horizontalGap(WCoord(0, 1, 500, 2), 10), g.distance(WCoord(0, 1, 500, 2)) - 10);
}

TEST(Planes, NormalsLinesAndProjection)
{
    const Coord3D p{0, 0, 0}, q{1, 0, 0}, r{0, 1, 0};
    Coord3D n;
    geoTriangleNormal3f(n, p, q, r);
    EXPECT_EQ(n.z, -1);  // (r - p) x (q - p)
    const Plane* pl = geoPlaneFromPoints3f(p, q, r);
    EXPECT_EQ(pl->c, 1);  // (q - p) x (r - p): the opposite normal
    EXPECT_EQ(pl->d, 0);
    // The raw cross product is (0, 0, 6), so c = 1 shows the normal is scaled to length 1; d is -5
    // because c * 5 + d must be 0.
    pl = geoPlaneFromPoints3f(Coord3D{0, 0, 5}, Coord3D{2, 0, 5}, Coord3D{0, 3, 5});
    EXPECT_FLOAT_EQ(pl->c, 1);
    EXPECT_FLOAT_EQ(pl->d, -5);
    // Copied by value, as the plane serves the checks down to the end of the test.
    const Plane ground = *geoPlaneFromNormal3f(Coord3D{0, 0, 2}, Coord3D{0, 0, 1});
    EXPECT_EQ(ground.d, -2);

    Coord3D out;
    // The plane z = 2 lies beyond the second point, so the two points define an endless line, not
    // a segment.
    EXPECT_EQ(geoLinePlane3f(Coord3D{1, 1, 10}, Coord3D{1, 1, 5}, ground, out), 1);
    EXPECT_FLOAT_EQ(out.z, 2);
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_EQ(geoLinePlane3f(Coord3D{0, 0, 5}, Coord3D{1, 1, 5}, ground, out), 0);  // parallel
    // A meeting point exactly at the origin is still a meeting point.
    const Plane z0{0, 0, 1, 0};
    // Filled with nines so that the zeros checked below can only come from the call.
    out = Coord3D{9, 9, 9};
    EXPECT_EQ(geoLinePlane3f(Coord3D{0, 0, 4}, Coord3D{0, 0, 2}, z0, out), 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 0);

    // A ray going down 45 degrees northward from 10 m meets the ground 8 m further on.
    EXPECT_EQ(geoRayPlane3f(Coord3D{0, 0, 10}, 0, static_cast<float>(-kPi / 4), ground, out), 1);
    EXPECT_NEAR(out.y, 8, 1e-5);
    EXPECT_NEAR(out.z, 2, 1e-5);
    EXPECT_EQ(geoRayPlane3f(Coord3D{0, 0, 10}, 0, 0, ground, out), 0);     // level
    // The ray points down from below the plane z = 2, so the crossing lies behind its start and
    // does not count.
    EXPECT_EQ(geoRayPlane3f(Coord3D{0, 0, 0}, 0, -0.5f, ground, out), 0);  // starts at z = 0
    // Meeting at the origin through the ray form answers 1 too.
    EXPECT_EQ(geoRayPlane3f(Coord3D{0, -4, 4}, 0, static_cast<float>(-kPi / 4), z0, out), 1);
    EXPECT_NEAR(out.y, 0, 1e-5);

    geoProjectOnPlane3f(out, ground, Coord3D{3, 4, 7});
    EXPECT_FLOAT_EQ(out.z, 2);
    EXPECT_FLOAT_EQ(out.x, 3);
    geoProjectOnTrianglePlane3f(out, Coord3D{3, 4, 7}, Coord3D{0, 0, 1}, Coord3D{1, 0, 1}, Coord3D{0, 1, 1});
    EXPECT_FLOAT_EQ(out.z, 1);
    EXPECT_FLOAT_EQ(out.y, 4);
    Coord3D a{1, 2, 3}, b;
    b.assign(a);
    EXPECT_EQ(b.z, 3);
}
