/*
 * Holds the elements of one shape file and runs the operations over all of them. An import reads
 * geometry, then attributes, then calls finish(), which turns everything into flat metres and
 * measures centres, radii and segment lengths. Later steps rest on those results: project() culls
 * by centre and radius, pick() measures plain distances, and decimate() adds up the segment
 * lengths. finish() also clears the threshold, so it has to be set afterwards for decimate() to
 * act.
 */
#include "terrain/ShapeSet.h"

#include <algorithm>
#include <cmath>

#include "foundation/Color.h"
#include "foundation/Geometry2D.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringExtract.h"
#include "terrain/ArcInfoLayer.h"
#include "terrain/TerrainRep.h"

namespace {

// 1 when the circle's centre lies in the axis-aligned rectangle or the circle reaches
// one of its edges.
int circleMeetsRect(const WCoord& centre, double radius, const WCoord& rectCentre, double width, double height)
{
    const double hw = std::fabs(width) / 2, hh = std::fabs(height) / 2;
    // How far the circle's centre lies outside the rectangle on each axis, 0 when within. For a 10
    // by 6 rectangle at (0,0) and a circle at (8,7) with radius 5, dx is 3 and dy is 4; 25 <= 25,
    // so they meet.
    const double dx = std::max(std::fabs(centre.x - rectCentre.x) - hw, 0.0);
    const double dy = std::max(std::fabs(centre.y - rectCentre.y) - hh, 0.0);
    return dx * dx + dy * dy <= radius * radius ? 1 : 0;
}

double planarDistance(double x, double y, const WCoord& c) { return std::hypot(c.x - x, c.y - y); }

// Distance along the list from the previous vertex.
float stepLength(const ShapeVertex& previous, const ShapeVertex& v)
{
    // Geodetic values are angles and need the geodetic distance; other types use the straight
    // distance, height included.
    if (previous.coord.ctype == 2)
        return static_cast<float>(previous.coord.geoDistanceTo(v.coord));
    return static_cast<float>(std::sqrt(previous.coord.squaredDistanceTo(v.coord.x, v.coord.y, v.coord.z)));
}

// 0 at the first vertex and (unless every vertex counts) at each part start.
void setSegmentLengths(std::vector<ShapeVertex>& list, bool byParts)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].segmentLength = i == 0 || (byParts && list[i].partStart) ? 0.0f : stepLength(list[i - 1], list[i]);
}

// Number of segments of the list within radius of (x, y).
int segmentHits(const std::vector<ShapeVertex>& list, double x, double y, float radius)
{
    int hits = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const WCoord& a = list[i - 1].coord;
        const WCoord& b = list[i].coord;
        // Neighbouring segments both count near their common corner, so the result is a number of
        // hits, not of places. The comparison is strict: radius 0 never hits.
        if (geoDistPointSegment(x, y, a.x, a.y, b.x, b.y) < radius)
            ++hits;
    }
    return hits;
}

int vertexHits(const std::vector<ShapeVertex>& list, double x, double y, float radius)
{
    int hits = 0;
    for (const ShapeVertex& v : list)
        if (planarDistance(x, y, v.coord) < radius)
            ++hits;
    return hits;
}

// The walk of the decimation over one list: vertices are dropped while the length
// gathered since the last kept one stays below the threshold, except the two after a
// part start, the last two of the list and one before a part start.
void decimateList(std::vector<ShapeVertex>& list, float threshold)
{
    // The list is compacted in place. out never runs ahead of i, so the vertices still to be read,
    // including the look at i + 1, are unchanged.
    const std::size_t n = list.size();
    float a = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ShapeVertex& v = list[i];
        bool keep = true;
        if (v.partStart) {
            // Fills the sum so that the next vertex is kept as well. With threshold 10, a part
            // start and seven vertices at steps of 4, the vertices 0, 1, 4, 6 and 7 remain: 1
            // follows the start, 4 reaches 12, and 6 and 7 are the last two.
            a = threshold;
        } else {
            a += v.segmentLength;
            if (threshold > a && i + 2 < n && !list[i + 1].partStart)
                keep = false;
            else
                a = 0;
        }
        if (keep)
            list[out++] = v;
    }
    list.resize(out);
}

void projectList(TerrainRep& terrain, ShapeVertexList& list, std::vector<ShapeVertex>* also)
{
    double sx = 0, sy = 0;
    std::size_t n = 0;
    // Adds to sums shared by both calls, so a multipatch gets one screen centre over its vertices
    // and rings together.
    auto place = [&](std::vector<ShapeVertex>& vertices) {
        for (ShapeVertex& v : vertices) {
            const Coord2D p = terrain.toScreen(v.coord.x, v.coord.y);
            v.screenX = v.screenX2 = p.x;
            v.screenY = v.screenY2 = p.y;
            sx += p.x;
            sy += p.y;
            ++n;
        }
    };
    place(list.vertices);
    if (also)
        place(*also);
    // An empty list would divide by zero; its centre becomes 0.
    list.screenCentreX = n ? static_cast<float>(sx / static_cast<double>(n)) : 0.0f;
    list.screenCentreY = n ? static_cast<float>(sy / static_cast<double>(n)) : 0.0f;
}

