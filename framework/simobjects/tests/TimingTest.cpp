// Due sequences of cycle rates and the named clocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/RunContext.h"

namespace {

// The test numbers (1-based) on which the rate came due in n tests.
std::vector<int> dueTests(Ov_CycleRate& rate, int n)
{
    // Each check() advances the rate, so the result depends on starting with one that was just
    // set.
    std::vector<int> due;
    for (int i = 1; i <= n; ++i)
        if (rate.check())
            due.push_back(i);
    return due;
}

// The due tests follow from a counter that starts at the period and runs up to a span. In free run
// that span is lastSecond: from 7 it takes 18 tests to reach 25, then 25 more each time, giving
// 18, 43 and 68.
TEST(CycleRate, DueSequences)
{
    struct Row {
        const char* label;
        int period, scaled, mode;
        double divisor;
        int freeRun, lastSecond;
        // Long enough to show a rhythm. For the rates that never come due it is simply the number
        // of tests without a hit.
        int tests;
        std::vector<int> due;
    };
    const std::vector<Row> rows = {
        {"period 30: at once, then every 30th", 30, 0, 1, 1.0, 0, 30, 61, {1, 31, 61}},
        {"period 1 every test", 1, 0, 1, 1.0, 0, 30, 3, {1, 2, 3}},
        {"period 0 runs every test", 0, 0, 1, 1.0, 0, 30, 3, {1, 2, 3}},
        {"period 999999999 never", kRateNever, 0, 1, 1.0, 0, 30, 100, {}},
        {"period -1 never", -1, 0, 1, 1.0, 0, 30, 100, {}},
        {"mode 0 never", 5, 0, 0, 1.0, 0, 30, 100, {}},
        {"scaled 30 at divisor 2: every 15th", 30, 1, 1, 2.0, 0, 30, 31, {1, 16, 31}},
        // The counter starts at the period, so a longer scaled span is first due part-way.
        {"scaled 30 at divisor 0.5: every 60th", 30, 1, 1, 0.5, 0, 30, 150, {30, 90, 150}},
        {"scaled in free run: every 25th", 7, 1, 1, 1.0, 1, 25, 68, {18, 43, 68}},
        {"scaled at divisor 0: never", 30, 1, 1, 0.0, 0, 30, 200, {}},
        {"scaled at divisor 0, period 0: every test", 0, 1, 1, 0.0, 0, 30, 2, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        resetRunContext();
        // The context is filled after the reset, which would otherwise wipe the row's settings.
        runContext().rateDivisor = row.divisor;
        runContext().freeRun = row.freeRun;
        runContext().cyclesLastSecond = row.lastSecond;
        Ov_CycleRate rate;
        // A new rate is off: it gets its mode from setRate().
        EXPECT_EQ(rate.active, 0);
        EXPECT_EQ(rate.runs, 1);
        rate.setRate(row.period, row.scaled, row.mode);
        EXPECT_EQ(dueTests(rate, row.tests), row.due);
    }
    // There is no fixture here, so the test itself puts the shared context back for whatever runs
    // next.
    resetRunContext();
}

TEST(CycleRate, SetRateRestartsAndPeriodSeconds)
{
    resetRunContext();
    runContext().simTime = 4.5;
    Ov_CycleRate rate;
    EXPECT_EQ(rate.lastRun, 4.5);
    // Moved away from 1 so that the restart below is visible.
    rate.runs = 9;
    runContext().simTime = 8.0;
    rate.setRate(15, 0, 2);
    // active takes the mode as given, 2, rather than a plain yes.
    EXPECT_EQ(rate.active, 2);
    EXPECT_EQ(rate.counter, 15);
    EXPECT_EQ(rate.runs, 1);
    EXPECT_EQ(rate.lastRun, 8.0);
    // 15 cycles at the default frequency of 30 per second. At 60 the same period lasts 0.25
    // seconds.
    EXPECT_DOUBLE_EQ(rate.periodSeconds(), 0.5);
    runContext().tickFrequency = 60;
    EXPECT_DOUBLE_EQ(rate.periodSeconds(), 0.25);
    // Zero or a negative frequency counts as 30, so 15 cycles are 0.5 seconds again and nothing is
    // divided by zero.
    for (int bad : {0, -5}) {
        runContext().tickFrequency = bad;
        EXPECT_DOUBLE_EQ(rate.periodSeconds(), 0.5);
    }
    resetRunContext();
}

TEST(Clocks, Table)
{
    resetRunContext();
    Ov_ClockList clocks;
    struct Step {
        const char* label;
        double now;
        const char* op;  // start, set, every, remove, elapsed, orzero, after, before
        const char* name;
        double arg;
        double want;  // the answer (for start/set/remove: the clock count afterwards)
    };
    // The steps share one list and build on each other, so their order matters. A clock stores a
    // stamp: started at 1 with offset 2 it holds 3, and elapsed is 1 - 3 = -2. Later set() at 4
    // with -1 gives stamp 3, so elapsed is 1. isAfter is strict, 1 is not after 1, and a missing
    // clock answers 0 even for -10.
    const std::vector<Step> steps = {
        {"missing clock elapsed", 0, "elapsed", "start", 0, -1},
        {"missing clock or zero", 0, "orzero", "start", 0, 0},
        {"new clock with an offset", 1, "start", "start", 2, 1},
        {"stamp now + offset", 1, "elapsed", "start", 0, -2},
        {"existing clock restamped, offset unused", 3, "start", "START", 5, 1},
        {"case-blind find", 4, "elapsed", "Start", 0, 1},
        {"set applies the offset", 4, "set", "start", -1, 1},
        {"after set", 4, "elapsed", "start", 0, 1},
        {"isAfter", 4, "after", "start", 0.5, 1},
        {"isAfter not yet", 4, "after", "start", 1, 0},
        {"isBefore", 4, "before", "start", 2, 1},
        {"isAfter of a missing clock", 4, "after", "nope", -10, 0},
        {"every on a new clock creates it", 10, "every", "tick", 2, 0},
        {"new clocks go first", 10, "first", "tick", 0, 1},
        {"every too soon", 11, "every", "tick", 2, 0},
        {"every two seconds later", 12, "every", "tick", 2, 1},
        {"restamped", 12.5, "elapsed", "tick", 0, 0.5},
        {"remove", 13, "remove", "TICK", 0, 1},
        {"removed", 13, "elapsed", "tick", 0, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        runContext().simTime = s.now;
        // As a std::string, so the comparisons below look at the text and not at pointers.
        const std::string op = s.op;
        double got = 0;
        if (op == "start") {
            clocks.start(s.name, s.arg);
            got = clocks.count();
        } else if (op == "set") {
            clocks.set(s.name, s.arg);
            got = clocks.count();
        } else if (op == "remove") {
            clocks.remove(s.name);
            got = clocks.count();
        } else if (op == "every") {
            // Yes or no answers become 1 or 0 here, so that all steps can share one comparison.
            got = clocks.every(s.name, s.arg);
        } else if (op == "elapsed") {
            got = clocks.elapsed(s.name);
        } else if (op == "orzero") {
            got = clocks.elapsedOrZero(s.name);
        } else if (op == "after") {
            got = clocks.isAfter(s.name, s.arg);
        } else if (op == "before") {
            got = clocks.isBefore(s.name, s.arg);
        } else if (op == "first") {
            // Asks the list directly which clock is in front; it needs at least one clock.
            got = std::string(clocks.clocks.items[0]->name) == s.name ? 1 : 0;
        }
        EXPECT_NEAR(got, s.want, 1e-6);
    }
    resetRunContext();
}

TEST(Clocks, LongNamesAreCut)
{
    resetRunContext();
    Ov_ClockList clocks;
    const std::string longName(120, 'k');
    clocks.start(longName.c_str());
    ASSERT_EQ(clocks.count(), 1);
    // 79 characters, leaving room for the terminator in the 80-byte name.
    EXPECT_EQ(std::string(clocks.clocks.items[0]->name), longName.substr(0, 79));
    // The full name still finds the clock, although only its first 79 characters were kept.
    EXPECT_NE(clocks.find(longName.c_str()), nullptr);
}

int gSlotBuffers = 0;
// Takes the place of the slot allocator and counts the buffers asked for; the slots come back
// zeroed.
void* countedSlots(std::size_t n, std::size_t size)
{
    ++gSlotBuffers;
    return std::calloc(n, size);
}

// Each plan point's routine has a clock list of its own: the slot buffer of one that
// ends serves the next, which starts empty.
TEST(Clocks, AListThatEndsLeavesItsSlotsToTheNext)
{
    resetRunContext();
    {
        // Ends before the counting starts and leaves a buffer behind for the first list in the
        // loop. Without it, that list might have to ask for one.
        Ov_ClockList warm;
        warm.start("start");
    }
    // The allocator is global, so the earlier one is kept and put back at the end.
    const ArraySlotAllocator saved = arraySetSlotAllocator(&countedSlots);
    gSlotBuffers = 0;
    for (int point = 0; point < 3; ++point) {
        Ov_ClockList clocks;
        // -1 means no such clock: the reused buffer must not bring back "activate" from the pass
        // before.
        EXPECT_EQ(clocks.elapsed("activate"), -1.0f);
        clocks.start("activate");
        clocks.start("start");
        ASSERT_EQ(clocks.count(), 2);
        EXPECT_STREQ(clocks.clocks.items[0]->name, "start");
        EXPECT_STREQ(clocks.clocks.items[1]->name, "activate");
    }
    // Three lists with two clocks each, and no new buffer was asked for.
    EXPECT_EQ(gSlotBuffers, 0);
    arraySetSlotAllocator(saved);
}

}  // namespace
