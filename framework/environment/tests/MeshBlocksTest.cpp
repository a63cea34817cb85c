// The grid blocks kept for the next grid: a kept block comes back as a fresh one, what is
// kept never takes the process past the most grid memory it held at once, and the blocks
// go with the managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshBlocks.h"
#include "environment/MeshMgr.h"
#include "environment/MeshRep.h"

#include "foundation/AddressSanitizer.h"

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

// 160 x 128 cells of 1 m: every kind's block passes the megabyte from which blocks are kept.
MeshRep* grid(int kind, MeshMgr* manager = nullptr)
{
    auto* mesh = new MeshRep(WCoord(0, 128, 0, 0), WCoord(160, 0, 0, 0), manager);
    mesh->cellKind = kind;
    mesh->cellSize = 1;
    mesh->buildCells(1);
    mesh->firstCell();  // reached, so that its cells are written on a block of the pool
    return mesh;
}

// The block of a grid, any kind.
const unsigned char* blockOf(const MeshRep& mesh) { return reinterpret_cast<const unsigned char*>(mesh.firstCell()); }
std::size_t blockBytes(const MeshRep& mesh)
{
    const std::size_t cell = mesh.cellKind == kPathCells   ? sizeof(PathCell)
                             : mesh.cellKind == kListCells ? sizeof(ListCell)
                                                           : sizeof(DataCell);
    return cell * static_cast<std::size_t>(mesh.columns) * static_cast<std::size_t>(mesh.rows);
}

// A cell's links as places in the grid, its centre, and the bytes of its kind past the
// header; the owner is checked apart, the grids being two meshes.
struct CellImage {
    std::vector<std::ptrdiff_t> links;
    double x, y;
    std::vector<unsigned char> rest;
    bool operator==(const CellImage&) const = default;
};

std::vector<CellImage> imageOf(const MeshRep& mesh)
{
    const std::size_t size = blockBytes(mesh) / (static_cast<std::size_t>(mesh.columns) * mesh.rows);
    const unsigned char* base = blockOf(mesh);
    std::vector<CellImage> out;
    for (int col = 0; col < mesh.columns; ++col)
        for (int row = 0; row < mesh.rows; ++row) {
            const MeshCell* cell = mesh.getCell(col, row, 1);
            EXPECT_EQ(cell->mesh, &mesh);
            CellImage image{{}, cell->centreX, cell->centreY, {}};
            for (const MeshCell* link :
                 {cell->north.get(), cell->west.get(), cell->east.get(), cell->south.get(), cell->northWest.get(),
                  cell->southWest.get(), cell->southEast.get(), cell->northEast.get()})
                image.links.push_back(link ? reinterpret_cast<const unsigned char*>(link) - base : -1);
            const auto* bytes = reinterpret_cast<const unsigned char*>(cell);
            image.rest.assign(bytes + sizeof(MeshCell), bytes + size);
            out.push_back(image);
        }
    return out;
}

class MeshBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MeshBlocks::releaseKept();
        ASSERT_EQ(MeshBlocks::liveBytes(), 0u);
    }
    void TearDown() override { MeshBlocks::releaseKept(); }
};

}  // namespace

// A grid built on the block of a grid that went, every byte of it overwritten first, is the
// grid a fresh block gives: links, owner, centres and the zero fields of its kind.
TEST_F(MeshBlocksTest, AGridOnAKeptBlockIsTheGridOfAFreshOne)
{
    for (int kind : {kPathCells, kListCells, kDataCells}) {
        SCOPED_TRACE(kind);
        MeshRep* first = grid(kind);
        const std::vector<CellImage> fresh = imageOf(*first);
        const std::size_t bytes = blockBytes(*first);
        auto* block = const_cast<unsigned char*>(blockOf(*first));
        std::memset(block, 0xA5, bytes);
        delete first;
        EXPECT_EQ(MeshBlocks::keptBytes(), bytes);
#if defined(ORV_ASAN)
        // A pointer kept into the grid that went is reported, as into a freed one.
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), block);
#endif
        MeshRep* again = grid(kind);
        EXPECT_EQ(blockOf(*again), block);  // built on the kept block
#if defined(ORV_ASAN)
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr);
#endif
        EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
        EXPECT_TRUE(imageOf(*again) == fresh);
        delete again;
    }
}

