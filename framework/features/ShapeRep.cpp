/*
 * Implements the shape of a zone (circle, rectangle, polygon or segment): its record, hit and
 * containment tests, distances, edits, GUI messages and KML text. World coordinates are the
 * source; project and updatePolygon derive the screen positions, handles and bounding boxes from
 * them, so edits that move the shape end in one of the two. The ShapeData part holds plain
 * pointers to heap buffers, so copying it takes a fixed order: free the old buffers, assign the
 * fields, then let ownCopies duplicate what the pointers refer to. Polygon edits also leave a mark
 * in curPoint and selPoint that sendUpdate reads to decide what to report.
 */
#include "features/ShapeRep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/GlView.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TerrainLink.h"
#include "dbmodel/TextBuffer.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/KmlText.h"
#include "features/ZoneRep.h"
#include "foundation/Geometry2D.h"
#include "foundation/Intersections.h"
#include "foundation/Random.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {
// Stands for "no distance" in the queries and is the starting value for searches of a minimum.
constexpr float kFar = 1e9f;
// The scenario target of the shapes' mouse events.
constexpr int kMouseEventTarget = 7;

double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    return geoDistPointSegment(px, py, ax, ay, bx, by);
}

// The nearest crossing to a of a-b with the edge p-q so far.
void nearestCrossing(const Coord2D& a, const Coord2D& b, const Coord2D& p, const Coord2D& q, int& found, float& best,
                     Coord2D& out)
{
    const Coord2D quad[4] = {a, b, p, q};
    Coord2D hit;
    if (geoSegmentsCross2f(quad, hit))
        keepNearestHit(a, hit, found, best, out);
}
}  // namespace

// Compares squared distances from a, which order the same way and need no root. best means
// something only once found is set, so callers start with found 0. From (0,0), a hit at (3,4)
// gives 25 and a later one at (1,2) gives 5 and replaces it; on a tie the first hit stays.
void keepNearestHit(const Coord2D& a, const Coord2D& hit, int& found, float& best, Coord2D& out)
{
    const float dx = hit.x - a.x, dy = hit.y - a.y, d = dx * dx + dy * dy;
    if (!found || d < best) {
        best = d;
        out = hit;
    }
    found = 1;
}

ShapeRep::ShapeRep(ZoneRep* owner, double x, double y, double z, FeatureMgr* manager_)
    : VFeature(FT_Shape, nullptr, manager_), zone(owner)
{
    // Both centres start at the same point; project keeps rotCenter on the centroid unless rotMode
    // is 2.
    center = WCoord(x, y, z, 0);
    rotCenter = WCoord(x, y, z, 0);
}

ShapeRep::~ShapeRep() { freeShapeData(); }

void ShapeRep::freeShapeData()
{
    delete from;
    delete to;
    // The pointers are set to null so that a second call, such as the destructor after clear,
    // deletes nothing twice. The point counts are not touched here; load resets them itself.
    from = to = nullptr;
    delete[] points;
    delete[] screenPoints;
    points = nullptr;
    screenPoints = nullptr;
}

// Frees a record made by saveShapeData, the buffers before the record that points to them.
void deleteShapeData(ShapeData* record)
{
    if (!record)
        return;
    delete record->from;
    delete record->to;
    delete[] record->points;
    delete[] record->screenPoints;
    delete record;
}

void ShapeRep::clear()
{
    freeShapeData();
    VFeature::clear();
}

// Null when any link from the shape to a map is absent, so callers test the result before using
// it.
TerrainLink* ShapeRep::mapView() const { return manager && manager->scenario ? manager->scenario->terrain : nullptr; }

const char* ShapeRep::className() const
{
    switch (type) {
    case Circle: return "Circle";
    case Rectangle: return "Rectangle";
    case Polygon: return "Polygon";
    case Segment: return "Segment";
    default: return "ShapeRep";
    }
}

void ShapeRep::growPoints(int room)
{
    // The fresh array is zero-initialised and takes over at most room points. maxPoints is left
    // for the caller to set.
    auto* fresh = new WCoord[static_cast<std::size_t>(room > 0 ? room : 0)]();
    for (int i = 0; i < numPoints && i < room && points; ++i)
        fresh[i] = points[i];
    delete[] points;
    points = fresh;
}

// ---- Record ------------------------------------------------------------------------

int ShapeRep::load(FILE* file, int level, int version)
{
    // The object may already hold a shape, so its buffers go first; with the counts at 0, a
    // polygon read that fails below leaves no points behind.
    freeShapeData();
    numPoints = maxPoints = 0;
    if (std::fscanf(file, "%d\t%f\t%f\t%f\n", &type, &bottom, &top, &angle) != 4 || !center.read(file))
        return 0;
    // Records of level 192 and below have no rotation centre or mode; both members then keep their
    // present values.
    if (level > 192 && (!rotCenter.read(file) || std::fscanf(file, "%d\n", &rotMode) != 1))
        return 0;
    switch (type) {
    case Circle:
        if (std::fscanf(file, "%d\t%f\n", &volume, &radius) != 2)
            return 0;
        break;
    case Rectangle:
        if (std::fscanf(file, "%d\t%f\t%f\n", &volume, &width, &height) != 3)
            return 0;
        break;
    case Polygon: {
        // Both counts are checked against 0 and kMaxPoints before they are used.
        int n = 0, room = 0;
        if (std::fscanf(file, "%d\t%d\t%d\n", &volume, &n, &room) != 3 || n < 0 || room < 0 || n > kMaxPoints ||
            room > kMaxPoints)
            return 0;
        // The points are read before their room is made, so a count the input does not
        // hold allocates nothing.
        std::vector<WCoord> read;
        for (int i = 0; i < n; ++i) {
            WCoord p;
            if (std::feof(file) || !p.read(file))
                return 0;
            read.push_back(p);
        }
        // The larger number wins, so the points fit even when the record states too little room:
        // 12 points with room 10 get an array of 12.
        maxPoints = std::max(room, n);
        points = new WCoord[static_cast<std::size_t>(maxPoints)]();
        std::copy(read.begin(), read.end(), points);
        numPoints = n;
        // Runs after points and numPoints are set, since it reads both.
        updatePolygon();
        break;
    }
    case Segment:
        from = new WCoord;
        to = new WCoord;
        if (!from->read(file) || !to->read(file))
            return 0;
        break;
    default: break;
    }
    const int ok = VFeature::load(file, level, version);
    // Set after the base part is read, so the kind is FT_Shape whatever that read left in it.
    featureKind = FT_Shape;
    return ok;
}

