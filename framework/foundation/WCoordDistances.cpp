// WCoord's distances, bearings, pitch, projections and interpolation: great-circle
// formulas for geodetic points, planar ones on the raw numbers for every other type.

#include "foundation/AngleConstants.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/Random.h"
#include "foundation/WCoord.h"

#include <algorithm>
#include <cmath>

namespace {

// Distances use this radius and projections the next one, 0.109 m apart, so measuring a projected
// run of 1000 m gives about 1000.000017 m. Changing one alone shifts every round trip between the
// two.
constexpr double kDistanceRadius = 6378137.109;
constexpr double kProjectRadius = 6378137;

// interpolateGeo's result, which geoBoxCentre also fills with its edge midpoint.
WCoord gInterpolated;

// A geodetic copy for the great-circle formulas. Types 4 and 5 have no geodetic
// form of their own: their x and y are read as latitude and longitude.
WCoord geodetic(const WCoord& p)
{
    WCoord c = p;
    // Only these types go through a real conversion. The work is done on the copy, so the caller's
    // point keeps its type and numbers.
    if (c.ctype == 0 || c.ctype == 1 || c.ctype == 3)
        c.convertTo(2);
    else
        c.ctype = 2;
    return c;
}

// Takes off or adds one turn only, enough for the difference of two angles that each lie in
// -pi..pi: 3 - (-3) = 6 becomes about -0.283. An input beyond three half-turns either way stays
// out of range.
double wrapOnce(double a)
{
    if (a > kPi)
        return a - kTwoPi;
    if (a < -kPi)
        return a + kTwoPi;
    return a;
}

// Great-circle distance with the height difference, both points geodetic.
double sphereDistance(const WCoord& a, const WCoord& b)
{
    const double lat1 = a.x * kDegToRad;
    const double lon1 = a.y * kDegToRad;
    const double lat2 = b.x * kDegToRad;
    const double lon2 = b.y * kDegToRad;
    const double cosC = std::cos(lon1 - lon2) * (std::cos(lat1) * std::cos(lat2)) + std::sin(lat1) * std::sin(lat2);
    // Rounding can push the cosine of coincident or opposite points just past 1 or -1, where acos
    // would return NaN; the clamp prevents that.
    const double c = std::acos(std::clamp(cosC, -1.0, 1.0));
    const double dz = a.z - b.z;
    const double arc = kDistanceRadius * c;
    if (dz == 0)
        return arc;
    // The height difference is joined to the arc as the second leg of a right triangle: an arc of
    // 4 m and 3 m of height give 5 m.
    return std::sqrt(arc * arc + dz * dz);
}

// The initial great-circle bearing from a to b, in -pi..pi and positive to the east. The longitude
// difference needs no wrapping because only its sine and cosine are used, so 179 to -179 degrees
// works.
double sphereBearing(const WCoord& a, const WCoord& b)
{
    const double lat1 = a.x * kDegToRad;
    const double lat2 = b.x * kDegToRad;
    const double dl = b.y * kDegToRad - a.y * kDegToRad;
    const double y = std::sin(dl) * std::cos(lat2);
    double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dl);
    // Keeps atan2 from getting two zeros when the points coincide. It also acts between two points
    // on the equator: one degree due east, y is 0.01745 and the bearing falls about 0.0000057
    // short of pi/2.
    if (x == 0)
        x = 1e-7;
    return std::atan2(y, x);
}

// Positive when the target is higher. The 1e-7 avoids a division by zero: a target straight above
// gives almost pi/2, and coincident points give 0.
double planarPitch(double dz, double dx, double dy) { return std::atan(dz / (std::sqrt(dx * dx + dy * dy) + 1e-7)); }

}  // namespace

// Works on the raw numbers, so both points must be of one type. For a geodetic point it would add
// squared degrees to squared metres, which is why distanceTo sends that type elsewhere.
double WCoord::squaredDistanceTo(double ox, double oy, double oz) const
{
    return (x - ox) * (x - ox) + (y - oy) * (y - oy) + (z - oz) * (z - oz);
}

