/*
 * Wraps the scenario's grid meshes in run-time objects and searches the path meshes for routes.
 * The objects come from bind(), through the factory, or from the calls that create meshes, and
 * stand in one list per cell kind, while the manager owns the meshes underneath. findPath() picks
 * a finder by the start position and runs its A* search, which keeps scratch values in the cells
 * and clears them before it returns. The resulting list of points can then be smoothed, annotated
 * and drawn, in that order, because annotation measures between neighbouring points.
 */
#include "simobjects/ScnMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "dbmodel/GlView.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TerrainLink.h"
#include "environment/MeshDataRecord.h"
#include "environment/MeshMgr.h"
#include "foundation/Random.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

namespace {

// The two flags are bits in a cell's searchFlags and tell which list the cell stands in, so
// expand() needs no lookup to know it.
constexpr int32_t kOpenFlag = 1;
constexpr int32_t kClosedFlag = 2;
// Start value for the smallest squared distance in walkBetween(); a cell this far off the line
// would not be chosen.
constexpr double kNoDistance = 99999999;

// An unchecked cast: the cell must come from a mesh of kind kPathCells, which cellOf() tests
// before it hands one out. Null stays null.
PathCell* asPath(MeshCell* cell) { return static_cast<PathCell*>(cell); }

int isBlocked(const PathCell* cell) { return cell->state == kCellMargin || cell->state == kCellBlocked; }

int hasState(const PathCell* cell, int32_t wanted)
{
    // Asking for the margin state matches blocked cells too, so a walk looking for margins also
    // stops at a blocked cell; other states must match exactly.
    return wanted == kCellMargin ? isBlocked(cell) : cell->state == wanted;
}

// The search's estimate: the two axis distances, each cut toward zero.
int32_t estimateBetween(const PathCell* a, const PathCell* b)
{
    // Centres 2.9 and 1.6 apart on the two axes give 2 + 1 = 3. The sum is added to the step costs
    // in totalCost, so the scale of the step cost function decides how strongly the estimate
    // steers the search.
    return std::abs(static_cast<int32_t>(a->centreY - b->centreY)) +
           std::abs(static_cast<int32_t>(a->centreX - b->centreX));
}

// The eight neighbours clockwise from north.
void neighbours(const MeshCell* c, MeshCell* (&out)[8])
{
    // A link can be null, so callers test for it. The places in the array serve as direction
    // numbers for directionOf().
    out[0] = c->north;
    out[1] = c->northEast;
    out[2] = c->east;
    out[3] = c->southEast;
    out[4] = c->south;
    out[5] = c->southWest;
    out[6] = c->west;
    out[7] = c->northWest;
}

// In which of the eight directions `to` lies from `from`; -1 when it is no neighbour.
int directionOf(const MeshCell* from, const MeshCell* to)
{
    // `to` must not be null, or the first missing neighbour would match it. buildPath() keeps to
    // this by asking about cells that have a parent.
    MeshCell* around[8];
    neighbours(from, around);
    for (int i = 0; i < 8; ++i)
        if (around[i] == to)
            return i;
    return -1;
}

double squared(double dx, double dy) { return dx * dx + dy * dy; }

// Squared distance from p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double lx = bx - ax, ly = by - ay;
    const double length = squared(lx, ly);
    // `length` is the squared length. A segment without length is a single point, and returning
    // here keeps the division below from dividing by zero.
    if (length == 0)
        return squared(px - ax, py - ay);
    // t is where p falls along the segment, 0 at a and 1 at b; outside that range the nearer end
    // counts. For p (3, 4), a (0, 0) and b (10, 0), t is 30 / 100 = 0.3 and the result is 4 * 4 =
    // 16.
    const double t = ((px - ax) * lx + (py - ay) * ly) / length;
    if (t < 0)
        return squared(px - ax, py - ay);
    if (t > 1)
        return squared(px - bx, py - by);
    return squared(px - (ax + t * lx), py - (ay + t * ly));
}

MeshPathPoint pointAt(MeshPathFinder* finder, PathCell* cell, int32_t cost)
{
    MeshPathPoint p;
    p.finder = finder;
    p.cell = cell;
    // Coordinate type 0 is what cellOf() looks cells up in, so a path's points can go back into a
    // lookup without conversion.
    p.position = WCoord(cell->centreX, cell->centreY, 0, 0);
    p.cost = cost;
    return p;
}

