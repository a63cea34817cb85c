/*
 * Keeps an entity's ordered list of plan points: it owns the points, copies them, reads and writes
 * them, and measures the route through them. Points enter through addPoint() or insertPoint(),
 * both of which end in takeIn(), and leave through the remove methods, which share removeIndex().
 * The position in the array is the order of the plan, and renumber() copies it into each point's
 * id after points come or go. Edits raise the changes counter. After read(), relink() has to run
 * so that the points find their routines and get their ids.
 */
#include "dbmodel/PlanDef.h"

#include <cmath>
#include <cstring>

#include "dbmodel/EntScnRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"

PlanDef::PlanDef(const PlanDef* source) : PlanDef()
{
    // Share 0 gives each copied point its own clone of the interface, so later edits of values do
    // not reach the source.
    if (source)
        source->copyPoints(this, 0);
}

PlanDef::~PlanDef()
{
    for (int i = 0; i < points.count; ++i) {
        PlanPoint* point = points.items[i];
        // The slot is emptied before the point goes, so the array holds no dangling pointer when
        // reset() runs below.
        points.items[i] = nullptr;
        if (point) {
            point->clear();
            delete point;
        }
    }
    ++changes;
    points.reset(0);
}

PlanDef* PlanDef::duplicate() const
{
    // The copy starts without an owner; copyPoints() carries over option, active and loop but
    // neither owner nor held.
    auto* copy = new PlanDef;
    copyPoints(copy, 1);
    copy->option = option;
    ++copy->changes;
    return copy;
}

void PlanDef::copyPoints(PlanDef* target, int share) const
{
    // Copies are appended, so points the target already has stay in front of them. Copying a plan
    // onto itself would lengthen the list while it is being walked, hence the second test.
    if (!target || target == this)
        return;
    target->option = option;
    target->active = active;
    target->loop = loop;
    for (int i = 0; i < points.count; ++i) {
        const PlanPoint* point = points.items[i];
        if (!point)
            continue;
        PlanPoint* copy =
            share == 1 ? point->cloneShared() : static_cast<PlanPoint*>(const_cast<PlanPoint*>(point)->clone());
        // PlanPoint::copyTo() also copied the source's plan pointer, which must be turned to the
        // new plan or previous() and next() would walk the old one.
        copy->plan = target;
        // A copy the array did not take has no other holder; deleting it also gives back its share
        // of the interface.
        if (!target->points.add(copy, 1))
            delete copy;
    }
    // The copies brought the ids of the source along, which are off when null entries were skipped
    // or the target already held points.
    target->renumber();
    ++target->changes;
}

void PlanDef::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1)
        return;
    // The count comes from the file, so the loop also ends at the end of the file or when a point
    // consumed nothing. A damaged count of a million thus does not create a million empty points.
    for (int i = 0; i < n && !feof(file); ++i) {
        auto* point = new PlanPoint(static_cast<const char*>(nullptr));
        const long before = ftell(file);
        point->read(file, version);
        if (!streamMovedOn(file, before)) {
            delete point;
            break;
        }
        point->plan = this;
        if (!points.add(point))
            delete point;
    }
    // Files of version 306 and up carry three numbers, versions 139 to 305 carry two, and older
    // ones none. Values not in the file keep what the plan had before.
    if (version >= 306) {
        if (dbScan(file, "%d\t%d\t%d\n", &active, &option, &loop) != 3)
            return;
    } else if (version > 138) {
        if (dbScan(file, "%d\t%d\n", &active, &option) != 2)
            return;
    }
}

void PlanDef::write(FILE* file) const
{
    fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->write(file);
    // The order active, option, loop has to match the newest branch of read().
    fprintf(file, "%d\t%d\t%d\n", active, option, loop);
}

int PlanDef::indexOf(const PlanPoint* point) const
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] == point)
            return i;
    return -1;
}

PlanPoint* PlanDef::find(const char* text) const
{
    if (!text)
        return nullptr;
    // The comparison is exact and case-sensitive; of several points with the same name the first
    // one is returned.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] && strcmp(points.items[i]->name, text) == 0)
            return points.items[i];
    return nullptr;
}

PlanPoint* PlanDef::findPoint(int wanted) const
{
    // Searches by the stored id instead of indexing with it, because moveUp() and moveDown() swap
    // points without renumbering.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i] && points.items[i]->id == wanted)
            return points.items[i];
    return nullptr;
}

void PlanDef::takeIn(PlanPoint* point)
{
    renumber();
    // Clearing every count first leaves the new point as the only selected one, with a count of 1.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->selectCount = 0;
    point->select(1);
    point->added = 1;
    ++changes;
}

PlanPoint* PlanDef::addPoint(PlanPoint* point)
{
    if (!point)
        return nullptr;
    point->plan = this;
    points.add(point, 1);
    takeIn(point);
    return point;
}