// Only this point's type picks the formula. The planar branch does not convert other, so it must
// already be of the same type.
double WCoord::distanceTo(const WCoord& other) const
{
    if (ctype == 2)
        return geoDistanceTo(other);
    return std::sqrt(squaredDistanceTo(other.x, other.y, other.z));
}

double WCoord::distance(const WCoord& other) const
{
    // Giving the other point this point's z makes the height difference zero, leaving the arc
    // alone. Its x and y are taken as latitude and longitude whatever its type says.
    if (ctype == 2)
        return geoDistanceTo(WCoord(other.x, other.y, z, 2));
    const double dx = x - other.x;
    const double dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Unlike distance, this asks the other point for its latitude and longitude instead of reading its
// raw x and y, so the two types may differ.
double WCoord::horizontalDistanceTo(const WCoord& other) const
{
    return geoDistanceTo(WCoord(other.getLat(), other.getLon(), z, 2));
}

double WCoord::geoDistanceTo(const WCoord& other) const
{
    // Two geodetic points skip the copies that the general path makes.
    if (ctype == 2 && other.ctype == 2)
        return sphereDistance(*this, other);
    return sphereDistance(geodetic(*this), geodetic(other));
}

void WCoord::axisDistancesTo(const WCoord& other, double& dx, double& dy) const
{
    // One geodetic or UTM point is enough to need the great-circle way, since raw differences
    // would then be degrees or eastings within a zone. dx is east-west and dy north-south in that
    // case.
    if (ctype == 2 || ctype == 3 || other.ctype == 2 || other.ctype == 3) {
        geoAxisDistancesTo(other, dx, dy);
        return;
    }
    dx = std::fabs(other.x - x);
    dy = std::fabs(other.y - y);
}

void WCoord::axisDistancesTo(const Coord2D& other, double& dx, double& dy) const
{
    // The bare pair is labelled flat, so when this point is geodetic or UTM the pair is converted
    // from flat metres before measuring.
    axisDistancesTo(WCoord(other.x, other.y, 0, 0), dx, dy);
}

void WCoord::axisDistancesTo(const Coord3D& other, double& dx, double& dy) const
{
    axisDistancesTo(WCoord(other.x, other.y, other.z, 0), dx, dy);
}

double WCoord::geoAxisDistancesTo(const WCoord& other, double& dx, double& dy) const
{
    const WCoord a = geodetic(*this);
    const WCoord b = geodetic(other);
    // The east-west leg is measured along this point's latitude, so swapping the two points can
    // change dx. Both legs carry b's altitude, so a height difference enters each of them.
    dx = sphereDistance(a, WCoord(a.x, b.y, b.z, 2));
    dy = sphereDistance(a, WCoord(b.x, a.y, b.z, 2));
    return dy;
}

double WCoord::northSouthDistanceTo(const WCoord& other) const
{
    double dx = 0;
    double dy = 0;
    return geoAxisDistancesTo(other, dx, dy);
}

double WCoord::eastWestDistanceTo(const WCoord& other) const
{
    double dx = 0;
    double dy = 0;
    geoAxisDistancesTo(other, dx, dy);
    return dx;
}

// An arc on this sphere is at most about 20 million metres, so only an enormous height difference
// or a NaN, which compares false, makes this return false.
bool WCoord::hasValidDistanceTo(const WCoord& other) const { return geoDistanceTo(other) < 1999999998; }

// Heading to (a, b) with x as east and y as north, one asin form per quadrant, giving a result
// above -pi and up to pi. From the origin to (-1, -1) it is asin(-0.707) - pi/2, or -135 degrees;
// due south is pi.
double WCoord::headingTo(double a, double b) const
{
    const double e = std::sqrt((y - b) * (y - b) + (x - a) * (x - a));
    if (e == 0)
        return 0;
    const double d = x - a;
    if (a < x) {
        if (b > y)
            return -std::asin(d / e);
        return std::asin((b - y) / e) - kHalfPi;
    }
    if (b > y)
        return std::asin((a - x) / e);
    return std::asin((y - b) / e) + kHalfPi;
}

double WCoord::headingToward(const WCoord& other) const
{
    if (ctype == 2)
        return bearingTo(other);
    return headingTo(other.x, other.y);
}

double WCoord::bearingTo(const WCoord& other) const
{
    if (ctype == 2 && other.ctype == 2)
        return sphereBearing(*this, other);
    return sphereBearing(geodetic(*this), geodetic(other));
}

// Positive when a lies clockwise of b as seen from origin. Each heading lies within half a turn of
// zero, so one wrap is enough.
double WCoord::headingDifference(const WCoord& origin, const WCoord& a, const WCoord& b)
{
    return wrapOnce(origin.headingToward(a) - origin.headingToward(b));
}

double WCoord::bearingDifference(const WCoord& origin, const WCoord& a, const WCoord& b)
{
    // Both bearings are rounded to float before subtraction, so the result can differ slightly
    // from the difference of two bearingTo calls.
    const float ba = static_cast<float>(origin.bearingTo(geodetic(a)));
    const float bb = static_cast<float>(origin.bearingTo(geodetic(b)));
    return wrapOnce(static_cast<double>(ba) - static_cast<double>(bb));
}

// Positive when the other point is clockwise of h. An h in either -pi..pi or 0..2pi ends within
// half a turn after the single wrap.
double WCoord::relativeHeading(const WCoord& other, float h) const { return wrapOnce(headingToward(other) - h); }

double WCoord::pitchTo(const WCoord& other) const
{
    if (ctype == 2)
        return pitchToGeo(other);
    return planarPitch(other.z - z, other.x - x, other.y - y);
}

double WCoord::pitchToCoord3D(const Coord3D& p) const { return planarPitch(p.z - z, p.x - x, p.y - y); }

double WCoord::pitchToGeo(const WCoord& other) const
{
    // The run is the arc without height, so altitude counts only in the numerator; both z values
    // are used as they stand.
    return std::atan((other.z - z) / (horizontalDistanceTo(other) + 1e-7));
}

void WCoord::headingPitchDistanceTo(const WCoord& other, double& heading, double& pitch, double& dist) const
{
    heading = headingToward(other);
    pitch = pitchTo(other);
    dist = ctype == 2 ? geoDistanceTo(other) : std::sqrt(squaredDistanceTo(other.x, other.y, other.z));
}

double WCoord::angleBetween(const WCoord& a, const WCoord& b) const
{
    // The subtraction is done in double and only the difference is narrowed. Narrowing first would
    // lose metres or fractions of them on large coordinates.
    const float ux = static_cast<float>(a.x - x);
    const float uy = static_cast<float>(a.y - y);
    const float uz = static_cast<float>(a.z - z);
    const float vx = static_cast<float>(b.x - x);
    const float vy = static_cast<float>(b.y - y);
    const float vz = static_cast<float>(b.z - z);
    const float lu = std::sqrt(ux * ux + uy * uy + uz * uz);
    const float lv = std::sqrt(vx * vx + vy * vy + vz * vz);
    // A direction of no length, or of one past what a float holds (a damaged altitude of
    // 1e308), has no unit vector: its angle is 0, where a NaN would follow it into counts.
    if (lu == 0 || lv == 0 || !std::isfinite(lu) || !std::isfinite(lv))
        return 0;
    const float dot = (ux / lu) * (vx / lv) + (uy / lu) * (vy / lv) + (uz / lu) * (vz / lv);
    return std::acos(std::clamp(dot, -1.0f, 1.0f));
}

double WCoord::arcLength(const WCoord& a, const WCoord& b) const
{
    const double angle = angleBetween(a, b);
    if (angle == 0)
        return 0;
    // The radius is the horizontal distance to a; b only sets the angle. A right angle at 100 m
    // gives about 157.08.
    return std::fabs(angle) * distance(a);
}

float WCoord::geoArcLength(const WCoord& a, const WCoord& b) const
{
    const WCoord ga = geodetic(a);
    const WCoord gb = geodetic(b);
    const float ba = static_cast<float>(bearingTo(ga));
    const float bb = static_cast<float>(bearingTo(gb));
    const double diff = std::fabs(wrapOnce(static_cast<double>(ba) - static_cast<double>(bb)));
    // The two points may lie at different distances, so the arc uses their mean: 90 m and 110 m
    // with a bearing difference of 0.5 give 50 m.
    const float mean = static_cast<float>((geoDistanceTo(ga) + geoDistanceTo(gb)) / 2);
    return static_cast<float>(diff * mean);
}

WCoord* WCoord::projectGeo(double heading, double pitch, double dist) const
{
    static WCoord result;
    if (ctype != 2) {
        // Projected on a geodetic copy; the result comes back flat.
        geodetic(*this).projectGeo(heading, pitch, dist);
        // The inner call has just filled this same static buffer with the geodetic answer, so it
        // only needs converting here.
        result.geoToFlat();
        return &result;
    }
    const double lat = x * kDegToRad;
    const double lon = y * kDegToRad;
    // The horizontal share of the run as an angle at the sphere's centre; the vertical share,
    // sin(pitch) * dist, goes straight onto the altitude below.
    const double d = std::cos(pitch) * dist / kProjectRadius;
    const double lat2 = std::asin(std::cos(heading) * (std::sin(d) * std::cos(lat)) + std::cos(d) * std::sin(lat));
    // Needs lat2, so the latitude must be worked out first. The sum is not wrapped: starting at
    // 179.5 degrees and going one degree east gives 180.5.
    const double lon2 =
        std::atan2(std::sin(heading) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat2) * std::sin(lat)) + lon;
    result.z = z + std::sin(pitch) * dist;
    result.x = lat2 * kRadToDeg;
    result.y = lon2 * kRadToDeg;
    result.zone = zone;
    result.letter = letter;
    result.ctype = ctype;
    return &result;
}

