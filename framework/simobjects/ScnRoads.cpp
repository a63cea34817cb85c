/*
 * Builds a directed graph from the road manager's strips, finds cheapest routes in it and answers
 * right-of-way and speed questions for entities on its edges. bind() makes the edges, numbers the
 * nodes and sizes the work arrays; a route call then has the weight function price the edges,
 * fills the cost matrix and runs Dijkstra over it. Routes point into the edge list, so they end
 * with the next bind() or clear(). The driving rules read the edges' occupant and converging
 * lists, and take an edge's first occupant as the one in front.
 */
#include "simobjects/ScnRoads.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <numbers>

#include "dbmodel/GlView.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TerrainLink.h"
#include "environment/RoadMgr.h"
#include "foundation/Random.h"
#include "simobjects/Ov_Entity.h"

namespace {

// Marks a node no way has reached yet; real sums stay below it.
constexpr double kUnreached = std::numeric_limits<double>::infinity();

// An edge without a road has the lowest ordinary priority, 0.
int priorityOf(const RoadEdge* e) { return e->road ? e->road->intAttr : 0; }

double distanceBetween(const WCoord& a, const WCoord& b) { return a.distanceTo(b); }

}  // namespace

RoadEdge::RoadEdge() = default;
RoadEdge::~RoadEdge() = default;

ScnRoads::ScnRoads(ScnTerrain* groundSource) : terrain(groundSource) {}
// The manager may have gone before the scenario: nothing of it is touched here.
ScnRoads::~ScnRoads() { nodes.removeAll(); }

std::unique_ptr<RoadEdge> RoadEdge::clone() const
{
    auto copy = std::make_unique<RoadEdge>();
    copy->from = from;
    copy->to = to;
    copy->length = length;
    copy->speed = speed;
    copy->cost = cost;
    copy->direction = direction;
    copy->road = road;
    copy->strip = strip;
    // The lists are copied as pointers, so the clone shows the occupants of this moment;
    // removeEntity() does not reach clones.
    for (int i = 0; i < occupants.count; ++i)
        copy->occupants.add(occupants.items[i]);
    for (int i = 0; i < converging.count; ++i)
        copy->converging.add(converging.items[i]);
    return copy;
}

void ScnRoads::say(const char* format, ...) const
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, console ? console : stdout);
    if (FILE* log = simOutLog())
        std::fputs(text, log);
}

void ScnRoads::clear()
{
    matrix_.clear();
    cheapest_.clear();
    // With no nodes counted, costAt() and route() turn down any index, so the emptied arrays are
    // not read.
    n_ = 0;
    startNode = nullptr;
    goalNode = nullptr;
    edges.clear(1);
    // The points belong to the manager and outlive the list, so their numbers are taken back
    // before the list lets go of them.
    for (int i = 0; i < nodes.count; ++i)
        nodes.items[i]->nodeIndex = -1;
    nodes.removeAll();
    if (manager) {
        for (int r = 0; r < manager->roads.count; ++r) {
            const RoadRep* road = manager->roads.items[r];
            for (int k = 0; k < road->routeStrips.count; ++k) {
                // The edges were cleared above, so the strips must not keep pointing at them.
                road->routeStrips.items[k]->forwardEdge = nullptr;
                road->routeStrips.items[k]->backwardEdge = nullptr;
            }
        }
        if (manager->altitudeMode != 0)
            freeAltitudes();
    }
    altitudesReady_ = 0;
}