// Calls f on every coordinate of the element's geometry.
template <class F>
void forEachVertex(ShapeElement& e, F&& f)
{
    switch (e.family()) {
    case ShapeFamily::None: return;
    case ShapeFamily::Point: f(e.point.coord); return;
    default: break;
    }
    for (ShapeVertex& v : e.geometry.vertices)
        f(v.coord);
    // The import fills rings for multipatches only, so for its other families this loop does
    // nothing.
    for (ShapeVertex& v : e.geometry.rings)
        f(v.coord);
}

}  // namespace

void ShapeProbe::addHit(ShapeElement* element)
{
    // Compares addresses and keeps the order of first hits. The pointers are borrowed from the set
    // and dangle once clipToBox() or freeElements() removes the element.
    if (std::find(hits.begin(), hits.end(), element) == hits.end())
        hits.push_back(element);
}

int pointInPolygon(const std::vector<ShapeVertex>& list, double x, double y)
{
    const std::size_t n = list.size();
    if (n <= 2)
        return 0;
    int crossings = 0;
    const WCoord* p1 = &list[0].coord;
    for (std::size_t i = 1; i <= n; ++i) {
        const WCoord* p2 = &list[i % n].coord;
        // Open at the lower end and closed at the upper, so a ray through a vertex shared by a
        // rising pair of edges crosses once, not twice.
        if (y > std::min(p1->y, p2->y) && y <= std::max(p1->y, p2->y) && x <= std::max(p1->x, p2->x) &&
            p1->y != p2->y) {
            // Counts edges at or to the right of the point at height y. In the square (0,0),
            // (4,0), (4,4), (0,4) the point (1,2) crosses only the edge at x = 4, so it is inside;
            // (5,2) crosses none.
            if (p1->x == p2->x || x <= (y - p1->y) * (p2->x - p1->x) / (p2->y - p1->y) + p1->x)
                ++crossings;
        }
        p1 = p2;
    }
    return crossings % 2;
}

ShapeSet::ShapeSet(int index, ArcInfoLayer* layer) : index(index), layer(layer)
{
    // Without a layer the terrain stays null, and project() then computes no screen positions.
    if (layer)
        terrain = layer->terrain;
}

int ShapeSet::importShapeFile(const char* path, const WCoord& coordTemplate)
{
    const std::string base =
        std::string(pathDir(path) == std::string_view(path) ? "" : pathDir(path)) + pathBaseName(path);
    // readShp() strips one extension again, so adding one here protects a dot in the base name:
    // "roads.v2" goes in as "roads.v2.shp" and comes back whole.
    if (!readShp((base + ".shp").c_str(), coordTemplate))
        return 0;
    // When the table fails, the elements from readShp() remain in the set without having gone
    // through finish().
    if (!readDbf((base + ".dbf").c_str()))
        return 0;
    finish();
    return 1;
}

void ShapeSet::finish()
{
    for (auto& e : elements) {
        // Column 0 means that no column supplies the names. The joined attributes must be in place
        // by now.
        if (nameColumn != 0)
            setFixedText(e->name, strField(e->attributes.c_str(), nameColumn, ','));
        else
            e->name[0] = '\0';
    }
    // Has to come before the measuring below, so that centres, radii and lengths are in the same
    // units as the vertices.
    convertToFlat();
    for (auto& e : elements) {
        ShapeElement& el = *e;
        el.computeCentre();
        el.computeRadius();
        switch (el.family()) {
        case ShapeFamily::Line: setSegmentLengths(el.geometry.vertices, true); break;
        case ShapeFamily::MultiPoint: setSegmentLengths(el.geometry.vertices, false); break;
        case ShapeFamily::MultiPatch:
            setSegmentLengths(el.geometry.rings, true);
            setSegmentLengths(el.geometry.vertices, true);
            break;
        default: el.point.segmentLength = 0; break;
        }
    }
    threshold = 0;
}

void ShapeSet::markConcave()
{
    for (auto& e : elements)
        e->concave = e->isConcave();
}

void ShapeSet::setColour(std::int32_t code)
{
    // An unchanged code leaves colours set from the attribute table alone. colourCode starts at 0,
    // so code 0 on a new set does nothing.
    if (code == colourCode)
        return;
    colourCode = code;
    for (auto& e : elements)
        colorToFloats(code, &e->fillColour[0], &e->fillColour[1], &e->fillColour[2]);
}

void ShapeSet::freeElements()
{
    elements.clear();
    columnNames.clear();
}

void ShapeSet::selectAll()
{
    for (auto& e : elements)
        e->selected = 1;
}

void ShapeSet::deselectAll()
{
    for (auto& e : elements)
        e->selected = 0;
}

void ShapeSet::moveBy(double dx, double dy)
{
    for (WCoord* c : {&boundsMin, &boundsMax}) {
        c->x += dx;
        c->y += dy;
    }
    for (auto& e : elements) {
        e->centre.convertTo(0);
        forEachVertex(*e, [&](WCoord& c) {
            c.x += dx;
            c.y += dy;
        });
    }
}

