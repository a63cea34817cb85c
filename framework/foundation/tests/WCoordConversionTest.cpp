/*
 * Tests how a point changes between coordinate types: 0 flat metres, 1 geocentric, 2 geodetic, 3
 * UTM and 5 local, with 4 reserved. A conversion step works in place and does nothing if the point
 * is not of its source type, while readers such as getLat leave the point alone. Geodetic points
 * hold latitude in x and longitude in y, but flat ones hold east in x and north in y. The last
 * test requires one combined call to match the separate steps bit for bit, on two ellipsoids set
 * as global state.
 */
#include "foundation/Ellipsoid.h"
#include "foundation/WCoord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Metres of flat x or y that stand for 360 degrees, so one degree is about 111319.49 m.
constexpr double kC = 40075016.6856;

// One point of every type, all standing for the same place where a type can.
WCoord sample(int type)
{
    WCoord p(45.5, 7.25, 120, 2);
    switch (type) {
    case 0: p.geoToFlat(); break;
    case 1: p.geoToGeocentric(); break;
    case 3: p.geoToUtm(); break;
    case 4: p.ctype = 4; break;
    case 5: p = WCoord(100, 200, 5, 5); break;
    default: break;
    }
    return p;
}

void expectSame(const WCoord& got, const WCoord& want, double tol)
{
    EXPECT_EQ(got.ctype, want.ctype);
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    // Heights are metres even when x and y are degrees, so a tolerance meant for angles is raised
    // to 1e-6 here.
    EXPECT_NEAR(got.z, want.z, tol < 1e-6 ? 1e-6 : tol);
    EXPECT_EQ(got.zone, want.zone);
    EXPECT_EQ(got.letter, want.letter);
}

}  // namespace

TEST(WCoordConvert, DispatcherEveryPair)
{
    for (int from = 0; from <= 5; ++from) {
        for (int to = 0; to <= 6; ++to) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            WCoord p = sample(from);
            const WCoord before = p;
            p.convertTo(to);
            // Unchanged: same type, targets 5 and up, type 5 and the reserved type 4
            // (its steps act on type 2 only), geodetic or UTM asked for type 4.
            const bool unchanged = from == to || to >= 5 || from >= 4 || (to == 4 && from >= 2);
            if (unchanged) {
                expectSame(p, before, 0);
                continue;
            }
            // Asking for type 4 from 0 or 1 stops at the geodetic form, so the result is compared
            // with type 2.
            WCoord want = sample(to == 4 ? 2 : to);
            // zone and letter travel unchanged except into UTM.
            if (to != 3) {
                // From 3 to 0, for example, the point keeps zone 32, while a fresh flat sample
                // still has the default 24.
                want.zone = before.zone;
                want.letter = before.letter;
            }
            // UTM round trips carry the series' own error (about 1e-9 degrees).
            const bool angles = to == 2 || to == 4;
            // The unit follows the target: degrees for angles, metres otherwise. 1e-8 degrees is
            // about 1 mm on the ground, in line with 1e-3 m.
            const double tol = from == 3 ? (angles ? 1e-8 : 1e-3) : (angles ? 1e-9 : 1e-6);
            expectSame(p, want, tol);
        }
    }
    const WCoord c = sample(0).convertedTo(2);
    EXPECT_EQ(c.ctype, 2);
    EXPECT_EQ(sample(0).ctype, 0);
}

