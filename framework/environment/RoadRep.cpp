/*
 * Implements a road as an ordered chain of strips that it owns, joined at points that belong to
 * the manager and may be shared with other roads. Most operations walk the strips and hand the
 * work on to them or to their points. assignId numbers the strips by place, and the neighbour
 * lookups index by those numbers, so it has to run again after the strips change. buildRouteStrips
 * derives a second list of strip copies, merged where the manager asks for it, while the road's
 * own strips stay as they are apart from refreshed lengths.
 */
#include "environment/RoadRep.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/TerrainLink.h"
#include "environment/ReadLimits.h"
#include "environment/RoadMgr.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Geometry2D.h"
#include "foundation/Random.h"

namespace {

// An empty name counts as a default one too: named here by its place, it would otherwise
// be named by its id (one more), and by its place only at the next load.
bool defaultStripName(const char* text) { return text[0] == '\0' || text[0] == '~' || std::strcmp(text, "???") == 0; }

// A name as the saved file gives it back: the token written of it, decoded. A name an old
// record holds raw may not come back as it is ("***" reads back empty, '@' as a blank,
// the bytes 0xA3 and 0xAC as a line end).
std::string savedName(const char* text)
{
    std::string word = dbTokenWord(text);
    return dbDecodeToken(word.data());
}

}  // namespace

RoadRep::RoadRep(const char* text, RoadMgr* owner) : Base(kRoadKind, text), manager(owner)
{
    if (owner && owner->scenario)
        scenario = owner->scenario;
}

RoadRep::RoadRep(const RoadRep& source, RoadMgr* owner) : Base(kRoadKind, nullptr), manager(owner)
{
    source.copyBaseTo(this);
    type = source.type;
    direction = source.direction;
    layer = source.layer;
    floatAttr1 = source.floatAttr1;
    floatAttr2 = source.floatAttr2;
    floatAttr3 = source.floatAttr3;
    shortAttr1 = source.shortAttr1;
    shortAttr2 = source.shortAttr2;
    shortAttr3 = source.shortAttr3;
    shortAttr4 = source.shortAttr4;
    intAttr = source.intAttr;
    moved = source.moved;
    // Without a manager copy to map them, the copy copies each point once; a manager
    // that copies itself moves its whole network once instead of road by road.
    const bool managerCopying = owner && owner->copyMap;
    if (owner && !managerCopying) {
        // Two ends a strip is the most distinct points there can be. The map is filled before the
        // strips are copied, so that neighbours sharing a point in the source share one copy of it
        // here.
        copyMap = std::make_unique<RoadCopyMap>(2 * source.strips.count);
        for (int i = 0; i < source.strips.count; ++i)
            for (RoadPoint* end : {source.strips.items[i]->from, source.strips.items[i]->to})
                if (end && !copyMap->find(end)) {
                    auto* copy = new RoadPoint(*end, owner);
                    copyMap->insert({end->id, end, copy});
                }
    }
    for (int i = 0; i < source.strips.count; ++i) {
        auto* copy = new RoadStrip(*source.strips.items[i], this);
        if (!strips.add(copy))
            delete copy;
    }
    // The source may be locked; its copy starts unlocked.
    unlock(1);
    if (!managerCopying)
        moveBy(5, 5);
    if (owner)
        owner->deselectAll();
    select(1);
    copyMap.reset();
}

RoadRep::~RoadRep()
{
    points.removeAll();
    // Route strips point back at strips through their source field, so they go first.
    deleteRouteStrips();
    strips.clear(1);
}

Base* RoadRep::clone() { return new RoadRep(*this, manager); }

void RoadRep::deleteRouteStrips() { routeStrips.clear(1); }

void RoadRep::assignId()
{
    // The index advances only past a strip that stays. Of A, B and C, where B starts and ends at
    // one point, B is removed at index 1 and C takes that index, with id 2 and the default name
    // "~1".
    for (int i = 0; i < strips.count;) {
        RoadStrip* s = strips.items[i];
        s->id = i + 1;
        // Named from the start as the strip read back from this save is named.
        s->setNameRaw(savedName(s->name).c_str(), 0);
        if (defaultStripName(s->name))
            s->setNameRaw(("~" + std::to_string(i)).c_str(), 1);
        if (s->from && s->from == s->to) {
            // The next strip moves into this position and is numbered there.
            removeStrip(s);
            continue;
        }
        s->assignId();
        ++i;
    }
    for (int i = 0; i < routeStrips.count; ++i) {
        RoadStrip* s = routeStrips.items[i];
        s->id = i + 1;
        if (s->name[0] == '~')
            s->setNameRaw("", 0);
    }
}

