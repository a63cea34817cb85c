/*
 * Exercises a zero-filled table of rows through its sizes, its failures and its release. The size
 * checks use the default allocator, while the failure cases plug in one that counts blocks and can
 * refuse a chosen request. Its counters are static and so outlive each grid, which is why each
 * case sets them anew. The grid lives in an inner scope there, so the last live count also covers
 * the destructor.
 */
#include "foundation/Grid2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Elevation {
    float height;
    std::int16_t flags;
};

// Counts live blocks and fails the allocation with the given 1-based number.
struct CountingCalloc {
    static inline int calls = 0;
    static inline int failAt = 0;
    static inline int live = 0;
    static void* allocate(std::size_t n, std::size_t size)
    {
        // Counting before comparing makes the numbers 1-based, so failAt = 0 matches no call. A
        // refused request returns before live is raised.
        if (++calls == failAt)
            return nullptr;
        ++live;
        return std::calloc(n, size);
    }
    static void release(void* p)
    {
        // The count drops for a null pointer too, so the live checks come out at 0 only if the
        // grid releases exactly the blocks it was given.
        --live;
        std::free(p);
    }
    // Leaves live alone, because a grid may still hold blocks when the call numbering restarts.
    static void reset(int fail)
    {
        calls = 0;
        failAt = fail;
    }
};

bool allZero(const Grid2D<Elevation>& g)
{
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (g.table[r][c].height != 0.0f || g.table[r][c].flags != 0)
                return false;
    return true;
}

TEST(Grid2D, AllocSizes)
{
    struct Row {
        std::string name;
        int rows, columns, ok;
    };
    const std::vector<Row> rows = {
        {"3 by 4", 3, 4, 1},          {"1 by 1", 1, 1, 1},         {"no rows", 0, 5, 0},
        {"no columns", 5, 0, 0},      {"negative rows", -2, 4, 0}, {"negative columns", 4, -1, 0},
        {"both negative", -1, -1, 0},
    };
    for (const Row& r : rows) {
        Grid2D<Elevation> g;
        // Each size is asked of a grid already in use, so alloc has to drop the old table, and a
        // refused size must leave an empty grid, not the former one.
        ASSERT_EQ(g.alloc(10, 10), 1);
        g.table[9][9].height = 5.0f;
        EXPECT_EQ(g.alloc(r.rows, r.columns), r.ok) << r.name;
        if (r.ok) {
            EXPECT_EQ(g.rows, r.rows) << r.name;
            EXPECT_EQ(g.columns, r.columns) << r.name;
            EXPECT_TRUE(allZero(g)) << r.name;
        } else {
            EXPECT_EQ(g.rows, 0) << r.name;
            EXPECT_EQ(g.columns, 0) << r.name;
            EXPECT_EQ(g.table, nullptr) << r.name;
        }
    }
}

TEST(Grid2D, FreeOfEmptyGridAndPointerCells)
{
    Grid2D<int*> g;
    // Freeing a grid that was never allocated must do nothing harmful.
    g.free();
    EXPECT_EQ(g.rows, 0);
    EXPECT_EQ(g.table, nullptr);
    int target = 7;
    ASSERT_EQ(g.alloc(2, 3), 1);
    // Zero-filled cells read as null pointers, so a pointer grid needs no pass to clear it.
    EXPECT_EQ(g.table[1][2], nullptr);
    g.table[1][2] = &target;  // not owned: free must leave it alone
    g.free();
    EXPECT_EQ(target, 7);
}

