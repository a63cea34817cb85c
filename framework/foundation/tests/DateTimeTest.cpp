/*
 * Compares the computed sun position with the answers of the Python package ephem, and sunrise and
 * sunset hours with a fixed table. The first test writes one script for 6 places at 5 times, runs
 * it once and reads back 30 pairs of zenith and azimuth. Script and comparison walk places and
 * times in the same nesting, since the answers carry no label.
 */
#include "foundation/DateTime.h"

#include "PeerTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(DateTime, SunAgreesWithEphem)
{
    struct Place {
        std::string name;
        double lat, lon;
    };
    struct When {
        int y, mo, d, h, mi, s;
    };
    const std::vector<Place> places = {
        {"Paris", 48.8566, 2.3522}, {"Quito", -0.18, -78.47},     {"Sydney", -33.87, 151.21},
        {"Tromso", 69.65, 18.96},   {"Honolulu", 21.31, -157.86}, {"Cape Town", -33.92, 18.42},
    };
    const std::vector<When> times = {
        {2000, 1, 1, 12, 0, 0},  {2003, 6, 21, 6, 30, 0},    {2008, 2, 29, 18, 45, 30},
        {2011, 9, 23, 0, 15, 0}, {2015, 12, 31, 15, 59, 59},
    };
    std::ostringstream script;
    // Zero pressure turns off ephem's refraction, which would lift the sun near the horizon.
    script << "import ephem, math\n"
              "o = ephem.Observer()\no.pressure = 0\no.elevation = 0\ns = ephem.Sun()\n";
    for (const Place& p : places)
        for (const When& t : times) {
            char date[64];
            std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d", t.y, t.mo, t.d, t.h, t.mi, t.s);
            // The quotes matter: ephem reads a string as degrees but a plain number as radians.
            // The zenith angle is 90 degrees less the altitude.
            script << "o.lat = '" << p.lat << "'\no.lon = '" << p.lon << "'\no.date = '" << date << "'\n"
                   << "s.compute(o)\nprint('%.6f %.6f' % (90 - math.degrees(s.alt), math.degrees(s.az)))\n";
        }
    peer::TempDir dir("sun");
    const std::string file = dir.file("sun.py");
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(script.str().c_str(), f);
        // Closing flushes the script to disk before Python opens it.
        std::fclose(f);
    }
    std::istringstream answers(peer::run("/usr/bin/python3 '" + file + "'"));
    for (const Place& p : places)
        for (const When& t : times) {
            double zenith, azimuth;
            // Stops at the first missing answer, for example when Python or ephem is not
            // installed.
            ASSERT_TRUE(answers >> zenith >> azimuth);
            DateTime dt;
            dt.year = t.y;
            dt.month = t.mo;
            dt.day = t.d;
            dt.hours = t.h;
            dt.minutes = t.mi;
            dt.seconds = t.s;
            const double* sun = dt.sunPosition(p.lat, p.lon);
            const std::string where = p.name + " " + std::to_string(t.y) + "-" + std::to_string(t.mo);
            EXPECT_NEAR(sun[0], zenith, 0.05) << where;
            EXPECT_GE(sun[1], -180.0) << where;
            EXPECT_LE(sun[1], 180.0) << where;
            // Folds the difference into -180 to 180 across the two azimuth ranges: -179.99 against
            // 180.02 gives 359.99, then -0.01. Adding 720 keeps the argument of fmod positive.
            double diff = std::fmod(sun[1] - azimuth + 720.0, 360.0);
            if (diff > 180)
                diff -= 360;
            // Near the zenith the azimuth swings fast; weigh it by the sine of the zenith.
            EXPECT_NEAR(diff * std::sin(zenith * std::numbers::pi / 180), 0.0, 0.05) << where;
        }
}

TEST(DateTime, DaylightBands)
{
    struct Row {
        float lat, sunrise, sunset;
    };
    // Where there is no sunrise or sunset both values are -99 in the north and 99 in the south.
    // The limits are not symmetric: 69.9 still has hours, -69.5 has none.
    const std::vector<Row> rows = {
        {50, 8.00f, 16.21f}, {45, 7.50f, 16.78f},     {-5, 5.75f, 18.80f},  {0, 6.30f, 18.16f},
        {10, 6.35f, 17.88f}, {80, -99, -99},          {-80, 99, 99},        {-70, 99, 99},
        {70, -99, -99},      {69.9f, 10.28f, 13.91f}, {-65, 1.16f, 23.08f}, {-69.5f, 99, 99},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sunriseHour(r.lat), r.sunrise) << r.lat;
        EXPECT_EQ(sunsetHour(r.lat), r.sunset) << r.lat;
    }
}

}  // namespace
