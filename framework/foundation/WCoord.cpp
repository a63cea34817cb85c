/*
 * Keeps one point in x, y, z with ctype saying how to read them: 0 flat metres, 1 geocentric
 * metres, 2 latitude and longitude in degrees, 3 UTM, 5 local metres about an origin. Type 2 is
 * the hub: other conversions are chains of single steps through it, and most steps do nothing
 * unless ctype is the type they start from. Geocentric and local conversions depend on shared
 * ellipsoid state, which is filled by a call just before it is read.
 */
#include "foundation/WCoord.h"

#include "foundation/AngleConstants.h"
#include "foundation/Ellipsoid.h"
#include "foundation/Utm.h"

#include <cmath>
#include <cstdlib>

namespace {

// Metres for 360 degrees on the flat plane, and 90 times it: adding and removing B
// rounds every flat value to the same grid, so conversions repeat bit for bit.
constexpr double kFlatC = 40075016.6856;
// While y * 360 is small, the sum lies near 3.6e9, where neighbouring doubles are 2^-21 apart,
// about 4.8e-7; that is the grid. The brackets must stay, since cancelling the two terms removes
// the rounding.
constexpr double kFlatB = 3606751501.704;

double flatToLatitude(double y) { return ((y * 360 + kFlatB) - kFlatB) / kFlatC; }

double flatToLongitude(double x)
{
    double lon = ((x * 360 + kFlatB) - kFlatB) / kFlatC;
    // Takes off or adds a single turn, so it covers flat values up to one and a half turns from
    // zero: 200 becomes -160.
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
    return lon;
}

// A geodetic copy for the range check: types 2, 4 and 5 are taken as they are.
WCoord geodeticCopy(const WCoord& p)
{
    WCoord c = p;
    if (c.ctype == 0 || c.ctype == 1 || c.ctype == 3)
        c.convertTo(2);
    return c;
}

// The steps of a conversion that several members share, kept here where each member
// and the one-call path below inline them.

// Latitude and longitude (degrees) of flat metres about an origin.
void flatAroundOrigin(const WCoord& origin, double x, double y, double& lat, double& lon)
{
    // Called for what it leaves in the shared scratch: mLat and mLon, metres per degree at the
    // origin's latitude. It has to run before they are read.
    metresPerDegreeAt(static_cast<float>(origin.x));
    const EllipsoidScratch& s = ellipsoidScratch();
    lon = x / s.mLon + origin.y;
    lat = y / s.mLat + origin.x;
}

GeoAngles anglesOf(double latDeg, double lonDeg)
{
    const double lat = latDeg * kDegToRad;
    const double lon = lonDeg * kDegToRad;
    return {std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)};
}

// A geodetic point of those angles at altitude p.z (metres) as geocentric metres, in p.
// Out of line: which NaN a product passes on follows the order of its operands, which the
// compiler picks anew wherever it inlines; one copy sends the same bytes for a point that is
// not finite from every caller.
[[gnu::noinline]] void toGeocentricAt(const GeoAngles& a, WCoord& p)
{
    ensureEllipsoid();
    const CurrentEllipsoid& el = currentEllipsoid();
    // Only N: the meridian radius and the distance to the centre cost a division and a
    // root more, which held up every geocentric send.
    const double N = primeVerticalRadiusFrom(a.sinLat);
    // The radius is in kilometres, so the height is brought to kilometres as well. It is read
    // here, before p.z is overwritten.
    const double h = p.z * 0.001;
    const double X = a.cosLat * a.cosLon * (N + h);
    const double Y = a.cosLat * a.sinLon * (N + h);
    const double Z = a.sinLat * ((1 - el.e * el.e) * N + h);
    p.x = X * 1000;
    p.y = Y * 1000;
    p.z = Z * 1000;
    p.ctype = 1;
}

}  // namespace

// Gives -180 to 180, so 190 becomes -170. Values that are not finite are passed through, as
// remainder would turn an infinity into NaN.
double WCoord::withinOneTurn(double lon) { return std::isfinite(lon) ? std::remainder(lon, 360.0) : lon; }

void WCoord::setUtm(double easting, double northing, const char* zoneText)
{
    x = easting;
    y = northing;
    z = 0;
    ctype = 3;
    zone = 24;
    letter = 'N';
    if (!zoneText)
        return;
    char* end = nullptr;
    // strtoul leaves end on the first character after the number, which is taken as the letter:
    // "32N" gives 32 and 'N'. A text without a letter gives 0, which utmToGeodetic reads as north.
    const unsigned long number = std::strtoul(zoneText, &end, 10);
    zone = static_cast<std::int16_t>(number);
    letter = static_cast<std::int16_t>(static_cast<signed char>(*end));
}