TEST(WCoordConvert, FlatFormulaExactBits)
{
    // Flat x carries longitude: 0.75 of the circumference is 270 degrees, wrapped to 270 - 360 =
    // -90. Flat y becomes latitude and stays 270.
    struct Row {
        const char* name;
        double x, y;
        double lat, lon;
    } rows[] = {
        {"half circumference is 180, not wrapped", kC / 2, 0, 0, 180},
        {"three quarters wraps once to -90", 0.75 * kC, 0, 0, -90},
        {"latitude is never wrapped", 0, 0.75 * kC, 270, 0},
        {"minus three quarters wraps to 90", -0.75 * kC, 0, 0, 90},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WCoord p(r.x, r.y, 7, 0);
        p.flatToGeo();
        EXPECT_EQ(p.ctype, 2);
        EXPECT_EQ(p.x, r.lat);
        EXPECT_EQ(p.y, r.lon);
        EXPECT_EQ(p.z, 7);
        const WCoord f(r.x, r.y, 0, 0);
        EXPECT_EQ(f.getLat(), r.lat);
        EXPECT_EQ(f.getLon(), r.lon);
    }
    WCoord g(0, 180, 0, 2);
    g.geoToFlat();
    EXPECT_EQ(g.ctype, 0);
    EXPECT_EQ(g.x, kC / 2);
    // Steps act only on their own source type.
    WCoord q(1, 2, 3, 3);
    q.flatToGeo();
    q.geoToFlat();
    q.geoToGeocentric();
    q.geocentricToGeo();
    q.geoToUtm();
    EXPECT_EQ(q.ctype, 3);
    EXPECT_EQ(q.x, 1);
}

TEST(WCoordConvert, ReadersOfAnyType)
{
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        const WCoord p = sample(type);
        const double degrees = type == 3 ? 1e-8 : 1e-9;
        const double metres = type == 3 ? 1e-3 : 1e-6;
        EXPECT_NEAR(p.getLat(), 45.5, degrees);
        EXPECT_NEAR(p.getLon(), 7.25, degrees);
        EXPECT_NEAR(p.flatX(), sample(0).x, metres);
        EXPECT_NEAR(p.flatY(), sample(0).y, metres);
    }
    // Type 5 is relative to an origin the point does not store, so the readers return its raw
    // numbers.
    const WCoord local(100, 200, 5, 5);
    EXPECT_EQ(local.getLat(), 100);
    EXPECT_EQ(local.getLon(), 200);
    EXPECT_EQ(local.flatX(), 100);
    WCoord r(1, 2, 3, 3);
    r.toFlat();
    EXPECT_EQ(r.ctype, 0);
    WCoord four(1, 2, 3, 4);
    // The reserved type has no step to flat, so even its label stays.
    four.toFlat();
    EXPECT_EQ(four.ctype, 4);
}

TEST(WCoordConvert, CheckRange)
{
    struct Row {
        const char* name;
        WCoord p;
        bool fix;
        int result;
        double lat, lon;  // geodetic view afterwards
    } rows[] = {
        {"inside", WCoord(45, 10, 0, 2), false, 1, 45, 10},
        {"lat 95 not fixed", WCoord(95, 10, 0, 2), false, 0, 95, 10},
        {"lat 95 fixed", WCoord(95, 10, 0, 2), true, 1, 85, -170},
        {"lat -95 fixed", WCoord(-95, -170, 0, 2), true, 1, -85, 10},
        {"lon 190 fixed", WCoord(10, 190, 0, 2), true, 1, 10, -170},
        {"lon -190 not fixed", WCoord(10, -190, 0, 2), false, 0, 10, -190},
        {"both", WCoord(100, 200, 0, 2), true, 1, 80, 20},
        {"type 5 read raw", WCoord(95, 10, 0, 5), true, 1, 85, -170},
    };
    // The reference is not const because checkRange changes the point. Going over the pole mirrors
    // the latitude and turns the longitude by 180: 95 becomes 180 - 95 = 85, and 10 becomes 190,
    // wrapped to -170. For 100 and 200 that gives 80 and 380 - 360 = 20.
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.p.checkRange(r.fix), r.result);
        EXPECT_NEAR(r.p.x, r.lat, 1e-12);
        EXPECT_NEAR(r.p.y, r.lon, 1e-12);
    }
    // A flat point is fixed on a geodetic copy and written back flat.
    WCoord flat(0, 95.0 * kC / 360, 0, 0);
    // Latitude 95 at longitude 0 comes down the far side to 85 at longitude 180, and half a
    // circumference reads as 180, not -180.
    EXPECT_EQ(flat.checkRange(true), 1);
    EXPECT_EQ(flat.ctype, 0);
    EXPECT_NEAR(flat.getLat(), 85, 1e-9);
    EXPECT_NEAR(flat.getLon(), 180, 1e-9);
}

