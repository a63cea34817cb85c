/*
 * Checks when a delay fires: at a time, after a number of cycles, at a random draw of either, or
 * on an event. A test writes the trigger into the delay's definition, binds the logic, activates
 * the delay and then sets the simulation time by hand between ticks, or posts events. Firing shows
 * as the end trace in the journal and by the delay being gone from the logic's wait lists; random
 * draws are judged by their bounds, mean and spread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "NodeWorld.h"
#include "dbmodel/PointRep.h"
#include "simobjects/SnapshotStream.h"

namespace {

// The third text is the wait of a fixed trigger, the first two are the bounds or parameters of a
// random one. All three are rewritten, so none lingers from an earlier use.
void setTexts(TriggerRep& t, const char* a, const char* b, const char* c)
{
    std::snprintf(t.timeA, sizeof t.timeA, "%s", a);
    std::snprintf(t.timeB, sizeof t.timeB, "%s", b);
    std::snprintf(t.timeC, sizeof t.timeC, "%s", c);
}

// Looks through the whole journal, so an end trace from an earlier activation counts too unless
// the journal was cleared.
bool ended(const std::string& label)
{
    for (const std::string& line : journal())
        if (line == label + ":trace -1")
            return true;
    return false;
}

bool waits(Ov_Logic& logic, Ov_Delay* d)
{
    return logic.timeWait.contains(d) || logic.cycleWait.contains(d) || logic.eventWait.contains(d) ||
           logic.factWait.contains(d) || logic.condWait.contains(d);
}

TEST(DelayNode, WakesOnItsTimeOrItsCountedCycles)
{
    // A relative time counts from the whole second of the activation: 12.7 gives 12 + 5 = 17, and
    // 7.9 gives 7 + 3 = 10. A text of digits alone counts cycles instead.
    struct Row {
        const char* label;
        int timing;
        const char *a, *b, *c;
        int relative;
        double startAt;
        double firesAt;  // simulation time of the first pass that fires it; < 0 counts cycles
        int cycles;      // passes after the activation; 0 never
    } rows[] = {
        {"relative time from 12.7 s", kTriggerFixedTime, "", "", "00:00:05", 2, 12.7, 17.0, 0},
        {"absolute time", kTriggerFixedTime, "", "", "00:00:05", 0, 0.0, 5.0, 0},
        {"hh:mm is a time too", kTriggerFixedTime, "", "", "00:01", 0, 0.0, 60.0, 0},
        {"five cycles", kTriggerFixedTime, "", "", "5", 0, 0.0, -1, 5},
        {"neither a time nor digits never fires on cycles", kTriggerFixedTime, "", "", "abc", 0, 0.0, -1, 0},
        {"random counts between equal bounds", kTriggerRandomTime, "4", "4", "", 0, 0.0, -1, 4},
        {"random time between equal bounds, from now", kTriggerRandomTime, "00:00:03", "00:00:03", "", 2, 7.9, 10.0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        UserDelay* d = w.delay("D", 13);
        TriggerRep& t = d->definition->trigger;
        t.switchA = row.timing;
        t.selector = row.relative;
        setTexts(t, row.a, row.b, row.c);
        d->definition->rate.phase = 0;
        w.logic.bind();
        runContext().simTime = row.startAt;
        d->activate(nullptr, nullptr);
        journal().clear();
        double firedAt = -1;
        int passes = 0;
        // 2000 passes of 0.1 s reach 200 s, well past the latest time of 60 s; a delay that never
        // fires uses them all and leaves passes at 0.
        for (int i = 1; i <= 2000 && firedAt < 0; ++i) {
            runContext().simTime = row.startAt + 0.1 * i;
            w.tick();
            if (ended("D")) {
                firedAt = runContext().simTime;
                passes = i;
            }
        }
        if (row.firesAt >= 0) {
            // Compared as float, since the start plus steps of 0.1 can land a hair below the whole
            // second in double. The next check shows that the pass before was still too early.
            EXPECT_GE(static_cast<float>(firedAt), static_cast<float>(row.firesAt));
            EXPECT_LT(firedAt - 0.1, row.firesAt);
        } else {
            EXPECT_EQ(passes, row.cycles);
        }
        EXPECT_EQ(waits(w.logic, d), firedAt < 0) << "it leaves its lists when it fires";
    }
}

TEST(DelayNode, RandomWakesStayWithinTheirBoundsFromTheTruncatedNow)
{
    NodeWorld w;
    UserDelay* d = w.delay("D", 13);
    TriggerRep& t = d->definition->trigger;
    t.switchA = kTriggerRandomTime;
    t.selector = 2;
    t.option = 0;
    w.logic.bind();
    runContext().simTime = 12.7;
    setTexts(t, "00:00:02", "00:00:04", "");
    double low = 1e9, high = -1e9;
    // Each activation draws anew. From 12.7 the bounds are 12 + 2 and 12 + 4; counted from 12.7
    // itself, draws could reach 16.7. With 500 draws, some are practically certain to fall within
    // half a second of either end.
    for (int i = 0; i < 500; ++i) {
        d->activate(nullptr, nullptr);
        low = std::min<double>(low, d->deadline);
        high = std::max<double>(high, d->deadline);
    }
    EXPECT_GE(low, 14.0);
    EXPECT_LE(high, 16.0);
    EXPECT_LT(low, 14.5);
    EXPECT_GT(high, 15.5);

    // Digits alone turn the same random trigger from a time into a number of cycles, drawn into
    // period with counter back at 0.
    setTexts(t, "3", "6", "");
    int fewest = 99, most = -1;
    for (int i = 0; i < 500; ++i) {
        d->activate(nullptr, nullptr);
        EXPECT_EQ(d->counter, 0);
        fewest = std::min(fewest, d->period);
        most = std::max(most, d->period);
    }
    // The draw is truncated: 6 itself comes only with the generator's top value.
    EXPECT_EQ(fewest, 3);
    EXPECT_GE(most, 5);
    EXPECT_LE(most, 6);
}

TEST(DelayNode, RandomLawsTakeTheirParametersAndARelativeShiftMovesOnlyTheLocation)
{
    struct Row {
        const char* label;
        int law;
        const char *lo, *hi;
        // The 1000 is added to a location, 100 + 1000 = 1100 for the normal law, while a scale
        // such as sigma stays 5. A triangle 10 wide with its mode halfway has variance 100 / 24,
        // the same as 75 / 18; a Laplace scale times root 2 is its deviation.
        double mean, spread;
    } rows[] = {
        // Activated at 1000.3 s: the whole second 1000 is added to the location.
        {"normal: mean lo, sigma hi", 1, "00:01:40", "00:00:05", 1100.0, 5.0},
        {"triangular: lo to hi, mode halfway", 2, "00:01:40", "00:01:50", 1105.0, std::sqrt(75.0 / 18)},
        {"Laplace: mu lo, scale hi", 3, "00:01:40", "00:00:05", 1100.0, 5.0 * std::sqrt(2.0)},
        {"uniform", 0, "00:01:40", "00:01:50", 1105.0, 10.0 / std::sqrt(12.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        UserDelay* d = w.delay("D", 13);
        TriggerRep& t = d->definition->trigger;
        t.switchA = kTriggerRandomTime;
        t.selector = 2;
        t.option = row.law;
        setTexts(t, row.lo, row.hi, "");
        w.logic.bind();
        runContext().simTime = 1000.3;
        const int n = 10000;
        double sum = 0, squares = 0;
        for (int i = 0; i < n; ++i) {
            d->activate(nullptr, nullptr);
            sum += d->deadline;
            // Widened before the product: the squares are near 1.2 million while the variance is
            // at most about 50, so float rounding would blur the difference taken below.
            squares += static_cast<double>(d->deadline) * d->deadline;
            if (i % 1000 == 0)
                journal().clear();
        }
        const double mean = sum / n;
        const double spread = std::sqrt(squares / n - mean * mean);
        // The mean of 10000 draws strays by about a hundredth of the spread; for a spread of 5
        // that is 0.05, against 0.35 allowed.
        EXPECT_NEAR(mean, row.mean, 0.05 * row.spread + 0.1);
        EXPECT_NEAR(spread, row.spread, 0.1 * row.spread);
    }
}

TEST(DelayNode, TheFirstTriggerMetFiresItAndAnEventItRefusesKeepsItWaiting)
{
    NodeWorld w;
    UserDelay* d = w.delay("D", 13);
    UserTask* next = w.task("N", 7);
    d->definition->arrow->setTarget(next->definitionRecord(), 1);
    TriggerRep& t = d->definition->trigger;
    t.switchA = kTriggerFixedTime;
    setTexts(t, "", "", "00:00:30");
    t.switchB = kTriggerEvent;
    std::snprintf(t.name, sizeof t.name, "Go,Now");
    w.logic.bind();
    d->activate(nullptr, nullptr);
    EXPECT_TRUE(w.logic.timeWait.contains(d));
    EXPECT_TRUE(w.logic.eventWait.contains(d));
    w.tick();

    // The first post is refused, so the delay keeps its place and its successor stays out; the
    // second finds no queued answer and is accepted.
    d->acceptAnswers = {0};
    w.logic.postEvent("Now", nullptr);
    EXPECT_TRUE(w.logic.eventWait.contains(d));
    EXPECT_FALSE(w.logic.cycleWait.contains(next));

    journal().clear();
    w.logic.postEvent("Now", nullptr);
    EXPECT_FALSE(waits(w.logic, d));
    EXPECT_TRUE(w.logic.cycleWait.contains(next));
    EXPECT_EQ(d->currentEvent, nullptr);
    EXPECT_TRUE(ended("D"));

    // The time no longer fires it.
    journal().clear();
    // Past the 30 s deadline, which no longer counts because firing on the event took the delay
    // off the Time Wait List as well.
    runContext().simTime = 40;
    w.tick();
    EXPECT_FALSE(ended("D"));
}

TEST(DelayNode, AnEndOfBranchAtTheTopLevelEndsTheLogic)
{
    for (bool onEvent : {false, true}) {
        SCOPED_TRACE(onEvent ? "fired by an event" : "fired on the cycle list");
        NodeWorld w;
        UserDelay* d = w.delay("D", 13);
        d->definition->arrow->endKind = kArrowEndOfBranch;
        if (onEvent) {
            d->definition->trigger.switchB = kTriggerEvent;
            std::snprintf(d->definition->trigger.name, sizeof d->definition->trigger.name, "Go");
        }
        w.logic.bind();
        d->activate(nullptr, nullptr);
        if (onEvent) {
            EXPECT_EQ(w.tick(), 0);
            // An event fires the delay outside a tick, so the end shows in abortFlag; in the other
            // case the delay fires within the tick, which answers kExitAbort.
            w.logic.postEvent("Go", nullptr);
            EXPECT_EQ(w.logic.abortFlag, 1);
        } else {
            EXPECT_EQ(w.tick(), kExitAbort);
        }
    }
}

TEST(DelayNode, AnAttachedDelayHoldsItsActionAndTracesThroughIt)
{
    NodeWorld w;
    MonitorLog monitor;
    w.watchWith(monitor);
    UserAction* a = w.action("A", 6);
    UserDelay* d = w.delay("D", 13);
    a->attachedDelay = d;
    d->ownerAction = a;
    TriggerRep& t = d->definition->trigger;
    t.switchA = kTriggerFixedTime;
    setTexts(t, "", "", "2");
    w.logic.bind();
    a->activate(nullptr, nullptr);
    journal().clear();
    Lines seen;
    for (int i = 0; i < 5; ++i) {
        w.tick();
        for (const std::string& line : journal())
            if (line.rfind("A:trace", 0) == 0 || line == "A:cycle")
                seen.push_back(line + "@" + std::to_string(i + 1));
        journal().clear();
    }
    // Tick 1 runs the action and starts the delay; its second cycle fires it in tick 3;
    // the action ends in the next.
    EXPECT_EQ(seen, (Lines{"A:cycle@1", "A:trace 9@1", "A:trace 9@3", "A:trace 9@3", "A:trace -1@4"}));
    EXPECT_FALSE(w.logic.cycleWait.contains(a));
    EXPECT_FALSE(waits(w.logic, d));
    // The log is a local; the run context must not keep pointing at it.
    runContext().monitor = nullptr;
}

TEST(DelayNode, ItsTimerRateAndClocksRoundTripInASnapshot)
{
    NodeWorld w;
    UserDelay* d = w.delay("D", 13);
    TriggerRep& t = d->definition->trigger;
    t.switchA = kTriggerFixedTime;
    setTexts(t, "", "", "00:00:30");
    w.logic.bind();
    runContext().simTime = 3;
    d->activate(nullptr, nullptr);
    d->counter = 4;
    UserDelay copy("D", 13);
    roundTrip(*d, copy);
    // The time is absolute, so activation at 3 s still gives 30, not 33.
    EXPECT_EQ(copy.deadline, 30.0f);
    EXPECT_EQ(copy.counter, 4);
    EXPECT_EQ(copy.period, d->period);
    EXPECT_NE(copy.clocks.find("start"), nullptr);
    EXPECT_NE(copy.clocks.find("reset"), nullptr);
}

}  // namespace
