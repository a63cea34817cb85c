// The terrain's ground queries against the arithmetic they are made of: a line of sight
// over the terrain's span against the bare projections of its samples, the altitude over
// the five sources against the one source that holds data, and the horizon test against
// its formula written out. None of them allocates.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/AllocCounter.h"
#include "terrain/TerrainRep.h"

namespace {

// A square terrain of 10 km whose elevation lies flat at 0 m under the whole span.
TerrainRep& terrain()
{
    static TerrainRep* t = [] {
        auto* made = new TerrainRep;
        made->setExtent(10000, 10000);
        made->setExtentFromCorners();
        made->elev.setTestSurface(WCoord(-20000, -20000, 0, 0), WCoord(20000, 20000, 0, 0), 0);
        return made;
    }();
    return *t;
}

// From one side of the span to the other: 100 samples at the terrain's own step.
const WCoord kFrom(-5500, 0, 10, 0);
const WCoord kTo(5501, 0, 10, 0);

void BM_LineOfSight(benchmark::State& state)
{
    TerrainRep& t = terrain();
    WCoord out;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.lineOfSight(kFrom, kTo, &out, 0));
        benchmark::DoNotOptimize(out);
    }
    bench::reportAllocs(state, start);
}

void BM_LineOfSight_Baseline(benchmark::State& state)
{
    const double step = terrain().sightStep;
    const double heading = kFrom.headingTo(kTo.x, kTo.y);
    const double pitch = kFrom.pitchTo(kTo);
    WCoord raised = kFrom;
    raised.z += 1;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        int blocked = 0;
        for (int k = 1; k <= 100; ++k) {
            const WCoord* p = raised.project(heading, pitch, k * step);
            blocked |= 0.0f > p->z + 1;
        }
        benchmark::DoNotOptimize(blocked);
    }
    bench::reportAllocs(state, start);
}

void BM_GetAltitude(benchmark::State& state)
{
    TerrainRep& t = terrain();
    WCoord p(1234, -567, 0, 0);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(t.getAltitude(p));
    }
    bench::reportAllocs(state, start);
}

void BM_GetAltitude_Baseline(benchmark::State& state)
{
    TerrainRep& t = terrain();
    WCoord p(1234, -567, 0, 0);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(t.elev.altitudeAt(p));
    }
    bench::reportAllocs(state, start);
}

// An observer at 10 m and a mast of 100 m 30 km away: every step of the test runs.
const WCoord kEye(45, 5, 10, 2);
const WCoord kMast = *kEye.projectGeo(M_PI / 2, 0, 30000);

void BM_Horizon(benchmark::State& state)
{
    TerrainRep& t = terrain();
    WCoord mast = kMast;
    mast.z = 100;
    WCoord out;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        WCoord a = kEye, b = mast;
        benchmark::DoNotOptimize(t.horizonPoint(a, b, &out));
    }
    bench::reportAllocs(state, start);
}

void BM_Horizon_Baseline(benchmark::State& state)
{
    WCoord mast = kMast;
    mast.z = 100;
    const double r = 6371000.0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        WCoord a = kEye, b = mast;
        benchmark::DoNotOptimize(a);
        const double aa = a.z + r;
        const double bb = std::sqrt(aa * aa - r * r);
        const double c = a.geoDistanceTo(b);
        const double d = std::sqrt(bb * bb - 2 * bb * c + c * c + r * r) - r;
        benchmark::DoNotOptimize(bb < 1 || bb > c || b.z > d);
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_LineOfSight);
BENCHMARK(BM_LineOfSight_Baseline);
BENCHMARK(BM_GetAltitude);
BENCHMARK(BM_GetAltitude_Baseline);
BENCHMARK(BM_Horizon);
BENCHMARK(BM_Horizon_Baseline);
