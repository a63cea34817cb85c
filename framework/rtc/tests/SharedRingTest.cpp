/*
 * Checks the rings that carry records between the simulation and the GUI, from the bare SharedRing
 * to the event, monitor and interface channels built on it. A writer fills the slot at the write
 * index; when the ring is full, an event is parked on the writer's side and goes in later, ahead
 * of newer ones. A reader pops until it gets null. The indexes and the pending count lie in a
 * header that the other side can write too, so they have to be checked before a slot is touched.
 */
#include "RtFixture.h"
#include "rtc/RtEvents.h"
#include "rtc/RtInterface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

struct RoomCase {
    const char* name;
    int w, r, c;
    bool room;
};

TEST(SharedRing, RoomKeepsOneSlotEmpty)
{
    // There is room if the index after the write index, wrapped at the capacity, is not the read
    // index. With 9, 0 and 10 the next index wraps to 0 and meets the reader, so nine records fill
    // a ring of ten: a tenth would make both indexes equal, which is how an empty ring looks. With
    // 9 and 3 the wrap gives 0 as well, but the reader is at 3. An index outside the ring never
    // has room.
    const std::vector<RoomCase> cases = {
        {"empty", 0, 0, 10, true},
        {"nine unread", 9, 0, 10, false},
        {"eight unread", 8, 0, 10, true},
        {"write just behind read", 4, 5, 10, false},
        {"wrapped with room", 2, 5, 10, true},
        {"index past capacity", 10, 0, 10, false},
        {"negative index", -1, 0, 10, false},
        {"last slot, read not 0", 9, 3, 10, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedRing::hasRoom(c.w, c.r, c.c), c.room) << c.name;
}

class RingTest : public RtFixture {};

TEST_F(RingTest, GuiEventsHoldNineAndParkTheTenth)
{
    RtEvents gui(&gate);
    ASSERT_EQ(gui.create(upd, "gui", 10), 1);
    EXPECT_EQ(gui.key(), base + 50);
    EXPECT_EQ(shm::loadWord(upd.bytes(), UpdBlock::kGuiEvents), 10);
    // The parked tenth event returns 1 like the nine written ones, so the caller cannot tell them
    // apart.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gui.push("e", "t", nullptr, 0, 0, i), 1);
    EXPECT_EQ(gui.ring().pending(), 9);
    EXPECT_EQ(gui.ring().parked(), 1);
    EXPECT_EQ(count(logText(), "Overfilled Stack used for RtEvents (1)\n"), 1);
}

// The header words come from the GUI: a write index outside the ring never meets the
// read index, so a reader taking records up to the pending count would go round and round.
TEST_F(RingTest, AHeaderFromTheGuiIsCheckedBeforeARecordIsRead)
{
    RtEvents gui(&gate);
    ASSERT_EQ(gui.create(upd, "gui", 10), 1);
    struct Row {
        const char* label;
        std::int32_t write, read, pending;
        int records;
    };
    std::FILE* f = std::fopen(ORV_FIXTURES_DIR "/gui_ring_write_index.bin", "rb");
    ASSERT_NE(f, nullptr);
    std::int32_t words[4] = {};
    ASSERT_EQ(std::fread(words, 4, 4, f), 4u);
    std::fclose(f);
    // In the wrapped row the reader takes slots 8, 9, 0 and 1, four records in a ring of ten. An
    // impossible index or count yields no record at all, even where the other words look right.
    const std::vector<Row> rows = {
        {"three written", 3, 0, 3, 3},
        {"wrapped", 2, 8, 4, 4},
        {"the fixture's write index past the ring", words[1], words[2], words[3], 0},
        {"negative write index", -5, 0, 9, 0},
        {"read index past the ring", 3, 12, 3, 0},
        {"negative pending count", 3, 0, -1, 0},
        {"lowest pending count", 3, 0, INT32_MIN, 0},
    };
    unsigned char* header = upd.bytes() + UpdBlock::kGuiEvents;
    for (const Row& r : rows) {
        shm::storeWord(header, RtEvents::kWriteAt, r.write);
        shm::storeWord(header, RtEvents::kReadAt, r.read);
        shm::storeWord(header, RtEvents::kPendingAt, r.pending);
        int got = 0;
        // The limit of 100 lets a reader that goes round and round fail the comparison below
        // instead of hanging the test.
        while (got < 100 && gui.pop())
            ++got;
        EXPECT_EQ(got, r.records) << r.label;
    }
}

// The GUI can write the writer's index at any moment: a record goes to the index that was
// checked, never to one read again after the check. The GUI here flips the index between a
// slot with room and one far past the ring; the bytes past the ring must stay untouched.
TEST(SharedRingRace, AWriteIndexChangedAfterTheCheckIsNotWrittenTo)
{
    constexpr int kCapacity = 8;
    constexpr std::size_t kRecord = 16;
    constexpr int kFar = 1000;
    std::vector<unsigned char> header(12, 0);
    // Room for 1001 records although the ring is told of 8. A write to slot 1000 lands at byte
    // 16000, still inside this buffer, where the count at the end finds it.
    std::vector<unsigned char> records((kFar + 1) * kRecord, 0);
    SharedRing ring("parked (%d)\n", kRecord);
    ring.attach(header.data(), {0, 4, 8}, records.data(), kCapacity);
    std::atomic<bool> stop{false};
    std::thread gui([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            // Write index 0 with read index 5 leaves room in a ring of 8, so the writer can pass
            // its check just before the index jumps.
            shm::storeWord(header.data(), 0, 0);
            shm::storeWord(header.data(), 4, 5);
            shm::storeWord(header.data(), 0, kFar);
        }
    });
    // No byte is 0, so a stray record cannot go unnoticed among the zeros past the ring.
    const unsigned char record[kRecord] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 200000; ++i) {
        // Both ways of writing are tried, the copy made by put and the slot handed out by reserve
        // and closed by commit, as each has to stay with the index it checked.
        ring.put(record, false);
        if (unsigned char* slot = ring.reserve()) {
            std::memcpy(slot, record, kRecord);
            ring.commit();
        }
    }
    stop = true;
    gui.join();
    const auto past = records.begin() + kCapacity * kRecord;
    EXPECT_EQ(std::count(past, records.end(), 0), records.end() - past);
}

