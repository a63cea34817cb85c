/*
 * Drives the controller's pace() through tables of synthetic ticks, setting tick start and end by
 * hand and comparing the sleeps requested from the fake system with the slack left over. One
 * controller serves all rows of a test, so each row first resets the state that the previous one
 * changed.
 */
#include "ControllerFixture.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct PaceCase {
    const char* name;
    double tickMs;
    // Slack is in seconds, whereas tickMs and the sleeps are in milliseconds.
    double slackBefore;
    int timeControl, dropLateTime, rateChange, freeRun;
    std::vector<std::uint32_t> sleeps;
    double slackAfter;
    // Counts a busy wait too, so it can be 1 while sleeps is empty.
    int sleepCount;
};

TEST_F(ControllerTest, PacingSleepsCarriesAndDrops)
{
    const double period = 1.0 / 30.0;
    // At 30 Hz a 20 ms tick leaves 13.3 ms, which is carried without sleeping; a second one makes
    // 26.7 ms, giving a 26 ms sleep and 0.7 ms carried.
    const std::vector<PaceCase> cases = {
        {"5 ms tick sleeps 28 ms, remainder carried", 5, 0, 0, 1, 1, 0, {28}, period - 0.005 - 0.028, 1},
        {"slack under the threshold accumulates", 20, 0, 0, 1, 1, 0, {}, period - 0.020, 0},
        {"accumulated slack ends in a sleep", 20, period - 0.020, 0, 1, 1, 0, {26}, 2 * (period - 0.020) - 0.026, 1},
        {"negative slack carried", 50, 0, 0, 0, 1, 0, {}, period - 0.050, 0},
        {"negative slack dropped by dropLateTime", 50, 0, 0, 1, 1, 0, {}, 0, 0},
        {"negative slack dropped without rate change", 50, 0, 0, 0, 0, 0, {}, 0, 0},
        {"busy wait", 5, 0, 1, 1, 1, 0, {}, 0, 1},
        {"free run", 5, 0, 0, 1, 1, 1, {}, 0, 0},
    };
    Ov_RTC& r = make();
    for (const auto& c : cases) {
        sys.sleeps.clear();
        sys.busyStep = c.timeControl == 1 ? 1000000 : 0;
        r.opts.timeControl = c.timeControl;
        r.opts.dropLateTime = c.dropLateTime;
        r.rateChangeAllowed = c.rateChange;
        r.rtc().setFreeRun(c.freeRun);
        r.accumulatedSlack = c.slackBefore;
        r.sleepsThisSecond = 0;
        r.tickStart = sys.now;
        // Tick times are in nanoseconds: 5 ms becomes 5000000.
        r.tickEnd = sys.now + static_cast<std::int64_t>(c.tickMs * 1e6);
        r.pace();
        EXPECT_EQ(sys.sleeps, c.sleeps) << c.name;
        EXPECT_NEAR(r.accumulatedSlack, c.slackAfter, 1e-9) << c.name;
        EXPECT_EQ(r.sleepsThisSecond, c.sleepCount) << c.name;
        if (c.freeRun) {
            EXPECT_EQ(r.lastSlack, 0.0) << c.name;
        }
    }
}

// A tick stretched past what one sleep can take (a divisor of 1e9 asks for a year) sleeps
// the longest one can, and the rest of the slack is carried, not lost nor made 0.
TEST_F(ControllerTest, RateDivisorStretchesThePeriod)
{
    struct Row {
        const char* name;
        double divisor;
        std::vector<std::uint32_t> sleeps;
    };
    // Half speed doubles the period to 66.7 ms; less the 5 ms tick that leaves 61.7, so 61 is
    // slept.
    const std::vector<Row> rows = {
        {"half speed", 2.0, {61}},
        {"a year a tick", 1e9, {UINT32_MAX}},
        {"the largest divisor", std::numeric_limits<double>::max(), {UINT32_MAX}},
    };
    Ov_RTC& r = make();
    for (const Row& row : rows) {
        sys.sleeps.clear();
        r.accumulatedSlack = 0;
        r.rateDivisor = row.divisor;
        r.tickStart = sys.now;
        r.tickEnd = sys.now + 5000000;
        r.pace();
        EXPECT_EQ(sys.sleeps, row.sleeps) << row.name;
        // Reads the first sleep, so every row must list at least one.
        const double carried = 1.0 / 30 * row.divisor - 0.005 - row.sleeps.front() / 1000.0;
        // The tolerance grows with the value because at some 2.9e7 s carried, doubles are spaced
        // wider than 1e-9.
        EXPECT_NEAR(r.accumulatedSlack, carried, std::abs(carried) * 1e-12 + 1e-6) << row.name;
    }
}

}  // namespace
