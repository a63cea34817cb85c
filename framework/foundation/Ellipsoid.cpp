/*
 * Holds two separate sets of earth-model conversions. One works in kilometres on the current
 * ellipsoid and passes N, X, Y, Z and the geodetic result through the scratch values; the radii
 * functions set WGS 84 first if nothing has been chosen. The other works in metres on a table row
 * given by index and touches neither the current ellipsoid nor the scratch. Within the first set,
 * a step that needs N reads it straight after a radii call, so the order of those calls matters.
 */
#include "foundation/Ellipsoid.h"

#include "foundation/AngleConstants.h"

#include <cmath>

namespace {

struct AxesRow {
    double a;
    double b;
};

// The position of a row is the index callers pass, so rows must not be reordered. Row 26 is the
// fallback, and row 22 is a sphere, for which e2 is 0.
constexpr AxesRow kAxes[27] = {
    {6377563.396, 6356256.909}, {6377340.189, 6356034.448}, {6378160, 6356774.719},     {6377397.155, 6356078.963},
    {6377483.865, 6356078.963}, {6378206.4, 6356583.8},     {6378249.145, 6356514.87},  {6377298.556, 6356097.55},
    {6377276.345, 6356075.413}, {6377304.063, 6356103.039}, {6377301.243, 6356100.228}, {6377295.664, 6356094.668},
    {6378166, 6356784.284},     {6378155, 6356773.32},      {6378150, 6356768.337},     {6378137, 6356752.314},
    {6378200, 6356818.17},      {6378270, 6356794.343},     {6378388, 6356911.946},     {6378245, 6356863.019},
    {6378136, 6356751.302},     {6378160, 6356774.719},     {6371000, 6371000},         {6378165, 6356783.287},
    {6378145, 6356759.769},     {6378135, 6356750.52},      {6378137, 6356752.314245},
};

// An equatorial radius of -1 marks the ellipsoid as unset, which ensureEllipsoid tests for.
constinit CurrentEllipsoid gCurrent{-1, 0, 0, 0, 0};
// e2 as the radii of curvature take it, from the axes alone (setEllipsoid's guarded e2 is
// not exact): worked out where the axes are set, so that every call does not divide again.
constinit double gAxesE2 = 0;
// The last value is a latitude no caller would pass, so the first metresPerDegreeAt call does not
// mistake the zeros for a cached result.
constinit EllipsoidScratch gScratch{0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, 0, 1000000000.0f};

// Axes of a table row, WGS 84 when the index is outside the table.
AxesRow rowOrWgs84(int index)
{
    // Filled in beforehand because ellipsoidAxes leaves both values alone for an index outside the
    // table.
    double a = kAxes[26].a;
    double b = kAxes[26].b;
    ellipsoidAxes(index, a, b);
    return {a, b};
}

}  // namespace

void ellipsoidAxes(int index, double& a, double& b)
{
    if (index < 0 || index > 26)
        return;
    a = kAxes[index].a;
    b = kAxes[index].b;
}

const CurrentEllipsoid& currentEllipsoid() { return gCurrent; }
EllipsoidScratch& ellipsoidScratch() { return gScratch; }

void ensureEllipsoid()
{
    if (gCurrent.a == -1)
        resetEllipsoid();
}

// The scratch radii are not refreshed here: they still belong to the previous ellipsoid until the
// next radii call.
void setEllipsoid(double a, double b)
{
    gCurrent.a = a;
    gCurrent.b = b;
    // The small term keeps the divisor from being zero when a is 0.
    gCurrent.f = 1 - b / (a + 1e-7);
    gCurrent.e2 = 1 - b * b / (a * a + 1e-7);
    // The absolute value keeps the root real when b is larger than a, where e2 is negative.
    gCurrent.e = std::sqrt(std::fabs(gCurrent.e2));
    gAxesE2 = 1 - b * b / (a * a);
}

// Writes f and e2 as constants rather than calling setEllipsoid, whose guard term would shift f by
// about 1.6e-11.
void resetEllipsoid()
{
    gCurrent.a = 6378.137;
    gCurrent.b = 6356.752314245179;
    gCurrent.f = 0.003352810680373408;
    gCurrent.e2 = 0.006694379990143662;
    gCurrent.e = std::sqrt(gCurrent.e2);
    gAxesE2 = 1 - gCurrent.b * gCurrent.b / (gCurrent.a * gCurrent.a);
}

double ellipsoidRadiiAt(double lat) { return ellipsoidRadiiFrom(std::sin(lat * kDegToRad), std::cos(lat * kDegToRad)); }

namespace {

// 1 - e2 sin^2(lat), with e2 from the current axes: under the prime-vertical radius's root
// and the meridian radius's divisor.
double radiusDivisor(double s) { return 1 - gAxesE2 * s * s; }
double primeVerticalRadius(double divisor) { return gCurrent.a / std::sqrt(std::fabs(divisor)); }

}  // namespace

