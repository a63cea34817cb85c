// The scenario's road graph: edges and nodes of the route strips, routes with their
// directions, ties, costs below 1 and beyond 65536, parallel edges, the widening retry,
// the node search radius, junction rules and speed advice, and route lengths held
// against networkx on seeded graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "environment/RoadMgr.h"
#include "environment/tests/RoadTestSupport.h"
#include "foundation/tests/PeerTool.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/ScnRoads.h"

namespace {

// The test cost of an edge is its strip's speed value, so each case sets costs directly.
void speedIsCost(RoadEdge* e, int) { e->cost = e->speed; }
// The cost in metres, for cases where the shape of the network should decide the route. The int
// argument is ignored, as in speedIsCost.
void lengthIsCost(RoadEdge* e, int) { e->cost = e->length; }

// The direction and speed are set on the strip after it is added, so call this before relink(),
// which builds the route strips that the graph is made from.
RoadStrip* strip(RoadRep* road, RoadPoint* a, RoadPoint* b, int way, float cost = 1.0f)
{
    RoadStrip* s = roadtest::addStrip(road, a, b);
    s->direction = way;
    s->speed = cost;
    return s;
}

// Gives each edge as "from>to" by node name, in driving order, so expected routes can be written
// as plain text. Points that appear in a checked route therefore need distinct names.
std::vector<std::string> names(const RoadRoute& route)
{
    std::vector<std::string> out;
    for (const RoadEdge* e : route)
        out.push_back(std::string(e->from->getName()) + ">" + e->to->getName());
    return out;
}

RoadPoint* point(RoadMgr& m, const char* name, float x, float y)
{
    auto* p = new RoadPoint(&m, x, y);
    p->setName(name);
    return p;
}

// The sum is kept in double, so adding many float costs loses little: 40000 and 40000 give exactly
// 80000, and an empty route gives 0.
double routeCost(const RoadRoute& route)
{
    double sum = 0;
    for (const RoadEdge* e : route)
        sum += e->cost;
    return sum;
}

// An entity whose motion reports the speed and heading a case gives.
struct Driver : Ov_Entity {
    // v is the speed and h the heading in radians, where 0 is north (+y) and pi/2 is east (+x).
    // The position is at height 0.
    Driver(double x, double y, float v = 0, float h = 0) : Ov_Entity(1, kEntityType), speedValue(v), headingValue(h)
    {
        position = WCoord(x, y, 0, 0);
    }
    float getSpeed() override { return speedValue; }
    float getHeading() override { return headingValue; }
    float speedValue;
    float headingValue;
};

}  // namespace

TEST(RoadGraph, EdgesFollowTheWaysOfTheRouteStrips)
{
    RoadMgr m;
    RoadPoint* a = point(m, "A", 0, 0);
    RoadPoint* b = point(m, "B", 100, 0);
    RoadPoint* c = point(m, "C", 200, 0);
    RoadPoint* d = point(m, "D", 100, 100);
    RoadPoint* lone = point(m, "Lone", 500, 500);
    RoadRep* main = roadtest::addRoad(m, "Main");
    strip(main, a, b, kRoadTwoWays);
    strip(main, b, c, kRoadBackward);
    RoadRep* side = roadtest::addRoad(m, "Side");
    strip(side, d, b, kRoadForward);
    RoadRep* closed = roadtest::addRoad(m, "Closed");
    strip(closed, c, lone, kRoadNoWay);
    m.relink();
    ScnRoads roads;
    roads.bind(&m);

    // The two-way strip gives two edges, the backward and the forward strip one each, and the
    // closed strip none: 2 + 1 + 1 + 0 = 4. Edges are listed by road and strip, with the forward
    // edge of a two-way strip before its backward one.
    ASSERT_EQ(roads.edges.count, 4);
    EXPECT_EQ(names({roads.edges.items, roads.edges.items + 4}),
              (std::vector<std::string>{"A>B", "B>A", "C>B", "D>B"}));
    // "No Way" strips give no edge, but their ends are nodes, in order of first appearance.
    ASSERT_EQ(roads.nodeCount(), 5);
    // Nodes are numbered as the strips first mention them: A and B from the first strip, C from
    // the second, then D, then Lone. The number is also stored in the point, so a point and its
    // index lead to each other.
    const RoadPoint* expected[] = {a, b, c, d, lone};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(roads.nodeByIndex(i), expected[i]);
        EXPECT_EQ(expected[i]->nodeIndex, i);
    }
    EXPECT_EQ(roads.nodeByName("D"), d);
    // Names are matched with case, and both an unknown name and an index past the last node give
    // null rather than a failure.
    EXPECT_EQ(roads.nodeByName("d"), nullptr);
    EXPECT_EQ(roads.nodeByIndex(5), nullptr);
    // Edges into B converge on each other.
    RoadEdge* ab = roads.findEdge(0, 1);
    // Three edges end in B. The converging list of A>B holds the other two and not the edge
    // itself, which is why its count is 2.
    RoadEdge* cb = roads.findEdge(2, 1);
    RoadEdge* db = roads.findEdge(3, 1);
    ASSERT_TRUE(ab && cb && db);
    EXPECT_EQ(ab->converging.count, 2);
    EXPECT_TRUE(ab->converging.contains(cb) && ab->converging.contains(db));
    // B>A is the only edge that ends in A, so nothing converges with it. There is also no edge
    // from A to C, since the strip between B and C can be driven only from C.
    EXPECT_EQ(roads.findEdge(1, 0)->converging.count, 0);
    EXPECT_EQ(roads.findEdge(0, 2), nullptr);
    // Strips record their edges; without costs filled no two nodes are joined.
    const RoadStrip* first = main->routeStrips.items[0];
    // A two-way strip points to both of its edges, so code holding a strip can reach either
    // driving direction without searching the graph.
    EXPECT_EQ(first->forwardEdge, ab);
    EXPECT_EQ(first->backwardEdge, roads.findEdge(1, 0));
    EXPECT_EQ(roads.costAt(0, 1), kRoadNoEdgeCost);

    // A new bind forgets the old graph's numbering.
    roads.bind(nullptr);
    // The points outlive the binding, so their node index has to go back to -1; a stale number
    // would be taken for a node of the next graph. With no nodes left, randomNode() returns null.
    EXPECT_EQ(a->nodeIndex, -1);
    EXPECT_EQ(roads.randomNode(), nullptr);
    EXPECT_EQ(roads.edges.count, 0);
}

