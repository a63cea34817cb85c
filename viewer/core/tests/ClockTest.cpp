// The real-time clock of the image generator on an injected counter and sleeper.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"

namespace {

constexpr int64_t kFrequency = 1000000;  // counts per second of the fake counter

class FakeClock : public rtClock {
public:
    int64_t now = 5 * kFrequency;  // the counter already ran before the first pass
    bool hasCounter = true;
    std::vector<uint32_t> sleeps;
    int exitStatus = 1;  // 1: never asked to exit
    bool frequency(int64_t& f) override
    {
        f = hasCounter ? kFrequency : 0;
        return hasCounter;
    }
    int64_t counter() override { return now; }
    void sleepMs(uint32_t ms) override { sleeps.push_back(ms); }
    void exitProgram(int status) override { exitStatus = status; }
};

class Probe : public rtStepProbe {
public:
    struct Poll {
        Link link;
        float elapsed;
    };
    std::vector<Poll> polls;
    void polled(Link link, float elapsed) override { polls.push_back({link, elapsed}); }
    int steps() const
    {
        int n = 0;
        for (const Poll& p : polls)
            n += p.link == kDis;
        return n;
    }
};

struct ClockCase {
    const char* name;
    int16_t maxFrequency, baseRate, constrainIg, igRate;
    double pass;  // seconds of every pass after the first
    int passes;   // passes after the first
    int steps;    // RTC steps expected
    std::vector<uint32_t> sleeps;
    std::vector<std::string> lines;   // expected in the output, in order
    std::vector<std::string> absent;  // never in the output
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockTable : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTable, StepsReportsAndSleeps)
{
    const ClockCase& c = GetParam();
    luDatabase database;
    database.maxFrequency = c.maxFrequency;
    database.baseRate = c.baseRate;
    database.constrainIg = c.constrainIg;
    database.igRate = c.igRate;
    database.osg.width = 1280;
    database.osg.height = 1024;
    FakeClock clock;
    Probe probe;
    rtApp app;
    app.setClock(&clock);
    app.setProbe(&probe);
    app.init(&database);

    ::testing::internal::CaptureStdout();
    ASSERT_EQ(app.start(), 1);
    app.tick();  // the first pass only starts the clock
    EXPECT_EQ(app.passTime, 0.0f);
    EXPECT_EQ(probe.steps(), 0);
    for (int i = 0; i < c.passes; ++i) {
        clock.now += int64_t(c.pass * kFrequency);
        app.tick();
    }
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(probe.steps(), c.steps);
    EXPECT_EQ(clock.sleeps, c.sleeps);
    size_t at = 0;
    for (const std::string& line : c.lines) {
        const size_t found = out.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << out;
        if (found != std::string::npos)
            at = found + line.size();
    }
    for (const std::string& text : c.absent)
        EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClockTable,
    ::testing::Values(
        // 10 ms passes: 30 and 40 ms of accumulated time, so a step every fourth pass.
        ClockCase{"MaxFrequencyStepsAfterOneThirtieth", 1, 30, 0, 60, 0.01, 12, 3, {}, {}, {"IG sleep", "RTC"}},
        // Quarter-second passes: the accumulator exceeds 1 s at the fifth; four steps before it,
        // then five more before the next report.
        ClockCase{"MaxFrequencyReportsRtcIgForm",
                  1,
                  30,
                  0,
                  60,
                  0.25,
                  10,
                  10,
                  {},
                  {"[1] RTC/IG: 4 hz  | 1280 x 1024\n", "[2] RTC/IG: 5 hz  | 1280 x 1024\n"},
                  {"IG sleep"}},
        // The first pass measured nothing, so its frame is not due: it sleeps a whole period.
        ClockCase{"ConstrainedReportsBothRates",
                  0,
                  30,
                  1,
                  60,
                  0.25,
                  5,
                  5,
                  {16},
                  {"IG sleep 16.66", "[1] RTC: 4 hz (30 hz) | IG: 4 hz | 1280 x 1024\n"},
                  {}},
        // 10 ms passes before the 1/60 s frame: the remaining 6.67 ms are printed, 6 slept.
        ClockCase{"ConstrainedIgSleepsTheRest",
                  0,
                  30,
                  1,
                  60,
                  0.01,
                  3,
                  0,
                  {16, 6, 6, 6},
                  {"IG sleep 16.66", "IG sleep 6.66", "IG sleep 6.66", "IG sleep 6.66"},
                  {}},
        ClockCase{"BaseRateZeroRunsAtThirty",
                  0,
                  0,
                  0,
                  60,
                  0.02,
                  4,
                  2,
                  {},
                  {"Base rate 0 hz cannot run: running at 30 hz\n"},
                  {}},
        ClockCase{"IgRateZeroIsUnconstrained",
                  1,
                  30,
                  1,
                  0,
                  0.01,
                  4,
                  1,
                  {},
                  {"IG rate 0 hz cannot hold: frames unconstrained\n"},
                  {"IG sleep"}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(Clock, StepPollsDisCommandDataThenEntitiesWithTheAccumulator)
{
    luDatabase database;
    FakeClock clock;
    Probe probe;
    rtApp app;
    app.setClock(&clock);
    app.setProbe(&probe);
    app.init(&database);
    ::testing::internal::CaptureStdout();
    app.start();
    app.tick();
    clock.now += kFrequency / 20;  // 50 ms
    app.tick();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(probe.polls.size(), 4u);
    const rtStepProbe::Link order[] = {rtStepProbe::kDis, rtStepProbe::kCommand, rtStepProbe::kData,
                                       rtStepProbe::kEntities};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(probe.polls[i].link, order[i]) << i;
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(probe.polls[i].elapsed, 0.05f) << i;
    EXPECT_EQ(app.rtcAccumulator, 0.0f);
    EXPECT_EQ(app.igAccumulator, 0.0f);
    EXPECT_FLOAT_EQ(app.runTime, 0.05f);
}

TEST(Clock, RestartMeasuresNothingOnItsFirstPass)
{
    luDatabase database;
    FakeClock clock;
    Probe probe;
    rtApp app;
    app.setClock(&clock);
    app.setProbe(&probe);
    app.init(&database);
    ::testing::internal::CaptureStdout();
    app.start();
    app.tick();
    clock.now += kFrequency / 100;
    app.tick();
    const float before = app.passTime;
    app.start();                  // the pass time is kept,
    clock.now += 3 * kFrequency;  // the time since is not measured
    app.tick();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(app.passTime, before);
    EXPECT_FLOAT_EQ(app.runTime, before);
    EXPECT_EQ(probe.steps(), 0);
}

TEST(Clock, NoCounterAbortsAfterFiveSeconds)
{
    luDatabase database;
    FakeClock clock;
    clock.hasCounter = false;
    rtApp app;
    app.setClock(&clock);
    app.init(&database);
    ::testing::internal::CaptureStdout();
    app.start();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Cannot find High Performance Frequency on this CPU!\nAborting!\n"), std::string::npos);
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{5000});
    EXPECT_EQ(clock.exitStatus, -1);
}

}  // namespace
