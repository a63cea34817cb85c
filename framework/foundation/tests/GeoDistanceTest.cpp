/*
 * Tests the distances, bearings, headings, pitches, projections and interpolations of WCoord
 * points. The first two tests feed random cases to the GeodSolve program and compare its answers;
 * the others use closed forms, small right triangles or a second WCoord method as the reference. A
 * point's last constructor argument is its type: 0 flat, 1 geocentric, 2 geodetic in degrees with
 * latitude first, 3 UTM. Angles passed to or returned by the methods are radians. Several methods
 * return a pointer to a buffer that later calls overwrite, so results are read or copied first,
 * except where that reuse is what is tested.
 */
#include "foundation/AngleConstants.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/Random.h"
#include "foundation/WCoord.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

// Radius the distance methods are held to. Projection is checked against 6378137 instead, so one
// constant cannot stand for both.
constexpr double kR = 6378137.109;

struct Pair {
    double lat1, lon1, lat2, lon2;
};

// Random pairs at least 100 m apart and away from antipodes.
std::vector<Pair> randomPairs(int n)
{
    // The fixed seed yields the same pairs on each run, so an index printed by a failing check
    // identifies the pair.
    std::mt19937 gen(1234);
    std::uniform_real_distribution<double> lat(-85, 85), lon(-180, 180), near(-0.01, 0.01);
    std::vector<Pair> pairs;
    while (static_cast<int>(pairs.size()) < n) {
        Pair p{lat(gen), lon(gen), 0, 0};
        // The size counts accepted pairs only, so a rejected close pair is drawn again as a close
        // one. Its two points differ by at most 0.01 degrees per axis, about 1.1 km, and its
        // second longitude may pass 180.
        if (pairs.size() % 3 == 0) {
            p.lat2 = p.lat1 + near(gen);
            p.lon2 = p.lon1 + near(gen);
        } else {
            p.lat2 = lat(gen);
            p.lon2 = lon(gen);
        }
        const WCoord a(p.lat1, p.lon1, 0, 2), b(p.lat2, p.lon2, 0, 2);
        const double d = a.geoDistanceTo(b);
        // An arc cosine loses digits near 0 and near pi, which would swamp the tight tolerances of
        // the comparison. Half the circumference is about 20037 km, so the upper limit stays some
        // 1000 km short of the antipode.
        if (d < 100 || d > 19000000)
            continue;
        pairs.push_back(p);
    }
    return pairs;
}

