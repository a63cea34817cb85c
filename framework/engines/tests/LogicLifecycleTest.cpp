/*
 * Checks the life of a logic from activation through stop, pause and restart to deactivation, and
 * the calls that find, control, withdraw or remove its nodes. The fixture builds one small world
 * and empties the journal, so a test can compare the complete list of lines its own calls
 * produced, order included. In those lines a number after the name is a notification, and "end" is
 * followed by the code the node was ended with. First-run state carries over between calls:
 * deactivation restores it while a stop does not, so the same activation writes different lines
 * after each.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogicTestSupport.h"
#include "logicdefs/GroupRep.h"

namespace {

// A logic with a behaviour, a task, a group, a top-level watcher and one inside the
// group, and entry points at the top level and in the group, both waiting for "Go".
struct Lifecycle : ::testing::Test {
    void SetUp() override
    {
        w.logic.behavior = &behaviour;
        t = w.task("T", 5);
        g = w.plain<TestGroup>("G", 7);
        w.plain<TestWatcher>("W", 73);
        // The same kind of node as W but inside the group. Activating the logic must start W and
        // leave this one alone.
        w.node<TestWatcher, WatchRep>("W2", 74, "G");
        top = armedOnGo(w.point(kTypeEntryPoint, 50, t->definition));
        inGroup = armedOnGo(w.point(kTypeEntryPoint, 51, w.node<TestTask, TaskRep>("T2", 6, "G")->definition));
        // The group's name goes on the point's definition as well as on its task's. Activation is
        // expected to pass this point by.
        inGroup->definition->setDescription("G");
        // Lets the tests compare the whole journal and not just the lines of chosen nodes.
        journal().clear();
    }
    // Writes the trigger into the definition and puts the point on no list, so finding it on the
    // event list later proves that activation armed it.
    static TestPoint* armedOnGo(TestPoint* p)
    {
        TriggerRep& trigger = p->definition->trigger;
        trigger.switchA = 0;
        trigger.switchB = kTriggerEvent;
        std::snprintf(trigger.name, sizeof trigger.name, "Go");
        return p;
    }
    // With these values a deactivation with code 1 leaves a fact of the given name in the logic's
    // own fact base. Tests use its presence or absence to tell whether the end reaction was
    // raised.
    void endWith(const char* factName)
    {
        w.def.endReaction.kind = 35;
        w.def.endReaction.setName(factName);
        w.def.endReaction.type = 3;  // the logic's own scope
    }
    static Ov_Event* go() { return new Ov_Event("Go", 0, nullptr, nullptr); }

    LogicWorld w;
    TestBehaviour behaviour;
    TestTask* t = nullptr;
    TestGroup* g = nullptr;
    TestPoint* top = nullptr;
    TestPoint* inGroup = nullptr;
};

TEST_F(Lifecycle, ActivationResetsArmsTheTopLevelAndStartsItsWatchers)
{
    // These four start away from their reset values, so the zeros checked below must come from the
    // activation.
    w.logic.disabled = 1;
    w.logic.abortFlag = 1;
    w.logic.frozen = 1;
    w.logic.lastCycle = 9;
    // The activation event bears the very name the top-level point waits for. Only the stamp for
    // the next tick keeps the point from firing on it.
    Ov_Event* e = go();
    w.logic.activate(e, nullptr);
    EXPECT_EQ(journal(), (Lines{"logic:111", "logic:preReset", "logic:114", "logic:userReset", "logic:122",
                                "behaviour:active", "W:activate"}));
    EXPECT_EQ(w.logic.disabled, 0);
    EXPECT_EQ(w.logic.abortFlag, 0);
    EXPECT_EQ(w.logic.frozen, 0);
    EXPECT_EQ(w.logic.lastCycle, 0);
    EXPECT_EQ(w.logic.currentEvent, e);
    EXPECT_TRUE(w.logic.eventWait.contains(top));
    EXPECT_FALSE(w.logic.eventWait.contains(inGroup)) << "a group's entry points wait for their group";
    for (const char* clock : {"reset", "activate", "start"})
        EXPECT_NE(w.logic.clocks.find(clock), nullptr) << clock;
    EXPECT_EQ(w.logic.given, Lines{"Patrol"}) << "the definition's user interface";
    EXPECT_EQ(linesOf({"T"}), Lines{}) << "armed in this tick, the point waits for the next";

    // A second activation is no first run.
    journal().clear();
    w.logic.activate(e, nullptr);
    EXPECT_EQ(linesOf({"logic"}), (Lines{"logic:preReset", "logic:114", "logic:userReset", "logic:122"}));
    e->release();
}

TEST_F(Lifecycle, ADisabledDefinitionNeverActivatesNorStarts)
{
    w.def.disabled = 1;
    w.logic.disabled = 1;
    w.logic.activate(nullptr, nullptr);
    EXPECT_TRUE(journal().empty());
    // Start still sends 122 to the logic, its tasks and its group, but without the reset lines
    // that an activation would write.
    w.logic.start();
    EXPECT_EQ(w.logic.disabled, 1) << "start leaves a logic of a disabled definition disabled";
    EXPECT_EQ(journal(), (Lines{"logic:122", "T:122", "T2:122", "G:122"}));
}

TEST_F(Lifecycle, DeactivationEndsInItsOrder)
{
    endWith("Ended");
    w.logic.activate(nullptr, nullptr);
    // The task joins three lists, and activation has already put the top-level point on the event
    // list, so there are entries for the deactivation to clear.
    w.logic.waitCycle(t);
    w.logic.waitImmediate(t);
    w.logic.waitTime(t);
    journal().clear();
    EXPECT_EQ(w.logic.deactivate(1), 1);
    // The nodes hear 113 before the logic does, and the behaviour ends between the logic's 113 and
    // its closing 115. Stop works the other way round and tells the logic first.
    EXPECT_EQ(journal(), (Lines{"T:113", "T2:113", "G:113", "logic:124", "logic:113", "behaviour:end 1", "logic:115"}));
    EXPECT_NE(w.logic.facts.findFact("Ended"), nullptr) << "the end reaction reaches the logic before it is disabled";
    for (const KArray<Ov_Base>* l : {&w.logic.cycleWait, &w.logic.eventWait, &w.logic.immediate, &w.logic.echoList})
        EXPECT_EQ(l->count, 0);
    EXPECT_EQ(w.logic.timeWait.count, 0);
    EXPECT_EQ(w.logic.disabled, 1);
    EXPECT_EQ(w.logic.firstRun, 1);
    EXPECT_NE(w.logic.clocks.find("deactivate"), nullptr);
    EXPECT_EQ(w.logic.clocks.find("start"), nullptr);

    // Deactivating a disabled logic only answers the code.
    journal().clear();
    EXPECT_EQ(w.logic.deactivate(7), 7);
    EXPECT_TRUE(journal().empty());

    // The next activation is a first run again and empties the facts; a kill raises nothing.
    w.logic.activate(nullptr, nullptr);
    EXPECT_EQ(journal()[0], "logic:111");
    EXPECT_EQ(w.logic.facts.count(), 0);
    journal().clear();
    // Code 5 is the kill. The end reaction is still set, yet no fact appears, and the behaviour is
    // ended with 1 all the same.
    w.logic.deactivate(5);
    EXPECT_EQ(w.logic.facts.count(), 0);
    EXPECT_EQ(linesOf({"behaviour"}), Lines{"behaviour:end 1"});
}

TEST_F(Lifecycle, StopKeepsTheWaitListsAndRaisesNothingAndStartActivatesAgain)
{
    endWith("Ended");
    w.logic.activate(nullptr, nullptr);
    w.logic.waitCycle(t);
    journal().clear();
    w.logic.stop();
    EXPECT_EQ(journal(), (Lines{"logic:124", "T:124", "T2:124", "G:124"}));
    EXPECT_EQ(w.logic.disabled, 1);
    EXPECT_TRUE(w.logic.cycleWait.contains(t));
    EXPECT_TRUE(w.logic.eventWait.contains(top));
    // The end reaction is set here too, so an empty fact base means that stopping did not raise
    // it.
    EXPECT_EQ(w.logic.facts.count(), 0);
    EXPECT_EQ(w.logic.clocks.find("start"), nullptr);
    journal().clear();
    w.logic.stop();
    EXPECT_TRUE(journal().empty()) << "a stopped logic is not stopped again";

    w.logic.start();
    EXPECT_EQ(w.logic.disabled, 0);
    // There is no 111, since a stop does not restore the first run. The 122 comes twice, once from
    // the activation inside start and once from start itself.
    EXPECT_EQ(linesOf({"logic"}), (Lines{"logic:preReset", "logic:114", "logic:userReset", "logic:122", "logic:122"}));
    EXPECT_NE(w.logic.clocks.find("start"), nullptr);

    journal().clear();
    w.logic.pause();
    w.logic.resume();
    EXPECT_EQ(journal(), (Lines{"logic:123", "T:123", "T2:123", "G:123", "logic:135", "T:135", "T2:135", "G:135"}));
}

TEST_F(Lifecycle, ResetAllAndNotifyAllReachTheEnabledTasksAndGroups)
{
    TestTask* off = w.task("Off", 8);
    off->disabled = 1;
    journal().clear();
    w.logic.resetAll();
    EXPECT_EQ(linesOf({"T", "T2", "G", "Off"}), (Lines{"T:reset", "T2:reset", "G:reset"}));
    journal().clear();
    w.logic.notifyAll(121, nullptr);
    // Compares the whole journal: the logic comes first, then the tasks, then the group. The
    // disabled task and the watchers get nothing.
    EXPECT_EQ(journal(), (Lines{"logic:121", "T:121", "T2:121", "G:121"}));
}

TEST_F(Lifecycle, NodesAreFoundByTypeNameAndGroupPath)
{
    TestTask* t2 = static_cast<TestTask*>(w.logic.findNodeById(6));
    EXPECT_EQ(w.logic.findNode(kTypeTask, "T", ""), t);
    EXPECT_EQ(w.logic.findNode(kTypeTask, "T2", nullptr), nullptr) << "no label: the top level";
    EXPECT_EQ(w.logic.findNode(kTypeTask, "T2", "G"), t2);
    EXPECT_EQ(w.logic.findNode(kTypeState, "T", ""), nullptr);
    EXPECT_EQ(w.logic.findNodeByRef(kTypeTask, 6), t2);
    // Id 5 exists but belongs to a task, so the type has to match as well as the id.
    EXPECT_EQ(w.logic.findNodeByRef(kTypeGroup, 5), nullptr);
    EXPECT_EQ(w.logic.findNodeById(50), top) << "points are searched first";
    EXPECT_EQ(w.logic.findNodeById(999), nullptr);
    auto* sameName = w.node<TestGroup, GroupRep>("T", 9);
    // The task T and this group now share a name at the top level, and a search without a type
    // settles on the group.
    EXPECT_EQ(w.logic.findNodeByName("T", ""), sameName) << "groups come first";
}

TEST_F(Lifecycle, SingleNodesAreControlledByName)
{
    struct Row {
        const char* label;
        // Holds the call back until its row is reached, so every row starts from an emptied
        // journal and a task that is on the cycle list again.
        std::function<int()> call;
        int found;
        Lines lines;
    } rows[] = {
        {"activate", [&] { return w.logic.activateNode(kTypeTask, "T", ""); }, 1, {"T:activate"}},
        {"end", [&] { return w.logic.endNode(kTypeTask, "T", ""); }, 1, {"T:end 1"}},
        {"kill", [&] { return w.logic.killNode(kTypeTask, "T", ""); }, 1, {"T:end 5"}},
        {"unknown name", [&] { return w.logic.activateNode(kTypeTask, "Nobody", ""); }, 0, {}},
        {"other group", [&] { return w.logic.endNode(kTypeTask, "T", "Elsewhere"); }, 0, {}},
    };
    for (const Row& r : rows) {
        journal().clear();
        w.logic.waitCycle(t);
        EXPECT_EQ(r.call(), r.found) << r.label;
        EXPECT_EQ(linesOf({"T"}), r.lines) << r.label;
        // The first letter picks the "end" and "kill" rows. The label of any new row starting with
        // e or k would bring it under this check too.
        if (r.label[0] == 'e' || r.label[0] == 'k') {
            EXPECT_FALSE(w.logic.cycleWait.contains(t)) << r.label << ": the node leaves its lists";
        }
    }
    EXPECT_EQ(w.logic.disableNode(kTypeTask, "T", ""), 1);
    EXPECT_EQ(t->disabled, 1);
    EXPECT_EQ(w.logic.enableNode(kTypeTask, "T", ""), 1);
    EXPECT_EQ(t->disabled, 0);
    // The group was built without a definition, and the answer is 0 although a group of that name
    // exists.
    EXPECT_EQ(w.logic.disableNode(kTypeGroup, "G", ""), 0) << "the group has no definition";
}

TEST_F(Lifecycle, WithdrawingKillsATaskAndTakesAnyNodeOutOfItsLists)
{
    TestDelay* d = w.delay("D", 13);
    for (Ov_Base* n : {static_cast<Ov_Base*>(t), static_cast<Ov_Base*>(d)}) {
        w.logic.waitCycle(n);
        w.logic.waitCondition(n);
    }
    w.logic.waitTime(d);
    w.logic.withdrawNode(t);
    w.logic.withdrawNode(d);
    // The task is ended with the kill code 5, while the delay leaves its lists without writing a
    // line.
    EXPECT_EQ(linesOf({"T", "D"}), Lines{"T:end 5"});
    EXPECT_EQ(w.logic.cycleWait.count + w.logic.condWait.count + w.logic.timeWait.count + w.logic.echoList.count, 0);
}

TEST_F(Lifecycle, ARemovedNodeLeavesEveryListBeforeItIsDestroyed)
{
    TestAction* a = w.node<TestAction, ActnRep>("A", 60);
    w.logic.waitCycle(a);
    w.logic.waitImmediate(a);
    w.logic.waitTime(a);
    // Gives the second removal a waiting timer to clear as well. After it the pointer t must not
    // be used, so the task is looked up by id instead.
    w.logic.waitTime(t);
    w.logic.removeNode(a);
    w.logic.removeNode(t);
    EXPECT_EQ(w.logic.actions.count, 0);
    EXPECT_EQ(w.logic.findNodeById(5), nullptr);
    EXPECT_EQ(w.logic.cycleWait.count + w.logic.immediate.count + w.logic.timeWait.count, 0);
    w.tick();  // nothing left to touch the destroyed nodes (ASan)
    EXPECT_EQ(linesOf({"A", "T"}), Lines{});

    // The stray lives on the stack, so the logic must not keep it: removing a node destroys it.
    // The answer 0 confirms it was turned away.
    struct Stray : Scripted<Ov_Task> {
        Stray() : Scripted("Stray", 99) { type = 99; }
    } stray;
    EXPECT_EQ(w.logic.addNode(&stray), 0) << "a type without a list is ignored";
    EXPECT_EQ(w.logic.addNode(w.logic.findNodeById(6)), 0) << "a node is listed once";
}

TEST_F(Lifecycle, AGroupGetsTheExitPointOfANewInstanceAndIsStarted)
{
    // The logic creates the new point itself through this hook, so overriding it supplies a test
    // point.
    struct Factory : TestLogic {
        Ov_Point* newPoint(int kind, int id, int ownerType, int ownerId) override
        {
            return new TestPoint(kind, id, ownerType, ownerId);
        }
    } logic;
    GroupRep groupDef(0, 0, "Grp");
    groupDef.id = 7;
    auto* exitDef = new PointRep(0, 0, kTypeExitPoint, &groupDef);
    exitDef->id = 70;
    groupDef.attachPoint(exitDef);
    auto* group = new TestGroup("Grp", 7);
    group->definition = &groupDef;
    logic.addNode(group);
    EXPECT_EQ(logic.addGroupExitPoint(group, nullptr, &logic), 1);
    ASSERT_EQ(logic.points.count, 1);
    Ov_Point* p = logic.points.items[0];
    // Id and definition come from the exit point defined on the group, while scope and owner are
    // the logic passed in the call.
    EXPECT_EQ(p->id, 70);
    EXPECT_EQ(p->definition, exitDef);
    EXPECT_EQ(p->logic, &logic);
    EXPECT_EQ(p->pointOwner, &logic);
    EXPECT_EQ(p->ownerKind, kPointOwnerLogic);
    EXPECT_EQ(linesOf({"Grp"}), Lines{"Grp:activate"});
    // The fixture's task is a valid node of another type, so the refusal rests on its type.
    EXPECT_EQ(logic.addGroupExitPoint(t, nullptr, &logic), 0) << "only groups";
}

}  // namespace