void ScnRoads::bind(RoadMgr* roads)
{
    // Runs before the manager is replaced, because it has to clean the strips of the old one.
    clear();
    manager = roads;
    if (!manager)
        return;
    // Points that end up in no edge keep -1, by which nearestNode() passes them over.
    for (int i = 0; i < manager->points.count; ++i)
        manager->points.items[i]->nodeIndex = -1;
    for (int r = 0; r < manager->roads.count; ++r) {
        RoadRep* road = manager->roads.items[r];
        for (int k = 0; k < road->routeStrips.count; ++k) {
            RoadStrip* s = road->routeStrips.items[k];
            s->forwardEdge = nullptr;
            s->backwardEdge = nullptr;
            // A strip that lacks an end gets no edge and adds no node.
            if (!s->from || !s->to)
                continue;
            auto makeEdge = [&](RoadPoint* a, RoadPoint* b) {
                auto* e = new RoadEdge;
                e->from = a;
                e->to = b;
                e->length = s->length;
                e->speed = s->speed;
                e->road = road;
                e->strip = s;
                edges.add(e);
                return e;
            };
            // A strip open both ways yields two edges with their ends swapped, so the graph itself
            // needs no notion of two-way traffic.
            if (s->direction == kRoadForward || s->direction == kRoadTwoWays)
                s->forwardEdge = makeEdge(s->from, s->to);
            if (s->direction == kRoadBackward || s->direction == kRoadTwoWays)
                s->backwardEdge = makeEdge(s->to, s->from);
            nodes.add(s->from, 1);
            nodes.add(s->to, 1);
        }
    }
    // Edges that end at the same node list each other; the right-of-way rules go through these
    // lists. Three edges into one node get two entries each. The work grows with the square of the
    // edge count, so it is done once here.
    for (int i = 0; i < edges.count; ++i)
        for (int j = 0; j < edges.count; ++j)
            if (i != j && edges.items[j]->to == edges.items[i]->to)
                edges.items[i]->converging.add(edges.items[j]);
    // Numbered after all strips are through, when the list is final; the number is both the place
    // in `nodes` and the row and column in the matrix.
    for (int i = 0; i < nodes.count; ++i)
        nodes.items[i]->nodeIndex = i;
    n_ = nodes.count;
    // One entry per ordered pair of nodes: 1000 nodes make a million entries in each of the two
    // arrays.
    const size_t cells = static_cast<size_t>(n_) * static_cast<size_t>(n_);
    matrix_.assign(cells, kRoadNoEdgeCost);
    cheapest_.assign(cells, -1);
    // Sized here once and reused, so dijkstra() can index them by node without checks.
    dist_.assign(static_cast<size_t>(n_), kUnreached);
    prev_.assign(static_cast<size_t>(n_), -1);
    done_.assign(static_cast<size_t>(n_), 0);
    walk_.reserve(static_cast<size_t>(n_));
}

void ScnRoads::removeEntity(Ov_Entity* e)
{
    // Must happen before an entity is deleted, because the driving rules follow the occupants'
    // pointers.
    for (int i = 0; i < edges.count; ++i)
        edges.items[i]->occupants.remove(e, 0, 0);
}

float ScnRoads::costAt(int fromIndex, int toIndex) const
{
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= n_ || toIndex >= n_)
        return kRoadNoEdgeCost;
    // The row is the start node, the column the end node: with 4 nodes, from 2 to 1 is entry 2 * 4
    // + 1 = 9.
    return matrix_[static_cast<size_t>(fromIndex) * n_ + toIndex];
}

void ScnRoads::fillCosts()
{
    std::fill(matrix_.begin(), matrix_.end(), kRoadNoEdgeCost);
    std::fill(cheapest_.begin(), cheapest_.end(), -1);
    const int mode = manager ? manager->costMode : 1;
    for (int i = 0; i < edges.count; ++i) {
        RoadEdge* e = edges.items[i];
        // The weight function is expected to leave its result in the edge's cost; without one the
        // edges keep the cost they have.
        if (weightFunction)
            weightFunction(e, mode);
        const size_t at = static_cast<size_t>(e->from->nodeIndex) * n_ + e->to->nodeIndex;
        // Parallel edges: the route takes the cheapest, the first of equal ones.
        if (cheapest_[at] < 0 || e->cost < matrix_[at]) {
            // Of parallel edges 3, 5 and 8 with costs 7, 4 and 4, edge 5 is kept. The cheapest_
            // entry, not the cost, tells whether two nodes are joined, so no cost value is
            // reserved for that in the search.
            matrix_[at] = e->cost;
            cheapest_[at] = i;
        }
    }
}

