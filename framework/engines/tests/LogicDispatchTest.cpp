/*
 * Checks how a logic offers events and facts to the nodes on its wait lists, and which of those
 * nodes leave the lists afterwards. A typical test builds a LogicWorld, puts points, links or
 * delays on a list, clears their stamp, dispatches a name and compares the journal lines the nodes
 * wrote. The journal and the run context are shared state outside the world, so the table tests
 * build a new world for each row and count on an empty journal.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogicTestSupport.h"
#include "logicdefs/GroupRep.h"
#include "simobjects/Ov_Timeline.h"

namespace {

Ov_Event* event(const char* text) { return new Ov_Event(text, 0, nullptr, nullptr); }

// Keeps the creator's reference until the dispatch has returned and then drops it, so a node that
// still shows the event afterwards must hold a reference of its own.
void offer(Ov_Logic& logic, const char* text, int mode = 3, Ov_Base* group = nullptr)
{
    Ov_Event* e = event(text);
    logic.dispatchEvent(e, mode, group);
    e->release();
}

// An entry point of a task of its own, waiting on the event list for the trigger names.
TestPoint* waitingPoint(LogicWorld& w, const char* task, int id, const char* triggers)
{
    // The point gets an id apart from its task's and hangs on the task's definition, which is why
    // its firing shows up under the task's name, as in "TA:activate".
    TestPoint* p = w.point(kTypeEntryPoint, 100 + id, w.task(task, id)->definition, triggers);
    w.logic.waitEvent(p);
    // Joining stamps the node for the next tick. Without this reset, a dispatch in the same tick
    // would pass it by.
    p->stamp = 0;
    return p;
}

TEST(LogicDispatch, AListEventIsOfferedToTheWholeListNameByNameFromTheLast)
{
    LogicWorld w;
    TestPoint* a = waitingPoint(w, "TA", 1, "A");
    TestPoint* b = waitingPoint(w, "TB", 2, "B");
    Ov_Timeline line(nullptr);
    runContext().timeline = &line;
    offer(w.logic, "A,B");
    EXPECT_EQ(linesOf({"TA", "TB"}), (Lines{"TB:activate", "TA:activate"}));
    EXPECT_EQ(a->seen, "A,B") << "each point is asked with the whole event";
    EXPECT_FALSE(w.logic.eventWait.contains(a));
    EXPECT_FALSE(w.logic.eventWait.contains(b));
    ASSERT_EQ(line.count(), 1) << "the second taking repeats the line";
    EXPECT_EQ(line.at(0)->kind, kTimelineEvent);
    EXPECT_EQ(line.at(0)->object, &w.logic);
    EXPECT_EQ(line.at(0)->text, "A,B");
}

TEST(LogicDispatch, TriggerNamesMatchAsListsWithAStarForAnyName)
{
    // "G" is only a part of "Go" and must not match, so names are compared whole. A star counts
    // wherever it stands in the list, but neither a star nor a name matches the empty name, and an
    // empty trigger list matches nothing.
    struct Row {
        const char* triggers;
        const char* name;
        bool fires;
    } rows[] = {
        {"X,Go,Y", "Go", true}, {"X,Go,Y", "G", false}, {"*", "Anything", true}, {"A,*", "Zed", true},
        {"Go", "", false},      {"*", "", false},       {"", "Go", false},
    };
    for (const Row& r : rows) {
        LogicWorld w;
        waitingPoint(w, "T", 1, r.triggers);
        offer(w.logic, r.name);
        EXPECT_EQ(linesOf({"T"}).size(), r.fires ? 1u : 0u) << r.triggers << " / " << r.name;
    }
}

TEST(LogicDispatch, AnEmptyNameIsNeitherDispatchedNorStored)
{
    LogicWorld w;
    // The star point takes an event of any other name, so only the empty name can keep it silent.
    waitingPoint(w, "T", 1, "*");
    auto* fact = new Ov_Fact("", 0, nullptr);
    w.logic.dispatchFact(fact, 3, nullptr);
    fact->release();
    offer(w.logic, "");
    EXPECT_EQ(w.logic.facts.count(), 0);
    EXPECT_TRUE(journal().empty());
}

TEST(LogicDispatch, AGroupLimitsTheDispatchToItsMembers)
{
    LogicWorld w;
    auto* g = w.plain<TestGroup>("G", 7);
    auto* inner = w.plain<TestGroup>("Inner", 70);
    // Nested's point hangs below Inner and Inner below G, so it counts as a member only if the
    // check climbs the chain of parents.
    inner->parent = g;
    TestPoint* member = waitingPoint(w, "Member", 1, "Go");
    TestPoint* nested = waitingPoint(w, "Nested", 2, "Go");
    waitingPoint(w, "Outside", 3, "Go");
    member->parent = g;
    nested->parent = inner;
    offer(w.logic, "Go", 2, g);
    EXPECT_EQ(linesOf({"Member", "Nested", "Outside"}), (Lines{"Member:activate", "Nested:activate"}));
    // The group kept the first offer from this point, so it is still waiting when the same name
    // comes without a group.
    offer(w.logic, "Go", 3);
    EXPECT_EQ(linesOf({"Outside"}), Lines{"Outside:activate"});
}

TEST(LogicDispatch, LinksEndWithTheirFireResultAndDelaysLeaveEveryList)
{
    LogicWorld w;
    TestLink* l = w.link("L", 8, "Go");
    // The link's fire result 3 is handed on to its end, giving "L:end 3". A delay has no such step
    // and writes only its fire line.
    l->answers = {3};
    TestDelay* d = w.delay("D", 13, "Go");
    TestDelay* refusing = w.delay("Refusing", 14, "Go");
    refusing->accept = 0;
    for (Ov_Base* n : {static_cast<Ov_Base*>(l), static_cast<Ov_Base*>(d), static_cast<Ov_Base*>(refusing)}) {
        w.logic.waitEvent(n);
        n->stamp = 0;
    }
    // The delay now waits on the event, condition and time lists at once, so one firing has to
    // take it out of all three, and out of the active list that waiting for a time put it on.
    w.logic.waitCondition(d);
    d->deadline = 99.0f;
    w.logic.waitTime(d);
    // The two later joins stamped the delay again, so the reset in the loop above is not enough.
    d->stamp = 0;
    offer(w.logic, "Go");
    EXPECT_EQ(linesOf({"L", "D", "Refusing"}), (Lines{"L:fire", "L:end 3", "D:fire"}));
    EXPECT_EQ(l->currentEvent ? std::string(l->currentEvent->name) : "", "Go");
    EXPECT_FALSE(w.logic.condWait.contains(d));
    EXPECT_EQ(w.logic.timeWait.count, 0);
    EXPECT_EQ(w.logic.echoList.count, 0);
    EXPECT_EQ(w.logic.eventWait.count, 1) << "an event the delay does not accept leaves it waiting";
}

TEST(LogicDispatch, ADisabledLogicTakesNothing)
{
    LogicWorld w;
    // Both the star trigger here and mode 3 below would show an effect in an enabled logic, so
    // silence and an empty fact base come from the disabled flag.
    waitingPoint(w, "T", 1, "*");
    w.logic.disabled = 1;
    offer(w.logic, "Go");
    auto* fact = new Ov_Fact("Seen", 0, nullptr);
    w.logic.dispatchFact(fact, 3, nullptr);
    fact->release();
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(w.logic.facts.count(), 0);
}

TEST(LogicDispatch, AFactNameIsOfferedWholeAndFiresPointsLinksAndDelays)
{
    LogicWorld w;
    TestPoint* p = w.point(kTypeEntryPoint, 101, w.task("T", 1)->definition, "A");
    TestPoint* any = w.point(kTypeEntryPoint, 102, w.task("Any", 2)->definition, "*");
    // As triggers, "A,B" is a list of two names, while as a fact name it is one name. The fact
    // "A,B" therefore passes the link and the delay by, and the fact "B" reaches both.
    TestLink* l = w.link("L", 8, "A,B");
    TestDelay* d = w.delay("D", 13, "A,B");
    d->answers = {2};
    for (Ov_Base* n :
         {static_cast<Ov_Base*>(p), static_cast<Ov_Base*>(any), static_cast<Ov_Base*>(l), static_cast<Ov_Base*>(d)}) {
        w.logic.waitFact(n);
        n->stamp = 0;
    }
    Ov_Timeline line(nullptr);
    runContext().timeline = &line;
    auto* fact = new Ov_Fact("A,B", 0, nullptr);
    w.logic.dispatchFact(fact, 2, nullptr);
    fact->release();
    EXPECT_EQ(linesOf({"T", "Any"}), Lines{"Any:activate"}) << "the name A,B is not split";
    EXPECT_EQ(w.logic.facts.count(), 0) << "only mode 3 stores";

    fact = new Ov_Fact("B", 0, nullptr);
    w.logic.dispatchFact(fact, 3, nullptr);
    fact->release();
    EXPECT_EQ(linesOf({"L", "D"}), (Lines{"L:fire", "L:end 3", "D:fire"}));
    EXPECT_EQ(w.logic.abortFlag, 1) << "a delay's fire result 2 aborts the logic";
    // Three takings give two lines: Any takes "A,B", then the link and the delay both take "B".
    ASSERT_EQ(line.count(), 2) << "the time line keeps one line of two equal ones";
    EXPECT_EQ(line.at(1)->kind, kTimelineFact);
    EXPECT_EQ(line.at(1)->text, "B");
    EXPECT_EQ(line.at(1)->object, &w.logic);
}

TEST(LogicDispatch, ModeThreeStoresFirstAndADuplicateLivesUntilTheDispatchEnds)
{
    LogicWorld w;
    // The text splits into the name F and the value 1. The later "F 2" has the same name with the
    // value 2, which tells the stored fact from the given one.
    w.logic.facts.assertFact(new Ov_Fact("F 1", 0, nullptr));
    Ov_Fact* stored = w.logic.facts.findFact("F");
    TestPoint* p = w.point(kTypeEntryPoint, 101, w.task("T", 1)->definition, "F,G");
    TestTask* t = static_cast<TestTask*>(w.logic.findNodeById(1));
    bool storedFirst = false;
    p->onAccept = [&](Ov_Event* e) { storedFirst = w.logic.facts.findFact(e->name) != nullptr; };
    w.logic.waitFact(p);
    p->stamp = 0;

    // Delivered to the logic's scope, the duplicate's only holder is the dispatch.
    p->logic = &w.logic;
    // No release follows, because the test hands its reference over here. The count of 1 checked
    // below is then the task's own hold, with the dispatch's already dropped.
    p->deliverFact(new Ov_Fact("F 2", 0, nullptr), 3);
    EXPECT_EQ(p->seen, "F");
    EXPECT_EQ(w.logic.facts.count(), 1);
    EXPECT_EQ(w.logic.facts.findFact("F"), stored);
    ASSERT_NE(t->currentEvent, nullptr);
    EXPECT_NE(t->currentEvent, stored) << "the node took the given fact";
    EXPECT_EQ(t->currentEvent->value.asInt(), 2);
    EXPECT_EQ(t->currentEvent->refcount, 1);

    // A new name is in the fact base before the first waiting point sees it.
    w.logic.waitFact(p);
    p->stamp = 0;
    p->deliverFact(new Ov_Fact("G", 0, nullptr), 3);
    EXPECT_TRUE(storedFirst);
    EXPECT_EQ(w.logic.facts.count(), 2);
}

TEST(LogicDispatch, ARepeatingEntryPointOfAGroupWithInstancesKeepsWaiting)
{
    // The point stays only with repeat set, several instances allowed and the group not itself an
    // instance's copy. Each other row breaks one of these conditions.
    struct Row {
        const char* label;
        int repeat, multiple, copy;
        bool stays;
    } rows[] = {
        {"repeat, several instances", 1, 1, 0, true},
        {"the instance's copy", 1, 1, 1, false},
        {"one instance only", 1, 0, 0, false},
        {"no repeat", 0, 1, 0, false},
    };
    for (const Row& r : rows) {
        LogicWorld w;
        auto* g = w.node<TestGroup, GroupRep>("G", 7);
        g->definition->multipleInstances = r.multiple;
        g->definition->instanceCopy = r.copy;
        TestPoint* p = w.point(kTypeEntryPoint, 70, g->definition, "Go");
        p->definition->repeat = r.repeat;
        w.logic.waitEvent(p);
        p->stamp = 0;
        offer(w.logic, "Go");
        // Comes in the same tick as the first offer, so a point that stays must be ready at once:
        // two lines if it stayed, one if it left.
        offer(w.logic, "Go");
        EXPECT_EQ(linesOf({"G"}).size(), r.stays ? 2u : 1u) << r.label;
        EXPECT_EQ(w.logic.eventWait.contains(p), r.stays) << r.label;
    }
}

TEST(LogicDispatch, ThePostedEventReachesOnlyThisLogic)
{
    LogicWorld w;
    TestPoint* p = waitingPoint(w, "T", 1, "Ping");
    int data = 5;
    w.logic.postEvent("Ping", &data);
    // Read straight after the post with no tick between, so the event has to be delivered within
    // the call.
    EXPECT_EQ(p->seen, "Ping");
    EXPECT_EQ(linesOf({"T"}), Lines{"T:activate"});
}

}  // namespace
