// The interactive changes of a road network: drawing roads point by point on the
// scenario's map, inserting and splitting, joining crossing roads, merging close points,
// moving and removing. Positions made here are stored as flat metres (type 0).
#include <algorithm>
#include <string>

#include "dbmodel/TerrainLink.h"
#include "environment/RoadMgr.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// In degrees; the test is strict, so a turn of exactly 45 passes and one of 44 is refused.
constexpr double kSharpestTurn = 45;

void moveFlat(WCoord& at, double dx, double dy)
{
    // The conversion comes first because dx and dy are metres and can only be added to flat
    // coordinates.
    at.convertTo(0);
    at.x += dx;
    at.y += dy;
}

bool touches(const RoadStrip* s, const RoadPoint* p) { return s->from == p || s->to == p; }

}  // namespace

// Points.

void RoadPoint::moveBy(double dx, double dy)
{
    // A locked point ignores the shift without telling the caller. Unlike moveTo, this path makes
    // no test for sharp turns, so a whole network can be shifted point by point.
    if (locked())
        return;
    moveFlat(position, dx, dy);
    moved = 1;
    // The grid search trusts every point to lie in its cell.
    if (manager && manager->grid.exists())
        manager->refilePoint(this);
}

void RoadPoint::moveTo(const WCoord& at)
{
    const WCoord old = position;
    // The new position is put in place before the test because hasSharpTurnAt measures the strips
    // through their points and so must see the point where it would lie. A refused move restores
    // the old position and leaves the moved mark and the grid untouched.
    position = at;
    position.convertTo(0);
    if (manager && manager->hasSharpTurnAt(this)) {
        position = old;
        return;
    }
    moved = 1;
    if (manager && manager->grid.exists())
        manager->refilePoint(this);
}

void RoadPoint::moveTo(int type, double x, double y) { moveTo(WCoord(x, y, 0, type)); }

// Strips.

void RoadStrip::moveArcBy(double dx, double dy)
{
    // Only strips of geometry 1 have their centre and handle carried along; the end points are
    // left to the caller.
    if (geometry != 1)
        return;
    moveFlat(centre, dx, dy);
    moveFlat(handle, dx, dy);
}

// Neighbouring strips share a point, so a caller shifting a chain can pass withEnd 0 to keep the
// shared point from being moved by both strips.
void RoadStrip::moveBy(double dx, double dy, int withEnd)
{
    moveArcBy(dx, dy);
    if (from)
        from->moveBy(dx, dy);
    if (withEnd && to)
        to->moveBy(dx, dy);
}

int RoadStrip::dragHandle(int x, int y)
{
    RoadMgr* owner = manager();
    TerrainLink* ground = owner ? owner->terrain() : nullptr;
    // A drag needs a selected strip with both ends, on an unprotected road, with dragging already
    // set and a terrain to turn screen positions into map positions.
    if (selectCount < 1 || !road || road->protection || !dragging || !from || !to || !ground)
        return 0;
    // The side of the chord is the sign of the handle's heading less the chord's, both seen from
    // the from point. With a chord at 1.0, an old handle at 1.2 gives 1 and a new one at 0.7 gives
    // -1, so arcSign flips. The old heading has to be taken before handle is overwritten.
    const double c = from->position.headingToward(to->position);
    const double d = from->position.headingToward(handle);
    handle = ground->screenToWorld(x, y, 0);
    const double e = from->position.headingToward(handle);
    const int before = d - c < 0 ? -1 : 1;
    const int after = e - c < 0 ? -1 : 1;
    // The handle crossed the chord: the arc bulges to the other side.
    if (before != after)
        arcSign = -arcSign;
    // Runs last, once the handle and the sign of the arc both have their new values.
    updateRadius();
    return 1;
}

int RoadStrip::endDrag()
{
    if (selectCount >= 1) {
        // The length of an arc is left alone during the drag and worked out once here.
        if (geometry == 1 && dragging)
            computeLength();
        dragging = 0;
    }
    return 0;
}

Base* RoadStrip::endDragAt(int x, int y)
{
    dragging = 0;
    return pickAt(x, y);
}

