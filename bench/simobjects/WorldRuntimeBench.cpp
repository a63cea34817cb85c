// The scenario's world runtimes: A* over path meshes of 50², 200² and 400² cells with
// obstacles, against a std::priority_queue search over the same cells; the wind summed
// over 50 tubes against a bare sin/cos sum; a 1000 m line of sight against the bare
// loop of its ground calls. None of them may touch the heap but for the path it returns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "common/AllocCounter.h"
#include "environment/MeshMgr.h"
#include "environment/WindMgr.h"
#include "simobjects/RunContext.h"
#include "simobjects/ScnMesh.h"
#include "simobjects/ScnTerrain.h"
#include "simobjects/ScnWinds.h"

namespace {

// Sets three look-ups of the scenario's world against bare loops over the same data: a path
// search, a wind sum and a line of sight. The path benchmarks share a mesh scattered from a fixed
// seed and one step cost, so both searches face the same problem. The wind benchmarks share a row
// of overlapping tubes, and the terrain ones a height function. Each world is built before timing
// starts, and its members depend on their order of declaration, since a runtime object is bound to
// a manager declared ahead of it.
constexpr float kCell = 10;

// The cost is the distance along the axes times weight / 10. With weight 15 a straight step costs
// 10 * 15 / 10 = 15 and a diagonal one 30, so a diagonal saves nothing over two straight steps.
// Weights run from 10 to 30, so a step never costs less than its distance.
int32_t axisCost(const PathCell* from, const PathCell* to, int32_t)
{
    const auto d = static_cast<int32_t>(
        std::lround(std::fabs(to->centreX - from->centreX) + std::fabs(to->centreY - from->centreY)));
    return d * to->weight / 10;
}

// A square path mesh with a fixed scatter of blocked cells and weights.
struct Field {
    explicit Field(int n) : side(n)
    {
        finder = meshes.newPathMesh(WCoord(0, n * kCell, 0, 0), WCoord(n * kCell, 0, 0, 0), kCell);
        finder->stepCost = axisCost;
        // The fixed seed gives the same field on each run. Draws of 0 to 19 out of 0 to 99 block a
        // cell, about one in five.
        std::mt19937 draw(7);
        std::uniform_int_distribution<int> percent(0, 99), weight(10, 30);
        finder->mesh->walk([&](MeshCell* c) {
            auto* p = static_cast<PathCell*>(c);
            p->state = percent(draw) < 20 ? kCellBlocked : kCellFree;
            p->weight = static_cast<int16_t>(weight(draw));
        });
        // The two corners are start and goal of both searches, so they are freed in case the
        // scatter blocked them. The cells between may still leave no way through.
        corner(0, 0)->state = kCellFree;
        corner(n - 1, n - 1)->state = kCellFree;
        finder->mesh->updateLinks();
    }
    ~Field() { meshes.free(); }
    PathCell* corner(int c, int r) { return static_cast<PathCell*>(finder->mesh->getCell(c, r, 1)); }
    int index(const MeshCell* c) const
    {
        // Numbers the cells row by row from the top, where y is largest. For side 50 the centre
        // (5, 495) gives row 0, column 0 and index 0, and (495, 5) gives 49 * 50 + 49 = 2499.
        return static_cast<int>((side * kCell - c->centreY) / kCell) * side + static_cast<int>(c->centreX / kCell);
    }
    int side;
    MeshMgr manager;
    ScnMesh meshes;
    // The initializer is there for its side effect: it runs after manager and meshes are
    // constructed and before the constructor body, which already needs the binding to make the
    // mesh. The value itself carries no meaning.
    int bound = [this] {
        meshes.bind(&manager);
        return 1;
    }();
    MeshPathFinder* finder = nullptr;
};

void BM_MeshAStar(benchmark::State& state)
{
    Field f(static_cast<int>(state.range(0)));
    const WCoord from(kCell / 2, f.side * kCell - kCell / 2, 0, 0), to(f.side * kCell - kCell / 2, kCell / 2, 0, 0);
    f.meshes.findPath(from, to, nullptr, 0);  // warm: the open and closed lists keep their room
    const std::uint64_t start = bench::allocCount();
    std::int64_t total = 0;
    for (auto _ : state) {
        auto path = f.meshes.findPath(from, to, nullptr, 0);
        // A search that finds no path adds 0.
        total += path ? path->back().cost : 0;
        benchmark::DoNotOptimize(path);
    }
    benchmark::DoNotOptimize(total);
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_MeshAStar)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same search with a binary heap and per-cell arrays (lazy deletion).
void BM_PriorityQueueAStar(benchmark::State& state)
{
    Field f(static_cast<int>(state.range(0)));
    const int cells = f.side * f.side;
    std::vector<int32_t> g(static_cast<std::size_t>(cells));
    std::vector<char> done(static_cast<std::size_t>(cells));
    // A priority queue whose room is kept from one search to the next.
    struct Heap : std::priority_queue<std::pair<int32_t, const PathCell*>,
                                      std::vector<std::pair<int32_t, const PathCell*>>, std::greater<>> {
        // The standard queue keeps its container in the protected member c, which a derived struct
        // can reach.
        void reserve(std::size_t n) { c.reserve(n); }
        void clear() { c.clear(); }
    } open;
    // A cell is expanded at most once and pushes at most eight neighbours, so this room, 20000
    // entries for side 50, is enough and the heap never grows while it is timed.
    open.reserve(static_cast<std::size_t>(cells) * 8);
    const PathCell* goal = f.corner(f.side - 1, f.side - 1);
    // The distance along the axes to the goal never exceeds the true cost, because a step costs at
    // least its own length. That is why the search may stop when the goal is first popped.
    auto estimate = [goal](const PathCell* c) {
        return std::abs(static_cast<int32_t>(c->centreY - goal->centreY)) +
               std::abs(static_cast<int32_t>(c->centreX - goal->centreX));
    };
    const std::uint64_t start = bench::allocCount();
    std::int64_t total = 0;
    for (auto _ : state) {
        std::fill(g.begin(), g.end(), INT32_MAX);
        std::fill(done.begin(), done.end(), 0);
        // Stopping at the goal leaves entries behind, which must not leak into the next search.
        open.clear();
        const PathCell* s = f.corner(0, 0);
        g[static_cast<std::size_t>(f.index(s))] = 0;
        open.push({estimate(s), s});
        int32_t found = -1;
        while (!open.empty()) {
            const PathCell* d = open.top().second;
            open.pop();
            const auto di = static_cast<std::size_t>(f.index(d));
            // A cell is pushed again whenever a cheaper way to it turns up. The cheapest copy is
            // popped first, and the later ones are dropped here.
            if (done[di])
                continue;
            done[di] = 1;
            if (d == goal) {
                found = g[di];
                break;
            }
            for (MeshCell* link : std::initializer_list<MeshCell*>{d->north, d->northEast, d->east, d->southEast,
                                                                   d->south, d->southWest, d->west, d->northWest}) {
                const auto* n = static_cast<const PathCell*>(link);
                // Links are null where there is no neighbour, as at the edge of the mesh.
                if (!n || n->state == kCellBlocked || n->state == kCellMargin)
                    continue;
                const auto ni = static_cast<std::size_t>(f.index(n));
                const int32_t cost = g[di] + axisCost(d, n, 0);
                // Costs start at INT32_MAX, so the first way to reach a cell is always taken.
                if (cost < g[ni]) {
                    g[ni] = cost;
                    open.push({cost + estimate(n), n});
                }
            }
        }
        // found is still -1 if the heap ran empty before the goal was reached.
        total += found;
    }
    benchmark::DoNotOptimize(total);
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_PriorityQueueAStar)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

struct Tubes {
    Tubes()
    {
        // The factory is installed only for the bind below and removed right after it. Its cast
        // holds because this manager is given nothing but tubes.
        runContext().newWindObject = [](WindRep* def) -> Ov_Wind* {
            return new Ov_WindTube(1, static_cast<WindTube*>(def));
        };
        for (int i = 0; i < 50; ++i) {
            // The tubes stand at x = 0, 20, up to 980. The sampled point (500, 10) is at most
            // about 500 from any of them, well inside the radius of 2000, and its height of 1200
            // is below the top, so all 50 count.
            WindTube* t = manager.newTube(WCoord(i * 20.0, 0, 0, 0));
            t->radius = 2000;
            t->top = 3000;
            t->buildLayers();
            for (int k = 0; k < t->layers.count; ++k) {
                t->layers.items[k]->direction = 0.1f * static_cast<float>(i);
                t->layers.items[k]->speed = 5 + static_cast<float>(k);
            }
        }
        winds.bind(&manager);
        runContext().newWindObject = nullptr;
    }
    WindMgr manager;
    ScnWinds winds;
};

void BM_TubeWind(benchmark::State& state)
{
    Tubes t;
    const WCoord at(500, 10, 1200, 0);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.winds.tubeWind(at));
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_TubeWind);

