#include "rtc/tests/ControllerFixture.h"

#include "dbmodel/Database.h"
#include "dbmodel/FormPattern.h"
#include "dbmodel/PatternRep.h"
#include "dbmodel/PatternSection.h"
#include "dbmodel/ScnRep.h"
#include "foundation/AngleText.h"
#include "simobjects/Ov_Formation.h"
#include "rtc/ShmKey.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

int count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(ControllerTest, ConstructorWritesItsWordsAndListsTheSegments)
{
    Ov_RTC& r = make();
    EXPECT_TRUE(sys.exits.empty());
    RtcBlock b = r.rtc();
    EXPECT_EQ(b.state(), 2);
    EXPECT_EQ(b.alive(), 1);
    EXPECT_EQ(b.requestedRate(), -1.0f);
    EXPECT_EQ(b.cyclesLastSecond(), 30);
    EXPECT_EQ(ShmHeader::magic(b.bytes()), 652344u);
    EXPECT_EQ(ShmHeader::size(b.bytes()), 156u);
    EXPECT_EQ(ShmHeader::size(r.upd().bytes()), 168876u);
    EXPECT_EQ(r.upd().poolSize(), 500);
    const std::string log = logText();
    const char* names[] = {"rtc", "upd", "ent", "sim", "gui"};
    const int keyOf[] = {keys[0], keys[1], keys[2], keys[3], keys[3] + 50};
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        char want[64];
        std::snprintf(want, sizeof want, "%s: %#010x (", names[i], keyOf[i]);
        const std::size_t found = log.find(want, at);
        ASSERT_NE(found, std::string::npos) << want;
        at = found;
    }
}

// Each second's rate line starts with the whole seconds run. A line can come after a whole
// number of steps: 30 steps of 1/30 s add up to a hair under one second, which must print
// as 1, not 0 (and the third second's line as 3, not 2). Ticks of no time, and of a tenth
// of a millisecond (which brings the lines there), both keep 30 Hz.
TEST_F(ControllerTest, EachRateLineTellsTheWholeSecondsRun)
{
    installDatabase();
    for (int busy : {0, 100000}) {
        SCOPED_TRACE(busy);
        Ov_RTC& r = make();
        sys.busyStep = busy;
        std::vector<int> seconds;
        for (int pass = 0; pass < 4000 && seconds.size() < 4; ++pass) {
            ASSERT_TRUE(r.runPass());
            if (pass % 10)
                continue;
            seconds.clear();
            const std::string log = logText();
            for (std::size_t at = log.find(" [Base: "); at != std::string::npos; at = log.find(" [Base: ", at + 1))
                seconds.push_back(std::atoi(log.c_str() + log.rfind('\n', at) + 1));
        }
        seconds.resize(std::min<std::size_t>(seconds.size(), 4));
        EXPECT_EQ(seconds, (std::vector<int>{1, 2, 3, 4})) << logText();
        r.close();
        rtc.reset();
        ShmManager::releaseAll();
    }
}

// Another process that cuts one of the runtime's segments short (to nothing here) does
// not end it: the run goes on, the segment gets its size back, and the log says which.
TEST_F(ControllerTest, ASegmentCutShortIsRestoredAndLogged)
{
    installDatabase();
    const char* names[] = {"rtc", "upd", "ent", "sim", "gui"};
    const int keyOf[] = {keys[0], keys[1], keys[2], keys[3], keys[3] + 50};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        Ov_RTC& r = make();
        for (int n = 0; n < 50 && r.rtc().state() != Ov_RTC::kRunning; ++n)
            ASSERT_TRUE(r.runPass());
        ASSERT_EQ(r.rtc().state(), Ov_RTC::kRunning);
        char name[kShmNameSize];
        shmSegmentName(keyOf[i], name);
        const int fd = ::shm_open(name, O_RDWR, 0);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::ftruncate(fd, 0), 0);
        for (int n = 0; n < 10; ++n)
            ASSERT_TRUE(r.runPass());
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        EXPECT_GT(st.st_size, 0);
        ::close(fd);
        r.close();
        char want[128];
        std::snprintf(want, sizeof want,
                      "Shared-memory segment %s (%#010x) was cut short by another process: size restored\n", names[i],
                      keyOf[i]);
        EXPECT_EQ(count(logText(), want), 1) << logText();
        rtc.reset();
        ShmManager::releaseAll();
    }
}

struct FatalCase {
    const char* name;
    int which;  // 0 no log, 1 rtc refused, 2 upd refused, 3 no counter
    std::uint32_t sleep;
};