// This strip keeps the first half and a new strip right after it takes the second: A-B becomes
// A-P, P-B. Returns P, or null when the strip has no manager or lacks an end.
RoadPoint* RoadStrip::splitAtMiddle()
{
    RoadMgr* owner = manager();
    if (!owner || !from || !to)
        return nullptr;
    WCoord middle = *from->position.midPointTo(to->position);
    middle.convertTo(0);
    auto* p = new RoadPoint(owner, static_cast<float>(middle.x), static_cast<float>(middle.y));
    auto* next = new RoadStrip(road);
    // Kept aside because setEnds below overwrites to, and both the new strip and the undoing of a
    // refused insertion need the old end.
    RoadPoint* oldTo = to;
    next->setEnds(p, oldTo);
    setEnds(from, p);
    if (!road->strips.insertAfter(this, next)) {
        setEnds(from, oldTo);
        delete next;
        return p;
    }
    owner->sortPoints();
    owner->fileInGrid(p);
    // Both halves need a new length, since this strip still carries that of the whole.
    computeLength();
    next->computeLength();
    return p;
}

// Roads.

void RoadRep::setEditMode(int mode)
{
    // The first point of a drawing leaves a strip with no to point. If drawing ends there, that
    // strip is dropped before the manager renumbers the network.
    if (mode == 0 && strips.count > 0 && !strips.items[strips.count - 1]->to)
        removeStrip(strips.items[strips.count - 1]);
    if (manager)
        manager->setEditMode(mode);
}

int RoadRep::isEditMode(int m) const { return manager && manager->editMode == m; }

int RoadRep::editMode() const { return manager ? manager->editMode : -1; }

RoadPoint* RoadRep::addPointAtScreen(int x, int y)
{
    TerrainLink* ground = manager ? manager->terrain() : nullptr;
    if (!ground)
        return nullptr;
    WCoord at = ground->screenToWorld(x, y, 0);
    at.z = 0;
    // Asks for both kinds of snapping, first by screen position and then by the manager's distance
    // in metres.
    return addPoint(at, manager->snapDistance, 1, 1);
}

// Picks the point in three steps: an existing one under the same screen position, else the nearest
// one closer than snap, else a new one. Then edit mode 2 extends the road from its selected point,
// while mode 1 carries on from the last strip. The chosen point ends up as the only selected one.
RoadPoint* RoadRep::addPoint(const WCoord& where, double snap, int snapOnScreen, int resort)
{
    if (!manager)
        return nullptr;
    WCoord at = where;
    at.convertTo(0);
    RoadPoint* point = nullptr;
    if (snapOnScreen)
        if (TerrainLink* ground = manager->terrain()) {
            float sx = 0, sy = 0;
            ground->toScreenXY(at.x, at.y, &sx, &sy);
            point = manager->pointAtScreen(static_cast<int>(sx), static_cast<int>(sy), nullptr);
        }
    // A snap of 0 turns this search off; a point exactly snap away is not taken.
    if (!point && snap != 0)
        if (RoadPoint* near = manager->nearestPoint(at); near && roadStraightDistance(near->position, at) < snap)
            point = near;
    if (!point)
        point = new RoadPoint(manager, static_cast<float>(at.x), static_cast<float>(at.y));

    // Mode 2 needs a selected point on one of this road's strips. Without one it switches to mode
    // 1, and the test for mode 1 further down then handles the same point in this same call, which
    // is why that test is not an else.
    if (manager->editMode == 2) {
        RoadPoint* selected = nullptr;
        for (int i = 0; !selected && i < strips.count; ++i)
            for (RoadPoint* end : {strips.items[i]->from, strips.items[i]->to})
                if (!selected && end && end->isSelected())
                    selected = end;
        RoadStrip* r = selected ? stripWithPoint(selected) : nullptr;
        if (!r) {
            manager->editMode = 1;
            roadDrawing = 1;
        } else {
            auto* n = new RoadStrip(this);
            int added = 0;
            // The new strip goes on the side of the selected point, keeping the direction of the
            // road. With the single strip A-B, selecting A gives P-A, A-B and selecting B gives
            // A-B, B-P.
            if (selected == r->from) {
                n->setEnds(point, selected);
                int at = -1;
                for (int i = 0; i < strips.count; ++i)
                    if (strips.items[i] == r)
                        at = i;
                added = strips.insertAt(at, n);
            } else {
                n->setEnds(selected, point);
                added = strips.insertAfter(r, n);
            }
            if (!added)
                delete n;
            manager->attachPoint(point, resort, 0);
        }
    }
    // Adding A, B and C to an empty road gives first the open strip A-null, then A-B, then A-B,
    // B-C. Only the last strip can be open here, so it is the only one looked at.
    if (manager->editMode == 1) {
        manager->attachPoint(point, resort, 0);
        RoadStrip* last = strips.count ? strips.items[strips.count - 1] : nullptr;
        if (last && !last->to) {
            last->setEnds(last->from, point);
        } else {
            auto* n = new RoadStrip(this);
            if (last)
                n->setEnds(last->to, point);
            else
                n->setEnds(point, nullptr);
            if (!strips.add(n))
                delete n;
        }
    }
    assignId();
    deselectStrips();
    manager->deselectPoints();
    // Mode 2 looks for the selected point on its next call, so this selection is what lets the
    // drawing continue from here.
    point->select(1);
    return point;
}