void logLine(const char* text)
{
    std::fputs(text, stdout);
    if (FILE* log = simOutLog())
        std::fputs(text, log);
}

}  // namespace

void postMeshData(const MeshRep* mesh, int action, int coordType)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    meshdata::Fields f;
    // Without a mesh the id is -1, the number findById() also takes for an object whose mesh is
    // gone.
    f.id = static_cast<int16_t>(mesh ? mesh->id : -1);
    f.code = static_cast<int16_t>(action);
    if (mesh) {
        f.name = mesh->getName();
        if (action == meshdata::kCreated) {
            f.cellKind = static_cast<int16_t>(mesh->cellKind);
            f.coordType = static_cast<int16_t>(coordType);
            f.corner1X = mesh->corner1.x;
            f.corner1Y = mesh->corner1.y;
            f.corner2X = mesh->corner2.x;
            f.corner2Y = mesh->corner2.y;
            f.cellSize = mesh->cellSize;
        }
    }
    // Kind and size are sent with a new mesh; the other actions carry zeros, whatever values
    // Fields starts with.
    if (action != meshdata::kCreated) {
        f.cellKind = 0;
        f.cellSize = 0;
    }
    const std::vector<uint8_t> bytes = meshdata::encode(f);
    c->postSim("_MeshData", bytes.data(), static_cast<int>(bytes.size()));
}

// ---- MeshHandle ----

void MeshHandle::rename(const char* name)
{
    if (!mesh)
        return;
    mesh->rename(name, 0);
    // Posted after the renaming, because the record takes its name from the mesh.
    postMeshData(mesh, meshdata::kRenamed, 0);
}

void MeshHandle::release()
{
    // The mesh's cells go with it, so pointers to them must be dropped before this call;
    // ScnMesh::removeMesh() empties a finder's lists first for that reason.
    if (mesh && mesh->manager)
        mesh->manager->removeMesh(mesh);
    mesh = nullptr;
}

MeshCell* MeshHandle::randomCell() const
{
    // Keeps the two remainders below from dividing by zero.
    if (!mesh || mesh->columns <= 0 || mesh->rows <= 0)
        return nullptr;
    // The column is drawn before the row; swapping the draws would pick other cells from the same
    // sequence of random numbers.
    const int column = randNext() % mesh->columns;
    const int row = randNext() % mesh->rows;
    return mesh->getCell(column, row, 1);
}

void MeshHandle::clearCellLists()
{
    // The kind test is what makes the downcast in the walk valid.
    if (mesh && mesh->cellKind == kListCells)
        mesh->walk([](MeshCell* cell) { static_cast<ListCell*>(cell)->releaseItems(); });
}

void MeshHandle::freeCellData()
{
    // Mode 2 releases by free, mode 1 in deleteCellData() by delete; the caller picks the one that
    // matches how the data was allocated.
    if (mesh && mesh->cellKind == kDataCells)
        mesh->walk([](MeshCell* cell) { static_cast<DataCell*>(cell)->releaseData(2); });
}

void MeshHandle::deleteCellData()
{
    if (mesh && mesh->cellKind == kDataCells)
        mesh->walk([](MeshCell* cell) { static_cast<DataCell*>(cell)->releaseData(1); });
}

// ---- MeshPathFinder ----

MeshPathFinder::MeshPathFinder(MeshRep* rep) : MeshHandle(rep) { refreshSize(); }

void MeshPathFinder::refreshSize()
{
    // These are copies and do not follow the mesh by themselves, which is why project() takes them
    // again after a view change.
    columns = mesh ? mesh->columns : 0;
    rows = mesh ? mesh->rows : 0;
}

PathCell* MeshPathFinder::cellOf(const WCoord& at) const
{
    if (!mesh || mesh->cellKind != kPathCells)
        return nullptr;
    const WCoord flat = at.ctype == 0 ? at : at.convertedTo(0);
    return asPath(mesh->cellAt(flat.x, flat.y, 1));
}

