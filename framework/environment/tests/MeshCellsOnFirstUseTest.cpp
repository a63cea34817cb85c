// A grid's cells are written when something first reaches them: a file of eight meshes at
// the cell limit reads, writes and reads again without a cell written, and a mesh whose
// cells are written late, after its corners moved or through a copy, answers every query as
// a mesh whose cells were written at once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "dbmodel/Root.h"
#include "environment/MeshBlocks.h"
#include "environment/MeshMgr.h"
#include "environment/MeshRep.h"
#include "environment/ReadLimits.h"

namespace {

using envtest::MemoryStream;

std::size_t cellBytes(int kind)
{
    return kind == kPathCells ? sizeof(PathCell) : kind == kListCells ? sizeof(ListCell) : sizeof(DataCell);
}

std::size_t blockBytes(const MeshRep& mesh)
{
    return cellBytes(mesh.cellKind) * static_cast<std::size_t>(mesh.columns) * static_cast<std::size_t>(mesh.rows);
}

// The places of a mesh's cells in its block, -1 for none.
struct Places {
    explicit Places(const MeshRep& m)
        : mesh(m), first(reinterpret_cast<const char*>(m.getCell(0, 0, 1))),
          size(static_cast<long long>(cellBytes(m.cellKind)))
    {}
    long long operator()(const MeshCell* cell) const
    {
        return cell ? (reinterpret_cast<const char*>(cell) - first) / size : -1;
    }
    const MeshRep& mesh;
    const char* first;
    long long size;
};

std::vector<long long> walkOf(const MeshRep& mesh)
{
    const Places placeOf(mesh);
    std::vector<long long> out;
    mesh.walk([&](const MeshCell* cell) { out.push_back(placeOf(cell)); });
    return out;
}

// The cells under points in, on and around the rectangle: strict, not strict, nearest border.
std::vector<long long> lookupsOf(const MeshRep& mesh)
{
    const Places placeOf(mesh);
    std::vector<long long> out;
    const double x0 = mesh.corner1.x, y0 = mesh.corner1.y, x1 = mesh.corner2.x, y1 = mesh.corner2.y;
    for (int i = -2; i <= 22; ++i)
        for (int j = -2; j <= 22; ++j) {
            const double x = x0 + (x1 - x0) * i / 20.0, y = y1 + (y0 - y1) * j / 20.0 + 0.25 * i;
            out.push_back(placeOf(mesh.cellAt(x, y, 1)));
            out.push_back(placeOf(mesh.cellAt(x, y, 0)));
            out.push_back(placeOf(mesh.borderCell(x, y)));
        }
    for (int col : {-1, 0, mesh.columns / 3, mesh.columns - 1, mesh.columns})
        for (int row : {-1, 0, mesh.rows / 2, mesh.rows - 1, mesh.rows})
            out.push_back(placeOf(mesh.getCell(col, row, 1)));
    return out;
}

void expectSameAnswers(const MeshRep& late, const MeshRep& early)
{
    ASSERT_EQ(late.hasCells(), early.hasCells());
    ASSERT_EQ(late.columns, early.columns);
    ASSERT_EQ(late.rows, early.rows);
    const Places lateAt(late), earlyAt(early);
    EXPECT_EQ(lateAt(late.firstCell()), 0);
    EXPECT_EQ(lateAt(late.lastCell()), earlyAt(early.lastCell()));
    // Links are distances within the block, so two equal grids hold the same bytes in every
    // cell but the owner: links, centre and the fields of the kind (and so walk alike).
    const auto* a = reinterpret_cast<const unsigned char*>(late.firstCell());
    const auto* b = reinterpret_cast<const unsigned char*>(early.firstCell());
    const std::size_t size = cellBytes(late.cellKind), owner = offsetof(MeshCell, mesh);
    const std::size_t rest = owner + sizeof(MeshRep*);
    int differing = 0;
    for (long long i = 0; i < static_cast<long long>(late.columns) * late.rows; ++i, a += size, b += size)
        if ((std::memcmp(a, b, owner) != 0 || std::memcmp(a + rest, b + rest, size - rest) != 0 ||
             reinterpret_cast<const MeshCell*>(a)->mesh != &late ||
             reinterpret_cast<const MeshCell*>(b)->mesh != &early) &&
            ++differing <= 3)
            ADD_FAILURE() << "cell " << i / late.rows << ", " << i % late.rows;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(lookupsOf(late), lookupsOf(early));
}

std::string fileText(MeshMgr& manager)
{
    return envtest::writeToString([&](FILE* file) {
        std::fprintf(file, "%d\n", kDbFormatVersion);
        manager.write(file);
    });
}

void readText(MeshMgr& manager, const std::string& text)
{
    MemoryStream in(text);
    ASSERT_EQ(manager.readStream(in.get()), 1);
}

// A mesh of the same corners, kind and sizes whose cells are written at once.
MeshRep* writtenAtOnce(const MeshRep& like)
{
    auto* mesh = new MeshRep(like.corner1, like.corner2, nullptr);
    mesh->cellKind = like.cellKind;
    mesh->cellSize = like.cellSize;
    mesh->width = like.width;
    mesh->height = like.height;
    mesh->buildCells(1);
    mesh->firstCell();
    return mesh;
}

class MeshCellsOnFirstUse : public ::testing::Test {
protected:
    void SetUp() override { MeshBlocks::releaseKept(); }
    void TearDown() override { MeshBlocks::releaseKept(); }
};

}  // namespace