// Computes the radii from one divisor. For WGS 84 at the equator N and R are both 6378.137; at the
// pole N and M are both about 6399.594 and R is the polar radius, 6356.752.
double ellipsoidRadiiFrom(double s, double c)
{
    ensureEllipsoid();
    const double e2 = gAxesE2;
    const double d = radiusDivisor(s);
    const double N = primeVerticalRadius(d);
    gScratch.N = N;
    gScratch.M = (1 - e2) * N / d;
    const double zs = (1 - e2) * N * s;
    const double pc = N * c;
    gScratch.R = std::sqrt(zs * zs + pc * pc);
    return gScratch.R;
}

double primeVerticalRadiusFrom(double s)
{
    ensureEllipsoid();
    return primeVerticalRadius(radiusDivisor(s));
}

double ellipsoidRadiusAt(double lat) { return ellipsoidRadiiAt(lat); }

// At 45 degrees and height 0 this gives about 44.8076. The radii call comes first because it also
// makes sure that e2 is set.
double geodeticToGeocentricLatitude(double lat, double hKm)
{
    ellipsoidRadiiAt(lat);
    const double N = gScratch.N;
    return std::atan(std::tan(lat * kDegToRad) * (1 - gCurrent.e2 * N / (N + hKm))) * kRadToDeg;
}

double geocentricToGeodeticLatitude(double lat, double hKm)
{
    double result = lat;
    // N depends on the geodetic latitude being sought, so the first pass takes it at the
    // geocentric latitude and the second at the improved one. At height 0 N cancels out and the
    // first pass is already exact.
    for (int step = 0; step < 2; ++step) {
        ellipsoidRadiiAt(result);
        const double N = gScratch.N;
        result = std::atan(std::tan(lat * kDegToRad) / (1 - gCurrent.e2 * N / (N + hKm))) * kRadToDeg;
    }
    return result;
}

// The rows are east, north and up, so the matrix times a geocentric difference gives local
// components, and its transpose goes back. The pointer leads into the scratch, where the next call
// overwrites it.
const double (*ecefToEnuMatrix(double lat, double lon))[3]
{
    const double sl = std::sin(lat * kDegToRad);
    const double cl = std::cos(lat * kDegToRad);
    const double so = std::sin(lon * kDegToRad);
    const double co = std::cos(lon * kDegToRad);
    double(&m)[3][3] = gScratch.enu;
    m[0][0] = -so;
    m[0][1] = co;
    m[0][2] = 0;
    m[1][0] = -sl * co;
    m[1][1] = -sl * so;
    m[1][2] = cl;
    m[2][0] = cl * co;
    m[2][1] = cl * so;
    m[2][2] = sl;
    return m;
}

double geodeticToEcefKm(double lat, double lon, double hKm)
{
    ellipsoidRadiiAt(lat);
    const double N = gScratch.N;
    const double la = lat * kDegToRad;
    const double lo = lon * kDegToRad;
    gScratch.X = std::cos(la) * std::cos(lo) * (N + hKm);
    gScratch.Y = std::cos(la) * std::sin(lo) * (N + hKm);
    gScratch.Z = std::sin(la) * ((1 - gCurrent.e2) * N + hKm);
    return gScratch.Z;
}

