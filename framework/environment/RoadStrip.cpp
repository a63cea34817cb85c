/*
 * Keeps one strip of road between two shared points: its shape, length, heights, file record and
 * use counts. Lengths come from the positions of the two ends, so computeLength has to run again
 * after an end or the centre moves; altitudeAt, and positionAt for a line, measure against the
 * stored length. A strip read from a file has only point ids until relink turns them into pointers
 * through the manager. The flag holdsRefs tells whether the strip counts in its points' use
 * counts, and clear, setEnds and relink go by it.
 */
#include "environment/RoadStrip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "environment/RoadMgr.h"
#include "environment/RoadPoint.h"
#include "environment/RoadRep.h"

namespace {

RoadAltitudeFallback g_altitudeFallback = nullptr;

void retainEnd(RoadPoint* p)
{
    if (p)
        p->retain();
}

void releaseEnd(RoadPoint* p)
{
    if (p)
        p->release();
}

}  // namespace

// One hook serves all strips. The previous one is returned so that a caller can put it back when
// it is done.
RoadAltitudeFallback roadSetAltitudeFallback(RoadAltitudeFallback hook)
{
    RoadAltitudeFallback before = g_altitudeFallback;
    g_altitudeFallback = hook;
    return before;
}

double roadFlatDistance(const WCoord& a, const WCoord& b) { return a.distance(b); }

double roadStraightDistance(const WCoord& a, const WCoord& b) { return a.distanceTo(b); }

// A new strip has no ends yet; setEnds gives them, or readRecord followed by relink. As holdsRefs
// starts at 1, either way counts the strip in its points.
RoadStrip::RoadStrip(RoadRep* owner) : Base(kRoadStripKind, ""), road(owner)
{
    setNameRaw("~", 1);
    if (owner) {
        scenario = owner->scenario;
        direction = owner->direction;
    }
}

// Altitude samples, graph edges, merged sources and unresolved ids are not taken over. The copy
// starts with holdsRefs at 1 even when the source is a route strip, which is why both ends are
// retained below.
RoadStrip::RoadStrip(const RoadStrip& source, RoadRep* owner) : Base(kRoadStripKind, nullptr), road(owner)
{
    source.copyBaseTo(this);
    direction = source.direction;
    geometry = source.geometry;
    dragging = source.dragging;
    arcParam = source.arcParam;
    radius = source.radius;
    arcSign = source.arcSign;
    centre = source.centre;
    handle = source.handle;
    speed = source.speed;
    length = source.length;
    source.reaction.copyTo(&reaction);
    auto mapped = [&](RoadPoint* end) -> RoadPoint* {
        if (!end)
            return nullptr;
        // The road's own map is asked before the manager's, so a point copied for this road wins
        // over one recorded for a wider copy.
        if (RoadPoint* copy = owner ? owner->copyMapFind(end) : nullptr)
            return copy;
        if (RoadPoint* copy = (owner && owner->manager) ? owner->manager->copyMapFind(end) : nullptr)
            return copy;
        return end;
    };
    from = mapped(source.from);
    to = mapped(source.to);
    retainEnd(from);
    retainEnd(to);
    // The ends may now be other points than the source's, so the copied length is worked out
    // afresh.
    computeLength();
}

RoadStrip::~RoadStrip() { clear(); }

Base* RoadStrip::clone() { return new RoadStrip(*this, road); }

void RoadStrip::clear()
{
    delete mergedSources;
    mergedSources = nullptr;
    altitudes.reset();
    altitudeCount = 0;
    // Only a strip that counted its ends may release them. The pointers are nulled afterwards, so
    // a second clear, such as the destructor's, releases nothing twice.
    if (holdsRefs) {
        releaseEnd(from);
        releaseEnd(to);
    }
    from = nullptr;
    to = nullptr;
}

void RoadStrip::assignId()
{
    // An unnamed strip is named after its id, so id 42 gives "~42".
    if (!*name)
        setNameRaw(("~" + std::to_string(id)).c_str(), 1);
    else
        setNameRaw(std::string(name).c_str(), 1);
    if (from)
        from->assignId();
    if (to)
        to->assignId();
}

void RoadStrip::setName(const char* text)
{
    if (!text || !*text)
        setNameRaw(("~" + std::to_string(id)).c_str(), 1);
    else
        setNameRaw(text, 1);
}

void RoadStrip::setScenario(ScnRep* owner)
{
    scenario = owner;
    if (from)
        from->setScenario(owner);
    if (to)
        to->setScenario(owner);
}

void RoadStrip::relink()
{
    // Without a manager the ids stay as read, and a later call can still resolve them. An end that
    // is already set is left alone, so calling this again does not retain it twice.
    RoadMgr* owner = manager();
    if (owner && !from && fromId > -1) {
        from = owner->pointById(fromId);
        if (holdsRefs)
            retainEnd(from);
    }
    if (owner && !to && toId > -1) {
        to = owner->pointById(toId);
        if (holdsRefs)
            retainEnd(to);
    }
    // Ids that named no point are dropped: they would name others once renumbered.
    if (owner) {
        fromId = -1;
        toId = -1;
    }
    select(0);
}

