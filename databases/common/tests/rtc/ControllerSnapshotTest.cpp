// The controller's snapshot commands and its time line, on a running controller.

#include "rtc/tests/ControllerFixture.h"
#include "rtc/tests/UserFileCheck.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/Root.h"
#include "rtc/ShmField.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/Ov_Timeline.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Brings a controller of the test database to its running state, has it write snapshots into a
// folder of the test's own and read them back, and compares the run context, the GUI focus and the
// entities before and after. A request is an id and a name packed into an event payload, which
// goes to snapshot() and restore() directly or through the GUI's event ring. What the GUI would be
// told is read by draining the "sim" ring, so each reading sees only the messages posted since the
// one before. The last two tests follow the time line instead and make their controllers
// themselves, because they need a log folder in place first.
class ControllerSnapshotTest : public ControllerTest {
protected:
    // Names the snapshot folder in the environment before the controller exists. The two steps are
    // the idle pass (2) and the start's preparation (3); no tick has run when this returns, so the
    // caller's next step is the first to answer 4.
    Ov_RTC& running()
    {
        snapDir = dir + "/snap";
        osMakeDirs(snapDir.c_str());
        ::setenv("ORVIST_SNAP_DIR", snapDir.c_str(), 1);
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        EXPECT_EQ(r.step(1.0 / 30), 2);
        EXPECT_EQ(r.step(1.0 / 30), 3);
        return r;
    }
    // Lays out the payload as the id in bytes 0 to 3 and the name from byte 4. The buffer starts
    // as zeros and strncpy writes at most size - 5 bytes, so the last byte stays 0 and a name of
    // any length is terminated.
    static std::vector<unsigned char> request(int id, const char* name)
    {
        std::vector<unsigned char> p(RtEvents::kPayloadSize, 0);
        std::memcpy(p.data(), &id, 4);
        std::strncpy(reinterpret_cast<char*>(p.data()) + 4, name, p.size() - 5);
        return p;
    }
    static void steps(Ov_RTC& r, int n)
    {
        for (int i = 0; i < n; ++i)
            r.step(1.0 / 30);
    }
    // Returns each kind-1000 record as "name|target|text". Popping consumes the ring, so records
    // of other kinds are lost to later readers.
    std::vector<std::string> messages(Ov_RTC& r)
    {
        std::vector<std::string> out;
        for (const unsigned char* rec; (rec = r.simEvents.pop());)
            if (shm::load<std::int32_t>(rec, RtEvents::kKind) == 1000)
                out.push_back(std::string(reinterpret_cast<const char*>(rec)) + "|" +
                              reinterpret_cast<const char*>(rec + RtEvents::kTarget) + "|" +
                              reinterpret_cast<const char*>(rec + RtEvents::kPayload));
        return out;
    }
    std::string snapDir;
};

TEST_F(ControllerSnapshotTest, SnapshotContinueRestoreGivesBackTimeTicksAndRate)
{
    Ov_RTC& r = running();
    steps(r, 10);
    // The rate is a divisor: 2.0 here and 0.5 after the snapshot, so neither the default nor the
    // later value can pass for the restored one.
    r.setRate(2.0);
    // A marker set by hand; after the fill with zeros below, only the snapshot can bring the 9
    // back.
    r.runStats[13] = 9;
    // A copy, not a reference: the live context moves on with the next steps.
    const RunContext before = runContext();
    const std::vector<unsigned char> mid = request(4, "mid");
    ASSERT_EQ(r.snapshot(mid.data(), mid.size()), 1);
    EXPECT_TRUE(osIsRegularFile((snapDir + "/mid.srf").c_str()));
    EXPECT_TRUE(osIsRegularFile((snapDir + "/mid.ptr").c_str()));

    steps(r, 25);
    r.setRate(0.5);
    r.runStats.fill(0);
    // Makes sure that the run really moved away, or the comparisons after the restore would prove
    // nothing.
    ASSERT_NE(runContext().tickCount, before.tickCount);
    ASSERT_EQ(r.restore(mid.data(), mid.size()), 1);
    EXPECT_EQ(runContext().simTime, before.simTime);
    EXPECT_EQ(runContext().tickCount, before.tickCount);
    EXPECT_EQ(runContext().cyclesThisSecond, before.cyclesThisSecond);
    // The divisor is held both by the controller and by the run context, and a restore has to set
    // the two alike.
    EXPECT_EQ(r.rateDivisor, 2.0);
    EXPECT_EQ(runContext().rateDivisor, 2.0);
    EXPECT_EQ(r.runStats[13], 9);
    EXPECT_EQ(runContext().focusedEntity, nullptr);  // nothing was focused
    EXPECT_TRUE(messages(r).empty());
    // The run goes on from the restored time.
    EXPECT_EQ(r.step(1.0 / 30), 4);
    EXPECT_EQ(runContext().tickCount, before.tickCount + 1);
}

