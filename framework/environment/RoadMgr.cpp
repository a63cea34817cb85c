/*
 * Keeps a road network consistent while roads are added, removed, copied, loaded and saved. Roads
 * hold strips, and strips refer to points that several roads may share, so a point stays in the
 * network only while some strip uses it. assignId enforces that rule: it counts the uses, deletes
 * unused points and numbers the rest. relink is the full pass that loading a shared file and
 * copying end with, from ordering the points to rebuilding the search grid. A nonzero
 * rebuildCounter asks for the route strips to be built again, and nearest-point searches choose
 * between the grid and a scan of the list.
 */
#include "environment/RoadMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "environment/ReadLimits.h"
#include "environment/SectionFiles.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSplit.h"

int16_t roadDrawing = 0;

namespace {

// Names that begin this way count as automatic, and assignId replaces them with the point's
// current number. An empty name is not one of them, since its first character is the terminating
// zero.
bool numberedName(const char* text) { return (text[0] >= '0' && text[0] <= '9') || text[0] == '~' || text[0] == '#'; }

// Every point widens the box in x and y.
void pointBox(const Array<RoadPoint>& points, WCoord& low, WCoord& high)
{
    // The box starts inside out so that the first point sets all four sides. Points (10, 5) and
    // (3, 8) give low (3, 5) and high (10, 8); with no points the box stays inside out.
    low = WCoord(999999999, 999999999, 0, 0);
    high = WCoord(-999999999, -999999999, 0, 0);
    for (int i = 0; i < points.count; ++i) {
        const WCoord& p = points.items[i]->position;
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
    }
}

}  // namespace

RoadMgr::RoadMgr() : Root(kRoadMgrKind, "RoadMgr") {}

RoadMgr::~RoadMgr()
{
    // Must be set before clear(): it makes closing() true, so the assignId call in there returns
    // at once. The points are then deleted by points.clear below instead of by the renumbering.
    deleted = 1;
    clear();
    grid.free();
    points.clear(1);
    roads.clear(1);
}

TerrainLink* RoadMgr::terrain() const { return scenario ? scenario->terrain : nullptr; }

void RoadMgr::setScenario(ScnRep* owner)
{
    scenario = owner;
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->setScenario(owner);
}

// Nothing here empties the point list directly. With the roads gone no strip uses a point, so
// assignId deletes them all; the grid is freed first and holds none of them by then.
void RoadMgr::clear()
{
    roads.clear(1);
    grid.free();
    assignId();
    ++rebuildCounter;
}

void RoadMgr::buildAllRouteStrips()
{
    for (int i = 0; i < roads.count; ++i)
        if (!roads.items[i]->needsRelink)
            roads.items[i]->buildRouteStrips();
}

void RoadMgr::relink()
{
    // pointById searches by halves, so the list must be in id order before anything looks a point
    // up by its id.
    sortPoints();
    for (int i = 0; i < points.count; ++i)
        points.items[i]->relink();
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->relink();
    // addRoad sets a road's manager but not its scenario, so roads that joined since the last
    // setScenario receive it here, before their route strips are built.
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->setScenario(scenario);
    ++rebuildCounter;
    // A counter of -1 has just become 0, which leaves the route strips as they are for this pass.
    // Any other value leads to a build and ends at 0.
    if (rebuildCounter != 0) {
        buildAllRouteStrips();
        rebuildCounter = 0;
    }
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->recomputeLengths();
    // Comes before the next steps because it deletes points and brings the use counts up to date:
    // classifyJunctions reads those counts, and the grid must be filled from the final list.
    assignId();
    classifyJunctions();
    deselectAll();
    rebuildGrid();
}

void RoadMgr::rebuildGrid()
{
    // The old grid goes even when no new one follows. With 500 points there is none and
    // nearestPoint scans the list; with 501 the box is measured and each point is filed.
    grid.free();
    if (points.count <= kRoadGridThreshold)
        return;
    pointBox(points, boxMin, boxMax);
    makeGrid();
    for (int i = 0; i < points.count; ++i)
        grid.file(points.items[i]);
}

