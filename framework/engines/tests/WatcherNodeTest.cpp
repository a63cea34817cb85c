/*
 * Checks when a watcher tests its condition, which results reach the monitor and what its snapshot
 * keeps. WatchWorld binds a watcher but leaves it inactive, so a test can still change the
 * definition before activate(); testedIn() then moves time and ticks together and reads the runs
 * from the journal.
 */
#include <gtest/gtest.h>

#include <string>

#include "NodeWorld.h"
#include "simobjects/SnapshotStream.h"

namespace {

// The watcher records the monitor is sent: value and detail.
struct DetailLog final : MonitorSink {
    void push(const MonitorTrace& r) override { records.push_back(std::to_string(r.value) + " " + r.detail); }
    Lines records;
};

struct WatchWorld : NodeWorld {
    WatchWorld()
    {
        watchWith(monitor);
        runContext().simTime = 10.0;
        w = watcher("W", 73);
        w->definition->rate.rate = 10;
        w->definition->rate.active = 1;
        w->definition->rate.phase = 0;
        logic.bind();
    }
    // The ticks, from 1, in which the condition ran, ticking every 0.5 s.
    std::vector<int> testedIn(int ticks)
    {
        std::vector<int> out;
        for (int i = 1; i <= ticks; ++i) {
            journal().clear();
            // Time moves before the tick, so from 10.0 s tick 1 runs at 10.5 s.
            runContext().simTime += 0.5;
            tick();
            for (const std::string& line : journal())
                if (line == "W:condition")
                    out.push_back(i);
        }
        return out;
    }
    DetailLog monitor;
    UserWatcher* w = nullptr;
};

TEST(WatcherNode, TestsAtItsRateAndShowsTheMonitorAtMostOnceASecond)
{
    WatchWorld world;
    world.w->activate(nullptr, nullptr);
    world.w->conditionAnswers = {1, 1, 0, 1};
    // The rate counts ticks, not seconds: 10 gives ticks 1, 11, 21 and 31, which lie 5 s apart.
    EXPECT_EQ(world.testedIn(31), (std::vector<int>{1, 11, 21, 31}));
    // Five seconds apart no retrace is dropped; the third run's false ends nothing.
    EXPECT_EQ(world.monitor.records, (Lines{"2 1", "2 2", "-1 3", "2 4"}));
    EXPECT_TRUE(world.logic.cycleWait.contains(world.w)) << "it keeps watching";
    EXPECT_EQ(world.w->runs, 1 + 4);
}

TEST(WatcherNode, RetracesInOneSecondAreDropped)
{
    WatchWorld world;
    world.w->definition->rate.rate = 1;
    world.w->activate(nullptr, nullptr);
    world.testedIn(4);  // at 10.5, 11.0, 11.5 and 12.0 s
    // Whole seconds are compared: run 2 at 11.0 s is sent half a second after run 1, while run 3
    // at 11.5 s falls in second 11 again and is dropped.
    EXPECT_EQ(world.monitor.records, (Lines{"2 1", "2 2", "2 4"}));
}

TEST(WatcherNode, AnInactiveRateTestsOnceAndADisabledDefinitionNeverStarts)
{
    WatchWorld once;
    once.w->definition->rate.active = 0;
    once.w->activate(nullptr, nullptr);
    EXPECT_EQ(once.testedIn(5), std::vector<int>{1});
    EXPECT_FALSE(once.logic.cycleWait.contains(once.w));

    // Building this world resets the run context and journal shared with the first, so the checks
    // on that one must come before.
    WatchWorld off;
    off.w->definition->disabled = 1;
    off.w->activate(nullptr, nullptr);
    EXPECT_FALSE(off.logic.cycleWait.contains(off.w));
    off.w->definition->disabled = 0;
    off.w->disabled = 1;  // the node's own flag is not asked
    off.w->activate(nullptr, nullptr);
    EXPECT_TRUE(off.logic.cycleWait.contains(off.w));
}

TEST(WatcherNode, ItsRateAndWatchTextRoundTripInASnapshot)
{
    WatchWorld world;
    world.w->activate(nullptr, nullptr);
    world.w->setValue(42);
    world.w->counter = 3;
    // The copy is given no definition, so its period of 10 has to come from the snapshot record.
    UserWatcher copy("W", 73);
    roundTrip(*world.w, copy);
    EXPECT_STREQ(copy.text, "42");
    EXPECT_EQ(copy.counter, 3);
    EXPECT_EQ(copy.period, 10);
}

}  // namespace
