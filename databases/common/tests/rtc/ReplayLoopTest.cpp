// The controller in replay mode, stepped from outside: a run recorded through the
// run loop, then replayed through the run states with seeks while paused and on resume.

#include "rtc/tests/ControllerFixture.h"
#include "rtc/tests/UserFileCheck.h"

#include "dbmodel/Database.h"
#include "rtc/Ov_Logger.h"
#include "rtc/RtEntityPool.h"
#include "rtc/RtEvents.h"
#include "simobjects/Ov_Timeline.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::int32_t kId = 1700000123;
constexpr double kDt = 1.0 / 30.0;

// The outside GUI at a run's or a replay's end, as the GUI-side client sees it: the
// segments mapped by their keys. When the stop passes the entities' stop handlers it
// looks at the run state: idle while an entity still holds its slot is a run at rest
// that is not; a GUI that does not wait for idle writes its next start there and then.
struct GuiAtStop {
    int rtcKey = 0, entKey = 0;
    bool waitsForIdle = true;
    int heldWhileIdle = 0;
    bool wroteStart = false;
};
GuiAtStop* gGui = nullptr;

int heldSlots(int entKey)
{
    auto* slots = static_cast<unsigned char*>(ShmManager::allocate(0, ShmManager::kOpen, entKey));
    const int n = slots ? static_cast<int>(ShmHeader::size(slots) / PoolEntityRecord::kSize) : 0;
    int held = 0;
    for (int k = 0; k < n; ++k)
        held += slots[static_cast<std::size_t>(k) * PoolEntityRecord::kSize + PoolEntityRecord::kFree] == 0;
    return held;
}

void guiAtStop(const char* name, void* object)
{
    demoEventCallback(name, object);
    if (!gGui || !name || std::strcmp(name, "_Stop") != 0 || gGui->wroteStart)
        return;
    RtcBlock rtc(static_cast<unsigned char*>(ShmManager::allocate(0, ShmManager::kOpen, gGui->rtcKey)));
    if (rtc.state() == 2)
        gGui->heldWhileIdle += heldSlots(gGui->entKey);
    if (rtc.state() == 2 || !gGui->waitsForIdle) {
        rtc.setState(3);
        gGui->wroteStart = true;
    }
}

class ReplayLoop : public ControllerTest {
protected:
    // The controller over the test database, unpaced, its recordings named by kId.
    Ov_RTC& unpaced()
    {
        installDatabase();
        Ov_RTC& r = make();
        r.opts.noPacing = 1;
        r.logger()->clock = []() { return std::int64_t{kId}; };
        return r;
    }
    // Steps bound every wait on the run state: a database that fails to load ends the test
    // instead of hanging it.
    static constexpr int kStepLimit = 100000;
    // Starts the scenario and steps until it runs.
    static void startRunning(Ov_RTC& r)
    {
        r.rtc().setState(3);
        r.step(kDt);
        for (int n = 0; r.rtc().state() != 4; ++n) {
            if (n == kStepLimit) {
                ADD_FAILURE() << "the scenario never runs; state " << r.rtc().state();
                return;
            }
            r.step(kDt);
        }
    }
    // A 3-second run of the test database recorded through the run loop, then the
    // controller switched to replaying it.
    Ov_RTC& recorded()
    {
        hooks.autoStart = []() { return 0; };
        Ov_RTC& r = unpaced();
        r.rtc().setRecorderMode(125);
        r.rtc().setState(3);
        EXPECT_EQ(r.step(kDt), 3);
        EXPECT_TRUE(r.logger()->frameFileOpen());
        for (int n = 0; runContext().simTime < 3.0 && n < kStepLimit; ++n)
            r.step(kDt);
        EXPECT_GE(runContext().simTime, 3.0);
        r.rtc().setState(8);
        EXPECT_EQ(r.step(kDt), 2);
        EXPECT_FALSE(r.logger()->frameFileOpen());
        r.rtc().setRecorderMode(126);
        r.rtc().setReplayRecord(kId);
        while (r.simEvents.pop()) {
        }
        return r;
    }
    static void seek(Ov_RTC& r, int target, int command)
    {
        shm::storeWord(r.rtc().bytes(), RtcBlock::kSeekTarget, target);
        r.rtc().setSeekCommand(command);
    }
    static std::string message(Ov_RTC& r, std::string* title)
    {
        const unsigned char* rec = r.simEvents.pop();
        if (!rec)
            return "";
        char t[RtEvents::kTargetSize];
        shm::readText(rec, RtEvents::kTarget, RtEvents::kTargetSize, t);
        *title = t;
        return reinterpret_cast<const char*>(rec + RtEvents::kPayload);
    }
};