void RoadStrip::write(FILE* file)
{
    Base::write(file);
    reaction.write(file);
    centre.write(file);
    std::fprintf(file, "%f\t%d\t%d\t%f\t%f\n", speed, direction, geometry, arcParam, arcSign);
    // An end not yet resolved keeps the id it was read with (-1: no point).
    std::fprintf(file, "%d\t%d\n", from ? from->id : fromId, to ? to->id : toId);
}

// Ends are dropped first and only their ids are read, so from and to stay null until relink. The
// fields must be read in the order write puts them out.
int RoadStrip::readRecord(FILE* file, int version)
{
    clear();
    Base::read(file, version);
    kind = kRoadStripKind;
    reaction.read(file, version);
    // Three layouts exist. Before 573 the third number is the road's type and goes to the owning
    // road; 603 to 649 and from 655 on carry the arc fields; the versions between, such as 652,
    // hold speed and direction alone and leave geometry as it was.
    if (version < 573) {
        int roadType = 0;
        if (std::fscanf(file, "%f\t%d\t%d\n", &speed, &direction, &roadType) != 3)
            return 0;
        if (road)
            road->type = roadType;
    } else if ((version >= 603 && version <= 649) || version >= 655) {
        if (!centre.read(file) ||
            std::fscanf(file, "%f\t%d\t%d\t%f\t%f\n", &speed, &direction, &geometry, &arcParam, &arcSign) != 5)
            return 0;
    } else if (std::fscanf(file, "%f\t%d\n", &speed, &direction) != 2) {
        return 0;
    }
    return std::fscanf(file, "%d\t%d\n", &fromId, &toId) == 2;
}

// Lengths are not touched here, so computeLength should follow.
void RoadStrip::setEnds(RoadPoint* newFrom, RoadPoint* newTo)
{
    if (holdsRefs) {
        releaseEnd(from);
        releaseEnd(to);
        retainEnd(newFrom);
        retainEnd(newTo);
    }
    from = newFrom;
    to = newTo;
}

void RoadStrip::setGeometry(int newKind)
{
    // Arc values are set up only on the change from line to arc, so asking for an arc again keeps
    // an edited one. With ends 100 apart, arcParam becomes 300.
    if (newKind == 1 && geometry != 1) {
        arcSign = 1.0f;
        if (from && to)
            arcParam = static_cast<float>(3 * roadFlatDistance(from->position, to->position));
        if (from)
            radius = static_cast<float>(roadFlatDistance(centre, from->position));
    }
    geometry = newKind;
}

void RoadStrip::computeLength()
{
    if (!from || !to) {
        length = 0;
        return;
    }
    if (geometry == 1) {
        const double r = roadFlatDistance(centre, from->position);
        // Arc length is radius times the angle in radians: a radius of 50 and an angle of 1.5 give
        // 75. The sign is dropped, as arcSign alone holds the turning side.
        length = static_cast<float>(r * std::fabs(centre.angleBetween(from->position, to->position)));
        radius = static_cast<float>(r);
    } else {
        length = static_cast<float>(roadFlatDistance(from->position, to->position));
    }
}

void RoadStrip::updateRadius()
{
    if (from)
        radius = static_cast<float>(roadFlatDistance(centre, from->position));
}

WCoord RoadStrip::positionAt(double s) const
{
    if (!from)
        return WCoord();
    if (geometry == 1) {
        const double r = roadFlatDistance(centre, from->position);
        if (r <= 0)
            return from->position;
        const double start = centre.headingToward(from->position);
        // Distance over radius is the angle travelled: 25 along a radius of 50 turns the heading
        // by 0.5, to the side arcSign gives. The whole arc keeps the start's height.
        WCoord at = *centre.project(start + s / r * arcSign, 0, r);
        at.z = from->position.z;
        return at;
    }
    if (!to || length <= 0)
        return from->position;
    // Starting from a copy of the start keeps its other fields, such as the coordinate type; only
    // x, y and z are replaced by the mixed values. At 50 along a length of 200 the fraction is
    // 0.25.
    WCoord at = from->position;
    const WCoord* mixed = from->position.lerp(to->position, static_cast<float>(s / length));
    at.x = mixed->x;
    at.y = mixed->y;
    at.z = mixed->z;
    return at;
}

