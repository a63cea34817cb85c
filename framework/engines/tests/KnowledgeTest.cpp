// The knowledge engine: attach, the passes of its step, the dispatches, the pending rule
// reactions of its contexts, its ends and its dump.
#include <gtest/gtest.h>

#include "KnowledgeTestSupport.h"

namespace {

// Takes the ids of kRulePoints: 501 and 503 are the entry points of "Scan" and "Track", 502 and
// 504 their exit points.
Ov_Point* pointOf(TestKnowledge* k, int id) { return pointsFindById(k->points, id); }

}  // namespace

TEST(KnowledgeAttach, TakesTheLastClassOfTheNameAndBuildsPointsAndContexts)
{
    KnowledgeWorld w;
    TestKnowledge* k = w.attach();
    ASSERT_NE(k, nullptr);
    // Two class records bear the name, with ids 7 and 9. The factory is called once, with the
    // later one.
    EXPECT_EQ(madeClassIds(), std::vector<int>{9});
    EXPECT_EQ(k->definition, w.def);
    // A freshly attached knowledge base stays disabled until activate() is called or a test clears
    // the flag by hand.
    EXPECT_EQ(k->disabled, 1);
    EXPECT_EQ(w.list.count(), 1);
    ASSERT_EQ(k->points.count, 4);
    for (int i = 0; i < k->points.count; ++i) {
        EXPECT_EQ(k->points.items[i]->ownerKind, kPointOwnerKnowledge);
        EXPECT_EQ(k->points.items[i]->knowledge, k);
    }
    // The context without definition is not kept.
    ASSERT_EQ(k->contexts.count, 2);
    EXPECT_STREQ(k->contexts.items[0]->defName(), "Scan");
    EXPECT_EQ(k->findContext("Track")->definition, w.context("Track"));
    EXPECT_EQ(k->findContext("Track")->entryNode, pointOf(k, 503));
    EXPECT_EQ(k->findContext("Track")->exitNode, pointOf(k, 504));
    EXPECT_EQ(w.list.find("Rules"), k);
}

// Attach answers null and leaves the list empty when a class, its definition or the factory is
// missing. A disabled definition is a different case: the object is made and listed, but stays
// empty and cannot be activated.
TEST(KnowledgeAttach, RefusesWhatCannotRun)
{
    struct Case {
        const char* name;
        std::function<void(KnowledgeWorld&)> setup;
        const char* attached;
        bool made;
    };
    const std::vector<Case> cases = {
        {"no class", [](KnowledgeWorld&) {}, "Missing", false},
        {"class without definition", [](KnowledgeWorld&) {}, "Other", false},
        {"no factory", [](KnowledgeWorld&) { runContext().newKnowledge = nullptr; }, "Rules", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnowledgeWorld w;
        c.setup(w);
        EXPECT_EQ(w.attach(c.attached) != nullptr, c.made);
        EXPECT_EQ(w.list.count(), 0);
    }
    // A second world resets the run context again, which also puts back the factory that the last
    // case removed.
    KnowledgeWorld w;
    w.def->disabled = 1;
    TestKnowledge* k = w.attach();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->points.count, 0);
    EXPECT_EQ(k->contexts.count, 0);
    k->activate(nullptr, nullptr);
    EXPECT_EQ(k->disabled, 1);
}

TEST(KnowledgeAttach, FindsByLabelIgnoringCase)
{
    KnowledgeWorld w;
    // The label that find() compares is the description of the definition, read at the time of the
    // search, not a field set at attach.
    w.def->setDescription("Sensors");
    TestKnowledge* k = w.attach();
    EXPECT_EQ(w.list.find("Rules", "Sensors"), k);
    EXPECT_EQ(w.list.find("Rules", "sensors"), k);
    EXPECT_EQ(w.list.find("Rules", "Radar"), nullptr);
    // Case is ignored for the label alone; the name has to match exactly.
    EXPECT_EQ(w.list.find("rules", nullptr), nullptr);
}

