#pragma once
// A smooth curve through an ordered list of 3D points (uniform Catmull-Rom). Point k
// is reached at t = k * step, step = 1 / count; the end segments repeat the end
// point as the outer control point.

#include "foundation/Array.h"
#include "foundation/DoublePoint.h"

struct WCoord;

class CatmullCurve {
public:
    CatmullCurve() = default;
    CatmullCurve(const CatmullCurve& other);
    CatmullCurve& operator=(const CatmullCurve&) = delete;
    ~CatmullCurve();

    void addPoint(const Point3d& p);  // a copy, duplicates allowed; step = 1 / count
    // The curve point at t into out; an empty curve gives (0, 0, 0).
    Point3d& pointAt(Point3d& out, double t) const;

    int count() const { return points_.count; }
    double step() const { return step_; }
    const Array<Point3d>& points() const { return points_; }

private:
    DArray<Point3d> points_;
    double step_ = 0;
};

// The point at local parameter u of segment i, as a static flat WCoord.
WCoord* catmullSegmentPoint(const Array<Point3d>& points, int i, double u);
// The uniform Catmull-Rom blend of p0..p3 at u (p1 at 0, p2 at 1).
Point3d& catmullRom(Point3d& out, double u, const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& p3);
