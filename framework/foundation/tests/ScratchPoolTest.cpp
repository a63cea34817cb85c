/*
 * Exercises the rotating pool of scratch strings: the order in which slots are handed out, reuse
 * or replacement of a slot's buffer, locks, the heap list used while the pool is busy, and
 * release. The pool is shared by the whole process, so the fixture empties it before and after a
 * test. Slot numbers in the assertions are counted from that release: the first request lands on
 * slot 0, and kScratchSlots requests without locks bring the rotation back to it. Several writes
 * fill a buffer to its last byte and assert nothing, because ASan judges them.
 */
#include "foundation/ScratchPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/StringSplit.h"

namespace {

// Read before any test touches the pool.
const int g_indexAtStart = strPoolIndex();

// Takes every slot once, so the next request lands on the slot the first one took.
void turnOnce(int len)
{
    // The pool keeps the buffers, so the pointers can be dropped; what counts is how far the
    // rotation moves.
    for (int i = 0; i < kScratchSlots; ++i)
        strGetNew(len);
}

class ScratchPoolTest : public ::testing::Test {
protected:
    void SetUp() override { strReleaseScratch(); }
    void TearDown() override
    {
        // This runs even when a failed assertion ended the test early. A busy flag left set would
        // send the next test's requests to the heap list instead of the slots.
        strUnlockAll();
        strPoolSetBusy(0);
        strReleaseScratch();
    }
};

// The constant is filled during static initialisation, before main starts any test, so the order
// of the tests does not matter. An unused pool shows -1, while strReleaseAll leaves the index at
// 0.
TEST(ScratchPoolFresh, IndexStartsUninitialised) { EXPECT_EQ(g_indexAtStart, -1); }

TEST_F(ScratchPoolTest, FirstRequestTakesSlotZeroAndTheRotationComesBack)
{
    char* first = strGetNew(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(strPoolSlotOf(first), 0);
    EXPECT_STREQ(first, "");
    // The index names the next slot to try, not the one just handed out.
    EXPECT_EQ(strPoolIndex(), 1);
    std::strcpy(first, "hello");
    // Counting from 1 allows for the slot already taken, so the loop ends the turn exactly before
    // slot 0.
    for (int i = 1; i < kScratchSlots; ++i)
        EXPECT_NE(strGetNew(3), first);
    char* again = strGetNew(4);
    EXPECT_EQ(again, first) << "a warm slot gives its buffer back";
    EXPECT_STREQ(again, "") << "each hand-out clears the first byte";
}

TEST_F(ScratchPoolTest, LongerRequestReplacesShorterReuses)
{
    char* b = strGetNew(8);
    for (int i = 1; i < kScratchSlots; ++i)
        strGetNew(0);
    char* shorter = strGetNew(3);
    EXPECT_EQ(shorter, b);
    // The capacity belongs to the buffer, not to the last request: after 8 and then 3 it is still
    // 8.
    EXPECT_EQ(strPoolCapacity(0), 8);
    for (int i = 1; i < kScratchSlots; ++i)
        strGetNew(0);
    char* longer = strGetNew(100);
    EXPECT_EQ(strPoolSlotOf(longer), 0);
    EXPECT_EQ(strPoolCapacity(0), 100);
    std::memset(longer, 'x', 100);  // ASan: the new buffer really holds 101 bytes
    longer[100] = 0;
}

TEST_F(ScratchPoolTest, CapacityIsRecordedInSixteenBits)
{
    // The recorded length is a 16-bit signed value, so long requests wrap: 40000 - 65536 = -25536
    // and 70000 - 65536 = 4464. Reuse is decided by the recorded value, not by the real size of
    // the buffer.
    struct Row {
        int len;
        int recorded;
        // -1 means that no length qualifies: a recorded -25536 is below even a request for 0, so
        // the buffer is always replaced.
        int reusedBy;    // a request this long reuses the buffer
        int replacedBy;  // a request this long replaces it
    };
    const std::vector<Row> rows = {
        {32767, 32767, 32767, 32768},
        {40000, -25536, -1, 0},
        {70000, 4464, 4464, 4465},
    };
    for (const Row& r : rows) {
        strReleaseScratch();
        char* b = strGetNew(r.len);
        // The allocation follows the full int length, so len + 1 bytes are writable even where the
        // record has wrapped.
        std::memset(b, 'y', static_cast<std::size_t>(r.len) + 1);
        EXPECT_EQ(strPoolCapacity(0), r.recorded) << r.len;
        for (int i = 1; i < kScratchSlots; ++i)
            strGetNew(0);
        if (r.reusedBy >= 0) {
            EXPECT_EQ(strGetNew(r.reusedBy), b) << r.len;
            EXPECT_EQ(strPoolCapacity(0), r.recorded) << r.len;
            for (int i = 1; i < kScratchSlots; ++i)
                strGetNew(0);
        }
        strGetNew(r.replacedBy);
        // The replacement's own length is recorded with the same wrap, so 32768 reads back as
        // -32768.
        EXPECT_EQ(strPoolCapacity(0), static_cast<short>(r.replacedBy)) << r.len;
    }
}

TEST_F(ScratchPoolTest, AllLockedPrintsOnceAndTakesALockedSlot)
{
    std::vector<char*> held;
    for (int i = 0; i < kScratchSlots; ++i) {
        char* s = strGetNew(4);
        strLock(s);
        held.push_back(s);
    }
    testing::internal::CaptureStdout();
    // With no free slot left the request still succeeds: it prints a message and takes over a
    // slot, whose lock is dropped.
    char* taken = strGetNew(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "strGetNew() too many strings locked!\n");
    const int slot = strPoolSlotOf(taken);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(strPoolLockCount(slot), 0) << "the slot taken is unlocked";
    int stillLocked = 0;
    // The comparison binds tighter than the addition, so a slot adds 0 or 1 however often it was
    // locked.
    for (int i = 0; i < kScratchSlots; ++i)
        stillLocked += strPoolLockCount(i) != 0;
    EXPECT_EQ(stillLocked, kScratchSlots - 1);

    testing::internal::CaptureStdout();
    // The search has to step over all the other slots to come back here, and length 1 fits the
    // capacity of 4, so the same pointer returns.
    EXPECT_EQ(strGetNew(1), taken) << "the only unlocked slot is found without a message";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ScratchPoolTest, LockedSlotsSurviveTheRotation)
{
    char* kept = strGetNew(5);
    std::strcpy(kept, "keep");
    strLock(kept);
    // These requests outnumber the unlocked slots by one, so the rotation has to pass slot 0.
    // Without the lock the equal length would reuse the buffer and clear its first byte, and
    // "keep" would read as empty.
    turnOnce(5);
    EXPECT_STREQ(kept, "keep");
    EXPECT_EQ(strPoolLockCount(0), 1);
}

TEST_F(ScratchPoolTest, LockCountsUnlockClears)
{
    char* s = strGetNew(3);
    strLock(s);
    strLock(s);
    EXPECT_EQ(strPoolLockCount(0), 2);
    strUnlock(s);
    EXPECT_EQ(strPoolLockCount(0), 0) << "unlock does not count down";
    // An address outside the pool and a null pointer are both ignored; the loop below checks that
    // no slot gained a lock.
    char outside[4] = "abc";
    strLock(outside);
    strLock(nullptr);
    strUnlock(nullptr);
    for (int i = 0; i < kScratchSlots; ++i)
        EXPECT_EQ(strPoolLockCount(i), 0);
    strLock(s);
    strLock(strGetNew(1));
    strUnlockAll();
    EXPECT_EQ(strPoolLockCount(0), 0);
    EXPECT_EQ(strPoolLockCount(1), 0);
}

TEST_F(ScratchPoolTest, BusyPoolSendsRequestsToTheHeapList)
{
    strGetNew(1);
    const int index = strPoolIndex();
    strPoolSetBusy(1);
    char* nested = strGetNew(10);
    strPoolSetBusy(0);
    ASSERT_NE(nested, nullptr);
    // Ten characters and the terminator: the heap list gives the same extra byte as a slot does.
    std::memset(nested, 'n', 11);
    EXPECT_EQ(strPoolSlotOf(nested), -1);
    EXPECT_EQ(strPoolNestedCount(), 1);
    EXPECT_EQ(strPoolIndex(), index) << "the rotation is not disturbed";
    strReleaseScratch();  // frees it (LSan would report otherwise)
    EXPECT_EQ(strPoolNestedCount(), 0);
}

TEST_F(ScratchPoolTest, ReleaseEmptiesEverySlot)
{
    // The slots are locked on purpose: a release empties them regardless of their locks.
    for (int i = 0; i < 10; ++i)
        strLock(strGetNew(20));
    int count = 0;
    strSplitStatic("a,b", ',', count);
    strReleaseAll();
    EXPECT_EQ(strPoolIndex(), 0);
    for (int i = 0; i < kScratchSlots; ++i) {
        EXPECT_EQ(strPoolCapacity(i), 0);
        EXPECT_EQ(strPoolLockCount(i), 0);
    }
    EXPECT_EQ(strPoolSlotOf(strGetNew(1)), 0);
}

// The walks over the slots (release, unlock, the slot search) reach every slot the
// rotation handed out, however far it went: LSan reports a buffer a release missed.
TEST_F(ScratchPoolTest, WalksReachEverySlotHandedOut)
{
    struct Row {
        std::string name;
        int requests;
    };
    const std::vector<Row> rows = {
        {"one", 1}, {"part of the pool", 300}, {"the whole pool", kScratchSlots}, {"past the end", 1500}};
    for (const Row& r : rows) {
        char* last = nullptr;
        for (int i = 0; i < r.requests; ++i) {
            last = strGetNew(16);
            if (i % 7 == 0)
                strLock(last);
        }
        // Past the end the rotation steps over the locked slots.
        const int lastSlot = strPoolIndex() - 1;
        // Up to the pool's size without a wrap, request n lands on slot n - 1. After exactly
        // kScratchSlots requests the index stands one past the last slot, and the wrap waits for
        // the next request.
        ASSERT_GE(lastSlot, r.requests > kScratchSlots ? 0 : r.requests - 1) << r.name;
        EXPECT_EQ(strPoolSlotOf(last), lastSlot) << r.name;
        strLock(last);
        // The loop has already locked the last slot when its request number is a multiple of 7.
        // One request gives 0 % 7 = 0 and a count of 2; 300 requests give 299 % 7 = 5 and a count
        // of 1.
        EXPECT_EQ(strPoolLockCount(lastSlot), 1 + ((r.requests - 1) % 7 == 0)) << r.name;
        strUnlockAll();
        for (int i = 0; i < kScratchSlots; ++i)
            ASSERT_EQ(strPoolLockCount(i), 0) << r.name << " slot " << i;
        strReleaseScratch();
        for (int i = 0; i < kScratchSlots; ++i)
            ASSERT_EQ(strPoolCapacity(i), 0) << r.name << " slot " << i;
        // The buffer is gone by now, so the pointer serves as a bare address to look up and must
        // not be read through.
        EXPECT_EQ(strPoolSlotOf(last), -1) << r.name;
        // After the release the rotation starts again from slot 0 and is seen again.
        char* again = strGetNew(3);
        EXPECT_EQ(strPoolSlotOf(again), 0) << r.name;
        strReleaseScratch();
    }
}

TEST_F(ScratchPoolTest, CopyingForm)
{
    struct Row {
        std::string name;
        int len;
        const char* src;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"cut", 5, "abcdefgh", "abcde"}, {"short source", 5, "ab", "ab"},    {"zero length", 0, "xyz", ""},
        {"null source", 3, nullptr, ""}, {"negative length", -4, "abc", ""},
    };
    for (const Row& r : rows) {
        char* s = strGetNew(r.len, r.src);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(std::string(s), r.expected) << r.name;
        // The rest of the buffer is zero up to and including byte len: for "ab" with length 5 that
        // is bytes 2 to 5. With length -4 the loop does not run, and only the empty text is
        // checked.
        for (int i = static_cast<int>(r.expected.size()); i <= r.len; ++i)
            EXPECT_EQ(s[i], 0) << r.name << " byte " << i;
    }
}

}  // namespace