WCoord* WCoord::project(double heading, double pitch, double dist) const
{
    if (ctype == 2)
        return projectGeo(heading, pitch, dist);
    static WCoord result;
    result = *this;
    // The move is made in flat metres and the result is converted back at the end, so the caller
    // gets a point of this point's own type.
    result.toFlat();
    result.z += std::sin(pitch) * dist;
    const double s = dist * std::cos(pitch);
    if (heading < kHalfPi) {
        result.x += s * std::sin(heading);
        result.y += s * std::cos(heading);
    } else {
        // The same displacement written a quarter turn on: cos(h) equals sin(heading) and -sin(h)
        // equals cos(heading). A heading of pi gives h = pi/2, which moves y down by s.
        const double h = heading - kHalfPi;
        result.x += std::cos(h) * s;
        result.y -= std::sin(h) * s;
    }
    result.convertTo(ctype);
    return &result;
}

void WCoord::moveBy(double heading, double pitch, double dist)
{
    // Saved first because convertTo changes ctype, and the original type is needed to bring the
    // moved point back.
    const int type = ctype;
    if (type == 0 || type == 1 || type == 3)
        convertTo(2);
    else
        ctype = 2;  // types 4 and 5: x and y read as latitude and longitude
    *this = *projectGeo(heading, pitch, dist);
    // These types were only relabelled on the way in, so they get their label back without any
    // conversion.
    if (type == 4 || type == 5)
        ctype = type;
    else
        convertTo(type);
}

