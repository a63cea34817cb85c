// The time line: which takings become entries, the lines of timeline.log, the user
// record offered to a recording, and where the file lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "PointDoubles.h"
#include "RunTimeDoubles.h"
#include "os/FileSystem.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/PtfStatus.h"

namespace {

// Hands out whatever status it was given, without owning it. Null makes an entity that has no
// platform status, whose entries get force -1.
struct StatusEntity : Obj<Ov_Entity> {
    StatusEntity(Root* def_, int id, PtfStatus* s) : Obj<Ov_Entity>(def_, id, 14), status(s) {}
    PtfStatus* getStatus() override { return status; }
    PtfStatus* status;
};

// Stands in for a running recording. The tests switch it with on, and kinds[i] belongs to
// records[i].
struct RecordingSink : TimelineRecorder {
    int isRecording() override { return on; }
    void recordUser(int kind, int size, const void* data) override
    {
        kinds.push_back(kind);
        // Copies the bytes, so the checks do not depend on how long the timeline keeps its buffer.
        records.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
    int on = 1;
    std::vector<int> kinds;
    std::vector<std::vector<uint8_t>> records;
};

// A file that cannot be opened also gives an empty string, so a test that expects "" has to check
// separately that the file is there.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Low byte first; the cast brings back the sign, so FF FF reads as -1. The caller makes sure that
// at + 1 is inside the vector.
int16_t i16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

// The definitions and the status come before the entities and logics built from their addresses;
// keep that order, since members are constructed as declared. Force 2 reaches an entry through the
// truck, while the bare entity gives -1.
struct Timeline : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        status.setForce(2);
    }
    void at(double t) { runContext().simTime = t; }

    TestDef logicDef{1, "Patrol"};
    TestDef entDef{14, "Truck1"};
    TestDef otherDef{14, "Truck2"};
    PtfStatus status;
    StatusEntity truck{&entDef, 5, &status};
    StatusEntity bare{&otherDef, 6, nullptr};  // no platform status
    TestObj logic{&logicDef, 1, 40};
    TestObj otherLogic{&logicDef, 1, 41};
};

