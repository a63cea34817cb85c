/*
 * Compares the UTM and Lambert 93 projections with external geodesy programs over grids of points,
 * then pins edge cases such as widened zones, longitude wrap and hemisphere letters. For UTM, one
 * peer supplies the zone, which picks the EPSG code under which the other supplies metres; those
 * metres check the forward path and feed the inverse. Points travel as text, one latitude and
 * longitude per line, and answers are matched by line order.
 */
#include "foundation/Lambert93.h"
#include "foundation/Utm.h"
#include "foundation/WCoord.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct LatLon {
    double lat, lon;
};

std::vector<LatLon> utmPoints()
{
    std::vector<LatLon> points;
    for (int zone = 1; zone <= 60; ++zone) {
        // Central meridian of the zone: zone 31 gives 186 - 183 = 3 degrees east. Offsets of 2.9
        // stay inside the zone's half width of 3, so rounding cannot move a point to a neighbour.
        const double cm = 6.0 * zone - 183;
        for (double dl : {-2.9, 0.0, 2.9})
            for (double lat : {-80.0, -45.5, -0.5, 0.5, 33.3, 71.0})
                points.push_back({lat, cm + dl});
    }
    // The widened zone 32 and the Svalbard zones 31, 33, 35 and 37.
    for (LatLon p : {LatLon{56.5, 3.5},
                     {63.9, 11.9},
                     {60, 5},
                     {58, 2.9},
                     {72.5, 0.5},
                     {75, 10},
                     {78, 25},
                     {79.9, 40},
                     {79, 8.9},
                     {80, 20.9},
                     {73, 33}})
        points.push_back(p);
    return points;
}

std::string lines(const std::vector<LatLon>& points)
{
    std::ostringstream in;
    // 17 significant digits let a double pass through text unchanged.
    in.precision(17);
    for (const LatLon& p : points)
        in << p.lat << ' ' << p.lon << '\n';
    return in.str();
}

}  // namespace

TEST(Utm, ZonesEastingsNorthingsAgreeWithPeers)
{
    REQUIRE_PEER("GeoConvert");
    REQUIRE_PEER("cs2cs");
    const auto points = utmPoints();
    const auto zones = geopeer::run("GeoConvert -u -p 3", lines(points));
    ASSERT_EQ(zones.size(), points.size());

    // Group by the peer's zone so that cs2cs runs once per zone and hemisphere.
    std::map<std::string, std::vector<size_t>> byZone;
    for (size_t i = 0; i < points.size(); ++i) {
        int zone = 0;
        char hemi = 0;
        ASSERT_EQ(std::sscanf(zones[i].c_str(), "%d%c", &zone, &hemi), 2) << zones[i];
        const LatLon& p = points[i];
        double northing = 0, easting = 0;
        char text[kUtmZoneTextSize];
        EXPECT_EQ(geodeticToUtm(p.lat, p.lon, northing, easting, text), zone) << p.lat << " " << p.lon;
        char expected[kUtmZoneTextSize];
        std::snprintf(expected, sizeof expected, "%d%c", zone, hemi == 's' ? 'S' : 'N');
        EXPECT_STREQ(text, expected);
        char code[16];
        // EPSG numbers these zones as 326 plus the zone in the north and 327 in the south, so zone
        // 5 south becomes EPSG:32705.
        std::snprintf(code, sizeof code, "EPSG:32%c%02d", hemi == 's' ? '7' : '6', zone);
        byZone[code].push_back(i);
    }

    for (const auto& [code, indices] : byZone) {
        std::vector<LatLon> group;
        for (size_t i : indices)
            group.push_back(points[i]);
        // EPSG:4326 takes latitude first, matching what lines() writes, and the answer has easting
        // first.
        const auto out = geopeer::run(std::string("cs2cs -f %.6f EPSG:4326 ") + code, lines(group));
        ASSERT_EQ(out.size(), group.size()) << code;
        for (size_t k = 0; k < group.size(); ++k) {
            const LatLon& p = group[k];
            SCOPED_TRACE(code + " at " + std::to_string(p.lat) + " " + std::to_string(p.lon));
            const std::vector<double> en = geopeer::numbers(out[k]);
            ASSERT_GE(en.size(), 2u);
            WCoord w(p.lat, p.lon, 0, 2);
            w.geoToUtm();
            EXPECT_EQ(w.ctype, 3);
            EXPECT_NEAR(w.x, en[0], 5e-3);
            EXPECT_NEAR(w.y, en[1], 5e-3);

            WCoord back;
            // The inverse starts from the peer's metres, so an error in the forward path cannot
            // cancel out here.
            back.setUtm(en[0], en[1], w.zone, static_cast<char>(w.letter));
            back.utmToGeo();
            // The inverse series holds 1e-8 degrees inside the standard 6-degree zones; in
            // the widened Norway and Svalbard zones (up to 6 degrees off the central
            // meridian) its truncation reaches about 1e-6.
            const double offMeridian = std::fabs(p.lon - (6.0 * w.zone - 183));
            const double tolerance = offMeridian <= 3 ? 1e-8 : 2e-6;
            EXPECT_NEAR(back.x, p.lat, tolerance);
            EXPECT_NEAR(back.y, p.lon, tolerance);
        }
    }
}

