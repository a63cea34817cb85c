// WCoord's intersections: where two segments cross and where a pursuer meets a moving
// target. The free-standing crossings and containments are Intersections.cpp's.
#include "foundation/Intersections.h"
#include "foundation/WCoord.h"

#include <algorithm>
#include <cmath>

int WCoord::segmentsCross(WCoord& p2, WCoord& p3, WCoord& p4, WCoord& out)
{
    // All four points are converted in place, so the caller's p2, p3 and p4, and this object too,
    // are changed by the call even when there is no crossing.
    convertTo(0);
    p2.convertTo(0);
    p3.convertTo(0);
    p4.convertTo(0);
    double xo = 0, yo = 0;
    // Without a crossing only out.x and out.y are zeroed; out.z and out.ctype keep what the caller
    // had there. The return value, not the coordinates, tells whether a crossing was found.
    if (!geoSegmentsCross2d(x, y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, xo, yo)) {
        out.x = 0;
        out.y = 0;
        return 0;
    }
    out.x = xo;
    out.y = yo;
    out.z = 0;
    out.ctype = 0;
    return 1;
}

// Finds the time t at which the pursuer, flying straight, has covered the distance to the moving
// target: |D + v*t| = pursuerSpeed*t. Squared, this is w*t*t + 2*vD*t + D2 = 0. The target is then
// projected along its course for that time. The answer points to a static that the next call
// overwrites, and it is null when the two cannot meet.
WCoord* WCoord::interceptPoint(double pursuerSpeed, const WCoord& target, double heading, double pitch,
                               double targetSpeed, double leadTime, bool geodetic) const
{
    static WCoord result;
    // The gap to the target in east/north/up metres.
    double Dx, Dy, Dz;
    if (ctype == 2 || target.ctype == 2) {
        WCoord here = *this;
        here.convertTo(2);
        WCoord there = target;
        there.convertTo(2);
        const double hereZ = here.z;
        there.toLocalEastNorth(Point2d{here.x, here.y});
        Dx = there.x;
        Dy = there.y;
        Dz = there.z - hereZ;
    } else {
        WCoord here = *this;
        here.toFlat();
        WCoord there = target;
        there.toFlat();
        Dx = there.x - here.x;
        Dy = there.y - here.y;
        Dz = there.z - here.z;
    }
    // Angles are in radians, with heading 0 along north (y) and pi/2 along east (x).
    const double vx = std::sin(heading) * std::cos(pitch) * targetSpeed;
    const double vy = std::cos(heading) * std::cos(pitch) * targetSpeed;
    const double vz = std::sin(pitch) * targetSpeed;
    const double vD = vx * Dx + vy * Dy + vz * Dz;
    // This holds for a standing target or a zero gap. The target's own position is returned, which
    // also keeps vD out of the division below.
    if (vD == 0) {
        result = target;
        return &result;
    }
    const double D2 = Dx * Dx + Dy * Dy + Dz * Dz;
    const double w = vx * vx + vy * vy + vz * vz - pursuerSpeed * pursuerSpeed;
    double t;
    // At equal speeds the square term vanishes and 2*vD*t + D2 = 0 is left. A target 100 m away
    // closing at 10 m/s on a pursuer of 10 m/s gives vD = -1000, D2 = 10000 and t = 5 s.
    if (std::fabs(w) < 1e-7) {
        t = D2 / (-2 * vD);
    } else {
        // A target 100 m ahead fleeing at 10 m/s from a pursuer of 20 m/s gives vD = 1000, w =
        // -300, B = 3.33 and disc = 44.4. The roots are 10 and -3.33.
        const double B = -vD / w;
        const double disc = B * B - D2 / w;
        if (disc < 0)
            return nullptr;
        // The meeting times are the roots themselves: a negative one lies in the past.
        const double r1 = B + std::sqrt(disc);
        const double r2 = B - std::sqrt(disc);
        // The earlier meeting wins if it lies ahead, otherwise the later root is tried; in the
        // example above that picks 10 s.
        t = std::min(r1, r2);
        if (!(t > 0))
            t = std::max(r1, r2);
    }
    if (t < 0)
        return nullptr;
    // leadTime only lengthens the target's run past the meeting; it has no part in solving for t.
    const double run = (leadTime + t) * targetSpeed;
    result = geodetic ? *target.projectGeo(heading, pitch, run) : *target.project(heading, pitch, run);
    return &result;
}
