// A route over a 1000-node road graph (the costs filled, then Dijkstra over the dense
// cost matrix) against a std::priority_queue Dijkstra over the same edges. The dense
// search is O(n^2) where the heap is O(e log n), so the ratio grows with n; the route
// allocates only the route it answers.
#include <benchmark/benchmark.h>

#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "common/AllocCounter.h"
#include "environment/RoadMgr.h"
#include "simobjects/ScnRoads.h"

namespace {

void lengthCost(RoadEdge* e, int) { e->cost = e->length; }

// n points in a 20 km square, each joined two-way to three of its successors.
struct Graph {
    explicit Graph(int n)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(0, 20000);
        std::vector<RoadPoint*> points;
        for (int i = 0; i < n; ++i)
            points.push_back(new RoadPoint(&manager, at(random), at(random)));
        for (int i = 0; i < n; ++i)
            for (int k = 1; k <= 3; ++k) {
                RoadRep* road = manager.createRoad("Road");
                auto* s = new RoadStrip(road);
                s->setEnds(points[static_cast<size_t>(i)], points[static_cast<size_t>((i * 7 + k * 131) % n)]);
                s->direction = kRoadTwoWays;
                road->strips.add(s);
            }
        manager.relink();
        roads.bind(&manager);
        roads.weightFunction = lengthCost;
    }
    ~Graph() { roads.bind(nullptr); }

    RoadMgr manager;
    ScnRoads roads;
};

void BM_RoadRoute(benchmark::State& state)
{
    Graph g(static_cast<int>(state.range(0)));
    RoadPoint* start = g.roads.nodeByIndex(0);
    RoadPoint* goal = g.roads.nodeByIndex(g.roads.nodeCount() - 1);
    const std::uint64_t allocs = bench::allocCount();
    for (auto _ : state) {
        RoadRoute r = g.roads.routeBetween(start, goal);
        benchmark::DoNotOptimize(r.data());
    }
    // One: the route itself.
    bench::reportAllocs(state, allocs);
}

void BM_RoadRoute_Baseline(benchmark::State& state)
{
    Graph g(static_cast<int>(state.range(0)));
    const int n = g.roads.nodeCount();
    struct Arc {
        int to;
        double cost;
    };
    std::vector<std::vector<Arc>> out(static_cast<size_t>(n));
    g.roads.fillCosts();
    for (int i = 0; i < g.roads.edges.count; ++i) {
        const RoadEdge* e = g.roads.edges.items[i];
        out[static_cast<size_t>(e->from->nodeIndex)].push_back({e->to->nodeIndex, e->cost});
    }
    std::vector<double> dist(static_cast<size_t>(n));
    using Item = std::pair<double, int>;
    // The heap is empty after every search and keeps its room.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    for (auto _ : state) {
        std::fill(dist.begin(), dist.end(), 1e300);
        dist[0] = 0;
        heap.push({0.0, 0});
        while (!heap.empty()) {
            const auto [d, u] = heap.top();
            heap.pop();
            if (d > dist[static_cast<size_t>(u)])
                continue;
            for (const Arc& a : out[static_cast<size_t>(u)])
                if (d + a.cost < dist[static_cast<size_t>(a.to)]) {
                    dist[static_cast<size_t>(a.to)] = d + a.cost;
                    heap.push({d + a.cost, a.to});
                }
        }
        benchmark::DoNotOptimize(dist[static_cast<size_t>(n - 1)]);
    }
}

}  // namespace

BENCHMARK(BM_RoadRoute)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoadRoute_Baseline)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
