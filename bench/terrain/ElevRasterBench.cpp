// The elevation layer's screen raster over a 640 x 480 window showing one 1201 x 1201
// grid, against the bare walk that indexes the grid's cells straight and stores one
// colour; and the relief shading of that grid against the same walk with one normal a
// cell. Both run at scenario start and on view changes, never per tick.
#include <benchmark/benchmark.h>

#include <cmath>

#include "terrain/TerrainRep.h"

namespace {

constexpr int kPosts = 1201;

TerrainRep& terrain()
{
    static TerrainRep* t = [] {
        auto* made = new TerrainRep;
        made->setSize(640, 480);
        made->elev.addGeneratedGrid(WCoord(0, 0, 0, 0), WCoord(640, 480, 0, 0), 640.0f / kPosts);
        ElevGrid& grid = *made->elev.grids.items[0];
        for (int i = 0; i < grid.cells.rows; ++i)
            for (int j = 0; j < grid.cells.columns; ++j)
                grid.cells.table[i][j].height = static_cast<std::int16_t>((7 * i + 3 * j) % 3000 - 500);
        made->elev.smoothColours = 1;
        made->elev.update(1, kLayerUpdate);
        return made;
    }();
    return *t;
}

void BM_ElevRaster(benchmark::State& state)
{
    ElevLayer& elev = terrain().elev;
    for (auto _ : state) {
        elev.rebuildRaster();
        benchmark::DoNotOptimize(elev.raster.table[0][0]);
    }
}

void BM_ElevRaster_Baseline(benchmark::State& state)
{
    ElevLayer& elev = terrain().elev;
    const ElevGrid& grid = *elev.grids.items[0];
    for (auto _ : state) {
        for (int i = 0; i < elev.raster.rows; ++i) {
            const int r = i * (grid.cells.rows - 1) / elev.raster.rows;
            for (int j = 0; j < elev.raster.columns; ++j) {
                const ElevCell& cell = grid.cells.table[r][j * (grid.cells.columns - 1) / elev.raster.columns];
                elev.raster.table[i][j] = ElevPixel{cell.shade, 0, 0, 0, cell.height};
            }
        }
        benchmark::DoNotOptimize(elev.raster.table[0][0]);
    }
}

void BM_ElevShade(benchmark::State& state)
{
    TerrainRep& t = terrain();
    ElevGrid& grid = *t.elev.grids.items[0];
    const float light[3] = {0, 0, 2000};
    for (auto _ : state) {
        grid.shade(1, light, 1, &t);
        benchmark::DoNotOptimize(grid.cells.table[1][1]);
    }
}

void BM_ElevShade_Baseline(benchmark::State& state)
{
    ElevGrid& grid = *terrain().elev.grids.items[0];
    for (auto _ : state) {
        for (int i = 0; i + 1 < grid.cells.rows; ++i) {
            for (int j = 0; j + 1 < grid.cells.columns; ++j) {
                // The normal's vertical part against a light straight above.
                const float dz = static_cast<float>(grid.cells.table[i + 1][j].height - grid.cells.table[i][j].height);
                const float v = std::acos(1.0f / std::sqrt(1.0f + dz * dz)) * 255 / 3.14159265f;
                grid.cells.table[i][j].shade = static_cast<std::uint8_t>(v < 255 ? v : 255);
            }
        }
        benchmark::DoNotOptimize(grid.cells.table[1][1]);
    }
}

}  // namespace

BENCHMARK(BM_ElevRaster);
BENCHMARK(BM_ElevRaster_Baseline);
BENCHMARK(BM_ElevShade);
BENCHMARK(BM_ElevShade_Baseline);
