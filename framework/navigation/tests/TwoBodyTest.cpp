// The two-body model against closed forms computed by numpy: the radius from Kepler's
// equation, the angular momentum, the radial velocity and vis-viva, before, at and after
// the epoch, over a table of elements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "navigation/TwoBody.h"
#include "orbit/Satellite.h"
#include "orbit/tests/PythonPeer.h"

namespace {

constexpr double kPi = 3.141592653589793;

double relative(double ours, double theirs) { return std::fabs(ours - theirs) / std::max(std::fabs(theirs), 1e-300); }

}  // namespace

TEST(TwoBody, TheDefaultObjectIsALowCircularOrbit)
{
    cTwoBody model(wgs84Model(), "Default");
    EXPECT_DOUBLE_EQ(model.period(), 2 * kPi * std::sqrt(std::pow(6678.14, 3) / 398600.44));
    EXPECT_NEAR(model.perigee(), 307.14, 1e-9);
    EXPECT_NEAR(model.apogee(), 307.14, 1e-9);
    EXPECT_DOUBLE_EQ(model.semiMinor(), 6678.14);
    EXPECT_DOUBLE_EQ(model.meanMotion(), 86400.0 / model.period());
    EXPECT_DOUBLE_EQ(model.revolutionsPerDay(), model.meanMotion());
    EXPECT_DOUBLE_EQ(model.majorAxis(), 2 * 6678.14);
    EXPECT_DOUBLE_EQ(model.inclination(), 28.5);
    EXPECT_DOUBLE_EQ(model.epoch, 2451545.0);
    EXPECT_EQ(model.name(), "Default");
    EXPECT_EQ(model.earthModel(), wgs84Model());
    // The reference date is 1 January 2000 00:00, not the epoch at noon.
    EXPECT_DOUBLE_EQ(model.referenceDate().date(), 2451544.5);
    EXPECT_DOUBLE_EQ(model.secondsSinceReference(cJulian(model.epoch)), 43200.0);
    model.epoch = 2460000.5;
    EXPECT_DOUBLE_EQ(model.referenceDate().date(), 2451544.5);
    // Circular: the speed is h / r, all of it across the radius.
    const cEciTime eci = model.positionAt(2451545.3);
    const cVector3& r = eci.position();
    const cVector3& v = eci.velocity();
    EXPECT_NEAR(r.magnitude(), 6678.14, 1e-9);
    EXPECT_NEAR(v.magnitude(), std::sqrt(398600.4418 * 6678.14) / 6678.14, 1e-12);
    EXPECT_NEAR(r.x * v.x + r.y * v.y + r.z * v.z, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(eci.date().date(), 2451545.3);
}

TEST(TwoBody, StatesMatchTheClosedFormsOverATableOfElements)
{
    struct Case {
        double a, e, i, w, raan, m0;
    };
    std::vector<Case> cases;
    for (double e : {0.0, 0.1, 0.7})
        for (double i : {0.0, 28.5, 98.0})
            cases.push_back({7000.0 + 9000.0 * e, e, i, 30.0 + 100.0 * e, 250.0 - i, 10.0 + i});
    const std::vector<double> offsets = {-1.37, -0.2, 0.0, 0.05, 3.71};  // days from the epoch
    const double epoch = 2455000.25;
    std::ostringstream input;
    input.precision(17);
    // The days from the epoch as the dates carry them.
    for (const Case& c : cases)
        for (double dt : offsets)
            input << c.a << " " << c.e << " " << c.m0 << " " << ((epoch + dt) - epoch) << "\n";
    // numpy: M with the truncated fraction of revolutions, E by Newton from numpy's own
    // start to convergence, then the closed forms.
    const std::string out =
        orbittest::runPython("import sys\n"
                             "import numpy as np\n"
                             "for line in sys.stdin:\n"
                             "    a, e, m0, dt = map(float, line.split())\n"
                             "    P = 2 * np.pi * np.sqrt(a**3 / 398600.44)\n"
                             "    n = dt * 86400.0 / P\n"
                             "    M = np.radians((n - np.trunc(n)) * 360.0 + m0)\n"
                             "    E = M + e * np.sin(M)\n"
                             "    for _ in range(200):\n"
                             "        E = E - (E - e * np.sin(E) - M) / (1 - e * np.cos(E))\n"
                             "    mu = 398600.4418\n"
                             "    nu = 2 * np.arctan2(np.sqrt(1 + e) * np.sin(E / 2), np.sqrt(1 - e) * np.cos(E / 2))\n"
                             "    h = np.sqrt(mu * a * (1 - e * e))\n"
                             "    r = a * (1 - e * np.cos(E))\n"
                             "    print('%.17g %.17g %.17g' % (r, h, mu * e * np.sin(nu) / h))\n",
                             input.str());
    std::istringstream lines(out);
    for (const Case& c : cases) {
        cTwoBody model(wgs84Model(), "T");
        model.epoch = epoch;
        EXPECT_DOUBLE_EQ(model.setElements(c.a, c.e, c.i, c.w, c.raan, c.m0), c.a * std::sqrt(1 - c.e * c.e));
        for (double dt : offsets) {
            SCOPED_TRACE("e " + std::to_string(c.e) + " i " + std::to_string(c.i) + " dt " + std::to_string(dt));
            double r = 0, h = 0, radial = 0;
            ASSERT_TRUE(lines >> r >> h >> radial) << out;
            const cEciTime eci = model.positionAt(epoch + dt);
            const cVector3& p = eci.position();
            const cVector3& v = eci.velocity();
            const double rm = p.magnitude();
            const cVector3 hv{p.y * v.z - p.z * v.y, p.z * v.x - p.x * v.z, p.x * v.y - p.y * v.x};
            EXPECT_LT(relative(rm, r), 1e-9);
            EXPECT_LT(relative(hv.magnitude(), h), 1e-9);
            const double rv = (p.x * v.x + p.y * v.y + p.z * v.z) / rm;
            EXPECT_NEAR(rv, radial, 1e-9 * v.magnitude());
            // Vis-viva with the velocity's gravitational parameter.
            const double v2 = v.x * v.x + v.y * v.y + v.z * v.z;
            EXPECT_LT(relative(v2, 398600.4418 * (2 / rm - 1 / c.a)), 1e-9);
            // One period later the position repeats (to the precision of a Julian date).
            const cVector3 later = model.positionAt(epoch + dt + model.period() / 86400.0).position();
            EXPECT_NEAR(later.x, p.x, 1e-3);
            EXPECT_NEAR(later.y, p.y, 1e-3);
            EXPECT_NEAR(later.z, p.z, 1e-3);
        }
        // At the epoch the position is that of M0, in the orbit's plane.
        const cVector3 p = model.positionAt(epoch).position();
        const double E0 = model.solveKepler(c.m0 * kPi / 180.0, 50);
        EXPECT_NEAR(p.magnitude(), c.a * (1 - c.e * std::cos(E0)), 1e-9 * c.a);
    }
}

TEST(TwoBody, KeplerTakesExactlyTheGivenStepsAndDatesBeforeTheEpochTruncate)
{
    cTwoBody model(wgs84Model(), nullptr);
    model.setElements(10000.0, 0.5, 0, 0, 0, 0);
    const double M = 1.0;
    EXPECT_DOUBLE_EQ(model.solveKepler(M, 0), M);
    const double one = M - (M - 0.5 * std::sin(M) - M) / (1 - 0.5 * std::cos(M));
    EXPECT_DOUBLE_EQ(model.solveKepler(M, 1), one);
    const double E = model.solveKepler(M, 50);
    EXPECT_NEAR(E - 0.5 * std::sin(E), M, 1e-15);

    // A quarter revolution before the epoch is M0 - 90 degrees (the fraction of trunc).
    model.setElements(10000.0, 0.0, 0, 0, 0, 0);
    const double quarter = model.period() / 4 / 86400.0;
    const cVector3 before = model.positionAt(model.epoch - quarter).position();
    EXPECT_NEAR(before.x, 0.0, 1e-3);
    EXPECT_NEAR(before.y, -10000.0, 1e-3);
    // The true anomaly at the epoch follows the mean anomaly through Kepler's equation.
    model.setElements(10000.0, 0.3, 0, 0, 0, 40.0);
    const double E0 = model.solveKepler(40.0 * kPi / 180.0, 50);
    EXPECT_NEAR(model.trueAnomalyAtEpoch(), 2 * std::atan(std::tan(E0 / 2) * std::sqrt(1.3 / 0.7)), 1e-15);
}

TEST(TwoBody, ASatelliteOnTheModelDecaysBelowTheSurface)
{
    cTwoBody model(wgs84Model(), "Low");
    model.setElements(6300.0, 0.0, 0, 0, 0, 0);
    cSatellite satellite(&model, wgs84Model(), nullptr);
    EXPECT_EQ(satellite.name(), "Low");
    EXPECT_FALSE(satellite.decayed());
    EXPECT_THROW(satellite.positionEci(model.epoch), cDecayException);
    EXPECT_TRUE(satellite.decayed());
    cTwoBody high(wgs84Model(), "High");
    cSatellite up(&high, wgs84Model(), "Up");
    EXPECT_NEAR(up.positionEci(high.epoch).position().magnitude(), 6678.14, 1e-9);
    EXPECT_FALSE(up.decayed());
}
