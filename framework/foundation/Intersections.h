#pragma once
// Where things meet and what lies inside what: segment crossings and touches,
// lines, offset corridors, circle and sphere cuts, polygon, triangle, quad,
// rectangle and box containment, and the proximity tests of cursor picks.
// Functions documented as returning a static point return one buffer per function.

#include "foundation/Array.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/DoublePoint.h"

struct WCoord;

// Axis-aligned box and screen rectangle (top above bottom).
struct Box2f {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};
struct ScreenRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Segments and lines. Strict crossings: touching and collinear segments do not cross.
int geoSegmentsCross2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& xOut, double& yOut);
// points[0..3] are p1..p4; out is cleared first.
int geoSegmentsCross2f(const Coord2D* points, Coord2D& out);
// Closed segments meet. Orientations are truncated to integers (a pixel tolerance).
int geoSegmentsTouch2f(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4);
int geoLinesCross2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& xOut, double& yOut);
int geoLinesCross2f(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, Coord2D& out);
// Both ends moved by offset to the right of the direction a -> b.
void geoOffsetSegment(double ax, double ay, double bx, double by, double& axOut, double& ayOut, double& bxOut,
                      double& byOut, double offset);
int geoOffsetSegmentsCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                           double b2y, double offset, double& xOut, double& yOut);
int geoOffsetLinesCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x, double b2y,
                        double offset, double& xOut, double& yOut);
// A path vertex shifted by offset to the right; previous or next may be null.
void geoOffsetPathPoint(WCoord& out, const WCoord* previous, const WCoord& current, const WCoord* next, double offset);

// Circles and spheres: the line through p and q; 0, 1 or 2 points (not limited to
// the segment), out1 at the larger parameter.
int geoSegmentCircle2f(const Coord2D& p, const Coord2D& q, const Coord2D& centre, double radius, Coord2D& out1,
                       Coord2D& out2);
int geoSegmentSphere3f(const Coord3D& p, const Coord3D& q, const Coord3D& centre, float radius, Coord3D& out1,
                       Coord3D& out2);

// Containment, even-odd rule: a point on a lower edge is outside, on an upper edge inside.
int geoPolygonContains2f(int n, const Coord2D* points, const Coord2D& point);
int geoPolygonContainsW(int n, const WCoord* points, const WCoord& point);
int geoPolygonContains(const Array<Point2d>& points, const Point2d& point);
int geoPolygonContainsByRay2f(const Coord2D* points, int n, const Coord2D& point, const Box2f& box);
int geoPolygonConcave2f(int n, const Coord2D* points);
int geoPolygonConcave(const Array<Point2d>& points);
// Strict: edges and vertices are outside.
int geoInTriangle2f(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c);
int geoInTriangle2d(double px, double py, const Point2d& a, const Point2d& b, const Point2d& c);
int geoInQuad2f(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c, const Coord2D& d);
int geoInRotatedRect2f(const Coord2D& point, const Coord2D& centre, float width, float height, float angle);
int geoInBox2f(const Coord2D& point, const Box2f& box);
int geoInRect2f(const Coord2D& point, const ScreenRect& rect);
int geoInSpanBox2f(const Coord2D& a, const Coord2D& p, const Coord2D& b);

// Proximity
int geoNearSegment2f(const Coord2D& a, const Coord2D& b, const Coord2D& p, float r);
Coord2D* geoNearSegmentFoot2f();  // the clamped foot of the last geoNearSegment2f
int geoNearRect2f(const Coord2D& point, float r, const Coord2D& centre, float width, float height);
int geoNearRect2d(const Point2d& point, float r, const Point2d& centre, float width, float height);
int geoNearRectEdges2f(const Coord2D& point, const Coord2D& corner1, const Coord2D& corner2);
int geoNearRectEdgesInt(const Coord2D& point, int x1, int y1, int x2, int y2);
// a, or b when p is strictly farther from a than from b.
const Coord2D& geoNearer2f(const Coord2D& p, const Coord2D& a, const Coord2D& b);