void RoadMgr::refilePoint(RoadPoint* p)
{
    // For a point already filed whose position has changed, for example after its record was read:
    // it leaves the grid and is filed again by its present position.
    grid.unfile(p);
    grid.file(p);
}

void RoadMgr::recountUses()
{
    // The counts are rebuilt from zero, so calling this twice does no harm. A road over the points
    // A, B and C has two strips, which leaves A and C with one use and B with two.
    for (int i = 0; i < points.count; ++i)
        points.items[i]->uses() = 0;
    for (int i = 0; i < roads.count; ++i) {
        const RoadRep* road = roads.items[i];
        for (int k = 0; k < road->strips.count; ++k)
            road->strips.items[k]->retainPoints();
    }
}

// Deletes points and empty roads, so pointers and ids held by a caller may no longer be valid
// afterwards. Point ids run from 0 and equal the place in the list; road ids run from 1.
void RoadMgr::assignId()
{
    if (closing())
        return;
    // The roads drop their strips from a point to itself before the uses are counted, so
    // that a point only such a strip used goes too, not at the next load.
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->assignId();
    recountUses();
    // One pass closes up the list over the points no strip uses.
    int kept = 0;
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        if (p->uses() == 0) {
            // The point leaves the grid before it is deleted, or a later search could return a
            // dead pointer.
            grid.unfile(p);
            delete p;
            continue;
        }
        p->id = kept;
        p->nodeIndex = -1;
        // The number shown is the id plus one. If the second of four points goes, the point at
        // place 3 moves to place 2, gets id 2, and an automatic name becomes "#3"; a name such as
        // "Gate" stays.
        if (numberedName(p->name))
            p->setNameRaw(("#" + std::to_string(kept + 1)).c_str(), 1);
        points.items[kept++] = p;
    }
    if (kept != points.count) {
        // The places past the new end still hold pointers that were moved down or deleted, so they
        // are emptied before the count shrinks.
        for (int i = kept; i < points.count; ++i)
            points.items[i] = nullptr;
        points.count = kept;
        ++points.changes;
    }
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->assignId();
    // The index advances only past a road that stays, because a removal moves the next road into
    // the same place. Of three roads with an empty second one, the third gets id 2.
    for (int i = 0; i < roads.count;) {
        RoadRep* road = roads.items[i];
        if (road->strips.count == 0) {
            roads.removeAt(i, 1);
            continue;
        }
        road->id = i + 1;
        road->assignId();
        ++i;
    }
    sortPoints();
}

int RoadMgr::sortPoints()
{
    // The sort is stable, so points that share an id keep their order in the list.
    std::stable_sort(points.items, points.items + points.count,
                     [](const RoadPoint* a, const RoadPoint* b) { return a->id < b->id; });
    return points.count;
}

// Relies on use counts that are up to date. Where one road ends in the middle of another, the
// point has three uses and gets a list of the roads there. Where two roads meet end to end it has
// two uses and is marked by the second loop, without a list, so junction 1 does not mean that
// roadsHere is set.
void RoadMgr::classifyJunctions()
{
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        if (p->uses() > 2) {
            p->junction = 1;
            if (!p->roadsHere)
                p->roadsHere = new KArray<RoadRep>;
            p->roadsHere->removeAll();
            for (int k = 0; k < roads.count; ++k)
                if (roads.items[k]->stripWithPoint(p))
                    p->roadsHere->add(roads.items[k]);
            // A road is listed once however many of its strips meet here, so three strips of a
            // single road give a list of one. The message is all that follows; the point stays a
            // junction.
            if (p->roadsHere->count < 2)
                std::puts("error");
        } else {
            p->junction = 0;
            delete p->roadsHere;
            p->roadsHere = nullptr;
        }
    }
    // Two roads whose ends meet make an intersection there.
    for (int k = 0; k < roads.count; ++k) {
        const RoadRep* road = roads.items[k];
        if (road->strips.count == 0)
            continue;
        // A strip may lack an end point, hence the null test. Two uses at the end of a road mean
        // another strip joins there, whereas an inner point has two uses merely by linking its own
        // road's strips.
        if (RoadPoint* first = road->strips.items[0]->from; first && first->uses() == 2)
            first->junction = 1;
        if (RoadPoint* last = road->strips.items[road->strips.count - 1]->to; last && last->uses() == 2)
            last->junction = 1;
    }
}