// Parked records reach the reader before newer ones, in push order.
TEST_F(RingTest, ParkedRecordsComeFirstInOrder)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 5), 1);
    for (int i = 0; i < 6; ++i)
        sim.push("e", "", nullptr, 0, 0, i);  // 4 written, 2 parked
    ASSERT_EQ(sim.ring().parked(), 2);
    std::vector<int> seen;
    for (const unsigned char* r; (r = sim.pop());)
        seen.push_back(shm::load<std::int32_t>(r, RtEvents::kValue));
    sim.push("e", "", nullptr, 0, 0, 6);
    for (const unsigned char* r; (r = sim.pop());)
        seen.push_back(shm::load<std::int32_t>(r, RtEvents::kValue));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // One log line for each of the two records that had been parked.
    EXPECT_EQ(count(logText(), "RtEvents Stack Minus ("), 2);
}

TEST_F(RingTest, SimEventsParkAThousandThenDrop)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 50), 1);
    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(sim.push("e", "", nullptr, 0, 0, i), 1);
    EXPECT_EQ(sim.ring().parked(), 0);
    EXPECT_EQ(sim.push("e", "", nullptr, 0, 0, 49), 1);  // the 50th is parked
    EXPECT_EQ(sim.ring().parked(), 1);
    // With the one already parked, these 999 bring the parked records to their limit of 1000.
    for (int i = 1; i < 1000; ++i)
        sim.push("e", "", nullptr, 0, 0, 0);
    EXPECT_EQ(sim.ring().parked(), 1000);
    EXPECT_EQ(sim.push("e", "", nullptr, 0, 0, 0), 0);  // dropped, and said so
    EXPECT_EQ(sim.ring().dropped(), 1);
    EXPECT_EQ(sim.ring().pending(), 49);
}

struct MuteCase {
    const char* name;
    int freeRun;
    int query1;
    int monitorKind;
    bool written;
};

// The query is a free function without state of its own, so the answer for the current row reaches
// it through this global.
int gQuery1 = 0;
int query(int q) { return q == 1 ? gQuery1 : 0; }