TEST_F(ControllerTest, FatalStartsSleepThenExitMinusOne)
{
    const std::vector<FatalCase> cases = {
        {"no log", 0, 10000}, {"rtc refused", 1, 3000}, {"upd refused", 2, 3000}, {"no counter", 3, 3000}};
    for (const auto& c : cases) {
        sys.exits.clear();
        sys.sleeps.clear();
        sys.hasCounter = c.which != 3;
        void* small = nullptr;
        if (c.which == 0) {
            ::setenv("ORVIST_DIR", "/proc/no-such-dir", 1);
            ::setenv("XDG_STATE_HOME", "/proc/no-such-dir", 1);
            ::setenv("TMPDIR", "/proc/no-such-dir", 1);
        }
        if (c.which == 1 || c.which == 2)
            small = ShmManager::allocate(16, ShmManager::kCreate, keys[c.which - 1]);
        make();
        EXPECT_EQ(sys.exits, std::vector<int>{-1}) << c.name;
        ASSERT_FALSE(sys.sleeps.empty()) << c.name;
        EXPECT_EQ(sys.sleeps.front(), c.sleep) << c.name;
        rtc.reset();
        if (small)
            ShmManager::release(small);
        ::setenv("ORVIST_DIR", dir.c_str(), 1);
        ::unsetenv("XDG_STATE_HOME");
        ::unsetenv("TMPDIR");
        ShmManager::releaseAll();
    }
}

TEST_F(ControllerTest, UnloadableDatabaseLogsBothLinesAndGoesOn)
{
    std::ofstream(dir + "/rt/rtdemo.rt") << "not a database\n";
    std::ofstream(sys.progDir + "/rtdemo.rt") << "still not\n";
    make();
    EXPECT_TRUE(sys.exits.empty());
    const std::string log = logText();
    EXPECT_EQ(count(log, "Will try to open rtdemo in " + dir + "/rt...\n"), 1);
    EXPECT_EQ(count(log, "Failed! Cannot find or load the Database!\n"), 1);
    EXPECT_EQ(count(log, "Will retry to open rtdemo in " + sys.progDir + "...\n"), 1);
    EXPECT_EQ(count(log, "Failed again! Cannot find or load the Database!\n"), 1);
    EXPECT_EQ(rtc->rtc().state(), 2);
}

// The settings come from the network section; the network library's tests load them.
TEST_F(ControllerTest, NoHlaSettingsWithoutADatabase) { EXPECT_EQ(make().getHlaSettings(), nullptr); }

TEST_F(ControllerTest, StartWithoutScenarioGoesBackToIdle)
{
    Ov_RTC& r = make();
    r.rtc().setState(3);
    r.runPass();  // the engine-ready entry sets 3 again, then the start runs
    EXPECT_EQ(r.rtc().state(), 2);
    EXPECT_EQ(r.currentScenario, nullptr);
    EXPECT_EQ(count(logText(), "No scenario selected! Use: Ov_RTC::selectScenario(char*);\n"), 2);
}

// The first idle pass of a process starts the run by itself, once: a second controller
// of the same process waits for the GUI's start, until the process's words are put back,
// which is refused while a controller lives.
TEST_F(ControllerTest, OnlyTheProcesssFirstIdlePassStartsByItself)
{
    installDatabase();
    struct Round {
        const char* name;
        bool reset;
        int secondPass;
    };
    for (const Round& round : {Round{"first", false, 3}, Round{"second", false, 2}, Round{"after reset", true, 3}}) {
        if (round.reset) {
            ASSERT_TRUE(Ov_RTC::resetProcessState());
        }
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        EXPECT_EQ(r.step(1.0 / 30), 2) << round.name;
        EXPECT_EQ(r.step(1.0 / 30), round.secondPass) << round.name;
        EXPECT_FALSE(Ov_RTC::resetProcessState()) << round.name;
        rtc.reset();
        ShmManager::releaseAll();
    }
}

// The console's signal reaches the loop's state word at any moment, also while the loop is
// busy between two states (preparing a start, a pause or a resume): the loop's own move
// out of such a state must not cover it, or the first Ctrl-C is lost.
int gSignalAt = -1;
void signalOnNotify(int code)
{
    if (code == gSignalAt) {
        gSignalAt = -1;
        Ov_RTC::consoleHandler(2);
    }
}