// The focus is found again by the entity's id, not by its address: the same object renumbered from
// 42 to 43 no longer matches. The restore still succeeds then, and leaves the focus empty in the
// controller and in the run context.
TEST_F(ControllerSnapshotTest, TheGuiFocusComesBackAndAGoneEntityLeavesNone)
{
    Ov_RTC& r = running();
    Ov_Scenario* scn = r.currentScenario;
    ASSERT_NE(scn, nullptr);
    auto* truck = new Ov_Entity(42);
    truck->scenario = scn;
    scn->entities.add(truck);
    r.focus(truck, 14, nullptr);
    ASSERT_EQ(r.guiFocus.entity(), truck);
    const std::vector<unsigned char> p = request(1, "focused");
    ASSERT_EQ(r.snapshot(p.data(), p.size()), 1);
    // Drops the focus, so that the restore has to bring it back.
    r.focus(nullptr, 0, nullptr);
    ASSERT_EQ(r.restore(p.data(), p.size()), 1);
    EXPECT_EQ(r.guiFocus.entity(), truck);
    EXPECT_EQ(r.guiFocus.kind(), 14);
    EXPECT_EQ(runContext().focusedEntity, truck);

    truck->id = 43;  // the entity the snapshot focused is no more
    ASSERT_EQ(r.restore(p.data(), p.size()), 1);
    EXPECT_EQ(r.guiFocus.entity(), nullptr);
    EXPECT_EQ(runContext().focusedEntity, nullptr);
}

TEST_F(ControllerSnapshotTest, TheGuiAsksThroughItsEventRing)
{
    Ov_RTC& r = running();
    steps(r, 5);
    const std::vector<unsigned char> p = request(7, "from_gui");
    ASSERT_EQ(r.guiEvents.push("__Snapshot", "", p.data(), p.size(), 0, 0), 1);
    steps(r, 2);  // the record waits for the next tick's input
    // The snapshot is taken inside a step, so the test reads its time from the file rather than
    // guessing which tick it fell on.
    std::ifstream srf(snapDir + "/from_gui.srf", std::ios::binary);
    double stored = 0;
    ASSERT_TRUE(srf.seekg(80) && srf.read(reinterpret_cast<char*>(&stored), 8));  // the block's simulation time
    ASSERT_GT(stored, 0.0);
    // Moves the time past the stored one, so that the equality below can come only from the
    // restore.
    steps(r, 3);
    ASSERT_EQ(r.guiEvents.push("__Restore", "", p.data(), p.size(), 0, 0), 1);
    steps(r, 1);  // the restore ends the tick that reads it
    EXPECT_EQ(runContext().simTime, stored);
    EXPECT_TRUE(messages(r).empty());
}

// A snapshot whose first entity's record says its definition is a run-time copy: the
// flag is a fact of the run, not of the file, so the database's definition is never
// deleted with the entity at the stop and the next start finds it.
TEST_F(ControllerSnapshotTest, AStoredRunTimeCopyFlagLeavesTheDatabasesDefinitionAlone)
{
    Ov_RTC& r = running();
    // Puts both files of the stored snapshot where restore() looks for them by name.
    for (const char* ext : {".srf", ".ptr"}) {
        std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/runtime_copy" + ext, std::ios::binary);
        std::ofstream(snapDir + "/runtime_copy" + ext, std::ios::binary) << in.rdbuf();
    }
    Ov_Entity* scout = r.currentScenario->findEntity("Scout");
    ASSERT_NE(scout, nullptr);
    // Kept from before the restore: the same address must still be the definition of each later
    // run's entity.
    EntRep* definition = scout->definition;
    const std::vector<unsigned char> p = request(0, "runtime_copy");
    ASSERT_EQ(r.restore(p.data(), p.size()), 1);
    EXPECT_EQ(scout->recordImage.runtimeCopy(), 0);

    // The first round deletes the restored entity, the second one that a start made anew from the
    // same definition.
    for (int run = 0; run < 2; ++run) {
        r.rtc().setState(Ov_RTC::kStop);
        r.step(1.0 / 30);
        EXPECT_EQ(definition->place().runtimeCopy(), 0) << run;
        r.rtc().setState(Ov_RTC::kStart);
        r.step(1.0 / 30);
        Ov_Entity* again = r.currentScenario->findEntity("Scout");
        ASSERT_NE(again, nullptr) << run;
        EXPECT_EQ(again->definition, definition) << run;
    }
}