TEST(RoadGraph, RoutesListTheirEdgesWithDirections)
{
    RoadMgr m;
    RoadPoint* a = point(m, "A", 0, 0);
    RoadPoint* b = point(m, "B", 1000, 0);
    RoadPoint* c = point(m, "C", 2000, 0);
    RoadRep* one = roadtest::addRoad(m, "One");
    strip(one, a, b, kRoadTwoWays, 3.0f);
    // The second strip is stored from C to B: driving B to C runs against it.
    RoadRep* two = roadtest::addRoad(m, "Two");
    strip(two, c, b, kRoadTwoWays, 4.0f);
    m.relink();
    ScnRoads roads;
    roads.bind(&m);
    EXPECT_TRUE(roads.findRoute(WCoord(10, 5, 0, 0), WCoord(1990, -5, 0, 0), 0).empty()) << "no cost function";
    // The search above found nothing because no cost function had filled the matrix. The same
    // bound roads find the route once one is set, without a new bind.
    roads.weightFunction = speedIsCost;

    // Neither position lies on a node: the start is about 11 m from A and the goal about 11 m from
    // C, so those two nodes are chosen and kept in startNode and goalNode.
    RoadRoute there = roads.findRoute(WCoord(10, 5, 0, 0), WCoord(1990, -5, 0, 0), 0);
    EXPECT_EQ(names(there), (std::vector<std::string>{"A>B", "B>C"}));
    ASSERT_EQ(there.size(), 2u);
    // The direction is relative to the stored strip. A>B follows its strip and gives 1; B>C runs
    // against the strip stored from C to B and gives -1. On the way back the signs fall the other
    // way round for the same roads.
    EXPECT_EQ(there[0]->direction, 1);
    EXPECT_EQ(there[1]->direction, -1);
    EXPECT_EQ(roads.startNode, a);
    EXPECT_EQ(roads.goalNode, c);
    // A path has one more node than it has edges: two edges give A, B and C, with the shared B
    // listed once.
    EXPECT_EQ(ScnRoads::pathNodes(there), (std::vector<RoadPoint*>{a, b, c}));
    EXPECT_FLOAT_EQ(roads.costAt(0, 1), 3.0f);

    RoadRoute back = roads.routeBetween(c, a);
    EXPECT_EQ(names(back), (std::vector<std::string>{"C>B", "B>A"}));
    EXPECT_EQ(back[0]->direction, 1);
    EXPECT_EQ(back[1]->direction, -1);
    // From a node to itself there is no route.
    EXPECT_TRUE(roads.routeBetween(b, b).empty());
    // There are 3 nodes, so 7 is not a node index. The answer is an empty route, the same as for a
    // goal that cannot be reached.
    EXPECT_TRUE(roads.route(0, 7).empty());
}

TEST(RoadGraph, EqualCostsSettleTheLowerNodeFirst)
{
    // Two ways of equal cost from S to G: through the node that joined the graph first.
    for (bool upperFirst : {true, false}) {
        RoadMgr m;
        RoadPoint* s = point(m, "S", 0, 0);
        RoadPoint* up = point(m, "Up", 500, 500);
        RoadPoint* down = point(m, "Down", 500, -500);
        RoadPoint* g = point(m, "G", 1000, 0);
        // The order of this list decides the numbering. With Up first the nodes are S 0, Up 1, G
        // 2, Down 3; with Down first, Up and Down trade places. Both ways cost 2 + 2 = 4, so the
        // numbering alone picks the route.
        for (RoadPoint* via : upperFirst ? std::vector{up, down} : std::vector{down, up}) {
            RoadRep* r = roadtest::addRoad(m, via->getName());
            strip(r, s, via, kRoadForward, 2.0f);
            strip(r, via, g, kRoadForward, 2.0f);
        }
        m.relink();
        ScnRoads roads;
        roads.bind(&m);
        roads.weightFunction = speedIsCost;
        RoadRoute r = roads.routeBetween(s, g);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0]->to, upperFirst ? up : down) << "upper first " << upperFirst;
    }
}