TEST(WCoordConvert, SettersAndUtm)
{
    WCoord p;
    EXPECT_EQ(p.zone, 24);
    EXPECT_EQ(p.letter, 'N');
    EXPECT_EQ(p.ctype, 0);

    struct Row {
        const char* text;
        int zone;
        int letter;
    } rows[] = {{"31N", 31, 'N'}, {"05S", 5, 'S'}, {"12", 12, 0}, {"T", 0, 'T'}};
    // The text splits into leading digits and a letter; a missing part becomes 0. The old height 3
    // is cleared as well.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        p = WCoord(1, 2, 3, 2);
        p.setUtm(500000, 4000000, r.text);
        EXPECT_EQ(p.ctype, 3);
        EXPECT_EQ(p.x, 500000);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(p.zone, r.zone);
        EXPECT_EQ(p.letter, r.letter);
    }
    p.setUtm(1, 2, 33, static_cast<char>(0xE9));  // a high byte is stored sign-extended
    // 0xE9 is 233, which as a signed char is 233 - 256 = -23; casting back restores the same char.
    EXPECT_EQ(p.letter, -23);
    EXPECT_EQ(p.utmZoneLetter(), static_cast<char>(0xE9));
    WCoord q(7, 8, 9, 0);
    // Relabels the point as UTM without converting it, so x stays 7.
    q.setUtmZone(32, 'S');
    EXPECT_EQ(q.ctype, 3);
    EXPECT_EQ(q.x, 7);
    EXPECT_EQ(q.letter, 'S');
    WCoord s(5, 45, 1, 0);
    // Also marks the point geodetic, although it was flat before.
    s.swapLatLon();
    EXPECT_EQ(s.x, 45);
    EXPECT_EQ(s.y, 5);
    EXPECT_EQ(s.ctype, 2);

    // UTM of a southern point: zone and letter from the zone text; back again.
    WCoord cape(-33.9, 18.4, 0, 2);
    cape.geoToUtm();
    EXPECT_EQ(cape.zone, 34);
    EXPECT_EQ(cape.letter, 'S');
    EXPECT_GT(cape.y, 6000000);
    cape.utmToGeo();
    EXPECT_NEAR(cape.x, -33.9, 1e-8);
    EXPECT_NEAR(cape.y, 18.4, 1e-8);
}