void ScnRoads::dijkstra(int s, std::span<double> dist, std::span<int32_t> prev)
{
    const size_t n = static_cast<size_t>(n_);
    // fillCosts() must have run before, as the search reads nothing but the two matrices.
    std::fill(done_.begin(), done_.end(), 0);
    const size_t row = static_cast<size_t>(s) * n;
    for (size_t i = 0; i < n; ++i) {
        const bool joined = cheapest_[row + i] >= 0;
        dist[i] = joined ? matrix_[row + i] : kUnreached;
        prev[i] = joined ? s : -1;
    }
    // Set after the row was read: the start's own entry holds unreached, or the cost of an edge
    // that loops back to it.
    dist[s] = 0;
    prev[s] = -1;
    done_[s] = 1;
    for (size_t round = 1; round < n; ++round) {
        // Picks the nearest unfinished node, the lowest index on a tie; n stands for none, which
        // means the rest cannot be reached.
        size_t picked = n;
        for (size_t i = 0; i < n; ++i)
            if (!done_[i] && dist[i] < kUnreached && (picked == n || dist[i] < dist[picked]))
                picked = i;
        if (picked == n)
            break;
        // A finished node is not looked at again, which is right only while no edge cost is
        // negative.
        done_[picked] = 1;
        const size_t from = picked * n;
        for (size_t j = 0; j < n; ++j) {
            if (done_[j] || cheapest_[from + j] < 0)
                continue;
            const double d = static_cast<double>(matrix_[from + j]) + dist[picked];
            // With s to A costing 5, s to B costing 2 and B to A costing 2, B is picked first and
            // lowers A from 5 to 4, with B as the node before it.
            if (d < dist[j]) {
                dist[j] = d;
                prev[j] = static_cast<int32_t>(picked);
            }
        }
    }
}

RoadRoute ScnRoads::route(int s, int g)
{
    RoadRoute out;
    // The same node at both ends gives an empty route, just like no way at all.
    if (s < 0 || g < 0 || s >= n_ || g >= n_ || s == g)
        return out;
    dijkstra(s, dist_, prev_);
    walk_.clear();
    for (int at = g; at != -1; at = prev_[at]) {
        walk_.push_back(at);
        // A chain longer than the node count would have to repeat a node, so the walk back gives
        // up instead of running on.
        if (walk_.size() > static_cast<size_t>(n_))
            return out;
    }
    // An unreached goal has no node before it, so the walk holds the goal alone and does not end
    // at the start.
    if (walk_.back() != s)
        return out;
    out.reserve(walk_.size() - 1);
    // The walk runs from goal to start, so it is read from its end: g, m, s gives the edges s to m
    // and m to g.
    for (size_t k = walk_.size() - 1; k > 0; --k) {
        const size_t at = static_cast<size_t>(walk_[k]) * n_ + walk_[k - 1];
        RoadEdge* e = edges.items[cheapest_[at]];
        // 1 when the edge runs the way its strip was laid, -1 against it. It is written into the
        // shared edge, not into the route.
        e->direction = e->strip && e->from == e->strip->from ? 1 : -1;
        out.push_back(e);
    }
    return out;
}

RoadRoute ScnRoads::routeBetween(RoadPoint* startAt, RoadPoint* goalAt)
{
    if (!weightFunction || !startAt || !goalAt)
        return {};
    startNode = startAt;
    goalNode = goalAt;
    // Priced again for each request, so a weight function that looks at the present traffic is
    // heard.
    fillCosts();
    return route(startAt->nodeIndex, goalAt->nodeIndex);
}