TEST(Grid2D, FailedRowLeavesHalfBuiltGridThatFreeReleases)
{
    using G = Grid2D<Elevation, CountingCalloc>;
    struct Row {
        std::string name;
        int failAt;
        int rowsLeft;
        int rowsMade;
    };
    // Allocation 1 is the table, 2.. the rows.
    const std::vector<Row> cases = {
        {"table fails", 1, 0, 0},
        {"first row fails", 2, 4, 0},
        {"third row fails", 4, 4, 2},
    };
    for (const Row& c : cases) {
        CountingCalloc::live = 0;
        CountingCalloc::reset(c.failAt);
        {
            G g;
            EXPECT_EQ(g.alloc(4, 6), 0) << c.name;
            // When the table was made, rows keeps its full value although columns is 0, since free
            // needs it to walk the table.
            EXPECT_EQ(g.rows, c.rowsLeft) << c.name;
            EXPECT_EQ(g.columns, 0) << c.name;
            if (g.table) {
                // With failAt 4 the table is allocation 1 and rows 0 and 1 are allocations 2 and
                // 3, so rows 2 and 3 stay null. free then has three blocks to release.
                for (int r = 0; r < g.rows; ++r)
                    EXPECT_EQ(g.table[r] != nullptr, r < c.rowsMade) << c.name << " row " << r;
            }
            g.free();
            EXPECT_EQ(CountingCalloc::live, 0) << c.name;
            // The grid is usable again afterwards, and the destructor frees it.
            CountingCalloc::reset(0);
            EXPECT_EQ(g.alloc(2, 2), 1) << c.name;
        }
        EXPECT_EQ(CountingCalloc::live, 0) << c.name;
    }
}

TEST(Grid2D, SharedBlockHoldsEveryRowInTwoAllocations)
{
    using G = Grid2D<Elevation, CountingCalloc>;
    struct Row {
        std::string name;
        int rows, columns;
        int failAt;  // 1 the table, 2 the block, 0 none
        int ok;
    };
    const std::vector<Row> cases = {
        {"many short rows", 1000, 1, 0, 1}, {"3 by 4", 3, 4, 0, 1},      {"no rows", 0, 4, 0, 0},
        {"table fails", 3, 4, 1, 0},        {"block fails", 3, 4, 2, 0},
    };
    for (const Row& c : cases) {
        CountingCalloc::live = 0;
        {
            G g;
            CountingCalloc::reset(0);
            ASSERT_EQ(g.alloc(2, 2), 1) << c.name;  // a grid of row blocks before it goes
            // Restarts the numbering after the first grid was built, so 1 and 2 mean the table and
            // block of allocShared.
            CountingCalloc::reset(c.failAt);
            EXPECT_EQ(g.allocShared(c.rows, c.columns), c.ok) << c.name;
            if (c.ok) {
                // Two calls whatever the row count: 1000 rows through alloc would take 1001. The
                // live count of 2 also shows that the blocks of the earlier 2 by 2 grid are gone.
                EXPECT_EQ(CountingCalloc::calls, 2) << c.name;
                EXPECT_EQ(CountingCalloc::live, 2) << c.name;
                EXPECT_EQ(g.rows, c.rows) << c.name;
                EXPECT_EQ(g.columns, c.columns) << c.name;
                // Row after row in the one block, each zero-filled and its own.
                for (int r = 1; r < g.rows; ++r)
                    EXPECT_EQ(g.table[r], g.table[r - 1] + c.columns) << c.name << " row " << r;
                g.table[c.rows - 1][c.columns - 1].height = 3.0f;
                EXPECT_EQ(g.table[0][0].height, 0.0f) << c.name;
            } else {
                // Unlike a failed alloc, a failed allocShared leaves nothing behind to free, so
                // live is 0 at once.
                EXPECT_EQ(CountingCalloc::live, 0) << c.name;
                EXPECT_EQ(g.table, nullptr) << c.name;
                EXPECT_EQ(g.rows, 0) << c.name;
            }
            // A grid of row blocks may follow the shared one, and the destructor frees either.
            CountingCalloc::reset(0);
            // The switch back must release the shared block once, not row by row, or the final
            // live count would be off.
            EXPECT_EQ(g.alloc(3, 3), 1) << c.name;
        }
        EXPECT_EQ(CountingCalloc::live, 0) << c.name;
    }
}

}  // namespace