void RoadRep::write(FILE* file)
{
    // Numbering may remove strips, so it has to precede writing the count.
    assignId();
    Base::write(file);
    std::fprintf(file, "%f\t%f\t%d\n", floatAttr1, floatAttr2, intAttr);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", layer, shortAttr1, type, direction);
    std::fprintf(file, "%d\t%d\t%d\n", shortAttr2, shortAttr4, shortAttr3);
    std::fprintf(file, "%f\n", floatAttr3);
    std::fprintf(file, "%d\n", strips.count);
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->write(file);
}

int RoadRep::readRecord(FILE* file, int version)
{
    // Stops with 0 at the first field that cannot be read; strips read until then remain in the
    // list.
    clear();
    Base::read(file, version);
    kind = kRoadKind;
    if (std::fscanf(file, "%f\t%f\t%d\n", &floatAttr1, &floatAttr2, &intAttr) != 3)
        return 0;
    // The type field is present from version 573 on, and floatAttr3 below from 579 on.
    if (version > 572) {
        if (std::fscanf(file, "%d\t%hd\t%d\t%d\n", &layer, &shortAttr1, &type, &direction) != 4)
            return 0;
    } else if (std::fscanf(file, "%d\t%hd\t%d\n", &layer, &shortAttr1, &direction) != 3) {
        return 0;
    }
    if (std::fscanf(file, "%hd\t%hd\t%hd\n", &shortAttr2, &shortAttr4, &shortAttr3) != 3)
        return 0;
    if (version > 578 && std::fscanf(file, "%f\n", &floatAttr3) != 1)
        return 0;
    int n = 0;
    // The count is held against the smallest strip record before any strip is made, so a damaged
    // number cannot drive the loop.
    if (std::fscanf(file, "%d\n", &n) != 1 || !countFits(file, n, kMinRoadStripBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* s = new RoadStrip(this);
        if (!s->readRecord(file, version)) {
            // Not yet in the list, so nothing else would free it.
            delete s;
            return 0;
        }
        if (!strips.add(s))
            delete s;
    }
    return 1;
}

void RoadRep::moveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0) {
        moved = 1;
        return;
    }
    TerrainLink* ground = manager ? manager->terrain() : nullptr;
    if (!ground)
        return;  // no map to measure pixels on
    // Subtracting two converted positions cancels the map's origin: if pixel (0, 0) is world (100,
    // 200) and pixel (5, 5) is (110, 190), the shift is (10, -10).
    const WCoord w0 = ground->screenToWorld(0, 0, 0);
    const WCoord w1 = ground->screenToWorld(dx, dy, 0);
    moveWorld(static_cast<float>(w1.x - w0.x), static_cast<float>(w1.y - w0.y));
}

void RoadRep::moveWorld(float dx, float dy)
{
    // Each point once, also where the road comes back to a point it passed.
    std::vector<RoadPoint*> seen;
    auto moveOnce = [&](RoadPoint* p) {
        if (!p || std::find(seen.begin(), seen.end(), p) != seen.end())
            return;
        seen.push_back(p);
        // The float arguments select the double overload of moveBy; the point's int overload does
        // nothing.
        p->moveBy(dx, dy);
    };
    for (int k = 0; k < strips.count; ++k) {
        RoadStrip* s = strips.items[k];
        s->moveArcBy(dx, dy);
        moveOnce(s->from);
        // Elsewhere in the chain a strip's end is the start of the next one and is moved there.
        if (k == strips.count - 1)
            moveOnce(s->to);
    }
    moved = 1;
}

void RoadRep::setScenario(ScnRep* owner)
{
    // A null owner keeps the current scenario, which is still passed to the strips again.
    if (owner)
        scenario = owner;
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->setScenario(scenario);
}