// A snapshot whose stored members make the player a unit of the list's entities: the
// player, which outlives the list at the stop, would walk entities already deleted.
TEST_F(ControllerSnapshotTest, RestoredMembersAreOnlyOtherEntitiesOfTheList)
{
    Ov_RTC& r = running();
    for (const char* ext : {".srf", ".ptr"}) {
        std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/player_members" + ext, std::ios::binary);
        std::ofstream(snapDir + "/player_members" + ext, std::ios::binary) << in.rdbuf();
    }
    const std::vector<unsigned char> p = request(0, "player_members");
    // The result is left unchecked: whether the restore is taken or refused, the member lists must
    // hold the rules below.
    r.restore(p.data(), p.size());
    Ov_Scenario* scn = r.currentScenario;
    ASSERT_NE(scn, nullptr);
    if (scn->player) {
        EXPECT_EQ(scn->player->members.count, 0);
    }
    // No entity may be its own member, and looking up a member's id in the list must give the very
    // same object, which shows that the list holds it.
    for (int i = 0; i < scn->entities.count(); ++i) {
        Ov_Entity* e = scn->entities.at(i);
        for (int m = 0; m < e->members.count; ++m) {
            EXPECT_NE(e->members.items[m], e);
            EXPECT_EQ(scn->entities.findById(e->members.items[m]->id), e->members.items[m]);
        }
    }
    // The stop deletes the list's entities while the player stays; reaching idle (2) shows that it
    // got through.
    r.rtc().setState(Ov_RTC::kStop);
    EXPECT_EQ(r.step(1.0 / 30), 2);
}

// The file name is the scenario's name and the whole seconds of the simulation time, so the times
// set by hand, 12.7 and 30.2, give "_12" and "_30".
TEST_F(ControllerSnapshotTest, SnapshotsByTimeAndTheirDeletion)
{
    Ov_RTC& r = running();
    ASSERT_NE(r.currentScenario, nullptr);
    ASSERT_NE(r.currentScenario->getDef(), nullptr);
    const std::string scn = r.currentScenario->getDef()->getName();
    EXPECT_EQ(r.restoreById(1), 0);  // none taken yet
    runContext().simTime = 12.7;
    ASSERT_EQ(r.snapshotNow(), 1);
    runContext().simTime = 30.2;
    ASSERT_EQ(r.snapshotNow(), 1);
    EXPECT_TRUE(osIsRegularFile((snapDir + "/" + scn + "_12.srf").c_str()));
    // No snapshot was taken at 20; of those at 12 and 30 the call takes 12. The time comes back as
    // the stored 12.7, not as the 12 of the file name.
    EXPECT_EQ(r.restoreById(20), 1);
    EXPECT_EQ(runContext().simTime, 12.7);
    // The limit itself is kept: 12 stays and 30 goes.
    r.deleteSnapshotsAfter(12);
    EXPECT_FALSE(osIsRegularFile((snapDir + "/" + scn + "_30.srf").c_str()));
    EXPECT_TRUE(osIsRegularFile((snapDir + "/" + scn + "_12.srf").c_str()));
    r.deleteSnapshots();
    EXPECT_TRUE(osListDir(snapDir.c_str()).empty());
}