TEST(KnowledgeRun, AnEntryPointWaitingForTheActivatingEventFiresDuringActivation)
{
    KnowledgeWorld w;
    w.context("Scan")->getPoint(kTypeEntryPoint);
    // The trigger is changed on the definition before attach, so the point built from it arms for
    // the event "_Start" and not on its default list.
    auto* scanEntry = static_cast<PointRep*>(w.context("Scan")->getPoint(kTypeEntryPoint));
    scanEntry->trigger.switchB = kTriggerEvent;
    std::snprintf(scanEntry->trigger.name, sizeof scanEntry->trigger.name, "%s", "_Start");
    TestKnowledge* k = w.attach();
    auto* start = new Ov_Event("_Start", 0, nullptr, nullptr);
    // Activation arms the points and then offers them its own event. "Scan" is thus running, and
    // the Event list empty again, before any cycle has been made.
    k->activate(start, nullptr);
    start->release();
    EXPECT_EQ(k->disabled, 0);
    Ov_Context* scan = k->findContext("Scan");
    EXPECT_EQ(scan->ended, 0);
    EXPECT_TRUE(k->cycleWait.contains(scan));
    EXPECT_EQ(k->eventWait.count, 0);
    // A new context runs at the definition's rate; a fresh definition says 15.
    EXPECT_EQ(scan->period, 1);
    EXPECT_EQ(CntxtRep(0, 0, "Fresh").rate.rate, 15.0f);
}

TEST(KnowledgeRun, OneCycleNumberRunsTheTimeAndFactPassesOnce)
{
    KnowledgeWorld w;
    TestKnowledge* k = w.attach();
    // Clearing the flag directly skips activate(), so no point is armed by default and the lists
    // hold just what the test puts there.
    k->disabled = 0;
    auto* timed = static_cast<TestPoint*>(pointOf(k, 501));
    auto* onFact = static_cast<TestPoint*>(pointOf(k, 503));
    auto* onCondition = static_cast<TestPoint*>(pointOf(k, 504));
    // With the clock at its reset value a deadline of 0 is already due, so the first Time pass
    // takes the point.
    timed->deadline = 0.0f;
    k->waitTime(timed);
    std::snprintf(onFact->definition->trigger.name, sizeof onFact->definition->trigger.name, "%s", "Seen");
    k->waitFact(onFact);
    onCondition->setRate(0, 0, 1);
    k->waitCondition(onCondition);
    // The points joined their lists in the current tick; moving on to the next one makes them
    // eligible for the passes.
    ++runContext().tickCount;
    EXPECT_EQ(k->runCycle(5), 0);
    // The timed point fired and its context runs from the next tick.
    EXPECT_EQ(k->timeWait.count, 0);
    EXPECT_TRUE(k->cycleWait.contains(k->findContext("Scan")));
    // The first call brings the condition point to 2 runs, and the repeat with cycle number 5
    // brings it to 3. The Condition pass is therefore not tied to a new number as the Time and
    // Fact passes are.
    EXPECT_EQ(onCondition->runs, 2);
    // The fact appears: the same cycle number passes by the Fact pass, a new one takes it.
    k->facts.touchFact("Seen", 0, nullptr);
    EXPECT_EQ(k->runCycle(5), 0);
    EXPECT_EQ(onCondition->runs, 3);
    EXPECT_TRUE(k->factWait.contains(onFact));
    // The user's cycle hook is called per step, also when the cycle number repeats.
    EXPECT_EQ(k->userCycles, 2);
    EXPECT_EQ(w.tick(k, 6), 0);
    EXPECT_FALSE(k->factWait.contains(onFact));
    // The Fact pass sets the list's change count back to zero once it has worked through the list.
    EXPECT_EQ(k->factWait.changes, 0);
}

TEST(KnowledgeRun, TimePassKeepsAnEntryStampedForTheNextCycle)
{
    KnowledgeWorld w;
    TestKnowledge* k = w.attach();
    k->disabled = 0;
    runContext().simTime = 10.0;
    auto* early = pointOf(k, 501);
    auto* late = pointOf(k, 503);
    early->deadline = 2.0f;
    late->deadline = 3.0f;
    // The later deadline joins first, yet the list is kept in order of deadline, so the point due
    // at 2 stands in front.
    k->waitTime(late);
    k->waitTime(early);
    ASSERT_EQ(k->timeWait.items[0], static_cast<Ov_Timer*>(early));
    // The earlier entry joined again in this tick; the later one is due.
    ++runContext().tickCount;
    // Both deadlines lie before the time 10, but the stamp holds the front entry back. The pass
    // has to step over it and still reach the due one behind; stopping at the first entry it may
    // not fire would leave "Track" unstarted.
    early->stampNextCycle();
    k->runCycle(1);
    ASSERT_EQ(k->timeWait.count, 1);
    EXPECT_EQ(k->timeWait.items[0], static_cast<Ov_Timer*>(early));
    EXPECT_TRUE(k->cycleWait.contains(k->findContext("Track")));
}