void RoadRep::relink()
{
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->relink();
    needsRelink = 0;
    Base::select(0);
}

void RoadRep::toggleProtection()
{
    if (protection) {
        unlock(0);
    } else {
        lock(0);
    }
}

const char* RoadRep::getError()
{
    for (int i = 0; i < strips.count; ++i)
        if (!strips.items[i]->from || !strips.items[i]->to) {
            // The text is kept in a member so that the returned pointer outlives the call; the
            // next problem found overwrites it.
            problem = std::string("Strip problem with Road: ") + name;
            return problem.c_str();
        }
    return nullptr;
}

Base* RoadRep::getSelected(int wanted)
{
    // For kAnyKind the order decides: a selected point wins over a strip, and a strip over the
    // road itself.
    if (wanted == kAnyKind || wanted == kRoadPointKind)
        for (int i = 0; i < strips.count; ++i)
            for (RoadPoint* end : {strips.items[i]->from, strips.items[i]->to})
                if (end && end->isSelected())
                    return end;
    if (wanted == kAnyKind || wanted == kRoadStripKind)
        for (int i = 0; i < strips.count; ++i)
            if (strips.items[i]->selectCount >= 1)
                return strips.items[i];
    if ((wanted == kAnyKind || wanted == kRoadKind) && selectCount >= 1)
        return this;
    return nullptr;
}

void RoadRep::buildRouteStrips()
{
    deleteRouteStrips();
    // Merging adds up the copies' lengths, so the strips must have current ones before they are
    // copied.
    recomputeLengths();
    for (int i = 0; i < strips.count; ++i) {
        RoadStrip* s = strips.items[i];
        auto* c = new RoadStrip(*s, this);
        c->dropReferences();
        c->source = s;
        if (!routeStrips.add(c))
            delete c;
    }
    if (!manager || !manager->mergeRoutes || routeStrips.count < 2)
        return;
    // One pass: `kept` route strips stay at the front, the others are merged into the
    // last one kept. The last route strip is never merged.
    float sum = 0;
    const float most = manager->mergeLength;
    const int n = routeStrips.count;
    // The sum leaves out the strip that opens a run. With a limit of 100 and strips of 60, 50, 40,
    // 30 and 20, all one way and clear of intersections, 50 and 40 join the first (sum 90), 30
    // would make 120 and so is kept with the sum back at 0, and 20 is kept as the last: three
    // route strips remain. A strip touching an intersection is kept without resetting the sum.
    int kept = 1;
    for (int i = 1; i < n; ++i) {
        RoadStrip* q = routeStrips.items[i];
        // The slot is emptied because the strip either moves to a slot at or before this one or is
        // deleted.
        routeStrips.items[i] = nullptr;
        RoadStrip* p = routeStrips.items[kept - 1];
        bool merge = false;
        if (i < n - 1 && q->from && q->to) {
            sum += static_cast<float>(roadStraightDistance(q->from->position, q->to->position));
            if (sum > most) {
                sum = 0;
            } else if (q->from->junction == 0 && q->to->junction == 0) {
                // A run carries one direction: a strip of another starts the next run.
                if (q->direction != p->direction)
                    sum = 0;
                else
                    merge = true;
            }
        }
        if (!merge) {
            routeStrips.items[kept++] = q;
            continue;
        }
        // At the first merge the single source moves to the head of a list, which then holds the
        // sources in road order; source itself stays null from here on.
        if (!p->mergedSources) {
            p->mergedSources = new KArray<RoadStrip>;
            if (p->source)
                p->mergedSources->add(p->source);
            p->source = nullptr;
        }
        if (q->source)
            p->mergedSources->add(q->source);
        p->to = q->to;
        p->length += q->length;
        delete q;
    }
    if (kept != n) {
        // Slots from kept onward are null by now, so lowering the count drops no strip. The change
        // counter is raised by hand because count is set directly.
        routeStrips.count = kept;
        ++routeStrips.changes;
    }
}

void RoadRep::recomputeLengths()
{
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->computeLength();
}

void RoadRep::setDirection(int d, int alsoStrips)
{
    direction = d;
    // Without alsoStrips the strips keep their own directions, which are the ones compared when
    // route strips are merged.
    if (alsoStrips)
        for (int i = 0; i < strips.count; ++i)
            strips.items[i]->direction = d;
}