// Does nothing for a point not marked as a junction. The renumbering at the end deletes points
// without uses, so p itself may be gone on return.
void RoadMgr::refreshJunctions(RoadPoint* p)
{
    if (!p || p->junction != 1)
        return;
    classifyJunctions();
    assignId();
}

// Counts points with two or more uses, which includes the inner points of a single road: a road
// over A, B and C alone gives 1.
int RoadMgr::countSharedPoints() const
{
    int n = 0;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->uses() > 1)
            ++n;
    return n;
}

double RoadMgr::straightLength() const
{
    double sum = 0;
    for (int i = 0; i < roads.count; ++i)
        sum += roads.items[i]->straightLength();
    return sum;
}

void RoadMgr::clampToTerrain()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->clampToTerrain();
}

void RoadMgr::deselectAll()
{
    deselectPoints();
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->deselectAll();
}

void RoadMgr::deselectPoints()
{
    for (int i = 0; i < points.count; ++i)
        points.items[i]->select(0);
}

// Points are asked before roads, so with kAnyKind a selected point wins over a selected road or
// strip.
Base* RoadMgr::getSelected(int wanted)
{
    if (wanted == kAnyKind || wanted == kRoadPointKind)
        for (int i = 0; i < points.count; ++i)
            if (points.items[i]->isSelected())
                return points.items[i];
    for (int i = 0; i < roads.count; ++i)
        if (Base* found = roads.items[i]->getSelected(wanted))
            return found;
    return nullptr;
}

void RoadMgr::refresh()
{
    // Raising the counter first forces the build, except from -1, which becomes 0 and skips it.
    // The lengths are computed again in both cases.
    ++rebuildCounter;
    rebuildIfChanged();
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->recomputeLengths();
}

void RoadMgr::rebuildIfChanged()
{
    // The counter is tested without being raised, so here even -1 leads to a build, unlike in
    // relink and refresh.
    if (rebuildCounter == 0)
        return;
    buildAllRouteStrips();
    rebuildCounter = 0;
}

// Roads.

std::string RoadMgr::uniqueNameFrom(const char* text) const
{
    char* stem = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &stem, &number);
    if (!stem)
        return text ? text : "";
    const std::string head = stem;
    const long long start = number ? strNumberValue(number) : 1;
    // A text split into "Road" and 3 tries Road4, Road5 and so on; without a number the first try
    // ends in 2. One more candidate is tried than there are roads, and all differ, so one of them
    // must be free.
    for (int k = 1; k <= roads.count + 1; ++k) {
        const std::string candidate = head + std::to_string(start + k);
        if (!findRoad(candidate.c_str()))
            return candidate;
    }
    return text;
}

std::string RoadMgr::uniqueRoadName(const RoadRep* road) const
{
    std::string result = road->name;
    // A name that is filled and free is kept as it is. The forms with the road's id serve when
    // uniqueNameFrom returns a held name, as it does for a text without a stem; the last form is
    // not tested, so addRoad checks again.
    if (result.empty() || findRoad(result.c_str()))
        result = uniqueNameFrom(road->name);
    if (findRoad(result.c_str())) {
        result = "Road_" + std::to_string(road->id);
        if (findRoad(result.c_str()))
            result = std::string(road->name) + "_" + std::to_string(road->id);
    }
    return result;
}

