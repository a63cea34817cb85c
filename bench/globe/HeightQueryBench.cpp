// A height query from the top through the whole tiled globe against the same segment
// through the one tile under the point: the walk culls by bounds, so the ratio stays
// flat as the tiles get finer.

#include <benchmark/benchmark.h>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "common/AllocCounter.h"
#include "globe/EarthFile.h"
#include "globe/MapNode.h"
#include "globe/SpatialReference.h"
#include "globe/Terrain.h"

namespace {

// Builds a globe at a given maximum tile level and times a vertical segment intersected with it,
// from the map node or from one tile's surface. Both benchmarks go through firstHit, so they
// differ only in the node where the visitor starts. Globe updates its tiles in its constructor,
// before the allocation count and the timed loop begin.
constexpr double kLon = 12.7, kLat = 40.3;

struct Globe {
    osg::ref_ptr<globe::MapNode> map;
    osg::ref_ptr<globe::SpatialReference> geo = globe::SpatialReference::create("wgs84");
    explicit Globe(unsigned level)
    {
        globe::EarthFile file;
        file.read(GLOBE_FIXTURES_DIR "/nosky.earth");
        map = new globe::MapNode(new globe::Map(file));
        globe::Terrain* terrain = map->getTerrain();
        terrain->setMaxLevel(level);
        // The level limit and the eye are set before updateTiles; the eye stands over the point
        // that is queried later.
        terrain->setEye(geo->geodeticToWorld({kLon, kLat, 10}));
        terrain->updateTiles();
    }
};

double firstHit(const globe::SpatialReference& geo, osg::Node* node)
{
    osg::Vec3d p, u;
    // Latitude goes first here, but longitude first in geodeticToWorld and tileAt; all are
    // doubles, so a swap would compile.
    geo.surfacePoint(kLat, kLon, p, u);
    // The segment starts on the +u side, so its first intersection is the outermost surface.
    osg::ref_ptr<osgUtil::LineSegmentIntersector> segment =
        new osgUtil::LineSegmentIntersector(p + u * 100000, p - u * 100000);
    osgUtil::IntersectionVisitor visitor(segment.get());
    node->accept(visitor);
    if (!segment->containsIntersections())
        return 0;
    return geo.worldToGeodetic(segment->getFirstIntersection().getWorldIntersectPoint()).z();
}

void BM_HeightQuery(benchmark::State& state)
{
    Globe g(static_cast<unsigned>(state.range(0)));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(firstHit(*g.geo, g.map.get()));
    bench::reportAllocs(state, start);
    state.counters["tiles"] = g.map->getTerrain()->tileCount();
}

void BM_HeightQuery_Baseline(benchmark::State& state)
{
    Globe g(static_cast<unsigned>(state.range(0)));
    // Looked up once, outside the timed loop; g keeps the map alive meanwhile.
    osg::Node* tile = g.map->getTerrain()->tileAt(kLon, kLat)->surface();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(firstHit(*g.geo, tile));
    bench::reportAllocs(state, start);
}

BENCHMARK(BM_HeightQuery)->Arg(4)->Arg(8);
BENCHMARK(BM_HeightQuery_Baseline)->Arg(4)->Arg(8);

}  // namespace
