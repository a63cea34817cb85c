#include "foundation/AngleConstants.h"
#include "foundation/Ellipsoid.h"
#include "foundation/WCoord.h"
#include "GeoPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>
#include <unistd.h>

namespace {

struct GeoPoint {
    double lat, lon, h;
};

std::vector<GeoPoint> geocentricGrid()
{
    std::vector<GeoPoint> grid;
    for (double lat : {-89.9, -60.0, -30.5, 0.0, 12.25, 45.0, 75.0, 89.9})
        for (double lon : {-180.0, -135.0, -90.0, -45.3, 0.0, 30.0, 90.0, 150.0, 179.9})
            for (double h : {-1000.0, 0.0, 1000.0, 1e5, 3.6e7})
                grid.push_back({lat, lon, h});
    return grid;
}

std::string gridInput(const std::vector<GeoPoint>& grid)
{
    std::ostringstream in;
    in.precision(17);
    for (const GeoPoint& p : grid)
        in << p.lat << ' ' << p.lon << ' ' << p.h << '\n';
    return in.str();
}

double lonDiff(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Each peer maps the grid to X, Y, Z; ours must agree both ways.
void checkAgainstPeer(const std::vector<GeoPoint>& grid, const std::vector<std::string>& out, const char* peerName)
{
    ASSERT_EQ(out.size(), grid.size()) << peerName;
    for (size_t i = 0; i < grid.size(); ++i) {
        const GeoPoint& g = grid[i];
        const std::vector<double> xyz = geopeer::numbers(out[i]);
        ASSERT_GE(xyz.size(), 3u) << peerName << ": " << out[i];
        SCOPED_TRACE(std::string(peerName) + " at " + std::to_string(g.lat) + " " + std::to_string(g.lon) + " " +
                     std::to_string(g.h));

        WCoord p(g.lat, g.lon, g.h, 2);
        p.geoToGeocentric();
        EXPECT_EQ(p.ctype, 1);
        EXPECT_NEAR(p.x, xyz[0], 1e-3);
        EXPECT_NEAR(p.y, xyz[1], 1e-3);
        EXPECT_NEAR(p.z, xyz[2], 1e-3);

        WCoord back(xyz[0], xyz[1], xyz[2], 1);
        back.geocentricToGeo();
        EXPECT_EQ(back.ctype, 2);
        EXPECT_NEAR(back.x, g.lat, 1e-9);
        EXPECT_NEAR(lonDiff(back.y, g.lon), 0, 1e-9);
        EXPECT_GE(back.y, -180);
        EXPECT_LE(back.y, 180);
        EXPECT_NEAR(back.z, g.h, 1e-3);

        double lat = 0, lon = 0, h = 0;
        ecefToGeodetic(xyz[0], xyz[1], xyz[2], lat, lon, h, 26);
        EXPECT_NEAR(lat, g.lat, 1e-9);
        EXPECT_NEAR(lonDiff(lon, g.lon), 0, 1e-9);
        EXPECT_NEAR(h, g.h, 1e-3);
    }
}

}  // namespace

TEST(Geocentric, AgreesWithCs2cs)
{
    REQUIRE_PEER("cs2cs");
    const auto grid = geocentricGrid();
    checkAgainstPeer(grid, geopeer::run("cs2cs -f %.9f EPSG:4979 EPSG:4978", gridInput(grid)), "cs2cs");
}

TEST(Geocentric, AgreesWithCartConvert)
{
    REQUIRE_PEER("CartConvert");
    const auto grid = geocentricGrid();
    checkAgainstPeer(grid, geopeer::run("CartConvert -p 9", gridInput(grid)), "CartConvert");
}

TEST(Geocentric, PolarAxis)
{
    const double b = 6356752.314245;
    struct Row {
        const char* name;
        double z, lat, h;
    } rows[] = {{"north pole", b + 1000, 90, 1000}, {"south pole", -(b + 250), -90, 250}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WCoord p(0, 0, r.z, 1);
        p.geocentricToGeo();
        EXPECT_EQ(p.x, r.lat);
        EXPECT_EQ(p.y, 0);
        EXPECT_NEAR(p.z, r.h, 1e-3);

        EllipsoidScratch& s = ellipsoidScratch();
        s.X = 0;
        s.Y = 0;
        s.Z = r.z * 0.001;
        ecefKmToGeodetic();
        EXPECT_EQ(s.lat, r.lat);
        EXPECT_EQ(s.lon, 0);
    }
}

TEST(Ellipsoid, TableAndCurrent)
{
    double a = 1, b = 2;
    ellipsoidAxes(26, a, b);
    EXPECT_EQ(a, 6378137);
    EXPECT_EQ(b, 6356752.314245);
    ellipsoidAxes(4, a, b);
    EXPECT_EQ(a, 6377483.865);
    EXPECT_EQ(b, 6356078.963);
    for (int bad : {27, -1}) {
        a = 1;
        b = 2;
        ellipsoidAxes(bad, a, b);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
    }

    setEllipsoid(6378.388, 6356.911946);  // International 1924
    EXPECT_EQ(currentEllipsoid().f, 1 - 6356.911946 / (6378.388 + 1e-7));
    EXPECT_EQ(currentEllipsoid().e2, 1 - 6356.911946 * 6356.911946 / (6378.388 * 6378.388 + 1e-7));
    // The radii take e2 from the axes, not from the guarded value.
    ellipsoidRadiiAt(0);
    EXPECT_DOUBLE_EQ(ellipsoidScratch().N, 6378.388);
    ellipsoidRadiiAt(90);
    const double e2 = 1 - 6356.911946 * 6356.911946 / (6378.388 * 6378.388);
    EXPECT_NEAR(ellipsoidScratch().N, 6378.388 / std::sqrt(1 - e2), 1e-9);
    EXPECT_NEAR(ellipsoidScratch().R, 6356.911946, 1e-9);

    resetEllipsoid();
    EXPECT_EQ(currentEllipsoid().a, 6378.137);
    EXPECT_EQ(currentEllipsoid().e2, 0.006694379990143662);
    EXPECT_EQ(currentEllipsoid().e, std::sqrt(0.006694379990143662));
}

// N alone is the N the radii leave, bit for bit, on every table ellipsoid and a sphere,
// at the poles, the equator and a spread of latitudes, from both signs of zero and a NaN;
// it leaves the scratch values as they were; and a geodetic point's geocentric metres are
// the formula's with that N.
TEST(Ellipsoid, PrimeVerticalRadiusAloneIsTheRadiiOnesN)
{
    std::vector<double> sines = {0.0, -0.0, 1.0, -1.0, 0.5, std::nan("")};
    for (int i = 0; i <= 2000; ++i)
        sines.push_back(std::sin((-90.0 + 0.09 * i) * 3.141592653589793 / 180));
    for (int row = -1; row <= 27; ++row) {
        double a = 6371000, b = 6371000;  // the sphere on row 27
        ellipsoidAxes(row, a, b);
        if (row == -1)
            resetEllipsoid();
        else
            setEllipsoid(a / 1000, b / 1000);
        for (const double s : sines) {
            const double c = std::sqrt(std::fabs(1 - s * s));
            ellipsoidRadiiFrom(s, c);
            const EllipsoidScratch before = ellipsoidScratch();
            const double n = primeVerticalRadiusFrom(s);
            const EllipsoidScratch& after = ellipsoidScratch();
            ASSERT_EQ(std::memcmp(&n, &before.N, sizeof n), 0) << row << " " << s;
            ASSERT_EQ(std::memcmp(&after.N, &before.N, 3 * sizeof(double)), 0) << row << " " << s;
        }
        for (int i = 0; i <= 360; ++i) {
            WCoord p(-90.0 + 0.5 * i, -180.0 + 1.0 * i, -500.0 + 100.0 * i, 2);
            const double lat = p.x * kDegToRad, lon = p.y * kDegToRad;
            ellipsoidRadiiAt(p.x);
            const double n = ellipsoidScratch().N, h = p.z * 0.001;
            const double e = currentEllipsoid().e;
            const double want[] = {std::cos(lat) * std::cos(lon) * (n + h) * 1000,
                                   std::cos(lat) * std::sin(lon) * (n + h) * 1000,
                                   std::sin(lat) * ((1 - e * e) * n + h) * 1000};
            p.geoToGeocentric();
            const double got[] = {p.x, p.y, p.z};
            ASSERT_EQ(std::memcmp(want, got, sizeof want), 0) << row << " " << i;
        }
    }
    resetEllipsoid();
}

TEST(Ellipsoid, LatitudeFormsAndEnu)
{
    resetEllipsoid();
    // Geocentric latitude is smaller in magnitude, and the inverse brings it back.
    const double gc = geodeticToGeocentricLatitude(45, 0);
    EXPECT_NEAR(gc, 44.80757678, 1e-6);
    EXPECT_NEAR(geocentricToGeodeticLatitude(gc, 0), 45, 1e-9);

    const double(*m)[3] = ecefToEnuMatrix(90, 0);
    EXPECT_NEAR(m[2][2], 1, 1e-15);   // up is +Z at the pole
    EXPECT_NEAR(m[1][0], -1, 1e-15);  // north points toward -X
    m = ecefToEnuMatrix(0, 90);
    EXPECT_NEAR(m[0][0], -1, 1e-15);  // east is -X at longitude 90
    EXPECT_NEAR(m[2][1], 1, 1e-15);

    const double z = geodeticToEcefKm(45, 7, 0.1);
    EXPECT_NEAR(ellipsoidScratch().X, 4483.987625103, 1e-9);
    EXPECT_NEAR(z, 4487.419119544, 1e-9);

    double x, y, zz;
    geodeticToEcef(45, 7, 100, x, y, zz, 26);
    EXPECT_NEAR(x, 4483987.625103, 1e-3);
    EXPECT_NEAR(zz, 4487419.119544, 1e-3);
}

TEST(Ellipsoid, FixedWgs84Paths)
{
    // geoToGeocentricWgs84 keeps its own constants, in metres.
    WCoord p(45, 7, 100, 2);
    ASSERT_EQ(p.geoToGeocentricWgs84(), 1);
    EXPECT_EQ(p.ctype, 1);
    EXPECT_NEAR(p.x, 4483987.625103, 1e-3);
    EXPECT_NEAR(p.y, 550564.451642, 1e-3);
    EXPECT_NEAR(p.z, 4487419.119544, 1e-3);
    EXPECT_EQ(p.geoToGeocentricWgs84(), 0);  // already geocentric

    ASSERT_EQ(p.geocentricToGeoExact(), 1);
    EXPECT_EQ(p.ctype, 2);
    EXPECT_NEAR(p.x, 45, 1e-9);
    EXPECT_NEAR(p.y, 7, 1e-9);
    EXPECT_NEAR(p.z, 100, 1e-3);
    EXPECT_EQ(p.geocentricToGeoExact(), 0);
}

TEST(MetresPerDegree, FormulaAndCache)
{
    EllipsoidScratch& s = ellipsoidScratch();
    metresPerDegreeAt(0);
    EXPECT_DOUBLE_EQ(s.mLat, 111132.92 - 559.82 + 1.175 - 0.0023);
    EXPECT_DOUBLE_EQ(s.mLon, 111412.84 - 93.5 + 0.118);

    // The same float latitude recomputes nothing: a planted value survives.
    s.mLat = -1;
    metresPerDegreeAt(0);
    EXPECT_EQ(s.mLat, -1);
    // A double that narrows to the same float is the same latitude.
    metresPerDegreeAt(45.1f);
    const double at451 = s.mLat;
    s.mLat = -1;
    metresPerDegreeAt(static_cast<float>(45.100000001));
    EXPECT_EQ(s.mLat, -1);
    metresPerDegreeAt(45.2f);
    EXPECT_GT(s.mLat, at451);
}

// Runs in a child process of its own (see below), where nothing has touched the
// current ellipsoid yet.
TEST(EllipsoidFreshProcess, DISABLED_StartsUnsetAndBecomesWgs84OnFirstUse)
{
    EXPECT_EQ(currentEllipsoid().a, -1);
    WCoord p(10, 20, 0, 2);
    p.geoToGeocentric();
    EXPECT_EQ(currentEllipsoid().a, 6378.137);
    EXPECT_EQ(currentEllipsoid().e2, 0.006694379990143662);
}

TEST(Ellipsoid, StartState)
{
    // A child of this binary with only the test above: a process that starts clean.
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string run = "'";
    run += self;
    run += "' --gtest_also_run_disabled_tests --gtest_filter=EllipsoidFreshProcess.*";
    const auto out = geopeer::run(run, "");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().substr(0, 21), "[  PASSED  ] 1 test.") << out.back();
}