TEST(RoadGraph, CostsAreComparedAsTheyAre)
{
    // The costs of the edges between two nodes, as parallel strips give them; the route
    // takes the cheapest of each pair (the first of equal ones).
    struct Case {
        const char* what;
        std::vector<float> direct;  // parallel strips A to C
        float viaB;                 // cost of A to B and of B to C
        std::vector<std::string> route;
        double total;
        int strip;  // which direct strip the route takes (-1: via B)
    };
    // In the first case 0.25 + 0.25 = 0.5 beats 0.75, an order that would be lost if costs were
    // cut to whole numbers. In the second both ways cost 0.5 and the direct edge is the one
    // expected. The third adds up to 80000 and must not be taken for unreachable.
    const std::vector<Case> cases = {
        {"costs below 1 keep their order", {0.75f}, 0.25f, {"A>B", "B>C"}, 0.5, -1},
        {"a fraction decides", {0.5f}, 0.25f, {"A>C"}, 0.5, 0},
        {"totals beyond 65536 are routes", {}, 40000.0f, {"A>B", "B>C"}, 80000.0, -1},
        {"the cheapest parallel edge", {5.0f, 3.0f, 4.0f}, 10.0f, {"A>C"}, 3.0, 1},
        {"the first of equal parallel edges", {4.0f, 4.0f}, 10.0f, {"A>C"}, 4.0, 0},
    };
    for (const Case& k : cases) {
        RoadMgr m;
        RoadPoint* a = point(m, "A", 0, 0);
        RoadPoint* b = point(m, "B", 500, 300);
        RoadPoint* c = point(m, "C", 1000, 0);
        RoadRep* via = roadtest::addRoad(m, "Via");
        strip(via, a, b, kRoadForward, k.viaB);
        strip(via, b, c, kRoadForward, k.viaB);
        // Keeps the strips in the order of the case, so the test can tell which of several
        // parallel edges was taken and not merely that the route was A>C.
        std::vector<RoadStrip*> direct;
        for (float cost : k.direct) {
            RoadRep* r = roadtest::addRoad(m, "Direct");
            direct.push_back(strip(r, a, c, kRoadForward, cost));
        }
        m.relink();
        ScnRoads roads;
        roads.bind(&m);
        roads.weightFunction = speedIsCost;
        RoadRoute r = roads.routeBetween(a, c);
        EXPECT_EQ(names(r), k.route) << k.what;
        EXPECT_DOUBLE_EQ(routeCost(r), k.total) << k.what;
        // A strip of -1 means the route goes via B and there is nothing to look up. The check for
        // an empty route keeps a failed search from being indexed.
        if (k.strip >= 0 && !r.empty()) {
            // An edge refers to a route strip, and that route strip's source is the strip the test
            // added, so the comparison goes through source.
            EXPECT_EQ(r[0]->strip->source, direct[static_cast<size_t>(k.strip)]) << k.what;
            // The Via road is added first, which makes A, B and C nodes 0, 1 and 2. The matrix
            // keeps the least cost of the parallel edges: of 5, 3 and 4 it holds 3.
            EXPECT_FLOAT_EQ(roads.costAt(0, 2), k.direct[static_cast<size_t>(k.strip)]) << k.what;
        }
    }
}

namespace {

// The attempts of a search: start and goal node at each filling of the costs.
ScnRoads* g_searching = nullptr;
// The cost function receives just an edge and an int, so the search being watched and its log are
// kept in globals. The log is cleared before each case.
std::vector<std::string> g_attempts;
// The function runs for each edge at every filling of the costs. Logging at the first edge alone
// gives one entry per filling, and so one per attempt, with the start and goal node of that
// moment.
void loggedCost(RoadEdge* e, int)
{
    if (g_searching && g_searching->edges.items[0] == e)
        g_attempts.push_back(std::string(g_searching->startNode->getName()) + ">" + g_searching->goalNode->getName());
    e->cost = e->length;
}

}  // namespace