void RoadRep::setDirectionAll(int d) { setDirection(d, 1); }

void RoadRep::setFixedAltitude(int value)
{
    for (int i = 0; i < strips.count; ++i)
        for (RoadPoint* end : {strips.items[i]->from, strips.items[i]->to})
            if (end)
                end->fixedAltitude = static_cast<int16_t>(value);
}

void RoadRep::lock(int withAltitude)
{
    protection = 1;
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->lock(withAltitude);
}

void RoadRep::unlock(int withAltitude)
{
    protection = 0;
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->unlock(withAltitude);
}

void RoadRep::clampToTerrain()
{
    // Only ground roads follow the terrain; an airway keeps its altitudes.
    if (layer != 0)
        return;
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->clampToTerrain();
}

int RoadRep::inRect(const WCoord& corner1, const WCoord& corner2) const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->inRect(corner1, corner2))
            return 1;
    return 0;
}

void RoadRep::retainPoints()
{
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->retainPoints();
}

void RoadRep::deselectStrips()
{
    for (int i = 0; i < strips.count; ++i)
        strips.items[i]->select(0);
}

void RoadRep::deselectAll()
{
    deselectStrips();
    select(0);
}

int RoadRep::anyStripSelected() const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->selectCount >= 1)
            return 1;
    return 0;
}

RoadStrip* RoadRep::findStrip(const char* text) const
{
    for (int i = 0; text && i < strips.count; ++i)
        if (std::strcmp(strips.items[i]->name, text) == 0)
            return strips.items[i];
    return nullptr;
}

RoadStrip* RoadRep::findStripById(int wanted) const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->id == wanted)
            return strips.items[i];
    return nullptr;
}

RoadStrip* RoadRep::stripWithPoint(const RoadPoint* p) const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->from == p || strips.items[i]->to == p)
            return strips.items[i];
    return nullptr;
}

RoadStrip* RoadRep::stripStartingAt(const RoadPoint* p) const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->from == p)
            return strips.items[i];
    return nullptr;
}

RoadStrip* RoadRep::stripEndingAt(const RoadPoint* p) const
{
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->to == p)
            return strips.items[i];
    return nullptr;
}

RoadStrip* RoadRep::stripBetween(const RoadPoint* p, const RoadPoint* q, int eitherWay) const
{
    for (int i = 0; i < strips.count; ++i) {
        // With eitherWay 0 a strip running from q to p does not count.
        const RoadStrip* s = strips.items[i];
        if ((s->from == p && s->to == q) || (eitherWay && s->from == q && s->to == p))
            return strips.items[i];
    }
    return nullptr;
}

RoadStrip* RoadRep::nextStrip(const RoadStrip* s) const
{
    // Ids start at 1, so a strip's id is the index of its successor: id 3 sits at index 2, its
    // successor at 3 and its predecessor at 1. Stale ids give a wrong neighbour.
    const int at = s ? s->id : -1;
    return at >= 0 && at < strips.count ? strips.items[at] : nullptr;
}

RoadStrip* RoadRep::previousStrip(const RoadStrip* s) const
{
    const int at = s ? s->id - 2 : -1;
    return at >= 0 && at < strips.count ? strips.items[at] : nullptr;
}

RoadPoint* RoadRep::firstPoint() const { return strips.count ? strips.items[0]->from : nullptr; }

RoadPoint* RoadRep::lastPoint() const { return strips.count ? strips.items[strips.count - 1]->to : nullptr; }

int RoadRep::adjacentStrips(const RoadPoint* p, RoadStrip** first, RoadStrip** second) const
{
    // The strip leaving p is preferred as first, with the arriving one as second. At an inner
    // point both are set and the result is 2; at either end of an open road only first is set and
    // the result is 1; for a point not on the road it is 0.
    RoadStrip* a = stripStartingAt(p);
    const bool starts = a != nullptr;
    if (!a)
        a = stripEndingAt(p);
    RoadStrip* b = starts ? stripEndingAt(p) : nullptr;
    if (first)
        *first = a;
    if (second)
        *second = b;
    return (a ? 1 : 0) + (b ? 1 : 0);
}