std::unique_ptr<MeshPath> MeshPathFinder::search(PathCell* from, PathCell* to, int32_t parameter)
{
    start = from;
    goal = to;
    // Only the goal is tested for being blocked, so a path may lead out of a blocked start cell.
    // Early exits reset as well, so that start and goal do not linger.
    if (!from || !to || isBlocked(to)) {
        resetSearch();
        return nullptr;
    }
    // The finder has no cost function of its own: stepCost is null until it is set from outside,
    // and that must happen before a search.
    if (!stepCost) {
        logLine("MeshPathFinder: no step cost, no path!\n");
        resetSearch();
        return nullptr;
    }
    to->cameFrom = nullptr;
    from->cameFrom = nullptr;
    from->costSoFar = 0;
    from->estimate = estimateBetween(from, to);
    from->totalCost = from->estimate;
    open.push_back(from);
    from->searchFlags |= kOpenFlag;
    while (!open.empty()) {
        // The list is sorted by totalCost, so the front is the cheapest candidate. The goal counts
        // as reached when it gets to the front, not when it is first seen, so a cheaper way found
        // in between can still replace its parent.
        PathCell* d = open.front();
        if (d == to) {
            // The path must be built before the reset, which forgets the start and the goal.
            std::unique_ptr<MeshPath> made = buildPath(parameter);
            resetSearch();
            return made;
        }
        expand(d, parameter);
        if (!(d->searchFlags & kClosedFlag)) {
            closed.push_back(d);
            d->searchFlags |= kClosedFlag;
        }
        // The cell is looked up instead of being taken off the front, because expand() may have
        // put a neighbour with a lower total ahead of it.
        for (auto i = open.size(); i-- > 0;)
            if (open[i] == d) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        d->searchFlags &= ~kOpenFlag;
    }
    // The open list ran empty, so no way leads to the goal.
    resetSearch();
    return nullptr;
}