TEST(RoadGraph, RetriesMoveTheStartThenTheGoal)
{
    struct Case {
        const char* what;
        int retries;
        bool reachableSecondGoal;
        std::vector<std::string> attempts;
        bool found;
    };
    // With 2 retries the nearest goal is tried from 2 + 1 = 3 starts, so S4 is never used. After
    // that the start goes back to S1 and the goal moves on, up to 2 more times: 3 + 2 = 5 attempts
    // when all fail. With 0 retries a single attempt is made.
    const std::vector<Case> cases = {
        {"three starts for the nearest goal, then the next goal", 2, true, {"S1>G1", "S2>G1", "S3>G1", "S1>G2"}, true},
        {"every goal unreachable", 2, false, {"S1>G1", "S2>G1", "S3>G1", "S1>G2", "S1>G3"}, false},
        {"no retries: one attempt", 0, true, {"S1>G1"}, false},
    };
    for (const Case& k : cases) {
        RoadMgr m;
        RoadPoint* hub = point(m, "Hub", 500, 0);
        // Starts ever farther from the origin, each with its own road to the hub.
        for (int i = 1; i <= 4; ++i) {
            // The starts lie 0, 20, 40 and 60 m from the origin, so they are picked in the order
            // S1 to S4. The hub is 500 m from the start position and from the goal position, too
            // far to be taken for either.
            RoadRep* r = roadtest::addRoad(m, "Feeder");
            strip(r, point(m, ("S" + std::to_string(i)).c_str(), 0, 20.0f * (i - 1)), hub, kRoadForward);
        }
        // The goals near (1000, 0): G1 an island, G2 reached from the hub or not, G3 an island.
        RoadRep* island = roadtest::addRoad(m, "Island");
        // G1 has a strip leading away and none leading in, so it is a node but cannot be reached.
        // The far ends of the islands lie at least 400 m from the goal position, which keeps them
        // out of the choice of goals.
        strip(island, point(m, "G1", 1000, 0), point(m, "Far1", 1000, 400), kRoadForward);
        RoadRep* second = roadtest::addRoad(m, "Second");
        RoadPoint* g2 = point(m, "G2", 1000, 30);
        // In both variants G2 is a node at the same place. What changes is whether its incoming
        // strip starts at the hub or at Far2, which no feeder leads to.
        if (k.reachableSecondGoal)
            strip(second, hub, g2, kRoadForward);
        else
            strip(second, point(m, "Far2", 1400, 30), g2, kRoadForward);
        RoadRep* third = roadtest::addRoad(m, "Third");
        strip(third, point(m, "G3", 1000, 60), point(m, "Far3", 1000, 900), kRoadForward);
        m.relink();
        ScnRoads roads;
        roads.bind(&m);
        roads.weightFunction = loggedCost;
        // This is set just before the search and reset right after it, so the cost function never
        // reads a roads object of an earlier case.
        g_searching = &roads;
        g_attempts.clear();
        const RoadRoute r = roads.findRoute(WCoord(0, 0, 0, 0), WCoord(1000, 0, 0, 0), k.retries);
        g_searching = nullptr;
        EXPECT_EQ(g_attempts, k.attempts) << k.what;
        EXPECT_EQ(!r.empty(), k.found) << k.what;
        if (k.found) {
            EXPECT_EQ(names(r), (std::vector<std::string>{"S1>Hub", "Hub>G2"})) << k.what;
        }
    }
}

TEST(RoadGraph, NodesAreFoundWithinTheSearchRadius)
{
    RoadMgr m;
    RoadPoint* a = point(m, "A", 0, 0);
    RoadPoint* b = point(m, "B", 1000, 0);
    RoadPoint* inner = point(m, "Inner", 2000, 0);  // inside a merged route strip: no node
    RoadPoint* c = point(m, "C", 3000, 0);
    RoadRep* r = roadtest::addRoad(m, "Line");
    strip(r, a, b, kRoadForward);
    RoadRep* merged = roadtest::addRoad(m, "Merged");
    strip(merged, b, inner, kRoadForward);
    strip(merged, inner, c, kRoadForward);
    strip(merged, c, point(m, "End", 3100, 0), kRoadForward);
    // The strips B to Inner and Inner to C become one route strip, so Inner is a shape point
    // inside an edge and gets no node index. The assertion after bind() makes sure of that before
    // the searches rely on it.
    m.mergeRoutes = 1;
    m.mergeLength = 5000;
    m.snapDistance = 5.0f;  // the editor's snap, not the search radius
    m.relink();
    ScnRoads roads;
    roads.bind(&m);
    ASSERT_EQ(inner->nodeIndex, -1);
    // With the default radius, A is found from 149 m and not from 151 m. The position (2000, 10)
    // is 10 m from Inner, but the nearest real nodes are 1000 m away, so the answer is null.
    const struct {
        WCoord at;
        const RoadPoint* node;
    } cases[] = {
        {WCoord(0, 149, 0, 0), a},     {WCoord(0, 151, 0, 0), nullptr},   {WCoord(0, 0, 149.5, 0), a},
        {WCoord(1000, 100, 0, 0), b},  {WCoord(2000, 10, 0, 0), nullptr},  // Inner is no node
        {WCoord(3000, -100, 0, 0), c},
    };
    for (const auto& k : cases)
        EXPECT_EQ(roads.nearestNode(k.at, nullptr), k.node) << k.at.x << "," << k.at.y << "," << k.at.z;
    // A radius of 2000 m now reaches C, 900 m from the position, and B, 1100 m away; the nearer
    // one wins. Inner is 100 m away and is still passed over.
    m.nodeSearchRadius = 2000;
    EXPECT_EQ(roads.nearestNode(WCoord(2100, 10, 0, 0), nullptr), c);
    // Nodes in the list are skipped even at distance 0: A is exactly at the position, yet B at
    // 1000 m is returned. This is how a search can move on to the next nearest node.
    KArray<RoadPoint> excluded;
    excluded.add(a);
    EXPECT_EQ(roads.nearestNode(WCoord(0, 0, 0, 0), &excluded), b);
}

