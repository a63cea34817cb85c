// The terrain's ground queries against the arithmetic they are made of: a line of sight
// over the terrain's span against the bare projections of its samples, the altitude over
// the five sources against the one source that holds data, and the horizon test against
// its formula written out; the altitude over one large elevation grid and over a list of
// fifty against indexing the cell table straight. None of them allocates.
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
        made->elev.addGeneratedGrid(WCoord(-20000, -20000, 0, 0), WCoord(20000, 20000, 0, 0), 100);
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

// A terrain whose elevation is one DTED-sized grid of 1201 x 1201 posts over a degree,
// with `extra` grids elsewhere appended after it, so that a point on the first is found
// only once the whole list has been walked.
TerrainRep* gridTerrain(int extra)
{
    auto* t = new TerrainRep;
    auto* grid = new ElevGrid(nullptr, &t->elev);
    grid->rows = grid->columns = 1201;
    grid->allocate(1201, 1201);
    grid->corners[0] = WCoord(45, 6, 0, 2).convertedTo(0);
    grid->corners[1] = WCoord(46, 7, 0, 2).convertedTo(0);
    for (int i = 0; i < 1201; ++i)
        for (int j = 0; j < 1201; ++j)
            grid->cells.table[i][j].height = static_cast<std::int16_t>((i * 7 + j * 3) % 3000);
    t->elev.grids.add(grid);
    for (int k = 0; k < extra; ++k)
        t->elev.addGeneratedGrid(WCoord(-40 - k, 100, 0, 2), WCoord(-39.5 - k, 100.5, 0, 2), 0.01f);
    t->elev.recomputeBounds();
    return t;
}

TerrainRep& oneGrid()
{
    static TerrainRep* t = gridTerrain(0);
    return *t;
}

TerrainRep& fiftyGrids()
{
    static TerrainRep* t = gridTerrain(49);
    return *t;
}

const WCoord kOnGrid = WCoord(45.4321, 6.789, 0, 2).convertedTo(0);

void altitudeOver(benchmark::State& state, TerrainRep& t)
{
    WCoord p = kOnGrid;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(t.getAltitude(p));
    }
    bench::reportAllocs(state, start);
}

// The same cell taken from the first grid's table with its factors worked out beforehand.
void directIndex(benchmark::State& state, TerrainRep& t)
{
    const ElevGrid& g = *t.elev.grids.items[0];
    const double x0 = g.corners[0].x, y0 = g.corners[0].y;
    const double fx = (g.rows - 1) / (g.corners[1].x - x0);
    const double fy = (g.columns - 1) / (g.corners[1].y - y0);
    WCoord p = kOnGrid;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        const int r = static_cast<int>((p.x - x0) * fx);
        const int c = static_cast<int>((p.y - y0) * fy);
        benchmark::DoNotOptimize(static_cast<float>(g.cells.table[r][c].height));
    }
    bench::reportAllocs(state, start);
}

void BM_GetAltitude_OneGrid(benchmark::State& state) { altitudeOver(state, oneGrid()); }
void BM_GetAltitude_OneGrid_Baseline(benchmark::State& state) { directIndex(state, oneGrid()); }
void BM_GetAltitude_FiftyGrids(benchmark::State& state) { altitudeOver(state, fiftyGrids()); }
void BM_GetAltitude_FiftyGrids_Baseline(benchmark::State& state) { directIndex(state, fiftyGrids()); }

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
BENCHMARK(BM_GetAltitude_OneGrid);
BENCHMARK(BM_GetAltitude_OneGrid_Baseline);
BENCHMARK(BM_GetAltitude_FiftyGrids);
BENCHMARK(BM_GetAltitude_FiftyGrids_Baseline);
BENCHMARK(BM_Horizon);
BENCHMARK(BM_Horizon_Baseline);
