// What the terrain does with a loaded OpenFlight model: units and placement, bounds,
// projection, picking and altitudes.
#include <cmath>
#include <cstring>

#include "foundation/Color.h"
#include "foundation/Intersections.h"
#include "foundation/LeField.h"
#include "terrain/OpenFltLayer.h"
#include "terrain/OpenFltModel.h"
#include "terrain/TerrainRep.h"

namespace {

// An empty box has its minimum corner at plus this value and its maximum corner at minus it, so
// the first point widened in sets both corners.
constexpr double kNoBound = 999999999;

double metresPerDegreeNorth(double lat)
{
    const double phi = static_cast<float>(lat) * M_PI / 180.0;
    return 111132.92 - 559.82 * std::cos(2 * phi) + 1.175 * std::cos(4 * phi);
}

// A degree eastward shrinks with the cosine of the latitude: 111319.34 m at latitude 0, 55799.92 m
// at 60 and about 0 at a pole, so a division by it needs a latitude away from the poles.
double metresPerDegreeEast(double lat)
{
    const double phi = static_cast<float>(lat) * M_PI / 180.0;
    return 111412.84 * std::cos(phi) - 93.5 * std::cos(3 * phi);
}

double unitFactor(int units)
{
    switch (units) {
    case 1: return 1000;
    case 4: return 0.3048;
    case 5: return 0.0254;
    case 8: return 1852;
    default: return 1;
    }
}

// Sign of the cross product of a-b and a-c. A point c exactly on the line counts as -1, so a
// polygon vertex at the height of the test ray falls on one fixed side: with the ray at y = 5,
// edges from 0 to 5 and from 5 to 10 give one crossing, not two.
int orientation(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) > (by - ay) * (cx - ax) ? 1 : -1;
}

// p-q and a-b cross properly: each pair lies on both sides of the other segment.
int segmentsCross(double px, double py, double qx, double qy, double ax, double ay, double bx, double by)
{
    return orientation(px, py, qx, qy, ax, ay) != orientation(px, py, qx, qy, bx, by) &&
           orientation(ax, ay, bx, by, px, py) != orientation(ax, ay, bx, by, qx, qy);
}

// Another model's header values, kept as formatInfo is.
std::span<const unsigned char> infoOf(const unsigned char* info) { return {info, kFltFormatInfoSize}; }

// buildPolygon gives each polygon its own copies of its vertices, so a vertex listed by two
// polygons is changed once in each copy, not twice.
template <class Each>
void eachVertex(std::vector<FltPolygon>& polygons, Each&& each)
{
    for (FltPolygon& p : polygons)
        for (FltVertex& v : p.points())
            each(v);
}

}  // namespace

OpenFltModel::OpenFltModel(OpenFltLayer* owner, int at) : index(at), layer(owner)
{
    colorToFloat3(color, colorRgb);
    resetBounds();
}

OpenFltModel::~OpenFltModel()
{
    freeData();
    // The layer's model list holds the child models as well and deletes them, so this list lets go
    // of its pointers without deleting.
    children.reset(0);
}

void OpenFltModel::freeData()
{
    name[0] = folder[0] = '\0';
    vertexStore.clear();
    vertexStarts.clear();
    materials.clear(), groups.clear(), objects.clear(), faces.clear(), extRefs.clear();
    translations.clear(), matrices.clear(), generalMatrices.clear(), polygons.clear();
    contextStack.clear();
    currentExtRef = -1;
}

double OpenFltModel::infoDouble(int at) const { return le::get<double>(formatInfo, static_cast<std::size_t>(at)); }

std::int16_t OpenFltModel::infoShort(int at) const
{
    return le::get<std::int16_t>(formatInfo, static_cast<std::size_t>(at));
}

void OpenFltModel::resetBounds()
{
    minCorner = WCoord(kNoBound, kNoBound, kNoBound, 0);
    maxCorner = WCoord(-kNoBound, -kNoBound, -kNoBound, 0);
}

