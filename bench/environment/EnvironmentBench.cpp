// The environment queries against the arithmetic they are made of: an area's wind over
// n points against a loop over a contiguous float array of the same points and
// distance (the ratio stays flat in n), the cell under a point against the bare index
// arithmetic, the obstacle cost of a cell against the same recursion over an index grid
// (each level multiplies the work by eight), and the slope marking of a 500 x 500 mesh
// against as many altitude calls to the same constant terrain. None of them allocates,
// but the building of a grid at the cell limit, measured against zero-filling as many
// cells and storing their header fields. The runtime section of a path mesh at the cell
// limit, written and read through memory streams, against formatting and parsing as
// many cell lines in a bare buffer; and the read of such a section whose cells are all
// zero. The grid builds and the read report the heap bytes a built mesh holds per cell
// ("bytes_per_cell").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "environment/MeshBlocks.h"
#include "environment/MeshMgr.h"
#include "environment/ReadLimits.h"
#include "environment/WindMgr.h"

namespace {

// What the heap holds in blocks given out, small and mapped, but the grid blocks kept for
// the next grid, which no cell holds.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) - static_cast<double>(MeshBlocks::keptBytes());
}

// Flat ground at 12 m: every altitude query is one virtual call.
class ConstantTerrain : public TerrainLink {
public:
    void setOwners(Database*, ScnRep*) override {}
    int load(FILE*, int) override { return 1; }
    void save(FILE*) override {}
    int readReference(FILE*, int) override { return 1; }
    void resetAfterLoad() override {}
    void clearLayers() override {}
    TerrainLink* clone() override { return nullptr; }
    void setSize(int, int) override {}
    void updateLayers(int) override {}
    void setScaleFactor(float) override {}
    float getScale() override { return 1; }
    TerrainViewValues viewValues() const override { return {}; }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord&) override { return 12; }
    // Out of line, as a terrain's query is: the baseline pays a real call too.
    [[gnu::noinline]] float getAltitudeAt(float, float) override { return 12; }
    void clipModels(const WCoord&, const WCoord&) override {}
    void restoreModels() override {}
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        return Coord3D{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    Coord2D toScreen(double x, double y) override { return Coord2D{static_cast<float>(x), static_cast<float>(y)}; }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        *sx = static_cast<float>(x);
        *sy = static_cast<float>(y);
    }
    float screenX(double x) override { return static_cast<float>(x); }
    WCoord screenToWorld(int sx, int sy, int) override { return WCoord(sx, sy, 0, 0); }
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        *x = sx;
        *y = sy;
    }
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

// An area of one layer, 1000 columns of n / 1000 rows, 10 m apart.
struct AreaOf {
    explicit AreaOf(int n)
    {
        area = manager.newArea(WCoord(0, 0, 0, 0), 10000, static_cast<float>(n / 100));
        area->cellSize = 10;
        area->layerStep = 1000;
        area->buildLayers();
    }
    WindMgr manager;
    WindArea* area = nullptr;
};

const WCoord kQuery(5003, 47, 480, 0);

void BM_AreaWindAt(benchmark::State& state)
{
    AreaOf a(static_cast<int>(state.range(0)));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.area->windAt(kQuery));
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * a.area->pointCount());
}

void BM_AreaWindAt_Baseline(benchmark::State& state)
{
    AreaOf a(static_cast<int>(state.range(0)));
    std::vector<float> xyz;
    a.area->forEachPoint([&](WindPoint* p) {
        xyz.push_back(static_cast<float>(p->position.x));
        xyz.push_back(static_cast<float>(p->position.y));
        xyz.push_back(static_cast<float>(p->position.z));
    });
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        double best = 1000000000;
        size_t at = 0;
        for (size_t i = 0; i < xyz.size(); i += 3) {
            const double dx = kQuery.x - xyz[i], dy = kQuery.y - xyz[i + 1], dz = kQuery.z - xyz[i + 2];
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d < best) {
                best = d;
                at = i;
            }
        }
        benchmark::DoNotOptimize(at);
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xyz.size() / 3));
}