void ecefKmToGeodetic()
{
    // Needed here because e2 is copied before the first radii call, and it is 0 while the
    // ellipsoid is unset.
    ensureEllipsoid();
    const double X = gScratch.X;
    const double Y = gScratch.Y;
    const double Z = gScratch.Z;
    const double e2 = gCurrent.e2;
    const double p2 = X * X + Y * Y;
    const double r = std::sqrt(Z * Z + p2);
    const double psi = std::asin(Z / r);

    double lon = 0;
    if (std::fabs(Y) + std::fabs(X) >= 1e-10) {
        lon = std::atan2(Y, X) * kRadToDeg;
        if (lon < 0)
            lon += 360;
    }

    const double p = std::sqrt(p2);
    // On the polar axis the height formula below would divide by a cosine near zero, so height
    // comes from the polar radius instead. The earth's centre also ends here, with latitude 90 and
    // a height of minus the polar radius; its undefined psi is never used.
    if (p < 1e-10) {
        const double lat = Z < 0 ? -90 : 90;
        gScratch.lat = lat;
        gScratch.h = r - ellipsoidRadiusAt(lat);
        gScratch.lon = lon;
        return;
    }

    const double psiDeg = psi * kRadToDeg;
    // Called for R0, but it also leaves N at psi in the scratch for the line after next.
    const double R0 = ellipsoidRadiusAt(psiDeg);
    const double t = std::tan(psi);
    double N = gScratch.N;  // at psi
    const double lat1 = std::atan(t / (1 - e2 * N / (r - R0 + N))) * kRadToDeg;
    ellipsoidRadiiAt(lat1);
    N = gScratch.N;
    const double lat2 = std::atan(t / (1 - e2 * N / (r - R0 + N))) * kRadToDeg;

    double m = lat2;
    double u = lat2;
    // Repeats tan(u) = (Z + e2 N sin(m)) / p from the two-step estimate, until the latitude moves
    // less than 1e-12 degrees or five passes are done.
    for (int step = 0; step < 5; ++step) {
        ellipsoidRadiiAt(m);
        u = std::atan((std::sin(m * kDegToRad) * (gScratch.N * e2) + Z) / p) * kRadToDeg;
        if (std::fabs(u - m) < 1e-12)
            break;
        m = u;
    }

    if (u > 180)
        u -= 360;
    else if (u < -180)
        u += 360;
    // The last pass left N at m, while the height needs it at the final latitude u.
    ellipsoidRadiiAt(u);
    gScratch.lat = u;
    gScratch.h = p / std::cos(u * kDegToRad) - gScratch.N;
    // Longitude was brought to 0..360 above and is folded back here: -90 became 270 and returns to
    // -90, while 180 stays 180.
    if (lon > 180)
        lon -= 360;
    if (lon < -180)
        lon += 360;
    gScratch.lon = lon;
}

// Solves for latitude and height without iterating. Example for row 26 with x = 6379137 and y = z
// = 0: F, c and P are 0, s and Q are 1, r0 equals a, and w is b2 / a + 1000, so h comes out as
// 1000 and the latitude as 0.
void ecefToGeodetic(double x, double y, double z, double& lat, double& lon, double& h, int index)
{
    const AxesRow row = rowOrWgs84(index);
    const double a = row.a;
    const double b = row.b;
    const double a2 = a * a;
    const double b2 = b * b;
    const double e2 = 1 - b2 / a2;
    const double r2 = x * x + y * y;
    const double r = std::sqrt(r2);
    const double z2 = z * z;
    const double G = (1 - e2) * z2 + r2 - (a2 - b2) * e2;
    const double F = 54 * b2 * z2;
    const double c = e2 * e2 * F * r2 / (G * G * G);
    const double s = std::pow(std::sqrt(2 * c + c * c) + c + 1, 0.3333333333333333);
    const double k = 1 / s + s + 1;
    const double P = F / (3 * k * k * G * G);
    const double Q = std::sqrt(2 * e2 * e2 * P + 1);
    const double r0 =
        std::sqrt((1 / Q + 1) * a2 / 2 - (1 - e2) * P * z2 / ((Q + 1) * Q) - P * r2 / 2) - P * e2 * r / (Q + 1);
    const double w = r - e2 * r0;
    const double V = std::sqrt((1 - e2) * z2 + w * w);
    const double U = std::sqrt(w * w + z2);
    const double v = b2 / (V * a);
    h = U * (1 - v);
    lat = std::atan2((a2 / b2 - 1) * v * z + z, r) * kRadToDeg;
    lon = std::atan2(y, x) * kRadToDeg;
}

// N (1 - e2) shortens the Z component for the flattening: at the pole it equals b, so z is b + h.
void geodeticToEcef(double lat, double lon, double h, double& x, double& y, double& z, int index)
{
    const AxesRow row = rowOrWgs84(index);
    const double a = row.a;
    const double b = row.b;
    const double e2 = (a * a - b * b) / (a * a);
    const double la = lat * kDegToRad;
    const double lo = lon * kDegToRad;
    const double sl = std::sin(la);
    const double N = a / std::sqrt(1 - e2 * sl * sl);
    x = std::cos(lo) * std::cos(la) * (N + h);
    y = std::sin(lo) * std::cos(la) * (N + h);
    z = (N * (1 - e2) + h) * sl;
}

void metresPerDegreeAt(float lat)
{
    // An exact match is enough to reuse the values, since the series depend on latitude alone and
    // a change of ellipsoid does not make them stale.
    if (lat == gScratch.mpdLat)
        return;
    gScratch.mpdLat = lat;
    const double p = lat * kDegToRad;
    gScratch.mLat = 111132.92 - 559.82 * std::cos(2 * p) + 1.175 * std::cos(4 * p) - 0.0023 * std::cos(6 * p);
    // At latitude 0 this is 111319.458 metres, against 110574.273 for latitude; it falls to about
    // 0 at the poles, which matters to a caller that divides by it.
    gScratch.mLon = 111412.84 * std::cos(p) - 93.5 * std::cos(3 * p) + 0.118 * std::cos(5 * p);
}