TEST_F(ReplayLoop, TimeStopsAtTheEndAndSeeksMoveItBothWays)
{
    Ov_RTC& r = recorded();
    r.rtc().setState(3);
    ASSERT_EQ(r.step(kDt), 3) << r.logger()->lastError();
    EXPECT_EQ(runContext().simTime, 0.0);
    EXPECT_TRUE(r.logger()->frameFileOpen());
    const float end = r.logger()->endTime;
    EXPECT_GE(end, 3.0f);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(r.step(kDt), 4);
    const double stopped = runContext().simTime;
    EXPECT_GE(stopped, end);
    EXPECT_LT(stopped, end + kDt + 1e-6);
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(runContext().simTime, stopped) << "a finished replay holds its last state";

    r.rtc().setState(5);
    EXPECT_EQ(r.step(kDt), 6);
    seek(r, 1, 1);
    EXPECT_EQ(r.step(kDt), 6);
    const double atOne = runContext().simTime;
    EXPECT_LE(atOne, 1.0);
    EXPECT_GT(atOne, 0.5);
    EXPECT_EQ(r.rtc().simTime(), static_cast<float>(atOne));
    EXPECT_EQ(r.rtc().seekCommand(), 1) << "a paused seek word stays set";
    EXPECT_EQ(r.step(kDt), 6);
    EXPECT_EQ(runContext().simTime, atOne) << "within 0.5 s of the target nothing moves";
    seek(r, 2, 1);
    EXPECT_EQ(r.step(kDt), 6);
    EXPECT_GE(runContext().simTime, 2.0) << "forward to the first frame at or after the target";

    // On resume a seek back to the very start is a real frame time, not a failure.
    seek(r, 0, 2);
    r.rtc().setState(7);
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(r.rtc().seekCommand(), 0);
    EXPECT_EQ(runContext().simTime, 0.0);
    std::string title;
    EXPECT_EQ(message(r, &title), "");
    EXPECT_EQ(r.step(kDt), 4);

    r.rtc().setState(8);
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_FALSE(r.logger()->frameFileOpen());
    EXPECT_EQ(r.needsReset, 1);
}

TEST_F(ReplayLoop, ResumeToALaterTargetSetsTheTimeWithoutStepping)
{
    Ov_RTC& r = recorded();
    r.rtc().setState(3);
    ASSERT_EQ(r.step(kDt), 3) << r.logger()->lastError();
    r.step(kDt);
    r.rtc().setState(5);
    r.step(kDt);
    seek(r, 2, 2);
    r.rtc().setState(7);
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(runContext().simTime, 2.0);
}

// Two recordings started within one second: the second takes the next id, and the
// name of each, as the catalogue gives it, replays its own run.
TEST_F(ReplayLoop, RecordingsStartedInOneSecondEachReplayByName)
{
    hooks.autoStart = []() { return 0; };
    Ov_RTC& r = unpaced();
    r.rtc().setRecorderMode(125);
    for (double seconds : {2.0, 3.0}) {
        r.rtc().setState(3);
        EXPECT_EQ(r.step(kDt), 3);
        const double from = runContext().simTime;
        for (int n = 0; runContext().simTime < from + seconds && n < kStepLimit; ++n)
            r.step(kDt);
        EXPECT_GE(runContext().simTime, from + seconds);
        r.rtc().setState(8);
        EXPECT_EQ(r.step(kDt), 2);
    }
    EXPECT_EQ(r.logger()->recordId, static_cast<std::uint32_t>(kId + 1));
    r.rtc().setRecorderMode(0);
    struct Replay {
        std::string name;
        float atLeast, below;
    };
    for (const Replay& p : {Replay{"rtdemo_" + std::to_string(kId) + ".log", 2.0f, 3.0f},
                            Replay{"rtdemo_" + std::to_string(kId + 1) + ".log", 3.0f, 4.0f}}) {
        ASSERT_EQ(r.setReplay(p.name.c_str()), 1) << p.name;
        r.rtc().setState(3);
        ASSERT_EQ(r.step(kDt), 3) << p.name << ": " << r.logger()->lastError();
        EXPECT_GE(r.logger()->endTime, p.atLeast) << p.name;
        EXPECT_LT(r.logger()->endTime, p.below) << p.name;
        r.rtc().setState(8);
        EXPECT_EQ(r.step(kDt), 2);
        r.rtc().setRecorderMode(0);
    }
}

