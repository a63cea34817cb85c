/*
 * Converts an attitude between heading, pitch and roll at a position and geocentric psi, theta and
 * phi, in both directions and by two routes. Methods called on a position first get its latitude
 * and longitude in radians; the closed forms then evaluate trigonometric expressions, while the
 * ByAxes pair turns unit vectors through the free functions. Angles go in and come out in radians.
 * The WCoord methods return the address of a static result, so a caller must copy it before the
 * next conversion overwrites it.
 */
#include "foundation/DisOrientation.h"

#include "foundation/AngleConstants.h"
#include "foundation/FloatAngles.h"
#include "foundation/WCoord.h"

#include <cmath>

namespace {

double dot(const Point3d& a, const Point3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point3d cross(const Point3d& a, const Point3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Point3d turned(const Point3d& v, const Point3d& axis, double angle)
{
    Point3d out;
    rotateAboutAxis(out, v, axis, angle);
    return out;
}

constexpr Point3d kX0{1, 0, 0};
constexpr Point3d kY0{0, 1, 0};
constexpr Point3d kZ0{0, 0, 1};

// East, north and down at a latitude and longitude (radians).
void localAxes(double lat, double lon, Point3d& E, Point3d& N, Point3d& D)
{
    E = turned(kY0, kZ0, lon);
    // The axis is west, not east, so that a positive latitude tips north the right way: at
    // latitude 0 N is +Z, and at latitude 90, longitude 0 it is (-1, 0, 0).
    N = turned(kZ0, Point3d{-E.x, -E.y, -E.z}, lat);
    D = cross(N, E);
}

// Latitude and longitude (radians) of a position, through a static geodetic copy.
void positionAngles(const WCoord& p, double& lat, double& lon)
{
    // These coordinate types are converted to type 2 first; any other type is read directly as
    // latitude in x and longitude in y, in degrees. The work is done on the copy so that p stays
    // unchanged, and because the copy is static two threads must not run this at once.
    if (p.ctype == 0 || p.ctype == 1 || p.ctype == 3) {
        static WCoord copy;
        copy = p;
        copy.convertTo(2);
        lat = copy.x * kDegToRad;
        lon = copy.y * kDegToRad;
        return;
    }
    lat = p.x * kDegToRad;
    lon = p.y * kDegToRad;
}

}  // namespace

void rotateAboutAxis(Point3d& out, const Point3d& v, const Point3d& axis, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const Point3d axv = cross(axis, v);
    const double along = dot(axis, v) * (1 - c);
    // Keeps the input intact while out is written, so out and v may be the same object.
    const Point3d in = v;
    out.x = in.x * c + axv.x * s + axis.x * along;
    out.y = in.y * c + axv.y * s + axis.y * along;
    out.z = in.z * c + axv.z * s + axis.z * along;
}

// Turns north and east by heading about down, then by pitch about the new right axis, then by roll
// about the nose, and reads psi, theta and phi off the resulting nose x2 and right axis y2.
// Example at latitude 0, longitude 0, heading 90 degrees and level: x2 is (0, 1, 0) and y2 is (0,
// 0, -1), which gives psi 90, theta 0 and phi -90 degrees.
void localToGeocentricEuler(double heading, double pitch, double roll, double lat, double lon, double& psi,
                            double& theta, double& phi)
{
    Point3d E, N, D;
    localAxes(lat, lon, E, N, D);
    const Point3d x1 = turned(N, D, heading);
    const Point3d y1 = turned(E, D, heading);
    const Point3d x2 = turned(x1, y1, pitch);
    const Point3d y2 = turned(y1, x2, roll);
    psi = std::atan2(x2.y, x2.x);
    theta = std::atan2(-x2.z, std::sqrt(x2.x * x2.x + x2.y * x2.y));
    // y3 and z3 are the right and down axes after psi and theta alone; phi is the angle from y3 to
    // y2 in their plane.
    const Point3d y3 = turned(kY0, kZ0, psi);
    const Point3d z3 = turned(kZ0, y3, theta);
    phi = std::atan2(dot(z3, y2), dot(y3, y2));
}

// The reverse of localToGeocentricEuler: builds the nose and right axis from the geocentric axes,
// then measures them against east, north and down.
void geocentricToLocalEuler(double lat, double lon, double psi, double theta, double phi, double& heading,
                            double& pitch, double& roll)
{
    Point3d E, N, D;
    localAxes(lat, lon, E, N, D);
    const Point3d x1 = turned(kX0, kZ0, psi);
    const Point3d y1 = turned(kY0, kZ0, psi);
    const Point3d x2 = turned(x1, y1, theta);
    const Point3d y2 = turned(y1, x2, phi);
    const double xe = dot(x2, E);
    const double xn = dot(x2, N);
    heading = std::atan2(xe, xn);
    pitch = std::atan2(-dot(x2, D), std::sqrt(xe * xe + xn * xn));
    // The right and down axes with heading and pitch but no roll, so these two angles must be
    // known before roll can be measured.
    const Point3d e3 = turned(E, D, heading);
    const Point3d d3 = turned(D, e3, pitch);
    roll = std::atan2(dot(d3, y2), dot(e3, y2));
}

// The result lives in the static of eulerToGeocentricAt, so a call to either method overwrites it.
Point3d* WCoord::eulerToGeocentric(double heading, double pitch, double roll) const
{
    double lat, lon;
    positionAngles(*this, lat, lon);
    return eulerToGeocentricAt({std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)}, heading, pitch, roll);
}

namespace {

// The geocentric angles of a local attitude at a point, each through `arcTangent` and
// `arcSine`: one set of expressions for the double results and the float ones.
template <class ArcTangent, class ArcSine>
void eulerToGeocentricWith(const GeoAngles& a, double heading, double pitch, double roll, Point3d& result,
                           ArcTangent arcTangent, ArcSine arcSine)
{
    const double slat = a.sinLat, clat = a.cosLat;
    const double slon = a.sinLon, clon = a.cosLon;
    const double sh = std::sin(heading), ch = std::cos(heading);
    // A level attitude is common (every ground entity): the sine of a zero is that zero,
    // its cosine 1, exactly as the library gives them.
    const double st = pitch == 0 ? pitch : std::sin(pitch), ct = pitch == 0 ? 1.0 : std::cos(pitch);
    const double sr = roll == 0 ? roll : std::sin(roll), cr = roll == 0 ? 1.0 : std::cos(roll);
    // The two arguments are the geocentric Y and X components of the nose; theta below is the
    // arcsine of its negated Z component.
    result.x = arcTangent(sh * clon * ct - slon * slat * ch * ct + clat * slon * st,
                          clon * clat * st - (clon * slat * ch * ct + sh * slon * ct));
    result.y = arcSine(-(ch * clat * ct) - st * slat);
    result.z =
        arcTangent((ch * st * sr - sh * cr) * clat - ct * slat * sr, (sh * sr + ch * st * cr) * clat - ct * slat * cr);
}

}  // namespace

Point3d* WCoord::eulerToGeocentricAt(const GeoAngles& a, double heading, double pitch, double roll)
{
    static Point3d result;
    eulerToGeocentricWith(
        a, heading, pitch, roll, result, [](double y, double x) { return std::atan2(y, x); },
        [](double z) { return std::asin(z); });
    return &result;
}

// Has a static of its own, so a result of eulerToGeocentricAt survives this call.
Point3d* WCoord::eulerToGeocentricFloatsAt(const GeoAngles& a, double heading, double pitch, double roll)
{
    static Point3d result;
    eulerToGeocentricWith(a, heading, pitch, roll, result, atan2AsFloat, asinAsFloat);
    return &result;
}

// Answers heading in x, pitch in y and roll in z. At latitude 0, longitude 0, the angles 90, 0 and
// -90 degrees give back heading 90 with pitch and roll 0.
Point3d* WCoord::eulerFromGeocentric(double psi, double theta, double phi) const
{
    static Point3d result;
    double lat, lon;
    positionAngles(*this, lat, lon);
    const double slat = std::sin(lat), clat = std::cos(lat);
    const double slon = std::sin(lon), clon = std::cos(lon);
    const double sP = std::sin(psi), cP = std::cos(psi);
    const double sT = std::sin(theta), cT = std::cos(theta);
    const double sF = std::sin(phi), cF = std::cos(phi);
    result.x =
        std::atan2(sP * cT * clon - cP * cT * slon, -(clon * slat * (cP * cT)) - slon * slat * (sP * cT) - sT * clat);
    result.y = std::asin(clon * clat * cT * cP + slon * clat * cT * sP - sT * slat);
    result.z =
        std::atan2(-(clon * clat * (sF * sT * cP - cF * sP) + slon * clat * (sF * sT * sP + cF * cP) + sF * cT * slat),
                   -(slon * clat * (cF * sT * sP - sF * cP) + clon * clat * (cF * sT * cP + sF * sP) + cF * cT * slat));
    return &result;
}

// Takes heading, pitch and roll in x, y and z and answers psi, theta and phi in the same order.
Point3d* WCoord::eulerToGeocentricByAxes(const Point3d& hpr) const
{
    static Point3d result;
    double lat, lon;
    positionAngles(*this, lat, lon);
    localToGeocentricEuler(hpr.x, hpr.y, hpr.z, lat, lon, result.x, result.y, result.z);
    return &result;
}

Point3d* WCoord::eulerFromGeocentricByAxes(const Point3d& psiThetaPhi) const
{
    static Point3d result;
    double lat, lon;
    positionAngles(*this, lat, lon);
    geocentricToLocalEuler(lat, lon, psiThetaPhi.x, psiThetaPhi.y, psiThetaPhi.z, result.x, result.y, result.z);
    return &result;
}
