// Ground heights on a 128 by 128 cell terrain: groundPoint keeps the terrain's bounding
// sphere, so it costs what the segment intersection with the sphere already at hand
// costs (ratio near 1).

#include <benchmark/benchmark.h>

#include <osg/Geode>
#include <osg/Geometry>

#include "common/AllocCounter.h"
#include "core/Terrain.h"

namespace {

// The side is 128 * 10 = 1280 metres, and the x and y probed below have to stay within it.
constexpr int kCells = 128;
constexpr float kCell = 10;  // metres

// A gently rolling grid of quads, kCells by kCells.
osg::ref_ptr<osg::Node> rollingTerrain()
{
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    // 128 cells need 129 points a side, hence `<=`. The points go in row by row, which the index
    // arithmetic below relies on.
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            v->push_back(osg::Vec3(j * kCell, i * kCell, 5 * std::sin(j * 0.1f) * std::cos(i * 0.1f)));
    osg::ref_ptr<osg::DrawElementsUInt> quads = new osg::DrawElementsUInt(GL_QUADS);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            // A row holds 129 points, so cell i = 1, j = 2 starts at 131 and its quad is 131, 132,
            // 261, 260: round the edge, not across it.
            const unsigned k = unsigned(i * (kCells + 1) + j);
            quads->push_back(k);
            quads->push_back(k + 1);
            quads->push_back(k + kCells + 2);
            quads->push_back(k + kCells + 1);
        }
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(v);
    g->addPrimitiveSet(quads);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    return geode;
}

osg::ref_ptr<osg::Node>& terrain()
{
    // Built on the first call, ahead of the timed loops, and then shared, so both benchmarks probe
    // the same node.
    static osg::ref_ptr<osg::Node> node = rollingTerrain();
    return node;
}

void BM_GroundPoint(benchmark::State& state)
{
    osg::Node* t = terrain().get();
    double x = 3;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(groundPoint(t, x, 640));
        // Steps 3, 10.3, 17.6 and so on to about 1273.2, then back to 3, so the probes vary but
        // never leave the grid.
        x = x > 1270 ? 3 : x + 7.3;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_GroundPoint);

void BM_GroundPoint_Baseline(benchmark::State& state)
{
    osg::Node* t = terrain().get();
    // Measured once before the loop, so the timed calls get the sphere's centre height and radius
    // ready-made.
    const osg::BoundingSphere sphere = t->getBound();
    double x = 3;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrainHeight(t, x, 640, sphere.center().z(), sphere.radius()));
        x = x > 1270 ? 3 : x + 7.3;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_GroundPoint_Baseline);

}  // namespace