int RoadMgr::addRoad(RoadRep* road)
{
    if (!road)
        return 0;
    road->setName(uniqueRoadName(road).c_str());
    // The name's filter may turn the free name given into a held one ("-4" becomes "_4"):
    // it is the name left that must be free.
    for (int tries = 0; tries <= roads.count && findRoad(road->name); ++tries)
        road->setName(uniqueRoadName(road).c_str());
    // On 0 the road still belongs to the caller, who must delete it, though its name may already
    // have changed.
    if (!roads.add(road))
        return 0;
    road->manager = this;
    road->select(1);
    // The count after the addition is the road's place plus one, the same number assignId would
    // give it.
    road->id = roads.count;
    return 1;
}

void RoadMgr::removeRoad(RoadRep* road)
{
    for (int i = roads.count - 1; road && i >= 0; --i)
        if (roads.items[i] == road) {
            roads.removeAt(i, 1);
            break;
        }
    // Runs even when the road is null or not in the list. After a removal it deletes the points
    // that road alone used and closes the gap in the road ids.
    assignId();
}

RoadRep* RoadMgr::findRoad(const char* text) const
{
    for (int i = 0; text && i < roads.count; ++i)
        if (std::strcmp(roads.items[i]->name, text) == 0)
            return roads.items[i];
    return nullptr;
}

RoadRep* RoadMgr::findRoadById(int wanted) const
{
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->id == wanted)
            return roads.items[i];
    return nullptr;
}

RoadRep* RoadMgr::firstSelectedRoad() const
{
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->selectCount >= 1)
            return roads.items[i];
    return nullptr;
}

RoadStrip* RoadMgr::findStrip(const char* text) const
{
    for (int i = 0; i < roads.count; ++i)
        if (RoadStrip* s = roads.items[i]->findStrip(text))
            return s;
    return nullptr;
}

RoadStrip* RoadMgr::findStripById(int wanted) const
{
    for (int i = 0; i < roads.count; ++i)
        if (RoadStrip* s = roads.items[i]->findStripById(wanted))
            return s;
    return nullptr;
}

int RoadMgr::countRoadsThrough(const RoadPoint* p) const
{
    // Counts roads and not strips: a road that passes through the point twice adds one.
    int n = 0;
    for (int i = 0; i < roads.count; ++i)
        if (roads.items[i]->stripWithPoint(p))
            ++n;
    return n;
}

// Points.

void RoadMgr::attachPoint(RoadPoint* p, int resort, int append)
{
    if (!p)
        return;
    // Without append the point must already be in the list, and its selection is left alone.
    if (append) {
        points.add(p);
        p->select(1);
    }
    p->assignId();
    p->manager = this;
    if (resort)
        sortPoints();
    fileInGrid(p);
}

RoadPoint* RoadMgr::pointById(int wanted) const
{
    RoadPoint** end = points.items + points.count;
    RoadPoint** at =
        std::lower_bound(points.items, end, wanted, [](const RoadPoint* p, int value) { return p->id < value; });
    // lower_bound gives the first id not below the one wanted, so the id must be compared again:
    // among ids 0, 2 and 5 a search for 3 stops at 5 and returns null.
    return at != end && (*at)->id == wanted ? *at : nullptr;
}

RoadPoint* RoadMgr::findPoint(const char* text) const
{
    for (int i = 0; text && i < points.count; ++i)
        if (std::strcmp(points.items[i]->name, text) == 0)
            return points.items[i];
    return nullptr;
}