PlanPoint* PlanDef::insertPoint(PlanPoint* point)
{
    if (!point)
        return nullptr;
    point->plan = this;
    // The id the point arrives with is the wanted position and must be read before takeIn()
    // overwrites it. Here -1 means the end and 0 the very front.
    int p = point->id;
    if (p == -1) {
        points.add(point, 1);
    } else {
        // Steps over points with usePosition 0, so that such a run is not split from what precedes
        // it. With id 2, and entries 2 and 3 having usePosition 0 but entry 4 not, the new point
        // lands at 4. Running off the end appends it.
        if (p != 0)
            while (p >= 0 && p < points.count && points.items[p] && points.items[p]->usePosition == 0)
                ++p;
        if (p >= 0 && p < points.count)
            points.insertAt(p, point, 1);
        else
            points.add(point, 1);
    }
    takeIn(point);
    return point;
}

void PlanDef::removeIndex(int index)
{
    // The index is not checked here; callers pass one they have just found.
    PlanPoint* point = points.items[index];
    if (point)
        point->clear();
    points.removeAt(index, 1);
}

void PlanDef::removePoint(int wanted)
{
    for (int i = 0; i < points.count; ++i) {
        if (points.items[i] && points.items[i]->id == wanted) {
            removeIndex(i);
            renumber();
            ++changes;
            // Stops at the first match, since the removal has shifted the indexes this loop relies
            // on.
            return;
        }
    }
}

void PlanDef::removeByName(const char* text)
{
    const int i = indexOf(find(text));
    if (i < 0)
        return;
    removeIndex(i);
    renumber();
    ++changes;
}

void PlanDef::removeRoutine(const RoutineRep* routine)
{
    for (int i = 0; i < points.count;) {
        if (points.items[i] && points.items[i]->routine == routine) {
            removeIndex(i);
            renumber();
            ++changes;
            // The next point has moved into this index, so i must stay. With matches at 1 and 2,
            // removing 1 brings the second match to 1, and advancing would miss it.
            continue;
        }
        ++i;
    }
}

void PlanDef::clearPoints()
{
    for (int i = 0; i < points.count; ++i) {
        PlanPoint* point = points.items[i];
        points.items[i] = nullptr;
        if (point) {
            point->clear();
            delete point;
        }
    }
    points.count = 0;
    ++changes;
}

void PlanDef::relink()
{
    // Each point looks up its routine again by id; afterwards nothing in the plan is selected and
    // the ids match the positions.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->relink();
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->selectCount = 0;
    renumber();
    ++changes;
}

void PlanDef::renumber()
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->id = i;
}

void PlanDef::setOwner(EntScnRep* entity)
{
    owner = entity;
    for (int i = 0; i < points.count; ++i) {
        PlanPoint* point = points.items[i];
        if (!point)
            continue;
        point->setEntity(entity);
        // The back pointer comes from the entity, not from this object, so the entity's plan must
        // be set before this call for the points to lead back here.
        point->plan = entity ? entity->plan : nullptr;
    }
}

int PlanDef::moveUp(PlanPoint* point)
{
    const int i = indexOf(point);
    // Covers both the first point and a point that is not in the plan, for which indexOf() gives
    // -1.
    if (i < 1)
        return 0;
    points.items[i] = points.items[i - 1];
    points.items[i - 1] = point;
    ++changes;
    return 1;
}

int PlanDef::moveDown(PlanPoint* point)
{
    const int i = indexOf(point);
    // With three points the last index is 2, which is above 3 - 2 = 1, so the last point stays
    // where it is.
    if (i < 0 || i > points.count - 2)
        return 0;
    points.items[i] = points.items[i + 1];
    points.items[i + 1] = point;
    ++changes;
    return 1;
}

void PlanDef::markPoint(int index)
{
    if (index >= 0 && index < points.count && points.items[index])
        points.items[index]->mark2 = 1;
}

void PlanDef::markAll()
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->mark2 = 1;
}

void PlanDef::unmarkAll()
{
    for (int i = 0; i < points.count; ++i)
        if (points.items[i])
            points.items[i]->mark2 = 0;
}

float PlanDef::length() const
{
    // Adds up the legs from the owner's placement through the points. With an owner at (0,0,0) and
    // metric points (3,4,0) and (3,4,12), the legs are 5 and 12 and the result is 17. Without an
    // owner or placement the first leg counts as 0.
    float sum = 0.0f;
    const PlanPoint* before = nullptr;
    for (int i = 0; i < points.count; ++i) {
        const PlanPoint* point = points.items[i];
        if (!point)
            continue;
        double leg = 0.0;
        if (!before) {
            if (owner && owner->placement) {
                const EntPlacement& p = *owner->placement;
                // A geodetic point measures from the owner's start as a geodetic
                // position too, not by adding degrees to metres.
                if (point->position.ctype == 2)
                    leg = WCoord(p.x(), p.y(), p.z(), 2).geoDistanceTo(point->position);
                else
                    leg = std::sqrt(point->position.squaredDistanceTo(p.x(), p.y(), p.z()));
            }
        } else if (before->position.ctype == 2) {
            leg = before->position.geoDistanceTo(point->position);
        } else {
            const WCoord& b = before->position;
            leg = std::sqrt(point->position.squaredDistanceTo(b.x, b.y, b.z));
        }
        sum = static_cast<float>(sum + leg);
        // Null entries never become the previous point, so a leg spans the gap they leave.
        before = point;
    }
    return sum;
}