void RoadRep::moveByWorld(double dx, double dy) { moveWorld(static_cast<float>(dx), static_cast<float>(dy)); }

int RoadRep::insertStripAfter(RoadStrip* p, RoadStrip* s)
{
    if (!s || !strips.insertAfter(p, s))
        return 0;
    // The road's own point list has to know both ends of the strip, but a point shared with a
    // neighbouring strip must not be listed twice.
    for (RoadPoint* end : {s->from, s->to})
        if (end && !points.contains(end))
            points.add(end);
    return 1;
}

void RoadRep::appendRoad(const RoadRep* other, double d)
{
    // A road cannot be appended to itself: the loop would add to the list it is reading.
    if (!other || other == this)
        return;
    const bool hadStrips = strips.count > 0;
    RoadPoint* last = lastPoint();
    const int n = other->strips.count;
    for (int k = 0; k < n; ++k) {
        auto* c = new RoadStrip(*other->strips.items[k], this);
        // Only the first copy can be tied to the old end of this road, and only across a gap of at
        // most d; with a wider gap it keeps its own start.
        if (k == 0 && hadStrips && last && c->from && roadStraightDistance(last->position, c->from->position) <= d)
            c->setEnds(last, c->to);
        if (!strips.add(c))
            delete c;
    }
    assignId();
}

// Works on the first strip that touches the point and closes the gap: removing B from A-B, B-C
// leaves A-C, while removing A leaves B-C and removing C leaves A-B. Returns 0 when no strip
// touches the point.
int RoadRep::removePoint(RoadPoint* p)
{
    int at = -1;
    for (int i = 0; at < 0 && i < strips.count; ++i)
        if (touches(strips.items[i], p))
            at = i;
    if (at < 0)
        return 0;
    RoadStrip* s = strips.items[at];
    if (s->to == p) {
        if (at + 1 < strips.count) {
            RoadStrip* next = strips.items[at + 1];
            // Reads next->to, so it must come before the removal of next.
            s->setEnds(s->from, next->to);
            removeStrip(next);
        } else {
            removeStrip(s);
        }
    } else if (at > 0) {
        RoadStrip* previous = strips.items[at - 1];
        s->setEnds(previous->from, s->to);
        removeStrip(previous);
    } else {
        removeStrip(s);
    }
    if (manager)
        ++manager->rebuildCounter;
    recomputeLengths();
    return 1;
}

// Tests each pair of strips by the straight lines between their ends, arcs included. At a crossing
// both strips are split and made to share one point, so the roads meet there. Returns the number
// of crossings joined.
int RoadRep::intersectWith(RoadRep* other)
{
    if (!other || !manager)
        return 0;
    int joined = 0;
    // Each crossing joined adds a strip to both lists; a network that keeps making
    // crossings stops at this many.
    const int most = 4 * (strips.count + 1) * (other->strips.count + 1);
    for (int i = 0; i < strips.count && joined < most; ++i)
        for (int j = 0; j < other->strips.count && i < strips.count && joined < most; ++j) {
            RoadStrip* q = strips.items[i];
            RoadStrip* a = other->strips.items[j];
            if (!q->from || !q->to || !a->from || !a->to)
                continue;
            // These are copies, because the splits below change the ends of the strips.
            WCoord p0 = q->from->position, p1 = q->to->position, p2 = a->from->position, p3 = a->to->position;
            WCoord crossing;
            if (!p0.segmentsCross(p1, p2, p3, crossing))
                continue;
            RoadPoint* p = q->splitAtMiddle();
            if (!p)
                continue;
            // The split put the point at the middle of the strip; it belongs at the crossing.
            p->moveTo(WCoord(crossing.x, crossing.y, 0, 0));
            // The second road's new point gives way to the first's in every road, which leaves one
            // shared point.
            if (RoadPoint* p2nd = a->splitAtMiddle())
                manager->replacePoint(p2nd, p);
            manager->refilePoint(p);
            ++joined;
        }
    return joined;
}

int RoadRep::hasSharpTurnAt(const RoadPoint* p) const
{
    if (strips.count < 2 || !stripWithPoint(p))
        return 0;
    for (int k = 0; k + 1 < strips.count; ++k) {
        const RoadStrip* a = strips.items[k];
        const RoadStrip* c = strips.items[k + 1];
        // Moving a point also changes the turns at its neighbours, so a pair counts when either
        // strip touches it. On A-B, B-C, C-D, moving B tests the turns at B and at C.
        if (!touches(a, p) && !touches(c, p))
            continue;
        if (!a->from || !a->to || !c->to)
            continue;
        const double theta = a->to->position.angleBetween(a->from->position, c->to->position) * kDegreesPerRadian;
        if (theta < kSharpestTurn)
            return 1;
    }
    return 0;
}