// Brings a difference in degrees into [-180, 180]. fmod leaves it between -360 and 360, so one
// correction is enough: 359.5 becomes -0.5, while 180 and -180 stay as they are.
double wrap180(double d)
{
    d = std::fmod(d, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

}  // namespace

TEST(GreatCircle, DistanceAndBearingAgreeWithGeodSolve)
{
    REQUIRE_PEER("GeodSolve");
    const auto pairs = randomPairs(300);
    std::ostringstream in;
    // Seventeen significant digits carry a double through text unchanged, so GeodSolve works on
    // the same coordinates as WCoord.
    in.precision(17);
    for (const Pair& p : pairs)
        in << p.lat1 << ' ' << p.lon1 << ' ' << p.lat2 << ' ' << p.lon2 << '\n';
    // The -i option asks for the inverse problem, from two points to azimuths and distance. A
    // flattening of 0 makes the ellipsoid a sphere of radius kR, which the spherical formulas can
    // match.
    const auto out = geopeer::run("GeodSolve -i -e 6378137.109 0 -p 9", in.str());
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(out.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const std::vector<double> v = geopeer::numbers(out[i]);  // azi1 azi2 s12
        ASSERT_EQ(v.size(), 3u) << out[i];
        const WCoord a(p.lat1, p.lon1, 0, 2), b(p.lat2, p.lon2, 0, 2);
        EXPECT_NEAR(a.geoDistanceTo(b), v[2], 1e-3) << i;
        // The difference is wrapped while still in degrees, so -180 against 180, or 359.5 against
        // -0.5, counts as equal. Only then is it turned back into radians for the tolerance.
        EXPECT_NEAR(wrap180(a.bearingTo(b) * kRadToDeg - v[0]) * kDegToRad, 0, 1e-9) << i;
    }
}

TEST(GreatCircle, ProjectionAgreesWithGeodSolve)
{
    REQUIRE_PEER("GeodSolve");
    std::mt19937 gen(99);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), azi(-180, 180), dist(1, 5000000);
    struct Case {
        double lat, lon, azi, s;
    };
    std::vector<Case> cases;
    std::ostringstream in;
    in.precision(17);
    for (int i = 0; i < 200; ++i) {
        // Braced initialisers are evaluated left to right, so the draws are taken in the order of
        // the fields and the cases are repeatable.
        cases.push_back({lat(gen), lon(gen), azi(gen), dist(gen)});
        in << cases.back().lat << ' ' << cases.back().lon << ' ' << cases.back().azi << ' ' << cases.back().s << '\n';
    }
    // The direct problem, on the radius projectGeo is expected to use. With kR here a 5000 km
    // projection would differ by about 7.7e-7 degrees, far beyond the 1e-9 allowed below.
    const auto out = geopeer::run("GeodSolve -e 6378137 0 -p 9", in.str());
    ASSERT_EQ(out.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::vector<double> v = geopeer::numbers(out[i]);  // lat2 lon2 azi2
        ASSERT_EQ(v.size(), 3u);
        const WCoord a(cases[i].lat, cases[i].lon, 50, 2);
        // A pitch of 0 puts the whole distance along the ground, which is why the altitude must
        // still be exactly 50.
        const WCoord* r = a.projectGeo(cases[i].azi * kDegToRad, 0, cases[i].s);
        EXPECT_EQ(r->ctype, 2);
        EXPECT_NEAR(r->x, v[0], 1e-9) << i;
        // GeodSolve reports longitudes within 180 degrees, while projectGeo may run past them, so
        // a whole turn between the two is removed first.
        EXPECT_NEAR(wrap180(r->y - v[1]), 0, 1e-9) << i;
        EXPECT_EQ(r->z, 50);
    }
}

