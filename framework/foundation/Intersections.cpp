/*
 * Answers 2D and 3D questions about crossing, containment and nearness with small private kernels
 * that the exported functions wrap for their own point types. strictCross serves the segment
 * crossings, evenOdd, concave and inTriangle serve the polygon and shape tests, and the offset
 * functions shift segments before handing them to the crossing code. Tests return 1 or 0, the
 * circle and sphere cuts the number of points found; apart from geoSegmentsCross2f and
 * geoOffsetPathPoint, which reset it first, output arguments are written only on success. The one
 * piece of shared state is the foot point that geoNearSegment2f leaves for geoNearSegmentFoot2f.
 */
#include "foundation/Intersections.h"

#include "foundation/AngleConstants.h"
#include "foundation/Geometry2D.h"
#include "foundation/WCoord.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct V2 {
    float x, y;
};

float cross(V2 u, V2 v) { return u.x * v.y - u.y * v.x; }
V2 minus(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }

// Strict crossing of p1-p2 with p3-p4 in single precision.
bool strictCross(V2 p1, V2 p2, V2 p3, V2 p4, V2& at)
{
    // d3 and d4 are twice the signed areas that p3 and p4 make with p1-p2, so opposite signs put
    // them on opposite sides of that line. The negated comparison also turns away values that are
    // not numbers.
    const float d3 = cross(minus(p1, p3), minus(p2, p3));
    const float d4 = cross(minus(p1, p4), minus(p2, p4));
    if (!(d3 * d4 < 0))
        return false;
    const float c1 = cross(minus(p3, p1), minus(p4, p1));
    // The area p2 makes with p3-p4, had from the three already known instead of a fourth cross
    // product.
    const float c2 = c1 + d3 - d4;
    if (!(c2 * c1 < 0))
        return false;
    // The areas of p1 and p2 give the fraction along p1-p2. For (0,0)-(4,0) and (1,-1)-(1,1), d3
    // is -4, d4 is 4, c1 is 2 and c2 is -6, so t is 2/8 = 0.25 and the crossing (1,0).
    const float t = c1 / (c1 - c2 + 1e-7f);
    at = {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    return true;
}

V2 v2(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Sign class of an orientation value cut to an integer: 0, 1 positive, 2 negative.
int orientationClass(float v)
{
    // Stays 0 for a value that is not a number. The cut drops the fraction, so 0.9 and -0.9 both
    // count as collinear while -3.2 gives class 2.
    long long cut = 0;
    // The ends are tested before the cast, because converting a float outside the range of long
    // long is undefined.
    if (v >= static_cast<float>(LLONG_MAX))
        cut = 1;
    else if (v <= static_cast<float>(LLONG_MIN))
        cut = -1;
    else if (v == v)
        cut = static_cast<long long>(v);
    return cut == 0 ? 0 : (cut > 0 ? 1 : 2);
}

// a and b may be any two opposite corners; points on the border are inside.
bool inClosedBox(const Coord2D& p, const Coord2D& a, const Coord2D& b)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// Counts the edges that a ray from the point towards larger x meets; an odd count is inside. The
// vertices come through a getter, so the same loop serves float, double and pointer-held points.
template <typename P, typename Get>
int evenOdd(int n, Get vertex, double x, double y)
{
    if (n < 3)
        return 0;
    int counter = 0;
    P a = vertex(0);
    for (int i = 1; i <= n; ++i) {
        // The wrap at i == n closes the polygon, so the first vertex need not be repeated at the
        // end.
        const P b = vertex(i % n);
        // The height range is open below and closed above, so a vertex at the ray's height is not
        // counted for both edges that pass through it. In the square (0,0) to (4,4), (2,2) meets
        // only the right edge and is inside.
        if (y > std::min(a.y, b.y) && y <= std::max(a.y, b.y) && x <= std::max(a.x, b.x) && a.y != b.y) {
            if (a.x == b.x || x <= (y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x)
                ++counter;
        }
        a = b;
    }
    return counter % 2;
}

// Compares the turn at each run of three vertices: once both a left and a right turn have been
// seen, the outline is concave. Straight runs and repeated vertices give 0 and do not count.
template <typename Get>
int concave(int n, Get vertex)
{
    if (n < 3)
        return 0;
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < n; ++i) {
        const auto a = vertex(i), b = vertex((i + 1) % n), c = vertex((i + 2) % n);
        const double z = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (z < 0)
            negative = true;
        if (z > 0)
            positive = true;
        if (negative && positive)
            return 1;
    }
    return 0;
}

int inTriangle(float px, float py, V2 a, V2 b, V2 c)
{
    // Twice the signed area of the triangle, 0 when the corners lie on one line. Dividing by it
    // below makes the result independent of the winding.
    const float e = (a.y - c.y) * (c.x - b.x) + (b.y - c.y) * (a.x - c.x);
    if (e == 0)
        return 0;
    // s, t and 1 - s - t are the weights of a, b and c; the point is strictly inside when all
    // three are positive.
    const float s = ((px - c.x) * (b.y - c.y) + (py - c.y) * (c.x - b.x)) / e;
    const float t = ((c.y - a.y) * (px - c.x) + (py - c.y) * (a.x - c.x)) / e;
    return s > 0 && t > 0 && 1 - s - t > 0 ? 1 : 0;
}

V2 v2(const Coord2D& p) { return {p.x, p.y}; }

// Written by each geoNearSegment2f call, whether or not it reports a hit, and so also by
// geoNearRect2f when it gets as far as the edges.
Coord2D gNearFoot;

// Heading from b to a turned a quarter left, into [-pi, pi]: the right-hand normal.
double rightNormal(double ax, double ay, double bx, double by)
{
    double h = geoHeading(bx, by, ax, ay) - kHalfPi;
    if (h > kPi)
        h -= kTwoPi;
    if (h < -kPi)
        h += kTwoPi;
    return h;
}

}  // namespace

// The ends are narrowed to float first, so the result has float precision: at coordinates around
// 700000 neighbouring values are 0.0625 apart.
int geoSegmentsCross2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& xOut, double& yOut)
{
    V2 at{};
    if (!strictCross(v2(x1, y1), v2(x2, y2), v2(x3, y3), v2(x4, y4), at))
        return 0;
    xOut = at.x;
    yOut = at.y;
    return 1;
}

