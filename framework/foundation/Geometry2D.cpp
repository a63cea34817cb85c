#include "foundation/Geometry2D.h"

#include "foundation/AngleConstants.h"
#include "foundation/WCoord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfPiF = static_cast<float>(kHalfPi);
constexpr float kPiF = static_cast<float>(kPi);

// Horizontal offset of a move: two forms that agree, one for each half of the turn.
void moveOffset(double heading, double d, double& dx, double& dy)
{
    if (heading < kHalfPi) {
        dx = std::sin(heading) * d;
        dy = std::cos(heading) * d;
    } else {
        const double h = heading - kHalfPi;
        dx = std::cos(h) * d;
        dy = -std::sin(h) * d;
    }
}

float angleOf(float ux, float uy, float vx, float vy)
{
    const float lengths = (ux * ux + uy * uy) * (vx * vx + vy * vy);
    if (lengths == 0)
        return 0;
    const float c = (ux * vx + uy * vy) / std::sqrt(lengths);
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

// The parameter of the foot of p on a-b; -1 for a degenerate segment.
double footParameter(double px, double py, double ax, double ay, double bx, double by, bool& degenerate)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    degenerate = len2 == 0;
    if (degenerate)
        return 0;
    return ((px - ax) * dx + (py - ay) * dy) / len2;
}

double distSqPointSegment(double px, double py, double ax, double ay, double bx, double by)
{
    bool degenerate = false;
    const double u = footParameter(px, py, ax, ay, bx, by, degenerate);
    double fx, fy;
    if (degenerate || u < 0) {
        fx = ax;
        fy = ay;
    } else if (u > 1) {
        fx = bx;
        fy = by;
    } else {
        fx = ax + u * (bx - ax);
        fy = ay + u * (by - ay);
    }
    return (px - fx) * (px - fx) + (py - fy) * (py - fy);
}

}  // namespace

double geoHeading(double x1, double y1, double x2, double y2)
{
    const double e = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) + 1e-7;
    if (x1 > x2) {
        if (y1 < y2)
            return -std::asin((x1 - x2) / e);
        return std::asin((y2 - y1) / e) - kHalfPi;
    }
    if (y1 < y2)
        return std::asin((x2 - x1) / e);
    return std::asin((y1 - y2) / e) + kHalfPi;
}

float geoHeading2f(const Coord3D& from, const Coord3D& to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float e = std::sqrt(dx * dx + dy * dy);
    if (e == 0)
        e = 1e-7f;
    if (from.x > to.x) {
        if (from.y < to.y) {
            const float arg = (from.x - to.x) / e;
            if (arg >= 1)
                return -kHalfPiF;
            if (arg <= -1)
                return kHalfPiF;
            return -std::asin(arg);
        }
        const float arg = (to.y - from.y) / e;
        if (arg >= 1)
            return 0;
        if (arg <= -1)
            return -kPiF;
        return std::asin(arg) - kHalfPiF;
    }
    if (from.y < to.y) {
        const float arg = (to.x - from.x) / e;
        if (arg >= 1)
            return kHalfPiF;
        if (arg <= -1)
            return -kHalfPiF;
        return std::asin(arg);
    }
    const float arg = (from.y - to.y) / e;
    if (arg >= 1)
        return kPiF;
    if (arg <= -1)
        return 0;
    return std::asin(arg) + kHalfPiF;
}

double geoHeadingTo2f(const Coord2D& from, float x, float y) { return geoHeading(from.x, from.y, x, y); }

double geoHeadingBetween2f(const Coord2D& from, const Coord2D& to) { return geoHeading(from.x, from.y, to.x, to.y); }

void geoToPolar(double a, double b, double& radius, double& angle)
{
    radius = std::sqrt(a * a + b * b);
    if (a == 0)
        angle = b < 0 ? -kHalfPi : kHalfPi;
    else
        angle = std::atan2(b, a);
}

double geoFromPolar(double radius, double heading, double& x, double& y)
{
    x = radius * std::sin(heading);
    y = radius * std::cos(heading);
    return y;
}

float geoVectorAngle2f(const Coord2D& u, const Coord2D& v) { return angleOf(u.x, u.y, v.x, v.y); }

float geoAngleAt2f(const Coord2D& p, const Coord2D& q, const Coord2D& r)
{
    return angleOf(p.x - r.x, p.y - r.y, p.x - q.x, p.y - q.y);
}

double geoSegmentsAngle(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y;
    const double vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
    if (lengths == 0)
        return 0;
    return std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0));
}

void geoMoveXY(double x, double y, double heading, double d, double& xOut, double& yOut)
{
    double dx, dy;
    moveOffset(heading, d, dx, dy);
    xOut = x + dx;
    yOut = y + dy;
}