TEST_F(ControllerTest, AConsoleSignalBetweenTwoStatesStopsTheRunThenQuits)
{
    struct Row {
        const char* name;
        int paused;    // the run paused first
        int ask;       // the state then asked for (0: none, the signal meets the first start)
        int signalAt;  // the notification during which the signal comes
    };
    const std::vector<Row> rows = {
        {"the first start preparing its run", 0, 0, kNotifyFirstRun},
        {"a pause", 0, Ov_RTC::kPause, 5},
        {"a resume", 1, Ov_RTC::kResume, 7},
    };
    installDatabase();
    hooks.userNotify = signalOnNotify;
    for (const Row& row : rows) {
        Ov_RTC& r = make();
        auto passWhile = [&r](int state) {
            for (int i = 0; i < 50 && r.rtc().state() == state; ++i)
                ASSERT_TRUE(r.runPass());
        };
        if (row.ask) {
            for (int i = 0; i < 50 && r.rtc().state() != Ov_RTC::kRunning; ++i)
                ASSERT_TRUE(r.runPass());
            if (row.paused) {
                r.rtc().setState(Ov_RTC::kPause);
                passWhile(Ov_RTC::kPause);
                ASSERT_EQ(r.rtc().state(), Ov_RTC::kPaused) << row.name;
            }
            r.rtc().setState(row.ask);
        }
        gSignalAt = row.signalAt;
        bool more = true;
        for (int i = 0; i < 200 && more; ++i)
            more = r.runPass();
        EXPECT_EQ(gSignalAt, -1) << row.name << ": no signal came";
        EXPECT_FALSE(more) << row.name << ": still in state " << r.rtc().state();
        r.close();
        const std::string log = logText();
        EXPECT_NE(log.find("Simulation stopped!\n---- STATS ----"), std::string::npos) << row.name << "\n" << log;
        EXPECT_NE(log.find("Simulation ends!"), std::string::npos) << row.name;
        rtc.reset();
        ShmManager::releaseAll();  // the next row's controller makes its segments anew
        gSignalAt = -1;
    }
}

class StepTest : public ControllerTest {
protected:
    Ov_RTC& started()
    {
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        EXPECT_EQ(r.step(1.0 / 30), 2);  // the first idle step requests the start
        EXPECT_EQ(r.step(1.0 / 30), 3);
        EXPECT_EQ(r.rtc().state(), 4);
        return r;
    }
};

TEST_F(StepTest, TimeJumpRunsTheCyclesWithoutSleepingAndClearsTheTarget)
{
    Ov_RTC& r = started();
    auto* scn = static_cast<DemoScenario*>(r.currentScenario);
    ASSERT_NE(scn, nullptr);
    runContext().simTime = 10.0;
    r.rtc().setTimeJump(60);
    const long before = scn->cycles;
    sys.sleeps.clear();
    EXPECT_EQ(r.step(1.0 / 30), 4);
    EXPECT_EQ(scn->cycles - before, 1 + 1500);  // the step's own cycle, then the jump
    EXPECT_TRUE(sys.sleeps.empty());
    EXPECT_EQ(r.rtc().timeJump(), 0);
    EXPECT_GE(runContext().simTime, 60.0);
}

// The GUI's rate word is any float it writes: the rate line holds what it asks for.
TEST_F(StepTest, TheRateLineHoldsAnyRequestedRate)
{
    Ov_RTC& r = started();
    struct Row {
        const char* label;
        float requested;
        const char* line;
    };
    const std::vector<Row> rows = {
        {"half the rate", 2.0f, "Requested: 15 Hz"},
        {"a divisor too small for the rate to be a whole number", 5.2e-39f, "Requested: 2147483647 Hz"},
        {"a divisor too large for the rate to reach one", 1e30f, "Requested: 0 Hz"},
    };
    for (const Row& row : rows) {
        r.rtc().setRequestedRate(row.requested);
        r.step(1.0 / 30);  // takes the request
        sys.now += 1000000000;
        testing::internal::CaptureStdout();
        r.step(1.0 / 30);  // a whole second on: the rate line
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(row.line), std::string::npos) << row.label << "\n" << out;
    }
}