TEST(RoadGraph, PathsCopyCloneAndListPositions)
{
    RoadMgr m;
    RoadPoint* a = point(m, "A", 0, 0);
    RoadPoint* b = point(m, "B", 100, 0);
    RoadPoint* c = point(m, "C", 200, 0);
    RoadPoint* d = point(m, "D", 300, 0);
    RoadRep* r = roadtest::addRoad(m, "Line");
    strip(r, a, b, kRoadForward);
    strip(r, b, c, kRoadForward);
    strip(r, c, d, kRoadForward);
    RoadRep* tail = roadtest::addRoad(m, "Tail");
    RoadPoint* e = point(m, "E", 300, 100);
    strip(tail, d, e, kRoadForward);
    strip(tail, e, point(m, "F", 300, 200), kRoadForward);
    m.mergeRoutes = 1;  // Line: A-C merged, C-D kept; Tail: D-E, E-F
    m.relink();
    ScnRoads roads;
    roads.bind(&m);
    roads.weightFunction = lengthIsCost;
    const RoadRoute route = roads.routeBetween(a, e);
    ASSERT_EQ(names(route), (std::vector<std::string>{"A>C", "C>D", "D>E"}));
    // Positions include the shape points inside a merged strip: A>C contributes B at x = 100.
    // Nodes shared by two edges appear once, so three edges give five positions.
    std::vector<double> xs, ys;
    for (const WCoord& p : ScnRoads::pathPositions(route)) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 100, 200, 300, 300}));
    EXPECT_EQ(ys, (std::vector<double>{0, 0, 0, 0, 100}));
    // A copied path holds the same edge pointers, so it still refers to the live graph.
    // clonePath() below makes new edges that the returned vector owns, with the nodes and the
    // occupants carried over.
    EXPECT_EQ(ScnRoads::copyPath(route), route);

    Driver one(0, 0), two(10, 0);
    route[0]->occupants.add(&one);
    route[0]->occupants.add(&two);
    const auto clones = ScnRoads::clonePath(route);
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_NE(clones[0].get(), route[0]);
    EXPECT_EQ(clones[0]->from, a);
    EXPECT_EQ(clones[0]->occupants.count, 2);
    EXPECT_EQ(clones[0]->occupants.items[1], &two);
    ASSERT_EQ(clones[2]->converging.count, route[2]->converging.count);
    for (int i = 0; i < clones[2]->converging.count; ++i)
        EXPECT_EQ(clones[2]->converging.items[i], route[2]->converging.items[i]);
    // Removing an entity needs no edge: it is taken off the graph's edge it was on, and the other
    // occupant moves up to the front of the list.
    roads.removeEntity(&one);
    EXPECT_EQ(route[0]->occupants.count, 1);
    EXPECT_EQ(route[0]->occupants.items[0], &two);
    // The list holds a plain pointer to a driver on this function's stack. It is emptied because
    // roads is declared earlier and so outlives the driver.
    route[0]->occupants.removeAll();
}

TEST(RoadGraph, SmallHelpers)
{
    // The last argument is how many values to look at: 9 is in the array, but at index 2, outside
    // the first two values, so it is not found.
    const int32_t values[] = {4, 7, 9};
    EXPECT_EQ(ScnRoads::containsIndex(values, 7, 3), 1);
    EXPECT_EQ(ScnRoads::containsIndex(values, 9, 2), 0);
    // The first argument is the length of a row and the second the number of rows: 4 and 2 give
    // two rows of four zeros.
    const auto rows = ScnRoads::newMatrix(4, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<int32_t>{0, 0, 0, 0}));
}

