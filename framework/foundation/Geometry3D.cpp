#include "foundation/Geometry3D.h"

#include "foundation/AngleConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kHalfPiF = static_cast<float>(kHalfPi);

float dot(const Coord3D& u, const Coord3D& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

Coord3D minus(const Coord3D& u, const Coord3D& v) { return {u.x - v.x, u.y - v.y, u.z - v.z}; }

Coord3D cross(const Coord3D& u, const Coord3D& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

float angleOf(const Coord3D& u, const Coord3D& v)
{
    const float lengths = dot(u, u) * dot(v, v);
    if (lengths == 0)
        return 0;
    return std::acos(std::clamp(dot(u, v) / std::sqrt(lengths), -1.0f, 1.0f));
}

}  // namespace

void Coord3D::assign(const Coord3D& other)
{
    x = other.x;
    y = other.y;
    z = other.z;
}

float geoPitch3f(const Coord3D& from, const Coord3D& to)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float h = std::sqrt(dx * dx + dy * dy);
    if (h == 0)
        h = 1e-7f;
    return std::atan((to.z - from.z) / h);
}

float geoVectorAngle3f(const Coord3D& u, const Coord3D& v) { return angleOf(u, v); }

float geoAngleAt3f(const Coord3D& p, const Coord3D& q, const Coord3D& r) { return angleOf(minus(p, r), minus(p, q)); }

Coord3D* geoMove3f(const Coord3D& p, float heading, float pitch, float d)
{
    static Coord3D result;
    const float h = std::cos(pitch) * d;
    if (heading < kHalfPiF) {
        result.x = p.x + std::sin(heading) * h;
        result.y = p.y + std::cos(heading) * h;
    } else {
        const float hp = heading - kHalfPiF;
        result.x = p.x + std::cos(hp) * h;
        result.y = p.y - std::sin(hp) * h;
    }
    result.z = p.z + std::sin(pitch) * d;
    return &result;
}

void geoMove3d(double x, double y, double z, double heading, double pitch, double d, double& xOut, double& yOut,
               double& zOut)
{
    const double h = std::cos(pitch) * d;
    if (heading < kHalfPi) {
        xOut = x + std::sin(heading) * h;
        yOut = y + std::cos(heading) * h;
    } else {
        const double hp = heading - kHalfPi;
        xOut = x + std::cos(hp) * h;
        yOut = y - std::sin(hp) * h;
    }
    zOut = z + std::sin(pitch) * d;
}

Point3d* geoMove3dStatic(double x, double y, double z, double heading, double pitch, double d)
{
    static Point3d result;
    geoMove3d(x, y, z, heading, pitch, d, result.x, result.y, result.z);
    return &result;
}

void geoRotateAxis3f(Coord3D& out, const Coord3D& v, const Coord3D& axis, float angle)
{
    const float len = std::sqrt(dot(axis, axis));
    const float x = axis.x / len;
    const float y = axis.y / len;
    const float z = axis.z / len;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1 - c;
    const Coord3D in = v;  // out may be v
    out.x = (x * x * t + c) * in.x + (x * y * t - z * s) * in.y + (x * z * t + y * s) * in.z;
    out.y = (x * y * t + z * s) * in.x + (y * y * t + c) * in.y + (y * z * t - x * s) * in.z;
    out.z = (x * z * t - y * s) * in.x + (y * z * t + x * s) * in.y + (z * z * t + c) * in.z;
}

Coord3D* geoLerp3f(const Coord3D& a, const Coord3D& b, float t)
{
    static Coord3D result;
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    result.z = a.z + (b.z - a.z) * t;
    return &result;
}

void geoToward3f(Coord3D& out, const Coord3D& p, const Coord3D& q)
{
    const Coord3D d = minus(q, p);
    const float len = std::sqrt(dot(d, d));
    if (len == 0) {  // no direction: q is p
        out = p;
        return;
    }
    out.x = p.x + (d.x / len) * len;
    out.y = p.y + (d.y / len) * len;
    out.z = p.z + (d.z / len) * len;
}

