/*
 * Holds one flight plan as an ordered array of points that it owns, with its file record, its
 * selection and the edits of its route. A point's id is its index, which check() restores after
 * points are added or removed; code that keeps an id across such an edit may find another point
 * under it. Loading goes through readRecord() and then relink(), which recomputes the plan before
 * checking it. In speeds and altitudes 0 stands for "not set", and several methods fill such gaps.
 */
#include "navigation/FlightPlan.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "navigation/FPlanList.h"
#include "navigation/Navigation.h"

FlightPlan::FlightPlan(FPlanList* list, Navigation* nav, int px, int py, const char* text)
    : BaseObj(kKind, text), owner(list), navigation(nav), x(px), y(py)
{}

FlightPlan::FlightPlan(Navigation* nav, const char* text) : FlightPlan(nullptr, nav, 100, 100, text) {}

FlightPlan::FlightPlan(const FlightPlan& source) : BaseObj(kKind, nullptr) { source.copyInto(this); }

FlightPlan::~FlightPlan()
{
    points.clear(1);
    delete names;
}

void FlightPlan::copyInto(FlightPlan* other) const
{
    // Copying onto itself would delete the points before they could be cloned.
    if (!other || other == this)
        return;
    const_cast<FlightPlan*>(this)->copyTo(other);
    other->option = option;
    other->removeMark = removeMark;
    other->x = x;
    other->y = y;
    other->owner = owner;
    other->navigation = navigation;
    other->points.clear(1);
    for (int i = 0; i < points.count; ++i) {
        auto* copy = static_cast<FlightPoint*>(points.items[i]->clone());
        // The clone has to be tied to the plan that now owns it, not to the one it was copied
        // from.
        copy->plan = other;
        other->points.add(copy);
    }
    // The names are not copied: the target starts with an empty array of its own.
    delete other->names;
    other->names = new FArray<char>;
}

void FlightPlan::assignId()
{
    BaseObj::assignId();
    for (int i = 0; i < points.count; ++i)
        points.items[i]->id = i;
}

void FlightPlan::clear()
{
    points.clear(1);
    purgeHook();
}

// The plan record, in the order of the format's lines.
void FlightPlan::write(FILE* file)
{
    BaseObj::write(file);
    std::fprintf(file, "%d\t%d\t%d\n", option, x, y);
    std::fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->write(file);
}

int FlightPlan::readRecord(FILE* file, int v)
{
    clear();
    BaseObj::read(file, v);
    // More lines have to follow the base record, so an end of file here already means a record cut
    // short.
    if (std::ferror(file) || std::feof(file))
        return 0;
    // Up to version 290 the line holds the option alone, and the plan keeps the position it had.
    if (v > 290) {
        if (std::fscanf(file, "%hd\t%d\t%d\n", &option, &x, &y) != 3)
            return 0;
    } else if (std::fscanf(file, "%hd\n", &option) != 1) {
        return 0;
    }
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // The count is only believed while the stream lasts.
        if (std::feof(file))
            return 0;
        auto* point = new FlightPoint(this);
        if (!point->readRecord(file, v)) {
            // The point is not in the array yet, so clear() would not reach it.
            delete point;
            return 0;
        }
        points.add(point);
    }
    if (v < 297) {
        // Old files kept no reliable reference kind: the ends are airports, the rest
        // navaids when they have a frequency, else waypoints.
        for (int i = 0; i < points.count; ++i) {
            FlightPoint* p = points.items[i];
            // A kind within the known range is kept, even at the ends. Without one, four points
            // with the frequencies 0, 0, 113 and 0 become airport, waypoint, navaid and airport.
            if (p->refKind >= kRNavNavaid && p->refKind <= kRNavApproach)
                continue;
            if (i == 0 || i == points.count - 1)
                p->refKind = kRNavAirport;
            else
                p->refKind = p->frequency != 0 ? kRNavNavaid : kRNavWaypoint;
        }
    }
    return 1;
}