TEST(KnowledgeRun, CyclePassRunsContextsAndEntryPointsAndLeavesExitPoints)
{
    KnowledgeWorld w;
    TestKnowledge* k = w.attach();
    k->activate(nullptr, nullptr);
    // The entry points arm on the Cycle list by default; "Scan" is started by hand.
    k->removeFromWaitLists(pointOf(k, 501));
    auto* scan = static_cast<TestContext*>(k->findContext("Scan"));
    // The context's cycle hook answers 0 on the first tick, so it carries on, and 2 on the second,
    // which ends it.
    scan->answers = {0, 2};
    scan->activate(nullptr, nullptr);  // arms its exit point, which has no trigger list
    // Puts an exit point on the Cycle list by hand. The pass fires the entry point beside it but
    // must leave this one waiting.
    k->waitCycle(pointOf(k, 504));
    k->waitCycle(pointOf(k, 503));
    journal().clear();
    EXPECT_EQ(w.tick(k, 1), 0);
    EXPECT_TRUE(k->cycleWait.contains(pointOf(k, 504)));
    EXPECT_FALSE(k->cycleWait.contains(pointOf(k, 503)));
    auto* track = k->findContext("Track");
    EXPECT_TRUE(k->cycleWait.contains(track));
    EXPECT_EQ(scan->runs, 2);
    // The second run answers 2: the context ends, the knowledge base aborts.
    EXPECT_EQ(w.tick(k, 2), kExitAbort);
    EXPECT_FALSE(k->cycleWait.contains(scan));
    EXPECT_EQ(scan->ended, 1);
    // Just the two cycle notes are there: ending this way brings neither a notify code nor a
    // reaction from the context.
    EXPECT_EQ(linesOf({"Scan"}), (Lines{"Scan:cycle", "Scan:cycle"}));
    // Through the list an abort ends the knowledge base.
    w.list.cycle(3);
    EXPECT_EQ(k->disabled, 1);
}

// No tick passes between joining a list and the dispatch, so the points fire although a cycle pass
// would still skip them.
TEST(KnowledgeRun, DispatchesIgnoreStampsAndStoreKnowledgeFacts)
{
    KnowledgeWorld w;
    TestKnowledge* k = w.attach();
    k->disabled = 0;
    auto* onEvent = pointOf(k, 501);
    auto* onFact = pointOf(k, 503);
    // The trigger name may be a list separated by commas: "Halt" matches its second part, and
    // "Other" matches neither.
    std::snprintf(onEvent->definition->trigger.name, sizeof onEvent->definition->trigger.name, "%s", "Go,Halt");
    std::snprintf(onFact->definition->trigger.name, sizeof onFact->definition->trigger.name, "%s", "Seen");
    k->waitEvent(onEvent);
    k->waitFact(onFact);
    auto* other = new Ov_Event("Other", 0, nullptr, nullptr);
    k->dispatchEvent(other, kScopeKnowledge, nullptr);
    other->release();
    EXPECT_TRUE(k->eventWait.contains(onEvent));
    auto* halt = new Ov_Event("Halt", 0, nullptr, nullptr);
    k->dispatchEvent(halt, kScopeKnowledge, nullptr);
    halt->release();
    EXPECT_FALSE(k->eventWait.contains(onEvent));
    auto* fact = new Ov_Fact("Seen", 0, nullptr);
    k->dispatchFact(fact, kScopeKnowledge, nullptr);
    fact->release();
    EXPECT_FALSE(k->factWait.contains(onFact));
    // The dispatched fact fires the waiting point and is also stored, and it outlives the caller's
    // release().
    EXPECT_NE(k->facts.findFact("Seen"), nullptr);
    EXPECT_TRUE(k->cycleWait.contains(k->findContext("Scan")));
    EXPECT_TRUE(k->cycleWait.contains(k->findContext("Track")));
}
