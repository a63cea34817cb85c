/*
 * Round-trips small logics through Ov_Snapshot and compares wait lists, timers and state words
 * with the originals. build makes the nodes, fill queues them, and the fixture's save and restore
 * write and read one record in a temporary folder. Nodes are matched by id, so the receiving logic
 * must already hold nodes with the same ids. Restoring takes two steps, load and then relink, and
 * the lists hold usable nodes only after the second. The last two tests work below that level, on
 * the exact bytes of a record and on a count the record cannot back up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engines/tests/LogicTestSupport.h"
#include "os/FileSystem.h"
#include "rtc/Ov_Snapshot.h"
#include "simobjects/SnapshotStream.h"

namespace {

// Two logics never share node pointers, so their lists are compared as ids. List order is kept and
// counts in the comparison.
std::vector<int> ids(const KArray<Ov_Base>& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count; ++i)
        out.push_back(list.items[i]->id);
    return out;
}

// Deadlines are compared exactly. That works because the values used, 12.5, 20 and 30, have exact
// float forms and pass through no arithmetic.
struct TimeEntry {
    int id, kind;
    float at;
    bool operator==(const TimeEntry&) const = default;
};

// timeWait holds the timer part of a node, not the node, so the id is reached through the timer's
// owner.
std::vector<TimeEntry> timeEntries(const Ov_Logic& logic)
{
    std::vector<TimeEntry> out;
    for (int i = 0; i < logic.timeWait.count; ++i) {
        const Ov_Timer* t = logic.timeWait.items[i];
        out.push_back({t->owner->id, t->kind, t->deadline});
    }
    return out;
}

// A task, a delay, a link and an entry point of the task, in every kind of list.
void build(LogicWorld& w)
{
    TestTask* t = w.task("T", 5);
    w.delay("D", 13, "Seen");
    w.link("L", 8, "Go");
    // The point is made from the task's definition, so the task has to come first.
    w.point(kTypeEntryPoint, 50, t->definition);
}

// Needs build to have run on the same world: the nodes are looked up by the ids 5, 13, 8 and 50
// and used straight away.
void fill(LogicWorld& w)
{
    Ov_Logic& l = w.logic;
    Ov_Base* t = l.findNodeById(5);
    auto* d = static_cast<TestDelay*>(l.findNodeById(13));
    Ov_Base* link = l.findNodeById(8);
    auto* p = static_cast<TestPoint*>(l.findNodeById(50));
    l.waitEvent(p);
    l.waitEvent(link);
    l.waitFact(d);
    l.waitCondition(link);
    l.waitCycle(t);
    l.waitImmediate(t);
    d->kind = 4;
    // waitTime takes only the node, so the deadline is set on the node's own timer before the
    // call.
    d->deadline = 12.5f;
    l.waitTime(d);
    p->deadline = 20.0f;
    l.waitTime(p);
    l.lastCycle = 7;
    l.abortFlag = 1;
    l.retraceCounter = 2;
    l.frozen = 1;
}

struct LogicSnapshot : ::testing::Test {
    void SetUp() override
    {
        dir = osMakeTempDir("logic_snapshot");
        store.setFolder(dir.c_str());
    }
    void TearDown() override { osRemoveTree(dir.c_str()); }
    // A failed ASSERT leaves only this helper, not the test that called it. The save result is
    // merely expected, so the store is still closed after a failed save.
    void save(Ov_Logic& logic)
    {
        ASSERT_NE(store.open("logic", Ov_Snapshot::kWriting, 1), 0);
        EXPECT_EQ(logic.save(store.stream()), 1);
        ASSERT_EQ(store.close(), 1);
    }
    void restore(Ov_Logic& logic)
    {
        ASSERT_NE(store.open("logic", Ov_Snapshot::kReading, 1), 0);
        logic.load(store.stream());
        // Short reads are checked while the store is still open. relink runs after the close,
        // since it works from what load kept and no longer needs the stream.
        EXPECT_EQ(store.shortReads(), 0);
        store.close();
        logic.relink();
    }
    std::vector<unsigned char> dataFile()
    {
        std::ifstream in(store.dataPath("logic"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir;
    Ov_Snapshot store;
};

TEST_F(LogicSnapshot, AFreshLogicGetsTheSameListsTimersAndWordsButKeepsItsFacts)
{
    LogicWorld w;
    build(w);
    fill(w);
    // "Lost" exists only in the saved logic and "Keep" only in the fresh one. Together they show
    // that a record neither carries facts nor clears the ones already there.
    w.logic.facts.assertFact(new Ov_Fact("Lost", 0, nullptr));
    save(w.logic);
    EXPECT_EQ(w.logic.codes, std::vector<int>{118});

    LogicWorld fresh;
    build(fresh);
    fresh.logic.facts.assertFact(new Ov_Fact("Keep", 0, nullptr));
    restore(fresh.logic);
    EXPECT_EQ(fresh.logic.codes, (std::vector<int>{119, 120}));
    Ov_Logic& a = w.logic;
    Ov_Logic& b = fresh.logic;
    EXPECT_EQ(ids(b.eventWait), ids(a.eventWait));
    EXPECT_EQ(ids(b.factWait), ids(a.factWait));
    EXPECT_EQ(ids(b.condWait), ids(a.condWait));
    EXPECT_EQ(ids(b.cycleWait), ids(a.cycleWait));
    EXPECT_EQ(ids(b.immediate), ids(a.immediate));
    EXPECT_EQ(ids(b.echoList), ids(a.echoList));
    // Only the delay got a kind in fill, so the point's entry comes back with kind 0.
    EXPECT_EQ(timeEntries(b), (std::vector<TimeEntry>{{13, 4, 12.5f}, {50, 0, 20.0f}}));
    EXPECT_EQ(b.lastCycle, 7);
    EXPECT_EQ(b.abortFlag, 1);
    EXPECT_EQ(b.retraceCounter, 2);
    EXPECT_EQ(b.frozen, 1);
    EXPECT_NE(b.facts.findFact("Keep"), nullptr) << "a restore leaves the fact base as it was";
    EXPECT_EQ(b.facts.findFact("Lost"), nullptr);

    // The Time entries are the nodes' own timers again: re-arming one moves it, once.
    auto* d = static_cast<TestDelay*>(b.findNodeById(13));
    // The cast moves the pointer to the timer part inside the delay, which is what the list
    // stores. Equal addresses prove that the entry is no copy.
    EXPECT_EQ(b.timeWait.items[0], static_cast<Ov_Timer*>(d));
    d->deadline = 30.0f;
    EXPECT_EQ(b.waitTime(d), 0);
    // With 30 the delay now falls behind the point's 20, and there are still two entries.
    EXPECT_EQ(timeEntries(b), (std::vector<TimeEntry>{{50, 0, 20.0f}, {13, 4, 30.0f}}));
}

TEST_F(LogicSnapshot, ALoadedDelayLeavesItsTimeAndActiveListsWhenTakenOut)
{
    LogicWorld w;
    build(w);
    fill(w);
    save(w.logic);
    LogicWorld fresh;
    build(fresh);
    restore(fresh.logic);
    Ov_Logic& b = fresh.logic;
    Ov_Base* d = b.findNodeById(13);
    // fill never names this list: waiting for a time put the delay there, and the point, which
    // waits too, is not in it.
    ASSERT_EQ(ids(b.echoList), std::vector<int>{13});
    b.removeFromWaitLists(d);
    EXPECT_EQ(ids(b.echoList), std::vector<int>{});
    EXPECT_EQ(timeEntries(b), (std::vector<TimeEntry>{{50, 0, 20.0f}}));
}

TEST_F(LogicSnapshot, AnIdThatNamesNoNodeIsDropped)
{
    LogicWorld w;
    build(w);
    fill(w);
    save(w.logic);
    LogicWorld fresh;
    build(fresh);
    // The steps of restore are spelled out here because the node has to vanish between load and
    // relink.
    ASSERT_NE(store.open("logic", Ov_Snapshot::kReading, 1), 0);
    fresh.logic.load(store.stream());
    store.close();
    fresh.logic.removeNode(fresh.logic.findNodeById(8));  // gone before the relink
    fresh.logic.relink();
    // eventWait was saved as 50 and 8 and keeps 50. condWait held only 8 and ends empty, while the
    // two timers, 13 and 50, are untouched.
    EXPECT_EQ(ids(fresh.logic.eventWait), std::vector<int>{50});
    EXPECT_EQ(ids(fresh.logic.condWait), std::vector<int>{});
    EXPECT_EQ(fresh.logic.timeWait.count, 2);
}

// Pins the record format byte by byte. Any change to the order or width of a saved field has to be
// repeated in the expected stream below.
TEST_F(LogicSnapshot, TheRecordIsTheStreamItsTableDescribes)
{
    LogicWorld w;
    TestTask* t = w.task("T", 5);
    TestDelay* d = w.delay("D", 13);
    // The tick count is fixed because it shows in the record: with 40 here, the task and the delay
    // are written with stamp 41.
    runContext().tickCount = 40;
    w.logic.waitCycle(t);
    d->deadline = 12.5f;
    w.logic.waitTime(d);
    w.logic.firstRun = 0;
    w.logic.lastCycle = 7;
    w.logic.retraceCounter = 2;
    w.logic.frozen = 1;
    save(w.logic);

    SnapshotStream want;
    auto base = [&](int id, int firstRun, int stamp, int disabled) {
        want.writeI32(id);
        want.writeI32(firstRun);
        want.writeI32(stamp);
        want.writeI32(disabled);
        want.writeI32(0);  // the value: kind and pointer
        want.writePtr(nullptr);
        want.writeU16(0);  // no current event
    };
    // The task's and the delay's own records: the base part, timer, rate and clocks.
    auto timed = [&](int id, float wake) {
        base(id, 1, 41, 0);
        want.writeI32(0);  // the timer's kind word and wake time
        want.writeF32(wake);
        for (int word : {0, 0, 0, 0})  // an unset rate: active, counter, period, mode word
            want.writeI32(word);
        want.writeF64(0.0);  // last run
        want.writeI32(1);    // run count
        want.writeI32(0);    // no clocks
    };
    // Node records come before the logic's own part, the task first and then the delay. They
    // differ only in id and wake time.
    timed(5, 0.0f);
    timed(13, 12.5f);
    base(40, 0, 0, 0);  // the logic's base part; the fact base writes nothing
    want.writeI32(0);   // no clocks
    for (int list = 0; list < 3; ++list)
        want.writeI32(0);  // event, fact and condition lists
    want.writeI32(1);      // cycle list
    want.writeI32(5);
    want.writeI32(0);  // immediate list
    want.writeI32(1);  // time list: id, kind word, wake time
    want.writeI32(13);
    want.writeI32(0);
    want.writeF32(12.5f);
    want.writeI32(1);  // active list
    want.writeI32(13);
    // lastCycle, abortFlag, retraceCounter and frozen, in that order. abortFlag was not set in
    // this test and is written as 0.
    for (int word : {7, 0, 2, 1})
        want.writeI32(word);
    EXPECT_EQ(dataFile(), want.bytes);
}

TEST_F(LogicSnapshot, ACountBeyondTheStoredBytesFailsTheLoadWithoutAllocating)
{
    LogicWorld w;
    SnapshotStream s;
    // The qualified call writes just the base part, so the list counts that follow can be forged
    // by hand. The world has no nodes, hence no node records in front.
    w.logic.Ov_Base::save(s);
    s.writeI32(0);           // clocks
    s.writeI32(0x7fffffff);  // an event list that cannot be there
    w.logic.load(s);
    EXPECT_TRUE(s.failed);
    // relink must also cope with a load that failed halfway, leaving the list empty.
    w.logic.relink();
    EXPECT_EQ(w.logic.eventWait.count, 0);
}

}  // namespace
