// Drawing a 200-point path: the curve sampled a hundred times per segment, each sample
// through the terrain view's conversion, into a view that only counts what it gets. The
// baseline evaluates the same curve at the same parameters through the same conversion
// into a buffer of its own. Once warm, a draw allocates nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "MapTerrain.h"
#include "common/AllocCounter.h"
#include "dbmodel/ScnRep.h"
#include "display/GlWindowView.h"
#include "features/PathMgr.h"

namespace {

constexpr int kPoints = 200;

// Counts the vertices and marks it is given and draws nothing.
class CountingView : public GlWindowView {
public:
    CountingView() : GlWindowView("counting") {}
    void drawPolyline3D(int n, const Coord3D* p) override
    {
        vertices += n;
        benchmark::DoNotOptimize(p);
    }
    void drawSquare(float, float, float) override { ++marks; }
    void drawWireCube(float, float, float, float) override { ++marks; }
    long vertices = 0, marks = 0;
};

struct Scene {
    Scene()
    {
        terrain.scale = 0.5f;
        terrain.centre = WCoord(1000, 1000, 0, 0);
        scenario.terrain = &terrain;
        paths.scenario = &scenario;
        path = new PathRep("Route", &paths);
        for (int i = 0; i < kPoints; ++i)
            path->addPoint(WCoord(i * 25.0, 300 * std::sin(i * 0.1), 10, 0));
        paths.add(path);
    }
    ~Scene() { scenario.terrain = nullptr; }
    mtest::MapTerrain terrain;
    ScnRep scenario;
    PathMgr paths{"Paths", nullptr, nullptr};
    PathRep* path = nullptr;
};

void BM_PathDraw(benchmark::State& state)
{
    Scene scene;
    CountingView view;
    scene.path->draw(&view);  // warm: the strip buffer and the view's stacks
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        scene.path->draw(&view);
    bench::reportAllocs(state, start);
    state.counters["vertices"] =
        benchmark::Counter(static_cast<double>(view.vertices), benchmark::Counter::kAvgIterations);
}

void BM_PathDraw_Baseline(benchmark::State& state)
{
    Scene scene;
    const CatmullCurve& curve = *scene.path->curve;
    const int samples = 100 * kPoints;
    std::vector<Coord3D> strip(static_cast<size_t>(samples));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        const Point3d& first = *curve.points().items[0];
        strip[0] = scene.terrain.worldToScreen(first.x, first.y, first.z);
        Point3d at;
        for (int i = 0; i <= samples - 101; ++i) {
            curve.pointAt(at, static_cast<double>(i) / samples);
            const Coord3D s = scene.terrain.worldToScreen(at.x, at.y, at.z);
            strip[static_cast<size_t>(i) + 1] = Coord3D{s.x, s.y, 0};
        }
        benchmark::DoNotOptimize(strip.data());
    }
    bench::reportAllocs(state, start);
}

}  // namespace

BENCHMARK(BM_PathDraw);
BENCHMARK(BM_PathDraw_Baseline);