// The blocks kept and in use, step by step: a request that no kept block fits gives back
// what would take the process past the most it held at once, a block under a megabyte is
// never kept, and every block handed out is zero-filled, a kept one at its old place.
TEST_F(MeshBlocksTest, WhatIsKeptNeverPassesTheMostHeldAtOnce)
{
    struct Step {
        const char* what;
        bool allocate;
        int slot;
        std::size_t bytes;  // to allocate
        std::size_t live, kept;
        int sameAs;  // the slot whose old block comes back, or -1
    };
    const std::vector<Step> steps = {
        {"a first block", true, 0, 2 * kMB, 2 * kMB, 0, -1},
        {"a second", true, 1, 2 * kMB, 4 * kMB, 0, -1},
        {"one goes, kept", false, 0, 0, 2 * kMB, 2 * kMB, -1},
        {"both kept", false, 1, 0, 0, 4 * kMB, -1},
        {"a size none fits, past the most held with them: both go", true, 2, 3 * kMB, 3 * kMB, 0, -1},
        {"it goes, kept", false, 2, 0, 0, 3 * kMB, -1},
        {"a size none fits, within the most held: the kept one stays", true, 3, kMB, kMB, 3 * kMB, -1},
        {"the kept size: its block", true, 4, 3 * kMB, 4 * kMB, 0, 2},
        {"a small block", true, 5, kMB / 2, 4 * kMB, 0, -1},
        {"the small block goes, not kept", false, 5, 0, 4 * kMB, 0, -1},
        {"kept", false, 3, 0, 3 * kMB, kMB, -1},
        {"kept too", false, 4, 0, 0, 4 * kMB, -1},
        {"a size that raises the most held: all go", true, 6, 5 * kMB, 5 * kMB, 0, -1},
        {"it goes, kept", false, 6, 0, 0, 5 * kMB, -1},
    };
    std::vector<unsigned char*> blocks(7, nullptr);
    std::vector<std::size_t> sizes(7, 0);
    std::vector<unsigned char*> old(7, nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.allocate) {
            blocks[s.slot] = static_cast<unsigned char*>(MeshBlocks::allocate(s.bytes / 8, 8));
            ASSERT_NE(blocks[s.slot], nullptr);
            sizes[s.slot] = s.bytes;
            std::size_t nonZero = 0;
            for (std::size_t i = 0; i < s.bytes; ++i)
                nonZero += blocks[s.slot][i] != 0;
            EXPECT_EQ(nonZero, 0u);
            if (s.sameAs >= 0) {
                EXPECT_EQ(blocks[s.slot], old[s.sameAs]);
            }
        } else {
            std::memset(blocks[s.slot], 0xA5, sizes[s.slot]);
            MeshBlocks::release(blocks[s.slot]);
            old[s.slot] = blocks[s.slot];
        }
        EXPECT_EQ(MeshBlocks::liveBytes(), s.live);
        EXPECT_EQ(MeshBlocks::keptBytes(), s.kept);
    }
    MeshBlocks::releaseKept();
    EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
    EXPECT_EQ(MeshBlocks::allocate(static_cast<std::size_t>(-1) / 4, 8), nullptr);  // count * size past the range
}

// Meshes of list and data cells hold one block of 64 bytes a cell each and nothing more; when
// they go and as many come back, as in a round trip of a file, the grids never hold more than
// the first meshes did: the blocks in use, the kept ones, and under the address sanitizer the
// shadow that bars the kept ones, for which some kept blocks give their pages up.
TEST_F(MeshBlocksTest, MeshesThatGoAndComeBackHoldNoMoreThanTheFirst)
{
    constexpr int kMeshes = 5;
    const std::size_t block = std::size_t{160} * 128 * 64;
    std::vector<MeshRep*> first;
    for (int i = 0; i < kMeshes; ++i) {
        first.push_back(grid(i % 2 ? kDataCells : kListCells));
        EXPECT_EQ(blockBytes(*first.back()), block);
    }
    const std::size_t most = MeshBlocks::liveBytes();
    EXPECT_EQ(most, kMeshes * block);
    EXPECT_EQ(MeshBlocks::heldBytes(), most);
    std::vector<const unsigned char*> blocks;
    for (MeshRep* mesh : first) {
        blocks.push_back(blockOf(*mesh));
        delete mesh;
        EXPECT_LE(MeshBlocks::heldBytes(), most);
    }
    EXPECT_EQ(MeshBlocks::keptBytes(), most);
#if defined(ORV_ASAN)
    EXPECT_LT(MeshBlocks::heldBytes(), most + most / 8);  // some kept blocks have no pages
    for (const unsigned char* at : blocks)
        EXPECT_EQ(__asan_region_is_poisoned(const_cast<unsigned char*>(at), block), at);
#else
    EXPECT_EQ(MeshBlocks::heldBytes(), most);
#endif
    std::vector<MeshRep*> again;
    for (int i = 0; i < kMeshes; ++i) {
        const int kind = i % 2 ? kListCells : kDataCells;  // each on a block of the other kind
        again.push_back(grid(kind));
        EXPECT_LE(MeshBlocks::heldBytes(), most);
        EXPECT_NE(std::find(blocks.begin(), blocks.end(), blockOf(*again.back())), blocks.end());
        const MeshCell* cell = again.back()->getCell(80, 64, 1);
        EXPECT_EQ(cell->mesh, again.back());
        EXPECT_EQ(cell->west->east.get(), cell);
        if (kind == kListCells)
            EXPECT_EQ(static_cast<const ListCell*>(cell)->items, nullptr);
        else
            EXPECT_EQ(static_cast<const DataCell*>(cell)->data, nullptr);
    }
    EXPECT_EQ(MeshBlocks::liveBytes(), most);
    EXPECT_EQ(MeshBlocks::heldBytes(), most);
    EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
    for (MeshRep* mesh : again)
        delete mesh;
}