RoadPoint* ScnRoads::nearestNode(const WCoord& at, const KArray<RoadPoint>* excluded) const
{
    if (!manager)
        return nullptr;
    auto outside = [&](const RoadPoint* p) { return !excluded || !excluded->contains(p); };
    const double radius = manager->nodeSearchRadius;
    RoadPoint* best = nullptr;
    double bestDistance = 1e9;
    auto consider = [&](RoadPoint* p) {
        if (!p || p->nodeIndex < 0)
            return;
        // The distance must be below the manager's search radius, so a position far from any road
        // finds no node.
        const double d = roadStraightDistance(at, p->position);
        if (d < bestDistance && d < radius) {
            bestDistance = d;
            best = p;
        }
    };
    for (int r = 0; r < manager->roads.count; ++r) {
        const RoadRep* road = manager->roads.items[r];
        for (int k = 0; k < road->strips.count; ++k) {
            const RoadStrip* s = road->strips.items[k];
            // An excluded point rules out the whole strip, so the strip's other end can then be
            // found only through another strip.
            if (outside(s->from) && outside(s->to))
                consider(s->from);
        }
        // The loop above offers where strips begin; the end of the last strip has to be added by
        // itself.
        if (road->strips.count > 0) {
            RoadPoint* last = road->strips.items[road->strips.count - 1]->to;
            if (outside(last))
                consider(last);
        }
    }
    return best;
}

RoadRoute ScnRoads::findRoute(const WCoord& from, const WCoord& to, int retries)
{
    if (!weightFunction)
        return {};
    // Points in this list are barred both as start and as goal.
    KArray<RoadPoint> excluded;
    int phase = 1;
    int counter = 0;
    for (;;) {
        RoadPoint* s = nearestNode(from, &excluded);
        RoadPoint* g = nearestNode(to, &excluded);
        if (s && g) {
            startNode = s;
            goalNode = g;
            fillCosts();
            // Start and goal falling on one node give an empty route, which counts as a failed try
            // and leads to another.
            RoadRoute found = route(s->nodeIndex, g->nodeIndex);
            if (!found.empty())
                return found;
            if (retries == 0)
                return {};
        }
        // Phase 1 bars one start node after another, phase 2 starts over and bars goal nodes. With
        // 2 retries each phase searches three times, so six tries are made at most before the
        // empty route is returned.
        if (phase == 1) {
            if (counter >= retries) {
                excluded.removeAll();
                // Phase 2 begins with the last goal tried already barred, so its first try looks
                // for another one.
                if (goalNode)
                    excluded.add(goalNode);
                counter = 0;
                phase = 2;
            } else {
                if (startNode)
                    excluded.add(startNode, 1);
                ++counter;
            }
        } else {
            if (counter >= retries)
                return {};
            if (goalNode)
                excluded.add(goalNode, 1);
            ++counter;
        }
    }
}

std::vector<std::unique_ptr<RoadEdge>> ScnRoads::clonePath(const RoadRoute& route)
{
    std::vector<std::unique_ptr<RoadEdge>> out;
    out.reserve(route.size());
    // The copies belong to the caller and stay when bind() replaces the edges.
    for (const RoadEdge* e : route)
        out.push_back(e->clone());
    return out;
}

std::vector<RoadPoint*> ScnRoads::pathNodes(const RoadRoute& route)
{
    std::vector<RoadPoint*> out;
    // Each edge adds its start and the last one its end as well, so three edges give four nodes.
    for (const RoadEdge* e : route)
        out.push_back(e->from);
    if (!route.empty())
        out.push_back(route.back()->to);
    return out;
}