float RoadStrip::altitudeAt(const WCoord& at) const
{
    if (altitudes && altitudeCount > 0 && from) {
        const int n = altitudeCount;
        const float* a = altitudes.get();
        if (n == 1)
            return a[0];
        // A strip of no length is the single position of its start.
        if (!(length > 0))
            return a[0];
        const double s = geometry == 1 ? centre.arcLength(from->position, at) : roadFlatDistance(from->position, at);
        // Samples are taken as evenly spaced with one on each end. With 5 samples, a length of 200
        // and s at 70, f is 1.4, so the result lies 0.4 of the way from a[1] to a[2].
        double f = (n - 1) * s / length;
        // Written as a negation so that a value that is not a number also becomes 0 before the
        // conversion to an index.
        if (!(f > 0))
            f = 0;
        // Positions at or past the end take the last sample, which keeps a[i + 1] inside the array
        // below.
        if (f >= n - 1)
            return a[n - 1];
        const int i = static_cast<int>(f);
        const float low = std::min(a[i], a[i + 1]);
        const float high = std::max(a[i], a[i + 1]);
        const float value = static_cast<float>(a[i] + (a[i + 1] - a[i]) * (f - i));
        // Rounding to float must not carry the result beyond the two samples it lies between.
        return std::clamp(value, low, high);
    }
    RoadMgr* owner = manager();
    if (owner && owner->altitudeMode != 0)
        std::printf("Road %s strip %d : no cached alt!\n", road ? road->name : "", id);
    // Without samples the installed hook answers first, then the manager's terrain, and 0 when
    // there is neither.
    if (g_altitudeFallback)
        return g_altitudeFallback(this, at);
    TerrainLink* ground = owner ? owner->terrain() : nullptr;
    return ground ? ground->getAltitude(at) : 0.0f;
}

// Direction is relative to from and to, so the order of a and b matters: a backward strip can be
// travelled only from to towards from. A pair that is not this strip's ends gives 0, as does
// kRoadNoWay.
int RoadStrip::canTravel(const RoadPoint* a, const RoadPoint* b) const
{
    if (a == from && b == to)
        return direction == kRoadForward || direction == kRoadTwoWays;
    if (a == to && b == from)
        return direction == kRoadBackward || direction == kRoadTwoWays;
    return 0;
}

RoadPoint* RoadStrip::otherEnd(const RoadPoint* p) const
{
    if (p == from)
        return to;
    if (p == to)
        return from;
    return nullptr;
}

// Only the two ends are tested, not the stretch between them.
int RoadStrip::inRect(const WCoord& corner1, const WCoord& corner2) const
{
    return (from && from->position.inBox(corner1, corner2)) || (to && to->position.inBox(corner1, corner2)) ? 1 : 0;
}

// This and releasePoints change the counts without touching holdsRefs; takeReferences and
// dropReferences keep the two in step.
void RoadStrip::retainPoints()
{
    retainEnd(from);
    retainEnd(to);
}

void RoadStrip::releasePoints()
{
    releaseEnd(from);
    releaseEnd(to);
}

void RoadStrip::takeReferences()
{
    // The early return keeps a strip from being counted twice.
    if (holdsRefs)
        return;
    retainPoints();
    delete mergedSources;
    mergedSources = nullptr;
    holdsRefs = 1;
}

void RoadStrip::dropReferences()
{
    // The pointers stay set after this, but the strip no longer keeps its points alive.
    if (!holdsRefs)
        return;
    releasePoints();
    holdsRefs = 0;
}

void RoadStrip::lock(int withAltitude)
{
    // Ends are shared with the neighbouring strips of the chain, so their points become locked
    // too.
    protection = 1;
    if (from)
        from->lock(withAltitude);
    if (to)
        to->lock(withAltitude);
}

void RoadStrip::unlock(int withAltitude)
{
    protection = 0;
    if (from)
        from->unlock(withAltitude);
    if (to)
        to->unlock(withAltitude);
}

void RoadStrip::clampToTerrain()
{
    if (from)
        from->clampToTerrain();
    if (to)
        to->clampToTerrain();
}

RoadMgr* RoadStrip::manager() const { return road ? road->manager : nullptr; }

void RoadStrip::setAltitudes(const float* samples, int n)
{
    // The old samples are freed before the new ones are copied, so the argument must not be this
    // strip's own array. Null or a count of 0 just removes them, and altitudeAt then uses its
    // fallbacks.
    altitudes.reset();
    altitudeCount = 0;
    if (!samples || n <= 0)
        return;
    altitudes = std::make_unique<float[]>(static_cast<size_t>(n));
    std::copy(samples, samples + n, altitudes.get());
    altitudeCount = n;
}

const char* RoadStrip::directionName(int d)
{
    switch (d) {
    case kRoadForward: return "Forward";
    case kRoadBackward: return "Backward";
    case kRoadTwoWays: return "Two Ways";
    case kRoadNoWay: return "No Way";
    default: return "???";
    }
}

const char* RoadStrip::geometryName(int g)
{
    switch (g) {
    case 0: return "Line";
    case 1: return "Arc";
    default: return "???";
    }
}