Coord2D* geoMoveXYStatic(double x, double y, double heading, double d)
{
    static Coord2D result;
    double xo, yo;
    geoMoveXY(x, y, heading, d, xo, yo);
    result.x = static_cast<float>(xo);
    result.y = static_cast<float>(yo);
    return &result;
}

Coord2D* geoMovedPoint(const Coord2D& p, float heading, float d)
{
    static Coord2D result;
    if (heading < kHalfPiF) {
        result.x = p.x + std::sin(heading) * d;
        result.y = p.y + std::cos(heading) * d;
    } else {
        const float h = heading - kHalfPiF;
        result.x = p.x + std::cos(h) * d;
        result.y = p.y - std::sin(h) * d;
    }
    return &result;
}

Coord2D* geoRotate2f(float cx, float cy, float angle, float x, float y)
{
    static Coord2D result;
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);
    result.x = (x - cx) * c - (y - cy) * s + cx;
    result.y = (x - cx) * s + (y - cy) * c + cy;
    return &result;
}

Coord2D* geoRotateAbout2f(const Coord2D& centre, float angle, const Coord2D& point)
{
    return geoRotate2f(centre.x, centre.y, angle, point.x, point.y);
}

void geoRectCorners2f(const Coord2D& centre, float width, float height, float angle, Coord2D& c0, Coord2D& c1,
                      Coord2D& c2, Coord2D& c3)
{
    const float hw = width / 2;
    const float hh = height / 2;
    c0 = *geoRotate2f(centre.x, centre.y, angle, centre.x - hw, centre.y - hh);
    c1 = *geoRotate2f(centre.x, centre.y, angle, centre.x + hw, centre.y - hh);
    c2 = *geoRotate2f(centre.x, centre.y, angle, centre.x + hw, centre.y + hh);
    c3 = *geoRotate2f(centre.x, centre.y, angle, centre.x - hw, centre.y + hh);
}

Coord2D* geoLerp2f(const Coord2D& a, const Coord2D& b, float t)
{
    static Coord2D result;
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    return &result;
}

Coord2D geoMidPoint2f(const Coord2D& a, const Coord2D& b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

float geoLength2f(const Coord2D& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

double geoDistanceToCircle2f(const Coord2D& p, const Coord2D& centre, double radius)
{
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

double geoDistPointSegment(double px, double py, double ax, double ay, double bx, double by)
{
    return std::sqrt(distSqPointSegment(px, py, ax, ay, bx, by));
}

double geoDistSqPointSegment(const Point2d& p, const Point2d& a, const Point2d& b)
{
    return distSqPointSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}

double geoDistSqPointSegmentAt(double px, double py, const Point2d& a, const Point2d& b)
{
    return distSqPointSegment(px, py, a.x, a.y, b.x, b.y);
}

int geoProjectsOnSegment(double px, double py, double ax, double ay, double bx, double by)
{
    bool degenerate = false;
    const double u = footParameter(px, py, ax, ay, bx, by, degenerate);
    return !degenerate && u >= 0 && u <= 1 ? 1 : 0;
}

Coord2D geoFootOnLine2f(const Coord2D& p, const Coord2D& a, const Coord2D& b)
{
    bool degenerate = false;
    const double u = footParameter(p.x, p.y, a.x, a.y, b.x, b.y, degenerate);
    if (degenerate)
        return a;
    return {static_cast<float>(a.x + u * (b.x - a.x)), static_cast<float>(a.y + u * (b.y - a.y))};
}

float geoSegmentGap(const Point2d& p, const Point2d& s1, const Point2d& s2, const Point2d& g)
{
    const auto length = [](const Point2d& u, const Point2d& v) {
        const float dx = static_cast<float>(u.x - v.x);
        const float dy = static_cast<float>(u.y - v.y);
        return std::sqrt(dx * dx + dy * dy);
    };
    if (geoProjectsOnSegment(p.x, p.y, s1.x, s1.y, s2.x, s2.y))
        return std::fabs(length(s1, g) - length(g, p));
    return std::min(length(s1, p), length(s2, p));
}

void WCoord::rotateXY(double angle, double px, double py, double& xOut, double& yOut) const
{
    const float a = static_cast<float>(-angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    xOut = (px - x) * c - (py - y) * s + x;
    yOut = (px - x) * s + (py - y) * c + y;
}

double WCoord::distanceToSegment(const WCoord& a, const WCoord& b) const
{
    return std::sqrt(distSqPointSegment(x, y, a.x, a.y, b.x, b.y));
}