TEST_F(Timeline, TakingsAreListedOnlyWhenTheNewestEntryDiffers)
{
    // The two logics sit on different entities, so the row with another receiver differs in entity
    // as well as in object.
    logic.entity = &truck;
    otherLogic.entity = &bare;
    struct Taking {
        const char* name;
        bool fact;
        Ov_Base* object;
    };
    struct Row {
        const char* label;
        std::vector<Taking> takings;
        // The texts expected in the list, oldest first.
        std::vector<std::string> texts;
    };
    const std::vector<Row> rows = {
        {"Alarm twice by one logic", {{"Alarm", false, &logic}, {"Alarm", false, &logic}}, {"Alarm"}},
        {"Alarm, Reset, Alarm",
         {{"Alarm", false, &logic}, {"Reset", false, &logic}, {"Alarm", false, &logic}},
         {"Alarm", "Reset", "Alarm"}},
        {"the receiver does not count", {{"Alarm", false, &logic}, {"Alarm", false, &otherLogic}}, {"Alarm"}},
        {"case is ignored", {{"Alarm", false, &logic}, {"ALARM", false, &logic}}, {"Alarm"}},
        {"an event and a fact of one name", {{"Alarm", false, &logic}, {"Alarm", true, &logic}}, {"Alarm", "Alarm"}},
        {"a fact twice", {{"Low", true, &logic}, {"Low", true, &logic}}, {"Low"}},
        {"no receiving object", {{"Alarm", false, nullptr}, {"Alarm", true, nullptr}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Ov_Timeline tl(nullptr);
        double t = 2.0;
        for (const Taking& k : row.takings) {
            // Takings are a thirtieth of a second apart. "Alarm" comes back in the second row only
            // two steps later and is still listed, because "Reset" is the newest entry by then.
            at(t += 1.0 / 30.0);
            if (k.fact) {
                Ov_Fact f(k.name, 0, nullptr);
                tl.logFact(&f, k.object);
            } else {
                Ov_Event* e = new Ov_Event(k.name, 0, nullptr, nullptr);
                tl.logEvent(e, k.object);
                // The event may be gone after this, yet the texts are read below, so an entry must
                // hold its own copy of the name.
                e->release();
            }
        }
        std::vector<std::string> texts;
        for (int i = 0; i < tl.count(); ++i)
            texts.push_back(tl.at(i)->text);
        EXPECT_EQ(texts, row.texts);
    }
}

TEST_F(Timeline, EntriesCarryTimeKindForceAndObject)
{
    logic.entity = &truck;
    otherLogic.entity = &bare;
    TestObj loose(&logicDef, 1, 42);  // no owner entity
    Ov_Timeline tl(nullptr);
    at(3.5);
    Ov_Event* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
    tl.logEvent(e, &logic);
    e->release();
    Ov_Fact f("Hot", 0, nullptr);
    tl.logFact(&f, &otherLogic);
    // The plain add() takes any kind, here 7, where logEvent() and logFact() put in their own.
    tl.add("Loose", 7, &loose);
    ASSERT_EQ(tl.count(), 3);
    EXPECT_EQ(tl.at(0)->time, 3.5f);
    EXPECT_EQ(tl.at(0)->kind, kTimelineEvent);
    EXPECT_EQ(tl.at(0)->force, 2);
    // The entry points at the receiving logic, not at the entity that supplied the force.
    EXPECT_EQ(tl.at(0)->object, &logic);
    EXPECT_EQ(tl.at(1)->kind, kTimelineFact);
    EXPECT_EQ(tl.at(1)->force, -1);  // the entity has no platform status
    EXPECT_EQ(tl.at(2)->force, -1);  // the object has no entity
    EXPECT_EQ(tl.latestTime(), 3.5f);

    tl.clear();
    EXPECT_EQ(tl.count(), 0);
    // Back to 1.0, not 0. A timeline that has only been given addAt() entries shows the same value
    // in a later test.
    EXPECT_EQ(tl.latest, 1.0f);
    EXPECT_EQ(tl.counter, 0);
}

// The line is time with one decimal, force, kind, the name of the object's definition, and the
// text.
TEST_F(Timeline, AddWritesOneFlushedLinePerEntryAndRepeatsWaitASecond)
{
    const std::string dir = osMakeTempDir("timeline");
    const std::string path = dir + "/timeline.log";
    logic.entity = &truck;
    {
        Ov_Timeline tl(path.c_str());
        ASSERT_TRUE(tl.hasFile());
        at(10.0);
        tl.add("Start", 3, &logic);
        // 0.9 seconds after the entry at 10.0, so the repeat is dropped from both the list and the
        // file. At 11.0 the full second has passed and the same text is listed again.
        at(10.9);
        tl.add("Start", 3, &logic);
        // Each line is in the file as soon as it is added.
        EXPECT_EQ(readFile(path), "10.0, 2, 3, Patrol, Start\n");
        at(11.0);
        tl.add("Start", 3, &logic);
        // Without an object the line says force -1 and the name "Unknown".
        tl.add("Start", 4, nullptr);  // another kind is no repeat
        EXPECT_EQ(tl.count(), 3);
        EXPECT_EQ(readFile(path),
                  "10.0, 2, 3, Patrol, Start\n11.0, 2, 3, Patrol, Start\n11.0, -1, 4, Unknown, Start\n");
        // The list of takings feeds the repeat test too but writes nothing.
        Ov_Event* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
        tl.logEvent(e, &logic);
        e->release();
        EXPECT_EQ(tl.count(), 4);
        // The size is unchanged: two lines of 26 bytes and one of 28.
        EXPECT_EQ(readFile(path).size(), 80u);
    }
    // Runs after the block above has ended the timeline that was writing into this directory.
    osRemoveTree(dir.c_str());
}

TEST_F(Timeline, AddAtUsesItsOwnTimeAndValueAndWritesNothing)
{
    Ov_Timeline tl(nullptr);
    // Must not show up in the entries, which take the time passed to addAt().
    at(50.0);
    tl.addAt("Reach", 9, 20.0f, 1);
    // Half a second after the entry at 20.0 with the same text and kind, so it is dropped. The
    // next call is a full second after that entry.
    tl.addAt("Reach", 9, 20.5f, 1);
    tl.addAt("Reach", 9, 21.0f, 2);
    ASSERT_EQ(tl.count(), 2);
    EXPECT_EQ(tl.at(1)->time, 21.0f);
    // The last argument ends up in the entry's force; no object is looked up for it.
    EXPECT_EQ(tl.at(1)->force, 2);
    EXPECT_EQ(tl.at(1)->object, nullptr);
    EXPECT_EQ(tl.latest, 1.0f);  // left alone by addAt
}

TEST_F(Timeline, RemoveWorksBackFromTheNewest)
{
    Ov_Timeline tl(nullptr);
    // All five have the same time, so only the change of text from one to the next keeps them from
    // being dropped as repeats.
    for (const char* t : {"A", "B", "A", "C", "A"})
        tl.addAt(t, 1, 0.0f, 0);  // no repeats: each differs from the one before
    // With 0 only the newest match goes, and case is ignored: of the entries at 0, 2 and 4, the
    // one at 4 is removed.
    tl.remove("a", 0);
    std::vector<std::string> texts;
    for (int i = 0; i < tl.count(); ++i)
        texts.push_back(tl.at(i)->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "A", "C"}));
    // With 1 all remaining matches go, here those at 0 and 2, and the others keep their order.
    tl.remove("A", 1);
    ASSERT_EQ(tl.count(), 2);
    EXPECT_EQ(tl.at(0)->text, "B");
    EXPECT_EQ(tl.at(1)->text, "C");
}