TEST_F(ControllerSnapshotTest, RefusalsReachTheGuiAsMessages)
{
    Ov_RTC& r = running();
    // Empties the ring, so that messages from the start do not mix with the refusals compared
    // below.
    messages(r);
    // Two kinds of refusal: a name that leads out of the snapshot folder, and a proper name
    // without a file. Each refused call returns 0 and posts one message, in the order of the
    // calls.
    const std::vector<unsigned char> up = request(1, "../up");
    const std::vector<unsigned char> none = request(1, "never_taken");
    EXPECT_EQ(r.snapshot(up.data(), up.size()), 0);
    EXPECT_EQ(r.restore(up.data(), up.size()), 0);
    EXPECT_EQ(r.restore(none.data(), none.size()), 0);
    EXPECT_EQ(messages(r), (std::vector<std::string>{"RTC|Ov_RTC|Cannot Snapshot on: ../up!\n",
                                                     "RTC|Ov_RTC|Cannot Restore from: ../up!\n",
                                                     "RTC|Ov_RTC|Cannot Restore from: never_taken!\n"}));
    EXPECT_TRUE(osListDir(snapDir.c_str()).empty());
    EXPECT_FALSE(osIsRegularFile((dir + "/up.srf").c_str()));
}

TEST_F(ControllerSnapshotTest, TheGeneratedFolderComesFirst)
{
    // Static, because the hook's lambda captures nothing and can reach only variables that outlive
    // the call.
    static std::string folder;
    folder = dir + "/generated";
    osMakeDirs(folder.c_str());
    hooks.getSnapshotDir = []() -> const char* { return folder.c_str(); };
    // This also sets ORVIST_SNAP_DIR, so both folders are on offer and the hook's must win; the
    // other one stays empty.
    Ov_RTC& r = running();
    EXPECT_EQ(r.snapshotFolder(), folder);
    const std::vector<unsigned char> p = request(2, "here");
    ASSERT_EQ(r.snapshot(p.data(), p.size()), 1);
    EXPECT_TRUE(osIsRegularFile((folder + "/here.srf").c_str()));
    EXPECT_TRUE(osListDir(snapDir.c_str()).empty());
}

TEST_F(ControllerSnapshotTest, TheTimeLineLivesFromConstructionToCloseAndEmptiesAtEachRun)
{
    osMakeDirs((dir + "/Data/Log").c_str());
    Ov_RTC& r = make();
    ASSERT_NE(r.timeline(), nullptr);
    EXPECT_EQ(runContext().timeline, r.timeline());
    EXPECT_TRUE(r.timeline()->hasFile());
    // One line and a late time give the reset something to clear. It puts the latest time back to
    // 1, not to 0.
    r.timeline()->add("Start", 1, nullptr);
    r.timeline()->latest = 9.0f;
    r.reset(nullptr);
    EXPECT_EQ(r.timeline()->count(), 0);
    EXPECT_EQ(r.timeline()->latest, 1.0f);
    // Closing takes the time line out of the run context, but its log file stays on disk.
    r.close();
    EXPECT_EQ(runContext().timeline, nullptr);
    EXPECT_TRUE(osIsRegularFile((dir + "/Data/Log/timeline.log").c_str()));
}

TEST_F(ControllerSnapshotTest, WhileRecordingTheTimeLineAddsItsLinesToTheUserFile)
{
    osMakeDirs((dir + "/Data/Log").c_str());
    installDatabase();
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    r.rtc().setRecorderMode(125);
    r.database()->logCatalog.options[2] = 1;  // user records on
    EXPECT_EQ(r.step(1.0 / 30), 2);
    EXPECT_EQ(r.step(1.0 / 30), 3);
    steps(r, 3);
    r.timeline()->add("Start", 3, nullptr);
    r.timeline()->add("Start", 3, nullptr);  // a repeat within the second: no second record
    // The stop is carried out by the step after it; the file is looked for only then.
    r.stop();
    r.step(1.0 / 30);
    std::string usr;
    // The recorder chooses the file's name, so it is found by its ending. The length test keeps
    // size() - 4 from wrapping on a shorter name.
    for (const OsDirEntry& e : osListDir((dir + "/Data/Log").c_str()))
        if (e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".usr") == 0)
            usr = dir + "/Data/Log/" + e.name;
    ASSERT_FALSE(usr.empty());
    const std::vector<unsigned char> b = fileBytes(usr);
    ASSERT_NO_FATAL_FAILURE(expectOneTimelineRecord(b));
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 40), "Start");
    // Both numbers follow the 80-byte text that starts at byte 40: the kind at 120, the object
    // type at 124. A line added without an object has type -1.
    std::int16_t lineKind, objectType;
    std::memcpy(&lineKind, b.data() + 40 + 80, 2);
    std::memcpy(&objectType, b.data() + 40 + 84, 2);
    EXPECT_EQ(lineKind, 3);
    EXPECT_EQ(objectType, -1);
}

}  // namespace