// points must hold four entries. Unlike the double form, a miss leaves out at (0,0), not at its
// former value.
int geoSegmentsCross2f(const Coord2D* points, Coord2D& out)
{
    out = {0, 0};
    V2 at{};
    if (!strictCross(v2(points[0]), v2(points[1]), v2(points[2]), v2(points[3]), at))
        return 0;
    out = {at.x, at.y};
    return 1;
}

int geoSegmentsTouch2f(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4)
{
    const auto against = [](const Coord2D& p, const Coord2D& a, const Coord2D& b) {
        return (p.x - b.x) * (b.y - a.y) - (p.y - b.y) * (b.x - a.x);
    };
    const int o1 = orientationClass(against(p3, p1, p2));
    const int o2 = orientationClass(against(p4, p1, p2));
    const int o3 = orientationClass(against(p1, p3, p4));
    const int o4 = orientationClass(against(p2, p3, p4));
    // Class 0 differs from 1 and 2, so an end resting on the other segment is usually caught here:
    // for (0,0)-(10,0) and (5,0)-(5,5) the classes are 0, 2, 2 and 1.
    if (o1 != o2 && o3 != o4)
        return 1;
    // Collinear ends get this far; they touch only if one lies within the span of the other
    // segment.
    if (o1 == 0 && inClosedBox(p3, p1, p2))
        return 1;
    if (o2 == 0 && inClosedBox(p4, p1, p2))
        return 1;
    if (o3 == 0 && inClosedBox(p1, p3, p4))
        return 1;
    if (o4 == 0 && inClosedBox(p2, p3, p4))
        return 1;
    return 0;
}

// Works on the endless lines, so the point may lie outside both segments: (0,0)-(1,0) and
// (2,1)-(2,3) meet at (2,0). Parallel lines, or a pair of equal points, give det 0 and leave the
// outputs alone.
int geoLinesCross2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& xOut, double& yOut)
{
    const double det = (y3 - y4) * (x1 - x2) - (x3 - x4) * (y1 - y2);
    if (det == 0)
        return 0;
    const double m = x1 * y2 - y1 * x2;
    const double o = x3 * y4 - y3 * x4;
    xOut = ((x3 - x4) * m - (x1 - x2) * o) / det;
    yOut = ((y3 - y4) * m - (y1 - y2) * o) / det;
    return 1;
}

int geoLinesCross2f(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, Coord2D& out)
{
    double x = 0, y = 0;
    if (!geoLinesCross2d(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, x, y))
        return 0;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return 1;
}