void ShapeSet::scaleFromMin(double sx, double sy)
{
    const WCoord low = boundsMin;
    // The low corner is the fixed point: with low 10, high 30 and factor 2 the high side becomes
    // (30 - 10) * 2 + 10 = 50.
    boundsMax.x = (boundsMax.x - low.x) * sx + low.x;
    boundsMax.y = (boundsMax.y - low.y) * sy + low.y;
    for (auto& e : elements) {
        e->centre.convertTo(0);
        forEachVertex(*e, [&](WCoord& c) {
            c.x = (c.x - low.x) * sx + low.x;
            c.y = (c.y - low.y) * sy + low.y;
        });
    }
}

void ShapeSet::convertToFlat()
{
    boundsMin.convertTo(0);
    boundsMax.convertTo(0);
    // The elements' own bounds are not converted here; after a geodetic or UTM import they stay
    // geodetic.
    for (auto& e : elements) {
        e->centre.convertTo(0);
        forEachVertex(*e, [](WCoord& c) { c.convertTo(0); });
    }
    // Local coordinates (and others without a way to flat metres) stay as they are: the
    // set says what its vertices hold.
    coordType = boundsMin.ctype;
}

void ShapeSet::clipToBox(const WCoord& a, const WCoord& b)
{
    // Erasing destroys the elements, so pointers to them from an earlier pick become invalid. The
    // set's bounds are not recomputed.
    std::erase_if(elements, [&](const std::unique_ptr<ShapeElement>& e) { return !e->hasVertexInBox(a, b); });
}

void ShapeSet::project()
{
    for (auto& e : elements) {
        ShapeElement& el = *e;
        if (layer) {
            const WCoord& lo = layer->viewMin;
            const WCoord& hi = layer->viewMax;
            // Compares the bounding circle, not the vertices, so an element can count as on screen
            // although none of its vertices is in view.
            el.offScreen = circleMeetsRect(el.centre, el.radius, layer->viewCentre, hi.x - lo.x, hi.y - lo.y) ? 0 : 1;
        }
        // Culling needs only the layer and is already done; positions need a terrain. Elements off
        // screen are projected too.
        if (!terrain)
            continue;
        switch (el.family()) {
        case ShapeFamily::None: break;
        case ShapeFamily::Point: {
            const Coord2D p = terrain->toScreen(el.point.coord.x, el.point.coord.y);
            el.point.screenX = el.point.screenX2 = p.x;
            el.point.screenY = el.point.screenY2 = p.y;
            break;
        }
        case ShapeFamily::MultiPatch: projectList(*terrain, el.geometry, &el.geometry.rings); break;
        default: projectList(*terrain, el.geometry, nullptr); break;
        }
    }
}

int ShapeSet::pick(const WCoord& point, ShapeProbe& probe, float radius)
{
    const double x = point.x, y = point.y;
    // Outside the set's box the answer is 0 at once, whatever the radius.
    if (x < boundsMin.x || x > boundsMax.x || y < boundsMin.y || y > boundsMax.y)
        return 0;
    int total = 0;
    for (auto& e : elements) {
        ShapeElement& el = *e;
        int hits = 0;
        switch (el.family()) {
        case ShapeFamily::None: break;
        case ShapeFamily::Point: hits = planarDistance(x, y, el.point.coord) < radius ? 1 : 0; break;
        case ShapeFamily::Line:
            // A point well inside a large outline is near no segment but scores 1 for the inside
            // test; near an edge both terms can count.
            hits = segmentHits(el.geometry.vertices, x, y, radius) + pointInPolygon(el.geometry.vertices, x, y);
            break;
        case ShapeFamily::MultiPoint: hits = vertexHits(el.geometry.vertices, x, y, radius); break;
        case ShapeFamily::MultiPatch:
            hits = vertexHits(el.geometry.rings, x, y, radius);
            // Inside the rings one hit is added and the strips and fans are not consulted; they
            // are tried only when the ring test fails.
            if (pointInPolygon(el.geometry.rings, x, y))
                ++hits;
            else
                hits += segmentHits(el.geometry.vertices, x, y, radius) + pointInPolygon(el.geometry.vertices, x, y);
            break;
        }
        if (hits) {
            probe.addHit(&el);
            // Selection is only added here; deselectAll() clears it. The total counts hits, so it
            // can exceed the number of elements in the probe.
            el.selected = 1;
            total += hits;
        }
    }
    return total;
}

void ShapeSet::decimate()
{
    if (threshold == 0)
        return;
    for (auto& e : elements) {
        if (e->family() != ShapeFamily::Line && e->family() != ShapeFamily::MultiPatch)
            continue;
        // For a multipatch this is the ring list, so its strips and fans keep every vertex.
        // Multipoints were skipped above because their vertices form no line.
        std::vector<ShapeVertex>& list = e->outline();
        if (list.size() > 1)
            decimateList(list, threshold);
    }
}