// A crossing at J: the main road from the west, the side road from the south, an
// entity on the side road heading north, 20 m before J.
class Junctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        west = point(m, "W", -200, 0);
        south = point(m, "S", 0, -200);
        j = point(m, "J", 0, 0);
        main = roadtest::addRoad(m, "Main");
        // These tests set no cost function. The speeds of 14 and 8 serve as the roads' own speeds,
        // and the 8 of the side road is what AdvisedSpeedFollowsTheCarAhead expects on a free
        // road.
        strip(main, west, j, kRoadForward, 14.0f);
        side = roadtest::addRoad(m, "Side");
        strip(side, south, j, kRoadForward, 8.0f);
        m.relink();
        roads.bind(&m);
        // Edges are looked up by node index, and the indices exist only after bind(), so this has
        // to come last.
        fromWest = roads.findEdge(west->nodeIndex, j->nodeIndex);
        fromSouth = roads.findEdge(south->nodeIndex, j->nodeIndex);
    }
    // The edges hold pointers to drivers that the tests or the fixture own, so the lists are
    // emptied before roads and its edges are destroyed.
    void TearDown() override
    {
        for (int i = 0; i < roads.edges.count; ++i)
            roads.edges.items[i]->occupants.removeAll();
    }

    RoadMgr m;
    ScnRoads roads;
    RoadPoint *west, *south, *j;
    RoadRep *main, *side;
    RoadEdge *fromWest, *fromSouth;
    Driver me{0, -20, 5.0f, 0.0f};
};

TEST_F(Junctions, RulesFollowPriorityTrafficAndTheRight)
{
    // The entity on the main road's edge heads east; the side road comes in from its right.
    Driver eastbound(-20, 0, 5.0f, static_cast<float>(M_PI / 2));
    // Cars come in pairs to fall on either side of the 50 m limit, measured from J: 30 and 40 m
    // are near, 150 m is far. All of them drive towards J.
    Driver sideCar(0, -30, 4.0f, 0.0f);
    Driver farSideCar(0, -150, 4.0f, 0.0f);
    Driver mainCar(-40, 0, 4.0f, static_cast<float>(M_PI / 2));
    Driver farMainCar(-150, 0, 4.0f, static_cast<float>(M_PI / 2));
    struct Case {
        const char* what;
        int mainPriority, sidePriority;
        Driver* mainOccupant;  // on the edge from the west, null: empty
        Driver* sideOccupant;
        int control;  // of J
        Ov_Entity* who;
        bool onMain;  // the edge asked about: main (else side)
        int mustYield, rightHasPriority, canEnter;
    };
    // With control 2, canEnter is the opposite of mustYield in each row. Control 3 looks at the
    // right alone: the car there blocks entry although mustYield is 0. With control 1 the empty
    // crossing still stops an entity moving at 5. With control 0 entry is allowed even though
    // mustYield is 1.
    const std::vector<Case> cases = {
        {"a higher road's car within 50 m", 1, 0, &mainCar, nullptr, 2, &me, false, 1, 0, 0},
        {"a higher road's car farther", 1, 0, &farMainCar, nullptr, 2, &me, false, 0, 0, 1},
        {"a lower road's car", 0, 1, &mainCar, nullptr, 2, &me, false, 0, 0, 1},
        {"equal roads: traffic from the right", 0, 0, nullptr, &sideCar, 2, &eastbound, true, 1, 1, 0},
        {"equal roads: right car far from its junction", 0, 0, nullptr, &farSideCar, 2, &eastbound, true, 0, 0, 1},
        {"equal roads: traffic from the left", 0, 0, &mainCar, nullptr, 2, &me, false, 0, 0, 1},
        {"kind 3: yields to the right only", 1, 0, nullptr, &sideCar, 3, &eastbound, true, 0, 1, 0},
        {"kind 1: a moving entity stops before a road not lower", 0, 0, nullptr, nullptr, 1, &me, false, 0, 0, 0},
        {"kind 0: always", 1, 0, &mainCar, nullptr, 0, &me, false, 1, 0, 1},
    };
    for (const Case& k : cases) {
        // The priorities and the control are read when a rule is asked, so they can change from
        // case to case without relink() or a new bind.
        main->intAttr = k.mainPriority;
        side->intAttr = k.sidePriority;
        j->control = k.control;
        // All cases share one graph, so a car left over from the case before would change the
        // answers.
        fromWest->occupants.removeAll();
        fromSouth->occupants.removeAll();
        if (k.mainOccupant)
            fromWest->occupants.add(k.mainOccupant);
        if (k.sideOccupant)
            fromSouth->occupants.add(k.sideOccupant);
        // mustYield() and canEnter() take the edge the entity is on, while rightHasPriority()
        // takes the edge the other traffic comes from. Passing the same edge to all three would
        // ask a different question.
        RoadEdge* asked = k.onMain ? fromWest : fromSouth;
        RoadEdge* other = k.onMain ? fromSouth : fromWest;
        EXPECT_EQ(roads.mustYield(k.who, asked, 20.0f), k.mustYield) << k.what;
        EXPECT_EQ(roads.rightHasPriority(k.who, other, 20.0f), k.rightHasPriority) << k.what;
        EXPECT_EQ(roads.canEnter(k.who, asked, 20.0f), k.canEnter) << k.what;
    }
}