WCoord* WCoord::projectToward(const WCoord& other, double dist) const
{
    return project(headingToward(other), pitchTo(other), dist);
}

WCoord* WCoord::projectAlongHeadingTo(const WCoord& other, double dist) const
{
    return project(headingToward(other), 0, dist);
}

WCoord* WCoord::turnPointAbout(const WCoord& other, double angle) const
{
    // Pitch 0 means the turned point takes this point's altitude, not the other's. A positive
    // angle turns clockwise.
    return project(headingToward(other) + angle, 0, distance(other));
}

WCoord* WCoord::circleAround(const WCoord& centre, float speed, float time) const
{
    static WCoord result;
    double d;
    if (centre.ctype == 2) {
        d = centre.horizontalDistanceTo(*this);
    } else {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        d = std::sqrt(dx * dx + dy * dy);
    }
    if (d == 0) {
        // On the centre there is no circle to follow.
        result = centre;
    } else {
        // Works out to speed * time / d radians, clockwise for a positive speed: 10 m/s for 5 s at
        // a radius of 100 m turns by 0.5.
        const double turn = ((speed / (d * kTwoPi)) * kTwoPi) * time;
        result = *centre.project(centre.headingToward(*this) + turn, 0, d);
    }
    // The projection started from the centre and carries its altitude; the circling point keeps
    // its own.
    result.z = z;
    return &result;
}