void geoOffsetSegment(double ax, double ay, double bx, double by, double& axOut, double& ayOut, double& bxOut,
                      double& byOut, double offset)
{
    // One heading serves both ends, so the shifted segment stays parallel to the first. The ends
    // are passed by value, so the outputs may be the caller's own input variables.
    const double h = rightNormal(ax, ay, bx, by);
    geoMoveXY(ax, ay, h, offset, axOut, ayOut);
    geoMoveXY(bx, by, h, offset, bxOut, byOut);
}

int geoOffsetSegmentsCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                           double b2y, double offset, double& xOut, double& yOut)
{
    // A vertical or horizontal first segment is tilted by 1e-7 in the local copy and still tested,
    // where geoOffsetLinesCross returns 0 for it.
    if (a1x == a2x)
        a1x += 1e-7;
    if (a1y == a2y)
        a1y += 1e-7;
    double sa1x, sa1y, sa2x, sa2y, sb1x, sb1y, sb2x, sb2y;
    geoOffsetSegment(a1x, a1y, a2x, a2y, sa1x, sa1y, sa2x, sa2y, offset);
    geoOffsetSegment(b1x, b1y, b2x, b2y, sb1x, sb1y, sb2x, sb2y, offset);
    return geoSegmentsCross2d(sa1x, sa1y, sa2x, sa2y, sb1x, sb1y, sb2x, sb2y, xOut, yOut);
}

int geoOffsetLinesCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x, double b2y,
                        double offset, double& xOut, double& yOut)
{
    if (a1x == a2x || a1y == a2y)
        return 0;
    double sa1x, sa1y, sa2x, sa2y, sb1x, sb1y, sb2x, sb2y;
    geoOffsetSegment(a1x, a1y, a2x, a2y, sa1x, sa1y, sa2x, sa2y, offset);
    geoOffsetSegment(b1x, b1y, b2x, b2y, sb1x, sb1y, sb2x, sb2y, offset);
    return geoLinesCross2d(sa1x, sa1y, sa2x, sa2y, sb1x, sb1y, sb2x, sb2y, xOut, yOut);
}

// out is reset before the vertices are read, so it must not be one of them. With neither neighbour
// it stays a default WCoord.
void geoOffsetPathPoint(WCoord& out, const WCoord* previous, const WCoord& current, const WCoord* next, double offset)
{
    out = WCoord();
    // Heading from `from` to `to`, by bearing when the other end is geodetic.
    const auto heading = [](const WCoord& from, const WCoord& to, const WCoord& other) {
        return other.ctype == 2 ? from.bearingTo(to) : from.headingTo(to.x, to.y);
    };
    if (!previous && !next)
        return;
    // At either end of the path the heading runs against the path's direction, so taking off a
    // quarter turn leads to the same side as rightNormal does for the inner vertices.
    if (!previous || !next) {
        const float h = !previous ? static_cast<float>(heading(*next, current, *next) - kHalfPi)
                                  : static_cast<float>(heading(current, *previous, *previous) - kHalfPi);
        out = *current.project(h, 0, offset);
        return;
    }
    // An inner vertex moves to where its two shifted segments cross; when they do not, as on a
    // straight run, it keeps its place. Only x, y and z are then set in out, the other fields keep
    // their defaults.
    double x = current.x, y = current.y;
    if (!geoOffsetSegmentsCross(previous->x, previous->y, current.x, current.y, current.x, current.y, next->x, next->y,
                                offset, x, y)) {
        x = current.x;
        y = current.y;
    }
    out.x = x;
    out.y = y;
    out.z = current.z;
}