TEST_F(Junctions, BusyEdgesAndStandingEntitiesGoOn)
{
    // The side road is the lower one and a car is 40 m from J on the main road, so both reasons to
    // stop are present: control 1 for a moving entity, and a car with priority.
    side->intAttr = 0;
    main->intAttr = 1;
    j->control = 1;
    Driver mainCar(-40, 0, 4.0f, 0.0f);
    fromWest->occupants.add(&mainCar);
    EXPECT_EQ(roads.stillMoving(&me, fromSouth), 1);
    // At 0.5 the entity counts as standing, so the stop rule of control 1 no longer holds it. The
    // car on the main road still does.
    me.speedValue = 0.5f;
    EXPECT_EQ(roads.stillMoving(&me, fromSouth), 0);
    EXPECT_EQ(roads.canEnter(&me, fromSouth, 20.0f), 0) << "standing, it still yields to the car";
    // More than five on its own edge: the rules let it go.
    std::vector<std::unique_ptr<Driver>> queue;
    // Six cars exceed the limit of five. The entity itself is not in the list, so the count comes
    // from the queue alone.
    for (int i = 0; i < 6; ++i) {
        queue.push_back(std::make_unique<Driver>(0, -40.0 - 10 * i));
        fromSouth->occupants.add(queue.back().get());
    }
    // The speed goes back to 5, at which stillMoving() gave 1 before. The 0 it gives now therefore
    // comes from the busy edge and not from the speed, and the entity may enter with the main car
    // still there.
    me.speedValue = 5.0f;
    EXPECT_EQ(roads.mustYield(&me, fromSouth, 20.0f), 0);
    EXPECT_EQ(roads.stillMoving(&me, fromSouth), 0);
    EXPECT_EQ(roads.canEnter(&me, fromSouth, 20.0f), 1);
}

TEST_F(Junctions, AdvisedSpeedFollowsTheCarAhead)
{
    Driver ahead(0, 0, 9.0f);
    struct Case {
        const char* what;
        double gap;  // metres from the entity to the one ahead; < 0: entity alone
        bool entityFirst;
        float advised;
    };
    // The car ahead drives 9. Under 10 m the advice is 9 / 3 = 3, from 10 m up to but not
    // including 30 m it is 9, and from 30 m on it is the road's own 8, even though the car ahead
    // is faster.
    const std::vector<Case> cases = {
        {"alone", -1, false, 8.0f},
        {"9.9 m behind: a third of its speed", 9.9, false, 3.0f},
        {"10 m behind", 10.0, false, 9.0f},
        {"29.9 m behind: its speed", 29.9, false, 9.0f},
        {"30 m behind: the road's", 30.0, false, 8.0f},
        {"in front", 5.0, true, 8.0f},
    };
    for (const Case& k : cases) {
        fromSouth->occupants.removeAll();
        if (k.gap >= 0) {
            me.position = WCoord(0, -k.gap, 0, 0);
            // The order in the occupant list decides who is ahead, not the positions. In the last
            // case the entity is listed first and gets the road's speed, though the other car
            // stands 5 m further on.
            fromSouth->occupants.add(k.entityFirst ? static_cast<Ov_Entity*>(&me) : &ahead);
            fromSouth->occupants.add(k.entityFirst ? static_cast<Ov_Entity*>(&ahead) : &me);
        } else {
            fromSouth->occupants.add(&me);
        }
        EXPECT_FLOAT_EQ(roads.advisedSpeed(&me, fromSouth), k.advised) << k.what;
    }
    // Without an edge there is no road speed to fall back on, and the advice is 0.
    EXPECT_FLOAT_EQ(roads.advisedSpeed(&me, nullptr), 0.0f);
}

namespace {

// Route costs of every ordered pair of some nodes, held against networkx's Dijkstra over
// the same edges (the least of parallel edges taken, as a route takes it).
void holdAgainstNetworkx(RoadMgr& m, RoadCostFunction cost, int pairs, unsigned seed)
{
    ScnRoads roads;
    roads.bind(&m);
    roads.weightFunction = cost;
    // The costs are filled before any search, because the edges are written to the file with their
    // costs first.
    roads.fillCosts();
    peer::TempDir dir;
    const std::string path = dir.file("graph.txt");
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    for (int i = 0; i < roads.edges.count; ++i) {
        const RoadEdge* e = roads.edges.items[i];
        // Seventeen significant digits bring a double back exactly, so both sides add up the same
        // edge costs and a difference means a different route.
        std::fprintf(out, "E %d %d %.17g\n", e->from->nodeIndex, e->to->nodeIndex, static_cast<double>(e->cost));
    }
    std::mt19937 draw(seed);
    // The range needs at least one node: with an empty graph it would run from 0 to -1, which the
    // distribution does not allow. Both callers build graphs with many nodes.
    std::uniform_int_distribution<int> any(0, roads.nodeCount() - 1);
    int found = 0;
    for (int q = 0; q < pairs; ++q) {
        const int s = any(draw), g = any(draw);
        // A route from a node to itself is empty and would look like an unreachable goal, so such
        // draws are left out. The number of queries can therefore be a little below pairs.
        if (s == g)
            continue;
        const RoadRoute r = roads.route(s, g);
        found += r.empty() ? 0 : 1;
        // Unreachable goals are written as -1, which cannot be mistaken for a cost because the
        // costs used here are positive. The script so also checks that a missing route is really
        // missing.
        std::fprintf(out, "Q %d %d %.17g\n", s, g, r.empty() ? -1.0 : routeCost(r));
    }
    // The file has to be closed before the script starts, or its last lines might still be in the
    // buffer.
    std::fclose(out);
    // Keeps the comparison from passing on a graph where hardly anything connects: of 300 draws
    // more than 37 must find a route, of 200 more than 25.
    EXPECT_GT(found, pairs / 8);
    const std::string said = peer::run("python3 " ORV_TESTS_DIR "/road_route_check.py " + path);
    EXPECT_NE(said.find("routes agree"), std::string::npos) << said;
}

}  // namespace