TEST(WCoordConvert, LocalFramesRoundTrip)
{
    const Point3d origin{48.1, 11.5, 500};
    for (float heading : {0.0f, 33.3f, 90.0f, 180.0f, -135.0f, 359.0f}) {
        for (const WCoord& start : {WCoord(48.13, 11.46, 640, 2), WCoord(47.9, 11.9, 400, 2)}) {
            SCOPED_TRACE(heading);
            WCoord p = start;
            p.toLocal(origin, heading);
            EXPECT_EQ(p.ctype, 5);
            EXPECT_NEAR(p.z, start.z - 500, 1e-9);
            p.fromLocal(origin, heading);
            EXPECT_EQ(p.ctype, 2);
            EXPECT_NEAR(p.x, start.x, 1e-9);
            EXPECT_NEAR(p.y, start.y, 1e-9);
            EXPECT_NEAR(p.z, start.z, 1e-9);
        }
    }
    // Fills the shared scratch for the origin's latitude, so it must run before mLat and mLon are
    // read; the local copies outlast later calls that may refill it.
    metresPerDegreeAt(static_cast<float>(origin.x));
    const double mLat = ellipsoidScratch().mLat;
    const double mLon = ellipsoidScratch().mLon;

    // A point one degree north at heading 90 lies to the local left (-x).
    WCoord north(49.1, 11.5, 500, 2);
    // Heading 90 faces east, so local y runs east and local x runs south; a point due north has
    // negative x and no y.
    north.toLocal(origin, 90);
    EXPECT_NEAR(north.x, -mLat, 1e-6);
    EXPECT_NEAR(north.y, 0, 1e-6);
    WCoord unchanged(3, 4, 5, 5);
    // A point that is already local is left alone, as is a geodetic one given to fromLocal below.
    unchanged.toLocal(origin, 10);
    EXPECT_EQ(unchanged.x, 3);
    WCoord geo(1, 2, 3, 2);
    geo.fromLocal(origin, 10);
    EXPECT_EQ(geo.x, 1);

    WCoord en(49.1, 12.5, 7, 2);
    // No heading applies here: x is east and y is north. The origin has no height, so z is kept
    // instead of made relative.
    en.toLocalEastNorth(Point2d{48.1, 11.5});
    EXPECT_EQ(en.ctype, 5);
    EXPECT_NEAR(en.x, mLon, 1e-6);
    EXPECT_NEAR(en.y, mLat, 1e-6);
    EXPECT_EQ(en.z, 7);

    // The origin's x and y are read as latitude and longitude, whatever its type.
    WCoord flat(mLon, 2 * mLat, 9, 0);
    // mLon metres east is one degree, 11.5 + 1 = 12.5, and 2 * mLat metres north gives 48.1 + 2 =
    // 50.1.
    flat.flatToGeoAround(WCoord(48.1, 11.5, 0, 0));
    EXPECT_EQ(flat.ctype, 2);
    EXPECT_NEAR(flat.x, 50.1, 1e-12);
    EXPECT_NEAR(flat.y, 12.5, 1e-12);
    EXPECT_EQ(flat.z, 9);
}

TEST(WCoordConvert, ArithmeticKeepsType)
{
    const WCoord a(1, 2, 3, 3);
    const WCoord b(10, 20, 30, 0);
    struct Row {
        const char* name;
        WCoord* got;
        double x, y, z;
    };
    // The results are all made before one is checked, so each call must return a point of its own.
    // A difference is receiver minus argument, 1 - 10 = -9, and type 3 comes from a, not from b's
    // type 0.
    const Row rows[] = {
        {"offsetBy", a.offsetBy(b), 11, 22, 33},
        {"offsetByVector", a.offsetByVector(Point3d{1, 1, 1}), 2, 3, 4},
        {"difference", a.difference(b), -9, -18, -27},
        {"differenceVector", a.differenceVector(Point3d{1, 1, 1}), 0, 1, 2},
        {"scaled", a.scaled(2), 2, 4, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.got->ctype, 3);
        EXPECT_EQ(r.got->x, r.x);
        EXPECT_EQ(r.got->y, r.y);
        EXPECT_EQ(r.got->z, r.z);
        EXPECT_EQ(r.got->zone, 24);
    }
}