// A request is taken within a tick. A divisor below 0 means nothing (a tick stretched by
// it would never sleep), nor does an endless one (a tick that never ends): either is
// dropped and the rate stays what it was. A word at or below none pending is not a request.
TEST_F(StepTest, ARequestedRateThatIsNoDivisorLeavesTheRate)
{
    Ov_RTC& r = started();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* label;
        float requested;
        double divisor;
        bool taken;  // the word goes back to none pending
    };
    const std::vector<Row> rows = {
        {"half the rate", 2.0f, 2.0, true},
        {"just above none pending", -0.999f, 2.0, true},
        {"a negative half", -0.5f, 2.0, true},
        {"the smallest negative", -std::numeric_limits<float>::denorm_min(), 2.0, true},
        {"an endless divisor", kInf, 2.0, true},
        {"a negative zero is a zero", -0.0f, 0.0, true},
        {"real time", 1.0f, 1.0, true},
        {"the largest divisor", std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), true},
        {"real time again", 1.0f, 1.0, true},
        {"below none pending is never taken", -3.0f, 1.0, false},
        {"an endless negative is never taken", -kInf, 1.0, false},
        {"a NaN is never taken", kNaN, 1.0, false},
    };
    for (const Row& row : rows) {
        r.rtc().setRequestedRate(row.requested);
        r.step(1.0 / 30);
        EXPECT_EQ(r.rateDivisor, row.divisor) << row.label;
        EXPECT_EQ(runContext().rateDivisor, row.divisor) << row.label;
        const float word = row.taken ? -1.0f : row.requested;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.rtc().requestedRate()), std::bit_cast<std::uint32_t>(word))
            << row.label;
    }
}

struct CanTickCase {
    const char* name;
    int freeRun, timeControl, state;
    float dt;
    double lastElapsed, accumulated;
    int want;
};

TEST_F(StepTest, CanTickAnswers)
{
    const std::vector<CanTickCase> cases = {
        {"free run always", 1, 0, 4, 0, 0, 0, 1},
        {"not running", 0, 2, 2, 0, 0, 0, 1},
        {"host time summed, not due", 0, 2, 4, 0.01f, 0.01, 0, 0},
        {"host time summed, due", 0, 2, 4, 0.02f, 0.02, 0, 1},
        {"measured, due", 0, 2, 4, 0, 0, 0, 1},
        {"wrong time control warns and quits", 0, 0, 4, 0, 0, 0, 0},
    };
    Ov_RTC& r = started();
    for (const auto& c : cases) {
        r.rtc().setFreeRun(c.freeRun);
        r.opts.timeControl = c.timeControl;
        r.rtc().setState(c.state);
        r.lastElapsed = c.lastElapsed;
        r.accumulatedSlack = c.accumulated;
        r.tickStart = sys.now - 40000000;  // 40 ms ago
        EXPECT_EQ(r.canTick(c.dt), c.want) << c.name;
    }
    EXPECT_EQ(r.rtc().state(), 9);
    int warnings = 0;
    for (const unsigned char* rec; (rec = r.simEvents.pop());)
        warnings += std::string(reinterpret_cast<const char*>(rec + RtEvents::kPayload)) ==
                    "Warning: Time Control Mode must be set to canTic()!";
    EXPECT_EQ(warnings, 1);
}

TEST_F(StepTest, QuitPrintsStatisticsAndEnds)
{
    Ov_RTC& r = started();
    EXPECT_EQ(r.quit(), 9);
    const std::string log = logText();
    EXPECT_EQ(count(log, "---- STATS ----\n"), 1);
    EXPECT_EQ(count(log, "Mean frequency"), 1);
    EXPECT_EQ(r.rtc().alive(), 0);
}

TEST_F(ControllerTest, RunWithExternalTickingWarnsOnceAndQuits)
{
    installDatabase();
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    r.run();
    EXPECT_EQ(r.rtc().alive(), 0);
    int warnings = 0;
    for (const unsigned char* rec; (rec = r.simEvents.pop());)
        ++warnings;
    EXPECT_EQ(warnings, 1);
}

struct ReplayCase {
    const char* name;
    const char* record;
    int id;
};

TEST_F(ControllerTest, ReplayTakesTheNumberAfterTheLastUnderscore)
{
    const std::vector<ReplayCase> cases = {
        {"program name with underscores", "lu_osgearth_dis_1700000000.log", 1700000000},
        {"plain", "demo_12.log", 12},
        {"no number", "demo_x.log", 0},
    };
    Ov_RTC& r = make();
    for (const auto& c : cases) {
        r.rtc().setRecorderMode(0);
        EXPECT_EQ(r.setReplay(c.record), c.id ? 1 : 0) << c.name;
        EXPECT_EQ(r.rtc().replayRecord(), c.id) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(ControllerTest, ReplayModeIdlesUntilTheGuiQuits)
{
    Ov_RTC& r = make();  // a replay starts only on the GUI's word, also with auto start
    r.rtc().setRecorderMode(126);
    EXPECT_TRUE(r.runPass());
    EXPECT_TRUE(r.runPass());
    EXPECT_EQ(sys.sleeps, (std::vector<std::uint32_t>{500, 500}));
    r.rtc().setState(9);
    EXPECT_FALSE(r.runPass());
    EXPECT_EQ(r.rtc().alive(), 0);
}

TEST_F(ControllerTest, MouseCursorGoesInThePayload)
{
    Ov_RTC& r = make();
    ASSERT_EQ(r.postMouseCursor(7), 1);
    const unsigned char* rec = r.simEvents.pop();
    ASSERT_NE(rec, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec), "_MouseCursor");
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtEvents::kPayload + 12), 7);
    EXPECT_EQ(r.isTraced(nullptr, 12), 0);
}

}  // namespace