RoadPoint* RoadMgr::nearestPointByScan(const WCoord& at, const RoadPoint* excluded) const
{
    RoadPoint* best = nullptr;
    // Also the limit of the search: with no point nearer than this the result is null. The strict
    // comparison below lets the earlier of two equally near points win.
    double bestDistance = 1e9;
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        if (p == excluded)
            continue;
        const double d = at.distanceTo(p->position);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

RoadPoint* RoadMgr::nearestPoint(const WCoord& at, const RoadPoint* excluded) const
{
    // The grid holds raw x and y: a geodetic position is measured on the great circle.
    if (grid.exists() && at.ctype != 2 && at.inBox(boxMin, boxMax))
        return grid.nearest(at, excluded);
    // Reached without a grid, for a geodetic position, and for a position outside the box.
    return nearestPointByScan(at, excluded);
}

RoadPoint* RoadMgr::nearestPointWithin(const WCoord& at, double d) const
{
    RoadPoint* p = nearestPoint(at);
    // The limit itself is excluded: a point exactly d away is not returned.
    return p && at.distanceTo(p->position) < d ? p : nullptr;
}

RoadPoint* RoadMgr::nearestPointToScreen(int x, int y) const
{
    TerrainLink* ground = terrain();
    return ground ? nearestPoint(ground->screenToWorld(x, y, 0)) : nullptr;
}

RoadPoint* RoadMgr::pointAtScreen(int x, int y, const RoadPoint* excluded) const
{
    TerrainLink* ground = terrain();
    if (!ground)
        return nullptr;
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        if (p == excluded)
            continue;
        float sx = 0, sy = 0;
        ground->toScreenXY(p->position.x, p->position.y, &sx, &sy);
        // Accepts a square of seven pixels to each side, edges included, so for x = 100 a point
        // from 93 to 107 fits. The first such point in the list is returned, not the nearest.
        if (std::fabs(sx - x) <= 7 && std::fabs(sy - y) <= 7)
            return p;
    }
    return nullptr;
}

RoadPoint* RoadMgr::pointAtWorldOnScreen(const WCoord& at, const RoadPoint* excluded) const
{
    TerrainLink* ground = terrain();
    if (!ground)
        return nullptr;
    float sx = 0, sy = 0;
    ground->toScreenXY(at.x, at.y, &sx, &sy);
    // The casts cut off the fraction, so 100.9 is searched as 100.
    return pointAtScreen(static_cast<int>(sx), static_cast<int>(sy), excluded);
}

// The manager record.

void RoadMgr::write(FILE* file)
{
    // The version line is not written here; it must already stand in front of the record. The
    // fields and their order have to match what readBody expects for kRoadFileVersion.
    std::fprintf(file, "%d\t%d\t%f\n", costMode, optionFlag, nodeSearchRadius);
    // The leading 1 only fills a place: readBody reads it into a variable it then ignores.
    std::fprintf(file, "%d\t%d\t%d\n", 1, mergeRoutes, mergeLength);
    std::fprintf(file, "%d\t%f\t%f\n", altitudeMode, altitudeStep, snapDistance);
    code.write(file);
    writeRoadsAndPoints(file);
}

void RoadMgr::writeRoadsAndPoints(FILE* file)
{
    std::fprintf(file, "%d\n", roads.count);
    for (int i = 0; i < roads.count; ++i)
        roads.items[i]->write(file);
    std::fprintf(file, "%d\n", points.count);
    for (int i = 0; i < points.count; ++i)
        points.items[i]->write(file);
}