// Turns the vertices into metres and, unless the layer keeps model coordinates, into the terrain's
// flat coordinates. Both steps set a flag when done, so a second call does not scale or shift
// again.
void OpenFltModel::place()
{
    if (!unitsConverted) {
        // z too: a model in feet is in feet upward as well.
        const double k = unitFactor(formatInfo[fltinfo::kUnits]);
        if (k != 1)
            eachVertex(polygons, [k](FltVertex& v) { v.x *= k, v.y *= k, v.z *= k; });
        unitsConverted = 1;
    }
    if (!geoPlaced && layer && !layer->keepModelCoordinates) {
        double lat = infoDouble(fltinfo::kOriginLat);
        double lon = infoDouble(fltinfo::kOriginLon);
        // Two zeros count as no origin, and the other corner pair stands in. If that is zero too,
        // the vertices stay where they are and geoPlaced stays 0.
        if (lat == 0 && lon == 0) {
            lat = infoDouble(fltinfo::kSwLat);
            lon = infoDouble(fltinfo::kSwLon);
        }
        if (lat != 0 || lon != 0) {
            const WCoord origin(lat, lon, 0, 2);
            const bool utm = infoShort(fltinfo::kProjection) == 4;
            WCoord utmOrigin = origin;
            utmOrigin.convertTo(3);
            eachVertex(polygons, [&](FltVertex& v) {
                WCoord p;
                if (utm) {
                    p = utmOrigin;
                    p.x += v.x, p.y += v.y;
                    p.convertTo(2);
                } else {
                    p = *origin.offsetMetres(v.x, v.y);
                }
                p.geoToFlat();
                v.x = p.x, v.y = p.y;
            });
            geoPlaced = 1;
        }
    }
    for (FltPolygon& p : polygons)
        polygonBounds(p);
    computeBounds();
}

// Moves the model by the flat distance from its own origin to the parent's: with these at (100,
// 200) and (130, 180), the vertices shift by (30, -20). The polygon boxes are left for a later
// project to renew.
int OpenFltModel::alignOrigin(const unsigned char* parentInfo)
{
    WCoord own(infoDouble(fltinfo::kOriginLat), infoDouble(fltinfo::kOriginLon), 0, 2);
    WCoord theirs(le::get<double>(infoOf(parentInfo), fltinfo::kOriginLat),
                  le::get<double>(infoOf(parentInfo), fltinfo::kOriginLon), 0, 2);
    // The header must be written before the conversion below, because geoToFlat replaces the
    // degrees in theirs.
    le::put<double>(formatInfo, fltinfo::kOriginLat, theirs.x);
    le::put<double>(formatInfo, fltinfo::kOriginLon, theirs.y);
    own.geoToFlat();
    theirs.geoToFlat();
    const double dx = theirs.x - own.x, dy = theirs.y - own.y;
    if (dx != 0 || dy != 0)
        eachVertex(polygons, [&](FltVertex& v) { v.x += dx, v.y += dy; });
    return 1;
}

// Takes the header's origin as an offset in degrees from the other model's and stores the sum. The
// vertices, read as metres east in x and north in y of the other origin, become flat coordinates.
void OpenFltModel::offsetOrigin(const unsigned char* otherInfo)
{
    const double oLat = le::get<double>(infoOf(otherInfo), fltinfo::kOriginLat);
    const double oLon = le::get<double>(infoOf(otherInfo), fltinfo::kOriginLon);
    const double lat = infoDouble(fltinfo::kOriginLat) + oLat;
    le::put<double>(formatInfo, fltinfo::kOriginLat, lat);
    le::put<double>(formatInfo, fltinfo::kOriginLon, infoDouble(fltinfo::kOriginLon) + oLon);
    if (oLat == 0 && oLon == 0)
        return;
    const double north = metresPerDegreeNorth(lat), east = metresPerDegreeEast(lat);
    eachVertex(polygons, [&](FltVertex& v) {
        WCoord p(v.y / north + oLat, oLon + v.x / east, 0, 2);
        p.geoToFlat();
        v.x = p.x, v.y = p.y;
    });
}

void OpenFltModel::placeExternal(const FltExtRef& ref, const OpenFltModel& from)
{
    const double ownLat = infoDouble(fltinfo::kOriginLat), ownLon = infoDouble(fltinfo::kOriginLon);
    // A model with its own origin, or a reference without a translation, is lined up with the
    // parent's origin. Otherwise the reference's translation places it, the plain matrix being
    // preferred to the general one.
    if ((ownLat != 0 && ownLon != 0) || (!ref.matrix.hasTranslation() && !ref.generalMatrix.hasTranslation())) {
        alignOrigin(from.formatInfo.data());
        return;
    }
    offsetOrigin(from.formatInfo.data());
    const FltMatrix* m = ref.matrix.hasTranslation()          ? &ref.matrix
                         : ref.generalMatrix.hasTranslation() ? &ref.generalMatrix
                                                              : nullptr;
    // readMatrix puts the translation at the end of the first three rows: elements 3, 7 and 11.
    const double tx = m ? m->m[3] : 0, ty = m ? m->m[7] : 0, tz = m ? m->m[11] : 0;
    double dx = tx, dy = ty;
    // This tests the summed origin that offsetOrigin stored. With an origin, the translation in
    // metres goes through degrees into flat coordinates; without one it is added as it is.
    if (infoDouble(fltinfo::kOriginLat) != 0 || infoDouble(fltinfo::kOriginLon) != 0) {
        WCoord offset(m ? ty / metresPerDegreeNorth(ownLat) : 0, m ? tx / metresPerDegreeEast(ownLat) : 0, 0, 2);
        offset.geoToFlat();
        dx = offset.x, dy = offset.y;
    }
    eachVertex(polygons, [&](FltVertex& v) { v.x += dx, v.y += dy, v.z += tz; });
    for (FltPolygon& p : polygons)
        polygonBounds(p);
}

