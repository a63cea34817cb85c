// Which shape of 100 zones of 10 twenty-vertex polygons holds a point, through the zone
// manager, against bare crossing-number loops over the same doubles; and the draw of a
// zone of polygons whose screen points are valid, which projects and allocates nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "MapTerrain.h"
#include "CrossingNumber.h"
#include "common/AllocCounter.h"
#include "dbmodel/ScnRep.h"
#include "display/GlWindowView.h"
#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"

namespace {

constexpr int kZones = 100, kShapesPerZone = 10, kVertices = 20;

// A twenty-pointed star of polygon k, on a 10 x 100 grid of cells 100 m wide.
std::vector<WCoord> polygonOf(int k)
{
    const double cx = (k % 10) * 100.0, cy = (k / 10) * 100.0;
    std::vector<WCoord> out;
    for (int i = 0; i < kVertices; ++i) {
        const double t = 2 * M_PI * i / kVertices, r = i % 2 ? 25.0 : 45.0;
        out.emplace_back(cx + r * std::sin(t), cy + r * std::cos(t), 0, 0);
    }
    return out;
}

// Query points over the whole grid, most of them outside every polygon.
std::vector<WCoord> queries()
{
    std::vector<WCoord> out;
    for (int i = 0; i < 64; ++i)
        out.emplace_back(std::fmod(i * 137.3, 1000.0), std::fmod(i * 1571.9, 10000.0), 0, 0);
    return out;
}

struct Field {
    Field()
    {
        terrain.scale = 0.1f;
        scenario.terrain = &terrain;
        mgr.scenario = &scenario;
        for (int z = 0; z < kZones; ++z) {
            auto* zone = new ZoneRep("Field", &mgr);
            mgr.add(zone);
            for (int s = 0; s < kShapesPerZone; ++s) {
                ShapeRep* shape = zone->addShape(WCoord(0, 0, 0, 0), "P");
                shape->type = Polygon;
                shape->initPoints();
                for (const WCoord& p : polygonOf(z * kShapesPerZone + s))
                    shape->addPoint(p);
                shape->setSelected(0);
                bare.push_back(polygonOf(z * kShapesPerZone + s));
            }
        }
    }
    ~Field() { scenario.terrain = nullptr; }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    mtest::MapTerrain terrain;
    ScnRep scenario;
    ZoneMgr mgr{"Special_Zones", nullptr, nullptr};
    std::vector<std::vector<WCoord>> bare;
};

void BM_ZoneShapeContaining_Baseline(benchmark::State& state)
{
    Field f;
    const std::vector<WCoord> q = queries();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        for (const WCoord& p : q) {
            int found = -1;
            for (int i = 0; i < static_cast<int>(f.bare.size()) && found < 0; ++i)
                if (crossingNumber(f.bare[static_cast<std::size_t>(i)], p.x, p.y))
                    found = i;
            benchmark::DoNotOptimize(found);
        }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ZoneShapeContaining_Baseline);

void BM_ZoneShapeContaining(benchmark::State& state)
{
    Field f;
    const std::vector<WCoord> q = queries();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        for (const WCoord& p : q)
            benchmark::DoNotOptimize(f.mgr.shapeContaining(p));
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ZoneShapeContaining);

// Counts the outlines it is given and draws nothing.
class CountingView : public GlWindowView {
public:
    CountingView() : GlWindowView("counting") {}
    void drawPolyline(int n, const Coord2D* p, float, int) override
    {
        vertices += n;
        benchmark::DoNotOptimize(p);
    }
    long vertices = 0;
};

void BM_ZoneDrawPolygons(benchmark::State& state)
{
    Field f;
    CountingView view;
    view.mode = 0;
    auto* zone = static_cast<ZoneRep*>(f.mgr.features.items[0]);
    zone->draw(&view);  // the first draw projects
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        zone->draw(&view);
    bench::reportAllocs(state, start);
    state.counters["vertices"] = static_cast<double>(view.vertices);
}
BENCHMARK(BM_ZoneDrawPolygons);

}  // namespace
