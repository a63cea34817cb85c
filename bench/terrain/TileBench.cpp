// The web tiles against the work they stand on: the path of a cached tile against
// formatting that path and looking at the file once, and the layer's update of about
// 340 cached nodes against projecting the four corners of each node.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/GlWindowView.h"
#include "foundation/InstallFolders.h"
#include "terrain/TerrainRep.h"
#include "terrain/TileMath.h"
#include "terrain/TileTree.h"

namespace {

// An installation folder of the benchmark's own, whose cache holds every tile below
// one level-15 tile down to level 19; removed at exit.
struct Cache {
    Cache()
    {
        char name[] = "/tmp/orv_tile_bench_XXXXXX";
        if (!mkdtemp(name))
            std::abort();
        dir = name;
        setenv("ORVIST_DIR", dir.c_str(), 1);
        releaseFolderCaches();
        fill(key, 4);
    }
    ~Cache() { std::filesystem::remove_all(dir); }
    void fill(const std::string& k, int depth)
    {
        const std::string folder = dir + "/Data/Map/Servers/Bing/a/" + std::to_string(k.size());
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/" + k + ".png") << "tile";
        if (depth > 0)
            for (char d : {'0', '1', '2', '3'})
                fill(k + d, depth - 1);
    }
    std::string dir;
    const std::string key = TileMath::tileToQuadKey(16384 + 5, 16384 + 3, 15);
};

Cache& cache()
{
    static Cache c;
    return c;
}

void BM_TilePathCached(benchmark::State& state)
{
    TileLayer layer;
    TileTree tree(layer);
    const std::string& key = cache().key;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.getTilePath(key, 15));
}

void BM_TilePathCached_Baseline(benchmark::State& state)
{
    const std::string& key = cache().key;
    const char* install = getInstallDir();
    char path[512];
    for (auto _ : state) {
        std::snprintf(path, sizeof path, "%s/Data/Map/Servers/%s/%s/%d/%s.png", install, "Bing", "a", 15, key.c_str());
        benchmark::DoNotOptimize(std::filesystem::is_regular_file(path));
    }
}

// A 2D view of 640 x 480 pixels over the level-15 tile, its tree refined to level 19.
struct Scene {
    Scene()
    {
        cache();
        view.cullWidth = 640;
        view.cullHeight = 480;
        terrain.attachView(&view);
        int x = 0, y = 0, level = 0;
        TileMath::quadKeyToTile(cache().key, x, y, level);
        double lat = 0, lon = 0;
        TileMath::pixelToLatLong(std::int64_t{x} * 256 + 128, std::int64_t{y} * 256 + 128, 15, lat, lon);
        WCoord c(lat, lon, 0, 2);
        c.geoToFlat();
        terrain.centre = c;
        terrain.width = 1000;
        terrain.height = 750;
        terrain.minCorner = WCoord(c.x - 500, c.y - 375, 0, 0);
        terrain.maxCorner = WCoord(c.x + 500, c.y + 375, 0, 0);
        terrain.zoom = 0.64f;
        terrain.offsetX = 320;
        terrain.offsetY = 240;
        // Leaves of level 19 are about 70 pixels across: they are the drawn nodes.
        terrain.tiles.pixelThreshold = 100000;
        terrain.tiles.enable();
        terrain.tiles.refineToLevel(19);
        terrain.tiles.pixelThreshold = 100;
    }
    ~Scene() { terrain.tiles.clear(); }
    template <class Fn>
    void forEachNode(Fn&& fn, TileNode* n = nullptr)
    {
        n = n ? n : terrain.tiles.tree->root();
        fn(*n);
        for (auto& c : n->children)
            if (c)
                forEachNode(fn, c.get());
    }
    GlWindowView view{"tile bench"};
    TerrainRep terrain;
};

void BM_TileUpdate(benchmark::State& state)
{
    Scene scene;
    int nodes = 0;
    scene.forEachNode([&](TileNode&) { ++nodes; });
    for (auto _ : state)
        scene.terrain.tiles.update(1, kLayerUpdate);
    state.counters["nodes"] = nodes;
}

void BM_TileUpdate_Baseline(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        scene.forEachNode([&](TileNode& n) {
            for (const WCoord& c : n.corners)
                benchmark::DoNotOptimize(scene.terrain.toScreen(c));
        });
}

}  // namespace

BENCHMARK(BM_TilePathCached);
BENCHMARK(BM_TilePathCached_Baseline);
BENCHMARK(BM_TileUpdate);
BENCHMARK(BM_TileUpdate_Baseline);