std::vector<WCoord> ScnRoads::pathPositions(const RoadRoute& route)
{
    std::vector<WCoord> out;
    for (const RoadEdge* e : route) {
        const KArray<RoadStrip>* segments = e->strip ? e->strip->mergedSources : nullptr;
        if (segments && segments->count > 0) {
            for (int k = 0; k < segments->count; ++k)
                if (segments->items[k]->from)
                    out.push_back(segments->items[k]->from->position);
        } else {
            out.push_back(e->from->position);
        }
    }
    if (!route.empty()) {
        const RoadEdge* last = route.back();
        if (!last->strip || !last->strip->mergedSources || last->strip->mergedSources->count == 0)
            out.push_back(last->to->position);
    }
    return out;
}

const RoadRoute* ScnRoads::drawPath(GlView* view, const RoadRoute* route, TerrainLink* terrainView) const
{
    if (!startNode && !goalNode)
        return route;
    if (!view || !terrainView)
        return nullptr;
    auto screen = [&](const RoadPoint* p, float* x, float* y) {
        terrainView->toScreenXY(p->position.x, p->position.y, x, y);
    };
    auto line = [&](const RoadPoint* a, const RoadPoint* b) {
        float x1, y1, x2, y2;
        screen(a, &x1, &y1);
        screen(b, &x2, &y2);
        view->drawLine(x1, y1, x2, y2);
        view->drawCircle(x2, y2, 5);
    };
    if (route) {
        view->pushColor(1.0f, 0.0f, 1.0f);
        for (const RoadEdge* e : *route) {
            const KArray<RoadStrip>* segments = e->strip ? e->strip->mergedSources : nullptr;
            if (segments && segments->count > 0) {
                for (int k = 0; k < segments->count; ++k)
                    if (segments->items[k]->from && segments->items[k]->to)
                        line(segments->items[k]->from, segments->items[k]->to);
            } else {
                line(e->from, e->to);
            }
        }
        view->popColor();
    }
    auto node = [&](const RoadPoint* p, float r, float g, float b) {
        if (!p)
            return;
        float x, y;
        screen(p, &x, &y);
        view->pushColor(r, g, b);
        view->drawCircle(x, y, 5);
        view->popColor();
    };
    // Drawn after the route so that the end markers lie on top. They show the nodes of the latest
    // search, which need not be the ends of the route passed in.
    node(startNode, 0, 0, 1);
    node(goalNode, 0, 1, 0);
    return nullptr;
}

RoadPoint* ScnRoads::nodeByIndex(int index) const
{
    return index >= 0 && index < nodes.count ? nodes.items[index] : nullptr;
}

RoadPoint* ScnRoads::nodeByName(const char* text) const
{
    if (!text)
        return nullptr;
    for (int i = 0; i < nodes.count; ++i)
        if (std::strcmp(nodes.items[i]->getName(), text) == 0)
            return nodes.items[i];
    return nullptr;
}

RoadEdge* ScnRoads::findEdge(int fromIndex, int toIndex) const
{
    // With parallel edges the first in the list is returned, not the cheapest one that a route
    // would take.
    for (int i = 0; i < edges.count; ++i) {
        RoadEdge* e = edges.items[i];
        if (e->from->nodeIndex == fromIndex && e->to->nodeIndex == toIndex)
            return e;
    }
    return nullptr;
}

RoadPoint* ScnRoads::randomNode() const { return nodes.count > 0 ? nodes.items[randNext() % nodes.count] : nullptr; }

int ScnRoads::rightHasPriority(Ov_Entity* e, RoadEdge* edge, float distance)
{
    if (!e || !edge || edge->occupants.count == 0)
        return 0;
    // Positive: the edge comes in from the entity's right.
    const double wrapped =
        std::remainder(e->position.relativeHeading(edge->from->position, e->getHeading()), 2 * std::numbers::pi);
    if (wrapped * 180.0 / std::numbers::pi <= 0.0)
        return 0;
    const Ov_Entity* first = edge->occupants.items[0];
    // `distance` has to be the entity's own distance to the shared node. A first occupant 80 away
    // against 60 gives a gap of 20, so both arrive close together and it goes first; at 95 the gap
    // is 35 and it does not matter.
    const double gap = distanceBetween(first->position, edge->to->position) - distance;
    return std::fabs(gap) < 30.0 ? 1 : 0;
}

