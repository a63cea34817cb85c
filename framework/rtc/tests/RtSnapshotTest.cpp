// The snapshot and restore commands over a host of our own: the controller's block,
// the scenario and the start event in order, the focus relinked by id, the nearest
// snapshot by id, and damaged files.

#include "os/FileSystem.h"
#include "rtc/RtSnapshot.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on to restore it. The old content is dropped first, so a shorter damaged
// copy leaves no tail of the snapshot it replaces.
void writeBytes(const std::string& path, const std::vector<unsigned char>& b)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

std::vector<unsigned char> encoded(const ControllerState& s)
{
    std::vector<unsigned char> b(ControllerBlock::kSize);
    ControllerBlock::encode(b.data(), s);
    return b;
}

// Puts eight bytes together, lowest first, and copies the bits into a double, so the expected
// layout does not depend on the byte order of the machine that runs the test. Nothing here checks
// the range: the caller must leave eight bytes from at on.
double f64At(const std::vector<unsigned char>& b, std::size_t at)
{
    std::uint64_t raw = 0;
    // Each byte is widened to 64 bits before the shift, since shifting an int by 32 or more is
    // undefined.
    for (int i = 0; i < 8; ++i)
        raw |= std::uint64_t(b[at + i]) << (8 * i);
    double v;
    std::memcpy(&v, &raw, 8);
    return v;
}

