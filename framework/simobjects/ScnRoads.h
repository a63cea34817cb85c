#pragma once
// The scenario's road-network runtime: the directed graph of the definition's road
// network (one edge per drivable direction of each route strip, the strip ends as
// nodes, a dense matrix of edge costs), shortest routes between positions with a
// widening retry over the nearest nodes, the entities driving on each edge, the
// junction rules and speed advice of road-following motion, and the ground altitudes
// sampled along every route strip (kept in an ".alts" cache file in altitude mode 2).
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/WCoord.h"

class GlView;
class Ov_Entity;
class Ov_Event;
class Ov_Scenario;
class RoadMgr;
class RoadPoint;
class RoadRep;
class RoadStrip;
class ScnTerrain;
class TerrainLink;

// One driving direction of one route strip.
class RoadEdge {
public:
    RoadEdge();
    ~RoadEdge();
    RoadEdge(const RoadEdge&) = delete;
    RoadEdge& operator=(const RoadEdge&) = delete;

    // A copy with the same occupants; it refers to the same converging edges, since
    // converging edges refer to each other and cloning them would never end.
    std::unique_ptr<RoadEdge> clone() const;

    RoadPoint* from = nullptr;
    RoadPoint* to = nullptr;
    float length = 0;
    float speed = 0;
    float cost = 0;         // set by the cost function
    int32_t direction = 0;  // on a route: 1 from the strip's first point to its second, else -1
    RoadRep* road = nullptr;
    RoadStrip* strip = nullptr;
    KArray<Ov_Entity> occupants;  // in the order they were put there
    KArray<RoadEdge> converging;  // the other edges ending at the same node
};

// Sets the edge's cost for the network's cost mode.
using RoadCostFunction = void (*)(RoadEdge* edge, int mode);
// The edges of a route from start to goal; empty when there is none.
using RoadRoute = std::vector<RoadEdge*>;

inline constexpr float kRoadNoEdgeCost = 65536.0f;

class ScnRoads {
public:
    explicit ScnRoads(ScnTerrain* groundSource = nullptr);
    ScnRoads(const ScnRoads&) = delete;
    ScnRoads& operator=(const ScnRoads&) = delete;
    ~ScnRoads();

    // Builds the graph of the manager's route strips (null: an empty graph).
    void bind(RoadMgr* roads);
    void clear();
    void free() { clear(); }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    void project() {}
    int save() { return 1; }
    void load() {}
    void relink() {}
    // Drops the entity from the occupants of every edge.
    void removeEntity(Ov_Entity* e);

    // Routes. A search needs the cost function; without it there is no route.
    RoadRoute findRoute(const WCoord& from, const WCoord& to, int retries);
    RoadRoute routeBetween(RoadPoint* startNode, RoadPoint* goalNode);
    // On the current costs.
    RoadRoute route(int startIndex, int goalIndex);
    // Shortest distances from the start over the current costs; no edge: +infinity and
    // predecessor -1. Both spans hold one value per node.
    void dijkstra(int startIndex, std::span<double> distances, std::span<int32_t> predecessors);
    void fillCosts();
    RoadPoint* nearestNode(const WCoord& at, const KArray<RoadPoint>* excluded) const;
    static RoadRoute copyPath(const RoadRoute& route) { return route; }
    static std::vector<std::unique_ptr<RoadEdge>> clonePath(const RoadRoute& route);
    static std::vector<RoadPoint*> pathNodes(const RoadRoute& route);
    static std::vector<WCoord> pathPositions(const RoadRoute& route);
    // Draws the route (or none), the start and the goal node; answers the route when
    // neither a start nor a goal node is set, else none.
    const RoadRoute* drawPath(GlView* view, const RoadRoute* route, TerrainLink* terrainView) const;

    RoadPoint* nodeByIndex(int index) const;
    RoadPoint* nodeByName(const char* text) const;
    RoadEdge* findEdge(int fromIndex, int toIndex) const;
    RoadPoint* randomNode() const;
    int nodeCount() const { return nodes.count; }
    // The matrix entry between two node indices (kRoadNoEdgeCost where no edge joins them).
    float costAt(int fromIndex, int toIndex) const;

    // Junction rules and speed advice of road-following motion.
    int canEnter(Ov_Entity* e, RoadEdge* edge, float distance);
    int mustYield(Ov_Entity* e, RoadEdge* edge, float distance);
    int stillMoving(Ov_Entity* e, RoadEdge* edge);
    int rightHasPriority(Ov_Entity* e, RoadEdge* edge, float distance);
    float advisedSpeed(Ov_Entity* e, RoadEdge* edge);

    static int containsIndex(const int32_t* values, int32_t value, int count);
    static std::vector<std::vector<int32_t>> newMatrix(int count, int rows);

    // Altitudes sampled along the route strips (the cache file is read or written only
    // in altitude mode 2). The path is the cache file's.
    void prepareAltitudes(const std::string& cachePath);
    void computeAltitudes();
    void stripAltitudes(RoadStrip* strip, float step, float smoothing, float ridgeLimit);
    // 1 when the file matched the network and filled every strip; 0 when it differs or
    // is damaged (the strips then keep what the caller decides).
    int readAltitudes(FILE* file);
    void writeAltitudes(FILE* file) const;
    // The cache file of a database: its path without extension, then ".alts".
    static std::string cachePathFor(const std::string& databasePath);
    void freeAltitudes();
    int altitudesReady() const { return altitudesReady_; }

    RoadMgr* manager = nullptr;                 // the definition's, not owned
    RoadCostFunction weightFunction = nullptr;  // installed by the database's scenario
    ScnTerrain* terrain = nullptr;              // the scenario's ground
    KArray<RoadPoint> nodes;
    DArray<RoadEdge> edges;
    RoadPoint* startNode = nullptr;
    RoadPoint* goalNode = nullptr;
    // Messages go to this stream (null: standard output) and to the log file.
    FILE* console = nullptr;

private:
    void say(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    float groundAt(const WCoord& at) const;
    float recheckAt(const WCoord& at) const;

    int n_ = 0;
    std::vector<float> matrix_;      // n_ x n_, row by row
    std::vector<int32_t> cheapest_;  // the cheapest edge between two nodes, -1 none
    std::vector<double> dist_;
    std::vector<int32_t> prev_;
    std::vector<uint8_t> done_;
    std::vector<int32_t> walk_;
    int altitudesReady_ = 0;
};