int geoSegmentCircle2f(const Coord2D& p, const Coord2D& q, const Coord2D& centre, double radius, Coord2D& out1,
                       Coord2D& out2)
{
    const double px = p.x, py = p.y, cx = centre.x, cy = centre.y;
    const double dx = static_cast<double>(q.x) - px, dy = static_cast<double>(q.y) - py;
    // Coefficients of A t² + B t + C = 0, with t 0 at p and 1 at q. For (0,0)-(10,0) and radius 3
    // about (5,0) they are 100, -100 and 16, so t is 0.8 and 0.2 and the points are (8,0) and
    // (2,0).
    const double A = dx * dx + dy * dy;
    const double B = 2 * ((px - cx) * dx + (py - cy) * dy);
    const double C = cx * cx + cy * cy + px * px + py * py - 2 * (cx * px + cy * py) - radius * radius;
    // p and q coincide, so there is no direction to follow and no division by A.
    if (A == 0)
        return 0;
    const double disc = B * B - 4 * A * C;
    if (disc < 0)
        return 0;
    // A tangent line writes out1 only; out2 keeps what it held.
    if (disc == 0) {
        const double t = -B / (2 * A);
        out1 = {static_cast<float>(px + t * dx), static_cast<float>(py + t * dy)};
        return 1;
    }
    const double root = std::sqrt(disc);
    const double t1 = (root - B) / (2 * A);
    const double t2 = (-B - root) / (2 * A);
    out1 = {static_cast<float>(px + t1 * dx), static_cast<float>(py + t1 * dy)};
    out2 = {static_cast<float>(px + t2 * dx), static_cast<float>(py + t2 * dy)};
    return 2;
}

// The quadratic of geoSegmentCircle2f with a third axis, worked in float throughout.
int geoSegmentSphere3f(const Coord3D& p, const Coord3D& q, const Coord3D& centre, float radius, Coord3D& out1,
                       Coord3D& out2)
{
    const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    const float A = dx * dx + dy * dy + dz * dz;
    const float B = 2 * ((p.x - centre.x) * dx + (p.y - centre.y) * dy + (p.z - centre.z) * dz);
    const float C = centre.x * centre.x + centre.y * centre.y + centre.z * centre.z + p.x * p.x + p.y * p.y +
                    p.z * p.z - 2 * (centre.x * p.x + centre.y * p.y + centre.z * p.z) - radius * radius;
    if (A == 0)
        return 0;
    const float disc = B * B - 4 * A * C;
    if (disc < 0)
        return 0;
    if (disc == 0) {
        const float t = -B / (2 * A);
        out1 = {p.x + t * dx, p.y + t * dy, p.z + t * dz};
        return 1;
    }
    const float root = std::sqrt(disc);
    const float t1 = (root - B) / (2 * A);
    const float t2 = (-B - root) / (2 * A);
    out1 = {p.x + t1 * dx, p.y + t1 * dy, p.z + t1 * dz};
    out2 = {p.x + t2 * dx, p.y + t2 * dy, p.z + t2 * dz};
    return 2;
}

int geoPolygonContains2f(int n, const Coord2D* points, const Coord2D& point)
{
    if (!points)
        return 0;
    return evenOdd<Coord2D>(
        n, [points](int i) { return points[i]; }, point.x, point.y);
}

// Only x and y take part; height and coordinate type are ignored.
int geoPolygonContainsW(int n, const WCoord* points, const WCoord& point)
{
    if (!points)
        return 0;
    return evenOdd<Point2d>(
        n,
        [points](int i) {
            return Point2d{points[i].x, points[i].y};
        },
        point.x, point.y);
}

// The array holds pointers, and each of its first count entries is dereferenced, so none may be
// null.
int geoPolygonContains(const Array<Point2d>& points, const Point2d& point)
{
    return evenOdd<Point2d>(
        points.count, [&points](int i) { return *points.items[i]; }, point.x, point.y);
}

// box must enclose the polygon: a point not strictly inside it is turned away untested, and the
// ray ends 50 beyond its right side so that it leaves the outline.
int geoPolygonContainsByRay2f(const Coord2D* points, int n, const Coord2D& point, const Box2f& box)
{
    if (!points || !geoInBox2f(point, box))
        return 0;
    const Coord2D end{box.maxX + 50, point.y};
    int touches = 0;
    for (int i = 0; i < n; ++i)
        touches += geoSegmentsTouch2f(point, end, points[i], points[(i + 1) % n]);
    return touches % 2;
}

int geoPolygonConcave2f(int n, const Coord2D* points)
{
    if (!points)
        return 0;
    return concave(n, [points](int i) { return Point2d{points[i].x, points[i].y}; });
}

int geoPolygonConcave(const Array<Point2d>& points)
{
    return concave(points.count, [&points](int i) { return *points.items[i]; });
}

int geoInTriangle2f(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c)
{
    return inTriangle(p.x, p.y, v2(a), v2(b), v2(c));
}

int geoInTriangle2d(double px, double py, const Point2d& a, const Point2d& b, const Point2d& c)
{
    return inTriangle(static_cast<float>(px), static_cast<float>(py), v2(a.x, a.y), v2(b.x, b.y), v2(c.x, c.y));
}