// The four-byte counterpart of f64At: the bytes 210, 4, 0, 0 give 210 + 4 * 256 = 1234, the tick
// count of the fixture.
std::int32_t i32At(const std::vector<unsigned char>& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(b[at + i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Plays the run that the commands save and restore. It owns one reference to its start event and
// releases it when the event is replaced or the host ends; the scenario is only borrowed from the
// fixture. Networks, graphs and patterns are null, which the commands have to cope with.
struct FakeHost final : RtSnapshot::Host {
    ~FakeHost()
    {
        if (start)
            start->release();
    }
    ControllerState saveState() override { return state; }
    void loadState(const ControllerState& s) override
    {
        state = s;
        ++loads;
    }
    NetworkLink* networks() override { return nullptr; }
    Ov_Scenario* scenario() override { return scn; }
    Ov_GraphList* graphs() override { return nullptr; }
    Ov_PatternList* patterns() override { return nullptr; }
    Ov_Event* startEvent() override { return start; }
    // Takes over the caller's reference: the old event is released and the new one stored without
    // a retain. Null is allowed and leaves no start event. The event already held must not be
    // passed in, as its reference would be dropped while the pointer stays.
    void setStartEvent(Ov_Event* e) override
    {
        if (start)
            start->release();
        start = e;
    }
    // Ignores the entity and knows just the one object with id 77, so a stored id such as 5 finds
    // nothing.
    Ov_Base* findObject(Ov_Entity*, int id) override { return id == object.id ? &object : nullptr; }
    void setFocus(Ov_Entity* e, Ov_Base* o, int kind) override
    {
        focusEntity = e;
        focusObject = o;
        focusKind = kind;
    }
    void postMessage(const char* text) override { messages.push_back(text); }

    struct Part final : Ov_Base {
        Part() : Ov_Base(77, 38) {}
        void notify(int, Ov_Value*) override {}
        int step() override { return 0; }
        int cycle() override { return 0; }
        Root* getDef() override { return nullptr; }
        void relink() override {}
    } object;
    ControllerState state;
    // Counts the loads, so a test can tell a restore that never touched the state from one that
    // wrote equal values.
    int loads = 0;
    Ov_Scenario* scn = nullptr;
    Ov_Event* start = nullptr;
    Ov_Entity* focusEntity = nullptr;
    Ov_Base* focusObject = nullptr;
    int focusKind = -9;
    std::vector<std::string> messages;
};

class RtSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        dir = osMakeTempDir("rtsnap");
        cmd.store.setFolder(dir.c_str());
        for (int id : {11, 12}) {
            auto* e = new Ov_Entity(id);
            e->scenario = &scenario;
            e->position.x = id * 100.0;
            scenario.entities.add(e);
        }
        host.scn = &scenario;
        // The host takes over the reference that comes with new, so no release follows here.
        host.start = new Ov_Event("INIT", 0, nullptr, nullptr);
        ControllerState& s = host.state;
        s.cyclesThisSecond = 17;
        s.tickCount = 1234;
        s.timeStep = 0.05;
        s.lastSlack = -0.25;
        // Neighbouring bytes differ by 5, so a block shifted by one byte shows. Index 43 gives
        // 216, which still fits a byte.
        for (std::size_t i = 0; i < s.stats.size(); ++i)
            s.stats[i] = static_cast<std::uint8_t>(i * 5 + 1);
        s.snapshotInt = 1;
        s.rateChangeAllowed = 0;
        s.baseFrequency = 20;
        s.simTime = 41.25;
        s.rateDivisor = 2.0;
        s.needsReset = 0;
        s.focusEntityId = 12;
        s.focusObjectId = 77;
        s.focusKind = 38;
        s.lastElapsed = 0.001;
        s.threshold = 0.025;
        s.sleepsThisSecond = 6;
    }
    void TearDown() override { osRemoveTree(dir.c_str()); }
    Ov_Entity* entity(int i) { return scenario.entities.at(i); }

    std::string dir;
    RtSnapshot cmd;
    Ov_Scenario scenario{3};
    // Declared after the scenario and so destroyed before it, because the host holds a plain
    // pointer to the scenario.
    FakeHost host;
};

// A full round trip: take, check the layout by hand, change the run, restore, and compare with the
// copy made before the take. A second snapshot repeats it for a run without a start event.
TEST_F(RtSnapshotTest, RestoreGivesBackTheControllerTheScenarioAndTheStartEvent)
{
    const ControllerState saved = host.state;
    ASSERT_EQ(cmd.take(host, SnapshotRequest::make("round", 7)), 1);
    EXPECT_TRUE(host.messages.empty());

    const std::vector<unsigned char> srf = fileBytes(dir + "/round.srf");
    ASSERT_GT(srf.size(), ControllerBlock::kSize);
    EXPECT_EQ(std::vector<unsigned char>(srf.begin(), srf.begin() + ControllerBlock::kSize), encoded(saved));
    // A few fields read by hand where they must lie.
    EXPECT_EQ(i32At(srf, 4), 1234);
    EXPECT_EQ(f64At(srf, 8), 0.05);
    EXPECT_EQ(srf[24], 1);  // the statistics block, byte for byte
    EXPECT_EQ(srf[24 + 43], 43 * 5 + 1);
    EXPECT_EQ(i32At(srf, 72), 0);
    EXPECT_EQ(f64At(srf, 80), 41.25);
    EXPECT_EQ(f64At(srf, 88), 2.0);
    EXPECT_EQ(i32At(srf, 100), 12);
    EXPECT_EQ(i32At(srf, 108), 38);
    EXPECT_EQ(f64At(srf, 120), 0.025);
    EXPECT_EQ(i32At(srf, 128), 6);
    // Then the scenario, then marker 1 and the start event ("INIT", its time, ...).
    const std::size_t tail = srf.size() - 2 - (4 + 4) - 4 - 2 - 4 - 8;
    EXPECT_EQ(srf[tail], 1);
    EXPECT_EQ(i32At(srf, tail + 2), 4);
    EXPECT_EQ(std::string(srf.begin() + long(tail) + 6, srf.begin() + long(tail) + 10), "INIT");

    // Continue: everything moves on.
    host.state = ControllerState();
    entity(0)->position.x = -1;
    entity(1)->position.x = -2;
    Ov_Event* stale = host.start;
    // The extra reference keeps the old event alive after the host lets go of it. Its address can
    // then not be given to the restored event, which would spoil the comparison with stale below.
    stale->retain();
    host.setStartEvent(new Ov_Event("LATER", 0, nullptr, nullptr));

    // The request carries id 0 although the snapshot was taken as 7: restore goes by the name.
    ASSERT_EQ(cmd.restore(host, SnapshotRequest::make("round", 0)), 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(encoded(host.state), encoded(saved));
    EXPECT_EQ(entity(0)->position.x, 1100.0);
    EXPECT_EQ(entity(1)->position.x, 1200.0);
    ASSERT_NE(host.start, nullptr);
    EXPECT_NE(host.start, stale);  // a new event, never the stored address
    EXPECT_STREQ(host.start->name, "INIT");
    EXPECT_EQ(host.focusEntity, entity(1));
    EXPECT_EQ(host.focusObject, &host.object);
    EXPECT_EQ(host.focusKind, 38);
    stale->release();

    // Without a start event the marker is 0 and the restore leaves none.
    host.setStartEvent(nullptr);
    ASSERT_EQ(cmd.take(host, SnapshotRequest::make("bare", 8)), 1);
    // An event is set again, so that a null afterwards can only come from the restore.
    host.setStartEvent(new Ov_Event("LATER", 0, nullptr, nullptr));
    ASSERT_EQ(cmd.restore(host, SnapshotRequest::make("bare", 0)), 1);
    EXPECT_EQ(host.start, nullptr);
}

// The file keeps the focus as ids, and restore has to look both up in the running scenario. An id
// without a match gives a null focus and is no failure: restore returns 1 in each row. Without an
// entity the object is dropped too, even though its id 77 could be found.
TEST_F(RtSnapshotTest, FocusIsRelinkedByIdOrDropped)
{
    struct Row {
        const char* label;
        int entityId, objectId;
        bool entityGone;
        int wantEntity;  // index, -1 none
        bool wantObject;
    };
    const std::vector<Row> rows = {
        {"entity and object", 12, 77, false, 1, true},
        {"entity without object", 11, 0, false, 0, false},
        {"an object the entity does not have", 11, 5, false, 0, false},
        {"nothing focused", 0, 77, false, -1, false},
        {"the focused entity is gone", 12, 77, true, -1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        entity(1)->id = 12;
        host.state.focusEntityId = r.entityId;
        host.state.focusObjectId = r.objectId;
        ASSERT_EQ(cmd.take(host, SnapshotRequest::make("focus", 1)), 1);
        // Done after the take, so the file still says 12 while the scenario has only 11 and 99.
        if (r.entityGone)
            entity(1)->id = 99;  // no entity of the stored id any more
        ASSERT_EQ(cmd.restore(host, SnapshotRequest::make("focus", 0)), 1);
        EXPECT_EQ(host.focusEntity, r.wantEntity < 0 ? nullptr : entity(r.wantEntity));
        EXPECT_EQ(host.focusObject != nullptr, r.wantObject);
    }
}

// The simulation time serves as a tag for the snapshot that was loaded. Id 14 is 4 away from 10
// and 6 away from 20, so it gets 10.0; 15 is 5 away from both and gets the one taken first; 16 is
// nearer to 20.
TEST_F(RtSnapshotTest, RestoreByIdTakesTheNearestAndTheFirstOfATie)
{
    // With no snapshot taken there is nothing to choose from: the call returns 0 and leaves the
    // host's state alone.
    EXPECT_EQ(cmd.restoreById(host, 3), 0);
    EXPECT_EQ(host.loads, 0);
    host.state.simTime = 10.0;
    ASSERT_EQ(cmd.take(host, SnapshotRequest::make("at10", 10)), 1);
    host.state.simTime = 20.0;
    ASSERT_EQ(cmd.take(host, SnapshotRequest::make("at20", 20)), 1);
    for (const auto& [id, time] : std::vector<std::pair<int, double>>{{14, 10.0}, {15, 10.0}, {16, 20.0}, {20, 20.0}}) {
        host.state.simTime = -1;
        EXPECT_EQ(cmd.restoreById(host, id), 1);
        EXPECT_EQ(host.state.simTime, time) << id;
    }
}

// Each row takes a good snapshot, spoils one of its files, moves the run on and expects the
// restore to fail as a whole: it returns 0, posts one message, and state, entities and start event
// stay as they were just before the call. The data therefore has to be read and checked to its end
// before any of it reaches the run.
TEST_F(RtSnapshotTest, DamagedFilesFailTheRestoreWithItsMessageAndLeaveTheRunAsItWas)
{
    struct Row {
        const char* label;
        void (*damage)(const std::string& srf, const std::string& ptr);
    };
    const std::vector<Row> rows = {
        {"no data file", [](const std::string& srf, const std::string&) { std::remove(srf.c_str()); }},
        {"no pointer table", [](const std::string&, const std::string& ptr) { std::remove(ptr.c_str()); }},
        {"a table count its file cannot hold",
         [](const std::string&, const std::string& ptr) {
             writeBytes(ptr, {9, 0, 0, 0, 1, 2, 3});
         }},
        {"data cut inside the controller block",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             b.resize(100);
             writeBytes(srf, b);
         }},
        {"a simulation time that is not a number",
         [](const std::string& srf, const std::string&) {
             writeBytes(srf, fileBytes(std::string(ORV_FIXTURES_DIR) + "/nan_time.srf"));
         }},
        {"an endless time step",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             // The value goes over the stored double in place. The file keeps its length, so only
             // a check of the value itself can reject it.
             const double endless = std::numeric_limits<double>::infinity();
             std::memcpy(b.data() + ControllerBlock::kTimeStep, &endless, 8);
             writeBytes(srf, b);
         }},
        {"a simulation time past what an int counts",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             // A valid double, but above 2147483647, the largest 32-bit int.
             const double far = 4e9;
             std::memcpy(b.data() + ControllerBlock::kSimTime, &far, 8);
             writeBytes(srf, b);
         }},
        {"data cut inside the scenario",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             // Leaves the controller block whole and ten bytes of the scenario. The state can be
             // decoded here, so this row shows that it must not be loaded before the rest has been
             // read.
             b.resize(ControllerBlock::kSize + 10);
             writeBytes(srf, b);
         }},
        {"data cut in the start event",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             b.pop_back();
             writeBytes(srf, b);
         }},
        {"a string length past the data",
         [](const std::string& srf, const std::string&) {
             std::vector<unsigned char> b = fileBytes(srf);
             const std::size_t at = b.size() - (4 + 4) - 4 - 2 - 4 - 8;  // the start event's name length
             b[at] = b[at + 1] = b[at + 2] = 0xff;
             b[at + 3] = 0x7f;
             writeBytes(srf, b);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        host.messages.clear();
        // Writes both files again under the same name, so the damage of the row before does not
        // carry over.
        ASSERT_EQ(cmd.take(host, SnapshotRequest::make("snap", 1)), 1);
        r.damage(dir + "/snap.srf", dir + "/snap.ptr");
        // The run moves on before the restore is asked for.
        ControllerState now = host.state;
        now.simTime += 10;
        now.tickCount += 300;
        host.state = now;
        entity(0)->position.x = -7;
        host.setStartEvent(new Ov_Event("LATER", 0, nullptr, nullptr));
        EXPECT_EQ(cmd.restore(host, SnapshotRequest::make("snap", 0)), 0);
        EXPECT_EQ(host.messages, std::vector<std::string>{"Cannot Restore from: snap!\n"});
        EXPECT_EQ(encoded(host.state), encoded(now));
        EXPECT_EQ(entity(0)->position.x, -7);
        EXPECT_EQ(entity(1)->position.x, 1200.0);
        ASSERT_NE(host.start, nullptr);
        EXPECT_STREQ(host.start->name, "LATER");
        // The store has to be closed after a failure as well, since the next row takes a snapshot
        // with it.
        EXPECT_EQ(cmd.store.mode(), Ov_Snapshot::kClosed);
    }
}