WCoord* WCoord::offsetXY(double dx, double dy) const
{
    if (ctype == 2)
        return offsetMetres(dx, dy);
    static WCoord result;
    result = *this;
    result.x += dx;
    result.y += dy;
    return &result;
}

WCoord* WCoord::offsetMetres(double dx, double dy) const
{
    static WCoord result;
    if (ctype != 2) {
        // The recursive call returns the address of this same static buffer, so the value is
        // copied before it is relabelled or converted.
        WCoord moved = *geodetic(*this).offsetMetres(dx, dy);
        if (ctype == 4 || ctype == 5)
            moved.ctype = ctype;
        else
            moved.convertTo(ctype);
        result = moved;
        return &result;
    }
    // Each projection starts from the original point, north for the latitude and east for the
    // longitude. Both calls return one shared buffer, so the latitude must be read before the
    // second call overwrites it.
    const double lat = projectGeo(0, 0, dy)->x;
    const double lon = projectGeo(kHalfPi, 0, dx)->y;
    result = *this;
    result.x = lat;
    result.y = lon;
    return &result;
}

WCoord* WCoord::interpolateGeo(const WCoord& other, double t) const
{
    // Behind this point for t < 0, as far as t says: the same bearing, a negative run.
    const double a = geoDistanceTo(other);
    gInterpolated = *projectGeo(bearingTo(other), 0, a * t);
    // The level projection leaves this point's altitude in place, so the height is interpolated
    // separately, linearly in t.
    gInterpolated.z = z + (other.z - z) * t;
    return &gInterpolated;
}

WCoord* WCoord::lerp(const WCoord& other, float t) const
{
    static WCoord result;
    result.x = x + (other.x - x) * t;
    result.y = y + (other.y - y) * t;
    result.z = z + (other.z - z) * t;
    return &result;
}

WCoord* WCoord::midPointTo(const WCoord& other) const
{
    if (ctype == 2)
        return geoBoxCentre(other);
    static WCoord result;
    WCoord o = other;
    o.toFlat();
    result.x = (x + o.x) / 2;
    result.y = (y + o.y) / 2;
    result.z = (z + o.z) / 2;
    result.ctype = 0;
    return &result;
}

WCoord* WCoord::geoBoxCentre(const WCoord& other) const
{
    static WCoord result;
    const WCoord a = geodetic(*this);
    const WCoord b = geodetic(other);
    const double minLat = std::min(a.x, b.x);
    const double maxLat = std::max(a.x, b.x);
    const double minLon = std::min(a.y, b.y);
    const double maxLon = std::max(a.y, b.y);
    WCoord sw = a;
    sw.x = minLat;
    sw.y = minLon;
    WCoord ne = b;
    ne.x = maxLat;
    ne.y = maxLon;
    const WCoord se(minLat, maxLon, 0, 2);
    const WCoord nw(maxLat, minLon, 0, 2);

    // The centre is reached from the midpoint of the longer of the two edges, the one nearer the
    // equator, by going half the box's height north or south.
    const double s = sw.geoDistanceTo(se);
    const double n = nw.geoDistanceTo(ne);
    WCoord mid;
    if (s > n) {
        // Over a very long edge the great circle strays far from the parallel and may run the
        // other way round the globe, so the middle longitude is averaged instead.
        if (s > 10000000) {
            mid = sw;
            mid.y = (minLon + maxLon) / 2;
        } else {
            mid = *sw.projectGeo(sw.bearingTo(se), 0, s / 2);
        }
        mid.z = (sw.z + 0) / 2;
        result = *mid.projectGeo(0, 0, sw.geoDistanceTo(nw) / 2);
    } else {
        if (n > 10000000) {
            mid = nw;
            mid.y = (minLon + maxLon) / 2;
            mid.z = (ne.z + 0) / 2;
        } else {
            mid = *ne.interpolateGeo(nw, 0.5);
        }
        result = *mid.projectGeo(kPi, 0, ne.geoDistanceTo(se) / 2);
    }
    gInterpolated = mid;
    // Replaces the height that came through the edge midpoint with the plain mean of the two
    // points' altitudes.
    result.z = (z + other.z) / 2;
    return &result;
}