// A second manager reading what the first wrote builds on the first's blocks once the first
// is cleared; a manager that goes gives the kept blocks back.
TEST_F(MeshBlocksTest, ASecondManagerBuildsOnTheFirstsBlocks)
{
    MeshMgr first;
    for (int kind : {kPathCells, kListCells, kDataCells})
        ASSERT_EQ(first.addMesh(grid(kind, &first)), 1);
    std::vector<const unsigned char*> blocks;
    first.forEachMesh([&blocks](MeshRep* mesh) { blocks.push_back(blockOf(*mesh)); });
    const std::string text = envtest::writeToString([&first](FILE* file) { first.writeRt(file); });
    first.clear();
    EXPECT_GT(MeshBlocks::keptBytes(), 3 * kMB);
    {
        MeshMgr second;
        envtest::MemoryStream in(text);
        ASSERT_EQ(second.readRt(in.get()), 1);
        std::vector<const unsigned char*> again;
        second.forEachMesh([&again](MeshRep* mesh) { again.push_back(blockOf(*mesh)); });
        // A list grid and a data grid of one size take as many bytes: either block fits either.
        std::sort(again.begin(), again.end());
        std::sort(blocks.begin(), blocks.end());
        EXPECT_EQ(again, blocks);
        EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
        EXPECT_EQ(envtest::writeToString([&second](FILE* file) { second.writeRt(file); }), text);
    }
    EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
    EXPECT_EQ(MeshBlocks::liveBytes(), 0u);
}

// Unwritten blocks: one that goes unwritten comes back to the next unwritten grid of its
// size, and only to such a grid; a block a grid wrote never comes back unwritten, and a
// block that a written one took the place of goes back as unwritten.
TEST_F(MeshBlocksTest, AnUnwrittenBlockComesBackOnlyUnwritten)
{
    const std::size_t bytes = 2 * kMB;
    auto unwritten = [bytes] {
        const MeshBlocks::Unwritten scope;
        return static_cast<unsigned char*>(MeshBlocks::allocate(bytes / 8, 8));
    };
    auto zero = [bytes](const unsigned char* block) {
        return std::all_of(block, block + bytes, [](unsigned char b) { return b == 0; });
    };

    unsigned char* first = unwritten();
    ASSERT_NE(first, nullptr);
    MeshBlocks::release(first);
    EXPECT_EQ(MeshBlocks::keptBytes(), 0u);  // no pages of its own
    unsigned char* again = unwritten();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(zero(again));

    // Written, it goes as a written block: an unwritten grid does not get it.
    unsigned char* written = static_cast<unsigned char*>(MeshBlocks::adopt(again, bytes));
    EXPECT_EQ(written, again);
    std::memset(written, 0xA5, bytes);
    MeshBlocks::release(written);
    EXPECT_EQ(MeshBlocks::keptBytes(), bytes);
    unsigned char* fresh = unwritten();
    EXPECT_NE(fresh, written);
    EXPECT_TRUE(zero(fresh));
    EXPECT_EQ(MeshBlocks::keptBytes(), bytes);

    // Written, it takes the kept block; the unwritten one is the next unwritten grid's.
    unsigned char* onKept = static_cast<unsigned char*>(MeshBlocks::adopt(fresh, bytes));
    EXPECT_EQ(onKept, written);
    EXPECT_TRUE(zero(onKept));
    EXPECT_EQ(MeshBlocks::keptBytes(), 0u);
    unsigned char* back = unwritten();
    EXPECT_EQ(back, fresh);
    EXPECT_TRUE(zero(back));

    // A block that goes in a NotKeeping scope is not handed out again.
    {
        const MeshBlocks::NotKeeping going;
        MeshBlocks::release(back);
    }
    unsigned char* last = unwritten();
    EXPECT_TRUE(zero(last));
    MeshBlocks::release(last);
    MeshBlocks::release(onKept);
    EXPECT_EQ(MeshBlocks::liveBytes(), 0u);
}
