// The road network against the plain work it stands for: relinking n points against a
// stable sort of their ids and one bisection per strip end (the ratio stays flat in n),
// the nearest-point search with the grid against the scan of every point (the ratio
// falls as n grows; no allocation per query), and building the merged route strips of
// a road against one pass over its strips (flat in n).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/AllocCounter.h"
#include "environment/RoadMgr.h"

namespace {

// Roads of 50 strips each over n points scattered in a 10 km square.
void buildNetwork(RoadMgr& m, int n)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<float> at(0, 10000);
    RoadRep* road = nullptr;
    RoadPoint* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* p = new RoadPoint(&m, at(random), at(random));
        if (i % 51 == 0) {
            road = m.createRoad("Road");
            previous = p;
            continue;
        }
        auto* s = new RoadStrip(road);
        s->setEnds(previous, p);
        road->strips.add(s);
        previous = p;
    }
    m.relink();
}

void BM_RoadRelink(benchmark::State& state)
{
    RoadMgr m;
    buildNetwork(m, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.relink();
        benchmark::DoNotOptimize(m.points.items);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoadRelink_Baseline(benchmark::State& state)
{
    RoadMgr m;
    buildNetwork(m, static_cast<int>(state.range(0)));
    std::vector<int> ends;
    for (int r = 0; r < m.roads.count; ++r)
        for (int k = 0; k < m.roads.items[r]->strips.count; ++k) {
            ends.push_back(m.roads.items[r]->strips.items[k]->from->id);
            ends.push_back(m.roads.items[r]->strips.items[k]->to->id);
        }
    std::vector<int> ids(static_cast<size_t>(m.points.count));
    for (auto _ : state) {
        for (int i = 0; i < m.points.count; ++i)
            ids[static_cast<size_t>(i)] = m.points.items[i]->id;
        std::stable_sort(ids.begin(), ids.end());
        long found = 0;
        for (int id : ends)
            found += std::lower_bound(ids.begin(), ids.end(), id) - ids.begin();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void nearestQueries(benchmark::State& state, bool scan)
{
    RoadMgr m;
    buildNetwork(m, static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 10000);
    std::vector<WCoord> queries;
    for (int i = 0; i < 1024; ++i)
        queries.emplace_back(at(random), at(random), 0, 0);
    size_t next = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        const WCoord& q = queries[next++ & 1023];
        benchmark::DoNotOptimize(scan ? m.nearestPointByScan(q) : m.nearestPoint(q));
    }
    bench::reportAllocs(state, start);
}

void BM_RoadNearestPoint(benchmark::State& state) { nearestQueries(state, false); }
void BM_RoadNearestPoint_Baseline(benchmark::State& state) { nearestQueries(state, true); }

// One road of n strips of about 40 m along a line, merging on.
RoadRep* longRoad(RoadMgr& m, int n)
{
    m.mergeRoutes = 1;
    RoadRep* road = m.createRoad("Long");
    RoadPoint* previous = new RoadPoint(&m, 0, 0);
    for (int i = 1; i <= n; ++i) {
        auto* p = new RoadPoint(&m, static_cast<float>(40 * i), static_cast<float>(i % 3));
        auto* s = new RoadStrip(road);
        s->setEnds(previous, p);
        road->strips.add(s);
        previous = p;
    }
    m.relink();
    return road;
}

void BM_RoadBuildRouteStrips(benchmark::State& state)
{
    RoadMgr m;
    RoadRep* road = longRoad(m, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        road->buildRouteStrips();
        benchmark::DoNotOptimize(road->routeStrips.count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoadBuildRouteStrips_Baseline(benchmark::State& state)
{
    RoadMgr m;
    RoadRep* road = longRoad(m, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float sum = 0;
        for (int k = 0; k < road->strips.count; ++k) {
            const RoadStrip* s = road->strips.items[k];
            sum += static_cast<float>(roadStraightDistance(s->from->position, s->to->position));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_RoadRelink)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadRelink_Baseline)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadNearestPoint)->Arg(501)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoadNearestPoint_Baseline)->Arg(501)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoadBuildRouteStrips)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadBuildRouteStrips_Baseline)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