namespace {

// Run-time objects post through the run context; the record is a kind-1002 message.
TEST_F(ControllerTest, RunContextPostsOnTheSimRing)
{
    Ov_RTC& r = make();
    ASSERT_NE(runContext().gui, nullptr);
    runContext().gui->post(1002, "Ent", "title", "text", 14, 3);
    const unsigned char* rec = r.simEvents.pop();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtEvents::kKind), 1002);
    EXPECT_EQ(shm::load<std::int32_t>(rec, RtEvents::kPayload + 256), 14);
    r.close();
    EXPECT_EQ(runContext().gui, nullptr);
}

}  // namespace

namespace {

// The test database run in step mode: "Alpha" with the template Tank, the
// entities Scout, Spare (switched off) and Truck, and a player; then "Beta".
class ScenarioRunTest : public ControllerTest {
protected:
    Ov_RTC& started() { return startedInSteps(); }
    // The log lines from the first one holding what on.
    std::vector<std::string> linesFrom(std::size_t from, const char* what) const
    {
        std::vector<std::string> out;
        std::istringstream in(logText().substr(from));
        for (std::string line; std::getline(in, line);)
            if (line.find(what) != std::string::npos)
                out.push_back(line);
        return out;
    }
    std::vector<std::string> removals(Ov_RTC& r)
    {
        std::vector<std::string> out;
        for (const unsigned char* rec; (rec = r.simEvents.pop());) {
            if (std::string(reinterpret_cast<const char*>(rec)) != "_RemoveEnt")
                continue;
            const unsigned char* p = rec + RtEvents::kPayload;
            out.push_back(std::to_string(shm::load<std::int32_t>(p, 0)) + " " +
                          std::to_string(shm::load<std::int32_t>(p, 4)) + " " + reinterpret_cast<const char*>(p + 8));
        }
        return out;
    }
    // (created, deleted) of each statistics block in the log, in order.
    std::vector<std::pair<int, int>> statistics() const
    {
        std::vector<std::pair<int, int>> out;
        const std::string log = logText();
        const std::string head = "---- STATS ----\n";
        for (std::size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1)) {
            int created = -1, deleted = -1;
            if (std::sscanf(log.c_str() + at + head.size(), " %d entities created\n %d entities deleted", &created,
                            &deleted) == 2)
                out.emplace_back(created, deleted);
        }
        return out;
    }
    static constexpr double kDt = 1.0 / 30;
};

