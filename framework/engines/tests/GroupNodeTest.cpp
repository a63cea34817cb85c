/*
 * Runs group nodes of a logic through start, restart, end, suspension, fact expiry, repeated
 * instances and a snapshot. A test builds nodes in a NodeWorld, calls bind() on the logic, then
 * activates nodes or posts events. The hooks of the nodes write to one shared journal, and the
 * expected lists fix both what was noted and in which order. Where the preparation makes notes of
 * its own, the journal is cleared just before the step under test, so a node activated after that
 * clear would change the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NodeWorld.h"

namespace {

// The caller holds a reference to the new event and gives it back with release() once the
// activation has returned.
Ov_Event* event(const char* name) { return new Ov_Event(name, 0, nullptr, nullptr); }

// Compares whole lines, so a longer note that merely starts with the text is not counted.
int count(const Lines& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(GroupNode, StartingArmsItsMembersAndFiresThoseWaitingForItsEvent)
{
    NodeWorld w;
    UserTask* a = w.task("A", 5);
    UserTask* b = w.task("B", 6);
    UserWatcher* watch = w.watcher("W", 73);
    UserPoint* onGo = w.entry(a, 50, 0, "Go");
    UserPoint* onOther = w.entry(b, 60, 0, "Other");
    UserGroup* g = w.group("G", 7, {a, b, watch});
    w.logic.bind();
    // The entry points of members are members too: A, B and W with the points 50 and 60 make five,
    // and the group becomes the parent of the points as well.
    EXPECT_EQ(g->members.count, 5);
    EXPECT_EQ(onGo->parent, g);
    EXPECT_EQ(a->parent, g);
    EXPECT_EQ(g->findMember("B"), b);
    // The type has to match along with the name: "W" exists in the group, but as a watcher.
    EXPECT_EQ(g->findMemberOfType(kTypeTask, "W"), nullptr);

    Ov_Event* go = event("Go");
    // The event travels with the activation. The group arms its entry points first and then offers
    // them this event, so the point waiting for "Go" fires before the call returns, while the one
    // for "Other" stays on the Event list.
    g->activate(go, nullptr);
    go->release();
    // A's start falls between the group's trace and its 122, which closes the start. "B:114" is
    // asked for as well, so its absence from the result is part of the check.
    EXPECT_EQ(notesOf({"G:", "A:114", "B:114"}), (Lines{"G:111", "G:114", "G:trace 1", "A:114", "G:122"}));
    EXPECT_TRUE(w.logic.runningGroups.contains(g));
    EXPECT_EQ(g->started, 1);
    EXPECT_FALSE(w.logic.eventWait.contains(onGo)) << "fired in the same call";
    EXPECT_TRUE(w.logic.eventWait.contains(onOther));
    EXPECT_TRUE(w.logic.cycleWait.contains(a));
    EXPECT_TRUE(w.logic.cycleWait.contains(watch)) << "member watchers start with their group";
}

// Activating a running group again is a restart. The member group is ended properly with its
// codes, whereas the plain task is just taken off the lists and the entry points are armed anew.
TEST(GroupNode, ARestartTerminatesMemberGroupsAndForgetsMembersWithoutEndingThem)
{
    NodeWorld w;
    UserTask* a = w.task("A", 5);
    UserPoint* entry = w.entry(a, 50);
    UserTask* c = w.task("C", 6);
    UserGroup* inner = w.group("Inner", 8, {c});
    // Gives the inner group a reaction that a normal end would post. The expected notes hold no
    // "logic:event InnerEnd", so a restart must end member groups without it.
    w.arrow(inner, nullptr, "InnerEnd");
    UserGroup* g = w.group("G", 7, {a, inner});
    w.logic.bind();
    g->activate(nullptr, nullptr);
    inner->activate(nullptr, nullptr);
    a->activate(nullptr, nullptr);
    journal().clear();

    g->activate(nullptr, nullptr);
    // Inner's three end notes come before G's 114: the old members are cleared away before the new
    // start is announced. No "A:" line appears, as the task gets no end code, and G's 111 from a
    // first start is not repeated.
    EXPECT_EQ(notesOf({"G:", "Inner:", "A:", "logic:event"}),
              (Lines{"Inner:trace -1", "Inner:124", "Inner:113", "G:114", "G:trace 1", "G:122"}));
    EXPECT_EQ(inner->started, 0);
    EXPECT_FALSE(w.logic.runningGroups.contains(inner));
    EXPECT_FALSE(w.logic.cycleWait.contains(a)) << "withdrawn, not ended";
    EXPECT_TRUE(w.logic.cycleWait.contains(entry)) << "armed again by the new start";
}

TEST(GroupNode, EndingKillsMemberTasksGivesStatesNoExitAndLeadsOn)
{
    NodeWorld w;
    UserTask* a = w.task("A", 5);
    // The arrow would post "AEnd" at a normal end of the task. The expected notes leave it out,
    // which shows that the group kills A instead of letting it finish.
    w.arrow(a, nullptr, "AEnd");
    UserState* s = w.state("S", 6);
    UserTask* next = w.task("N", 9);
    UserGroup* g = w.group("G", 7, {a, s});
    w.arrow(g, next, "GEnd");
    w.logic.bind();
    g->activate(nullptr, nullptr);
    a->activate(nullptr, nullptr);
    s->activate(nullptr, nullptr);
    journal().clear();

    EXPECT_EQ(g->deactivate(kExitDone), kExitDone);
    // Members go first, then the reaction on the group's arrow, then the successor's start, and
    // last the group's own codes 124, 113 and 115. N is therefore already started when G notes its
    // end. S adds no line, since a state ended by its group has its exit hook skipped.
    EXPECT_EQ(notesOf({"A:115", "S:onExit", "logic:event", "N:114", "G:"}),
              (Lines{"A:115", "logic:event GEnd", "G:trace 1", "N:114", "G:trace -1", "G:124", "G:113", "G:115"}));
    EXPECT_EQ(g->started, 0);
    EXPECT_FALSE(w.logic.runningGroups.contains(g));
    EXPECT_FALSE(w.logic.cycleWait.contains(a));
}

// An end of branch is passed up to the parent group if there is one, and otherwise aborts the
// logic. The rows cross the end code with the kind of arrow and the presence of a parent.
TEST(GroupNode, ItsEndCodeAndArrowDecideWhetherTheBranchEnds)
{
    struct Row {
        const char* label;
        int code;
        bool endsBranch;  // the exit arrow is an end of branch, else it leads nowhere
        bool inParent;
        // What deactivate() returns, which may differ from the code passed in: a kill that ends
        // the branch gives kExitDone inside a parent and kExitAbort at the top.
        int result;
        // Whether the parent is told to end, seen as the note "P:end 1". Leaving by a link does
        // not do so even with an end of branch arrow, while an abort does so even with a connected
        // one.
        bool parentEnds;
        int aborts;
        // Whether the arrow's event "GEnd" is posted; of the codes tried here, kExitKill alone
        // suppresses it.
        bool reaction;
    } rows[] = {
        {"killed, ending the branch in a group", kExitKill, true, true, kExitDone, true, 0, false},
        {"killed, ending the branch at the top", kExitKill, true, false, kExitAbort, false, 1, false},
        {"left by a link", kExitLink, true, true, kExitDone, false, 0, true},
        {"done without successor at the top", kExitDone, true, false, kExitAbort, false, 1, true},
        {"done, the arrow leading nowhere", kExitDone, false, false, kExitDone, false, 0, true},
        {"aborted, whatever the arrow", kExitAbort, false, true, kExitDone, true, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        UserGroup* g = w.group("G", 7, {});
        // The parent is not added to the logic; it is tied to G by its pointer alone, and its
        // notes show whether the end was passed up.
        NotedGroup parent(60, "P");
        if (row.inParent)
            g->parent = &parent;
        ArrowRep* arrow = w.arrow(g, nullptr, "GEnd");
        arrow->endKind = row.endsBranch ? kArrowEndOfBranch : kArrowConnected;
        w.logic.bind();
        g->activate(nullptr, nullptr);
        journal().clear();
        EXPECT_EQ(g->deactivate(row.code), row.result);
        EXPECT_EQ(notesOf({"P:"}), row.parentEnds ? Lines{"P:end 1"} : Lines{});
        EXPECT_EQ(w.logic.abortFlag, row.aborts);
        EXPECT_EQ(notesOf({"logic:event"}), row.reaction ? Lines{"logic:event GEnd"} : Lines{});
    }
}

TEST(GroupNode, SuspendedItsMembersWaitUntilItResumes)
{
    NodeWorld w;
    UserTask* a = w.task("A", 5);
    UserGroup* g = w.group("G", 7, {a});
    w.logic.bind();
    g->activate(nullptr, nullptr);
    a->activate(nullptr, nullptr);
    journal().clear();

    ASSERT_EQ(w.logic.disableNode(kTypeGroup, "G", ""), 1);
    // Suspending the group reaches down to its members, so the following tick must not run A,
    // although A was started before.
    EXPECT_EQ(a->disabled, 1);
    EXPECT_FALSE(w.logic.runningGroups.contains(g));
    w.tick();
    // The single trace comes from the suspension. The tick adds no trace for G, which has left the
    // running groups, and no cycle for A.
    EXPECT_EQ(notesOf({"G:", "A:cycle"}), Lines{"G:trace -1"});

    journal().clear();
    ASSERT_EQ(w.logic.enableNode(kTypeGroup, "G", ""), 1);
    EXPECT_EQ(a->disabled, 0);
    EXPECT_TRUE(w.logic.runningGroups.contains(g));
    w.tick();
    // The resume's trace, then the logic's for every running group.
    EXPECT_EQ(notesOf({"G:", "A:cycle"}), (Lines{"G:trace 1", "G:trace 1", "A:cycle"}));
}

TEST(GroupNode, ItsFactsExpireWhileItRuns)
{
    NodeWorld w;
    UserGroup* g = w.group("G", 7, {});
    w.logic.bind();
    runContext().simTime = 10.0;
    g->activate(nullptr, nullptr);
    // Touched at 10 with a validity of 2, the fact is still there at 11 and 12 and gone at 13: an
    // age equal to the validity still counts as valid.
    g->facts.touchFact("Alarm", 2, nullptr);
    for (double t : {11.0, 12.0}) {
        runContext().simTime = t;
        w.tick();
        EXPECT_NE(g->facts.findFact("Alarm"), nullptr) << t;
    }
    runContext().simTime = 13.0;
    w.tick();
    EXPECT_EQ(g->facts.findFact("Alarm"), nullptr);
}

TEST(GroupNode, EachFiringOfARepeatEntryPointStartsAnInstanceWithMembersOfItsOwn)
{
    NodeWorld w;
    UserTask* a = w.task("A", 5);
    w.entry(a, 50);  // the member starts on the next Cycle pass
    UserGroup* g = w.group("G", 7, {a});
    g->definition->multipleInstances = 1;
    UserPoint* go = w.entry(g, 70, 1, "Go");
    UserPoint* stop = w.exit(g, 71, kExitDone, "Stop");
    w.logic.bind();
    // Arms the entry point by hand, as no activation of an enclosing node does it here.
    go->activate(nullptr, &w.logic);

    w.tick();
    // The first "Go" starts G itself and the next two make an instance each, so three firings
    // leave two entries in the instance list.
    for (int n = 0; n < 3; ++n)
        w.logic.postEvent("Go", nullptr);
    EXPECT_TRUE(w.logic.eventWait.contains(go)) << "the entry point keeps waiting";
    ASSERT_EQ(g->instances.count, 2);
    for (int i = 0; i < g->instances.count; ++i) {
        Ov_Group* instance = g->instances.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(instance->started, 1);
        EXPECT_NE(instance->id, g->id);
        // The instance works on a definition of its own, marked as a copy, and not on the one
        // shared with G.
        EXPECT_EQ(instance->definition->instanceCopy, 1);
        EXPECT_EQ(instance->members.count, 2) << "a task and its entry point";
        EXPECT_NE(instance->members.items[0], a);
        ASSERT_NE(instance->exitPoint, nullptr);
        EXPECT_NE(instance->exitPoint, stop) << "the exit point made for the instance";
        EXPECT_TRUE(w.logic.eventWait.contains(instance->exitPoint));
        EXPECT_NE(&instance->facts, &g->facts);
    }
    // The first tick fires the members' entry points and the second runs the tasks these started,
    // so a task has run once by now.
    w.tick();
    w.tick();
    // Each entry point drives the member of its own group.
    const Lines runs = notesOf({"A:cycle", "T5:cycle"});
    // Members made for an instance note themselves as "T5", after their type letter and id, which
    // keeps them apart from G's own task "A".
    EXPECT_EQ(count(runs, "A:cycle"), 1);
    EXPECT_EQ(count(runs, "T5:cycle"), 2);
    EXPECT_EQ(w.logic.tasks.count, 3);

    // One event ends the group and its instances, as their exit points wait for the same name. The
    // instances lose their members, and of three tasks in the logic just A remains.
    w.logic.postEvent("Stop", nullptr);
    EXPECT_EQ(g->started, 0);
    for (int i = 0; i < g->instances.count; ++i) {
        EXPECT_EQ(g->instances.items[i]->started, 0);
        EXPECT_EQ(g->instances.items[i]->members.count, 0);
    }
    EXPECT_EQ(w.logic.tasks.count, 1) << "the instances' members left the logic";
    EXPECT_TRUE(w.logic.runningGroups.count == 0);
}

TEST(GroupNode, ItsClocksStartedFlagAndOutLinksRoundTripInASnapshot)
{
    NodeWorld w;
    UserGroup* g = w.group("G", 7, {});
    w.logic.bind();
    g->activate(nullptr, nullptr);
    g->addOutLink(2);
    // Same id but another name, so the journal can tell the saving group, which notes 118, from
    // the restored one, which notes 119.
    UserGroup copy("Copy", 7);
    journal().clear();
    roundTrip(*g, copy);
    EXPECT_EQ(copy.started, 1);
    EXPECT_EQ(copy.outLinks, 2);
    EXPECT_EQ(copy.clocks.count(), g->clocks.count());
    EXPECT_EQ(journal(), (Lines{"G:118", "Copy:119"}));
}

}  // namespace