void FlightPlan::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void FlightPlan::moveTo(int px, int py)
{
    x = px;
    y = py;
}

int FlightPlan::selectInRect(int x1, int y1, int x2, int y2)
{
    // Only the plan's own position counts, not its points, and the bounds are strict: with x1 =
    // 100 a plan at x = 100 is outside. A plan outside is deselected.
    if (x1 < x && x < x2 && y1 < y && y < y2) {
        select(1);
        return 1;
    }
    select(0);
    return 0;
}

Base* FlightPlan::pickAt(int, int)
{
    // A plan is never hit by a pick; the call just deselects it.
    select(0);
    return nullptr;
}

Base* FlightPlan::getSelected(int wanted)
{
    // Points go before the plan, so with kAnyKind a selected point wins over its selected plan.
    if (wanted == kAnyKind || wanted == FlightPoint::kKind)
        for (int i = 0; i < points.count; ++i)
            if (points.items[i]->selectCount > 0)
                return points.items[i];
    if ((wanted == kAnyKind || wanted == kKind) && selectCount > 0)
        return this;
    return nullptr;
}

void FlightPlan::relink()
{
    recompute();
    check();
}

// Repairs the plan and does not judge it, so the answer is 1 in every case. It renumbers the
// points, gives the first one kLegIF unless it has kLegIF or kLegDF, and sets a speed on a last
// point that is an airport without one.
int FlightPlan::check()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->id = i;
    if (points.count > 0) {
        FlightPoint* first = points.items[0];
        if (first->leg.legType != kLegIF && first->leg.legType != kLegDF)
            first->leg.legType = kLegIF;
        FlightPoint* last = points.items[points.count - 1];
        if (last->refKind == kRNavAirport && last->speed == 0)
            last->speed = 50.00004f;
    }
    return 1;
}

Base* FlightPlan::getProblem()
{
    for (int i = 0; i < points.count; ++i)
        if (Base* problem = points.items[i]->getProblem())
            return problem;
    // Reached only when no point reports a problem, so asking for problems can also recompute the
    // legs.
    computeLegs();
    return nullptr;
}

const char* FlightPlan::getError()
{
    for (int i = 0; i < points.count; ++i)
        if (const char* text = points.items[i]->getError())
            return text;
    // An empty plan is an error of its own; otherwise the first point with an error supplies the
    // text.
    if (points.count == 0)
        return strCat3("FlightPlan ", name, " is empty!");
    return nullptr;
}

void FlightPlan::deselect()
{
    select(0);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->deselect();
}

BaseObj* FlightPlan::findById(int wanted)
{
    // Point ids are small indices and may equal the plan's id; the plan then wins. findByKindId()
    // tells the two apart.
    if (id == wanted)
        return this;
    for (int i = 0; i < points.count; ++i)
        if (BaseObj* hit = points.items[i]->findById(wanted))
            return hit;
    return nullptr;
}

BaseObj* FlightPlan::findByKindId(int wantedKind, int wanted)
{
    if (kind == wantedKind && id == wanted)
        return this;
    if (wantedKind == FlightPoint::kKind)
        for (int i = 0; i < points.count; ++i)
            if (points.items[i]->id == wanted)
                return points.items[i];
    return nullptr;
}

int FlightPlan::indexOf(const FlightPoint* point) const
{
    for (int i = 0; point && i < points.count; ++i)
        if (points.items[i] == point)
            return i;
    return -1;
}

int FlightPlan::addPoint(FlightPoint* point)
{
    // A point already in the plan is not added twice, since the array would then delete it twice.
    // The legs and ids are brought up to date even when nothing was added.
    if (point && indexOf(point) < 0)
        points.add(point);
    computeLegs();
    return check();
}

