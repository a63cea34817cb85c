// The radio-navigation database against the plain work it is made of: the sort of
// 100,000 waypoints against a stable sort of the same keys, and the projection of 10,000
// airspaces with their boundary rings against the bare screen transform of the same
// points. Once its outline buffers exist, the projection allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "common/AllocCounter.h"
#include "navigation/RNavDb.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kWaypoints = 100000;
constexpr int kRegions = 10000;
constexpr int kRingPoints = 6;  // two rings of six points per region

// Waypoints of random five-letter idents in upper and lower case, in a fixed order.
struct Waypoints {
    RNavDb db;
    std::vector<GeoRefWaypoint*> unsorted;

    Waypoints()
    {
        db.geoRef = std::make_unique<GeoRefSection>();
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> letter(0, 51);
        for (int i = 0; i < kWaypoints; ++i) {
            auto* w = new GeoRefWaypoint;
            for (int k = 0; k < 5; ++k) {
                const int c = letter(rng);
                w->ident[k] = static_cast<char>(c < 26 ? 'A' + c : 'a' + c - 26);
            }
            db.geoRef->waypoints.add(w);
        }
        unsorted.assign(db.geoRef->waypoints.items, db.geoRef->waypoints.items + kWaypoints);
        db.loadState = 3;  // sorted once before: the sort orders, it does not link
    }

    void shuffleBack()
    {
        std::copy(unsorted.begin(), unsorted.end(), db.geoRef->waypoints.items);
        db.styles[kStyleWaypoint].state = 0;
    }
};

Waypoints& waypoints()
{
    static Waypoints* w = new Waypoints;
    return *w;
}

bool byIdent(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

void BM_SortWaypoints(benchmark::State& state)
{
    Waypoints& w = waypoints();
    for (auto _ : state) {
        state.PauseTiming();
        w.shuffleBack();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.db.sort());
    }
    // The same order as the stable sort of the keys.
    std::vector<const char*> keys;
    for (GeoRefWaypoint* p : w.unsorted)
        keys.push_back(p->ident);
    std::stable_sort(keys.begin(), keys.end(), byIdent);
    for (int i = 0; i < kWaypoints; ++i)
        if (keys[static_cast<std::size_t>(i)] != w.db.geoRef->waypoints.items[i]->ident) {
            state.SkipWithError("the sort's order differs from the stable sort's");
            break;
        }
}

void BM_SortWaypoints_Baseline(benchmark::State& state)
{
    std::vector<const char*> unsorted;
    for (GeoRefWaypoint* p : waypoints().unsorted)
        unsorted.push_back(p->ident);
    std::vector<const char*> keys;
    for (auto _ : state) {
        state.PauseTiming();
        keys = unsorted;
        state.ResumeTiming();
        std::stable_sort(keys.begin(), keys.end(), byIdent);
        benchmark::DoNotOptimize(keys.data());
    }
}

// Airspaces on a 100 x 100 grid, each with two rings, projected once.
struct Airspaces {
    RNavDb db;
    TerrainRep terrain;

    Airspaces()
    {
        db.styles[kStyleRegion].displayMode = 3;
        db.airspace = std::make_unique<AirspaceSection>();
        for (int i = 0; i < kRegions; ++i) {
            auto* r = new AirRefRegion;
            const double x = (i % 100) * 1000.0, y = (i / 100) * 1000.0;
            r->point.position = WCoord(x, y, 0, 0);
            for (int ring = 0; ring < 2; ++ring)
                for (int k = 0; k < kRingPoints; ++k) {
                    auto* b = new AirBoundaryPoint;
                    b->sequence = static_cast<std::int16_t>(k + 1);
                    b->point.position = WCoord(x + 10 * k + ring, y + 7 * k, 0, 0);
                    r->points.add(b);
                }
            db.airspace->regions.add(r);
        }
        db.project(&terrain);
    }
};

Airspaces& airspaces()
{
    static Airspaces* a = new Airspaces;
    return *a;
}

void BM_ProjectAirspaces(benchmark::State& state)
{
    Airspaces& a = airspaces();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        a.db.project(&a.terrain);
        benchmark::DoNotOptimize(a.db.airspace->regions.items[0]->point.screenX);
    }
    bench::reportAllocs(state, start);
}

void BM_ProjectAirspaces_Baseline(benchmark::State& state)
{
    Airspaces& a = airspaces();
    TerrainRep& t = a.terrain;
    const DArray<AirRefRegion>& regions = a.db.airspace->regions;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < regions.count; ++i) {
            const AirRefRegion& r = *regions.items[i];
            sum += t.toScreen(r.point.position.x, r.point.position.y).x;
            for (int k = 0; k < r.points.count; ++k) {
                const WCoord& p = r.points.items[k]->point.position;
                sum += t.toScreen(p.x, p.y).y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_SortWaypoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWaypoints_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectAirspaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectAirspaces_Baseline)->Unit(benchmark::kMicrosecond);