// The field order has to match load. The rotation centre and mode are written every time, which is
// the layout load expects for levels above 192.
void ShapeRep::write(FILE* file)
{
    std::fprintf(file, "%d\t%f\t%f\t%f\n", type, bottom, top, angle);
    center.write(file);
    rotCenter.write(file);
    std::fprintf(file, "%d\n", rotMode);
    switch (type) {
    case Circle: std::fprintf(file, "%d\t%f\n", volume, radius); break;
    case Rectangle: std::fprintf(file, "%d\t%f\t%f\n", volume, width, height); break;
    case Polygon:
        // The room is saved beside the count, so a polygon can still take points by index up to
        // that room after loading.
        std::fprintf(file, "%d\t%d\t%d\n", volume, numPoints, maxPoints);
        for (int i = 0; i < numPoints; ++i)
            points[i].write(file);
        break;
    case Segment: {
        // A missing end is written as a default point, because load expects two points in every
        // segment record.
        const WCoord none;
        (from ? *from : none).write(file);
        (to ? *to : none).write(file);
        break;
    }
    default: break;
    }
    VFeature::write(file);
}

void ShapeRep::afterLoad()
{
    VFeature::afterLoad();
    // In rotMode 2 a stored angle is dropped on loading.
    if (rotMode == 2)
        angle = 0;
    if (type == Polygon)
        updatePolygon();
    project();
}

// ---- Screen ------------------------------------------------------------------------

void ShapeRep::project()
{
    // Without a map nothing changes here, the world-side rotCenter included.
    TerrainLink* map = mapView();
    if (!map)
        return;
    map->toScreenXY(center.x, center.y, &screenX, &screenY);
    map->toScreenXY(rotCenter.x, rotCenter.y, &rotScreenX, &rotScreenY);
    if (type == Rectangle) {
        const TerrainViewValues v = map->viewValues();
        // p converts world lengths to pixels. With p 0.5 and a width of 200, a is 100 and the
        // first handle sits 50 pixels from the centre, turned by the shape's angle.
        const float p = v.scale * v.zoom * v.yFactor;
        const int a = static_cast<int>(p * width), b = static_cast<int>(p * height);
        const float scaleOfZone = zone ? zone->mapScale : 1.0f;
        handles[0] = *geoRotate2f(screenX, screenY, angle, screenX + static_cast<float>(a / 2), screenY);
        handles[1] = *geoRotate2f(screenX, screenY, angle, screenX, screenY + static_cast<float>(b / 2));
        // The third handle lies on the same line as the second, 50 pixels further out, scaled by
        // the zone's map scale.
        handles[2] =
            *geoRotate2f(screenX, screenY, angle, screenX, screenY + (static_cast<float>(b / 2) + scaleOfZone * 50.0f));
    } else if (type == Polygon) {
        updatePolygon();
    }
    if (rotMode != 2)
        rotCenter = centroid();
}

// Rebuilds what is derived from the polygon's points: screen points, concave flag and both
// bounding boxes. It has to run after any change to points or numPoints, since screenHit walks
// screenPoints by numPoints. Without a map the old derived values stay.
void ShapeRep::updatePolygon()
{
    TerrainLink* map = mapView();
    if (type != Polygon || !map)
        return;
    // Dropped before the test below, so an empty polygon ends with a null array and not with old
    // screen points.
    delete[] screenPoints;
    screenPoints = nullptr;
    if (numPoints <= 0 || !points)
        return;
    screenPoints = new Coord2D[static_cast<std::size_t>(numPoints)];
    for (int i = 0; i < numPoints; ++i)
        screenPoints[i] = map->toScreen(points[i].x, points[i].y);
    // Fewer than three points make no polygon, so the flag is then 0.
    concave = numPoints >= 3 ? geoPolygonConcave2f(numPoints, screenPoints) : 0;
    // The boxes start inside out, so the first point sets both ends of each.
    screenMinX = minX = kFar;
    screenMinY = minY = kFar;
    screenMaxX = maxX = -kFar;
    screenMaxY = maxY = -kFar;
    for (int i = 0; i < numPoints; ++i) {
        const Coord2D& s = screenPoints[i];
        if (s.x > screenMaxX)
            screenMaxX = s.x;
        if (s.x < screenMinX)
            screenMinX = s.x;
        if (s.y > screenMaxY)
            screenMaxY = s.y;
        if (s.y < screenMinY)
            screenMinY = s.y;
        const float x = static_cast<float>(points[i].x), y = static_cast<float>(points[i].y);
        if (x > maxX)
            maxX = x;
        if (x < minX)
            minX = x;
        if (y > maxY)
            maxY = y;
        if (y < minY)
            minY = y;
    }
}