struct OpenFailure {
    const char* name;
    std::int32_t record;
};

class ReplayOpenFailure : public ReplayLoop, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(ReplayOpenFailure, StartFailsBackToIdleWithTheLoggerMessage)
{
    Ov_RTC& r = recorded();
    r.rtc().setReplayRecord(GetParam().record);
    r.rtc().setState(3);
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_EQ(r.rtc().state(), 2);
    EXPECT_FALSE(r.logger()->frameFileOpen());
    std::string title;
    EXPECT_EQ(message(r, &title), "Problem! Cannot start replay mode!");
    EXPECT_EQ(title, "Logger");
}

INSTANTIATE_TEST_SUITE_P(ReplayLoop, ReplayOpenFailure,
                         ::testing::Values(OpenFailure{"no_record_selected", 0}, OpenFailure{"missing_files", 42}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run-time objects reach the recorder through the controller: the entities of the
// start give their activation records, a dispatched event its kind-1 record.
TEST_F(ReplayLoop, RecordingThroughTheControllerGathersTheRunsRecords)
{
    Ov_RTC& r = unpaced();
    r.database()->logCatalog.options[1] = 1;  // scenario events recorded
    r.rtc().setRecorderMode(125);
    startRunning(r);
    ASSERT_NE(r.currentScenario, nullptr);
    const int entities = r.currentScenario->entities.count();
    ASSERT_GT(entities, 0);
    int activations = 0;
    for (const auto& rec : r.logger()->entities)
        activations += rec->kind == 129;
    EXPECT_EQ(activations, entities);
    auto* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
    r.recordScenarioEvent(e);
    e->release();
    ASSERT_EQ(r.logger()->events.size(), 1u);
    EXPECT_EQ(r.logger()->events[0]->kind, 1);
}

// Recording switched on in a running scenario starts a recording of its own from the
// entities as they are, each with an "INIT" activation.
TEST_F(ReplayLoop, RecordingSwitchedOnWhileRunningStartsAfresh)
{
    Ov_RTC& r = unpaced();
    startRunning(r);
    for (int i = 0; i < 10; ++i)
        r.step(kDt);
    EXPECT_FALSE(r.logger()->frameFileOpen());
    ASSERT_EQ(r.setRecord(1), 1);
    EXPECT_TRUE(r.logger()->frameFileOpen());
    ASSERT_NE(r.currentScenario, nullptr);
    ASSERT_EQ(static_cast<int>(r.logger()->entities.size()), r.currentScenario->entities.count());
    for (const auto& rec : r.logger()->entities) {
        EXPECT_EQ(rec->kind, 129);
        EXPECT_STREQ(reinterpret_cast<const char*>(rec->event + 24), "INIT");
    }
    r.step(kDt);
    EXPECT_EQ(r.logger()->frames.size(), 1u) << "the new recording's frames begin at once";
    r.rtc().setRecorderMode(126);
    EXPECT_EQ(r.setRecord(1), 0) << "not while replaying";
}

// The controller's recording is what its catalogue lists: title, time and duration.
TEST_F(ReplayLoop, CatalogueListsTheControllersRecording)
{
    ::setenv("TZ", "UTC", 1);
    Ov_RTC& r = recorded();
    LogCatalog& c = r.database()->logCatalog;
    ASSERT_EQ(c.scan(1), 1);
    EXPECT_STREQ(c.recordings.items[0]->title, r.getScenarioName());
    EXPECT_STREQ(c.recordings.items[0]->description, "At 22:15 the 14/11/2023 - duration: 00:00:03");
    EXPECT_EQ(c.getSelectedTime(), kId);
}

// A time-line line while recording is an 88-byte user record of kind 100, in the
// user file when the run stops.
TEST_F(ReplayLoop, TimelineLineWhileRecordingIsAKind100UserRecord)
{
    Ov_RTC& r = unpaced();
    r.database()->logCatalog.options[2] = 1;  // user records recorded
    r.rtc().setRecorderMode(125);
    startRunning(r);
    ASSERT_NE(runContext().timeline, nullptr);
    runContext().timeline->add("Start", 1, nullptr);
    ASSERT_EQ(r.logger()->users.size(), 1u);
    const LogUserRecord& u = *r.logger()->users[0];
    EXPECT_EQ(u.userKind, 100);
    ASSERT_EQ(u.size, 88);
    EXPECT_EQ(u.data[79], 0);
    std::int16_t objectType, objectId;
    std::memcpy(&objectType, u.data.get() + 84, 2);
    std::memcpy(&objectId, u.data.get() + 86, 2);
    EXPECT_EQ(objectType, -1);
    EXPECT_EQ(objectId, -1);
    r.rtc().setState(8);
    r.step(kDt);
    const std::vector<unsigned char> usr = fileBytes(r.database()->logCatalog.recordingPath(kId, "usr").c_str());
    ASSERT_NO_FATAL_FAILURE(expectOneTimelineRecord(usr));
    EXPECT_EQ(std::memcmp(usr.data() + 40, u.data.get(), 88), 0);
}

// The paced loop: its sleeps by state, its lines, and its end.
TEST_F(ReplayLoop, PacedLoopPassesThroughTheStatesToItsEnd)
{
    Ov_RTC& r = recorded();
    sys.sleeps.clear();
    EXPECT_TRUE(r.runPass());  // idle
    r.rtc().setState(3);
    EXPECT_TRUE(r.runPass());
    EXPECT_EQ(r.rtc().state(), 4);
    EXPECT_TRUE(r.runPass());
    r.rtc().setState(5);
    EXPECT_TRUE(r.runPass());
    EXPECT_TRUE(r.runPass());  // paused
    EXPECT_EQ(sys.sleeps, (std::vector<std::uint32_t>{500, 100}));
    r.rtc().setState(7);
    EXPECT_TRUE(r.runPass());
    r.rtc().setState(8);
    EXPECT_TRUE(r.runPass());
    r.rtc().setState(9);
    EXPECT_FALSE(r.runPass());
    EXPECT_EQ(r.rtc().alive(), 0);
    const std::string log = logText();
    std::size_t at = 0;
    for (const char* l : {"Simulation Engine is ready for Replay\n", "Replay started!\n", "Replay paused!\n",
                          "Replay resumed!\n", "Replay stopped!\n", "Replay ends!\n"}) {
        at = log.find(l, at);
        EXPECT_NE(at, std::string::npos) << l;
    }
}

TEST_F(ReplayLoop, LeavingReplayModeWhileIdleGoesBackToTheRunLoop)
{
    Ov_RTC& r = recorded();
    EXPECT_EQ(r.step(kDt), 2);
    r.rtc().setRecorderMode(0);
    sys.sleeps.clear();
    EXPECT_TRUE(r.runPass());
    EXPECT_EQ(r.rtc().state(), 2);
}

struct StopCase {
    const char* name;
    bool replay;
    bool waitsForIdle;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopWindow : public ReplayLoop, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopWindow, TheGuiSeesIdleOnlyOnceThePoolIsEmptyAndAStartWrittenDuringTheStopIsKept)
{
    const StopCase& c = GetParam();
    Ov_RTC& r = c.replay ? recorded() : unpaced();
    r.upd().setPoolInUse(1);
    GuiAtStop gui{keys[0], keys[2], c.waitsForIdle};
    gGui = &gui;
    r.eventHook = guiAtStop;
    startRunning(r);
    for (int i = 0; i < 10; ++i)
        r.step(kDt);
    ASSERT_GT(heldSlots(keys[2]), 0) << "the run's entities hold slots";
    r.rtc().setState(8);
    r.step(kDt);
    gGui = nullptr;
    EXPECT_EQ(gui.heldWhileIdle, 0) << "idle was published while entities held their slots";
    EXPECT_EQ(heldSlots(keys[2]), 0);
    if (!gui.wroteStart) {
        // The GUI that waits sees idle once the stop is over, and starts then.
        EXPECT_EQ(r.rtc().state(), 2);
        r.rtc().setState(3);
    }
    EXPECT_EQ(r.rtc().state(), 3) << "the GUI's start is kept for the next pass";
    for (int n = 0; r.rtc().state() != 4 && n < kStepLimit; ++n)
        r.step(kDt);
    EXPECT_EQ(r.rtc().state(), 4);
    EXPECT_GT(heldSlots(keys[2]), 0) << "the next run's entities take slots again";
}

INSTANTIATE_TEST_SUITE_P(Stops, StopWindow,
                         ::testing::Values(StopCase{"RunGuiWaitsForIdle", false, true},
                                           StopCase{"RunGuiStartsAtOnce", false, false},
                                           StopCase{"ReplayGuiWaitsForIdle", true, true},
                                           StopCase{"ReplayGuiStartsAtOnce", true, false}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
