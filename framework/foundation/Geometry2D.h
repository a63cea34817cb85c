#pragma once
// Free plane geometry on doubles and on Coord2D: headings (radians clockwise from
// north, +y), polar forms, angles between vectors, moves, clockwise rotations,
// interpolation and distances to segments and lines. Functions documented as
// returning a static point return one buffer per function, overwritten by its next
// call.

#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/DoublePoint.h"

// Headings
double geoHeading(double x1, double y1, double x2, double y2);  // equal points: pi/2
float geoHeading2f(const Coord3D& from, const Coord3D& to);     // x and y used
double geoHeadingTo2f(const Coord2D& from, float x, float y);
double geoHeadingBetween2f(const Coord2D& from, const Coord2D& to);

// Polar forms: a north, b east; the angle is the heading of the vector.
void geoToPolar(double a, double b, double& radius, double& angle);
double geoFromPolar(double radius, double heading, double& x, double& y);  // returns y

// Angles between vectors (0 for a zero vector)
float geoVectorAngle2f(const Coord2D& u, const Coord2D& v);
float geoAngleAt2f(const Coord2D& p, const Coord2D& q, const Coord2D& r);  // p-r against p-q
double geoSegmentsAngle(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2);

// Moves: below pi/2 the offset is (sin h, cos h) d, from pi/2 on (cos h', -sin h') d
// with h' = h - pi/2.
void geoMoveXY(double x, double y, double heading, double d, double& xOut, double& yOut);
Coord2D* geoMoveXYStatic(double x, double y, double heading, double d);
Coord2D* geoMovedPoint(const Coord2D& p, float heading, float d);

// Clockwise rotation by angle (radians) about (cx, cy), in single precision.
Coord2D* geoRotate2f(float cx, float cy, float angle, float x, float y);
Coord2D* geoRotateAbout2f(const Coord2D& centre, float angle, const Coord2D& point);
// Corners lower-left, lower-right, upper-right, upper-left, each turned about the centre.
void geoRectCorners2f(const Coord2D& centre, float width, float height, float angle, Coord2D& c0, Coord2D& c1,
                      Coord2D& c2, Coord2D& c3);

// Interpolation
Coord2D* geoLerp2f(const Coord2D& a, const Coord2D& b, float t);
Coord2D geoMidPoint2f(const Coord2D& a, const Coord2D& b);

// Lengths and distances
float geoLength2f(const Coord2D& v);
double geoDistanceToCircle2f(const Coord2D& p, const Coord2D& centre, double radius);
double geoDistPointSegment(double px, double py, double ax, double ay, double bx, double by);
double geoDistSqPointSegment(const Point2d& p, const Point2d& a, const Point2d& b);
double geoDistSqPointSegmentAt(double px, double py, const Point2d& a, const Point2d& b);
int geoProjectsOnSegment(double px, double py, double ax, double ay, double bx, double by);
Coord2D geoFootOnLine2f(const Coord2D& p, const Coord2D& a, const Coord2D& b);  // not clamped
float geoSegmentGap(const Point2d& p, const Point2d& s1, const Point2d& s2, const Point2d& g);