// A timer count the rest of the file cannot hold: the load fails at the count, before a
// single timer is made, and the running scenario is left as it was.
TEST_F(RtSnapshotTest, ACountTheFileCannotHoldFailsTheRestoreAtOnce)
{
    for (const char* ext : {".srf", ".ptr"})
        writeBytes(dir + "/timer_count" + ext, fileBytes(std::string(ORV_FIXTURES_DIR) + "/timer_count" + ext));
    entity(0)->position.x = -7;
    // The whole run goes into a stream, so comparing the bytes before and after covers more than
    // checks of single fields could.
    SnapshotStream before;
    cmd.write(host, before);

    EXPECT_EQ(cmd.restore(host, SnapshotRequest::make("timer_count", 0)), 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Cannot Restore from: timer_count!\n"});
    EXPECT_TRUE(entity(0)->loadedTimers.empty());
    EXPECT_EQ(entity(0)->timeWait.count, 0);
    SnapshotStream after;
    cmd.write(host, after);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(entity(0)->position.x, -7);
}

// Timers no point claims are dropped in one pass, however many a whole file holds.
TEST_F(RtSnapshotTest, ManyUnclaimedTimersAreDroppedInOnePass)
{
    // Lives on the stack, so the entity's list has to let go of it before the test ends. Its one
    // record is the pattern that gets repeated below.
    Ov_Timer kept{nullptr, 1, 2.0f};
    entity(0)->timeWait.add(&kept);
    ASSERT_EQ(cmd.take(host, SnapshotRequest::make("few", 1)), 1);
    std::vector<unsigned char> srf = fileBytes(dir + "/few.srf");
    // The entity saved by itself gives the byte sequence to look for in the file. This has to
    // happen while the timer is still in the list, or the bytes would differ from those in the
    // snapshot.
    SnapshotStream one;
    entity(0)->save(one);
    entity(0)->timeWait.removeAll();
    // The entity's one timer record becomes 100,000 of them.
    const auto at = std::search(srf.begin(), srf.end(), one.bytes.begin(), one.bytes.end());
    ASSERT_NE(at, srf.end());
    // Counts back from the end of the entity's bytes: 14 that follow the timers, 8 of the one
    // timer and 4 of the count. The result is the offset of the count within the file.
    const std::size_t count = static_cast<std::size_t>(at - srf.begin()) + one.bytes.size() - 14 - 8 - 4;
    const std::int32_t n = 100000;
    std::vector<unsigned char> many(srf.begin(), srf.begin() + long(count));
    many.insert(many.end(), reinterpret_cast<const unsigned char*>(&n), reinterpret_cast<const unsigned char*>(&n) + 4);
    // Repeats the 8 bytes behind the count. The file grows by 99,999 * 8 = 799,992 bytes, so count
    // and data agree and the restore has to accept it.
    for (int i = 0; i < n; ++i)
        many.insert(many.end(), srf.begin() + long(count) + 4, srf.begin() + long(count) + 12);
    many.insert(many.end(), srf.begin() + long(count) + 12, srf.end());
    writeBytes(dir + "/few.srf", many);

    EXPECT_EQ(cmd.restore(host, SnapshotRequest::make("few", 0)), 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(entity(0)->timeWait.count, 0) << "the plain entity's points claim none";
    EXPECT_TRUE(entity(0)->loadedTimers.empty());
}

// Parsing marks these requests as not ok; take and restore then answer 0 and leave neither a file
// nor an index entry. A refused request still needs a readable name, because both messages print
// it.
TEST_F(RtSnapshotTest, RequestsNamingNoPlainFileAreRefused)
{
    struct Row {
        const char* label;
        std::vector<unsigned char> payload;
    };
    auto payload = [](const std::string& name, bool terminate) {
        // Four bytes of id, the name and, if asked for, a terminator that comes from the zero
        // fill. With the first byte at 3 the id reads as 3.
        std::vector<unsigned char> p(4 + name.size() + (terminate ? 1 : 0), 0);
        p[0] = 3;
        std::memcpy(p.data() + 4, name.data(), name.size());
        return p;
    };
    const std::string eighty(80, 'n');
    const std::vector<Row> rows = {
        {"parent folder", payload("../up", true)},
        {"separator", payload("a/b", true)},
        {"backslash", payload("a\\b", true)},
        {"hidden", payload(".x", true)},
        {"empty", payload("", true)},
        {"eighty characters", payload(eighty, true)},
        {"unterminated", payload("abc", false)},
        {"shorter than the id", {1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        host.messages.clear();
        const SnapshotRequest req = SnapshotRequest::parse(r.payload.data(), r.payload.size());
        EXPECT_FALSE(req.ok);
        EXPECT_EQ(cmd.take(host, req), 0);
        EXPECT_EQ(cmd.restore(host, req), 0);
        ASSERT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(host.messages[1], std::string("Cannot Restore from: ") + req.name + "!\n");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(host.messages[0].rfind("Cannot Snapshot on: ", 0), 0u);
    }
    EXPECT_TRUE(osListDir(dir.c_str()).empty());
    EXPECT_TRUE(cmd.store.index().empty());

    // The counterpart: the same layout with a plain name is accepted, so the refusals above are
    // not owed to the helper.
    const std::vector<unsigned char> good = payload("fine", true);
    const SnapshotRequest req = SnapshotRequest::parse(good.data(), good.size());
    EXPECT_TRUE(req.ok);
    EXPECT_EQ(req.id, 3);
    EXPECT_STREQ(req.name, "fine");
}

TEST_F(RtSnapshotTest, AFolderThatTakesNoFilesIsReported)
{
    cmd.store.setFolder((dir + "/missing").c_str());
    EXPECT_EQ(cmd.take(host, SnapshotRequest::make("s", 1)), 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Cannot Snapshot on: s!\n"});
}

}  // namespace