TEST_F(RingTest, MutedPushesReportSuccessAndWriteNothing)
{
    const std::vector<MuteCase> cases = {
        {"free run mutes monitor", 1, 0, 12, false},
        {"free run passes kind 15", 1, 0, 15, true},
        {"query 1 mutes even kind 15", 0, 1, 15, false},
        {"neither", 0, 0, 12, true},
    };
    gate.userQuery = query;
    for (const auto& c : cases) {
        gate.rtc.setFreeRun(c.freeRun);
        gQuery1 = c.query1;
        RtMonitor mon(&gate);
        mon.attach(upd);
        // The header lies in upd, which the rows share. Without clearing it, the record written in
        // the second row would still be counted in the third.
        mon.ring().zeroHeader();
        EXPECT_EQ(mon.push(1.5f, 17, c.monitorKind, "s", "e", "o", "d", "x", 3, "extra"), 1) << c.name;
        EXPECT_EQ(mon.ring().pending(), c.written ? 1 : 0) << c.name;
        RtInterface ifc(&gate);
        ifc.attach(upd, "sim");
        // A muted push reports 1 like a written one, so only the pending count tells them apart.
        // Unlike the monitor with its kind 15, the interface writes nothing in free run.
        EXPECT_EQ(ifc.push(84, "n", "v", "x"), 1) << c.name;
        EXPECT_EQ(ifc.ring().pending(), c.freeRun || c.query1 ? 0 : 1) << c.name;
    }
}

TEST_F(RingTest, DetachedChannelsRefuse)
{
    RtInterface ifc(&gate);
    // A name the channel does not know leaves it detached. Its push then answers 0, where a muted
    // channel would answer 1.
    ifc.attach(upd, "neither");
    EXPECT_EQ(ifc.push(84, "n", "v", "x"), 0);
    RtMonitor mon(&gate);
    EXPECT_EQ(mon.push(0, 0, 12, "", "", "", "", "", 0, ""), 0);
    RtEvents ev(&gate);
    EXPECT_EQ(ev.push("e", "", nullptr, 0, 0, 0), 0);
    EXPECT_EQ(ev.pop(), nullptr);
}

// A value goes to 4, extra to 84, the name (a key, for the sink) to 164; the
// message count rises once the closing record is in.
TEST_F(RingTest, InterfaceFieldsAndMessageCount)
{
    RtInterface ifc(&gate);
    ifc.attach(upd, "sim");
    userDataBegin(ifc.sink(), "obj", "type");
    userDataField(ifc.sink(), "speed", "12.5");
    EXPECT_EQ(ifc.messageCount(), 0);
    userDataEnd(ifc.sink());
    EXPECT_EQ(ifc.messageCount(), 1);
    const unsigned char* rec = nullptr;
    for (int i = 0; i < 5; ++i)
        rec = ifc.pop();  // 4 header records, then the field
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtInterface::kCode), 84);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + RtInterface::kValue), "12.5");
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + RtInterface::kName), "speed");
    // Reads the count from the shared block itself and not through the object that wrote it.
    EXPECT_EQ(shm::loadWord(upd.bytes(), UpdBlock::kSimInterface + 8), 1);
}

TEST_F(RingTest, SmallerExistingGuiSegmentKeepsItsCapacity)
{
    RtEvents first(&gate);
    ASSERT_EQ(first.create(upd, "gui", 4), 1);  // another runtime's smaller segment
    RtEvents second(&gate);
    ASSERT_EQ(second.create(upd, "gui", 10), 1);
    EXPECT_EQ(count(logText(), "Cannot increase Event Pool!\nRestart ORVIST with the current database!\n"), 1);
    // The second object asked for 10 slots but has to live with the 4 that exist, so of the five
    // events below three fit and two are parked.
    EXPECT_EQ(second.ring().capacity(), 4);
    for (int i = 0; i < 5; ++i)
        second.push("e", "", nullptr, 0, 0, i);
    EXPECT_EQ(second.ring().pending(), 3);
    EXPECT_EQ(second.ring().parked(), 2);
}

TEST_F(RingTest, MessagesCutTheirTexts)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 50), 1);
    // Longer than the payload field: 127 characters remain, and the terminator has to be there for
    // strlen to stop at them.
    const std::string longText(300, 'x');
    sim.postMessage("RTC", "Ov_RTC", longText.c_str(), 0);
    const unsigned char* rec = sim.pop();
    ASSERT_NE(rec, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec), "RTC");
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + RtEvents::kTarget), "Ov_RTC");
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtEvents::kKind), 1000);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(rec + RtEvents::kPayload)), 127u);
}

}  // namespace