void MeshPathFinder::expand(PathCell* d, int32_t parameter)
{
    MeshCell* around[8];
    neighbours(d, around);
    for (MeshCell* link : around) {
        PathCell* next = asPath(link);
        if (!next || isBlocked(next))
            continue;
        const int32_t n = d->costSoFar + stepCost(d, next, parameter);
        // costSoFar is comparable only for a cell that is already in one of the lists, so the
        // flags are asked first. At equal cost the earlier parent stays.
        const bool seen = next->searchFlags & (kOpenFlag | kClosedFlag);
        if (seen && n >= next->costSoFar)
            continue;
        // Kept before it is overwritten, to see below whether an open cell has to move. A cell
        // with cost 14 and estimate 20 stands at 34; reached again at cost 12 it drops to 32 and
        // moves forward.
        const int32_t before = next->totalCost;
        next->costSoFar = n;
        next->cameFrom = d;
        next->estimate = estimateBetween(next, goal);
        next->totalCost = n + next->estimate;
        // A closed cell reached more cheaply is opened again, so that the better cost also spreads
        // to its neighbours.
        if (next->searchFlags & kClosedFlag) {
            for (auto i = closed.size(); i-- > 0;)
                if (closed[i] == next) {
                    closed.erase(closed.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            next->searchFlags &= ~kClosedFlag;
        }
        if (!(next->searchFlags & kOpenFlag))
            insertOpen(next);
        else if (next->totalCost < before)
            moveForward(next);
    }
}

void MeshPathFinder::insertOpen(PathCell* cell)
{
    // After every cell of the same f: the earlier one is expanded first.
    auto at = std::upper_bound(open.begin(), open.end(), cell->totalCost,
                               [](int32_t f, const PathCell* c) { return f < c->totalCost; });
    open.insert(at, cell);
    cell->searchFlags |= kOpenFlag;
}

void MeshPathFinder::moveForward(PathCell* cell)
{
    // The cell must already be in the open list. Dearer cells shift back by one until its place is
    // found, and the strict comparison leaves cells of the same total ahead of it: in 10, 20, 30,
    // with the last lowered to 20, it stays third.
    auto i = static_cast<std::ptrdiff_t>(std::find(open.begin(), open.end(), cell) - open.begin());
    while (i > 0 && open[i - 1]->totalCost > cell->totalCost) {
        open[i] = open[i - 1];
        --i;
    }
    open[i] = cell;
}

void MeshPathFinder::resetSearch()
{
    // The cells a search has put to use stand in one of these lists, so clearing them is enough. A
    // flag left behind would make the next search take the cell as already seen.
    for (std::vector<PathCell*>* list : {&open, &closed}) {
        for (PathCell* c : *list)
            c->clearScratch();
        list->clear();
    }
    start = goal = nullptr;
}

void MeshPathFinder::freeLists()
{
    resetSearch();
    // Clearing a vector keeps its memory; this asks for it to be given back.
    open.shrink_to_fit();
    closed.shrink_to_fit();
}

std::unique_ptr<MeshPath> MeshPathFinder::buildPath(int32_t)
{
    // A start that is also the goal has no parent and so gives null too.
    if (!goal || !start || !goal->cameFrom)
        return nullptr;
    auto made = std::make_unique<MeshPath>();
    // Collected from the goal back and turned round at the end.
    made->push_back(pointAt(this, goal, goal->costSoFar));
    // The heading points from a cell back to its parent, and a cell is kept where it changes. With
    // A, B, C in a row to the east and D north of C, D looks south, C looks west and is kept, B
    // also looks west and is left out: the path is A, C, D.
    int heading = directionOf(goal, goal->cameFrom);
    for (PathCell* c = goal->cameFrom; c && c != start; c = c->cameFrom) {
        const int d = directionOf(c, c->cameFrom);
        if (d != heading) {
            made->push_back(pointAt(this, c, c->costSoFar));
            heading = d;
        }
    }
    made->push_back(pointAt(this, start, 0));
    std::reverse(made->begin(), made->end());
    // Borrowed: the caller owns the path, so this pointer holds only as long as the caller keeps
    // it.
    path = made.get();
    return made;
}

PathCell* MeshPathFinder::walk(const WCoord& from, const WCoord& to, int32_t wanted) const
{
    return walkBetween(cellOf(from), cellOf(to), wanted);
}

PathCell* MeshPathFinder::walkBetween(const PathCell* from, const PathCell* to, int32_t wanted) const
{
    if (!from || !to)
        return nullptr;
    const double ax = from->centreX, ay = from->centreY, bx = to->centreX, by = to->centreY;
    const PathCell* c = from;
    while (c != to) {
        // A step has to bring the walk strictly nearer to the goal cell, so it cannot circle and
        // the loop ends.
        const double here = squared(c->centreX - bx, c->centreY - by);
        PathCell* chosen = nullptr;
        double best = kNoDistance;
        for (MeshCell* link : std::initializer_list<MeshCell*>{c->north, c->east, c->south, c->west}) {
            if (!link || !(squared(link->centreX - bx, link->centreY - by) < here))
                continue;
            // Among the nearer neighbours the one closest to the straight line wins, the first on
            // a tie. From (0, 0) to (2, 1), cell (1, 0) is 0.2 off in squared distance and cell
            // (0, 1) is 0.8 off, so the walk goes to (1, 0), then (1, 1), then (2, 1).
            const double off = segmentDistance(link->centreX, link->centreY, ax, ay, bx, by);
            if (off < best) {
                best = off;
                chosen = asPath(link);
            }
        }
        if (!chosen)
            return nullptr;
        // Tested on stepping into a cell, so the goal cell's state counts and the start cell's
        // does not.
        if (hasState(chosen, wanted))
            return chosen;
        c = chosen;
    }
    return nullptr;
}

// ---- ScnMesh ----

void ScnMesh::bind(MeshMgr* meshes)
{
    manager = meshes;
    if (!meshes)
        return;
    // Without a factory no run-time objects are made. The lists are added to, not emptied, so
    // binding again calls for free() first.
    MeshObjectFactory make = runContext().newMeshObject;
    for (int kind : {kPathCells, kListCells, kDataCells}) {
        Array<MeshRep>* list = meshes->meshesOfKind(kind);
        for (int i = 0; i < list->count; ++i) {
            MeshHandle* made = make ? make(list->items[i]) : nullptr;
            if (!made)
                continue;
            // The factory decides the class of the object, so a path mesh's object need not be a
            // finder; the other loops over pathMeshes test for it in the same way.
            if (auto* finder = dynamic_cast<MeshPathFinder*>(made))
                finder->refreshSize();
            listOf(kind)->add(made);
        }
    }
}

void ScnMesh::deactivate(int)
{
    // Data meshes are left out, so their cell data outlasts the deactivation.
    for (DArray<MeshHandle>* list : {&pathMeshes, &listMeshes})
        for (int i = 0; i < list->count; ++i)
            if (MeshRep* m = list->items[i]->mesh)
                m->clearCellData(0);
}

void ScnMesh::project()
{
    for (int i = 0; i < pathMeshes.count; ++i)
        if (auto* finder = dynamic_cast<MeshPathFinder*>(pathMeshes.items[i]))
            finder->refreshSize();
}

void ScnMesh::free()
{
    // The handles' destructor does not touch the meshes; those stay with the manager.
    pathMeshes.clear(1);
    listMeshes.clear(1);
    dataMeshes.clear(1);
}

DArray<MeshHandle>* ScnMesh::listOf(int kind)
{
    switch (kind) {
    case kPathCells: return &pathMeshes;
    case kListCells: return &listMeshes;
    case kDataCells: return &dataMeshes;
    default: return nullptr;
    }
}

MeshHandle* ScnMesh::findByName(int kind, const char* name) const
{
    // The cast only lets the const method share listOf(), which changes nothing.
    const DArray<MeshHandle>* list = const_cast<ScnMesh*>(this)->listOf(kind);
    if (!list || !name)
        return nullptr;
    for (int i = 0; i < list->count; ++i)
        if (MeshRep* m = list->items[i]->mesh; m && std::strcmp(m->getName(), name) == 0)
            return list->items[i];
    return nullptr;
}

MeshHandle* ScnMesh::find(const char* name) const
{
    // The order decides when meshes of different kinds share a name: path before list before data.
    for (int kind : {kPathCells, kListCells, kDataCells})
        if (MeshHandle* found = findByName(kind, name))
            return found;
    return nullptr;
}

MeshHandle* ScnMesh::findById(int32_t wanted) const
{
    for (const DArray<MeshHandle>* list : {&pathMeshes, &listMeshes})
        for (int i = 0; i < list->count; ++i) {
            const MeshRep* m = list->items[i]->mesh;
            // An object without a mesh counts as id -1, so asking for -1 finds the first such
            // object.
            if ((m ? m->id : -1) == wanted)
                return list->items[i];
        }
    return nullptr;
}

MeshHandle* ScnMesh::create(int kind, const WCoord& corner1, const WCoord& corner2, float cellSize)
{
    if (!manager)
        return nullptr;
    auto* mesh = new MeshRep(corner1, corner2, manager);
    // Kind and cell size have to be in place before buildCells() runs.
    mesh->cellKind = kind;
    mesh->cellSize = cellSize;
    // Until addMesh() succeeds the mesh belongs to this method, which deletes it on failure;
    // afterwards it is the manager's.
    if (!mesh->buildCells(1) || !manager->addMesh(mesh)) {
        delete mesh;
        return nullptr;
    }
    MeshHandle* object = kind == kPathCells ? new MeshPathFinder(mesh) : new MeshHandle(mesh);
    mesh->runtime = object;
    // listOf() gives null for an unknown kind, so only the three cell kinds may be passed in.
    listOf(kind)->add(object);
    return object;
}

MeshPathFinder* ScnMesh::newPathMesh(const WCoord& corner1, const WCoord& corner2, float cellSize)
{
    // The cast holds because create() makes a MeshPathFinder for this kind; a null result stays
    // null.
    return static_cast<MeshPathFinder*>(create(kPathCells, corner1, corner2, cellSize));
}

MeshHandle* ScnMesh::newListMesh(const WCoord& corner1, const WCoord& corner2, float cellSize)
{
    return create(kListCells, corner1, corner2, cellSize);
}

MeshHandle* ScnMesh::newDataMesh(const WCoord& corner1, const WCoord& corner2, float cellSize)
{
    MeshHandle* object = create(kDataCells, corner1, corner2, cellSize);
    // Among the three creating methods this one alone tells the GUI, with the coordinate type of
    // the first corner.
    if (object)
        postMeshData(object->mesh, meshdata::kCreated, corner1.ctype);
    return object;
}

int ScnMesh::removeMesh(MeshHandle* object)
{
    if (!object)
        return 0;
    // Sent first, while the mesh still exists to give its id and name.
    postMeshData(object->mesh, meshdata::kDeleted, 0);
    for (DArray<MeshHandle>* list : {&pathMeshes, &listMeshes, &dataMeshes}) {
        for (int i = list->count - 1; i >= 0; --i) {
            if (list->items[i] != object)
                continue;
            // Both branches work on the mesh's cells, so they must run before release() takes the
            // mesh away.
            if (auto* finder = dynamic_cast<MeshPathFinder*>(object))
                finder->freeLists();
            else
                object->clearCellLists();
            object->release();
            list->removeAt(i, 1);
            return 1;
        }
    }
    return 1;
}

MeshPathFinder* ScnMesh::firstFinder() const
{
    for (int i = 0; i < pathMeshes.count; ++i)
        if (auto* finder = dynamic_cast<MeshPathFinder*>(pathMeshes.items[i]))
            return finder;
    return nullptr;
}

std::unique_ptr<MeshPath> ScnMesh::findPath(const WCoord& from, const WCoord& to, MeshPathFinder** finder,
                                            int32_t parameter)
{
    if (finder)
        *finder = nullptr;
    for (int i = 0; i < pathMeshes.count; ++i) {
        auto* f = dynamic_cast<MeshPathFinder*>(pathMeshes.items[i]);
        PathCell* first = f ? f->cellOf(from) : nullptr;
        if (!first)
            continue;
        if (finder)
            *finder = f;
        // The first finder that holds the start decides: if its search fails, or the goal lies off
        // its mesh, no other mesh is tried. The caller's `finder` is set even then.
        return f->search(first, f->cellOf(to), parameter);
    }
    return nullptr;
}

void ScnMesh::smoothPath(MeshPath& points) const
{
    const MeshPathFinder* finder = firstFinder();
    if (!finder || points.size() < 3)
        return;
    std::size_t kept = 1;
    WCoord previous = points.front().position;
    // `previous` is the last point kept, not the last one looked at. With points 0 to 4, a clear
    // walk 0-2 drops 1, a blocked walk 0-3 keeps 2, and a clear walk 2-4 drops 3, leaving 0, 2, 4.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (!finder->walk(previous, points[i + 1].position, kCellMargin))
            continue;  // the neighbours see each other: the point goes
        previous = points[i].position;
        // Packed in place: `kept` is never ahead of i, so no point is overwritten before it has
        // been read.
        points[kept++] = points[i];
    }
    points[kept++] = points.back();
    points.resize(kept);
}

void ScnMesh::annotatePath(MeshPath& points)
{
    constexpr double pi = std::numbers::pi;
    const std::size_t n = points.size();
    auto direction = [&](std::size_t from, std::size_t to) {
        // The angle is measured from the y axis, since x is given first; heights play no part.
        return std::atan2(points[to].position.x - points[from].position.x,
                          points[to].position.y - points[from].position.y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        MeshPathPoint& p = points[i];
        p.segmentLength = i + 1 < n ? static_cast<float>(std::hypot(points[i + 1].position.x - p.position.x,
                                                                    points[i + 1].position.y - p.position.y))
                                    : 0.0f;
        // The two ends have no turn and get pi, the value of a straight run.
        if (i == 0 || i + 1 == n) {
            p.turn = static_cast<float>(pi);
            continue;
        }
        // The angle between the way back and the way on: pi for straight on, 0 for turning right
        // round. At (0, 10) between (0, 0) and (10, 10) the directions are pi and pi / 2, so the
        // turn is pi / 2. A difference beyond pi either way is folded back first.
        double turn = direction(i, i - 1) - direction(i, i + 1);
        if (turn > pi)
            turn -= 2 * pi;
        else if (turn < -pi)
            turn += 2 * pi;
        p.turn = static_cast<float>(std::fabs(turn));
    }
    // Summed from the end: segment lengths 3, 4, 0 give remaining lengths 7, 4, 0.
    float remaining = 0;
    for (std::size_t i = n; i-- > 0;) {
        points[i].remainingLength = remaining;
        remaining += points[i].segmentLength;
    }
}

void ScnMesh::drawPath(const MeshPath& points) const
{
    GlView* view = runContext().defaultView;
    const MeshPathFinder* finder = firstFinder();
    if (!view || !finder || !finder->mesh)
        return;
    // Without a terrain the world coordinates are used as screen coordinates unchanged.
    TerrainLink* terrain = manager && manager->scenario ? manager->scenario->terrain : nullptr;
    auto screen = [terrain](const WCoord& at) {
        return terrain ? terrain->worldToScreen(at.x, at.y, at.z)
                       : Coord3D{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)};
    };
    // Half a cell of the first path mesh, whichever mesh the path was found on.
    const float radius = finder->mesh->cellSize / 2;
    Coord3D before{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Coord3D at = screen(points[i].position);
        view->pushColor(1.0f, 0.0f, 0.0f);
        view->drawCircle(at.x, at.y, radius);
        view->popColor();
        if (i > 0) {
            view->pushColor(0.0f, 0.0f, 0.0f);
            view->drawLine3D(at.x, at.y, at.z, before.x, before.y, before.z);
            view->popColor();
        }
        before = at;
    }
}
