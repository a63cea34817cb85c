/*
 * Checks that WCoord's conversions between local and geocentric Euler angles undo each other, that
 * the closed forms agree with the by-axes versions, and that the forward form matches a Python
 * peer. The sweeps pair a grid of positions with a grid of attitudes and allow 1e-9 of error; the
 * first and third angles are compared modulo a full turn. Attitudes whose middle geocentric angle
 * is close to a quarter turn are skipped. The last test pins values at the origin and the turning
 * sense of rotateAboutAxis.
 */
#include "foundation/AngleConstants.h"
#include "foundation/DisOrientation.h"
#include "foundation/WCoord.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// The remainder lies within half a turn of zero, so 3.1 and -3.1 differ by about -0.083, not 6.2.
double angleDiff(double a, double b) { return std::remainder(a - b, kTwoPi); }

// The same place in every coordinate type.
std::vector<WCoord> positionsOfEveryType()
{
    std::vector<WCoord> out;
    // The 25 latitude and longitude pairs start as type 2 at height 500 and are converted to four
    // types, giving 100 entries.
    for (double lat : {-70.0, -12.5, 0.0, 33.3, 61.0})
        for (double lon : {-150.0, -20.0, 0.0, 45.0, 170.0})
            for (int type : {0, 1, 2, 3})
                out.push_back(WCoord(lat, lon, 500, 2).convertedTo(type));
    return out;
}

struct Hpr {
    double h, p, r;
};

std::vector<Hpr> attitudes()
{
    std::vector<Hpr> out;
    for (double h : {-3.0, -1.2, 0.0, 0.7, 2.9})
        for (double p : {-1.3, -0.4, 0.0, 0.6, 1.4})
            for (double r : {-2.5, 0.0, 1.1})
                out.push_back({h, p, r});
    return out;
}

}  // namespace

TEST(DisOrientation, ClosedFormsInvertAndMatchAxes)
{
    for (const WCoord& pos : positionsOfEveryType()) {
        SCOPED_TRACE(std::to_string(pos.ctype) + " " + std::to_string(pos.getLat()) + " " +
                     std::to_string(pos.getLon()));
        for (const Hpr& a : attitudes()) {
            const Point3d g = *pos.eulerToGeocentric(a.h, a.p, a.r);
            // A body axis along the earth's axis (geocentric theta of +-90) leaves psi and
            // phi only their sum: no unique inverse to compare.
            if (std::fabs(std::fabs(g.y) - kHalfPi) < 1e-3)
                continue;
            const Point3d back = *pos.eulerFromGeocentric(g.x, g.y, g.z);
            EXPECT_NEAR(angleDiff(back.x, a.h), 0, 1e-9);
            EXPECT_NEAR(back.y, a.p, 1e-9);
            EXPECT_NEAR(angleDiff(back.z, a.r), 0, 1e-9);

            // The round trip above would miss an error shared by both closed forms; comparing each
            // with its by-axes counterpart exposes it.
            const Point3d ga = *pos.eulerToGeocentricByAxes({a.h, a.p, a.r});
            EXPECT_NEAR(angleDiff(ga.x, g.x), 0, 1e-9);
            EXPECT_NEAR(ga.y, g.y, 1e-9);
            EXPECT_NEAR(angleDiff(ga.z, g.z), 0, 1e-9);
            const Point3d la = *pos.eulerFromGeocentricByAxes(g);
            EXPECT_NEAR(angleDiff(la.x, a.h), 0, 1e-9);
            EXPECT_NEAR(la.y, a.p, 1e-9);
            EXPECT_NEAR(angleDiff(la.z, a.r), 0, 1e-9);
        }
    }
}

TEST(DisOrientation, AgreesWithNumpyDerivation)
{
    REQUIRE_PEER("/usr/bin/python3");
    REQUIRE_PYTHON_MODULE("numpy");
    struct Case {
        WCoord pos;
        Hpr a;
    };
    std::vector<Case> cases;
    std::ostringstream in;
    // Seventeen significant digits carry a double through text without changing its value.
    in.precision(17);
    for (const WCoord& pos : positionsOfEveryType()) {
        if (pos.ctype != 2)
            continue;
        for (const Hpr& a : attitudes()) {
            cases.push_back({pos, a});
            in << "E " << pos.x * kDegToRad << ' ' << pos.y * kDegToRad << ' ' << a.h << ' ' << a.p << ' ' << a.r
               << '\n';
        }
    }
    const auto out = geopeer::run(geopeer::pythonScript("numpy_matrix.py"), in.str());
    ASSERT_EQ(out.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::vector<double> want = geopeer::numbers(out[i]);
        ASSERT_EQ(want.size(), 3u);
        const Hpr& a = cases[i].a;
        const Point3d g = *cases[i].pos.eulerToGeocentric(a.h, a.p, a.r);
        if (std::fabs(std::fabs(g.y) - kHalfPi) < 1e-3)
            continue;  // psi and phi not unique
        EXPECT_NEAR(angleDiff(g.x, want[0]), 0, 1e-9) << i;
        EXPECT_NEAR(g.y, want[1], 1e-9) << i;
        EXPECT_NEAR(angleDiff(g.z, want[2]), 0, 1e-9) << i;
    }
}

TEST(DisOrientation, NorthAtTheOriginPointsUp)
{
    const WCoord origin(0, 0, 0, 2);
    const Point3d g = *origin.eulerToGeocentric(0, 0, 0);
    EXPECT_NEAR(g.y, -kHalfPi, 1e-15);  // the body axis points north, geocentric +Z
    // A flat origin reads the same place.
    EXPECT_NEAR(WCoord(0, 0, 0, 0).eulerToGeocentric(0, 0, 0)->y, -kHalfPi, 1e-15);

    Point3d out;
    rotateAboutAxis(out, {1, 0, 0}, {0, 0, 1}, kHalfPi);  // right-handed about z
    EXPECT_NEAR(out.x, 0, 1e-15);
    EXPECT_NEAR(out.y, 1, 1e-15);
    Point3d v{0, 1, 0};
    // Input and output are the same object here, so the rotation must cope with overwriting its
    // own source.
    rotateAboutAxis(v, v, {1, 0, 0}, kHalfPi);
    EXPECT_NEAR(v.z, 1, 1e-15);
}
