// Showing the records on the map of a terrain view: the screen point of every record of
// the kinds shown at the view's scale, the racetracks, runway far ends, leg midpoints and
// angles, the outlines of the airspaces, and the symbol size that follows the scale. The
// picking and the selection work on the screen points of the last projection.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Geometry2D.h"
#include "navigation/RNavDb.h"
#include "terrain/TerrainRep.h"

// Computes where stored records fall on the screen and answers picks from the result. project()
// writes the screen coordinates into the records themselves; pick() reads those fields and
// computes none, so a projection has to come first, and at a fitting scale, or kinds hidden then
// are tested at older points. Both leave out kinds that shown() rejects. While clearing is set, a
// flag common to all RNavDb objects, project() returns at once and pick() drops the selection and
// finds nothing. Outline buffers stay with their records and are refilled by later projections.
bool RNavDb::clearing = false;

namespace {

// Switch indices of the kinds.
constexpr int kSwitchNavaid = 0;
constexpr int kSwitchWaypoint = 1;
constexpr int kSwitchHolding = 2;
constexpr int kSwitchAirway = 4;
constexpr int kSwitchSidStar = 9;
constexpr int kSwitchApproach = 10;
constexpr int kSwitchRestrict = 14;
constexpr int kSwitchRegion = 15;
constexpr int kSwitchAirport = 17;
constexpr int kSwitchRunway = 18;

// Pick radii in pixels.
constexpr float kPointRadius = 8;
// Smaller than the point radius; it serves both the runway's own point and the line to its far
// end.
constexpr float kRunwayRadius = 5;
constexpr float kLineRadius = 10;

constexpr double kDegreesPerRadian = 57.29577951308232;

// An outline buffer: slots of two floats; slot 0 holds the point count and the number of
// slots of the buffer, slots 1.. the screen points.
int slotsOf(const float* buffer) { return static_cast<int>(buffer[1]); }

// The point count in buffer[0] is left to the caller, which must set it before adding or reading
// points. The memory is released with std::free in outlineFor, so it has to come from a matching
// allocator. Null when the allocation fails.
float* newOutline(int slots)
{
    auto* buffer = static_cast<float*>(arrayAllocSlots(static_cast<std::size_t>(slots), 2 * sizeof(float)));
    if (buffer)
        buffer[1] = static_cast<float>(slots);
    return buffer;
}

// Buffer index of the outlines for a ring of `needed` slots, reused when large enough,
// else replaced by one of `fresh` slots (fresh >= needed). Null when none can be had: a
// reused buffer then holds no point; a missing one ends the outlines (stop), since a
// later ring cannot take its place in the list.
float* outlineFor(FArray<float>& outlines, int index, int needed, int fresh, bool& stop)
{
    // The ring already has a buffer from an earlier projection. Index never skips ahead of the
    // list: rings are numbered from 0, and the first one that cannot be appended sets stop.
    if (index < outlines.count) {
        float* buffer = outlines.items[index];
        if (buffer && slotsOf(buffer) >= needed)
            return buffer;
        // The new buffer is obtained before the old one is freed, so a failed allocation leaves
        // the list entry valid.
        float* bigger = newOutline(fresh);
        if (!bigger) {
            // A zero count makes nearOutlines and the centring in projectBoundary pass over the
            // old points, which belong to an earlier projection.
            if (buffer)
                buffer[0] = 0;
            return nullptr;
        }
        std::free(buffer);
        outlines.items[index] = bigger;
        return bigger;
    }
    float* buffer = newOutline(fresh);
    // Covers both failures, no memory and a list that refuses the entry; freeing a null pointer
    // does nothing.
    if (!buffer || !outlines.add(buffer)) {
        std::free(buffer);
        stop = true;
        return nullptr;
    }
    return buffer;
}

void setScreen(RNavPoint& p, const Coord2D& s)
{
    p.screenX = s.x;
    p.screenY = s.y;
}

// A point given by latitude and longitude, projected as a flat point.
Coord2D geodeticToScreen(TerrainRep& view, double lat, double lon, double z)
{
    // The copy is converted, not the record, so the latitude and longitude stay as read and the
    // next projection starts from them again. The height takes part in the conversion, but x and y
    // alone go to the screen.
    WCoord c(lat, lon, z, 2);
    c.convertTo(0);
    return view.toScreen(c.x, c.y);
}

// Projects the points of a leg chain. The label place and angle of a stretch are stored on its
// first point, so they can be filled in when the next point is known; on the last point these
// fields are not written.
template <class Leg>
void projectLegs(TerrainRep& view, const Array<Leg>& legs)
{
    RNavPoint* previous = nullptr;
    for (int j = 0; j < legs.count; ++j) {
        RNavPoint& p = legs.items[j]->point;
        setScreen(p, view.toScreen(p.position.x, p.position.y));
        if (previous) {
            // Both ends must have been projected by now, which holds because the previous point
            // got its screen place one round earlier. From (100, 40) to (60, 80) the label lands
            // at (80, 60).
            const float px = previous->screenX, py = previous->screenY;
            previous->labelX = (px + p.screenX) * 0.5f;
            previous->labelY = (py + p.screenY) * 0.5f;
            // Straight up the screen when the two points coincide.
            previous->screenAngle = px == p.screenX && py == p.screenY
                                        ? 90.0f
                                        : static_cast<float>(std::atan2(static_cast<double>(px) - p.screenX,
                                                                        static_cast<double>(py) - p.screenY) *
                                                             kDegreesPerRadian);
        }
        previous = &p;
    }
}

// Projects a boundary and splits it into rings wherever the sequence falls. With sequences 1 2 3 4
// 1 2 3, ring 0 takes the points 0 to 3 and ring 1 the points 4 to 6. Positions go to toScreen as
// they stand, with no conversion here, unlike those of navaids.
template <class T>
void projectBoundary(TerrainRep& view, T& r)
{
    // A first value for the record's point; it remains when no outline can be filled, else the
    // mean of the first ring replaces it below.
    setScreen(r.point, view.toScreen(r.point.position.x, r.point.position.y));
    const int n = r.points.count;
    int previous = 99999;  // above every sequence: the first point begins a ring
    int ring = 0;
    bool stop = false;
    float* buffer = nullptr;
    for (int i = 0; i < n; ++i) {
        AirBoundaryPoint& b = *r.points.items[i];
        // A position of zero in both x and y counts as not given, and the centre stands in for it.
        const WCoord& w = b.point.position.x != 0 || b.point.position.y != 0 ? b.point.position : b.centre;
        setScreen(b.point, view.toScreen(w.x, w.y));
        if (b.sequence < previous) {
            // The ring runs while the sequence grows.
            int length = 1;
            // Equal sequences stay in the ring, in step with the strict comparison that opens a
            // ring above. If the two tests differed, more points could be written than the buffer
            // was measured for.
            while (i + length < n && r.points.items[i + length]->sequence >= r.points.items[i + length - 1]->sequence)
                ++length;
            // One slot more than the points, for the header. A fresh buffer is sized for all
            // points still to come, so it can be reused if the ring grows: with 7 points and a
            // first ring of 4, 5 slots are needed and 8 are allocated; the second ring, from point
            // 4, needs 4 and gets 4.
            buffer = stop ? nullptr : outlineFor(r.outlines, ring, length + 1, n - i + 1, stop);
            // Counted even when no buffer was had, so that ring n keeps list index n.
            ++ring;
            if (buffer)
                buffer[0] = 0;
        }
        if (buffer) {
            // The count doubles as the write position: at count 0 the point goes to slot 1, which
            // is floats 2 and 3, leaving floats 0 and 1 to the header.
            const int slot = static_cast<int>(buffer[0]) + 1;
            buffer[2 * slot] = b.point.screenX;
            buffer[2 * slot + 1] = b.point.screenY;
            buffer[0] += 1;
        }
        previous = b.sequence;
    }
    // No points, or no buffer for the first ring: the projected position stays.
    if (r.outlines.count == 0)
        return;
    // The mean is taken over the first ring alone; further rings do not pull the point away from
    // it.
    const float* first = r.outlines.items[0];
    const int m = static_cast<int>(first[0]);
    if (m <= 0)
        return;
    double sx = 0, sy = 0;
    for (int k = 1; k <= m; ++k) {
        sx += first[2 * k];
        sy += first[2 * k + 1];
    }
    r.point.screenX = static_cast<float>(sx / m);
    r.point.screenY = static_cast<float>(sy / m);
}

// The distance is rounded to float before a strict comparison, so a point right on the radius
// misses: with radius 8, both 8.0 and 7.9999999 are outside.
bool within(double distance, float radius) { return static_cast<float>(distance) < radius; }

bool nearPoint(double x, double y, float px, float py, float radius)
{
    return within(std::hypot(x - px, y - py), radius);
}

bool nearSegment(double x, double y, float ax, float ay, float bx, float by, float radius)
{
    return within(geoDistPointSegment(x, y, ax, ay, bx, by), radius);
}

// Tests the stretches between neighbouring points, so a chain of one point or none is never hit.
template <class Leg>
bool nearLegs(double x, double y, const Array<Leg>& legs)
{
    for (int j = 1; j < legs.count; ++j) {
        const RNavPoint& a = legs.items[j - 1]->point;
        const RNavPoint& b = legs.items[j]->point;
        if (nearSegment(x, y, a.screenX, a.screenY, b.screenX, b.screenY, kLineRadius))
            return true;
    }
    return false;
}

// Each ring is tested as an open line through its points; no segment is added from the last point
// back to the first.
bool nearOutlines(double x, double y, const FArray<float>& outlines)
{
    for (int r = 0; r < outlines.count; ++r) {
        const float* buffer = outlines.items[r];
        // The count is held to the slots present, less the header, which keeps the reads inside
        // the buffer.
        const int m = std::min(static_cast<int>(buffer[0]), slotsOf(buffer) - 1);
        for (int k = 2; k <= m; ++k)
            if (nearSegment(x, y, buffer[2 * k - 2], buffer[2 * k - 1], buffer[2 * k], buffer[2 * k + 1], kLineRadius))
                return true;
    }
    return false;
}

}  // namespace

