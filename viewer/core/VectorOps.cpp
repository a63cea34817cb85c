/*
 * Moves points along a heading and pitch, wraps angles and normalises vectors.
 */
#include "core/VectorOps.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
osg::Vec3d gMoved;  // the result of vecMove
}  // namespace

const osg::Vec3d& vecMove(const osg::Vec3d& p, double heading, double pitch, double distance)
{
    const double cp = std::cos(pitch);
    // The new coordinates are computed before set stores them, so p may itself be the result of
    // the previous call.
    gMoved.set(p.x() + std::sin(heading) * cp * distance, p.y() + std::cos(heading) * cp * distance,
               p.z() + std::sin(pitch) * distance);
    return gMoved;
}

void vecWrapAngles(double v[3])
{
    for (int i = 0; i < 3; ++i) {
        if (v[i] > kPi)
            v[i] -= 2 * kPi;
        else if (v[i] < -kPi)
            v[i] += 2 * kPi;
    }
}

void vecWrapAngles(osg::Vec3d& v) { vecWrapAngles(v.ptr()); }

osg::Vec3d vecNormalised(const osg::Vec3d& v)
{
    const double len = v.length();
    // Testing for zero first avoids a division that would give NaN components.
    return len == 0 ? osg::Vec3d() : v / len;
}