namespace {

void widen(WCoord& lo, WCoord& hi, double x, double y, double z)
{
    lo.x = std::min(lo.x, x), hi.x = std::max(hi.x, x);
    lo.y = std::min(lo.y, y), hi.y = std::max(hi.y, y);
    lo.z = std::min(lo.z, z), hi.z = std::max(hi.z, z);
}

}  // namespace

void OpenFltModel::geometryBounds(WCoord& lo, WCoord& hi) const
{
    lo = WCoord(kNoBound, kNoBound, kNoBound, 0);
    hi = WCoord(-kNoBound, -kNoBound, -kNoBound, 0);
    for (const FltPolygon& p : polygons)
        for (const FltVertex& v : p.points())
            widen(lo, hi, v.x, v.y, v.z);
}

// Takes the children's boxes as they stand, so those must be up to date first. loadModel therefore
// calls this again on a parent once its references are loaded.
void OpenFltModel::computeBounds()
{
    geometryBounds(minCorner, maxCorner);
    for (int i = 0; i < children.count; ++i) {
        const OpenFltModel* c = children.items[i];
        // A child without geometry keeps the empty box (minimum above maximum): nothing to add.
        if (c->minCorner.x > c->maxCorner.x)
            continue;
        widen(minCorner, maxCorner, c->minCorner.x, c->minCorner.y, c->minCorner.z);
        widen(minCorner, maxCorner, c->maxCorner.x, c->maxCorner.y, c->maxCorner.z);
    }
}

// Uses the stored vertices, before units and placement. The box starts at the origin and so
// contains it: x values from 5 to 9 give 0 to 9.
void OpenFltModel::vertexStoreBounds()
{
    minCorner = WCoord(0, 0, 0, 0);
    maxCorner = WCoord(0, 0, 0, 0);
    for (std::uint32_t at : vertexStarts) {
        const FltVertex v = fetchVertexAt(at);
        minCorner.x = std::min(minCorner.x, v.x), maxCorner.x = std::max(maxCorner.x, v.x);
        minCorner.y = std::min(minCorner.y, v.y), maxCorner.y = std::max(maxCorner.y, v.y);
        minCorner.z = std::min(minCorner.z, v.z), maxCorner.z = std::max(maxCorner.z, v.z);
    }
}

// pick and containsWithinBounds read this box, so it has to be renewed after vertices move.
// Without vertices it stays inverted.
void OpenFltModel::polygonBounds(FltPolygon& polygon)
{
    polygon.minX = polygon.minY = 999999999.0f;
    polygon.maxX = polygon.maxY = -999999999.0f;
    for (const FltVertex& v : polygon.points()) {
        polygon.minX = std::min(polygon.minX, static_cast<float>(v.x));
        polygon.maxX = std::max(polygon.maxX, static_cast<float>(v.x));
        polygon.minY = std::min(polygon.minY, static_cast<float>(v.y));
        polygon.maxY = std::max(polygon.maxY, static_cast<float>(v.y));
    }
}

void OpenFltModel::projectPolygon(FltPolygon& polygon)
{
    if (terrain)
        for (FltVertex& v : polygon.points()) {
            const Coord3D s = terrain->worldToScreen(v.x, v.y, v.z);
            v.sx = static_cast<std::int32_t>(s.x);
            v.sy = static_cast<std::int32_t>(s.y);
            v.sz = static_cast<std::int32_t>(s.z);
        }
    polygonBounds(polygon);
}

void OpenFltModel::project()
{
    for (FltPolygon& p : polygons)
        projectPolygon(p);
}