// Works in whole pixels around the truncated screen centre, so it depends on project having run
// since the last move or view change.
int ShapeRep::screenHit(const Coord2D& pos) const
{
    TerrainLink* map = mapView();
    const float sx = static_cast<float>(static_cast<int>(screenX)), sy = static_cast<float>(static_cast<int>(screenY));
    TerrainViewValues v;
    if (map)
        v = map->viewValues();
    const float p = v.scale * v.zoom * v.yFactor;
    switch (type) {
    case Circle: {
        const float d = std::sqrt((pos.x - sx) * (pos.x - sx) + (pos.y - sy) * (pos.y - sy));
        // Both sides are truncated before comparing: 9.9 against 10.2 compares 9 with 10 and hits,
        // while 10.1 against 10.9 compares 10 with 10 and misses.
        return static_cast<int>(d) < static_cast<int>(p * radius) ? 1 : 0;
    }
    case Rectangle: {
        // Turning the mouse point back by the angle allows a test against an upright rectangle.
        // Points on the border are outside.
        const Coord2D r = *geoRotate2f(sx, sy, -angle, pos.x, pos.y);
        const float hw = static_cast<float>(static_cast<int>(width * 0.5f * p));
        const float hh = static_cast<float>(static_cast<int>(height * 0.5f * p));
        return r.x > sx - hw && r.x < sx + hw && r.y > sy - hh && r.y < sy + hh ? 1 : 0;
    }
    case Polygon: {
        if (!screenPoints || numPoints < 3)
            return 0;
        // The bounding box rejects most far points before the edges are walked.
        if (!(pos.x > screenMinX && pos.x < screenMaxX && pos.y > screenMinY && pos.y < screenMaxY))
            return 0;
        // The ray runs right to 50 pixels beyond the rightmost point, so its far end is outside;
        // an odd number of crossings then means the start is inside.
        const Coord2D far{screenMaxX + 50.0f, pos.y};
        int crossings = 0;
        for (int i = 0; i < numPoints; ++i) {
            const Coord2D quad[4] = {pos, far, screenPoints[i], screenPoints[(i + 1) % numPoints]};
            Coord2D hit;
            crossings += geoSegmentsCross2f(quad, hit);
        }
        return crossings % 2;
    }
    case Segment: {
        if (!map || !from || !to)
            return 0;
        float ax = 0, ay = 0, bx = 0, by = 0;
        // The ends are projected here on each test, since no screen position is stored for them.
        map->toScreenXY(from->x, from->y, &ax, &ay);
        map->toScreenXY(to->x, to->y, &bx, &by);
        const double d = segmentDistance(pos.x, pos.y, static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
                                         static_cast<int>(by));
        // The line can be picked within 5 pixels.
        return d < 5.0 ? 1 : 0;
    }
    default: return 0;
    }
}

// ---- Queries -----------------------------------------------------------------------

int ShapeRep::contains(const WCoord& point) const
{
    // volume selects the test: 0 ignores height, 1 also wants z within bottom and top, limits
    // included, and 2, for circles only, measures with distanceTo and has no height limit.
    const bool inHeight = point.z >= bottom && point.z <= top;
    switch (type) {
    case Circle:
        if (volume == 0)
            return center.distance(point) < radius ? 1 : 0;
        if (volume == 1)
            return center.distance(point) < radius && inHeight ? 1 : 0;
        if (volume == 2)
            return center.distanceTo(point) < radius ? 1 : 0;
        return 0;
    case Rectangle: {
        if (volume != 0 && volume != 1)
            return 0;
        Point2d p{point.x, point.y};
        // The point is turned against the shape's angle, so the sides can be compared along x and
        // y.
        if (angle != 0)
            rotateAbout2D(p, center.x, center.y, -angle);
        const bool inside = std::fabs(p.x - center.x) < width / 2.0 && std::fabs(p.y - center.y) < height / 2.0;
        return inside && (volume == 0 || inHeight) ? 1 : 0;
    }
    case Polygon: {
        if ((volume == 1 && !inHeight) || (volume != 0 && volume != 1) || numPoints < 3 || !points)
            return 0;
        // Crossing count of the ray to +x.
        const double px = point.x, py = point.y;
        int inside = 0;
        // j trails i and starts at the last point, so the closing edge is tested without the first
        // point being stored twice.
        for (int i = 0, j = numPoints - 1; i < numPoints; j = i++) {
            const double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
            // An edge counts when exactly one end lies above py, so a corner shared by two edges
            // is not counted twice and a level edge never reaches the division. For the edge
            // (0,0)-(4,4) and the point (1,2) the crossing is at x 2; 1 is less, so the state
            // flips.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside ^= 1;
        }
        return inside;
    }
    // A segment contains no point, which lets distanceTo measure it even for points on the line.
    default: return 0;
    }
}

float ShapeRep::distanceTo(const WCoord& point) const
{
    // Inside counts as 0, so the cases below deal with points outside.
    if (contains(point))
        return 0;
    switch (type) {
    case Circle: {
        if (volume == 0)
            return static_cast<float>(center.distance(WCoord(point.x, point.y, point.z, point.ctype)) - radius);
        if (volume == 2)
            return static_cast<float>(center.distanceTo(point) - radius);
        // Outside a cylinder: how far beside it and how far above or below it.
        const double beside = std::max(0.0, center.distance(point) - radius);
        double dz = 0;
        if (point.z > top)
            dz = point.z - top;
        else if (point.z < bottom)
            dz = bottom - point.z;
        // A point 3 beside the wall and 4 above the top is 5 away. Directly above, beside is 0 and
        // the height alone counts.
        return static_cast<float>(std::sqrt(beside * beside + dz * dz));
    }
    case Rectangle: {
        Coord2D c[4];
        geoRectCorners2f(Coord2D{static_cast<float>(center.x), static_cast<float>(center.y)}, width, height, angle,
                         c[0], c[1], c[2], c[3]);
        // The nearest of the four sides, measured in x and y; height has no part in it.
        double best = kFar;
        for (int i = 0; i < 4; ++i) {
            const Coord2D& a = c[i];
            const Coord2D& b = c[(i + 1) % 4];
            best = std::min(best, segmentDistance(point.x, point.y, a.x, a.y, b.x, b.y));
        }
        return static_cast<float>(best);
    }
    case Polygon: {
        double best = kFar;
        // The index wraps, so the side from the last point to the first is measured too.
        for (int i = 0; i < numPoints; ++i) {
            const WCoord& a = points[i];
            const WCoord& b = points[(i + 1) % numPoints];
            best = std::min(best, segmentDistance(point.x, point.y, a.x, a.y, b.x, b.y));
        }
        return static_cast<float>(best);
    }
    case Segment:
        if (!from || !to)
            return kFar;
        return static_cast<float>(segmentDistance(point.x, point.y, from->x, from->y, to->x, to->y));
    default: return kFar;
    }
}

