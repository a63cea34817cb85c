// The altitude of an OpenFlight layer of 10^4 polygons against the strict bounds tests
// of those polygons alone, and of a depth-8 quadtree patch against the box tests of the
// eight nodes on the way down.
// Neither allocates.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/AllocCounter.h"
#include "terrain/OpenFltLayer.h"
#include "terrain/WFramePatch.h"

namespace {

// 100 x 100 unit squares over (0, 0)..(100, 100), heights rising to the north-east.
OpenFltLayer& modelLayer()
{
    static OpenFltLayer* layer = [] {
        auto* made = new OpenFltLayer;
        auto* model = new OpenFltModel(made, 0);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                FltPolygon p;
                p.count = 4;
                p.vertices = std::make_unique<FltVertex[]>(4);
                const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
                for (int k = 0; k < 4; ++k) {
                    p.vertices[k].x = j + xs[k];
                    p.vertices[k].y = i + ys[k];
                    p.vertices[k].z = i + j + xs[k] + ys[k];
                }
                model->polygons.push_back(std::move(p));
            }
        model->project();
        model->computeBounds();
        made->models.add(model);
        return made;
    }();
    return *layer;
}

const WCoord kModelQuery(50.4, 61.7, 0, 0);

void BM_ModelAltitude(benchmark::State& state)
{
    OpenFltLayer& layer = modelLayer();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(layer.altitudeAt(kModelQuery));
    bench::reportAllocs(state, start);
}

void BM_ModelAltitude_Baseline(benchmark::State& state)
{
    const std::vector<FltPolygon>& polygons = modelLayer().models.items[0]->polygons;
    const double x = kModelQuery.x, y = kModelQuery.y;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        int inside = 0;
        for (const FltPolygon& p : polygons)
            inside += x > p.minX && x < p.maxX && y > p.minY && y < p.maxY;
        benchmark::DoNotOptimize(inside);
    }
    bench::reportAllocs(state, start);
}

// Eight levels: a diagonal of 3620 m halves seven times down to 28 m.
WFramePatch& treePatch()
{
    static WFramePatch* patch = [] {
        auto* made = new WFramePatch("tree", nullptr);
        made->buildTree(WCoord(0, 0, 0, 0), WCoord(2560, 2560, 0, 0), 28);
        return made;
    }();
    return *patch;
}

const WCoord kTreeQuery(1000.3, 700.7, 0, 0);

void BM_QuadtreeAltitude(benchmark::State& state)
{
    const WFramePatch& patch = treePatch();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(patch.altitudeAt(kTreeQuery));
    bench::reportAllocs(state, start);
}

// The nodes from the root down to the leaf under the query: eight box tests are the
// least a descent does.
const WFrameNode* const* treePath()
{
    static const WFrameNode* path[8] = {};
    if (!path[0]) {
        const WFrameNode* node = treePatch().root.get();
        for (int level = 0; level < 8 && node; ++level) {
            path[level] = node;
            const WFrameNode* next = nullptr;
            for (const auto& c : node->children)
                if (c && c->contains(kTreeQuery.x, kTreeQuery.y))
                    next = c.get();
            node = next;
        }
    }
    return path;
}

void BM_QuadtreeAltitude_Baseline(benchmark::State& state)
{
    const WFrameNode* const* path = treePath();
    const double x = kTreeQuery.x, y = kTreeQuery.y;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        int inside = 0;
        for (int level = 0; level < 8; ++level) {
            benchmark::DoNotOptimize(path[level]);
            inside += path[level]->contains(x, y);
        }
        benchmark::DoNotOptimize(inside);
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_ModelAltitude);
BENCHMARK(BM_ModelAltitude_Baseline);
BENCHMARK(BM_QuadtreeAltitude);
BENCHMARK(BM_QuadtreeAltitude_Baseline);