// Averages the raw numbers and leaves this point's type and zone alone, so a and b should be of
// this point's type.
void WCoord::setMidPoint(const WCoord& a, const WCoord& b)
{
    x = (a.x + b.x) / 2;
    y = (a.y + b.y) / 2;
    z = (a.z + b.z) / 2;
}

int WCoord::inBox(const WCoord& a, const WCoord& b) const
{
    // The corners are brought to this point's type first and may be any two opposite ones. The
    // edges count as inside, and z is not tested.
    const WCoord ca = a.convertedTo(ctype);
    const WCoord cb = b.convertedTo(ctype);
    const double minX = std::min(ca.x, cb.x);
    const double maxX = std::max(ca.x, cb.x);
    const double minY = std::min(ca.y, cb.y);
    const double maxY = std::max(ca.y, cb.y);
    return x >= minX && x <= maxX && y >= minY && y <= maxY ? 1 : 0;
}

void WCoord::scatterHorizontally(double minDist, double maxDist)
{
    const double heading = ((randNext() % 361) - 180) * kDegToRad;
    const float span = static_cast<float>(maxDist - minDist);
    // A draw of 0 gives minDist and a draw of 32767 gives maxDist, with the rest spread evenly
    // between.
    const double dist = randNext() / 32767.0 * span + minDist;
    *this = *project(heading, 0, dist);
}

void WCoord::scatter(double minDist, double maxDist)
{
    const double heading = ((randNext() % 361) - 180) * kDegToRad;
    // Drawn between heading and distance; reordering the draws would change the scatter that a
    // given random sequence produces. The pitch is a whole number of degrees.
    const double pitch = ((randNext() % 181) - 90) * kDegToRad;
    const float span = static_cast<float>(maxDist - minDist);
    const double dist = randNext() / 32767.0 * span + minDist;
    *this = *project(heading, pitch, dist);
}

double WCoord::horizontalGap(const WCoord& other, double radius) const { return distance(other) - radius; }

double WCoord::gap(const WCoord& other, double radius) const { return distanceTo(other) - radius; }

// The span is treated as an upright column: past either end the gap runs to that end, and between
// them it is horizontal, measured to high. With high at z 50 and this point at z 80, 40 m aside,
// the distance is 50 and a radius of 10 leaves 40. A negative gap means within the radius.
double WCoord::gapToSpan(const WCoord& low, const WCoord& high, double radius) const
{
    if (z > high.z)
        return gap(high, radius);
    if (z < low.z)
        return gap(low, radius);
    return horizontalGap(high, radius);
}

void midPoint2D(Point2d& out, double x1, double y1, double x2, double y2)
{
    out.x = (x1 + x2) / 2;
    out.y = (y1 + y2) / 2;
}

void rotateAbout2D(Point2d& p, double cx, double cy, double angle)
{
    // The formula below turns counterclockwise, so the sign is flipped: (0, 1) about the origin by
    // pi/2 lands on (1, 0), north to east.
    const double a = -angle;
    // Both offsets are taken before p.x is overwritten, since the new y needs the old x.
    const double px = p.x - cx;
    const double py = p.y - cy;
    p.x = px * std::cos(a) - std::sin(a) * py + cx;
    p.y = px * std::sin(a) + py * std::cos(a) + cy;
}