TEST(Utm, EdgeCases)
{
    struct Row {
        const char* name;
        double lat, lon;
        int zone;
        const char* text;
    } rows[] = {
        {"Norway", 60, 5, 32, "32N"},          {"Svalbard", 75, 10, 33, "33N"},
        {"Cape Town", -33.9, 18.4, 34, "34S"}, {"lon 180 wraps to zone 1", 10, 180, 1, "1N"},
        {"lon 181 wraps", 10, 181, 1, "1N"},   {"lon -177", -10, -177, 1, "1S"},
        {"equator is north", 0, 3, 31, "31N"},
    };
    // By plain 6-degree zones, 5 degrees east would be floor(185 / 6) + 1 = 31, but at latitude 60
    // it belongs to the widened zone 32. Likewise 10 degrees east would be 32, but is 33 at
    // latitude 75.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        double northing = 0, easting = 0;
        char text[kUtmZoneTextSize];
        EXPECT_EQ(geodeticToUtm(r.lat, r.lon, northing, easting, text), r.zone);
        EXPECT_STREQ(text, r.text);
    }

    // Longitudes that cannot be normalised still give a defined zone.
    for (double lon : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
        double northing = 0, easting = 0;
        char text[kUtmZoneTextSize];
        // Only a bounded zone number is required, since these longitudes have no meaningful zone.
        const int zone = geodeticToUtm(10, lon, northing, easting, text);
        EXPECT_GE(zone, -1000000) << lon;
        EXPECT_LE(zone, 1000001) << lon;
    }

    // South adds 10000000; only 'S' means south on the way back.
    double nS = 0, eS = 0, nN = 0, eN = 0;
    char text[kUtmZoneTextSize];
    geodeticToUtm(-33.9, 18.4, nS, eS, text);
    geodeticToUtm(33.9, 18.4, nN, eN, text);
    // Mirrored latitudes lie equally far from the equator, so the two northings add up to 10000000
    // while the eastings agree.
    EXPECT_NEAR(nS, 10000000 - nN, 1e-6);
    EXPECT_NEAR(eS, eN, 1e-9);
    double lat = 0, lon = 0;
    utmToGeodetic(nS, eS, 34, 'S', lat, lon);
    EXPECT_NEAR(lat, -33.9, 1e-8);
    utmToGeodetic(nN, eN, 34, 'C', lat, lon);  // a band letter reads as north
    EXPECT_NEAR(lat, 33.9, 1e-8);
}

TEST(Lambert93, AgreesWithCs2csOverFrance)
{
    REQUIRE_PEER("cs2cs");
    std::vector<LatLon> points;
    // The bounds exceed 51 and 8 by 0.01 so that rounding in the repeated additions cannot drop
    // the last step; this gives 11 by 11 points.
    for (double lat = 42.5; lat <= 51.01; lat += 0.85)
        for (double lon = -4.5; lon <= 8.01; lon += 1.25)
            points.push_back({lat, lon});
    const auto out = geopeer::run("cs2cs -f %.6f EPSG:4326 EPSG:2154", lines(points));
    ASSERT_EQ(out.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const std::vector<double> xy = geopeer::numbers(out[i]);
        ASSERT_GE(xy.size(), 2u);
        Point2d p{points[i].lat, points[i].lon};
        // Works in place: latitude and longitude go in through x and y, and easting and northing
        // come out of them.
        lambert93(p);
        EXPECT_NEAR(p.x, xy[0], 0.02) << points[i].lat << " " << points[i].lon;
        EXPECT_NEAR(p.y, xy[1], 0.02) << points[i].lat << " " << points[i].lon;
    }
}

TEST(Lambert93, OriginIsExact)
{
    Point2d p{46.5, 3};
    lambert93(p);
    // At the projection's origin only the false easting and northing remain, so the comparison has
    // no tolerance.
    EXPECT_EQ(p.x, 700000);
    EXPECT_EQ(p.y, 6600000);
}