int FlightPlan::insertAfter(FlightPoint* point, FlightPoint* newPoint)
{
    const int at = indexOf(point);
    // A point that is last, null or not in this plan has no place after it to insert at, so the
    // new one is appended.
    if (at < 0 || at >= points.count - 1)
        return addPoint(newPoint);
    if (newPoint && indexOf(newPoint) < 0)
        points.insertAt(at + 1, newPoint);
    return check();
}

int FlightPlan::moveUp(FlightPoint* point)
{
    const int at = indexOf(point);
    if (points.count < 2 || at < 1)
        return 0;
    // Swaps the two pointers only; the points carry their ids along until the next check().
    points.items[at] = points.items[at - 1];
    points.items[at - 1] = point;
    return 1;
}

int FlightPlan::moveDown(FlightPoint* point)
{
    const int at = indexOf(point);
    if (at < 0 || at >= points.count - 1)
        return 0;
    points.items[at] = points.items[at + 1];
    points.items[at + 1] = point;
    return 1;
}

void FlightPlan::deletePointAt(int index) { points.removeAt(index, 1); }

int FlightPlan::removePoint(FlightPoint* point, int withProcedure)
{
    // Goes first because it may change the array. The loop below then searches by address without
    // following the pointer, so it works whether or not the point went with its procedure.
    if (withProcedure && point)
        removeProcedurePoints(point);
    for (int i = points.count - 1; point && i >= 0; --i)
        if (points.items[i] == point) {
            deletePointAt(i);
            break;
        }
    return check();
}

int FlightPlan::removePointAt(int index, int withProcedure)
{
    // An index out of range removes nothing but still runs check().
    if (index < 0 || index >= points.count)
        return check();
    return removePoint(points.items[index], withProcedure);
}

// Fills gaps from the given point, not from the nearest one before the gap: with speed 120 there,
// following speeds of 0, 90 and 0 become 120, 90 and 120. Airports are skipped and keep their
// zeros.
void FlightPlan::propagateFrom(FlightPoint* point)
{
    const int at = indexOf(point);
    if (at < 0 || at >= points.count - 1)
        return;
    for (int i = at + 1; i < points.count; ++i) {
        FlightPoint* p = points.items[i];
        if (p->refKind == kRNavAirport)
            continue;
        if (p->speed == 0)
            p->speed = point->speed;
        if (p->altitude == 0)
            p->altitude = point->altitude;
    }
}

void FlightPlan::defaultsFirstPoint()
{
    FlightPoint* first = at(0);
    // The defaults are for a route that starts at a navaid or waypoint; one that starts at an
    // airport keeps its values.
    if (!first || (first->refKind != kRNavNavaid && first->refKind != kRNavWaypoint))
        return;
    if (first->altitude == 0)
        first->altitude = 3048;
    if (first->speed == 0)
        first->speed = 128.611f;
}

double FlightPlan::bearingToNext(int index) const
{
    const FlightPoint* a = at(index);
    const FlightPoint* b = at(index + 1);
    // The last point has no next one, so it answers 0, which is also a valid bearing.
    if (!a || !b)
        return 0;
    return a->position.bearingTo(b->position);
}

int FlightPlan::routeTime(float speed, const char* fromName) const
{
    int from = 0;
    if (fromName) {
        from = -1;
        // The last point is left out of the search, as no leg starts there; its name answers -2
        // like an unknown one.
        for (int i = 0; i < points.count - 1 && from < 0; ++i)
            if (std::strcmp(points.items[i]->name, fromName) == 0)
                from = i;
        if (from < 0)
            return -2;
    }
    // Avoids dividing by zero with a very long time. An unknown starting name has already answered
    // -2 by now.
    if (speed == 0)
        return 999999999;
    double sum = 0;
    for (int i = from; i + 1 < points.count; ++i) {
        const WCoord& a = points.items[i]->position;
        const WCoord& b = points.items[i + 1]->position;
        if (a.ctype == 2) {
            // The second point borrows the height of the first, so a climb adds nothing to the
            // distance. The flat branch leaves out z as well.
            sum += a.geoDistanceTo(WCoord(b.x, b.y, a.z, 2));
        } else {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            sum += std::sqrt(dx * dx + dy * dy);
        }
    }
    // The fraction is cut off: flat points (0, 0), (300, 400) and (300, 1000) give 500 + 600 =
    // 1100, and at speed 200 the answer is 5. With fewer than two points it is 0.
    return static_cast<int>(sum / speed);
}