int ScnRoads::mustYield(Ov_Entity* e, RoadEdge* edge, float distance)
{
    // With more than five occupants on its own edge the entity no longer yields.
    if (!edge || edge->occupants.count > 5)
        return 0;
    const int own = priorityOf(edge);
    for (int i = 0; i < edge->converging.count; ++i) {
        RoadEdge* c = edge->converging.items[i];
        // Other edges of the same road and roads of lower priority are passed over. With own
        // priority 2, a road of 3 counts once its first occupant is within 50 of the entity, and a
        // road of 2 falls under the rule of the right.
        if (c->road == edge->road || priorityOf(c) < own)
            continue;
        if (priorityOf(c) > own) {
            if (c->occupants.count > 0 && distanceBetween(c->occupants.items[0]->position, e->position) < 50.0)
                return 1;
        } else if (rightHasPriority(e, c, distance)) {
            return 1;
        }
    }
    return 0;
}

int ScnRoads::stillMoving(Ov_Entity* e, RoadEdge* edge)
{
    if (!edge || edge->occupants.count > 5)
        return 0;
    const int own = priorityOf(edge);
    for (int i = 0; i < edge->converging.count; ++i) {
        const RoadEdge* c = edge->converging.items[i];
        // Anything above speed 1 counts as moving, provided a different road of at least the same
        // priority comes in.
        if (c->road != edge->road && priorityOf(c) >= own && e->getSpeed() > 1.0f)
            return 1;
    }
    return 0;
}

int ScnRoads::canEnter(Ov_Entity* e, RoadEdge* edge, float distance)
{
    if (!edge || !edge->to)
        return 1;
    // Control 1 demands that the entity has come nearly to a halt before it may go on the yield
    // rule, control 2 applies the yield rule at once, and control 3 looks only to the right,
    // without regard to road priority.
    switch (edge->to->control) {
    case 1:
        if (stillMoving(e, edge))
            return 0;
        return mustYield(e, edge, distance) ? 0 : 1;
    case 2: return mustYield(e, edge, distance) ? 0 : 1;
    case 3:
        for (int i = 0; i < edge->converging.count; ++i)
            if (rightHasPriority(e, edge->converging.items[i], distance))
                return 0;
        return 1;
    default: return 1;
    }
}

float ScnRoads::advisedSpeed(Ov_Entity* e, RoadEdge* edge)
{
    if (!edge)
        return 0.0f;
    if (edge->occupants.count > 1) {
        // Starts at 1 because the first occupant has nobody ahead; each later one follows the
        // entry before it.
        for (int i = 1; i < edge->occupants.count; ++i) {
            if (edge->occupants.items[i] != e)
                continue;
            Ov_Entity* ahead = edge->occupants.items[i - 1];
            // Cut to whole units, so 9.9 still counts as below 10. Behind an entity at speed 12
            // the advice is 4 at a gap of 9, 12 at a gap of 20, and the edge's own speed from 30
            // on.
            const int metres = static_cast<int>(distanceBetween(e->position, ahead->position));
            if (metres < 10)
                return ahead->getSpeed() / 3.0f;
            if (metres < 30)
                return ahead->getSpeed();
            break;
        }
    }
    return edge->speed;
}

int ScnRoads::containsIndex(const int32_t* values, int32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        if (values[i] == value)
            return 1;
    return 0;
}

std::vector<std::vector<int32_t>> ScnRoads::newMatrix(int count, int rows)
{
    // `count` is the length of a row: count 3 and rows 2 give two rows of three zeros. Negative
    // sizes count as 0.
    return std::vector<std::vector<int32_t>>(static_cast<size_t>(std::max(rows, 0)),
                                             std::vector<int32_t>(static_cast<size_t>(std::max(count, 0)), 0));
}