void WCoord::setUtm(double easting, double northing, int zoneNumber, char zoneLetter)
{
    x = easting;
    y = northing;
    z = 0;
    ctype = 3;
    zone = static_cast<std::int16_t>(zoneNumber);
    letter = static_cast<std::int16_t>(static_cast<signed char>(zoneLetter));
}

// Relabels only: x and y keep their numbers and count as easting and northing from here on.
void WCoord::setUtmZone(int zoneNumber, char zoneLetter)
{
    zone = static_cast<std::int16_t>(zoneNumber);
    letter = static_cast<std::int16_t>(static_cast<signed char>(zoneLetter));
    ctype = 3;
}

// For a point filled in as longitude, latitude; it ends as type 2 whatever it was before.
void WCoord::swapLatLon()
{
    const double t = x;
    x = y;
    y = t;
    ctype = 2;
}

char WCoord::utmZoneLetter() const { return static_cast<char>(letter & 0xFF); }

void WCoord::convertTo(int type)
{
    if (type == ctype)
        return;
    // Rows are the present type, inner cases the wanted one. Pairs that are not listed leave the
    // point unchanged, and a request for type 4 that does act ends as type 2, so ctype tells what
    // was reached. In the two-step cases the order counts, because the second step acts on type 2
    // only.
    switch (ctype) {
    case 0:
        switch (type) {
        case 1:
            flatToGeo();
            geoToGeocentric();
            break;
        case 2: flatToGeo(); break;
        case 3:
            flatToGeo();
            geoToUtm();
            break;
        case 4: flatToGeo(); break;
        }
        break;
    case 1:
        switch (type) {
        case 0:
            geocentricToGeo();
            geoToFlat();
            break;
        case 2: geocentricToGeo(); break;
        case 3:
            geocentricToGeo();
            geoToUtm();
            break;
        case 4: geocentricToGeo(); break;
        }
        break;
    case 2:
        switch (type) {
        case 0: geoToFlat(); break;
        case 1: geoToGeocentric(); break;
        case 3: geoToUtm(); break;
        }
        break;
    case 3:
        switch (type) {
        case 0:
            utmToGeo();
            geoToFlat();
            break;
        case 1:
            utmToGeo();
            geoToGeocentric();
            break;
        case 2: utmToGeo(); break;
        }
        break;
    case 4:
        // The steps of this row act on type 2 only: a type-4 point stays as it is.
        switch (type) {
        case 0: geoToFlat(); break;
        case 1: geoToGeocentric(); break;
        }
        break;
    default: break;
    }
}

WCoord WCoord::convertedTo(int type) const
{
    WCoord c = *this;
    c.convertTo(type);
    return c;
}

void WCoord::flatToGeo()
{
    if (ctype != 0)
        return;
    // Both results are held in locals because the axes change places: flat x runs east and becomes
    // the longitude in y. The height is not touched.
    const double lat = flatToLatitude(y);
    const double lon = flatToLongitude(x);
    x = lat;
    y = lon;
    ctype = 2;
}

void WCoord::geoToFlat()
{
    if (ctype != 2)
        return;
    const double lat = x;
    const double lon = y;
    // The reverse of flatToLatitude on the same kind of grid: longitude 90 gives x = 90 *
    // 40075016.6856 / 360, about 10018754.17 m.
    y = ((lat * kFlatC + kFlatB) - kFlatB) / 360;
    x = ((lon * kFlatC + kFlatB) - kFlatB) / 360;
    ctype = 0;
}

// Takes x and y as degrees without looking at ctype, so the result has a meaning only for a
// geodetic point.
GeoAngles WCoord::geoAngles() const { return anglesOf(x, y); }

void WCoord::geoToGeocentric()
{
    if (ctype == 2)
        geoToGeocentric(geoAngles());
}

// For callers that already have the sines and cosines. They must belong to this very point;
// nothing here compares them.
void WCoord::geoToGeocentric(const GeoAngles& a)
{
    if (ctype == 2)
        toGeocentricAt(a, *this);
}

void WCoord::geocentricToGeo()
{
    if (ctype != 1)
        return;
    // The scratch carries input and output: kilometres go in through X, Y and Z, and degrees and a
    // height in kilometres come out. The results are copied at once because the next conversion
    // reuses it.
    EllipsoidScratch& s = ellipsoidScratch();
    s.X = x * 0.001;
    s.Y = y * 0.001;
    s.Z = z * 0.001;
    ecefKmToGeodetic();
    x = s.lat;
    y = s.lon;
    z = s.h * 1000;
    ctype = 2;
}