void geoSampleSegment3f(const Coord3D& p, const Coord3D& q, int n, Coord3D* out)
{
    if (n <= 0 || !out)
        return;
    const Coord3D d = minus(q, p);
    const float len = std::sqrt(dot(d, d));
    if (len == 0) {
        for (int i = 0; i < n; ++i)
            out[i] = p;
        return;
    }
    const Coord3D u{d.x / len, d.y / len, d.z / len};
    const float step = n > 1 ? len / static_cast<float>(n - 1) : 0;
    float run = 0;
    for (int i = 0; i < n; ++i) {
        out[i] = {p.x + u.x * run, p.y + u.y * run, p.z + u.z * run};
        run += step;
    }
}

Coord3D* geoSampleSegmentNew3f(const Coord3D& p, const Coord3D& q, int n)
{
    if (n <= 0)
        return nullptr;
    auto* points = static_cast<Coord3D*>(std::malloc(sizeof(Coord3D) * static_cast<size_t>(n)));
    if (points)
        geoSampleSegment3f(p, q, n, points);
    return points;
}

float geoLength3f(const Coord3D& v) { return std::sqrt(dot(v, v)); }

float geoDistance3f(const Coord3D& p, const Coord3D& q)
{
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    const float dz = q.z - p.z;
    if (dz == 0)
        return std::sqrt(dx * dx + dy * dy);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double geoDistPointLine3d(const Point3d& p, const Point3d& a, const Point3d& b)
{
    const double ux = p.x - a.x, uy = p.y - a.y, uz = p.z - a.z;
    const double vx = b.x - a.x, vy = b.y - a.y, vz = b.z - a.z;
    const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (len == 0)
        return 999999999;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / len;
}

void geoTriangleNormal3f(Coord3D& out, const Coord3D& p, const Coord3D& q, const Coord3D& r)
{
    out = cross(minus(r, p), minus(q, p));
}

Plane* geoPlaneFromPoints3f(const Coord3D& p, const Coord3D& q, const Coord3D& r)
{
    static Plane result;
    Coord3D n = cross(minus(q, p), minus(r, p));
    const float len = std::sqrt(dot(n, n));
    if (len == 0) {  // collinear points span no plane
        result = Plane{};
        return &result;
    }
    n = {n.x / len, n.y / len, n.z / len};
    result = {n.x, n.y, n.z, -dot(n, p)};
    return &result;
}

Plane* geoPlaneFromNormal3f(const Coord3D& p, const Coord3D& n)
{
    static Plane result;
    result = {n.x, n.y, n.z, -dot(n, p)};
    return &result;
}

int geoLinePlane3f(const Coord3D& p, const Coord3D& q, const Plane& plane, Coord3D& out)
{
    const Coord3D n{plane.a, plane.b, plane.c};
    const Coord3D pq = minus(p, q);
    const float m = dot(pq, n);
    if (m == 0)
        return 0;
    const float t = -(dot(n, q) + plane.d) / m;
    out = {q.x + t * pq.x, q.y + t * pq.y, q.z + t * pq.z};
    return 1;  // a meeting point at the origin is a meeting point too
}

int geoRayPlane3f(const Coord3D& p, float heading, float pitch, const Plane& plane, Coord3D& out)
{
    static Coord3D second;
    if (pitch == 0 || p.z == 0)
        return 0;
    const float s = std::fabs(p.z / std::sin(pitch));
    second = {p.x + std::sin(heading) * std::cos(pitch) * s, p.y + std::cos(heading) * std::cos(pitch) * s,
              p.z + std::sin(pitch) * s};
    return geoLinePlane3f(p, second, plane, out);
}

void geoProjectOnPlane3f(Coord3D& out, const Plane& plane, const Coord3D& p)
{
    const Coord3D n{plane.a, plane.b, plane.c};
    const float nn = dot(n, n);
    if (nn == 0) {
        out = p;
        return;
    }
    const float k = (dot(n, p) + plane.d) / nn;
    out = {p.x - k * n.x, p.y - k * n.y, p.z - k * n.z};
}

void geoProjectOnTrianglePlane3f(Coord3D& out, const Coord3D& p, const Coord3D& a, const Coord3D& b, const Coord3D& c)
{
    const Coord3D n = cross(minus(b, a), minus(c, a));
    const float nn = dot(n, n);
    if (nn == 0) {
        out = p;
        return;
    }
    const float k = dot(n, minus(p, a)) / nn;
    out = {p.x - k * n.x, p.y - k * n.y, p.z - k * n.z};
}