// Height is left out: one branch gives both points the same z, the other uses x and y alone.
float ShapeRep::distanceFromCenter(const WCoord& point) const
{
    const WCoord c = centroid();
    if (point.ctype == 2)
        return static_cast<float>(WCoord(point.x, point.y, point.z, 2).geoDistanceTo(WCoord(c.x, c.y, point.z, 2)));
    return static_cast<float>(std::hypot(point.x - c.x, point.y - c.y));
}

// The measure differs by type: a circle gives its radius, but a rectangle its full longer side, so
// 30 by 80 gives 80 and not 40.
float ShapeRep::extent() const
{
    switch (type) {
    case Circle: return radius;
    case Rectangle: return std::max(width, height);
    case Polygon: {
        double best = 0;
        for (int i = 0; i < numPoints; ++i)
            best = std::max(best, center.ctype == 2 ? center.geoDistanceTo(points[i]) : center.distanceTo(points[i]));
        return static_cast<float>(best);
    }
    case Segment:
        if (!from || !to)
            return 0;
        return static_cast<float>(from->ctype == 2 ? from->geoDistanceTo(*to) : from->distanceTo(*to));
    default: return 0;
    }
}

// For a polygon this is the mean of its corner points, not the centre of its area, so crowded
// points pull it their way: (0,0), (4,0), (4,2) and (4,4) give (3,1.5).
WCoord ShapeRep::centroid() const
{
    switch (type) {
    case Circle:
    case Rectangle: return center;
    case Polygon: {
        // An empty polygon falls back to center, which also keeps the division below away from 0.
        if (numPoints <= 0 || !points)
            return center;
        double x = 0, y = 0, z = 0;
        for (int i = 0; i < numPoints; ++i) {
            x += points[i].x;
            y += points[i].y;
            z += points[i].z;
        }
        return WCoord(x / numPoints, y / numPoints, z / numPoints, 0);
    }
    case Segment: {
        WCoord mid;
        if (from && to)
            mid.setMidPoint(*from, *to);
        return mid;
    }
    default: return WCoord(0, 0, 0, 0);
    }
}

// Fills x and y of both corners and leaves their z as the caller had it. The result is 1 for every
// type.
int ShapeRep::bounds(WCoord& low, WCoord& high) const
{
    auto take = [&](double x, double y) {
        low.x = std::min(low.x, x);
        low.y = std::min(low.y, y);
        high.x = std::max(high.x, x);
        high.y = std::max(high.y, y);
    };
    // The box starts at the centroid, so an empty polygon or a segment without ends yields a box
    // of no size. For a polygon with points the mean lies among them and does not widen the box.
    const WCoord c = centroid();
    low.x = high.x = c.x;
    low.y = high.y = c.y;
    switch (type) {
    case Circle:
        low.x = center.x - radius;
        high.x = center.x + radius;
        low.y = center.y - radius;
        high.y = center.y + radius;
        break;
    case Rectangle: {
        Coord2D k[4];
        // The turned corners are used, so the box encloses the rectangle at its present angle.
        geoRectCorners2f(Coord2D{static_cast<float>(center.x), static_cast<float>(center.y)}, width, height, angle,
                         k[0], k[1], k[2], k[3]);
        low.x = high.x = k[0].x;
        low.y = high.y = k[0].y;
        for (const Coord2D& corner : k)
            take(corner.x, corner.y);
        break;
    }
    case Polygon:
        for (int i = 0; i < numPoints; ++i)
            take(points[i].x, points[i].y);
        break;
    case Segment:
        if (from && to) {
            low.x = high.x = from->x;
            low.y = high.y = from->y;
            take(to->x, to->y);
        }
        break;
    default: break;
    }
    return 1;
}

// Draws points in the bounding box until one lies in the shape. A circle fills about 78 percent of
// its box, so a few tries normally do; a very thin shape may use up all 50 and then gives the
// centroid.
WCoord ShapeRep::randomPoint() const
{
    if (type == Segment) {
        if (!from || !to)
            return centroid();
        // The random number is scaled to 0 to 1 and picks a place along the line.
        return *from->lerp(*to, static_cast<float>(randNext()) / static_cast<float>(kRandMax));
    }
    WCoord low, high;
    bounds(low, high);
    for (int i = 0; i < 50; ++i) {
        const double r1 = static_cast<double>(randNext()) / kRandMax, r2 = static_cast<double>(randNext()) / kRandMax;
        // Candidates have z 0, so a shape of volume 1 accepts them only when its height range
        // includes 0.
        const WCoord p(r1 * (high.x - low.x) + low.x, r2 * (high.y - low.y) + low.y, 0, 0);
        if (contains(p))
            return p;
    }
    return centroid();
}