void BM_BareSinCosSum(benchmark::State& state)
{
    Tubes t;
    std::vector<std::pair<float, float>> samples;
    const WCoord at(500, 10, 1200, 0);
    for (int i = 0; i < t.winds.tubes.count; ++i) {
        // The samples are taken once, outside the timed loop, which leaves only the sines, cosines
        // and sums to measure.
        const WindPoint* p = t.winds.tubes.items[i]->sampleAt(at);
        samples.emplace_back(p->direction, p->speed);
    }
    for (auto _ : state) {
        float x = 0, y = 0;
        for (const auto& [direction, speed] : samples) {
            x += std::sin(direction) * speed;
            y += std::cos(direction) * speed;
        }
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_BareSinCosSum);

// Heights stay between -3 and 3 and repeat about every 628 along x. A line at height 10 therefore
// always clears the ground, and no hit can cut the walk short.
float rolling(void*, const WCoord& at, double) { return static_cast<float>(std::sin(at.x * 0.01) * 3); }

void BM_LineOfSight(benchmark::State& state)
{
    ScnTerrain terrain;
    terrain.setAltitudeCallback(rolling, nullptr);
    const WCoord from(0, 0, 10, 0), to(1000, 0, 10, 0);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        WCoord out;
        benchmark::DoNotOptimize(terrain.lineOfSight(from, to, &out, 1));
        benchmark::DoNotOptimize(out);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_LineOfSight);

// The same 999 ground calls along the line with nothing else.
void BM_BareGroundCalls(benchmark::State& state)
{
    for (auto _ : state) {
        int blocked = 0;
        for (int k = 1; k < 1000; ++k) {
            const WCoord p(k, 0, 11, 0);
            // The ground never rises above 3, so the count stays 0; the compare merely gives each
            // call a use.
            blocked += rolling(nullptr, p, 0.0) > 12;
        }
        benchmark::DoNotOptimize(blocked);
    }
}
BENCHMARK(BM_BareGroundCalls);

}  // namespace