TEST_F(Timeline, DisabledOrSuspendedListsNothing)
{
    logic.entity = &truck;
    // Pass 0 clears enabled and pass 1 sets suspended. Either one alone must stop all three ways
    // of making an entry.
    for (int which = 0; which < 2; ++which) {
        Ov_Timeline tl(nullptr);
        (which ? tl.suspended : tl.enabled) = which ? 1 : 0;
        Ov_Event* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
        tl.logEvent(e, &logic);
        e->release();
        tl.add("Start", 3, &logic);
        tl.addAt("Start", 3, 1.0f, 0);
        EXPECT_EQ(tl.count(), 0);
    }
}

TEST_F(Timeline, WhileRecordingEachLineIsAnEightyEightByteUserRecord)
{
    logic.entity = &truck;
    // Declared before the timeline that points at it, so it is destroyed after it.
    RecordingSink sink;
    Ov_Timeline tl(nullptr);
    tl.recorder = &sink;
    at(4.0);
    // Longer than the 80-byte text field of the record, to show where it is cut.
    const std::string longText(100, 'x');
    tl.add(longText.c_str(), 12, &logic);
    tl.add(longText.c_str(), 12, &logic);  // a repeat records nothing either
    tl.add("Go", 13, nullptr);
    // The recorder stays attached but answers that it is not recording, so "Quiet" produces no
    // third record.
    sink.on = 0;
    tl.add("Quiet", 14, nullptr);
    ASSERT_EQ(sink.records.size(), 2u);
    // The record kind is 100 for both; the entry's own kind, 12 or 13, travels inside the record.
    EXPECT_EQ(sink.kinds, (std::vector<int>{100, 100}));
    const std::vector<uint8_t>& r = sink.records[0];
    // 80 bytes of text followed by four 16-bit numbers at 80, 82, 84 and 86: kind, force, object
    // type and object id.
    ASSERT_EQ(r.size(), 88u);
    // Building the string stops at the first zero byte, so this also shows that the terminator
    // comes right after 79 characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data())), std::string(79, 'x'));
    EXPECT_EQ(r[79], 0);
    EXPECT_EQ(i16At(r, 80), 12);
    EXPECT_EQ(i16At(r, 82), 2);
    EXPECT_EQ(i16At(r, 84), 1);   // object type
    EXPECT_EQ(i16At(r, 86), 40);  // object id
    const std::vector<uint8_t>& bare = sink.records[1];
    EXPECT_STREQ(reinterpret_cast<const char*>(bare.data()), "Go");
    // With no object, force, type and id are all -1.
    EXPECT_EQ(i16At(bare, 82), -1);
    EXPECT_EQ(i16At(bare, 84), -1);
    EXPECT_EQ(i16At(bare, 86), -1);
}

