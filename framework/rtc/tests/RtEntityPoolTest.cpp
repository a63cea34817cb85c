/*
 * Checks how slots of the shared entity pool are handed out, looked up and laid out in memory. The
 * search position, size and in-use flag live in the update block, so the tests steer the pool
 * through that block as well as through its own methods. allocSlot picks a slot, and the tests
 * then mark its record as taken themselves.
 */
#include "RtFixture.h"
#include "rtc/RtEntityPool.h"

namespace {

class PoolTest : public RtFixture {};

TEST_F(PoolTest, AllocatesCyclicallyAndRunsOutOnce)
{
    RtEntityPool pool;
    ASSERT_EQ(pool.create(upd, 500), 1);
    EXPECT_EQ(pool.key(), base + 100);
    EXPECT_EQ(upd.poolSize(), 500);
    for (int i = 0; i < 500; ++i) {
        const int s = pool.allocSlot();
        ASSERT_EQ(s, i);
        PoolEntityRecord(pool.base() + s * PoolEntityRecord::kSize).setFree(false);
    }
    // A full pool answers -1 on every call but writes its warning only once.
    EXPECT_EQ(pool.allocSlot(), -1);
    EXPECT_EQ(pool.allocSlot(), -1);
    EXPECT_EQ(count(logText(), "Increase Runtime Entity Pool!!\n"), 1);
    pool.freeAll();
    EXPECT_EQ(upd.poolNext(), 0);
    EXPECT_EQ(pool.allocSlot(), 0);
}

TEST_F(PoolTest, FreedSlotWaitsUntilTheSearchWraps)
{
    RtEntityPool pool;
    ASSERT_EQ(pool.create(upd, 20), 1);
    for (int i = 0; i < 20; ++i)
        PoolEntityRecord(pool.base() + i * PoolEntityRecord::kSize).setFree(i >= 10);
    // Slots 0 to 9 are taken and the search starts at 10. Slot 3, freed behind that position, is
    // reached only after 19, when the search wraps.
    upd.setPoolNext(10);
    PoolEntityRecord(pool.base() + 3 * PoolEntityRecord::kSize).setFree(true);
    for (int want = 10; want < 20; ++want) {
        ASSERT_EQ(pool.allocSlot(), want);
        PoolEntityRecord(pool.base() + want * PoolEntityRecord::kSize).setFree(false);
    }
    EXPECT_EQ(pool.allocSlot(), 3);
}

TEST_F(PoolTest, SlotNeedsPoolInUseAndARange)
{
    RtEntityPool pool;
    ASSERT_EQ(pool.create(upd, 8), 1);
    EXPECT_EQ(pool.slot(0), nullptr);
    upd.setPoolInUse(1);
    EXPECT_NE(pool.slot(7), nullptr);
    EXPECT_EQ(pool.slot(8), nullptr);
    EXPECT_EQ(pool.slot(-1), nullptr);
    upd.setPoolSize(1 << 30);  // whatever the GUI writes, never past the mapping
    EXPECT_EQ(pool.slot(8), nullptr);
}

TEST_F(PoolTest, RecordFieldsSitAtTheirOffsets)
{
    unsigned char rec[PoolEntityRecord::kSize] = {};
    PoolEntityRecord s(rec);
    s.setId(0x01020304);
    s.setPoolIndex(-1);
    s.setX(1.0);
    s.setY(-2.0);
    s.setZ(3.0f);
    // The low byte of 0x01020304 comes first, so this expects little-endian storage.
    EXPECT_EQ(rec[0], 4);
    EXPECT_EQ(rec[8], 0xff);
    // Offset 60 is not a multiple of eight, so the double is read through shm::load.
    EXPECT_EQ(shm::load<double>(rec, 60), 1.0);
    EXPECT_EQ(shm::load<double>(rec, 68), -2.0);
    EXPECT_EQ(shm::load<float>(rec, 76), 3.0f);
}

}  // namespace
