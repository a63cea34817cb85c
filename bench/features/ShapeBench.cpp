// The inside test of a 1000-vertex polygon shape against a bare crossing-number loop
// over the same doubles, and the update of an unchanged 100-lane search area. Neither
// allocates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CrossingNumber.h"
#include "common/AllocCounter.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"
#include "features/SearchPtnMgr.h"
#include "features/ShapeRep.h"
#include "features/ZoneRep.h"
#include "features/tests/PixelMap.h"

namespace {

constexpr int kVertices = 1000;

// A star: every other vertex on an inner circle, so the outline turns both ways.
std::vector<WCoord> star()
{
    std::vector<WCoord> points;
    for (int i = 0; i < kVertices; ++i) {
        const double t = 2 * M_PI * i / kVertices, r = i % 2 ? 600.0 : 1000.0;
        points.emplace_back(r * std::sin(t), r * std::cos(t), 0, 0);
    }
    return points;
}

// Query points on a grid over the star's box.
std::vector<WCoord> queries()
{
    std::vector<WCoord> out;
    for (int i = 0; i < 64; ++i)
        out.emplace_back(-1100 + 34.7 * i, 900 - 29.3 * i, 0, 0);
    return out;
}

void BM_CrossingNumberLoop(benchmark::State& state)
{
    const std::vector<WCoord> points = star(), q = queries();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        for (const WCoord& p : q)
            benchmark::DoNotOptimize(crossingNumber(points, p.x, p.y));
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_CrossingNumberLoop);

void BM_ShapeContainsPolygon(benchmark::State& state)
{
    ZoneRep zone("Zone", nullptr);
    ShapeRep shape(&zone, 0, 0, 0, nullptr);
    shape.type = Polygon;
    shape.initPoints();
    for (const WCoord& p : star())
        shape.addPoint(p);
    const std::vector<WCoord> q = queries();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        for (const WCoord& p : q)
            benchmark::DoNotOptimize(shape.contains(p));
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ShapeContainsPolygon);

void BM_SearchAreaUpdate(benchmark::State& state)
{
    searchtest::MapScenario map;
    SearchPtnMgr mgr("Search_Patterns", nullptr, nullptr);
    mgr.scenario = &map.scenario;
    auto* pattern = new SearchPtn("Sweep", &mgr);
    mgr.add(pattern);
    pattern->createArea(0, 0, 0);
    SearchArea& area = *pattern->area;
    area.width = 990;
    area.spacing = 10;
    area.kind = LanesRound;
    area.rebuild = 1;
    area.update(false);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        area.update(false);
        benchmark::DoNotOptimize(area.screenPoints);
    }
    bench::reportAllocs(state, start);
    state.counters["lanes"] = area.laneCount;
}
BENCHMARK(BM_SearchAreaUpdate);

}  // namespace