int RoadMgr::readBody(FILE* file, int version)
{
    // Each field is read only for versions that hold it, and the others keep their present values:
    // version 300 has the merge options but no altitude fields. On 0 the fields and roads read so
    // far remain. relink is not called here.
    clear();
    if (version < 225) {
        if (std::fscanf(file, "%d\n", &costMode) != 1)
            return 0;
    } else if (version == 225) {
        if (std::fscanf(file, "%d\t%hd\n", &costMode, &optionFlag) != 2)
            return 0;
    } else if (std::fscanf(file, "%d\t%hd\t%f\n", &costMode, &optionFlag, &nodeSearchRadius) != 3) {
        return 0;
    }
    int16_t dropped = 0;
    if (version > 274 && std::fscanf(file, "%hd\t%hd\t%hd\n", &dropped, &mergeRoutes, &mergeLength) != 3)
        return 0;
    if (version > 656) {
        // Versions 657 to 686 hold two altitude fields; snapDistance follows from 687 on.
        if (version < 687) {
            if (std::fscanf(file, "%hd\t%f\n", &altitudeMode, &altitudeStep) != 2)
                return 0;
        } else if (std::fscanf(file, "%hd\t%f\t%f\n", &altitudeMode, &altitudeStep, &snapDistance) != 3) {
            return 0;
        }
    }
    code.read(file, version);
    return readRoads(file, version) && readPoints(file, version);
}

int RoadMgr::readRoads(FILE* file, int version)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || !countFits(file, n, kMinRoadBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* road = new RoadRep("", this);
        if (!road->readRecord(file, version)) {
            delete road;
            return 0;
        }
        // Two roads of the same name in one file both stay, the second under a new name.
        // loadSharedStream differs: there the later road replaces the earlier.
        if (!addRoad(road))
            delete road;
    }
    return 1;
}

int RoadMgr::readPoints(FILE* file, int version)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || !countFits(file, n, kMinRoadPointBytes))
        return 0;
    // The list grows as records arrive: the count is not trusted with a size.
    for (int i = 0; i < n; ++i) {
        auto* p = new RoadPoint(this, 0, 0);
        // The constructor enters the point into the manager's list, so the last entry must be this
        // point. On failure it is taken out of both list and grid before the single delete.
        const bool listed = points.count > 0 && points.items[points.count - 1] == p;
        if (!listed || !p->readRecord(file, version)) {
            if (listed)
                points.removeAt(points.count - 1, 0);
            grid.unfile(p);
            delete p;
            return 0;
        }
        p->assignId();
        // The constructor ran before the position was known, so the point is filed again once its
        // record has been read.
        refilePoint(p);
    }
    return 1;
}

void RoadMgr::writeRt(FILE* file)
{
    std::fprintf(file, "%d\n", kRoadFileVersion);
    write(file);
}

int RoadMgr::readRt(FILE* file)
{
    // Clears before the version is read, so a stream without a version line still leaves the
    // network empty.
    clear();
    return readStream(file);
}

int RoadMgr::readStream(FILE* file)
{
    int version = 0;
    if (std::fscanf(file, "%d\n", &version) != 1)
        return 0;
    return readBody(file, version);
}

int RoadMgr::writeRt(const char* folder, const char* fileName)
{
    return appendManagerRt(*this, runtimeFilePath(folder, fileName));
}

int RoadMgr::writeFile(const char* fileName, const char* folder, const char* subfolder)
{
    return writeManagerFile(*this, sideFilePath(folder, subfolder, fileName, "rds"), kRoadFileVersion);
}

int RoadMgr::readFile(const char* fileName, const char* folder, const char* subfolder)
{
    clear();
    return readManagerFile(*this, sideFilePath(folder, subfolder, fileName, "rds"), "road file");
}

std::string RoadMgr::sharedPath(const char* path)
{
    // "town" becomes Shared/roads/town.rds in the data folder, and "maps/town" just gains the
    // extension. "town.txt" gives an empty path, which saveShared and loadShared refuse.
    if (!path || !*path)
        return "";
    std::string out = path;
    if (!pathHasDir(path))
        out = std::string(getDataDir()) + "/Shared/roads/" + out;
    if (!pathHasAnyExtension(out.c_str()))
        out += ".rds";
    else if (!pathHasExtension(out.c_str(), "rds"))
        return "";
    return out;
}