// Eight list and data meshes of a million cells each: read, linked, cleared, written and read
// again, no grid block is written (their pages are never touched), and each answers as a
// mesh written at once, its cells written only after its corners moved.
TEST_F(MeshCellsOnFirstUse, EightLimitMeshesMakeARoundTripWithoutTheirCells)
{
    const std::string text = envtest::readAll(envtest::fixturePath("mesh_limit_8.msh"));
    MeshMgr first;
    readText(first, text);
    ASSERT_EQ(first.meshCount(), 8);
    first.relinkAll();
    first.clearAllCellData();
    const std::string once = fileText(first);
    EXPECT_EQ(once, text);
    first.clear();
    MeshMgr again;
    readText(again, once);
    EXPECT_EQ(fileText(again), text);
    EXPECT_EQ(MeshBlocks::liveBytes(), 0u);

    std::vector<MeshRep*> meshes;
    again.forEachMesh([&](MeshRep* mesh) { meshes.push_back(mesh); });
    for (MeshRep* mesh : meshes) {
        SCOPED_TRACE(mesh->getName());
        ASSERT_TRUE(mesh->hasCells());
        EXPECT_EQ(static_cast<long long>(mesh->columns) * mesh->rows, kMeshCellLimit);
        MeshRep* early = writtenAtOnce(*mesh);
        EXPECT_EQ(MeshBlocks::liveBytes(), blockBytes(*early));
        early->moveCornersBy(3.5, -2.25);
        mesh->moveCornersBy(3.5, -2.25);
        expectSameAnswers(*mesh, *early);
        EXPECT_EQ(MeshBlocks::liveBytes(), 2 * blockBytes(*early));  // this mesh's grid alone
        delete early;
        again.removeMesh(mesh);
    }
}