FlightPoint* FlightPlan::findPoint(const char* legName, const char* pointName, const char* procedureName) const
{
    for (int i = 0; i < points.count; ++i) {
        FlightPoint* p = points.items[i];
        if (strEqual(p->legName(), legName) && strEqual(p->procedure, procedureName) && pointName &&
            std::strcmp(p->name, pointName) == 0)
            return p;
    }
    return nullptr;
}

BaseObj* FlightPlan::findByName(const char* text)
{
    if (!text)
        return nullptr;
    if (std::strcmp(name, text) == 0)
        return this;
    for (int i = 0; i < points.count; ++i)
        if (std::strcmp(points.items[i]->name, text) == 0)
            return points.items[i];
    return nullptr;
}

const WCoord& FlightPlan::legEndOf(int index) const
{
    const FlightPoint* p = points.items[index];
    const int type = p->leg.legType;
    // Legs with a type from kLegFC to kLegVR end at a place of their own, the others at the point.
    // The range test depends on the order of the leg types, and the index is not checked, so the
    // caller must pass a valid one.
    return type >= kLegFC && type <= kLegVR ? p->leg.legEnd : p->position;
}

// Answers the string held in the array, not the argument, so the result lasts no longer than that
// entry.
const char* FlightPlan::findName(const char* text) const
{
    for (int i = 0; names && text && i < names->count; ++i)
        if (names->items[i] && std::strcmp(names->items[i], text) == 0)
            return names->items[i];
    return nullptr;
}

int FlightPlan::hasName(const BaseObj* object) const { return object && findName(object->name) ? 1 : 0; }

void FlightPlan::removeName(const BaseObj* object)
{
    if (!names || !object)
        return;
    // Runs backwards so that a removal does not shift entries still to be visited; every entry
    // with this name goes.
    for (int i = names->count - 1; i >= 0; --i)
        if (names->items[i] && std::strcmp(names->items[i], object->name) == 0)
            names->removeAt(i, -1);
}

void FlightPlan::deselectKind(int wanted)
{
    // The plan's kind clears the plan and its points, while the point kind leaves the plan's own
    // selection alone.
    if (wanted == kKind)
        deselect();
    else if (wanted == FlightPoint::kKind)
        for (int i = 0; i < points.count; ++i)
            points.items[i]->deselect();
}

std::string FlightPlan::exportPath(const char* path)
{
    const std::string base = pathBaseName(path ? path : "");
    // A path with a folder keeps it, while a bare name such as "trip" goes to the Shared folder of
    // the data directory as "trip.fpl".
    if (path && *path && pathHasDir(path))
        return pathWithSlashes(pathDir(path)) + base + ".fpl";
    return std::string(getDataDir()) + "/Shared/" + base + ".fpl";
}

int FlightPlan::exportFile(const char* path)
{
    FILE* file = std::fopen(exportPath(path).c_str(), "w");
    if (!file)
        return 0;
    // The kind and format version come first, because readRecord() needs the version to know the
    // layout of the lines.
    std::fprintf(file, "%d\t%d\n", kKind, kDbFormatVersion);
    write(file);
    // Buffered text may reach the disk only on closing, so a failed close counts as a failed
    // export.
    return std::fclose(file) == 0 ? 1 : 0;
}

void FlightPlan::forgetRecord(const void* record)
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->forgetRecord(record);
}

void FlightPlan::dropRecords()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->dropRecord();
}
