/*
 * Stores heap copies of the points added to a curve and evaluates the curve between them. A
 * parameter is split into a segment number and a local u, four neighbouring points are picked with
 * their indices held inside the list, and catmullRom blends them. catmullSegmentPoint enters at
 * the second step, for a caller that already knows the segment.
 */
#include "foundation/CatmullCurve.h"

#include "foundation/WCoord.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment index of a curve parameter as an int, kept within a few places of the
// curve so that a huge or NaN parameter never reaches an undefined conversion.
int segmentIndex(double q, int count)
{
    if (!(q == q))
        return 0;
    const double cut = std::trunc(q);
    // The limits lose nothing: at -2 the four control indices are all held to the first point, at
    // count + 1 all to the last.
    return static_cast<int>(std::clamp(cut, -2.0, static_cast<double>(count) + 1));
}

const Point3d& controlPoint(const Array<Point3d>& points, int index)
{
    return *points.items[std::clamp(index, 0, points.count - 1)];
}

}  // namespace

CatmullCurve::CatmullCurve(const CatmullCurve& other)
{
    // Each point is cloned, so that the two curves never hold the same pointers.
    for (int i = 0; i < other.points_.count; ++i)
        points_.add(new Point3d(*other.points_.items[i]));
    step_ = other.step_;
}

CatmullCurve::~CatmullCurve() { points_.reset(1); }

void CatmullCurve::addPoint(const Point3d& p)
{
    auto* copy = new Point3d(p);
    if (!points_.add(copy))
        delete copy;
    // Every added point moves the earlier ones in t: point 2 lies at 0.5 of four points, but at
    // 0.4 of five.
    step_ = 1.0 / points_.count;
}

Point3d& CatmullCurve::pointAt(Point3d& out, double t) const
{
    if (points_.count == 0 || step_ == 0) {
        out = {0, 0, 0};
        return out;
    }
    const double q = t / step_;
    // With four points the step is 0.25, so t = 0.6 gives q = 2.4, segment 2 and u = 0.4; the
    // blend takes points 1, 2, 3 and 3 again.
    const int i = segmentIndex(q, points_.count);
    // u from the unclamped segment number, so the ends extrapolate as the blend says.
    const double u = (t - std::trunc(q) * step_) / step_;
    return catmullRom(out, u, controlPoint(points_, i - 1), controlPoint(points_, i), controlPoint(points_, i + 1),
                      controlPoint(points_, i + 2));
}

WCoord* catmullSegmentPoint(const Array<Point3d>& points, int i, double u)
{
    static WCoord result;
    if (points.count == 0) {
        result.x = result.y = result.z = 0;
    } else {
        Point3d p;
        catmullRom(p, u, controlPoint(points, i - 1), controlPoint(points, i), controlPoint(points, i + 1),
                   controlPoint(points, i + 2));
        result.x = p.x;
        result.y = p.y;
        result.z = p.z;
    }
    result.ctype = 0;
    return &result;
}

Point3d& catmullRom(Point3d& out, double u, const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& p3)
{
    const double u2 = u * u;
    const double u3 = u2 * u;
    // The four weights add up to 1 for any u; at u = 0.5 they are -0.0625, 0.5625, 0.5625 and
    // -0.0625.
    const double w0 = (2 * u2 - u3 - u) * 0.5;
    const double w1 = (3 * u3 - 5 * u2 + 2) * 0.5;
    const double w2 = (4 * u2 - 3 * u3 + u) * 0.5;
    const double w3 = (u3 - u2) * 0.5;
    out.x = w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x;
    out.y = w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y;
    out.z = w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z;
    return out;
}