namespace {

// Unlike ==, this accepts a NaN with the same bits as equal and keeps 0.0 apart from -0.0.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

::testing::AssertionResult samePoint(const WCoord& want, const WCoord& got)
{
    if (sameBits(want.x, got.x) && sameBits(want.y, got.y) && sameBits(want.z, got.z) && want.ctype == got.ctype &&
        want.zone == got.zone && want.letter == got.letter)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "want (" << want.x << ", " << want.y << ", " << want.z
                                         << ") type " << want.ctype << ", got (" << got.x << ", " << got.y << ", "
                                         << got.z << ") type " << got.ctype;
}

// The one-call path against flatToGeoAround from type 0, geoAngles and geoToGeocentric in
// turn, every number bit for bit.
::testing::AssertionResult sameAsTheSteps(WCoord p, const WCoord& origin)
{
    WCoord steps = p;
    // The combined call reads the point as flat whatever its label, so the steps are given type 0
    // to match.
    steps.ctype = 0;
    steps.flatToGeoAround(origin);
    // Copied now, because geoToGeocentric overwrites the point in place.
    const WCoord stepsGeodetic = steps;
    const GeoAngles stepsAngles = steps.geoAngles();
    steps.geoToGeocentric(stepsAngles);

    WCoord geodetic;
    GeoAngles angles{};
    // p itself turns geocentric, while the geodetic point and the sines and cosines come back
    // through the arguments.
    p.flatAroundToGeocentric(origin, geodetic, angles);
    if (auto r = samePoint(steps, p); !r)
        return r << " (geocentric)";
    if (auto r = samePoint(stepsGeodetic, geodetic); !r)
        return r << " (geodetic)";
    if (!sameBits(stepsAngles.sinLat, angles.sinLat) || !sameBits(stepsAngles.cosLat, angles.cosLat) ||
        !sameBits(stepsAngles.sinLon, angles.sinLon) || !sameBits(stepsAngles.cosLon, angles.cosLon))
        return ::testing::AssertionFailure() << "angles differ";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(WCoordConvert, FlatAroundToGeocentricInOneCallGivesTheStepsBits)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        WCoord point;
        WCoord origin;
    };
    const WCoord toulouse(43.6045, 1.4440, 0, 2);
    WCoord zoned(120, -80, 3, 3);
    zoned.setUtmZone(31, 'S');
    const std::vector<Case> cases = {
        {"the origin itself", WCoord(0, 0, 0, 0), toulouse},
        {"negative zeros", WCoord(-0.0, -0.0, -0.0, 0), toulouse},
        {"a geodetic point taken as flat", WCoord(50, 60, 7, 2), toulouse},
        {"a geocentric point taken as flat", WCoord(5e3, -4e3, 2e3, 1), toulouse},
        {"a UTM point keeps its zone", zoned, toulouse},
        {"an origin at the equator", WCoord(1e4, -2e4, 100, 0), WCoord(0, 0, 0, 2)},
        {"an origin near the pole", WCoord(1e3, 1e3, 0, 0), WCoord(89.999, 179.9, 0, 2)},
        {"far from the origin, over the pole", WCoord(3e6, 2e7, 0, 0), toulouse},
        {"round the antimeridian", WCoord(2e7, 0, 0, 0), WCoord(10, 179, 0, 2)},
        {"high above", WCoord(10, 10, 4e5, 0), toulouse},
        {"deep below", WCoord(10, 10, -7e6, 0), toulouse},
        {"huge", WCoord(1e300, -1e300, 1e300, 0), toulouse},
        {"infinite", WCoord(kInf, -kInf, kInf, 0), toulouse},
        {"not a number", WCoord(kNan, 1, kNan, 0), toulouse},
        {"an origin that is not a number", WCoord(1, 1, 1, 0), WCoord(kNan, kNan, 0, 2)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameAsTheSteps(c.point, c.origin)) << c.name;

    // Many points about many origins, each origin's metres per degree worked out again as
    // the origin changes, on two ellipsoids.
    std::mt19937_64 g(17);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), metres(-5e4, 5e4), far(-2e7, 2e7),
        height(-500, 2e4);
    for (const bool sphere : {false, true}) {
        if (sphere)
            setEllipsoid(6371.0, 6371.0);
        for (int i = 0; i < 200000; ++i) {
            // Every thousandth point has a random origin and the next returns to the fixed one, so
            // a value wrongly kept from the previous origin would show.
            const WCoord origin(i % 1000 == 0 ? lat(g) : 43.6045, i % 1000 == 0 ? lon(g) : 1.4440, 0, 2);
            // Three in four points lie within 50 km on each axis, the rest within 20000 km; the
            // type label cycles through 0 to 5 and must not matter.
            const bool near = i % 4 != 0;
            const WCoord p(near ? metres(g) : far(g), near ? metres(g) : far(g), height(g), i % 6);
            ASSERT_TRUE(sameAsTheSteps(p, origin)) << i;
        }
    }
    // The ellipsoid is global, so the sphere would otherwise remain set for later tests.
    resetEllipsoid();
}