void WCoord::geoToUtm()
{
    if (ctype != 2)
        return;
    double northing = 0;
    double easting = 0;
    char text[kUtmZoneTextSize];
    geodeticToUtm(x, y, northing, easting, text);
    x = easting;
    y = northing;
    ctype = 3;
    char* end = nullptr;
    // Zone and letter are taken back from the text; strtol must run first, since it sets end to
    // the letter.
    zone = static_cast<std::int16_t>(std::strtol(text, &end, 10));
    letter = static_cast<std::int16_t>(static_cast<signed char>(*end));
}

void WCoord::utmToGeo()
{
    if (ctype != 3)
        return;
    double lat = 0;
    double lon = 0;
    // The argument order is northing, then easting, so y goes before x.
    utmToGeodetic(y, x, zone, letter, lat, lon);
    x = lat;
    y = lon;
    ctype = 2;
}

void WCoord::flatToUtm()
{
    // In this and the five pairs below, a point already of type 2 passes the first step unchanged
    // and is still converted by the second.
    flatToGeo();
    geoToUtm();
}
void WCoord::utmToFlat()
{
    utmToGeo();
    geoToFlat();
}
void WCoord::flatToGeocentric()
{
    flatToGeo();
    geoToGeocentric();
}
void WCoord::geocentricToFlat()
{
    geocentricToGeo();
    geoToFlat();
}
void WCoord::geocentricToUtm()
{
    geocentricToGeo();
    geoToUtm();
}
void WCoord::utmToGeocentric()
{
    utmToGeo();
    geoToGeocentric();
}

int WCoord::geocentricToGeoExact()
{
    if (ctype != 1)
        return 0;
    double lat = 0;
    double lon = 0;
    double h = 0;
    // Works in metres and returns its results through the arguments. The locals keep x, y and z
    // intact until all three are known.
    ecefToGeodetic(x, y, z, lat, lon, h, 26);
    x = lat;
    y = lon;
    z = h;
    ctype = 2;
    return 1;
}

int WCoord::geoToGeocentricWgs84()
{
    if (ctype != 2)
        return 0;
    const double lat = x * kDegToRad;
    const double lon = y * kDegToRad;
    const double sl = std::sin(lat);
    // Uses fixed WGS 84 constants in metres, not the current ellipsoid that geoToGeocentric
    // follows, so the two can differ when another ellipsoid is set.
    const double N = 6378137 / std::sqrt(1 - 0.006694379990197585 * sl * sl);
    // Saved because z is overwritten below while the height is still part of the formula.
    const double h = z;
    x = std::cos(lon) * std::cos(lat) * (N + h);
    y = std::sin(lon) * std::cos(lat) * (N + h);
    z = (N * 0.9933056200098024 + h) * sl;
    ctype = 1;
    return 1;
}

void WCoord::toFlat()
{
    switch (ctype) {
    case 1:
        geocentricToGeo();
        geoToFlat();
        break;
    case 2: geoToFlat(); break;
    case 3:
        utmToGeo();
        geoToFlat();
        break;
    default: break;
    }
}

double WCoord::getLat() const
{
    switch (ctype) {
    // A flat latitude depends on y alone, so no copy is converted. Types 2, 4 and 5 return the
    // stored number as it is.
    case 0: return flatToLatitude(y);
    case 1:
    case 3: return convertedTo(2).x;
    default: return x;
    }
}

double WCoord::getLon() const
{
    switch (ctype) {
    case 0: return flatToLongitude(x);
    case 1:
    case 3: return convertedTo(2).y;
    default: return y;
    }
}

double WCoord::flatX() const
{
    if (ctype == 0)
        return x;
    // flatX and flatY each convert a whole copy; a caller that needs both does the work once by
    // converting one copy with toFlat.
    WCoord c = *this;
    c.toFlat();
    return c.x;
}

double WCoord::flatY() const
{
    if (ctype == 0)
        return y;
    WCoord c = *this;
    c.toFlat();
    return c.y;
}

int WCoord::checkRange(bool fix)
{
    WCoord c = geodeticCopy(*this);
    int corrections = 0;
    // One turn is taken off or added, no more. Flat points were already wrapped by
    // flatToLongitude, so their longitude seldom counts as a correction.
    if (c.y < -180) {
        c.y += 360;
        ++corrections;
    } else if (c.y > 180) {
        c.y -= 360;
        ++corrections;
    }
    if (c.x < -90 || c.x > 90) {
        // A latitude past a pole comes down on the other side: 95 at longitude 10 becomes 85 at
        // 190, which the next test turns into -170.
        c.x = c.x < -90 ? -180 - c.x : 180 - c.x;
        c.y += 180;
        if (c.y > 180)
            c.y -= 360;
        ++corrections;
    }
    if (corrections == 0)
        return 1;
    if (!fix)
        return 0;
    // The corrected copy is geodetic, so it goes back to the caller's type before it replaces the
    // point. Without fix the point stays untouched and 0 is returned.
    c.convertTo(ctype);
    *this = c;
    return 1;
}