int RoadMgr::saveShared(const char* path)
{
    const std::string full = sharedPath(path);
    if (full.empty())
        return 0;
    FILE* file = std::fopen(full.c_str(), "w");
    if (!file)
        return 0;
    std::fprintf(file, "%d\n", kRoadFileVersion);
    // Only roads and points are shared; the options and the code block stay out of the file. The
    // result is 0 for a network without roads too, although its file is written.
    writeRoadsAndPoints(file);
    std::fclose(file);
    return roads.count;
}

int RoadMgr::loadShared(const char* path)
{
    const std::string full = sharedPath(path);
    if (full.empty())
        return 0;
    FILE* file = std::fopen(full.c_str(), "r");
    if (!file)
        return 0;
    const int n = loadSharedStream(file);
    // The report comes before fclose because it is given the open stream.
    if (n < 0)
        reportStop(full.c_str(), "shared road file", file);
    std::fclose(file);
    return n < 0 ? 0 : n;
}

int RoadMgr::loadSharedStream(FILE* file)
{
    int version = 0;
    int n = 0;
    if (std::fscanf(file, "%d\n", &version) != 1 || std::fscanf(file, "%d\n", &n) != 1 ||
        !countFits(file, n, kMinRoadBytes))
        return -1;
    // Refers to the roads this file brought in; the manager's own list owns them. Their strips
    // still carry the file's point ids until the last loop sets their ends.
    KArray<RoadRep> loaded;
    int ok = 1;
    for (int i = 0; ok && i < n; ++i) {
        auto* road = new RoadRep("", this);
        if (!road->readRecord(file, version)) {
            delete road;
            ok = 0;
            break;
        }
        if (RoadRep* same = findRoad(road->name)) {
            // A road the file named before leaves the roads whose strips are linked below,
            // and so do the roads without strips that the renumbering deletes with it.
            loaded.remove(same, 0);
            // The old road must go before the new one is added, or addRoad would find the name
            // held and rename the newcomer.
            removeRoad(same);
            for (int k = loaded.count - 1; k >= 0; --k)
                if (!roads.contains(loaded.items[k]))
                    loaded.removeAt(k, 0);
        }
        if (addRoad(road))
            loaded.add(road);
        else
            delete road;
    }
    // The file's point ids are its own: its strips find their points through this map.
    std::unordered_map<int, RoadPoint*> byFileId;
    // Built only after the roads are read, since each removeRoad above may delete points. Of
    // several held points with one name, the first is entered.
    std::unordered_map<std::string, RoadPoint*> byName;
    for (int i = 0; i < points.count; ++i)
        byName.emplace(points.items[i]->name, points.items[i]);
    int m = 0;
    if (ok && (std::fscanf(file, "%d\n", &m) != 1 || !countFits(file, m, kMinRoadPointBytes)))
        ok = 0;
    for (int i = 0; ok && i < m; ++i) {
        auto* p = new RoadPoint(this, 0, 0);
        const bool listed = points.count > 0 && points.items[points.count - 1] == p;
        // Whether the point joins the list or only passes its data on depends on its name, so it
        // is taken out until the record has been read.
        if (listed)
            points.removeAt(points.count - 1, 0);
        grid.unfile(p);
        if (!listed || !p->readRecord(file, version)) {
            delete p;
            ok = 0;
            break;
        }
        // Kept aside because p->id is overwritten when the point is numbered into this network.
        const int fileId = p->id;
        auto same = byName.find(p->name);
        if (same != byName.end()) {
            // The point of that name takes the file's data and keeps its place.
            RoadPoint* kept = same->second;
            const int keptId = kept->id;
            p->copyTo(kept, this);
            // The held point's id goes back in place because the list is ordered by it. If the
            // file's point 4 is "Gate" and the held Gate has id 12, strips naming 4 are led to the
            // held point, still numbered 12.
            kept->id = keptId;
            refilePoint(kept);
            byFileId[fileId] = kept;
            delete p;
            continue;
        }
        // Numbered after the points already held, keeping the file's name.
        if (!points.add(p)) {
            delete p;
            ok = 0;
            break;
        }
        p->id = points.count - 1;
        fileInGrid(p);
        // A later record in the same file with this name then merges into this point instead of
        // adding another.
        byName.emplace(p->name, p);
        byFileId[fileId] = p;
    }
    for (int i = 0; i < loaded.count; ++i) {
        RoadRep* road = loaded.items[i];
        for (int k = 0; k < road->strips.count; ++k) {
            RoadStrip* s = road->strips.items[k];
            auto find = [&](int fileId) -> RoadPoint* {
                // A negative id is a strip end without a point, whatever id a point claims.
                if (fileId < 0)
                    return nullptr;
                auto at = byFileId.find(fileId);
                return at == byFileId.end() ? nullptr : at->second;
            };
            s->setEnds(find(s->fromId), find(s->toId));
            // The file's ids have served their purpose and would be wrong as ids of this network,
            // so both are reset.
            s->fromId = -1;
            s->toId = -1;
        }
    }
    // Runs after a damaged file as well, so whatever was read is linked and numbered, and points
    // no strip uses are deleted.
    relink();
    return ok ? n : -1;
}

