// What a zone and the zone manager compute from the geometry of their shapes.
#include <algorithm>
#include <cmath>

#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/Random.h"

namespace {
// Starting value of the nearest-distance searches. nearestShape accepts only distances below it,
// and distanceTo returns it unchanged for a zone without shapes.
constexpr float kFar = 1e9f;
}  // namespace

ShapeRep* ZoneRep::shapeContaining(const WCoord& point) const
{
    for (int i = 0; i < shapes.count; ++i)
        if (shapes.items[i]->contains(point))
            return shapes.items[i];
    return nullptr;
}

// The point is moved by distance toward the centroid of the shape under test, so each shape is
// asked about a different moved point. The first shape in list order that contains its own moved
// point wins, which need not be the closest one.
ShapeRep* ZoneRep::shapeNear(const WCoord& point, float distance) const
{
    for (int i = 0; i < shapes.count; ++i) {
        ShapeRep* shape = shapes.items[i];
        const WCoord moved = *point.projectToward(shape->centroid(), distance);
        if (shape->contains(moved))
            return shape;
    }
    return nullptr;
}

ShapeRep* ZoneRep::nearestShape(const WCoord& point) const
{
    ShapeRep* best = nullptr;
    float nearest = kFar;
    for (int i = 0; i < shapes.count; ++i) {
        const float d = shapes.items[i]->distanceTo(point);
        // The strict comparison lets the earlier shape win a tie. An empty zone leaves best null.
        if (d < nearest) {
            nearest = d;
            best = shapes.items[i];
        }
    }
    return best;
}

// Zero as soon as one shape contains the point, otherwise the smallest of the shapes' own
// distances.
float ZoneRep::distanceTo(const WCoord& point) const
{
    if (shapeContaining(point))
        return 0;
    float nearest = kFar;
    for (int i = 0; i < shapes.count; ++i)
        nearest = std::min(nearest, shapes.items[i]->distanceTo(point));
    return nearest;
}

// Plain mean of the shape centroids, not weighted by size: centroids at x 0, 10 and 50 give 20. An
// empty zone answers the origin, which also avoids dividing by zero.
WCoord ZoneRep::centre() const
{
    if (shapes.count == 0)
        return WCoord(0, 0, 0, 0);
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < shapes.count; ++i) {
        const WCoord c = shapes.items[i]->centroid();
        x += c.x;
        y += c.y;
        z += c.z;
    }
    return WCoord(x / shapes.count, y / shapes.count, z / shapes.count, 0);
}

// Shifts the shapes by one common offset, so their layout relative to each other stays. With the
// centre at (100, 50, 20) and a target of (130, 40, 5), mode 0 moves by (30, -10, -15), mode 1
// leaves the height alone, and mode 2 with altitude 50 raises by 30. Geodetic targets are made
// flat first, because the centre is in plane coordinates.
void ZoneRep::moveShapesBy(const WCoord& target, int heightMode, float altitude)
{
    const WCoord c = centre();
    WCoord to = target;
    if (to.ctype == 2)
        to.geoToFlat();
    const double dx = to.x - c.x, dy = to.y - c.y;
    float dz = 0;
    if (heightMode == 0)
        dz = static_cast<float>(to.z - c.z);
    else if (heightMode == 2)
        dz = static_cast<float>(altitude - c.z);
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->translate(dx, dy, dz);
}

void ZoneRep::moveTo(const WCoord& point) { moveShapesBy(point, 0, 0); }

void ZoneRep::moveTo2D(const WCoord& point) { moveShapesBy(point, 1, 0); }

void ZoneRep::moveToAltitude(const WCoord& point, float altitude) { moveShapesBy(point, 2, altitude); }

float ZoneRep::boundingRadius() const
{
    const WCoord c = centre();
    float best = 0;
    for (int i = 0; i < shapes.count; ++i) {
        const ShapeRep* shape = shapes.items[i];
        const float d = static_cast<float>(c.distanceTo(shape->center));
        // A segment reaches half its length from its middle.
        const float e = shape->type == Segment ? shape->extent() / 2.0f : shape->extent();
        // A shape 30 from the centre with reach 10 gives 40, and a segment 35 away with extent 20
        // gives 45, so the radius is 45.
        best = std::max(best, d + e);
    }
    return best;
}

WCoord ZoneRep::randomPoint() const
{
    // Without this test the modulo below would divide by zero. The draw is by list position, so a
    // small shape is picked as readily as a large one.
    if (shapes.count == 0)
        return WCoord(0, 0, 0, 0);
    const ShapeRep* shape = shapes.items[randNext() % shapes.count];
    return shape->randomPoint();
}

int ZoneRep::firstCrossing(const Coord2D& a, const Coord2D& b, Coord2D& out) const
{
    int found = 0;
    float best = kFar;
    for (int i = 0; i < shapes.count; ++i) {
        Coord2D hit;
        if (shapes.items[i]->edgeHit(a, b, hit))
            keepNearestHit(a, hit, found, best, out);
    }
    return found;
}

int ZoneRep::crosses(const Coord2D& a, const Coord2D& b) const
{
    for (int i = 0; i < shapes.count; ++i)
        if (shapes.items[i]->crossesSegment(a, b))
            return 1;
    return 0;
}

// ---- Over all zones --------------------------------------------------------------------

ShapeRep* ZoneMgr::shapeContaining(const WCoord& point) const
{
    for (int i = 0; i < features.count; ++i)
        if (ShapeRep* shape = static_cast<const ZoneRep*>(features.items[i])->shapeContaining(point))
            return shape;
    return nullptr;
}

ShapeRep* ZoneMgr::shapeNear(const WCoord& point, float distance) const
{
    for (int i = 0; i < features.count; ++i)
        if (ShapeRep* shape = static_cast<const ZoneRep*>(features.items[i])->shapeNear(point, distance))
            return shape;
    return nullptr;
}

// Each zone first reports its own nearest hit, and those hits then compete by their distance from
// a. Unlike crosses, this has to ask all zones before it can answer.
int ZoneMgr::firstCrossing(const Coord2D& a, const Coord2D& b, Coord2D& out) const
{
    int found = 0;
    float best = kFar;
    for (int i = 0; i < features.count; ++i) {
        Coord2D hit;
        if (static_cast<const ZoneRep*>(features.items[i])->firstCrossing(a, b, hit))
            keepNearestHit(a, hit, found, best, out);
    }
    return found;
}

int ZoneMgr::crosses(const Coord2D& a, const Coord2D& b) const
{
    for (int i = 0; i < features.count; ++i)
        if (static_cast<const ZoneRep*>(features.items[i])->crosses(a, b))
            return 1;
    return 0;
}