TEST(RoadGraph, RouteCostsEqualNetworkxOnSeededGraphs)
{
    // 200 nodes, costs below 1, parallel strips and every way.
    for (unsigned seed : {3u, 17u, 2024u}) {
        RoadMgr m;
        std::mt19937 draw(seed);
        // The costs stay above 0 and below 1, so cutting them to whole numbers would make every
        // edge free and all routes equal. The positions play no part in the cost here.
        std::uniform_real_distribution<float> place(0, 20000), fraction(0.001f, 0.999f);
        std::uniform_int_distribution<int> way(0, 3), node(0, 199);
        std::vector<RoadPoint*> points;
        for (int i = 0; i < 200; ++i)
            points.push_back(new RoadPoint(&m, place(draw), place(draw)));
        for (int k = 0; k < 600; ++k) {
            RoadRep* r = roadtest::addRoad(m, "R");
            const int a = node(draw);
            // A strip from a point to itself is avoided by taking the next point instead, with 199
            // wrapping round to 0.
            int b = node(draw);
            if (b == a)
                b = (a + 1) % 200;
            strip(r, points[static_cast<size_t>(a)], points[static_cast<size_t>(b)], way(draw), fraction(draw));
            // Every tenth strip gets a twin between the same points with a cost of its own, 60 in
            // all. A pair of nodes then has parallel edges, and the route must take the cheaper.
            if (k % 10 == 0)
                strip(roadtest::addRoad(m, "Twin"), points[static_cast<size_t>(a)], points[static_cast<size_t>(b)],
                      kRoadTwoWays, fraction(draw));
        }
        m.relink();
        holdAgainstNetworkx(m, speedIsCost, 300, seed);
    }
}

TEST(RoadGraph, RouteCostsEqualNetworkxOnAMergedStreetGrid)
{
    // Avenues and streets cut into uneven strips and merged into route strips, by length.
    RoadMgr m;
    m.mergeRoutes = 1;
    m.mergeLength = 600;
    RoadPoint* crossing[5][4];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            crossing[i][j] = new RoadPoint(&m, 250.5f * i, 310.25f * j);
    // Cuts the line from a to b into the given number of strips. The last one ends at b itself and
    // not at a new point in the same place, because crossing roads are joined by sharing the
    // point.
    auto run = [&](RoadRep* road, RoadPoint* a, RoadPoint* b, int pieces, int way) {
        RoadPoint* previous = a;
        for (int k = 1; k <= pieces; ++k) {
            // Inner points are moved 3.5 m up or down in turn. On a street of 310.25 m in three
            // pieces they lie at 106.9 and 203.3 m, which gives strips of about 106.9, 96.4 and
            // 106.9 m; on an avenue the same shift makes a zigzag.
            const float t = static_cast<float>(k) / pieces;
            RoadPoint* next = k == pieces
                                  ? b
                                  : new RoadPoint(&m, static_cast<float>(a->position.x * (1 - t) + b->position.x * t),
                                                  static_cast<float>(a->position.y * (1 - t) + b->position.y * t +
                                                                     (k % 2 ? 3.5 : -3.5)));
            strip(road, previous, next, way);
            previous = next;
        }
    };
    for (int j = 0; j < 4; ++j) {
        RoadRep* avenue = roadtest::addRoad(m, "Avenue");
        // Blocks are cut into 2 to 4 pieces depending on i and j, and the avenue with j = 2 is
        // one-way. The streets below with an odd i are one-way against their stored direction, so
        // routes there and back differ.
        for (int i = 0; i + 1 < 5; ++i)
            run(avenue, crossing[i][j], crossing[i + 1][j], 2 + (i + j) % 3, j == 2 ? kRoadForward : kRoadTwoWays);
    }
    for (int i = 0; i < 5; ++i) {
        RoadRep* street = roadtest::addRoad(m, "Street");
        for (int j = 0; j + 1 < 4; ++j)
            run(street, crossing[i][j], crossing[i][j + 1], 3, i % 2 ? kRoadBackward : kRoadTwoWays);
    }
    m.relink();
    holdAgainstNetworkx(m, lengthIsCost, 200, 5);
}