// A 500 x 500 path mesh of 4 m cells, on the constant terrain.
struct PathMesh {
    PathMesh()
    {
        scenario.terrain = &terrain;
        manager.scenario = &scenario;
        mesh = new MeshRep(WCoord(0, 2000, 0, 0), WCoord(2000, 0, 0, 0), &manager);
        mesh->cellSize = 4;
        mesh->buildCells(1);
        mesh->walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
        for (int c = 100; c < 400; ++c)
            static_cast<PathCell*>(mesh->getCell(c, 250, 1))->state = kCellBlocked;
        manager.addMesh(mesh);
    }
    ~PathMesh()
    {
        manager.clear();
        scenario.terrain = nullptr;
    }
    ConstantTerrain terrain;
    ScnRep scenario;
    MeshMgr manager;
    MeshRep* mesh = nullptr;
};

PathMesh& pathMesh()
{
    static PathMesh* made = new PathMesh;
    return *made;
}

void BM_CellAt(benchmark::State& state)
{
    MeshRep* mesh = pathMesh().mesh;
    double x = 0.5;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh->cellAt(x, 1999.5 - x * 0.5, 1));
        x = x < 1990 ? x + 3.7 : 0.5;
    }
    bench::reportAllocs(state, start);
}

void BM_CellAt_Baseline(benchmark::State& state)
{
    MeshRep* mesh = pathMesh().mesh;
    PathCell** table = mesh->pathGrid().table;
    const double x0 = mesh->corner1.x, y0 = mesh->corner1.y, x1 = mesh->corner2.x, y1 = mesh->corner2.y;
    const int columns = mesh->columns, rows = mesh->rows;
    // The steps as the mesh knows them, not as constants the compiler could fold.
    volatile double steps[2] = {(x1 - x0) / columns, (y0 - y1) / rows};
    const double cw = steps[0], ch = steps[1];
    double x = 0.5;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        const double y = 1999.5 - x * 0.5;
        PathCell* cell = nullptr;
        if (x0 <= x && x <= x1 && y1 <= y && y <= y0) {
            const int c = static_cast<int>((x - x0) / cw), r = static_cast<int>((y0 - y) / ch);
            if (c < columns && r < rows)
                cell = &table[c][r];
        }
        benchmark::DoNotOptimize(cell);
        x = x < 1990 ? x + 3.7 : 0.5;
    }
    bench::reportAllocs(state, start);
}

void BM_ObstacleCost(benchmark::State& state)
{
    MeshRep* mesh = pathMesh().mesh;
    const MeshCell* cell = mesh->getCell(250, 249, 1);
    const auto depth = static_cast<float>(state.range(0));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->obstacleCost(cell, depth, 1));
    bench::reportAllocs(state, start);
}

// The same recursion over column and row numbers of a plain state grid.
float indexCost(const std::vector<int>& states, int columns, int rows, int c, int r, float depth, float factor)
{
    const int s = states[static_cast<size_t>(c) * rows + r];
    float value = (s == 2 || s == 4) ? factor * 1000 : 10;
    int count = 1;
    if (depth > 0) {
        static const int kDc[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static const int kDr[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        for (int i = 0; i < 8; ++i) {
            const int nc = c + kDc[i], nr = r + kDr[i];
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows)
                continue;
            value += indexCost(states, columns, rows, nc, nr, depth - 1, factor / 1.5f);
            ++count;
        }
    }
    return value / count;
}

void BM_ObstacleCost_Baseline(benchmark::State& state)
{
    MeshRep* mesh = pathMesh().mesh;
    std::vector<int> states(static_cast<size_t>(mesh->columns) * mesh->rows);
    for (int c = 0; c < mesh->columns; ++c)
        for (int r = 0; r < mesh->rows; ++r)
            states[static_cast<size_t>(c) * mesh->rows + r] = static_cast<PathCell*>(mesh->getCell(c, r, 1))->state;
    const auto depth = static_cast<float>(state.range(0));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(indexCost(states, mesh->columns, mesh->rows, 250, 249, depth, 1));
    bench::reportAllocs(state, start);
}

void BM_MarkSlopes(benchmark::State& state)
{
    MeshRep* mesh = pathMesh().mesh;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        mesh->markSlopes();
    bench::reportAllocs(state, start);
}

// As many altitude calls as markSlopes makes: one per cell of each row and column.
void BM_MarkSlopes_Baseline(benchmark::State& state)
{
    PathMesh& p = pathMesh();
    TerrainLink* terrain = &p.terrain;
    benchmark::DoNotOptimize(terrain);
    const int calls = 2 * p.mesh->columns * p.mesh->rows;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < calls; ++i)
            sum += terrain->getAltitudeAt(static_cast<float>(i), 1);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}