void WCoord::toLocal(const Point3d& origin, float headingDeg)
{
    if (ctype == 5)
        return;
    // Converted before metresPerDegreeAt, because the geocentric route works in the same scratch
    // that is read below.
    if (ctype == 0 || ctype == 1 || ctype == 3)
        convertTo(2);
    metresPerDegreeAt(static_cast<float>(origin.x));
    const EllipsoidScratch& s = ellipsoidScratch();
    const double n = (x - origin.x) * s.mLat;
    const double e = (y - origin.y) * s.mLon;
    // Turns the axes so that y points along the heading and x to its right: with heading 90, a
    // point 100 m east comes out as x 0, y 100.
    const double a = -(headingDeg * kDegToRad);
    x = std::sin(a) * n + std::cos(a) * e;
    y = std::cos(a) * n - std::sin(a) * e;
    z = z - origin.z;
    ctype = 5;
}

void WCoord::toLocalEastNorth(const Point2d& origin)
{
    if (ctype == 5)
        return;
    if (ctype == 0 || ctype == 1 || ctype == 3)
        convertTo(2);
    metresPerDegreeAt(static_cast<float>(origin.x));
    const EllipsoidScratch& s = ellipsoidScratch();
    // No rotation here, and z stays as it was, since the origin has no height.
    const double east = (y - origin.y) * s.mLon;
    const double north = (x - origin.x) * s.mLat;
    x = east;
    y = north;
    ctype = 5;
}

void WCoord::fromLocal(const Point3d& origin, float headingDeg)
{
    if (ctype == 2)
        return;
    metresPerDegreeAt(static_cast<float>(origin.x));
    const EllipsoidScratch& s = ellipsoidScratch();
    // Undoes toLocal when given the same origin and heading. Any type other than 2 is taken as
    // local metres, so the caller must know that the point is local.
    const double a = headingDeg * kDegToRad;
    const double lat = (std::cos(a) * y - std::sin(a) * x) / s.mLat + origin.x;
    const double lon = (std::cos(a) * x + std::sin(a) * y) / s.mLon + origin.y;
    x = lat;
    y = lon;
    z = origin.z + z;
    ctype = 2;
}

void WCoord::flatToGeoAround(const WCoord& origin)
{
    if (ctype == 2)
        return;
    double lat = 0, lon = 0;
    // Uses the metre scales at the origin, not the flat plane of flatToGeo, so x and y must be
    // metres east and north of that origin.
    flatAroundOrigin(origin, x, y, lat, lon);
    x = lat;
    y = lon;
    ctype = 2;
}

void WCoord::flatAroundToGeocentric(const WCoord& origin, WCoord& geodetic, GeoAngles& angles)
{
    double lat = 0, lon = 0;
    flatAroundOrigin(origin, x, y, lat, lon);
    x = lat;
    y = lon;
    ctype = 2;
    // The geodetic copy has to be taken between the two steps, after ctype is set and before the
    // geocentric values overwrite x, y and z. The angles go back to the caller, who can use them
    // again without new sines and cosines.
    geodetic = *this;
    angles = anglesOf(lat, lon);
    toGeocentricAt(angles, *this);
}

WCoord* WCoord::offsetBy(const WCoord& other) const
{
    // One static object per function: the returned pointer shows the latest call only, so copy the
    // result before calling the same function again. Components are added as plain numbers under
    // this point's ctype, and zone and letter are not carried over. The four functions below work
    // the same way.
    static WCoord result;
    result.x = x + other.x;
    result.y = y + other.y;
    result.z = z + other.z;
    result.ctype = ctype;
    return &result;
}

WCoord* WCoord::offsetByVector(const Point3d& v) const
{
    static WCoord result;
    result.x = x + v.x;
    result.y = y + v.y;
    result.z = z + v.z;
    result.ctype = ctype;
    return &result;
}

WCoord* WCoord::difference(const WCoord& other) const
{
    static WCoord result;
    // This point minus the other, so the result leads from other to this one; both should be of
    // the same type, which is not tested.
    result.x = x - other.x;
    result.y = y - other.y;
    result.z = z - other.z;
    result.ctype = ctype;
    return &result;
}

WCoord* WCoord::differenceVector(const Point3d& v) const
{
    static WCoord result;
    result.x = x - v.x;
    result.y = y - v.y;
    result.z = z - v.z;
    result.ctype = ctype;
    return &result;
}

WCoord* WCoord::scaled(double k) const
{
    static WCoord result;
    // The height is scaled along with x and y.
    result.x = k * x;
    result.y = k * y;
    result.z = k * z;
    result.ctype = ctype;
    return &result;
}
