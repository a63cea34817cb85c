// Julian dates, sidereal time and geodetic positions against peers: python3-sgp4's jday
// for dates, numpy for the IAU 1982 sidereal time and the frame rotation, CartConvert for
// the geodetic position of the earth-fixed point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/Geo.h"
#include "orbit/Julian.h"
#include "orbit/Satellite.h"
#include "orbit/tests/PythonPeer.h"

using orbittest::runPeer;
using orbittest::runPython;

// Checks the calendar constructor twice: against two fixed dates, then against the peer, which
// gets every case in one run and answers one line per case in the same order.
TEST(OrbitDates, YearAndDayMatchTheElementSetCount)
{
    // Julian days begin at noon, hence the half at midnight. The constructor takes year 1999 with
    // a century correction of -13: 730134 + 428 + 1720994.5 - 13 is 2451543.5, and day 1.0 makes
    // it 2451544.5.
    EXPECT_DOUBLE_EQ(cJulian(2000, 1.0).date(), 2451544.5);
    EXPECT_DOUBLE_EQ(cJulian(2000, 1.5).date(), 2451545.0) << "noon of 1 January 2000 is J2000";
    struct Case {
        int year;
        double day;
    };
    // 2000 is a leap year, so day 60 is 29 February and 366.25 falls on 31 December; 2100 is not
    // one.
    const std::vector<Case> cases = {{1957, 277.5},  {1980, 1.0},   {1999, 365.999}, {2000, 60.0},
                                     {2000, 366.25}, {2004, 59.75}, {2023, 123.456}, {2100, 59.0}};
    std::ostringstream input;
    // The stream's default of six significant digits is just enough: 365.999 and 123.456 use all
    // six.
    for (const Case& c : cases)
        input << c.year << " " << c.day << "\n";
    // The peer dates 1 January at midnight and adds the day less one, because the count starts at
    // 1.0.
    const std::string out = runPython("import sys\n"
                                      "from sgp4.api import jday\n"
                                      "for line in sys.stdin:\n"
                                      "    y, d = line.split()\n"
                                      "    jd, fr = jday(int(y), 1, 1, 0, 0, 0)\n"
                                      "    print('%.9f' % (jd + fr + float(d) - 1.0))\n",
                                      input.str());
    std::istringstream lines(out);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.day));
        double expected = 0.0;
        ASSERT_TRUE(lines >> expected) << out;
        // The tolerance is in days, about a millisecond; the peer prints nine decimals.
        EXPECT_NEAR(cJulian(c.year, c.day).date(), expected, 1e-8);
    }
}

// Runs the cases through two peers in a chain: numpy turns each inertial point into an earth-fixed
// one, and CartConvert turns that into latitude, longitude and height. Sidereal time and geodetic
// position are compared separately, so a failure shows which stage differs.
TEST(OrbitDates, GeodeticPositionsMatchSiderealTimeAndTheEllipsoid)
{
    struct Case {
        double x, y, z;  // ECI km
        double date;
    };
    // The points include one on the equator, one 0.1 km off the axis near the south pole, and one
    // 5 km off the axis (3, 4) close to the surface in the north, where the latitude iteration
    // works with a tiny axis distance.
    const std::vector<Case> cases = {{6678.14, 0.0, 0.0, 2451545.0},         {-4000.0, 5000.0, 3000.0, 2451544.5},
                                     {1000.0, -2000.0, 6500.0, 2460000.25},  {0.0, 0.1, -6400.0, 2455197.75},
                                     {20000.0, 15000.0, -8000.0, 2447892.5}, {-7000.0, -100.0, 10.0, 2458849.123456},
                                     {3.0, 4.0, 6356.7523, 2453000.9}};
    std::ostringstream input;
    // 17 significant digits carry a double through text unchanged; the default six would turn
    // 2458849.123456 into 2.45885e+06.
    input.precision(17);
    for (const Case& c : cases)
        input << c.x << " " << c.y << " " << c.z << " " << c.date << "\n";
    // numpy: the sidereal time and the earth-fixed point in metres.
    const std::string fixed =
        runPython("import sys\n"
                  "import numpy as np\n"
                  "for line in sys.stdin:\n"
                  "    x, y, z, jd = map(float, line.split())\n"
                  "    ut = np.fmod(jd + 0.5, 1.0)\n"
                  "    tu = (jd - 2451545.0 - ut) / 36525.0\n"
                  "    g = 24110.54841 + tu * (8640184.812866 + tu * (0.093104 - tu * 6.2e-6))\n"
                  "    g = np.fmod(g + 86400.0 * 1.00273790934 * ut, 86400.0)\n"
                  "    g = g + 86400.0 if g < 0 else g\n"
                  "    t = 2 * np.pi * g / 86400.0\n"
                  "    r = np.array([[np.cos(t), np.sin(t), 0], [-np.sin(t), np.cos(t), 0], [0, 0, 1]])\n"
                  "    e = r.dot(np.array([x, y, z])) * 1000.0\n"
                  "    print('%.17g %.12f %.12f %.12f' % (t, e[0], e[1], e[2]))\n",
                  input.str());
    std::istringstream fixedLines(fixed);
    std::vector<double> gmst;
    std::ostringstream ecef;
    ecef.precision(17);
    // Keeps the sidereal time for the later compare and passes the point on, in metres, to the
    // next peer.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        double t = 0, ex = 0, ey = 0, ez = 0;
        ASSERT_TRUE(fixedLines >> t >> ex >> ey >> ez) << fixed;
        gmst.push_back(t);
        ecef << ex << " " << ey << " " << ez << "\n";
    }
    // With -r the tool converts geocentric coordinates back to geodetic ones, in degrees and
    // metres.
    const std::string geodetic = runPeer(std::string(CARTCONVERT_PATH) + " -r -p 9", ecef.str());
    std::istringstream geoLines(geodetic);
    const double rad = 3.141592653589793 / 180.0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        double lat = 0, lon = 0, h = 0;
        ASSERT_TRUE(geoLines >> lat >> lon >> h) << geodetic;
        const cEciTime eci({c.x, c.y, c.z}, {}, cJulian(c.date));
        EXPECT_NEAR(eci.date().toGmst(), gmst[i], 1e-9);
        const cGeo geo(eci, wgs84Model());
        EXPECT_NEAR(geo.latitude(), lat * rad, 1e-9);
        double ours = geo.longitude();
        EXPECT_GE(ours, 0.0);
        EXPECT_LT(ours, 2 * 3.141592653589793);
        // The peer's longitudes lie around zero while ours run from 0 to 2 pi, so the upper half
        // is shifted: 350 degrees becomes -10.
        if (ours > 3.141592653589793)
            ours -= 2 * 3.141592653589793;
        EXPECT_NEAR(ours, lon * rad, 1e-9);
        // Kilometres become metres here, so the tolerance is one millimetre.
        EXPECT_NEAR(geo.altitude() * 1000.0, h, 1e-3);
    }
    EXPECT_EQ(wgs84Model(), wgs84Model());
}