// A list mesh at the cell limit, wide (1,048,576 x 1) or square (1024 x 1024), built from
// its sizes as a reader does: the cells allocated, linked and centred. Fresh: the grid
// before goes back to the system, as the first grid of its size in a process takes new
// memory. Kept: the block of the grid before is kept and built again, as a manager reading
// a file again or a second manager reading what the first wrote builds it.
void buildCells(benchmark::State& state, bool fresh)
{
    const double w = static_cast<double>(state.range(0)), h = static_cast<double>(kMeshCellLimit) / w;
    MeshRep mesh(WCoord(0, h, 0, 0), WCoord(w, 0, 0, 0), nullptr);
    mesh.cellKind = kListCells;
    mesh.cellSize = 1;
    MeshBlocks::releaseKept();
    const double empty = heapBytes();
    for (auto _ : state) {
        if (fresh) {
            mesh.clear();
            MeshBlocks::releaseKept();
        }
        benchmark::DoNotOptimize(mesh.buildCells(1));
        benchmark::DoNotOptimize(mesh.firstCell());
    }
    state.counters["bytes_per_cell"] = (heapBytes() - empty) / kMeshCellLimit;
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
    mesh.clear();
    MeshBlocks::releaseKept();
}

void BM_BuildCells(benchmark::State& state) { buildCells(state, true); }
void BM_BuildCellsKept(benchmark::State& state) { buildCells(state, false); }

// As many zero-filled cells in one block, each with its owner, its four side links and
// its centre stored.
void BM_BuildCells_Baseline(benchmark::State& state)
{
    const std::size_t cells = kMeshCellLimit;
    for (auto _ : state) {
        auto* block = static_cast<ListCell*>(std::calloc(cells, sizeof(ListCell)));
        for (std::size_t i = 0; i < cells; ++i) {
            ListCell& cell = block[i];
            cell.mesh = nullptr;
            cell.north = cell.south = cell.west = cell.east = &cell;
            cell.centreX = cell.centreY = static_cast<double>(i);
        }
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells));
}

// A manager holding one path mesh of 1024 x 1024 cells whose states and weights vary,
// so that the cell lines are of several lengths.
struct LimitPathMesh {
    LimitPathMesh()
    {
        MeshRep* mesh = new MeshRep(WCoord(0, 1024, 0, 0), WCoord(1024, 0, 0, 0), &manager);
        mesh->cellSize = 1;
        mesh->buildCells(1);
        int n = 0;
        mesh->walk([&n](MeshCell* cell) {
            auto* path = static_cast<PathCell*>(cell);
            path->state = n % 7 == 0 ? kCellMargin : kCellFree;
            path->weight = static_cast<int16_t>(10 + n % 1000);
            ++n;
        });
        manager.addMesh(mesh);
    }
    ~LimitPathMesh() { manager.clear(); }
    MeshMgr manager;
};

LimitPathMesh& limitPathMesh()
{
    static LimitPathMesh* made = new LimitPathMesh;
    return *made;
}

// The runtime section a manager writes.
std::string sectionText(MeshMgr& manager)
{
    char* bytes = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&bytes, &size);
    manager.writeRt(out);
    std::fclose(out);
    std::string made(bytes, size);
    std::free(bytes);
    return made;
}

// The section text of the mesh above, written once.
const std::string& limitPathText()
{
    static const std::string text = sectionText(limitPathMesh().manager);
    return text;
}

void BM_MeshWriteRt(benchmark::State& state)
{
    LimitPathMesh& m = limitPathMesh();
    std::string buffer(limitPathText().size() + 1, '\0');
    for (auto _ : state) {
        FILE* out = fmemopen(buffer.data(), buffer.size(), "w");
        m.manager.writeRt(out);
        std::fclose(out);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(limitPathText().size()));
}