TEST(GreatCircle, EdgeCases)
{
    const WCoord o(0, 0, 0, 2);
    // Goes through cos and acos instead of multiplying kR by the angle: near a cosine of 1 the
    // rounding exceeds the four units in the last place that EXPECT_DOUBLE_EQ allows.
    const double oneDegree = kR * std::acos(std::cos(1 * kDegToRad));
    EXPECT_DOUBLE_EQ(o.geoDistanceTo(WCoord(0, 1, 0, 2)), oneDegree);
    // The altitude difference of 100 m joins the arc by Pythagoras, hence 100 squared under the
    // root.
    EXPECT_DOUBLE_EQ(o.geoDistanceTo(WCoord(0, 1, 100, 2)), std::sqrt(oneDegree * oneDegree + 10000));
    // On the equator x is exactly 0 and 1e-7 replaces it: pi/2 to within 6e-6.
    EXPECT_NEAR(o.bearingTo(WCoord(0, 1, 0, 2)), kHalfPi, 6e-6);
    EXPECT_EQ(o.bearingTo(WCoord(1, 0, 0, 2)), 0);
    EXPECT_EQ(o.bearingTo(o), 0);  // 1e-7 replaces the zero denominator

    // Flat, geocentric and UTM points are compared on geodetic copies.
    for (int type : {0, 1, 3}) {
        SCOPED_TRACE(type);
        const WCoord b = WCoord(0.5, 0.5, 0, 2).convertedTo(type);
        EXPECT_NEAR(o.geoDistanceTo(b), o.geoDistanceTo(WCoord(0.5, 0.5, 0, 2)), 1e-3);
        // The exact bearing is about 2e-5 below pi/4, because a degree of longitude is slightly
        // shorter at latitude 0.5 than on the equator.
        EXPECT_NEAR(o.bearingTo(b), kPi / 4, 1e-4);
    }
    // Types 4 and 5 have no geodetic form: their x, y are read as latitude and longitude.
    EXPECT_DOUBLE_EQ(o.geoDistanceTo(WCoord(0, 1, 0, 4)), oneDegree);
    EXPECT_NEAR(WCoord(0, 1, 0, 5).bearingTo(o), -kHalfPi, 6e-6);

    // distance reads the other's raw x, y as latitude and longitude, even when flat.
    EXPECT_DOUBLE_EQ(o.distance(WCoord(0, 1, 500, 0)), oneDegree);
    // Unlike distance, this method converts the flat point. The 500 m of altitude would add about
    // 1.1 m if it counted, so the tolerance shows that it is ignored.
    EXPECT_NEAR(o.horizontalDistanceTo(WCoord(0, 1, 500, 2).convertedTo(0)), oneDegree, 1e-6);
    // A 3-4-5 triangle: the altitude of 9 does not enter distance. distanceTo on the next line
    // does use all three axes, 4 + 9 + 36 = 49, and takes raw coordinates although the types
    // differ.
    EXPECT_EQ(WCoord(0, 0, 0, 0).distance(WCoord(3, 4, 9, 0)), 5);
    EXPECT_EQ(WCoord(0, 0, 0, 0).distanceTo(WCoord(2, 3, 6, 3)), 7);
    EXPECT_EQ(WCoord(1, 1, 1, 0).squaredDistanceTo(2, 3, 4), 14);
    EXPECT_TRUE(o.hasValidDistanceTo(WCoord(10, 10, 0, 2)));
    EXPECT_EQ(WCoord::noDistance(), 999999999);

    double dx = 0, dy = 0;
    EXPECT_DOUBLE_EQ(o.geoAxisDistancesTo(WCoord(1, 1, 0, 2), dx, dy), oneDegree);
    EXPECT_DOUBLE_EQ(dx, oneDegree);
    EXPECT_NEAR(o.northSouthDistanceTo(WCoord(2, 1, 0, 2)), 2 * oneDegree, 1e-6);
    // The leg is measured along o's own parallel, the equator. At the other point's latitude of 2
    // it would be about 0.06% shorter.
    EXPECT_DOUBLE_EQ(o.eastWestDistanceTo(WCoord(2, 1, 0, 2)), oneDegree);
    // Axis distances come back without sign: -3 is reported as 3.
    WCoord(0, 0, 0, 0).axisDistancesTo(WCoord(-3, 4, 0, 0), dx, dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    WCoord(1, 1, 0, 0).axisDistancesTo(Coord2D{-2, 5}, dx, dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    o.axisDistancesTo(Coord3D{0, 0, 0}, dx, dy);  // geodetic this: the Coord3D is flat metres
    EXPECT_EQ(dx, 0);
}

TEST(PlanarHeading, Quadrants)
{
    const WCoord p(10, 20, 0, 0);
    // Headings run clockwise from north, so the expected value is atan2(dx, dy): for south-west
    // both are -5, giving -3 pi / 4.
    struct Row {
        const char* name;
        double x, y, heading;
    } rows[] = {
        {"same point", 10, 20, 0},           {"north", 10, 25, 0},
        {"east", 15, 20, kHalfPi},           {"south", 10, 15, kPi},
        {"west", 5, 20, -kHalfPi},           {"north-east", 15, 25, kPi / 4},
        {"south-east", 15, 15, 3 * kPi / 4}, {"south-west", 5, 15, -3 * kPi / 4},
        {"north-west", 5, 25, -kPi / 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(p.headingTo(r.x, r.y), r.heading, 1e-15);
        EXPECT_NEAR(p.headingToward(WCoord(r.x, r.y, 0, 0)), r.heading, 1e-15);
    }
    // These two must match to the last bit, and due south must land on the positive side of the
    // cut at pi.
    EXPECT_EQ(p.headingTo(10, 15), kPi);
    EXPECT_EQ(p.headingTo(5, 20), -kHalfPi);

    // Differences are wrapped once into [-pi, pi].
    const WCoord a(10, 25, 0, 0), b(5, 15, 0, 0);
    // The first heading minus the second: -3 pi / 4 - 3 pi / 4 = -3 pi / 2, and one added turn
    // gives pi / 2.
    EXPECT_NEAR(WCoord::headingDifference(p, b, WCoord(15, 15, 0, 0)), kPi / 2, 1e-15);
    EXPECT_NEAR(WCoord::headingDifference(p, WCoord(5, 16, 0, 0), WCoord(15, 16, 0, 0)),
                p.headingTo(5, 16) - p.headingTo(15, 16) + kTwoPi, 1e-15);
    // The heading to a is 0, and the given heading of 1 is subtracted from it. For b, -3 pi / 4 -
    // 1 is about -3.36, below -pi, so a turn is added to give about 2.93.
    EXPECT_NEAR(p.relativeHeading(a, 1.0f), -1.0, 1e-15);
    EXPECT_NEAR(p.relativeHeading(b, 1.0f), -3 * kPi / 4 - 1 + kTwoPi, 1e-12);
    const WCoord g(0, 0, 0, 2);
    // Each bearing is narrowed to float before the difference; the flat point is
    // compared on its geodetic copy.
    const WCoord east(0, 1, 0, 2), northFlat = WCoord(1, 0, 0, 2).convertedTo(0);
    EXPECT_EQ(WCoord::bearingDifference(g, east, northFlat),
              static_cast<double>(static_cast<float>(g.bearingTo(east))) -
                  static_cast<double>(static_cast<float>(g.bearingTo(WCoord(1, 0, 0, 2)))));
    // The expected value reduces to 0. The bearings are about -pi + 0.001 and pi - 0.001, so their
    // difference of -2 pi + 0.002 wraps to 0.002, inside the tolerance.
    EXPECT_NEAR(WCoord::bearingDifference(g, WCoord(-1, -0.001, 0, 2), WCoord(-1, 0.001, 0, 2)),
                -kTwoPi + 2 * kPi - 2e-3 * 0, 7e-3);
}

TEST(Pitch, PlanarAndGeodetic)
{
    const WCoord p(0, 0, 0, 0);
    // The horizontal distance has 1e-7 added before the division, which keeps a point directly
    // overhead, as in the next check, from dividing by zero.
    EXPECT_NEAR(p.pitchTo(WCoord(3, 4, 5, 0)), std::atan(5 / (5 + 1e-7)), 1e-15);
    EXPECT_NEAR(p.pitchTo(WCoord(0, 0, 5, 0)), std::atan(5 / 1e-7), 1e-15);
    EXPECT_NEAR(p.pitchToCoord3D(Coord3D{3, 4, -5}), std::atan(-5 / (5 + 1e-7)), 1e-7);
    const WCoord g(0, 0, 0, 2);
    // Measured between points of equal altitude, so d is the ground distance alone. The pitch must
    // divide the 1000 m by this and not by the slant distance.
    const double d = g.geoDistanceTo(WCoord(0, 0.01, 0, 2));
    EXPECT_NEAR(g.pitchTo(WCoord(0, 0.01, 1000, 2)), std::atan(1000 / (d + 1e-7)), 1e-15);

    double h = 0, pt = 0, dist = 0;
    // Heading comes from the horizontal 3 and 4, while the distance is the full slant: 9 + 16 +
    // 144 = 169, whose root is 13.
    p.headingPitchDistanceTo(WCoord(3, 4, 12, 0), h, pt, dist);
    EXPECT_NEAR(h, std::atan2(3, 4), 1e-15);
    EXPECT_EQ(dist, 13);
    g.headingPitchDistanceTo(WCoord(0, 0.01, 0, 2), h, pt, dist);
    EXPECT_EQ(h, g.bearingTo(WCoord(0, 0.01, 0, 2)));
    EXPECT_EQ(dist, d);
}

TEST(Angles, BetweenDirectionsAndArcs)
{
    const WCoord p(0, 0, 0, 0);
    EXPECT_NEAR(p.angleBetween(WCoord(1, 0, 0, 0), WCoord(0, 2, 0, 0)), kHalfPi, 1e-6);
    // The direction from p to itself has no length, and the answer is then 0 rather than NaN.
    EXPECT_EQ(p.angleBetween(p, WCoord(0, 2, 0, 0)), 0);
    // Directions whose length a float does not hold have no angle either.
    EXPECT_EQ(p.angleBetween(WCoord(0, 0, 1e308, 0), WCoord(0, 2, 0, 0)), 0);
    // A double holds 1e39, but the largest float is about 3.4e38.
    EXPECT_EQ(p.angleBetween(WCoord(1, 0, 0, 0), WCoord(1e39, 0, 0, 0)), 0);
    EXPECT_EQ(p.angleBetween(WCoord(1, 0, 0, 0), WCoord(0, std::nan(""), 0, 0)), 0);
    // The radius is the distance to the first point: 10 times pi / 2 is about 15.7, where the
    // second point's 2 would give only pi.
    EXPECT_NEAR(p.arcLength(WCoord(10, 0, 0, 0), WCoord(0, 2, 0, 0)), 10 * kHalfPi, 1e-5);
    EXPECT_EQ(p.arcLength(p, WCoord(1, 1, 0, 0)), 0);
    const WCoord g(0, 0, 0, 2);
    const float arc = g.geoArcLength(WCoord(0, 1, 0, 2), WCoord(1, 0, 0, 2));
    // One degree of radius over a quarter turn is about 174.9 km, so the metre allowed is less
    // than 1e-5 of the result.
    EXPECT_NEAR(arc, kHalfPi * g.geoDistanceTo(WCoord(0, 1, 0, 2)), 1);
}

TEST(Projection, TypesAndBranches)
{
    // project keeps a UTM point UTM; projectGeo turns it flat.
    const WCoord utm = WCoord(45, 9, 0, 2).convertedTo(3);
    const WCoord* r = utm.project(0, 0, 1000);
    EXPECT_EQ(r->ctype, 3);
    EXPECT_NEAR(r->y - utm.y, 1000, 5.0);  // flat metres are equatorial-degree metres
    r = utm.projectGeo(0, 0, 1000);
    EXPECT_EQ(r->ctype, 0);

    // Planar headings below and above pi/2 take the two offset forms.
    const WCoord f(100, 100, 10, 0);
    // From (100, 100), x gains 10 sin(heading) and y gains 10 cos(heading). At 3 pi / 4 that is
    // about 7.07 more in x and 7.07 less in y.
    struct Row {
        double heading, x, y;
    } rows[] = {{0, 100, 110},
                {kHalfPi, 110, 100},
                {kPi, 100, 90},
                {-kHalfPi, 90, 100},
                {3 * kPi / 4, 100 + 10 / std::sqrt(2), 100 - 10 / std::sqrt(2)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heading);
        r = f.project(row.heading, 0, 10);
        EXPECT_EQ(r->ctype, 0);
        EXPECT_NEAR(r->x, row.x, 1e-12);
        EXPECT_NEAR(r->y, row.y, 1e-12);
        EXPECT_EQ(r->z, 10);
    }
    // A pitch of 30 degrees raises the point by 10 sin 30 = 5, from 10 to 15, and shortens the
    // ground part to about 8.66.
    r = f.project(0, kHalfPi / 3, 10);
    EXPECT_NEAR(r->z, 15, 1e-12);
    EXPECT_NEAR(r->y, 100 + 10 * std::cos(kHalfPi / 3), 1e-12);

    // projectGeo leaves the longitude unwrapped.
    r = WCoord(0, 179.9, 0, 2).projectGeo(kHalfPi, 0, 111320 * 0.2);
    EXPECT_GT(r->y, 180);
    // project of a geodetic point hands back projectGeo's own buffer.
    const WCoord g(10, 10, 0, 2);
    // This compares addresses, not coordinates. A caller must copy a projected point before
    // projecting another.
    EXPECT_EQ(g.project(1, 0, 5), g.projectGeo(1, 0, 5));

    WCoord m(10, 10, 0, 2);
    // moveBy changes the point itself. On the sphere 1000 m north is 1000 / 6378137 radians, about
    // 0.009 degrees of latitude; a flat point must gain the same latitude and stay flat.
    m.moveBy(0, 0, 1000);
    EXPECT_NEAR(m.x, 10 + 1000 / 6378137.0 * kRadToDeg, 1e-12);
    WCoord mf = WCoord(10, 10, 0, 2).convertedTo(0);
    mf.moveBy(0, 0, 1000);
    EXPECT_EQ(mf.ctype, 0);
    EXPECT_NEAR(mf.getLat(), 10 + 1000 / 6378137.0 * kRadToDeg, 1e-9);

    const WCoord c(0, 0, 0, 0);
    // The target lies 45 degrees up, so 5 times the square root of 2 along the slope is 5 m of
    // height.
    EXPECT_NEAR(c.projectToward(WCoord(0, 10, 10, 0), std::sqrt(2.0) * 5)->z, 5, 1e-6);
    // Only the heading is taken from the target. Following its 45 degree slope as well would leave
    // about 2.12 in x instead of 3.
    EXPECT_NEAR(c.projectAlongHeadingTo(WCoord(10, 0, 10, 0), 3)->x, 3, 1e-12);
    // The argument is the point that turns and c is the pivot: a quarter turn clockwise moves it
    // from north to east.
    const WCoord* t = c.turnPointAbout(WCoord(0, 10, 0, 0), kHalfPi);
    EXPECT_NEAR(t->x, 10, 1e-12);
    EXPECT_NEAR(t->y, 0, 1e-12);
}

TEST(Projection, CircleOffsetsAndBoxes)
{
    const WCoord centre(0, 0, 0, 0);
    const WCoord* r = WCoord(0, 10, 7, 0).circleAround(centre, static_cast<float>(kPi * 5), 1);
    EXPECT_NEAR(r->x, 10, 1e-9);  // a quarter turn of a 10 m circle in one second
    EXPECT_NEAR(r->y, 0, 1e-6);   // the speed is a float
    EXPECT_EQ(r->z, 7);
    r = WCoord(0, 0, 7, 0).circleAround(centre, 3, 1);  // on the centre: no division by zero
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->y, 0);
    EXPECT_EQ(r->z, 7);
    // The law of cosines leaves a few centimetres between equal geodetic points.
    r = WCoord(10, 10, 7, 2).circleAround(WCoord(10, 10, 0, 2), 3, 1);
    EXPECT_NEAR(r->x, 10, 1e-5);
    EXPECT_NEAR(r->y, 10, 1e-5);
    EXPECT_EQ(r->z, 7);

    const WCoord g(10, 20, 5, 2);
    // East comes first, then north: 1000 m go into the longitude and 2000 m into the latitude,
    // each as its own projection from g.
    r = g.offsetMetres(1000, 2000);
    EXPECT_NEAR(r->x, g.projectGeo(0, 0, 2000)->x, 1e-12);
    EXPECT_NEAR(r->y, g.projectGeo(kHalfPi, 0, 1000)->y, 1e-12);
    EXPECT_EQ(g.offsetXY(1000, 2000)->x, g.offsetMetres(1000, 2000)->x);
    const WCoord u = g.convertedTo(3);
    r = u.offsetMetres(1000, 2000);
    EXPECT_EQ(r->ctype, 3);
    // Sphere metres against UTM metres on the ellipsoid: within 1%.
    EXPECT_NEAR(std::hypot(r->x - u.x, r->y - u.y), std::hypot(1000, 2000), 22);
    // On a UTM point offsetXY adds the numbers to x and y directly, whereas on the geodetic point
    // above it gave the same latitude as offsetMetres.
    r = u.offsetXY(1, 2);
    EXPECT_EQ(r->x, u.x + 1);
    EXPECT_EQ(r->ctype, 3);

    const WCoord a(0, 0, 0, 0), b(10, 4, 2, 0);
    r = a.lerp(b, 0.5f);
    EXPECT_EQ(r->x, 5);
    EXPECT_EQ(r->ctype, 0);
    r = WCoord(1, 2, 3, 3).lerp(WCoord(3, 4, 5, 3), 0.5f);
    EXPECT_EQ(r->ctype, 0);  // the static result keeps the type of a default point
    r = a.midPointTo(WCoord(0, 0, 4, 2).convertedTo(0));
    EXPECT_EQ(r->ctype, 0);
    EXPECT_EQ(r->z, 2);
    WCoord s(0, 0, 0, 3);
    // Writes into s and leaves its type alone, unlike lerp, whose result does not take over type
    // 3.
    s.setMidPoint(a, b);
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(s.ctype, 3);
    Point2d mp;
    midPoint2D(mp, 1, 2, 3, 6);
    EXPECT_EQ(mp.x, 2);
    EXPECT_EQ(mp.y, 4);
    Point2d rp{1, 0};
    rotateAbout2D(rp, 0, 0, kHalfPi);  // clockwise
    EXPECT_NEAR(rp.x, 0, 1e-15);
    EXPECT_NEAR(rp.y, -1, 1e-15);

    // The corners are north-west and south-east in no minimum-maximum order, so inBox has to sort
    // each axis. Points on the border count as inside, and corners of another type are accepted.
    EXPECT_EQ(WCoord(5, 5, 0, 0).inBox(WCoord(10, 0, 0, 0), WCoord(0, 10, 0, 0)), 1);
    EXPECT_EQ(WCoord(10, 5, 0, 0).inBox(WCoord(10, 0, 0, 0), WCoord(0, 10, 0, 0)), 1);
    EXPECT_EQ(WCoord(11, 5, 0, 0).inBox(WCoord(10, 0, 0, 0), WCoord(0, 10, 0, 0)), 0);
    EXPECT_EQ(WCoord(45, 9, 0, 2).inBox(WCoord(44, 8, 0, 2).convertedTo(0), WCoord(46, 10, 0, 2)), 1);
}

TEST(Interpolation, GreatCircleAndBoxCentre)
{
    const WCoord a(10, 10, 100, 2), b(20, 30, 300, 2);
    const double d = a.geoDistanceTo(b);
    // Copied, because the later interpolateGeo call would overwrite the buffer.
    const WCoord half = *a.interpolateGeo(b, 0.5);
    // Distances use 6378137.109, projection 6378137: 2e-8 relative between them.
    EXPECT_NEAR(a.geoDistanceTo(WCoord(half.x, half.y, 100, 2)), d / 2, d * 2e-8);
    EXPECT_NEAR(WCoord(half.x, half.y, 300, 2).geoDistanceTo(b), d / 2, d * 2e-8);
    EXPECT_EQ(half.z, 200);
    // t < 0 lands behind this point, on the far side from other.
    const WCoord behind = *a.interpolateGeo(b, -0.5);
    // Altitude is extrapolated with the same t: 100 - 0.5 * 200 = 0.
    EXPECT_EQ(behind.z, 0);
    const WCoord atA(behind.x, behind.y, 100, 2);
    EXPECT_NEAR(atA.geoDistanceTo(a), d / 2, d * 2e-8);
    EXPECT_NEAR(atA.geoDistanceTo(b), 1.5 * d, d * 3e-8);

    // Small boxes: the centre lies on both diagonals' midlines.
    const WCoord c = *WCoord(44, 8, 10, 2).geoBoxCentre(WCoord(46, 10, 30, 2));
    EXPECT_EQ(c.ctype, 2);
    EXPECT_NEAR(c.x, 45, 0.01);
    EXPECT_NEAR(c.y, 9, 0.01);
    EXPECT_EQ(c.z, 20);
    EXPECT_EQ(WCoord(44, 8, 10, 2).midPointTo(WCoord(46, 10, 30, 2))->z, 20);
    // A long southern edge (beyond 10000 km) takes the plain longitude average, and
    // the edge midpoint is left in interpolateGeo's buffer.
    const WCoord* kept = a.interpolateGeo(b, 0.25);
    // The southern edge runs along the equator over 120 degrees, about 13360 km, and its
    // longitudes average to 0.
    const WCoord sw(0, -60, 0, 2), ne(10, 60, 0, 2);
    const WCoord wide = *sw.geoBoxCentre(ne);
    EXPECT_EQ(kept->x, 0);
    EXPECT_EQ(kept->y, 0);
    EXPECT_NEAR(wide.y, 0, 1e-9);
    EXPECT_NEAR(wide.x, 5, 1e-6);
    // The northern edge is the longer one when both points lie south of the equator.
    const WCoord southWide = *WCoord(-10, -60, 0, 2).geoBoxCentre(WCoord(0, 60, 0, 2));
    EXPECT_EQ(kept->x, 0);
    EXPECT_EQ(kept->y, 0);
    EXPECT_NEAR(southWide.x, -5, 1e-6);
    // A short northern edge is halved along the great circle.
    WCoord(-46, 8, 0, 2).geoBoxCentre(WCoord(-44, 10, 0, 2));
    EXPECT_NEAR(kept->x, -44, 0.02);
    EXPECT_NEAR(kept->y, 9, 1e-7);
}

TEST(Scatter, DrawsFromTheGenerator)
{
    // Static, so the lambda can use them without a capture. It does not check the index: a row
    // must list at least as many numbers as its call draws.
    static std::vector<int> draws;
    static size_t next = 0;
    randSetSource([] { return draws[next++]; });
    // For example, 270 gives a heading of 270 - 180 = 90 degrees, east, and a last draw of 0 picks
    // the near end, 10 m. In the last row 361 + 270 and 181 + 90 reduce to 270 and 90, so it goes
    // east and level.
    struct Row {
        const char* name;
        bool withPitch;
        std::vector<int> draws;
        double x, y, z;
    } rows[] = {
        // heading (r mod 361) - 180 degrees, pitch (r mod 181) - 90, r / 32767 of the span
        {"horizontal north, far end", false, {180, 32767}, 0, 20, 0},
        {"horizontal east, near end", false, {270, 0}, 10, 0, 0},
        {"level pitch", true, {180, 90, 32767}, 0, 20, 0},
        {"straight down", true, {0, 0, 0}, 0, 0, -10},
        {"modulo 361", true, {361 + 270, 181 + 90, 32767}, 20, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        draws = r.draws;
        next = 0;
        WCoord p(0, 0, 0, 0);
        if (r.withPitch)
            p.scatter(10, 20);
        else
            p.scatterHorizontally(10, 20);
        // The count is part of the contract: two draws without pitch, three with it. One more or
        // fewer would shift what later users of the generator receive.
        EXPECT_EQ(next, r.draws.size());
        EXPECT_NEAR(p.x, r.x, 1e-9);
        EXPECT_NEAR(p.y, r.y, 1e-9);
        EXPECT_NEAR(p.z, r.z, 1e-9);
    }
    // Detaches the lambda, which would otherwise keep serving the static list to whatever draws
    // next in this process.
    randSetSource(nullptr);
}