namespace {

// A kind is shown when its switch is on and its style shows it at the scale.
bool shown(const RNavDb& db, int switchIndex, int style, float scale)
{
    if (!db.switches[switchIndex])
        return false;
    const RNavStyle& s = db.styles[style];
    // Mode 1 depends on the scale: with minScale 5 a kind appears at 5 and above. From mode 2 on
    // the scale does not matter, and modes below 1 hide the kind even with its switch on.
    return (s.displayMode == 1 && scale >= s.minScale) || s.displayMode >= 2;
}

}  // namespace

void RNavDb::project(TerrainRep* view)
{
    if (!view || clearing)
        return;
    TerrainRep& v = *view;
    if (geoRef) {
        if (shown(*this, kSwitchNavaid, kStyleNavaid, v.getScale()))
            for (int i = 0; i < geoRef->navaids.count; ++i) {
                GeoRefNavaid& n = *geoRef->navaids.items[i];
                setScreen(n.point, geodeticToScreen(v, n.latitude, n.longitude, 0));
            }
        if (shown(*this, kSwitchWaypoint, kStyleWaypoint, v.getScale()))
            for (int i = 0; i < geoRef->waypoints.count; ++i) {
                GeoRefWaypoint& w = *geoRef->waypoints.items[i];
                setScreen(w.point, geodeticToScreen(v, w.latitude, w.longitude, w.elevation));
            }
        if (shown(*this, kSwitchHolding, kStyleHolding, v.getScale()))
            for (int i = 0; i < geoRef->holdings.count; ++i) {
                GeoRefHolding& h = *geoRef->holdings.items[i];
                setScreen(h.point, v.toScreen(h.point.position.x, h.point.position.y));
                const WCoord* corners[4] = {&h.point.position, &h.corner1, &h.corner2, &h.corner3};
                for (int k = 0; k < 4; ++k) {
                    // The corners are projected with their height, the record's own point above
                    // from x and y alone, so screen[0] and the point may differ although both
                    // start from the same position.
                    const Coord3D s = v.worldToScreen(corners[k]->x, corners[k]->y, corners[k]->z);
                    h.screen[k][0] = s.x;
                    h.screen[k][1] = s.y;
                }
            }
    }
    if (gndRef) {
        if (shown(*this, kSwitchAirport, kStyleAirport, v.getScale()))
            for (int i = 0; i < gndRef->airports.count; ++i) {
                GndRefAirport& a = *gndRef->airports.items[i];
                setScreen(a.point, geodeticToScreen(v, a.latitude, a.longitude, a.elevation));
            }
        if (shown(*this, kSwitchRunway, kStyleRunway, v.getScale()))
            for (int i = 0; i < gndRef->runways.count; ++i) {
                GndRefRunway& r = *gndRef->runways.items[i];
                const Coord2D far = v.toScreen(r.farEnd.x, r.farEnd.y);
                r.farScreen[0] = far.x;
                r.farScreen[1] = far.y;
                setScreen(r.point, geodeticToScreen(v, r.latitude, r.longitude, 0));
            }
    }
    if (airRef) {
        if (shown(*this, kSwitchAirway, kStyleAirway, v.getScale()))
            for (int i = 0; i < airRef->airways.count; ++i)
                projectLegs(v, airRef->airways.items[i]->legs);
        // Sids and stars share a switch, as do approaches and finals, but each has a style of its
        // own, so one of a pair can be hidden by scale while the other shows.
        const struct {
            DArray<AirRefProcedure>& list;
            int switchIndex, style, type;
        } procedures[] = {{airRef->sids, kSwitchSidStar, kStyleSid, kProcSid},
                          {airRef->stars, kSwitchSidStar, kStyleStar, kProcStar},
                          {airRef->approaches, kSwitchApproach, kStyleApproach, kProcApproach},
                          {airRef->finals, kSwitchApproach, kStyleFinal, kProcFinal}};
        for (const auto& group : procedures) {
            if (!shown(*this, group.switchIndex, group.style, v.getScale()))
                continue;
            // A procedure whose type is not the one of its list is passed over and keeps the
            // screen points it had.
            for (int i = 0; i < group.list.count; ++i)
                if (group.list.items[i]->type == group.type)
                    projectLegs(v, group.list.items[i]->legs);
        }
    }
    if (airspace) {
        if (shown(*this, kSwitchRegion, kStyleRegion, v.getScale()))
            for (int i = 0; i < airspace->regions.count; ++i)
                projectBoundary(v, *airspace->regions.items[i]);
        if (shown(*this, kSwitchRestrict, kStyleRestrict, v.getScale()))
            for (int i = 0; i < airspace->restricts.count; ++i)
                projectBoundary(v, *airspace->restricts.items[i]);
    }
    if (autoSize)
        symbolSize = symbolSizeAt(v.getScale());
}

