#pragma once
// Small operations on points of three doubles used by the cameras and the entities.

#include <osg/Vec3d>

// The point p moved by distance d along heading h (radians clockwise from +y) and
// pitch p (radians up): (x + sin h cos p d, y + cos h cos p d, z + sin p d). The result
// is one program-wide point that the next call overwrites: copy it before then.
const osg::Vec3d& vecMove(const osg::Vec3d& p, double heading, double pitch, double distance);

inline osg::Vec3d vecScale(const osg::Vec3d& v, double k) { return v * k; }
inline osg::Vec3d vecSub(const osg::Vec3d& a, const osg::Vec3d& b) { return a - b; }
inline osg::Vec3d vecAdd(const osg::Vec3d& a, const osg::Vec3d& b) { return a + b; }
inline void vecAddTo(osg::Vec3d& a, const osg::Vec3d& b) { a += b; }
inline double vecLength(const osg::Vec3d& v) { return v.length(); }

// Each component brought once into -pi .. pi by adding or taking 2 pi.
void vecWrapAngles(osg::Vec3d& v);
void vecWrapAngles(double v[3]);
// v / |v|; a zero vector stays zero.
osg::Vec3d vecNormalised(const osg::Vec3d& v);
