/*
 * Drives a synchro through a logic's cycle and checks how arrivals, its condition, its delay and
 * its exit point decide when it leads on. Each test builds its nodes in a SynchroWorld, then calls
 * bind(), activates nodes and ticks or posts events. The user nodes note their calls in one shared
 * journal, which the expectations read by prefix in the order written.
 */
#include <gtest/gtest.h>

#include <string>

#include "NodeWorld.h"

namespace {

// A synchro "Y" leading with the reaction "Leave" to the task "N" or to an end of
// branch, and its arrival reaction "Arrived".
struct SynchroWorld : NodeWorld {
    // With leadsOn false the task is still made, but lead() gets a null node and marks the arrow
    // as an end of branch.
    explicit SynchroWorld(bool leadsOn = true)
    {
        y = synchro("Y", 10);
        next = task("N", 9);
        lead(y->definition->arrow, leadsOn ? next : nullptr, "Leave");
        y->definition->arrival.setName("Arrived");
        y->definition->arrival.kind = 34;
        y->definition->arrival.type = kScopeLogic;
    }
    UserSynchro* y = nullptr;
    UserTask* next = nullptr;
};

TEST(SynchroNode, EachArrivalIsCountedAndReportedButEntersOnlyOnce)
{
    SynchroWorld w;
    UserTask* a = w.task("A", 5);
    UserTask* b = w.task("B", 6);
    w.logic.bind();
    w.y->activate(nullptr, a);
    // This second arrival comes with no tick between: it notes the arrival and its reaction again
    // but no second 114, and the arrival fields then name task B, id 6.
    w.y->activate(nullptr, b);
    EXPECT_EQ(notesOf({"Y:", "logic:event"}), (Lines{"Y:114", "Y:arrival", "logic:event Arrived", "Y:trace 1",
                                                     "Y:arrival", "logic:event Arrived", "Y:trace 1"}));
    EXPECT_EQ(w.y->arrivalType, kTypeTask);
    EXPECT_EQ(w.y->arrivalId, 6);
    journal().clear();
    for (int i = 0; i < 3; ++i)
        w.tick();
    EXPECT_EQ(notesOf({"Y:condition", "N:114"}), (Lines{"Y:condition", "Y:condition", "Y:condition"}))
        << "a condition that never holds keeps it waiting";
    EXPECT_TRUE(w.logic.condWait.contains(w.y));
}

TEST(SynchroNode, NoConditionIsTestedInTheCycleOfAnArrival)
{
    SynchroWorld w;
    UserChoice* c = w.choice("C", 8);
    NodeWorld::lead(c->definition->yes, w.y, "");
    c->conditionAnswers = {1};
    w.logic.bind();
    c->activate(nullptr, nullptr);
    // Y is already waiting before the choice reaches it, so the untested condition in the first
    // tick is due to the arrival and not to Y being new on the list.
    w.y->activate(nullptr, nullptr);
    journal().clear();
    // The choice, ahead of the synchro in the Condition Wait List, arrives at it.
    w.tick();
    EXPECT_EQ(notesOf({"Y:arrival", "Y:condition"}), Lines{"Y:arrival"});
    w.tick();
    EXPECT_EQ(notesOf({"Y:arrival", "Y:condition"}), (Lines{"Y:arrival", "Y:condition"}));
}

TEST(SynchroNode, OnceItsConditionHoldsItFiresAfterItsWholeSeconds)
{
    struct Row {
        const char* label;
        int delay;
        int firesInTick;  // from 1, ticking every 0.5 s from 10.4 s
    } rows[] = {
        {"no delay: the pass in which it holds", 0, 1},
        {"3 s at 10.4 s: the first pass at 13 s", 3, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SynchroWorld w;
        w.y->definition->delay = row.delay;
        w.y->conditionAnswers = {1};
        w.logic.bind();
        runContext().simTime = 10.4;
        w.y->activate(nullptr, nullptr);
        int fired = 0;
        for (int i = 1; i <= 10 && !fired; ++i) {
            // With a delay of 3 the seconds count from 10, not from 10.4: tick 6 comes at 12.9 s,
            // short of 13, and tick 7 at 13.4 s fires.
            runContext().simTime = 10.4 + 0.5 * (i - 1);
            w.tick();
            if (!notesOf({"logic:event Leave"}).empty())
                fired = i;
        }
        EXPECT_EQ(fired, row.firesInTick);
        EXPECT_EQ(notesOf({"Y:condition"}), Lines{"Y:condition"}) << "no condition while it waits on its time";
        EXPECT_EQ(notesOf({"N:114"}), Lines{"N:114"});
        EXPECT_FALSE(w.logic.condWait.contains(w.y));
    }
}

TEST(SynchroNode, ItsExitPointFiresItWhateverItsConditionUnlessItAbortsOrKills)
{
    // Codes 0 and 1 take the exit arrow, so Leave is sent first and the trace of -1 comes last; 2
    // and 5 skip the arrow, and of these only 2 raises the logic's abort flag.
    struct Row {
        const char* label;
        int code;
        bool endsBranch;  // the exit arrow ends the branch instead of leading to N
        Lines expected;
        int aborts;
    } rows[] = {
        {"0 fires it", 0, false, {"logic:event Leave", "Y:trace 1", "N:114", "Y:trace -1"}, 0},
        {"1 fires it", 1, false, {"logic:event Leave", "Y:trace 1", "N:114", "Y:trace -1"}, 0},
        {"1 into an end of branch ends the logic", 1, true, {"logic:event Leave", "Y:trace 1", "Y:trace -1"}, 1},
        {"2 ends it and the logic", 2, false, {"Y:trace -1"}, 1},
        {"5 ends it", 5, false, {"Y:trace -1"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SynchroWorld w(!row.endsBranch);
        UserPoint* done = w.exit(w.y, 11, row.code, "Done");
        w.logic.bind();
        ASSERT_EQ(w.y->exitPoint, done);
        w.y->activate(nullptr, nullptr);
        EXPECT_TRUE(w.logic.eventWait.contains(done));
        // The empty script answers 0 here, so the synchro is still waiting when Done arrives and
        // the exit code alone decides what happens.
        w.tick();
        journal().clear();
        w.logic.postEvent("Done", nullptr);
        EXPECT_EQ(notesOf({"Y:", "logic:event Leave", "N:114"}), row.expected);
        EXPECT_EQ(w.logic.abortFlag, row.aborts);
        EXPECT_FALSE(w.logic.condWait.contains(w.y));
        EXPECT_FALSE(w.logic.eventWait.contains(done));
    }
}

}  // namespace