void RoadMgr::copyTo(RoadMgr* other)
{
    if (!other || other == this)
        return;
    // The source is touched too: its selection is lost.
    deselectAll();
    copyRootTo(other);
    if (scenario)
        other->scenario = scenario;
    if (ownerLink)
        other->ownerLink = ownerLink;
    code.clearInto(&other->code);
    // The options travel with the network.
    other->optionFlag = optionFlag;
    other->mergeRoutes = mergeRoutes;
    other->mergeLength = mergeLength;
    other->altitudeMode = altitudeMode;
    other->snapDistance = snapDistance;
    other->altitudeStep = altitudeStep;
    other->nodeSearchRadius = nodeSearchRadius;
    other->costMode = costMode;
    // The target is emptied first, roads before the points their strips refer to. Names it still
    // held would also make addRoad rename the copies.
    other->roads.clear(1);
    other->points.clear(1);
    other->copyMap = std::make_unique<RoadCopyMap>(points.count + 1);
    other->boxMin = boxMin;
    other->boxMax = boxMax;
    other->makeGrid();
    for (int i = 0; i < points.count; ++i) {
        RoadPoint* p = points.items[i];
        auto* copy = new RoadPoint(*p, other);
        // The points are copied before the roads, so that copyMapFind can give the one copy of a
        // point that several strips share.
        other->copyMapInsert({p->id, p, copy});
    }
    for (int i = 0; i < roads.count; ++i) {
        auto* copy = new RoadRep(*roads.items[i], other);
        if (!other->addRoad(copy)) {
            delete copy;
            continue;
        }
        copy->select(1);
    }
    // The roads' copies share points: the network moves once, by five pixels.
    if (TerrainLink* ground = other->terrain()) {
        // Two screen positions five pixels apart give the shift in world units; at two units to
        // the pixel it is ten along each axis. Without a terrain the copy stays in place.
        const WCoord w0 = ground->screenToWorld(0, 0, 0);
        const WCoord w1 = ground->screenToWorld(5, 5, 0);
        other->moveAllBy(static_cast<float>(w1.x - w0.x), static_cast<float>(w1.y - w0.y));
    }
    // The map is needed only while copying; from here on copyMapFind returns null.
    other->copyMap.reset();
    other->assignId();
    if (other->rebuildCounter != 0) {
        other->buildAllRouteStrips();
        other->rebuildCounter = 0;
    }
    const bool keepRoutes = other->rebuildCounter == -1;
    other->relink();
    if (!keepRoutes && other->rebuildCounter != 0) {
        other->buildAllRouteStrips();
        other->rebuildCounter = 0;
    }
    for (int i = 0; i < other->roads.count; ++i)
        other->roads.items[i]->recomputeLengths();
    other->rebuildCounter = 0;
}
