/*
 * Checks the links that lead from a running source node to a target when their trigger is met. The
 * source's activation arms the link on the wait lists of the logic, setTrigger() having chosen
 * which ones, and meet() then brings about the matching time, condition, event or fact. A firing
 * link posts its reaction "Crossed", ends the source and starts the target, unless both are the
 * same node. Triggers have to be set before bind() and the source's start, as the tests do
 * throughout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "NodeWorld.h"
#include "dbmodel/PointRep.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/SnapshotStream.h"

namespace {

enum Trigger { kOnTime, kOnCondition, kOnEvent, kOnFact, kOnCycles };

// The link's trigger of the kind: a second from now, two cycles, a holding condition,
// "Go" or "Seen".
void setTrigger(UserLink* l, Trigger how)
{
    TriggerRep& t = l->definition->trigger;
    // Clears whatever trigger the link was made with, so that it waits for the one chosen kind. A
    // test that wants a second trigger must add it after this call.
    t.switchA = t.switchB = t.switchC = 0;
    switch (how) {
    case kOnTime:
        t.switchA = kTriggerFixedTime;
        t.selector = 2;  // from now
        // The same field serves two kinds: a text with colons is a time, here one second, while
        // the plain "2" further down is a number of cycles.
        std::snprintf(t.timeC, sizeof t.timeC, "00:00:01");
        break;
    case kOnCycles:
        t.switchA = kTriggerFixedTime;
        std::snprintf(t.timeC, sizeof t.timeC, "2");
        break;
    case kOnCondition: t.switchC = kTriggerCondition; break;
    case kOnEvent:
        t.switchB = kTriggerEvent;
        std::snprintf(t.name, sizeof t.name, "Go");
        break;
    case kOnFact:
        t.switchB = kTriggerFact;
        std::snprintf(t.name, sizeof t.name, "Seen");
        break;
    }
    l->definition->reaction.setName("Crossed");
    l->definition->reaction.kind = 34;
    l->definition->reaction.type = kScopeLogic;
}

// Meets the trigger in the next pass that offers it.
void meet(NodeWorld& w, UserLink* l, Trigger how)
{
    w.tick();  // the link joined its lists for the next cycle
    switch (how) {
    case kOnTime: runContext().simTime += 1.0; break;
    case kOnCondition: l->conditionAnswers = {1}; break;
    // Events and facts are offered to the waiting nodes at once, so these two cases return without
    // the closing tick that the others need.
    case kOnEvent: w.logic.postEvent("Go", nullptr); return;
    case kOnFact: {
        auto* fact = new Ov_Fact("Seen", 0, nullptr);
        w.logic.dispatchFact(fact, 2, nullptr);
        fact->release();
        return;
    }
    case kOnCycles: break;
    }
    w.tick();
}

// Looks through all five wait lists. The Time list holds timers and not nodes, hence the
// conversion for that one.
bool waits(Ov_Logic& logic, Ov_Base* n)
{
    return logic.timeWait.contains(nodeTimer(n)) || logic.cycleWait.contains(n) || logic.eventWait.contains(n) ||
           logic.factWait.contains(n) || logic.condWait.contains(n);
}

// The link's reaction comes first, then the end of the source, and the link's own trace -1 last. A
// task posts the reaction of its arrow on the way out, while a state gets its exit hook with the
// code 3.
TEST(LinkNode, FiredFromItsListItEndsItsSourceWithThreeAndStartsItsTarget)
{
    struct Row {
        const char* label;
        Trigger how;
        bool stateSource;
        Lines expected;  // the link's, the source's and the logic's notes
    } rows[] = {
        {"task, time",
         kOnTime,
         false,
         {"L:onFire", "logic:event Crossed", "L:trace 1", "logic:event Left", "T:trace -1", "L:trace -1"}},
        {"task, condition",
         kOnCondition,
         false,
         {"L:onFire", "logic:event Crossed", "L:trace 1", "logic:event Left", "T:trace -1", "L:trace -1"}},
        {"task, event",
         kOnEvent,
         false,
         {"L:onFire", "logic:event Crossed", "L:trace 1", "logic:event Left", "T:trace -1", "L:trace -1"}},
        {"task, fact",
         kOnFact,
         false,
         {"L:onFire", "logic:event Crossed", "L:trace 1", "logic:event Left", "T:trace -1", "L:trace -1"}},
        {"state, event: no exit reaction",
         kOnEvent,
         true,
         {"L:onFire", "logic:event Crossed", "L:trace 1", "S:onExit 3", "S:trace -1", "L:trace -1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        Ov_Node* source = row.stateSource ? static_cast<Ov_Node*>(w.state("S", 4)) : w.task("T", 5);
        UserTask* successor = w.task("N", 7);
        UserTask* target = w.task("U", 9);
        // Just the task gets an exit arrow, so "Left" can appear in the task rows alone.
        if (!row.stateSource)
            w.arrow(source, successor, "Left");
        UserLink* l = w.link("L", 8, source, target);
        setTrigger(l, row.how);
        w.logic.bind();
        // Binding does not arm a link; it starts to wait when its source does.
        EXPECT_FALSE(waits(w.logic, l));
        source->activate(nullptr, nullptr);
        EXPECT_TRUE(waits(w.logic, l)) << "armed by its source";
        journal().clear();
        meet(w, l, row.how);
        EXPECT_EQ(notesOf({"L:", "T:trace", "S:trace", "S:onExit", "logic:event Crossed", "logic:event Left"}),
                  row.expected);
        EXPECT_FALSE(waits(w.logic, l));
        EXPECT_FALSE(waits(w.logic, source));
        EXPECT_TRUE(w.logic.cycleWait.contains(target));
        // The source's arrow still posts "Left", but its successor is not started: the link's
        // target takes over the control flow.
        EXPECT_FALSE(w.logic.cycleWait.contains(successor)) << "the source continues nowhere";
    }
}

// With source and target the same, firing must not end the task. The link posts its reaction and
// goes back on its lists, so a second meet() fires it again.
TEST(LinkNode, ASelfLinkFiresEachTimeAndTheTaskRunsOn)
{
    for (Trigger how : {kOnTime, kOnCondition, kOnEvent, kOnFact}) {
        SCOPED_TRACE(how);
        NodeWorld w;
        UserTask* t = w.task("T", 5);
        UserLink* l = w.link("L", 8, t, t);
        setTrigger(l, how);
        w.logic.bind();
        t->activate(nullptr, nullptr);
        journal().clear();
        meet(w, l, how);
        meet(w, l, how);
        // Asks for "T:trace -1" too, and its absence shows that the task was not ended between the
        // two firings.
        EXPECT_EQ(notesOf({"L:onFire", "logic:event Crossed", "T:trace -1"}),
                  (Lines{"L:onFire", "logic:event Crossed", "L:onFire", "logic:event Crossed"}));
        EXPECT_TRUE(waits(w.logic, l)) << "armed again";
        EXPECT_TRUE(w.logic.cycleWait.contains(t));
        t->deactivate(kExitDone);
        EXPECT_FALSE(waits(w.logic, l)) << "its source's end disarms it";
    }
}

TEST(LinkNode, FiredFromTheCycleListItLeavesEveryListWithoutItsEnd)
{
    NodeWorld w;
    UserTask* t = w.task("T", 5);
    UserTask* target = w.task("U", 9);
    UserLink* l = w.link("L", 8, t, target);
    setTrigger(l, kOnCycles);
    // Adds an event to the cycle trigger, so the link waits on two lists at once. It has to follow
    // setTrigger(), which clears this switch.
    l->definition->trigger.switchB = kTriggerEvent;
    std::snprintf(l->definition->trigger.name, sizeof l->definition->trigger.name, "Go");
    w.logic.bind();
    t->activate(nullptr, nullptr);
    journal().clear();
    for (int i = 0; i < 3; ++i)
        w.tick();
    // The notes stop at "L:trace 1", without the "L:trace -1" that ends a firing by the other
    // triggers. The link must still be gone from the Event list, or a later "Go" would fire it a
    // second time.
    EXPECT_EQ(notesOf({"L:"}), (Lines{"L:onFire", "L:trace 1"}));
    EXPECT_FALSE(waits(w.logic, l));
    EXPECT_TRUE(w.logic.cycleWait.contains(target));
}

TEST(LinkNode, ALinkWithoutTriggerOrWithAMissingEndIsNeverArmed)
{
    NodeWorld w;
    UserTask* t = w.task("T", 5);
    UserLink* quiet = w.link("Quiet", 8, t, w.task("U", 9));
    TriggerRep& none = quiet->definition->trigger;
    // With the three switches at zero there is nothing to wait for, so the start of the source
    // leaves the link off the lists.
    none.switchA = none.switchB = none.switchC = 0;
    // This link has a valid trigger but no target, and that alone keeps it from being armed.
    UserLink* loose = w.link("Loose", 10, t, nullptr);
    setTrigger(loose, kOnEvent);
    w.logic.bind();
    t->activate(nullptr, nullptr);
    EXPECT_FALSE(waits(w.logic, quiet));
    EXPECT_FALSE(waits(w.logic, loose));
    journal().clear();
    // Posts the very event the loose link names; a link that was armed after all would leave a
    // note here.
    w.logic.postEvent("Go", nullptr);
    EXPECT_TRUE(notesOf({"Loose:"}).empty());
}

TEST(LinkNode, ItsTimerRateAndClocksRoundTripInASnapshot)
{
    NodeWorld w;
    UserTask* t = w.task("T", 5);
    UserLink* l = w.link("L", 8, t, w.task("U", 9));
    setTrigger(l, kOnTime);
    w.logic.bind();
    runContext().simTime = 3;
    t->activate(nullptr, nullptr);
    // Starts a named clock so that the snapshot has one to carry; the copy begins without it and
    // must find it after the round trip.
    l->clocks.start("seen");
    UserLink copy("L", 8);
    roundTrip(*l, copy);
    EXPECT_EQ(copy.deadline, 4.0f);  // a second after 3 s
    EXPECT_EQ(copy.active, 1);
    EXPECT_NE(copy.clocks.find("seen"), nullptr);
}

}  // namespace