// The manager.

std::string RoadMgr::newRoad(const char* text)
{
    // The returned text is a message for the user; an empty string means there is none.
    if (!text || !*text)
        return "Name the Road!";
    if (findRoad(text))
        return "Already exist with this name!";
    auto* road = new RoadRep(text, this);
    deselectAll();
    road->select(1);
    // Mode 1 makes the next point added to the road start its first strip.
    editMode = 1;
    roadDrawing = 1;
    road->auxWord = 1;
    if (!addRoad(road))
        delete road;
    return "";
}

// Unlike newRoad, this checks no name and leaves the selection and the edit mode alone. The road
// is deleted here when the manager does not take it, and the caller gets null.
RoadRep* RoadMgr::createRoad(const char* text)
{
    auto* road = new RoadRep(text, this);
    if (!addRoad(road)) {
        delete road;
        return nullptr;
    }
    return road;
}

// Mode 0 ends the drawing, bumps the rebuild counter and renumbers; 1 and 2 start drawing. Another
// value is stored and changes nothing else.
void RoadMgr::setEditMode(int mode)
{
    editMode = static_cast<int16_t>(mode);
    if (mode == 0) {
        roadDrawing = 0;
        ++rebuildCounter;
        assignId();
    } else if (mode == 1 || mode == 2) {
        roadDrawing = 1;
    }
}

void RoadMgr::removePoint(RoadPoint* p)
{
    // Roads that meet share their point, so every road has to be asked, whereas removeStrip below
    // stops at the first road that held the strip.
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->stripWithPoint(p))
            roads.items[i]->removePoint(p);
    assignId();
}

void RoadMgr::removeStrip(RoadStrip* s)
{
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->removeStrip(s))
            break;
    assignId();
}

void RoadMgr::replacePoint(RoadPoint* old, RoadPoint* fresh)
{
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->replacePoint(old, fresh);
    classifyJunctions();
    assignId();
}

int RoadMgr::mergeClosePoints()
{
    int merged = 0;
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        RoadPoint* q = nearestPoint(p->position, p);
        // Written as a negated less-than, so points exactly snapDistance apart stay separate.
        if (!q || !(roadStraightDistance(p->position, q->position) < snapDistance))
            continue;
        replacePoint(q, p);
        ++merged;
        // The renumbering closed the list up: p is at its id now.
        i = std::min(p->id, points.count - 1);
    }
    return merged;
}

int RoadMgr::intersectAll()
{
    int total = 0;
    // A road is also tested against itself, which joins the places where it crosses its own line.
    // The counts are read again on each round because the joins edit the network.
    for (int i = 0; i < roads.count; ++i)
        for (int j = 0; j < roads.count && i < roads.count; ++j)
            total += roads.items[i]->intersectWith(roads.items[j]);
    return total;
}

RoadMgr* RoadMgr::cropToBox(const WCoord& corner1, const WCoord& corner2)
{
    for (int i = 0; i < roads.count;) {
        if (roads.items[i]->inRect(corner1, corner2)) {
            ++i;
            continue;
        }
        const int before = roads.count;
        removeRoad(roads.items[i]);
        // A removal brings the next road to index i, so i stays put. It moves on only when the
        // road was not removed, without which the loop would never end.
        if (roads.count >= before)
            ++i;
    }
    return this;
}

void RoadMgr::moveAllBy(double dx, double dy)
{
    // Each point is moved once from the manager's list, and the strips then move only their arcs;
    // RoadStrip::moveBy would shift shared points again.
    for (int i = 0; i < points.count; ++i)
        points.items[i]->moveBy(dx, dy);
    for (int i = 0; i < roads.count; ++i) {
        RoadRep* road = roads.items[i];
        for (int k = 0; k < road->strips.count; ++k)
            road->strips.items[k]->moveArcBy(dx, dy);
        road->moved = 1;
    }
}

RoadRep* RoadMgr::selectRoadOfPoint(const RoadPoint* p)
{
    // The old selection is cleared even when no road holds the point and null is returned.
    deselectAll();
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->stripWithPoint(p)) {
            roads.items[i]->select(1);
            return roads.items[i];
        }
    return nullptr;
}

int RoadMgr::hasSharpTurnAt(const RoadPoint* p) const
{
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->hasSharpTurnAt(p))
            return 1;
    return 0;
}
