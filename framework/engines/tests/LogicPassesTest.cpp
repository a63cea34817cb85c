/*
 * Checks what a logic does in one tick: the passes over its cycle, condition, immediate, fact and
 * time lists, how each node type behaves in them, and how the time list is kept in order. Tests
 * put nodes on lists, set the tick counter or the simulation time in the shared run context, run
 * one or more cycles and compare the journal with the expected lines. Two rules shape most
 * set-ups: a node that joins a list is stamped for a later tick, and an immediate entry runs in
 * the tick it was queued. A node's scripted answers decide whether it stays, ends or aborts the
 * logic.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LogicTestSupport.h"
#include "logicdefs/GroupRep.h"
#include "dbmodel/SimOutLog.h"

namespace {

// Matches complete lines, so "T:cycle" counts the cycles of the node named T and nothing else.
int count(const std::string& line)
{
    int n = 0;
    for (const std::string& l : journal())
        n += l == line;
    return n;
}

// ---- the cycle stamp ----

TEST(LogicStamp, ANodeJoiningInATickIsFirstConsideredInTheNext)
{
    struct Row {
        const char* label;
        std::function<void(LogicWorld&)> join;
        // What the engine does with the node in a given tick (its own cycle number).
        std::function<void(LogicWorld&)> serve;
        const char* line;
    };
    const Row rows[] = {
        {"cycle list", [](LogicWorld& w) { w.logic.waitCycle(w.task("T", 5)); },
         [](LogicWorld& w) { w.logic.runCycle(runContext().tickCount); }, "T:cycle"},
        {"condition list",
         [](LogicWorld& w) {
             TestLink* l = w.link("L", 8);
             // With period 1 and a condition that holds, only the stamp can keep the link from
             // firing in the first tick.
             l->setRate(1, 0, 1);
             l->holds = 1;
             w.logic.waitCondition(l);
         },
         [](LogicWorld& w) { w.logic.runCycle(runContext().tickCount); }, "L:fire"},
        {"event dispatch", [](LogicWorld& w) { w.logic.waitEvent(w.delay("D", 13, "Go")); },
         [](LogicWorld& w) {
             auto* e = new Ov_Event("Go", 0, nullptr, nullptr);
             w.logic.dispatchEvent(e, 3, nullptr);
             e->release();
         },
         "D:fire"},
        {"fact pass",
         [](LogicWorld& w) {
             w.logic.facts.assertFact(new Ov_Fact("Seen", 0, nullptr));
             w.logic.waitFact(w.delay("D", 13, "Seen"));
         },
         [](LogicWorld& w) { w.logic.runCycle(runContext().tickCount); }, "D:fire"},
        {"time pass", [](LogicWorld& w) { w.logic.waitTime(w.delay("D", 13)); },
         [](LogicWorld& w) { w.logic.runCycle(runContext().tickCount); }, "D:fire"},
    };
    for (const Row& r : rows) {
        LogicWorld w;
        // Joining at tick 10 stamps a node for 11. The first serving must therefore pass it by,
        // and the second, with the counter at 11, must fire it once.
        runContext().tickCount = 10;
        r.join(w);
        r.serve(w);
        EXPECT_EQ(count(r.line), 0) << r.label << ": in the tick it joined";
        runContext().tickCount = 11;
        r.serve(w);
        EXPECT_EQ(count(r.line), 1) << r.label << ": in the next tick";
    }
}

TEST(LogicStamp, ANodeJoiningDuringTheImmediatePassWaitsTwoTicks)
{
    LogicWorld w;
    TestTask* t = w.task("T", 5);
    TestDelay* d = w.delay("D", 13, "Go");
    TestAction* a = w.node<TestAction, ActnRep>("A", 6);
    runContext().tickCount = 10;
    w.logic.waitEvent(d);  // stamped for tick 11
    // Runs inside the immediate pass, while the tick counter stands one ahead at 11. A node
    // joining here is stamped 11 + 1 = 12, and the delay stamped 11 is already due.
    a->onRun = [&] {
        w.logic.waitCycle(t);
        // Entries stamped one ahead count as due for a dispatch during the pass.
        auto* e = new Ov_Event("Go", 0, nullptr, nullptr);
        w.logic.dispatchEvent(e, 3, nullptr);
        e->release();
    };
    w.logic.waitImmediate(a);
    w.logic.runCycle(10);
    EXPECT_EQ(count("D:fire"), 1);
    EXPECT_EQ(runContext().tickCount, 10) << "the pass gives the counter back";
    EXPECT_EQ(t->stamp, 12);
    w.tick();
    EXPECT_EQ(count("T:cycle"), 0) << "tick 11";
    w.tick();
    EXPECT_EQ(count("T:cycle"), 1) << "tick 12";
}

// ---- the Time Wait List ----

std::vector<std::string> timeOrder(const Ov_Logic& logic)
{
    std::vector<std::string> names;
    for (int i = 0; i < logic.timeWait.count; ++i)
        names.push_back(logic.timeWait.items[i]->owner->defName());
    return names;
}

TEST(LogicTime, EqualWakeTimesFireInJoiningOrder)
{
    LogicWorld w;
    const struct {
        const char* name;
        float at;
    } joins[] = {{"D1", 5.0f}, {"D2", 5.0f}, {"D3", 4.0f}, {"D4", 5.0f}};
    int id = 1;
    for (const auto& j : joins) {
        TestDelay* d = w.delay(j.name, id++);
        d->deadline = j.at;
        // The answer is 1 for a new entry. A timer already on the list gets 0 but is still moved
        // to its new place, as the next test shows.
        EXPECT_EQ(w.logic.waitTime(d), 1);
    }
    EXPECT_EQ(timeOrder(w.logic), (Lines{"D3", "D1", "D2", "D4"}));
    EXPECT_EQ(w.logic.echoList.count, 4) << "delays wait on the active list too";
    // Exactly the wake time of three of the delays: a timer is due when the time equals its
    // deadline, not only once it has passed.
    runContext().simTime = 5.0;
    w.tick();
    EXPECT_EQ(linesOf({"D1", "D2", "D3", "D4"}), (Lines{"D3:fire", "D1:fire", "D2:fire", "D4:fire"}));
    EXPECT_EQ(w.logic.timeWait.count, 0);
    EXPECT_EQ(w.logic.echoList.count, 0);
}

TEST(LogicTime, AMovedTimerIsResortedWithoutReorderingEqualOnes)
{
    LogicWorld w;
    TestTask* a = w.task("A", 1);
    TestTask* b = w.task("B", 2);
    TestTask* c = w.task("C", 3);
    TestTask* d = w.task("D", 4);
    const float at[] = {1.0f, 2.0f, 2.0f, 3.0f};
    TestTask* all[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        all[i]->deadline = at[i];
        w.logic.waitTime(all[i]);
    }
    // The list now reads A 2, B 2, C 2, D 3, which is already in order, so nothing moves.
    a->deadline = 2.0f;
    EXPECT_EQ(w.logic.waitTime(a), 0);
    EXPECT_EQ(timeOrder(w.logic), (Lines{"A", "B", "C", "D"})) << "equal to B and C: A keeps its place";
    a->deadline = 2.5f;
    w.logic.waitTime(a);
    EXPECT_EQ(timeOrder(w.logic), (Lines{"B", "C", "A", "D"}));
    // D comes from the back and stops behind its equals: B 2, C 2, D 2, A 2.5. An entry moves only
    // as far as the order demands.
    d->deadline = 2.0f;
    w.logic.waitTime(d);
    EXPECT_EQ(timeOrder(w.logic), (Lines{"B", "C", "D", "A"}));
    EXPECT_EQ(w.logic.echoList.count, 0) << "tasks do not join the active list";
}

TEST(LogicTime, ARearmedTimeEntryPointHoldsBackNoTimerBehindIt)
{
    LogicWorld w;
    auto* g = w.node<TestGroup, GroupRep>("G", 7);
    // Several instances here and repeat on the point below are what make the point stay and set a
    // new wake time after it fires. Without both it would simply leave the list.
    g->definition->multipleInstances = 1;
    TestPoint* p = w.point(kTypeEntryPoint, 70, g->definition);
    p->definition->repeat = 1;
    TriggerRep& trigger = p->definition->trigger;
    trigger.switchA = kTriggerFixedTime;
    trigger.selector = 2;  // from now
    std::snprintf(trigger.timeC, sizeof trigger.timeC, "00:00:03");
    TestDelay* behind = w.delay("Behind", 13);
    TestDelay* later = w.delay("Later", 14);
    // The point shares its wake time with Behind and stands before it. It changes place in the
    // middle of the pass, which must neither skip Behind nor end at the point's new time.
    p->deadline = 5.0f;
    behind->deadline = 5.0f;
    later->deadline = 6.5f;
    for (Ov_Timer* t : {static_cast<Ov_Timer*>(p), static_cast<Ov_Timer*>(behind), static_cast<Ov_Timer*>(later)})
        w.logic.waitTime(t);
    runContext().simTime = 5.2;
    w.tick();
    EXPECT_EQ(linesOf({"G", "Behind", "Later"}), (Lines{"G:activate", "Behind:fire"}));
    // The time 5.2 is cut to 5 before the trigger's three seconds are added, giving 8.0 and not
    // 8.2. That puts the point behind Later at 6.5.
    EXPECT_EQ(p->deadline, 8.0f) << "re-armed from the whole second";
    EXPECT_EQ(timeOrder(w.logic), (Lines{"Later", "G"})) << "the re-armed entry takes its place at the end";
}

TEST(LogicTime, ThePassStopsAtTheFirstTimerNotDue)
{
    LogicWorld w;
    TestDelay* held = w.delay("Held", 1);
    TestDelay* due = w.delay("Due", 2);
    TestDelay* later = w.delay("Later", 3);
    TestDelay* disabledLater = w.delay("DisabledLater", 4);
    held->deadline = 5.0f;
    due->deadline = 5.2f;
    later->deadline = 9.0f;
    disabledLater->deadline = 9.5f;
    for (TestDelay* d : {held, due, later, disabledLater})
        w.logic.waitTime(d);
    // Held is overdue but disabled: the pass steps over it, leaves it on the list and goes on to
    // Due. Only an entry whose time has not come, here Later at 9, ends the pass.
    held->disabled = 1;
    disabledLater->disabled = 1;
    runContext().simTime = 6.0;
    w.tick();
    EXPECT_EQ(linesOf({"Held", "Due", "Later", "DisabledLater"}), (Lines{"Due:fire"}));
    EXPECT_EQ(timeOrder(w.logic), (Lines{"Held", "Later", "DisabledLater"}));
}

TEST(LogicTime, WakeTimesCompareAsThirtyTwoBitFloats)
{
    LogicWorld w;
    TestDelay* d = w.delay("D", 1);
    d->deadline = static_cast<float>(0.1);
    w.logic.waitTime(d);
    // The float nearest to 0.1 is about 0.1000000015, slightly more than the double 0.1. Compared
    // as doubles, the delay would still be waiting; narrowed to float, both sides are equal and it
    // fires.
    runContext().simTime = 0.1;  // above the float 0.1 as a double, equal as a float
    w.tick();
    EXPECT_EQ(count("D:fire"), 1);
}

TEST(LogicCycle, ASecondCallWithTheSameNumberRunsOnlyThePerCallPasses)
{
    LogicWorld w;
    TestTask* t = w.task("T", 5);
    t->setRate(1, 0, 1);
    w.logic.waitCycle(t);
    TestLink* l = w.link("L", 8);
    l->setRate(1, 0, 1);
    w.logic.waitCondition(l);
    // Set after the task and the link have joined, so their stamps are reached and the first call
    // already serves them.
    runContext().tickCount = 10;
    runContext().simTime = 3.0;
    w.logic.runCycle(3);

    // Between the two calls of cycle 3 a time entry and a fact become due.
    TestDelay* timed = w.delay("Timed", 13);
    timed->deadline = 1.0f;
    w.logic.waitTime(timed);
    // With the stamp cleared, only the repeated cycle number can hold this entry back. The same
    // goes for the fact waiter below.
    timed->stamp = 0;
    TestDelay* waiting = w.delay("Waiting", 14, "Seen");
    w.logic.waitFact(waiting);
    waiting->stamp = 0;
    w.logic.facts.assertFact(new Ov_Fact("Seen", 0, nullptr));
    TestAction* a = w.node<TestAction, ActnRep>("A", 6);
    // Needs no cleared stamp, because an immediate entry runs in the tick it was queued.
    w.logic.waitImmediate(a);
    w.logic.retraceCounter = 2;
    w.logic.runCycle(3);

    // Once in each call: the cycle and condition passes do not look at whether the number is new,
    // nor do the user cycle and the retrace counter, which drops from 2 to 1.
    EXPECT_EQ(count("T:cycle"), 2);
    EXPECT_EQ(count("L:condition"), 2);
    EXPECT_EQ(count("A:run"), 1) << "the immediate pass runs in the second call";
    EXPECT_EQ(w.logic.userCycles, 2);
    EXPECT_EQ(w.logic.retraceCounter, 1);
    EXPECT_EQ(count("Timed:fire") + count("Waiting:fire"), 0) << "time and fact passes ran once";
    // The new number lets the time and fact passes run again, and both held entries fire.
    w.logic.runCycle(4);
    EXPECT_EQ(count("Timed:fire"), 1);
    EXPECT_EQ(count("Waiting:fire"), 1);
}

// ---- passes by node type and rate ----

// 1 when a list of the engine still holds the node.
int listed(const Ov_Logic& logic, const Ov_Base* node)
{
    for (const KArray<Ov_Base>* list : {&logic.cycleWait, &logic.condWait, &logic.eventWait, &logic.factWait})
        if (list->contains(node))
            return 1;
    return 0;
}

TEST(LogicPasses, EachNodeTypeByItsRate)
{
    // One row is one node under test, named N, in a world of its own. A row fixes how many ticks
    // run, the exact lines expected and whether a list still holds the node at the end.
    struct Row {
        const char* label;
        std::function<Ov_Base*(LogicWorld&)> setup;  // answers the node under test
        int ticks;
        Lines want;  // the journal lines of the nodes named N
        int stillListed;
        int result = 0;  // the answer of the last step
    };
    const Row rows[] = {
        {"inactive task runs once and leaves",
         [](LogicWorld& w) -> Ov_Base* {
             // No rate is set, so the task's rate is inactive: it runs in the first tick and is
             // gone for the other two.
             TestTask* t = w.task("N", 5);
             w.logic.waitCycle(t);
             return t;
         },
         3,
         {"N:cycle"},
         0},
        {"task at period 3 counts its cycles",
         [](LogicWorld& w) -> Ov_Base* {
             TestTask* t = w.task("N", 5);
             // Period 3 over seven ticks runs in ticks 1, 4 and 7, hence three lines.
             t->setRate(3, 0, 1);
             w.logic.waitCycle(t);
             return t;
         },
         7,
         {"N:cycle", "N:cycle", "N:cycle"},
         1},
        {"scaled task asks the due test",
         [](LogicWorld& w) -> Ov_Base* {
             // The divisor 2 turns the scaled period 6 into 3, so the seven ticks again hold three
             // runs.
             runContext().rateDivisor = 2.0;
             TestTask* t = w.task("N", 5);
             t->setRate(6, 1, 1);
             w.logic.waitCycle(t);
             return t;
         },
         7,
         {"N:cycle", "N:cycle", "N:cycle"},
         1},
        {"task answering 1 ends and leaves",
         [](LogicWorld& w) -> Ov_Base* {
             TestTask* t = w.task("N", 5);
             t->setRate(1, 0, 1);
             // The first answer, 0, keeps the task on its list; the second, 1, ends it with that
             // code. The third tick finds nothing left to run.
             t->answers = {0, 1};
             w.logic.waitCycle(t);
             return t;
         },
         3,
         {"N:cycle", "N:cycle", "N:end 1"},
         0},
        {"task whose end answers 2 aborts the logic",
         [](LogicWorld& w) -> Ov_Base* {
             TestTask* t = w.task("N", 5);
             t->answers = {2};
             w.logic.waitCycle(t);
             return t;
         },
         1,
         {"N:cycle", "N:end 2"},
         0,
         2},
        {"inactive delay never fires from the cycle or condition list",
         [](LogicWorld& w) -> Ov_Base* {
             TestDelay* d = w.delay("N", 13);
             // The condition holds, and still the delay neither fires nor leaves. Unlike a task,
             // it gets no single run when its rate is inactive.
             d->holds = 1;
             w.logic.waitCycle(d);
             w.logic.waitCondition(d);
             return d;
         },
         5,
         {},
         1},
        {"delay fires from the condition list and leaves every list",
         [](LogicWorld& w) -> Ov_Base* {
             TestDelay* d = w.delay("N", 13, "Go");
             d->setRate(1, 0, 1);
             d->holds = 1;
             w.logic.waitCondition(d);
             // The delay also waits for an event that never comes, which shows that firing from
             // one list clears the other as well.
             w.logic.waitEvent(d);
             return d;
         },
         2,
         {"N:fire"},
         0},
        {"delay fires from the cycle list at its rate",
         [](LogicWorld& w) -> Ov_Base* {
             TestDelay* d = w.delay("N", 13);
             d->setRate(2, 0, 1);
             w.logic.waitCycle(d);
             return d;
         },
         2,
         {"N:fire"},
         0},
        {"link on the cycle list fires and leaves without its end",
         [](LogicWorld& w) -> Ov_Base* {
             TestLink* l = w.link("N", 8);
             // On the cycle list the link is not asked for its condition and its end is not
             // called. The next link row shows the condition list doing both, with the fire result
             // 3 passed to the end.
             l->setRate(1, 0, 1);
             w.logic.waitCycle(l);
             return l;
         },
         2,
         {"N:fire"},
         0},
        {"link on the condition list ends with its fire result",
         [](LogicWorld& w) -> Ov_Base* {
             TestLink* l = w.link("N", 8);
             l->setRate(1, 0, 1);
             l->holds = 1;
             w.logic.waitCondition(l);
             return l;
         },
         2,
         {"N:condition", "N:fire", "N:end 3"},
         0},
        {"watcher that holds traces 2 and keeps watching",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestWatcher>("N", 73);
             n->setRate(1, 0, 1);
             // Neither outcome takes a watcher with an active rate off the list. It writes "trace
             // 2" while its condition holds and "end 1" when it fails, once per tick.
             n->holds = 1;
             w.logic.waitCycle(n);
             return n;
         },
         2,
         {"N:trace 2", "N:trace 2"},
         1},
        {"watcher that fails ends with 1 and keeps watching",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestWatcher>("N", 73);
             n->setRate(1, 0, 1);
             w.logic.waitCycle(n);
             return n;
         },
         2,
         {"N:end 1", "N:end 1"},
         1},
        {"inactive watcher evaluates once and leaves",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestWatcher>("N", 73);
             w.logic.waitCycle(n);
             return n;
         },
         3,
         {"N:end 1"},
         0},
        {"choice evaluates at once; 2 aborts",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestChoice>("N", 9);
             // The choice needs neither a rate nor a holding condition. Its answer 2 becomes the
             // answer of the tick, which is how an abort is reported.
             n->answers = {2};
             w.logic.waitCondition(n);
             return n;
         },
         1,
         {"N:evaluate"},
         0,
         2},
        {"synchro without delay fires when its condition holds",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestSynchro>("N", 10);
             // No rate is set, so the condition alone decides when a synchro on the condition list
             // fires.
             n->holds = 1;
             w.logic.waitCondition(n);
             return n;
         },
         2,
         {"N:fire"},
         0},
        {"synchro waits while its condition fails",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestSynchro>("N", 10);
             w.logic.waitCondition(n);
             return n;
         },
         3,
         {},
         1},
        {"splitter on the cycle list fires and leaves",
         [](LogicWorld& w) -> Ov_Base* {
             auto* n = w.plain<TestSplitter>("N", 11);
             w.logic.waitCycle(n);
             return n;
         },
         2,
         {"N:fire"},
         0},
        {"entry point on the cycle list starts its node and leaves",
         [](LogicWorld& w) -> Ov_Base* {
             TestPoint* p = w.point(kTypeEntryPoint, 50, w.task("N", 5)->definition);
             w.logic.waitCycle(p);
             return p;
         },
         2,
         {"N:activate"},
         0},
        {"exit point on the cycle list stays",
         [](LogicWorld& w) -> Ov_Base* {
             // An entry point in the same place starts its node and leaves. An exit point is
             // passed over and stays listed.
             TestPoint* p = w.point(kTypeExitPoint, 51, w.task("N", 5)->definition);
             w.logic.waitCycle(p);
             return p;
         },
         2,
         {},
         1},
        {"point with an inactive rate is passed by on the condition list",
         [](LogicWorld& w) -> Ov_Base* {
             TestPoint* p = w.point(kTypeEntryPoint, 50, w.task("N", 5)->definition);
             // The condition holds but no rate is active, so the point is never evaluated. The
             // next row adds only the rate, and the point fires.
             p->holds = 1;
             w.logic.waitCondition(p);
             return p;
         },
         3,
         {},
         1},
        {"point on the condition list fires when its condition holds",
         [](LogicWorld& w) -> Ov_Base* {
             TestPoint* p = w.point(kTypeEntryPoint, 50, w.task("N", 5)->definition);
             p->setRate(1, 0, 1);
             p->holds = 1;
             w.logic.waitCondition(p);
             return p;
         },
         2,
         {"N:activate"},
         0},
    };
    for (const Row& r : rows) {
        LogicWorld w;
        Ov_Base* node = r.setup(w);
        // Ends up with the answer of the last tick only, so the rows that expect an abort run a
        // single tick.
        int result = 0;
        for (int i = 0; i < r.ticks; ++i)
            result = w.tick();
        EXPECT_EQ(linesOf({"N"}), r.want) << r.label;
        EXPECT_EQ(result, r.result) << r.label;
        EXPECT_EQ(listed(w.logic, node), r.stillListed) << r.label;
    }
}

TEST(LogicPasses, AnEvaluatedPointCountsItsRunWhetherItsConditionHeldOrNot)
{
    LogicWorld w;
    TestPoint* p = w.point(kTypeEntryPoint, 50, w.task("T", 5)->definition);
    p->setRate(2, 0, 1);
    w.logic.waitCondition(p);
    runContext().simTime = 4.5;
    w.tick();  // the first due test passes
    // The count stood at 1 before, so the failed evaluation moved it on. With period 2 the second
    // tick is not due, and the third evaluates again and reaches 3.
    EXPECT_EQ(p->runs, 2);
    EXPECT_EQ(p->lastRun, 4.5);
    w.tick();  // not due
    EXPECT_EQ(p->runs, 2);
    p->holds = 1;
    w.tick();
    EXPECT_EQ(p->runs, 3);
    EXPECT_EQ(linesOf({"T"}), Lines{"T:activate"});
}

TEST(LogicPasses, ASynchroWithADelayJoinsTheTimeListAtWholeSecondsPlusTheDelay)
{
    LogicWorld w;
    auto* s = w.plain<TestSynchro>("S", 10);
    s->holds = 1;
    s->delay = 3;
    w.logic.waitCondition(s);
    runContext().simTime = 10.4;
    w.tick();
    EXPECT_EQ(linesOf({"S"}), Lines{});
    EXPECT_EQ(w.logic.condWait.count, 0);
    ASSERT_EQ(w.logic.timeWait.count, 1);
    // The time 10.4 is cut to 10 before the delay of 3 is added, so the synchro wakes at 13.0 and
    // not at 13.4.
    EXPECT_EQ(w.logic.timeWait.items[0]->deadline, 13.0f);
    EXPECT_TRUE(w.logic.echoList.contains(s));
    // Just short of the wake time. The next step, at exactly 13.0, must fire it and take it off
    // the active list.
    runContext().simTime = 12.9;
    w.tick(12);
    EXPECT_EQ(linesOf({"S"}), Lines{});
    runContext().simTime = 13.0;
    w.tick(13);
    EXPECT_EQ(linesOf({"S"}), Lines{"S:fire"});
    EXPECT_EQ(w.logic.echoList.count, 0);
}

// ---- the Immediate List ----

TEST(LogicImmediate, AnEntryRunsOnceAndEvenZeroGoesToItsEnd)
{
    LogicWorld w;
    TestAction* a = w.node<TestAction, ActnRep>("A", 6);
    // Elsewhere an answer of 0 lets a node go on. On the immediate list the action is ended even
    // so, which gives "A:end 0".
    a->answers = {0};
    auto* c = w.plain<TestChoice>("C", 9);
    auto* s = w.plain<TestSplitter>("S", 11);
    TestTask* t = w.task("T", 5);
    for (Ov_Base* n :
         {static_cast<Ov_Base*>(a), static_cast<Ov_Base*>(c), static_cast<Ov_Base*>(s), static_cast<Ov_Base*>(t)})
        w.logic.waitImmediate(n);
    w.tick();
    // The task writes nothing, since this pass does not run tasks, yet its entry is removed with
    // the others.
    EXPECT_EQ(linesOf({"A", "C", "S", "T"}), (Lines{"A:run", "A:end 0", "C:evaluate", "C:end 1", "S:fire", "S:end 1"}));
    EXPECT_EQ(w.logic.immediate.count, 0);
    w.tick();
    EXPECT_EQ(journal().size(), 6u);
}

TEST(LogicImmediate, AnEndOfBranchFromAnImmediateChoiceOrSplitterAbortsTheLogic)
{
    // The answer 2 comes from evaluating or firing, while the node's own end answers 1. The tick
    // has to report the 2 and not let the end's answer replace it.
    for (int type : {kTypeChoice, kTypeSplitter}) {
        LogicWorld w;
        Ov_Base* node;
        if (type == kTypeChoice) {
            auto* c = w.plain<TestChoice>("N", 9);
            c->answers = {2};
            c->endAnswer = 1;  // its own end already went through its arrow
            node = c;
        } else {
            auto* s = w.plain<TestSplitter>("N", 11);
            s->answers = {2};
            s->endAnswer = 1;
            node = s;
        }
        w.logic.waitImmediate(node);
        EXPECT_EQ(w.tick(), 2) << type;
    }
}

TEST(LogicImmediate, QueuingANodeTwiceWarnsOnceAndRunsItOnce)
{
    LogicWorld w;
    MessageLog gui;
    runContext().controller = &gui;
    std::FILE* log = std::tmpfile();
    setSimOutLog(log);
    // Long enough to overrun the message: "Logic <" takes 7 characters and the name 90, so the cut
    // at 99 falls right after "> " and the node's name is lost.
    const std::string longName(90, 'L');
    LogkRep def(longName.c_str());
    w.logic.definition = &def;
    TestAction* a = w.node<TestAction, ActnRep>("Act", 6);
    EXPECT_EQ(w.logic.waitImmediate(a), 1);
    // The second queuing is refused with 0 and raises the warning, which goes both to the
    // controller and to the log.
    EXPECT_EQ(w.logic.waitImmediate(a), 0);
    w.tick();
    EXPECT_EQ(linesOf({"Act"}), (Lines{"Act:run", "Act:end 1"}));
    ASSERT_EQ(gui.messages.size(), 1u);
    EXPECT_EQ(gui.messages[0].title, "Warning");
    const std::string full = "Logic <" + longName + "> problem:\nCannot Immediate <Act>\n";
    EXPECT_EQ(gui.messages[0].text, full.substr(0, 99));
    // The file was last written to, and C requires repositioning before reading from the same
    // stream.
    std::rewind(log);
    char buf[256] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, log);
    EXPECT_EQ(std::string(buf, n), full.substr(0, 99));
    // The log has to be detached before the file is closed, or a later message would go to a
    // closed stream.
    setSimOutLog(nullptr);
    std::fclose(log);
    // The local definition is destroyed before the world is, so the logic gets the world's own
    // definition back first.
    w.logic.definition = &w.def;
}

}  // namespace