// Path meshes of 160 x 128 cells (a block past the megabyte from which blocks are followed):
// cell lines of zeros, or none in an old file, leave the cells unwritten through a round trip
// and a copy; the first other line writes them. Each mesh and its copy, written late, answer
// as a mesh and copy written at once and given the same states.
TEST_F(MeshCellsOnFirstUse, PathCellsAreWrittenAtTheirFirstLineThatIsNotZero)
{
    constexpr int kColumns = 160, kRows = 128;
    using Value = std::function<int(int col, int row)>;  // state * 100000 + weight
    struct Case {
        const char* what;
        bool oldFile;  // version 200: no cell lines
        Value value;
        bool written;
    };
    const std::vector<Case> cases = {
        {"an old file without cell lines", true, [](int, int) { return 0; }, false},
        {"cell lines of zeros", false, [](int, int) { return 0; }, false},
        {"zeros, then a blocked cell in the last row", false,
         [](int col, int row) { return col == 40 && row == kRows - 1 ? 4 * 100000 + 10 : 0; }, true},
        {"states and weights from the first line", false,
         [](int col, int row) {
             const int n = col * 7 + row * 13;
             return (n % 5 == 0 ? 4 : n % 3) * 100000 + n % 50;
         },
         true},
    };
    const WCoord topLeft(10, kRows, 0, 0), bottomRight(10 + kColumns, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshBlocks::releaseKept();
        std::string text;
        if (c.oldFile) {
            text = envtest::readAll(envtest::fixturePath("legacy/mesh_200.msh"));
            const std::string sizes = "1\t40.000000\t30.000000\t10.000000";
            ASSERT_NE(text.find(sizes), std::string::npos);
            text.replace(text.find(sizes), sizes.size(), "1\t160.000000\t128.000000\t1.000000");
        } else {
            MeshMgr source;
            MeshRep* mesh = source.newMesh(topLeft, bottomRight);
            mesh->cellSize = 1;
            mesh->buildCells(1);
            for (int col = 0; col < kColumns; ++col)
                for (int row = 0; row < kRows; ++row) {
                    PathCell& cell = mesh->pathGrid().table[col][row];
                    cell.state = c.value(col, row) / 100000;
                    cell.weight = static_cast<int16_t>(c.value(col, row) % 100000);
                }
            ASSERT_EQ(source.addMesh(mesh), 1);
            text = fileText(source);
        }
        MeshBlocks::releaseKept();
        MeshMgr late;
        readText(late, text);
        ASSERT_EQ(late.pathMeshes.count, 1);
        MeshRep* mesh = late.pathMeshes.items[0];
        const std::size_t block = blockBytes(*mesh);
        EXPECT_EQ(MeshBlocks::liveBytes(), c.written ? block : 0);
        late.relinkAll();
        const std::string once = fileText(late);
        {
            MeshMgr back;
            readText(back, once);
            EXPECT_EQ(fileText(back), once);
            EXPECT_EQ(MeshBlocks::liveBytes(), c.written ? 2 * block : 0);
        }
        MeshBlocks::releaseKept();

        MeshRep* early = writtenAtOnce(*mesh);
        for (int col = 0; col < kColumns; ++col)
            for (int row = 0; row < kRows; ++row) {
                auto* cell = static_cast<PathCell*>(early->getCell(col, row, 1));
                cell->state = c.value(col, row) / 100000;
                cell->weight = static_cast<int16_t>(c.value(col, row) % 100000);
            }
        early->updateLinks();
        // Moved before the copies, which take the cells' centres and not the corners', and
        // moved again after.
        mesh->moveCornersBy(-1.5, 0.75);
        early->moveCornersBy(-1.5, 0.75);
        const std::size_t live = MeshBlocks::liveBytes();
        auto* lateCopy = static_cast<MeshRep*>(mesh->clone());
        EXPECT_EQ(MeshBlocks::liveBytes(), live + (c.written ? block : 0));
        auto* earlyCopy = static_cast<MeshRep*>(early->clone());
        for (MeshRep* m : {mesh, early, lateCopy, earlyCopy})
            m->moveCornersBy(4, -2);
        expectSameAnswers(*mesh, *early);
        expectSameAnswers(*lateCopy, *earlyCopy);
        EXPECT_EQ(walkOf(*mesh), walkOf(*early));
        EXPECT_EQ(walkOf(*lateCopy), walkOf(*earlyCopy));
        for (MeshRep* m : {early, lateCopy, earlyCopy})
            delete m;
    }
}