// The cell lines alone, formatted into a bare buffer.
void BM_MeshWriteRt_Baseline(benchmark::State& state)
{
    std::string buffer(limitPathText().size() + 1, '\0');
    for (auto _ : state) {
        char* p = buffer.data();
        for (int n = 0; n < kMeshCellLimit; ++n) {
            p = std::to_chars(p, p + 16, n % 7 == 0 ? kCellMargin : kCellFree).ptr;
            *p++ = '\t';
            p = std::to_chars(p, p + 16, 10 + n % 1000).ptr;
            *p++ = '\n';
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
}

void BM_MeshReadRt(benchmark::State& state)
{
    std::string text = limitPathText();
    MeshMgr manager;
    const double empty = heapBytes();
    for (auto _ : state) {
        FILE* in = fmemopen(text.data(), text.size(), "r");
        benchmark::DoNotOptimize(manager.readRt(in));
        std::fclose(in);
    }
    state.counters["bytes_per_cell"] = (heapBytes() - empty) / kMeshCellLimit;
    manager.clear();
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The section of a path mesh at the cell limit whose cells are all zero, as a file of an
// old version leaves them and writes them again: a million lines "0\t0", which leave the
// grid's cells unwritten.
void BM_MeshReadRtZeros(benchmark::State& state)
{
    static const std::string text = [] {
        MeshMgr source;
        MeshRep* mesh = new MeshRep(WCoord(0, 1024, 0, 0), WCoord(1024, 0, 0, 0), &source);
        mesh->cellSize = 1;
        mesh->buildCells(1);
        source.addMesh(mesh);
        return sectionText(source);
    }();
    std::string copy = text;
    MeshMgr manager;
    for (auto _ : state) {
        FILE* in = fmemopen(copy.data(), copy.size(), "r");
        benchmark::DoNotOptimize(manager.readRt(in));
        std::fclose(in);
    }
    manager.clear();
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The cell lines alone parsed from the text into as many cells, with the building of
// the grid the read makes.
void BM_MeshReadRt_Baseline(benchmark::State& state)
{
    const std::string& text = limitPathText();
    // The cells are the last lines, each list's count but the first behind them.
    const char* cells = text.data() + text.size() - 1;
    for (int64_t lines = 0; lines <= kMeshCellLimit + 2; cells--)
        if (*cells == '\n')
            ++lines;
    cells += 2;
    MeshRep mesh(WCoord(0, 1024, 0, 0), WCoord(1024, 0, 0, 0), nullptr);
    mesh.cellSize = 1;
    for (auto _ : state) {
        mesh.buildCells(1);
        const char* p = cells;
        const char* end = text.data() + text.size();
        PathCell* const* table = mesh.pathGrid().table;
        for (int col = 0; col < 1024; ++col)
            for (int row = 0; row < 1024; ++row) {
                PathCell& cell = table[col][row];
                p = std::from_chars(p, end, cell.state).ptr + 1;
                p = std::from_chars(p, end, cell.weight).ptr + 1;
            }
        benchmark::DoNotOptimize(mesh.firstCell());
    }
    state.SetItemsProcessed(state.iterations() * kMeshCellLimit);
}

BENCHMARK(BM_AreaWindAt)->RangeMultiplier(10)->Range(10000, 1000000);
BENCHMARK(BM_AreaWindAt_Baseline)->RangeMultiplier(10)->Range(10000, 1000000);
BENCHMARK(BM_CellAt);
BENCHMARK(BM_CellAt_Baseline);
BENCHMARK(BM_ObstacleCost)->DenseRange(2, 4);
BENCHMARK(BM_ObstacleCost_Baseline)->DenseRange(2, 4);
BENCHMARK(BM_MarkSlopes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkSlopes_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCells)->Arg(1024)->Arg(kMeshCellLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCellsKept)->Arg(1024)->Arg(kMeshCellLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCells_Baseline)->Arg(1024)->Arg(kMeshCellLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshWriteRt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshWriteRt_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshReadRt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshReadRt_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshReadRtZeros)->Unit(benchmark::kMillisecond);

}  // namespace