TEST_F(ScenarioRunTest, AutoStartRunsAlphaWithItsSlotsAndStartsOnce)
{
    Ov_RTC& r = started();
    EXPECT_EQ(count(logText(), "Running scenario: Alpha\n"), 1);
    struct Slot {
        int id, active;
    } want[] = {{50, 1}, {20, 1}, {22, 0}, {21, 1}};  // the template first
    for (int i = 0; i < 4; ++i) {
        const unsigned char* s = r.pool.slot(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shm::load<std::int32_t>(s, PoolEntityRecord::kId), want[i].id) << i;
        EXPECT_EQ(s[PoolEntityRecord::kFree], 0) << i;
        EXPECT_EQ(s[PoolEntityRecord::kActive], want[i].active) << i;
    }
    EXPECT_EQ(r.pool.slot(5)[PoolEntityRecord::kFree], 1);
    const std::size_t from = logText().size();
    EXPECT_EQ(r.step(kDt), 4);  // the first cycle, at 1/30 s, is past 0.01 s
    EXPECT_EQ(linesFrom(from, "event onEvent _Start").size(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(linesFrom(from, " _Start"),
              (std::vector<std::string>{"callback _Start ", "event onEvent _Start", "event ScnPlayer _Start",
                                        "event Scout _Start", "event Truck _Start"}));
}

TEST_F(ScenarioRunTest, PauseResumeStopReachEveryoneInOrderAndTheStopRemovesTheEntities)
{
    Ov_RTC& r = started();
    EXPECT_EQ(r.step(kDt), 4);
    const std::size_t from = logText().size();
    r.pause();
    EXPECT_EQ(r.step(kDt), 6);
    r.resume();
    EXPECT_EQ(r.step(kDt), 4);
    while (r.simEvents.pop()) {
    }
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
    for (const char* name : {"_Pause", "_Resume", "_Stop"}) {
        const std::string n = name;
        EXPECT_EQ(linesFrom(from, (" " + n).c_str()),
                  (std::vector<std::string>{"callback " + n + " ", "event onEvent " + n, "event ScnPlayer " + n,
                                            "event Scout " + n, "event Truck " + n}))
            << name;
    }
    EXPECT_EQ(removals(r), (std::vector<std::string>{"20 14 Scout", "21 14 Truck"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.pool.slot(i)[PoolEntityRecord::kFree], 1) << i;
    // The idle pass's preparation made the template and the three entities before the
    // start; the stop deletes the three entities (the template stays for the next run).
    EXPECT_EQ(statistics(), (std::vector<std::pair<int, int>>{{4, 3}})) << logText();
}

// A later run makes its three entities anew and deletes them; the player is counted
// on neither side.
TEST_F(ScenarioRunTest, EachRunCountsTheEntitiesItMadeAndDeleted)
{
    Ov_RTC& r = started();
    EXPECT_EQ(r.step(kDt), 4);
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
    r.start();
    EXPECT_EQ(r.step(kDt), 3);
    EXPECT_EQ(r.step(kDt), 4);
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
    EXPECT_EQ(statistics(), (std::vector<std::pair<int, int>>{{4, 3}, {3, 3}})) << logText();
}

struct SelectCase {
    const char* name;
    const char* written;
    const char* runs;
};

TEST_F(ScenarioRunTest, TheNameWrittenBetweenRunsSelectsTheNextScenario)
{
    const std::vector<SelectCase> cases = {{"another scenario", "Beta", "Beta"}, {"unknown name", "Zed", "Alpha"}};
    for (const auto& c : cases) {
        Ov_RTC& r = started();
        Ov_Scenario* alpha = r.currentScenario;
        EXPECT_EQ(r.step(kDt), 4);
        r.stop();
        EXPECT_EQ(r.step(kDt), 2);
        if (std::strcmp(c.written, "Beta") != 0) {
            // Leave Alpha first, so that the unknown name has something to switch from.
            r.selectScenario("Beta");
            r.start();
            EXPECT_EQ(r.step(kDt), 3) << c.name;
            r.stop();
            EXPECT_EQ(r.step(kDt), 2) << c.name;
        }
        const std::size_t from = logText().size();
        r.rtc().setScenarioName(c.written);
        r.start();
        EXPECT_EQ(r.step(kDt), 3) << c.name;
        ASSERT_NE(r.currentScenario, nullptr) << c.name;
        EXPECT_STREQ(r.currentScenario->name(), c.runs) << c.name;
        EXPECT_EQ(linesFrom(from, "callback _SelectScn"),
                  std::vector<std::string>{std::string("callback _SelectScn ") + c.runs})
            << c.name;
        EXPECT_EQ(runContext().simTime, 0.0) << c.name;
        if (std::strcmp(c.runs, "Beta") == 0) {
            EXPECT_EQ(alpha->disabled, 1) << c.name;
        }
        EXPECT_EQ(r.step(kDt), 4) << c.name;
        EXPECT_NEAR(r.rtc().simTime(), kDt, 1e-6) << c.name;
        rtc.reset();
        ShmManager::releaseAll();
        for (int k : keys)
            shmRemove(k);
    }
}

}  // namespace

namespace {

// The objects' trace sink, GUI user-data source and mute word are the controller's rings and words.
TEST_F(ScenarioRunTest, RunContextReachesTheMonitorAndInterfaceRings)
{
    Ov_RTC& r = started();
    RunContext& ctx = runContext();
    ASSERT_NE(ctx.monitor, nullptr);
    MonitorTrace t;
    t.time = 3;
    t.kind = 12;
    t.entity = "Scout";
    ctx.monitor->push(t);
    const unsigned char* m = r.monitor.pop();
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(m + RtMonitor::kEntity), "Scout");
    EXPECT_EQ(shm::load<std::int32_t>(m, RtMonitor::kTime), 3);

    ASSERT_NE(ctx.guiInterface, nullptr);
    ASSERT_EQ(r.guiInterface.push(84, "speed", "12.5", ""), 1);
    UsrRecord rec;
    ASSERT_EQ(ctx.guiInterface->next(rec), 1);
    char text[kUsrRecTextSize];
    EXPECT_EQ(rec.code(), 84);
    EXPECT_STREQ(rec.name(text), "speed");
    EXPECT_STREQ(rec.value(text), "12.5");
    EXPECT_EQ(ctx.guiInterface->next(rec), 0);

    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(ctx.guiMuted, 0);
    r.rtc().setFreeRun(1);
    EXPECT_EQ(r.step(kDt), 4);
    EXPECT_EQ(ctx.guiMuted, 1);
    r.close();
    EXPECT_EQ(ctx.monitor, nullptr);
    EXPECT_EQ(ctx.guiInterface, nullptr);
    EXPECT_EQ(ctx.controller, nullptr);
}

}  // namespace

namespace {

struct FakeBatch : RtBatchDriver {
    void start() override
    {
        ++starts;
        steps = 0;
    }
    int step(int) override { return ++steps >= 3 ? 1 : 0; }  // every run lasts three ticks
    int next() override { return ++runs >= 3 ? 2 : 0; }      // three runs
    void trace() override {}
    int runCounter() const override { return runs; }
    void resetEnabled() override { ++resets; }
    int starts = 0, steps = 0, runs = 0, resets = 0;
};

TEST_F(ScenarioRunTest, ABatchOfThreeRunsRestartsTwiceThenStaysIdle)
{
    installDatabase();
    Ov_RTC& r = make();
    FakeBatch batch;
    r.batches = &batch;
    r.opts.timeControl = 2;
    r.rtc().setBatchMode(1);
    int restarts = 0;
    for (int i = 0; i < 40 && !(batch.runs == 3 && r.rtc().state() == 2); ++i) {
        const int reached = r.step(kDt);
        if (reached == 3 && batch.runs > 0) {
            for (const unsigned char* rec; (rec = r.simEvents.pop());)
                restarts += std::string(reinterpret_cast<const char*>(rec)) == "_Restart";
        }
    }
    EXPECT_EQ(r.rtc().state(), 2);
    EXPECT_EQ(batch.starts, 3);
    const std::string log = logText();
    EXPECT_EQ(count(log, "---- STATS ----\n"), 3);
    EXPECT_EQ(count(log, "Batch Run Counter: 1\n"), 1);
    EXPECT_EQ(count(log, "Batch Run Counter: 2\n"), 1);
    EXPECT_EQ(count(log, "Batch Run Counter: 3\n"), 0);
    EXPECT_GE(restarts, 2);
    EXPECT_EQ(r.quit(), 9);
    EXPECT_EQ(batch.resets, 1);
}

TEST_F(ScenarioRunTest, RestartWithStopsAndStartsTheNamedScenarioFromZero)
{
    Ov_RTC& r = started();
    for (int i = 0; i < 3; ++i)
        r.step(kDt);
    r.restartWith("ALPHA");  // the one running: nothing happens
    EXPECT_EQ(r.rtc().state(), 4);
    EXPECT_EQ(count(logText(), "---- STATS ----\n"), 0);
    sys.sleeps.clear();
    r.restartWith("Beta");
    EXPECT_EQ(count(logText(), "---- STATS ----\n"), 1);
    EXPECT_EQ(r.rtc().state(), 3);
    EXPECT_EQ(sys.sleeps, (std::vector<std::uint32_t>{1000, 50}));
    EXPECT_EQ(r.step(kDt), 3);
    ASSERT_NE(r.currentScenario, nullptr);
    EXPECT_STREQ(r.currentScenario->name(), "Beta");
    EXPECT_EQ(runContext().simTime, 0.0);
}

TEST_F(ScenarioRunTest, ScenarioClockDelayedStartAndTheSqlShell)
{
    ::setenv("TZ", "UTC", 1);
    Ov_RTC& r = started();
    EXPECT_EQ(r.sqlManager()->lastCode, 114);
    ScnRep* def = r.currentScenario->definition;
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(r.getScenarioTime(), 0);  // no date: the seconds alone
    def->setDate(1700000000);
    runContext().simTime = 10.5;
    EXPECT_EQ(r.getScenarioTime(), 1700000010);
    EXPECT_STREQ(r.getDateText(), "14 Nov 2023 - 22:13:30");
    r.startStopwatch();
    sys.sleepMs(250);
    EXPECT_FLOAT_EQ(r.stopwatchSeconds(), 0.25f);

    // A start at the definition's date, two seconds ahead of the wall clock.
    r.stop();
    EXPECT_EQ(r.step(kDt), 2);
    def->setDate(sys.unixTime() + 2);
    def->date.delayedStart = 1;
    while (r.simEvents.pop()) {
    }
    sys.sleeps.clear();
    r.start();
    EXPECT_EQ(r.step(kDt), 3);
    EXPECT_EQ(std::count(sys.sleeps.begin(), sys.sleeps.end(), 500u), 4);
    std::vector<std::string> texts;
    for (const unsigned char* rec; (rec = r.simEvents.pop());)
        if (shm::load<std::int32_t>(rec, RtEvents::kKind) == 1000)
            texts.push_back(std::string(reinterpret_cast<const char*>(rec + RtEvents::kTarget)) + "|" +
                            reinterpret_cast<const char*>(rec + RtEvents::kPayload));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Delayed start|Waiting for time:", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "|");
    r.close();
}

}  // namespace

namespace {

ClassEntry patternClass(int code, const char* name)
{
    ClassEntry e;
    e.valid = 1;
    e.code = code;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    return e;
}

// The patterns of the database become the controller's list at the first preparation,
// which the objects reach through the run context; without any the list is not kept.
TEST_F(ScenarioRunTest, PatternListIsBuiltFromTheDatabaseAndReachedByName)
{
    static const ClassEntry table[] = {patternClass(5, "Air"), {}};
    for (const bool withRecord : {true, false}) {
        hooks.patterns = {table, [](int code) { return new Ov_Pattern(code); },
                          [](Ov_Pattern*, int id) { return new Ov_Formation(id); }};
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        auto* section = dynamic_cast<PatternSection*>(r.database()->patterns.get());
        ASSERT_NE(section, nullptr);
        if (withRecord)
            section->list.addNew("Air")->createChild(99, 0, 0, "Vee");
        r.step(kDt);
        r.start();
        EXPECT_EQ(r.step(kDt), 3);
        RunContext& ctx = runContext();
        if (withRecord) {
            ASSERT_NE(r.patternList(), nullptr);
            EXPECT_EQ(ctx.patterns, r.patternList());
            ASSERT_NE(ctx.findFormation, nullptr);
            EXPECT_NE(ctx.findFormation("Air", "Vee"), nullptr);
            EXPECT_EQ(ctx.findFormation("Air", "Line"), nullptr);
        } else {
            // A class without its record still makes a pattern: the list is kept.
            ASSERT_NE(r.patternList(), nullptr);
            EXPECT_EQ(ctx.findFormation("Air", "Vee"), nullptr);
        }
        r.close();
        EXPECT_EQ(ctx.patterns, nullptr);
        EXPECT_EQ(ctx.findFormation, nullptr);
        rtc.reset();
        ShmManager::releaseAll();
        for (int k : keys)
            shmRemove(k);
    }
}

TEST_F(ScenarioRunTest, NoPatternClassesNoPatternList)
{
    Ov_RTC& r = started();
    EXPECT_EQ(r.patternList(), nullptr);
    EXPECT_EQ(runContext().findFormation, nullptr);
}

}  // namespace

namespace {

struct StartupCase {
    const char* name;
    std::vector<const char*> args;
    const char* scenario;
};

// The generated start-up hook: scenario from "/s NAME", "-S NAME" or a first word
// that begins with a letter; no batch runs in the test database; the options' degrees.
TEST_F(ControllerTest, StartupHookReadsTheCommandLine)
{
    const std::vector<StartupCase> cases = {
        {"slash s", {"rtdemo", "/s", "Beta"}, "Beta"},
        {"dash S, any case", {"rtdemo", "-S", "Beta"}, "Beta"},
        {"first word", {"rtdemo", "Beta"}, "Beta"},
        {"first word not a name", {"rtdemo", "9lives"}, "Alpha"},
        {"nothing", {"rtdemo"}, "Alpha"},
    };
    installDatabase();
    for (const auto& c : cases) {
        Ov_RTC& r = make();
        r.rtc().setScenarioName("Alpha");
        r.rtc().setBatchMode(1);
        setDecimalDegrees(1);
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        demoHooks().startup(r, static_cast<int>(argv.size()), argv.data());
        EXPECT_STREQ(r.getScenarioName(), c.scenario) << c.name;
        EXPECT_EQ(r.rtc().batchMode(), 0) << c.name;
        EXPECT_EQ(decimalDegrees(), r.options()->decimalDegrees) << c.name;
        rtc.reset();
        ShmManager::releaseAll();
        for (int k : keys)
            shmRemove(k);
    }
}

}  // namespace