// The straight line through (scaleA, sizeA) and (scaleB, sizeB), held between the two sizes. With
// scales 1 and 3 and sizes 10 and 20, scale 2 gives (10*2 - 20*1 + 10*3) / 2 = 15; scale 5 gives
// 30, cut to 20.
std::int16_t RNavDb::symbolSizeAt(float s) const
{
    // Equal scales give no line to follow.
    if (scaleA == scaleB)
        return sizeA;
    const float a = sizeA, b = sizeB;
    float v = ((b - a) * s - b * scaleA + a * scaleB) / (scaleB - scaleA);
    // Must precede the clamp, which would let NaN through to an integer cast with no defined
    // result.
    if (std::isnan(v))
        return sizeA;
    // The bounds are sorted because the size may also shrink as the scale grows, while std::clamp
    // needs the low bound first.
    v = std::clamp(v, std::min(a, b), std::max(a, b));
    return static_cast<std::int16_t>(v);
}

// Stores the line and turns automatic sizing on. The symbol size itself is not touched; it changes
// at the next projection.
void RNavDb::setSizing(float a, float b, std::int16_t sa, std::int16_t sb)
{
    scaleA = a;
    scaleB = b;
    // A first size of 1, 0 or less is stored as 1.
    sizeA = sa < 2 ? std::int16_t{1} : sa;
    sizeB = sb;
    autoSize = 1;
}