// The corners must follow one another round the quad, since it is split along the diagonal a-c.
int geoInQuad2f(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c, const Coord2D& d)
{
    return geoInTriangle2f(p, a, b, c) || geoInTriangle2f(p, a, c, d) ? 1 : 0;
}

int geoInRotatedRect2f(const Coord2D& point, const Coord2D& centre, float width, float height, float angle)
{
    Coord2D c0, c1, c2, c3;
    geoRectCorners2f(centre, width, height, angle, c0, c1, c2, c3);
    return geoInTriangle2f(point, c0, c1, c2) || geoInTriangle2f(point, c0, c2, c3) ? 1 : 0;
}

int geoInBox2f(const Coord2D& point, const Box2f& box)
{
    return point.x > box.minX && point.x < box.maxX && point.y > box.minY && point.y < box.maxY ? 1 : 0;
}

int geoInRect2f(const Coord2D& point, const ScreenRect& rect)
{
    return rect.left < point.x && point.x < rect.right && rect.bottom < point.y && point.y < rect.top ? 1 : 0;
}

// The tested point is the middle argument, between the two corners.
int geoInSpanBox2f(const Coord2D& a, const Coord2D& p, const Coord2D& b) { return inClosedBox(p, a, b) ? 1 : 0; }

int geoNearSegment2f(const Coord2D& a, const Coord2D& b, const Coord2D& p, float r)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // A segment of no length takes a as its foot instead of dividing by 0.
    float u = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    // Beyond an end the foot stops at that end. For (0,0)-(10,0) and p (13,4), u is 1.3, cut to 1;
    // the foot is (10,0) and the distance 5, a hit for r = 5.
    u = std::clamp(u, 0.0f, 1.0f);
    gNearFoot = {a.x + u * dx, a.y + u * dy};
    const float fx = p.x - gNearFoot.x, fy = p.y - gNearFoot.y;
    return std::sqrt(fx * fx + fy * fy) <= r ? 1 : 0;
}

Coord2D* geoNearSegmentFoot2f() { return &gNearFoot; }

// A point inside counts as near without touching the stored foot. Otherwise the search stops at
// the first edge within r, which need not be the nearest.
int geoNearRect2f(const Coord2D& point, float r, const Coord2D& centre, float width, float height)
{
    if (geoInRotatedRect2f(point, centre, width, height, 0))
        return 1;
    Coord2D c[4];
    geoRectCorners2f(centre, width, height, 0, c[0], c[1], c[2], c[3]);
    for (int i = 0; i < 4; ++i)
        if (geoNearSegment2f(c[i], c[(i + 1) % 4], point, r))
            return 1;
    return 0;
}

int geoNearRect2d(const Point2d& point, float r, const Point2d& centre, float width, float height)
{
    return geoNearRect2f(Coord2D{static_cast<float>(point.x), static_cast<float>(point.y)}, r,
                         Coord2D{static_cast<float>(centre.x), static_cast<float>(centre.y)}, width, height);
}

int geoNearRectEdges2f(const Coord2D& point, const Coord2D& corner1, const Coord2D& corner2)
{
    // Walks the corners in ring order, so corner1 and corner2 can be any two opposite corners.
    // Only the border counts: in (0,0)-(100,40) the point (50,3) is a hit and (50,20) is not.
    const float xs[4] = {corner1.x, corner2.x, corner2.x, corner1.x};
    const float ys[4] = {corner1.y, corner1.y, corner2.y, corner2.y};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float d = static_cast<float>(geoDistPointSegment(point.x, point.y, xs[i], ys[i], xs[j], ys[j]));
        if (d < 5)
            return 1;
    }
    return 0;
}

int geoNearRectEdgesInt(const Coord2D& point, int x1, int y1, int x2, int y2)
{
    return geoNearRectEdges2f(point, Coord2D{static_cast<float>(x1), static_cast<float>(y1)},
                              Coord2D{static_cast<float>(x2), static_cast<float>(y2)});
}

// Squared distances order the same way as distances, so no root is taken. The result refers to a
// or b itself, so that argument must outlive its use.
const Coord2D& geoNearer2f(const Coord2D& p, const Coord2D& a, const Coord2D& b)
{
    const float ax = p.x - a.x, ay = p.y - a.y, bx = p.x - b.x, by = p.y - b.y;
    return ax * ax + ay * ay > bx * bx + by * by ? b : a;
}