// Finds where the path from a to b meets the shape's border, choosing the crossing nearest to a.
// out is written only when the result is not 0.
int ShapeRep::edgeHit(const Coord2D& a, const Coord2D& b, Coord2D& out) const
{
    int found = 0;
    float best = 0;
    switch (type) {
    case Circle: {
        const Coord2D c{static_cast<float>(center.x), static_cast<float>(center.y)};
        // A line that stays at least a radius from the centre cannot cut the circle; one that just
        // touches it counts as a miss.
        if (segmentDistance(c.x, c.y, a.x, a.y, b.x, b.y) >= radius)
            return 0;
        Coord2D p1, p2;
        const int n = geoSegmentCircle2f(a, b, c, radius, p1, p2);
        if (n <= 0)
            return 0;
        // With two crossings the one closer to a is the entry point.
        out = n == 1 ? p1 : geoNearer2f(a, p2, p1);
        return 1;
    }
    case Rectangle: {
        Coord2D k[4];
        const float hw = width / 2, hh = height / 2;
        const float sx[4] = {-hw, hw, hw, -hw}, sy[4] = {-hh, -hh, hh, hh};
        for (int i = 0; i < 4; ++i) {
            // Corners are turned about the origin and then moved to the centre. They run around
            // the rectangle in order, so neighbours in k share a side.
            k[i] = *geoRotate2f(0, 0, angle, sx[i], sy[i]);
            k[i].x += static_cast<float>(center.x);
            k[i].y += static_cast<float>(center.y);
        }
        nearestCrossing(a, b, k[0], k[1], found, best, out);
        nearestCrossing(a, b, k[1], k[2], found, best, out);
        nearestCrossing(a, b, k[2], k[3], found, best, out);
        nearestCrossing(a, b, k[0], k[3], found, best, out);
        return found;
    }
    case Polygon:
        if (numPoints < 2 || !points)
            return 0;
        for (int i = 0; i + 1 < numPoints; ++i) {
            const Coord2D p{static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
            const Coord2D q{static_cast<float>(points[i + 1].x), static_cast<float>(points[i + 1].y)};
            nearestCrossing(a, b, p, q, found, best, out);
        }
        return found;
    default: return 0;
    }
}

int ShapeRep::crossesSegment(const Coord2D& a, const Coord2D& b) const
{
    // For a circle a line lying wholly inside counts as crossing, since it is nearer to the centre
    // than the radius. Rectangles and polygons need a real cut through the border.
    if (type == Circle)
        return segmentDistance(center.x, center.y, a.x, a.y, b.x, b.y) < radius ? 1 : 0;
    if (type != Rectangle && type != Polygon)
        return 0;
    Coord2D ignored;
    return edgeHit(a, b, ignored);
}

// ---- Edits -------------------------------------------------------------------------

void ShapeRep::setCenter(const WCoord& point)
{
    // Shapes keep coordinates of type 0, so a point of type 2 is converted on a copy first.
    WCoord c = point;
    if (c.ctype == 2)
        c.convertTo(0);
    if (type == Polygon && numPoints > 0 && points) {
        // The points move by the difference between the new centre and their present mean: from
        // (2,1) to (5,5) each gets 3 and 4 added. Their z stays.
        const WCoord mean = centroid();
        for (int i = 0; i < numPoints; ++i) {
            points[i].x += c.x - mean.x;
            points[i].y += c.y - mean.y;
        }
        // -99 marks that the whole polygon moved. sendUpdate then reports the new centre in place
        // of a single point.
        curPoint = -99;
    }
    center = c;
    if (type == Polygon)
        updatePolygon();
    project();
}

void ShapeRep::setCenterXYZ(int ctype, double x, double y, double z) { setCenter(WCoord(x, y, z, ctype)); }

void ShapeRep::moveBy(double dx, double dy)
{
    // A fixed shape stays where it is, though its screen position is still refreshed.
    if (!fixed) {
        center.x += dx;
        center.y += dy;
        if (type == Polygon) {
            for (int i = 0; i < numPoints; ++i) {
                points[i].x += dx;
                points[i].y += dy;
            }
            curPoint = -99;
            updatePolygon();
        }
    }
    project();
}

// Moves the shape in all three axes, rotation centre included, and does not look at fixed.
void ShapeRep::translate(double dx, double dy, double dz)
{
    for (WCoord* c : {&center, &rotCenter}) {
        c->x += dx;
        c->y += dy;
        c->z += dz;
    }
    if (type == Polygon) {
        for (int i = 0; i < numPoints; ++i) {
            points[i].x += dx;
            points[i].y += dy;
            points[i].z += dz;
        }
        // Taken anew from the moved points, so center agrees with their mean.
        center = centroid();
        curPoint = -99;
    } else if (type == Segment) {
        for (WCoord* c : {from, to})
            if (c) {
                c->x += dx;
                c->y += dy;
                c->z += dz;
            }
    }
    project();
}

void ShapeRep::setType(int newType)
{
    // A polygon keeps its type for good, because its points have no counterpart in the other
    // types.
    if (newType == type || type == Polygon)
        return;
    // Only a segment uses from and to, so they are freed when the type changes away from it.
    if (type == Segment) {
        delete from;
        delete to;
        from = to = nullptr;
        volume = 0;
    }
    TerrainLink* map = mapView();
    // A new segment runs diagonally through the screen centre, 10 pixels to each side. Without a
    // map both ends stay default points.
    if (newType == Segment) {
        from = new WCoord;
        to = new WCoord;
        if (map) {
            *from = map->screenToWorld(static_cast<int>(screenX - 10), static_cast<int>(screenY + 10), 0);
            *to = map->screenToWorld(static_cast<int>(screenX + 10), static_cast<int>(screenY - 10), 0);
        }
        from->z = to->z = 0;
    } else if (map && newType == Circle) {
        // A starting size of a twentieth of the view keeps the shape visible at any zoom: a view
        // 4000 wide gives a radius of 200.
        radius = map->viewValues().width / 20.0f;
    } else if (map && newType == Rectangle) {
        width = map->viewValues().width / 20.0f;
        height = map->viewValues().height / 20.0f;
    }
    type = newType;
}

void ShapeRep::initPoints()
{
    delete[] points;
    numPoints = 0;
    // Room for ten to start with; addPoint extends it by ten at a time.
    maxPoints = 10;
    points = new WCoord[10]();
}

void ShapeRep::addPoint(const WCoord& point)
{
    // At the limit further points are ignored without a sign to the caller.
    if (numPoints >= kMaxPoints)
        return;
    ++numPoints;
    if (numPoints > maxPoints || !points) {
        maxPoints = std::max(maxPoints + 10, numPoints);
        // growPoints copies numPoints entries from the old array, which does not hold the new one
        // yet, so the count is lowered around the call. With 10 points in room for 10, the room
        // becomes 20 and 10 points are copied.
        const int held = numPoints - 1;
        numPoints = held;
        growPoints(maxPoints);
        numPoints = held + 1;
    }
    points[numPoints - 1] = WCoord(point.x, point.y, point.z, 0);
    // selPoint counts from 1, with 0 for none, while curPoint is a plain index.
    selPoint = numPoints;
    curPoint = numPoints - 1;
    center = centroid();
    updatePolygon();
    setSelected(1);
}

// Returns 0 when the shape is no polygon or is down to its last point. An index out of range
// changes nothing and still returns 1.
int ShapeRep::removePoint(int index)
{
    if (type != Polygon || numPoints <= 1)
        return 0;
    if (index < 0 || index >= numPoints)
        return 1;
    for (int i = index; i + 1 < numPoints; ++i)
        points[i] = points[i + 1];
    --numPoints;
    updatePolygon();
    return 1;
}

int ShapeRep::setPoint(int index, const WCoord& point)
{
    if (index < 0 || index >= numPoints || !points)
        return 0;
    // The same pairing as in addPoint: index 3 gives selPoint 4.
    curPoint = index;
    selPoint = index + 1;
    points[index] = WCoord(point.x, point.y, point.z, 0);
    center = centroid();
    updatePolygon();
    setSelected(1);
    return 1;
}

// Called after a plain assignment from source, when the pointers still refer to source's buffers.
// They are overwritten without a delete because source owns them; the shape's own buffers must
// have been freed before the assignment.
void ShapeRep::ownCopies(const ShapeData& source)
{
    points = nullptr;
    screenPoints = nullptr;
    from = to = nullptr;
    if (source.points && source.maxPoints > 0) {
        points = new WCoord[static_cast<std::size_t>(source.maxPoints)]();
        // The smaller of count and room is copied, so the new array is not overrun.
        std::copy(source.points, source.points + std::min(source.numPoints, source.maxPoints), points);
    }
    if (source.from)
        from = new WCoord(*source.from);
    if (source.to)
        to = new WCoord(*source.to);
}

// Takes an independent snapshot for restoreShapeData. The caller owns it and releases it with
// deleteShapeData.
ShapeData* ShapeRep::saveShapeData() const
{
    auto* record = new ShapeData(static_cast<const ShapeData&>(*this));
    // The assignment above copied the shape's pointers; they are cleared so the record does not
    // share buffers with the shape. screenPoints stays null, since updatePolygon rebuilds it on
    // restoring.
    record->points = nullptr;
    record->screenPoints = nullptr;
    record->from = record->to = nullptr;
    if (points && maxPoints > 0) {
        record->points = new WCoord[static_cast<std::size_t>(maxPoints)]();
        std::copy(points, points + std::min(numPoints, maxPoints), record->points);
    }
    if (from)
        record->from = new WCoord(*from);
    if (to)
        record->to = new WCoord(*to);
    return record;
}

void ShapeRep::restoreShapeData(const ShapeData* record)
{
    if (!record)
        return;
    // The old buffers go before the assignment overwrites the only pointers to them. The record
    // keeps its own buffers and can be restored again.
    freeShapeData();
    static_cast<ShapeData&>(*this) = *record;
    ownCopies(*record);
    updatePolygon();
}

void ShapeRep::copyTo(VFeature* dest) const
{
    auto* to_ = dynamic_cast<ShapeRep*>(dest);
    // Copying onto itself would free the buffers about to be copied, so it is refused along with
    // features that are not shapes.
    if (!to_ || to_ == this)
        return;
    copyBaseFields(to_);
    to_->freeShapeData();
    static_cast<ShapeData&>(*to_) = static_cast<const ShapeData&>(*this);
    for (int i = 0; i < 3; ++i)
        to_->handles[i] = handles[i];
    to_->grabDX = grabDX;
    to_->grabDY = grabDY;
    to_->zone = zone;
    to_->curPoint = curPoint;
    VFeature::copyTo(to_);
    // Until this line the target shares its pointers with this shape; from here on it has its own
    // buffers.
    to_->ownCopies(*this);
    to_->updatePolygon();
}

ShapeRep* ShapeRep::cloneInto(ZoneRep* owner, float dx, float dy) const
{
    auto* copy = new ShapeRep(owner, 0, 0, 0, manager);
    copyTo(copy);
    // copyTo brought the source's zone along, so the new owner is set afterwards.
    copy->zone = owner;
    float k = 1.0f;
    if (TerrainLink* map = mapView()) {
        const TerrainViewValues v = map->viewValues();
        // dx and dy are in pixels and are divided by k for world units: with k 0.5, 20 pixels
        // become 40 units. dy is subtracted because screen y runs against map y.
        k = v.scale * v.zoom;
    }
    if (k == 0)
        k = 1.0f;
    const WCoord moved(static_cast<float>(center.x + dx / k), static_cast<float>(center.y - dy / k), center.z,
                       center.ctype);
    // For a polygon this also shifts the copied points, so the offset needs no separate step.
    copy->setCenter(moved);
    copy->project();
    return copy;
}

VFeature* ShapeRep::cloneAt(float dx, float dy)
{
    ShapeRep* copy = cloneInto(zone, dx, dy);
    if (zone) {
        // The name is chosen before the copy joins the zone's shapes, so the copy does not clash
        // with itself.
        copy->setName(zone->uniqueShapeName(name));
        if (!zone->shapes.contains(copy))
            zone->shapes.add(copy);
    }
    return copy;
}

// Adds a quarter turn and brings the sum back to between -pi and pi: 3.0 becomes 4.57 and then
// -1.71. One full turn at most is corrected, so angles within a turn of 0 come out in range.
float ShapeRep::normalHeading(float a)
{
    constexpr float kTwoPi = 6.28318530717958647692f, kPiF = 3.14159265358979323846f;
    float h = a + kPiF / 2;
    if (h > kPiF)
        h -= kTwoPi;
    else if (h < -kPiF)
        h += kTwoPi;
    return h;
}

// ---- Editing on the map --------------------------------------------------------------

VFeature* ShapeRep::hitTest(const Coord2D& position)
{
    // The edit state is reset on every test, whether or not the shape is hit.
    editState = 0;
    return screenHit(position) ? this : nullptr;
}

void ShapeRep::raiseMouseEvent(const char* suffix)
{
    // Events are raised only for zones that ask for them and while a scenario is current;
    // otherwise the call has no effect.
    if (!zone || !zone->mouseEvents)
        return;
    ControllerLink* controller = runContext().controller;
    Ov_Scenario* scenario = controller ? controller->currentScenario : nullptr;
    if (!scenario)
        return;
    // The event text is the shape's name and the action, such as "Gate:Down" for a shape named
    // Gate.
    const std::string text = std::string(name) + suffix;
    auto* event = new Ov_Event();
    event->parse(text.c_str());
    event->value.set(kValueBorrowed, this);
    scenario->receiveEvent(event, kMouseEventTarget);
    event->release();
}

void ShapeRep::mouseDown(const Coord2D& pos)
{
    // The offset from the centre in whole pixels to the mouse, taken anew on each press and move.
    grabDX = pos.x - static_cast<float>(static_cast<int>(screenX));
    grabDY = pos.y - static_cast<float>(static_cast<int>(screenY));
    raiseMouseEvent(":Down");
}

void ShapeRep::mouseMove(const Coord2D& pos)
{
    grabDX = pos.x - static_cast<float>(static_cast<int>(screenX));
    grabDY = pos.y - static_cast<float>(static_cast<int>(screenY));
    raiseMouseEvent(":Move");
}

void ShapeRep::mouseUp() { raiseMouseEvent(":Up"); }

int ShapeRep::endDrag(float, float)
{
    const bool zoneCreating = zone && zone->creating;
    if (type == Polygon)
        updatePolygon();
    if (!zoneCreating)
        selPoint = curPoint > 0 ? curPoint : 0;
    if (curPoint != 0 && !zoneCreating)
        sendUpdate(FeatureMessage::Changed);
    // Cleared after sendUpdate, which tests it for -99 to tell a move of the whole polygon from
    // the change of one point.
    curPoint = 0;
    editState = 0;
    return 0;
}

void ShapeRep::setSelected(int flag)
{
    selected = static_cast<int16_t>(flag);
    // Selecting touches this shape alone; deselecting also clears the zone's mark, except while
    // the zone is being created.
    if (flag)
        return;
    if (zone && !zone->creating)
        zone->selected = 0;
    if (type == Polygon && !creating)
        selPoint = 0;
}

// ---- GUI messages --------------------------------------------------------------------

void ShapeRep::sendUpdate(int code)
{
    FeatureMessage m;
    m.id = id;
    // The message is addressed by the zone's kind and name; the shape's own name goes at the end
    // of the text for most layouts.
    m.featureKind = zone ? zone->featureKind : FT_SZone;
    m.subKind = type;
    m.managerKind = manager ? manager->kind : 0;
    m.code = code;
    m.setName(zone ? zone->name : "");
    m.x = static_cast<float>(center.x);
    m.y = static_cast<float>(center.y);
    m.z = static_cast<float>(center.z);
    char text[FeatureMessage::kTextSize] = {};
    // The fields are separated by tabs, and their order is the one updateFromGui scans for the
    // same type, so a change to one needs the same change to the other.
    switch (type) {
    case Circle: std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%s", top, bottom, radius, name); break;
    case Rectangle:
        std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", top, bottom, angle, width, height, name);
        break;
    case Segment: {
        const WCoord none;
        const WCoord& a = from ? *from : none;
        const WCoord& b = to ? *to : none;
        std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", a.x, a.y, a.z, b.x, b.y, b.z, name);
        break;
    }
    case Polygon:
        if (code == FeatureMessage::Changed && curPoint == -99) {
            std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", -99, center.x, center.y, center.z);
        } else if (code == FeatureMessage::Changed) {
            // With no point selected the index is -1 and a default point is sent; updateFromGui
            // sets no point for that index.
            const int index = selPoint - 1;
            const WCoord p = index >= 0 && index < numPoints && points ? points[index] : WCoord();
            std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", index, p.x, p.y, p.z);
        } else {
            // Codes other than Changed announce the polygon itself: its room, not its point count,
            // then heights and name.
            std::snprintf(text, sizeof text, "%d\t%f\t%f\t%s", maxPoints, top, bottom, name);
        }
        break;
    default: break;
    }
    m.setText(text);
    post("_UpdateFea", m);
}

void ShapeRep::updateFromGui(const FeatureMessage& m)
{
    char newName[FeatureMessage::kTextSize] = {};
    switch (type) {
    case Circle:
        std::sscanf(m.text, "%f\t%f\t%f\t%127s", &top, &bottom, &radius, newName);
        // Equal heights mean a flat shape without a height test; differing ones give volume 1.
        // Volume 2 is not set from here.
        volume = top != bottom ? 1 : 0;
        center.x = m.x;
        center.y = m.y;
        center.z = m.z;
        break;
    case Rectangle:
        std::sscanf(m.text, "%f\t%f\t%f\t%f\t%f\t%127s", &top, &bottom, &angle, &width, &height, newName);
        volume = top != bottom ? 1 : 0;
        center.x = m.x;
        center.y = m.y;
        center.z = m.z;
        break;
    case Segment:
        // The scan below writes straight into both ends, so they have to exist first.
        if (!from)
            from = new WCoord;
        if (!to)
            to = new WCoord;
        std::sscanf(m.text, "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%127s", &from->x, &from->y, &from->z, &to->x, &to->y, &to->z,
                    newName);
        center = centroid();
        break;
    case Polygon:
        if (m.code == FeatureMessage::PolygonPointRemoved) {
            int index = -1;
            // The text holds just the index. The last remaining point is kept.
            if (std::sscanf(m.text, "%d", &index) == 1 && numPoints > 1 && index >= 0 && index < numPoints)
                removePoint(index);
        } else if (m.code != FeatureMessage::Created && maxPoints != 0) {
            // A polygon that already has room takes one point per message. A Created message, or a
            // polygon without room, goes to the last branch, which sets the room up.
            int index = 0;
            double x = 0, y = 0, z = 0;
            if (std::sscanf(m.text, "%d\t%lf\t%lf\t%lf", &index, &x, &y, &z) != 4)
                break;
            if (FILE* log = simOutLog())
                std::fprintf(log, "2: %s (%s)\n", m.text, name);
            // The index is checked against the room and not the count, so a message may add a
            // point: with room 10 and 3 points, index 3 makes it 4 points, while index 10 is
            // ignored. The room does not grow here.
            const bool inRoom = index >= 0 && index < maxPoints && points;
            if (m.code == FeatureMessage::PointSet && index != -1 && inRoom) {
                points[index] = WCoord(x, y, z, 0);
                if (index + 1 > numPoints) {
                    numPoints = index + 1;
                    curPoint = index;
                }
            } else if (m.code == FeatureMessage::Changed && index == -99) {
                // The message gives the new centre, so the shift is its difference from the
                // present one and applies to z as well.
                translate(x - center.x, y - center.y, z - center.z);
            } else if (m.code == FeatureMessage::Changed && inRoom) {
                points[index] = WCoord(x, y, z, 0);
                if (index + 1 > numPoints)
                    numPoints = index + 1;
                curPoint = index;
            }
            center = centroid();
            updatePolygon();
        } else {
            int room = 0;
            // Only the room is required; heights missing from the text keep their present values.
            if (std::sscanf(m.text, "%d\t%f\t%f\t%127s", &room, &top, &bottom, newName) < 1 || room < 0 ||
                room > kMaxPoints)
                return;
            // Emptied so that the renaming below is skipped: a polygon does not take its name from
            // this text.
            newName[0] = '\0';
            delete[] points;
            delete[] screenPoints;
            screenPoints = nullptr;
            maxPoints = room;
            points = new WCoord[static_cast<std::size_t>(room)]();
            selPoint = 0;
            // The old points are gone with their array, so the count restarts at 0 and later
            // messages fill the new room.
            numPoints = 0;
            screenValid = 0;
            volume = top != bottom ? 1 : 0;
        }
        break;
    default: break;
    }
    // An empty name leaves the present one in place.
    if (newName[0]) {
        const char* unique = zone ? zone->uniqueShapeName(newName) : newName;
        setName(unique);
    }
    project();
}

// ---- KML -------------------------------------------------------------------------------

const char* ShapeRep::toKml(int mode)
{
    // The text is kept in a buffer of the shape and emptied on each call, so the returned pointer
    // holds good only until the next one.
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
    const bool globe = view && view->mode == 2;
    // Hidden shapes are written only when the view mode is 2, and segments not at all.
    if ((mode != 100 && mode != 101) || !(globe || visible) || (type != Circle && type != Rectangle && type != Polygon))
        return kmlText.data ? kmlText.data : "";
    // A polygon without points has no ring to write.
    if (type == Polygon && (numPoints <= 0 || !points))
        return kmlText.data ? kmlText.data : "";
    const std::string own = kmlEscape(name);
    // KML colours are ordered alpha, blue, green, red, and color holds red in its lowest byte:
    // 0x0000FF becomes opaque red, ff0000ff.
    const std::string b = kmlHexByte(color >> 16), g = kmlHexByte(color >> 8), r = kmlHexByte(color);
    const int zoneTransparency = std::clamp(zone ? zone->transparency : 0, 0, 100);
    // Applies to the fill, while the outline stays opaque. A transparency of 25 gives 75 * 255 /
    // 100, which is 191.
    const int alpha = (100 - zoneTransparency) * 255 / 100;
    std::string text = "    <Style id=\"" + own + "_Style\">\n      <LineStyle> \n        <color>ff" + b + g + r +
                       "</color> \n        <width>1</width>  \n      </LineStyle> \n      <PolyStyle>  \n"
                       "        <color>" +
                       kmlHexByte(alpha) + b + g + r + "</color> \n      </PolyStyle>  \n    </Style> \n";
    const char* prefix = type == Circle ? "ci_" : type == Rectangle ? "rc_" : "pl_";
    // The style is found by the shape's escaped name, so the same text has to be used for the id
    // and the link.
    text += "    <Placemark id=\"" + std::string(prefix) + std::to_string(id) + "\"> \n      <name>" + own +
            "</name> \n          <visibility>1</visibility> \n      <styleUrl>#" + own +
            "_Style</styleUrl> \n       <Polygon> \n         <extrude>1</extrude>\n"
            "        <altitudeMode>absolute</altitudeMode> \n";
    auto vertex = [&](double x, double y) {
        WCoord p(x, y, top, 0);
        p.flatToGeo();
        char line[128];
        // KML wants longitude first, which is y after flatToGeo. The outline lies at the top
        // height and is extruded down to the ground.
        std::snprintf(line, sizeof line, "      %f,%f,%f\n", p.y, p.x, static_cast<double>(top));
        text += line;
    };
    if (type == Rectangle) {
        text += "         <outerBoundaryIs> \n          <LinearRing>\n           <coordinates> \n";
        const double hw = width / 2.0, hh = height / 2.0;
        // The first corner is repeated as the fifth, since a KML ring has to end where it began.
        const double sx[5] = {-hw, hw, hw, -hw, -hw}, sy[5] = {-hh, -hh, hh, hh, -hh};
        for (int i = 0; i < 5; ++i) {
            Point2d p{center.x + sx[i], center.y + sy[i]};
            rotateAbout2D(p, center.x, center.y, angle);
            vertex(p.x, p.y);
        }
        text += "            </coordinates> \n           </LinearRing> \n         </outerBoundaryIs> \n"
                "        </Polygon> \n       </Placemark> \n";
    } else {
        text += "        <outerBoundaryIs> \n          <LinearRing>\n             <coordinates> \n";
        if (type == Circle) {
            float t = 0;
            // Steps of a tenth of pi make 20 sides; the 21st point falls on the first again and
            // closes the ring.
            for (int i = 0; i < 21; ++i) {
                vertex(center.x + radius * std::sin(t), center.y + radius * std::cos(t));
                t += 0.31415927f;
            }
        } else {
            for (int i = 0; i < numPoints; ++i)
                vertex(points[i].x, points[i].y);
            // Polygon points are stored without a repeated first point, so the ring is closed
            // here.
            vertex(points[0].x, points[0].y);
        }
        text += "             </coordinates> \n           </LinearRing> \n         </outerBoundaryIs> \n"
                "       </Polygon> \n     </Placemark> \n";
    }
    appendText(&kmlText, text.c_str());
    return kmlText.data;
}
