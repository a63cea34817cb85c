#pragma once
// Free space geometry on doubles and on Coord3D: pitch and angles, moves, rotation
// about an axis, sampling, distances to lines, and planes (a x + b y + c z + d = 0).
// Functions documented as returning a static point return one buffer per function.

#include "foundation/Coord3D.h"
#include "foundation/DoublePoint.h"

struct Plane {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

// Pitch and angles
float geoPitch3f(const Coord3D& from, const Coord3D& to);
float geoVectorAngle3f(const Coord3D& u, const Coord3D& v);
float geoAngleAt3f(const Coord3D& p, const Coord3D& q, const Coord3D& r);  // p-r against p-q

// Moves (heading clockwise from north, pitch above the horizontal)
Coord3D* geoMove3f(const Coord3D& p, float heading, float pitch, float d);
void geoMove3d(double x, double y, double z, double heading, double pitch, double d, double& xOut, double& yOut,
               double& zOut);
Point3d* geoMove3dStatic(double x, double y, double z, double heading, double pitch, double d);

// v turned about axis (normalised here) by angle, right-handed, single precision.
void geoRotateAxis3f(Coord3D& out, const Coord3D& v, const Coord3D& axis, float angle);

// Interpolation and sampling
Coord3D* geoLerp3f(const Coord3D& a, const Coord3D& b, float t);
void geoToward3f(Coord3D& out, const Coord3D& p, const Coord3D& q);
// n points from p to q at equal steps; p repeated when p equals q.
void geoSampleSegment3f(const Coord3D& p, const Coord3D& q, int n, Coord3D* out);
// The same into malloc'd points that the caller frees; null for n <= 0.
Coord3D* geoSampleSegmentNew3f(const Coord3D& p, const Coord3D& q, int n);

// Lengths and distances
float geoLength3f(const Coord3D& v);
float geoDistance3f(const Coord3D& p, const Coord3D& q);
double geoDistPointLine3d(const Point3d& p, const Point3d& a, const Point3d& b);  // 999999999 for a = b

// Planes
void geoTriangleNormal3f(Coord3D& out, const Coord3D& p, const Coord3D& q, const Coord3D& r);
Plane* geoPlaneFromPoints3f(const Coord3D& p, const Coord3D& q, const Coord3D& r);
Plane* geoPlaneFromNormal3f(const Coord3D& p, const Coord3D& n);
// 1 with the meeting point in out, 0 when the line is parallel to the plane.
int geoLinePlane3f(const Coord3D& p, const Coord3D& q, const Plane& plane, Coord3D& out);
// The ray from p by heading and pitch; 0 when level (pitch 0) or starting at z = 0.
int geoRayPlane3f(const Coord3D& p, float heading, float pitch, const Plane& plane, Coord3D& out);
void geoProjectOnPlane3f(Coord3D& out, const Plane& plane, const Coord3D& p);
void geoProjectOnTrianglePlane3f(Coord3D& out, const Coord3D& p, const Coord3D& a, const Coord3D& b, const Coord3D& c);