// Triangles have their own test; other polygons count the edges met by a ray to the right. In a
// square from 0 to 10, the point (5, 5) meets one edge and is inside, while (-3, 5) meets two and
// is outside.
int OpenFltModel::containsWithinBounds(const FltPolygon& polygon, double x, double y)
{
    const std::span<FltVertex> v = polygon.points();
    if (v.size() == 3)
        return geoInTriangle2d(x, y, Point2d{v[0].x, v[0].y}, Point2d{v[1].x, v[1].y}, Point2d{v[2].x, v[2].y});
    // The ray must end outside the polygon. The box is held in floats, which lie 1 apart near
    // 10,000,000, and the 50 outweighs that rounding.
    const double farX = polygon.maxX + 50.0;
    int crossings = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const FltVertex& a = v[i];
        const FltVertex& b = v[(i + 1) % v.size()];
        crossings += segmentsCross(x, y, farX, y, a.x, a.y, b.x, b.y);
    }
    return crossings % 2;
}

float OpenFltModel::polygonAltitude(const FltPolygon& polygon, double x, double y)
{
    // Nearer vertices weigh more: weights of 1/d², exact on a vertex.
    double sum = 0, weights = 0;
    for (const FltVertex& v : polygon.points()) {
        const double d2 = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
        if (d2 == 0)
            return static_cast<float>(v.z);
        // Height 10 at distance 1 and height 20 at distance 2 give (10 + 5) / (1 + 0.25) = 12.
        sum += v.z / d2;
        weights += 1 / d2;
    }
    return weights > 0 ? static_cast<float>(sum / weights) : 0.0f;
}

// The point must already be in the vertices' coordinates. With polygon heights 5, 9 and 7 in
// stored order, a positive mode gives 9, a negative one 5, and mode 0 gives 7, the last stored. A
// hidden model and a point over no polygon both give 0.
float OpenFltModel::getAltitude(const WCoord& point) const
{
    if (hidden)
        return 0;
    const int mode = layer ? layer->altitudeMode : 1;
    bool found = false;
    float value = 0;
    for (auto p = polygons.rbegin(); p != polygons.rend(); ++p) {
        if (!contains(*p, point.x, point.y))
            continue;
        const float a = polygonAltitude(*p, point.x, point.y);
        if (!found) {
            value = a;
            found = true;
            if (mode == 0)
                break;
        } else if ((mode > 0 && a > value) || (mode < 0 && a < value)) {
            value = a;
        }
    }
    return value;
}

// Compares squared distances in the stored coordinates. Vertices 20000 or more away do not count
// and leave 0; of two equally near ones the first stored wins.
float OpenFltModel::nearestVertexHeight(double x, double y) const
{
    double best = 20000.0 * 20000.0;
    float z = 0;
    for (std::uint32_t at : vertexStarts) {
        const FltVertex v = fetchVertexAt(at);
        const double d2 = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
        if (d2 < best)
            best = d2, z = static_cast<float>(v.z);
    }
    return z;
}

// The polygon with the smallest box under the mouse wins, so a small face on a large one can be
// picked: 2 by 3 beats 10 by 10. On a tie the later stored one wins. Earlier marks stay; the
// layer's pick clears them first.
int OpenFltModel::pick(int sx, int sy)
{
    if (!terrain)
        return picked = 0;
    const WCoord g = terrain->screenToWorld(sx, sy, 0);
    FltPolygon* winner = nullptr;
    double area = 0;
    for (auto p = polygons.rbegin(); p != polygons.rend(); ++p) {
        if (!contains(*p, g.x, g.y))
            continue;
        const double a = static_cast<double>(p->maxX - p->minX) * (p->maxY - p->minY);
        if (!winner || a < area)
            winner = &*p, area = a;
    }
    if (!winner)
        return picked = 0;
    winner->picked = 1;
    return picked = 1;
}

void OpenFltModel::clearPick()
{
    for (FltPolygon& p : polygons)
        p.picked = 0;
    picked = 0;
}

void OpenFltModel::setScale(float s)
{
    scale = s;
    project();
}

void OpenFltModel::setColor(std::int32_t c)
{
    color = c;
    colorToFloat3(color, colorRgb);
}

void OpenFltModel::applyColor()
{
    colorToFloat3(color, colorRgb);
    project();
}

void OpenFltModel::moveBy(double dx, double dy)
{
    if (!layer || !layer->movable)
        return;
    if (dx != 0 || dy != 0)
        eachVertex(polygons, [&](FltVertex& v) { v.x += dx, v.y += dy; });
    for (FltPolygon& p : polygons)
        polygonBounds(p);
    computeBounds();
}