RoadPoint* RoadRep::nextPoint(const RoadPoint* p, const RoadPoint* previous) const
{
    RoadStrip* first = nullptr;
    RoadStrip* second = nullptr;
    adjacentStrips(p, &first, &second);
    if (!first)
        return nullptr;
    auto onward = [p](const RoadStrip* s) -> RoadPoint* {
        RoadPoint* end = s ? s->otherEnd(p) : nullptr;
        return end && s->canTravel(p, end) ? end : nullptr;
    };
    // Never turns back. On a road A-B-C, at B coming from A, first is B-C and leads to C; coming
    // from C, which is an end of first, second leads to A. A strip that may not be travelled that
    // way gives null, as does the road's end.
    if (previous) {
        if (previous != first->from && previous != first->to)
            return onward(first);
        return onward(second);
    }
    RoadPoint* a = onward(first);
    RoadPoint* b = onward(second);
    // Both ways are open: remainders 0 to 2 take a, 3 to 5 take b.
    if (a && b)
        return randNext() % 6 >= 3 ? b : a;
    return a ? a : b;
}

void RoadRep::replacePoint(RoadPoint* old, RoadPoint* fresh)
{
    for (int i = 0; i < strips.count; ++i) {
        RoadStrip* s = strips.items[i];
        // If fresh is already the strip's other end, both ends become the same point and the next
        // assignId removes the strip.
        s->setEnds(s->from == old ? fresh : s->from, s->to == old ? fresh : s->to);
    }
}

int RoadRep::removeStrip(RoadStrip* s)
{
    for (int i = 0; s && i < strips.count; ++i)
        if (strips.items[i] == s) {
            strips.removeAt(i, 1);
            // Raised only when a strip was really removed. The remaining strips are not renumbered
            // here.
            if (manager)
                ++manager->rebuildCounter;
            recomputeLengths();
            return 1;
        }
    return 0;
}

Array<RoadPoint>* RoadRep::collectPoints()
{
    points.removeAll();
    for (int i = 0; i < strips.count; ++i)
        if (strips.items[i]->from)
            points.add(strips.items[i]->from);
    // A closed road A-B-C-A ends at a point already listed, so A is not added twice.
    if (RoadPoint* last = lastPoint(); last && !points.contains(last))
        points.add(last);
    return &points;
}

double RoadRep::straightLength() const
{
    double sum = 0;
    for (int i = 0; i < strips.count; ++i) {
        const RoadStrip* s = strips.items[i];
        if (s->from && s->to)
            sum += roadStraightDistance(s->from->position, s->to->position);
    }
    return sum;
}

double RoadRep::travelTime() const
{
    // The first strip's speed stands for the whole road: a length of 600 at speed 20 takes 30. An
    // empty road or a zero speed gives a fixed large time instead of a division by zero.
    if (strips.count == 0 || strips.items[0]->speed == 0)
        return 100000.0;
    return straightLength() / strips.items[0]->speed;
}

float RoadRep::screenDistance(float x, float y, const RoadPoint* a, const RoadPoint* b) const
{
    TerrainLink* ground = manager ? manager->terrain() : nullptr;
    // Without a map or both points there is no screen position to measure from, and the huge value
    // loses a comparison for the nearest.
    if (!ground || !a || !b)
        return 999999999.0f;
    const Coord3D sa = ground->worldToScreen(a->position.x, a->position.y, a->position.z);
    const Coord3D sb = ground->worldToScreen(b->position.x, b->position.y, b->position.z);
    return static_cast<float>(geoDistPointSegment(x, y, sa.x, sa.y, sb.x, sb.y));
}

const char* RoadRep::typeName(int t)
{
    // The index is the type number, so the order is fixed, and the bound below must grow with the
    // list.
    static const char* const kNames[] = {"Street", "Road", "Highway", "Ferry", "Taxiway", "Route", "Rail"};
    return t >= 0 && t < 7 ? kNames[t] : "???";
}

const char* RoadRep::layerName(int l)
{
    switch (l) {
    case 0: return "Ground";
    case 1: return "Airway";
    default: return "???";
    }
}