// Callers pass null for the values they do not want.
void RNavDb::getSizing(std::int16_t* outAuto, float* outScaleA, float* outScaleB, std::int16_t* outSizeA,
                       std::int16_t* outSizeB) const
{
    if (outAuto)
        *outAuto = autoSize;
    if (outScaleA)
        *outScaleA = scaleA;
    if (outScaleB)
        *outScaleB = scaleB;
    if (outSizeA)
        *outSizeA = sizeA;
    if (outSizeB)
        *outSizeB = sizeB;
}

// Makes the record the selection, or clears the selection when it is null, whatever kind is
// passed. The caller must give the kind that fits the record.
void RNavDb::select(RNavRecord* record, int kind)
{
    // setSelectedFlag is told no record, so the old one has to be unflagged before the selection
    // changes.
    if (selected)
        setSelectedFlag(0);
    selected = record;
    selectedKind = record ? kind : kRNavNoSelection;
    if (record)
        setSelectedFlag(1);
}

// Selects the first record found near the pixel, not the nearest: kinds are tried in the fixed
// order below and records in list order. The old selection is dropped beforehand, so a miss leaves
// nothing selected. Returns 1 on a hit, else 0.
int RNavDb::pick(int x, int y, float scale)
{
    if (selected)
        setSelectedFlag(0);
    selected = nullptr;
    selectedKind = kRNavNoSelection;
    if (clearing)
        return 0;
    const double px = x, py = y;
    RNavRecord* hit = nullptr;
    int kind = kRNavNoSelection;
    // Records of a kind in display mode 2 count only while flagged.
    auto consider = [&](int switchIndex, int style) { return !hit && shown(*this, switchIndex, style, scale); };
    // Modes above 2 do not ask for the flag.
    auto flaggedOnly = [&](int style) { return styles[style].displayMode == 2; };
    auto pickPoints = [&](auto& list, int style, int pointKind, float radius, auto extra) {
        const bool only = flaggedOnly(style);
        for (int i = 0; i < list.count && !hit; ++i) {
            auto* r = list.items[i];
            const RNavPoint& p = r->point;
            if (only && !p.isSelected)
                continue;
            // The extra test runs when the point itself is too far away, and lets holdings and
            // runways be hit along their lines.
            if (nearPoint(px, py, p.screenX, p.screenY, radius) || extra(*r)) {
                hit = r;
                kind = pointKind;
            }
        }
    };
    auto none = [](const auto&) { return false; };
    if (geoRef) {
        if (consider(kSwitchNavaid, kStyleNavaid))
            pickPoints(geoRef->navaids, kStyleNavaid, kRNavNavaid, kPointRadius, none);
        if (consider(kSwitchWaypoint, kStyleWaypoint))
            pickPoints(geoRef->waypoints, kStyleWaypoint, kRNavWaypoint, kPointRadius, none);
        if (consider(kSwitchHolding, kStyleHolding))
            pickPoints(geoRef->holdings, kStyleHolding, kRNavHolding, kPointRadius, [&](const GeoRefHolding& h) {
                // Two sides of the racetrack are tested, from corner 0 to 3 and from 1 to 2; the
                // ends 0 to 1 and 2 to 3 are not.
                return nearSegment(px, py, h.screen[0][0], h.screen[0][1], h.screen[3][0], h.screen[3][1],
                                   kPointRadius) ||
                       nearSegment(px, py, h.screen[1][0], h.screen[1][1], h.screen[2][0], h.screen[2][1],
                                   kPointRadius);
            });
    }
    if (gndRef) {
        if (consider(kSwitchAirport, kStyleAirport))
            pickPoints(gndRef->airports, kStyleAirport, kRNavAirport, kPointRadius, none);
        if (consider(kSwitchRunway, kStyleRunway))
            pickPoints(gndRef->runways, kStyleRunway, kRNavRunway, kRunwayRadius, [&](const GndRefRunway& r) {
                return nearSegment(px, py, r.point.screenX, r.point.screenY, r.farScreen[0], r.farScreen[1],
                                   kRunwayRadius);
            });
    }
    if (airRef) {
        if (consider(kSwitchAirway, kStyleAirway)) {
            const bool only = flaggedOnly(kStyleAirway);
            for (int i = 0; i < airRef->airways.count && !hit; ++i) {
                AirRefEnroute* a = airRef->airways.items[i];
                // For airways and procedures the flag sits on the whole record, not on a point.
                if ((!only || a->isSelected) && nearLegs(px, py, a->legs)) {
                    hit = a;
                    kind = kRNavAirway;
                }
            }
        }
        const struct {
            DArray<AirRefProcedure>& list;
            int switchIndex, style, kind;
        } procedures[] = {{airRef->sids, kSwitchSidStar, kStyleSid, kRNavSid},
                          {airRef->stars, kSwitchSidStar, kStyleStar, kRNavStar},
                          {airRef->approaches, kSwitchApproach, kStyleApproach, kRNavApproach},
                          {airRef->finals, kSwitchApproach, kStyleFinal, kRNavFinal}};
        for (const auto& group : procedures) {
            if (!consider(group.switchIndex, group.style))
                continue;
            const bool only = flaggedOnly(group.style);
            for (int i = 0; i < group.list.count && !hit; ++i) {
                AirRefProcedure* p = group.list.items[i];
                if ((!only || p->isSelected) && nearLegs(px, py, p->legs)) {
                    hit = p;
                    kind = group.kind;
                }
            }
        }
    }
    if (airspace) {
        auto pickOutlines = [&](auto& list, int style, int outlineKind) {
            const bool only = flaggedOnly(style);
            for (int i = 0; i < list.count && !hit; ++i) {
                auto* r = list.items[i];
                if ((!only || r->point.isSelected) && nearOutlines(px, py, r->outlines)) {
                    hit = r;
                    kind = outlineKind;
                }
            }
        };
        if (consider(kSwitchRegion, kStyleRegion))
            pickOutlines(airspace->regions, kStyleRegion, kRNavRegion);
        if (consider(kSwitchRestrict, kStyleRestrict))
            pickOutlines(airspace->restricts, kStyleRestrict, kRNavRestrict);
    }
    if (!hit)
        return 0;
    // Record and kind are set before the flag, since setSelectedFlag has nothing else to go by.
    selected = hit;
    selectedKind = kind;
    setSelectedFlag(1);
    return 1;
}