TEST_F(Timeline, FileUnderTheFrameworkRootOpenedOncePerProcess)
{
    const char* saved = std::getenv("ORVIST_DIR");
    // Copied at once, because changing the environment may invalidate the pointer that getenv
    // returned.
    const std::string keep = saved ? saved : "";
    ::unsetenv("ORVIST_DIR");
    {
        Ov_Timeline tl;  // no root: in memory only
        EXPECT_FALSE(tl.hasFile());
        tl.add("Start", 1, nullptr);
        EXPECT_EQ(tl.count(), 1);
    }
    const std::string dir = osMakeTempDir("timeline_root");
    osMakeDirs((dir + "/Data/Log").c_str());
    const std::string path = dir + "/Data/Log/timeline.log";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the timeline opens the file.
    std::ofstream(path) << "old run\n";
    ::setenv("ORVIST_DIR", (dir + "/").c_str(), 1);
    {
        // Stays alive while the second one is made; that overlap is what the block checks.
        Ov_Timeline first;
        ASSERT_TRUE(first.hasFile());
        EXPECT_EQ(readFile(path), "");  // emptied
        first.add("One", 1, nullptr);
        Ov_Timeline second;  // the process has the file open already
        EXPECT_FALSE(second.hasFile());
        second.add("Two", 1, nullptr);
        // "Two" is missing, since the second timeline has no file. The time is 0.0 because simTime
        // was not set after the reset.
        EXPECT_EQ(readFile(path), "0.0, -1, 1, Unknown, One\n");
    }
    ::setenv("ORVIST_DIR", (dir + "/none").c_str(), 1);
    {
        Ov_Timeline missing;  // no Data/Log folder: in memory only
        EXPECT_FALSE(missing.hasFile());
    }
    // saved serves only as a flag here: it tells a variable that was not set from one that was set
    // but empty.
    if (saved)
        ::setenv("ORVIST_DIR", keep.c_str(), 1);
    else
        ::unsetenv("ORVIST_DIR");
    osRemoveTree(dir.c_str());
}

TEST_F(Timeline, AnEntitysWaitingPointsReportWhatTheyTake)
{
    struct Row {
        const char* label;
        int trigger;  // what the entry point waits for
        bool fact;
        const char* sent;
        int entries;
    };
    // Name and sort must both match: the last row sends the right name as an event to a point that
    // waits for a fact, and nothing is listed.
    const std::vector<Row> rows = {
        {"the awaited event", kTriggerEvent, false, "Alarm", 1},
        {"another event", kTriggerEvent, false, "Reset", 0},
        {"the awaited fact", kTriggerFact, true, "Alarm", 1},
        {"an event to a fact wait", kTriggerFact, false, "Alarm", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        resetRunContext();
        PointWorld w;
        w.rulesEntry->trigger.switchA = 0;
        w.patrolEntry->trigger.switchA = 0;
        // Only the patrol entry gets something to wait for, which varies by row.
        w.patrolEntry->trigger.switchB = r.trigger;
        std::snprintf(w.patrolEntry->trigger.name, sizeof w.patrolEntry->trigger.name, "%s", "Alarm");
        Ov_Timeline tl(nullptr);
        // Points report to the timeline found in the run context, so it has to be in place before
        // anything is sent.
        runContext().timeline = &tl;
        auto e = w.entity();
        e->activate(nullptr, nullptr);
        // Moved on after the activation, so an entry with time 4.0 was stamped when the point took
        // the event or fact.
        at(4.0);
        if (r.fact)
            e->receiveFact(new Ov_Fact(r.sent, 0, nullptr), 6);
        else
            e->raiseEvent(r.sent, 0, nullptr, 6);
        ASSERT_EQ(tl.count(), r.entries);
        if (r.entries) {
            EXPECT_EQ(tl.at(0)->kind, r.fact ? kTimelineFact : kTimelineEvent);
            // The entry names the waiting point as its object, not the entity that received the
            // event or fact.
            EXPECT_EQ(tl.at(0)->object, e->points.items[0]);
            EXPECT_EQ(tl.at(0)->time, 4.0f);
        }
        // The timeline is local to this pass, so the shared context must not keep pointing at it.
        runContext().timeline = nullptr;
    }
}

}  // namespace
