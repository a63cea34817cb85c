/*
 * Checks a logic class "Patrol" with one task, one state and one action in two settings. The first
 * test attaches it directly, saves it to a memory stream and loads that into a second attached
 * copy. The second adds the logic to Scout's definition and lets the running simulation create,
 * start, freeze and release it. Both draw on newPatrol and kPatrolClass for the class and on
 * addPatrol for the definitions, and these must agree on class id, node names and node ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "EnginesRun.h"
#include "engines/tests/NodeTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntLogkRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/EntRep.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"
#include "simobjects/SnapshotStream.h"

namespace {

// "Patrol" with a task, a state and an action of its own.
Ov_Logic* newPatrol(int classId)
{
    // Class id 4 is the one kPatrolClass gives for "Patrol"; any other id yields no logic.
    if (classId != 4)
        return nullptr;
    auto* logic = new TableLogic(4);
    logic->taskRows = {nodeEntry(3, "Run")};
    logic->stateRows = {nodeEntry(5, "Hold")};
    logic->actionRows = {nodeEntry(6, "Fire")};
    return logic;
}
const ClassEntry kPatrolClass[] = {{1, 4, "Patrol"}, {}};

// Sets the ids by hand to 3, 5 and 6, the same as in newPatrol's rows, instead of leaving them to
// a counter.
LogkRep* addPatrol(LogkList& list)
{
    LogkRep* def = list.add(new LogkRep("Patrol"));
    def->newObject(TaskRep::kKind, 0, 0, "Run")->id = 3;
    def->newObject(StateRep::kKind, 0, 0, "Hold")->id = 5;
    def->newObject(ActnRep::kKind, 0, 0, "Fire")->id = 6;
    return def;
}

TEST(NodeSnapshot, TaskStateAndActionComeBackInAFreshlyAttachedLogic)
{
    // The run context is global. It is reset here and again at the end, so that this test's class
    // table and factory do not reach the next one.
    resetRunContext();
    journal().clear();
    runContext().logicClasses = kPatrolClass;
    runContext().newLogic = newPatrol;
    LogkList definitions;
    addPatrol(definitions);
    Ov_LogicList before;
    Ov_Logic* saved = before.attach("Patrol", &definitions, nullptr, nullptr);
    ASSERT_NE(saved, nullptr);
    saved->disabled = 0;
    runContext().simTime = 4.0;
    Ov_Task* run = saved->tasks.items[0];
    Ov_State* hold = saved->states.items[0];
    run->activate(nullptr, nullptr);
    // The counter and deadline are set after the activation, so that the activation cannot
    // overwrite them.
    run->counter = 2;
    run->deadline = 9.5f;
    hold->activate(nullptr, nullptr);
    // The logic has no links, so building it could not produce a count of 2. Finding 2 in the
    // fresh state proves that it came from the record; the action's stamp of 17 serves the same
    // end.
    hold->outLinks = 2;
    saved->actions.items[0]->stamp = 17;
    SnapshotStream s;
    saved->save(s);
    EXPECT_EQ(linesOf({"T3"}).back(), "T3:118");

    Ov_LogicList after;
    Ov_Logic* fresh = after.attach("Patrol", &definitions, nullptr, nullptr);
    ASSERT_NE(fresh, nullptr);
    // Cleared after the attach, so that the codes checked below come from load and relink alone.
    journal().clear();
    // The same stream is written and then read, so it has to be rewound first.
    s.pos = 0;
    fresh->load(s);
    fresh->relink();
    EXPECT_FALSE(s.failed);
    // A field that is written but never read would not set failed; it shows up here as leftover
    // bytes.
    EXPECT_EQ(s.pos, s.bytes.size()) << "everything written was read";
    Ov_Task* back = fresh->tasks.items[0];
    EXPECT_EQ(back->counter, 2);
    EXPECT_EQ(back->period, 2);
    EXPECT_EQ(back->active, 1);
    EXPECT_EQ(back->deadline, 9.5f);
    EXPECT_EQ(back->firstRun, 0);
    EXPECT_EQ(back->clocks.count(), 3);
    EXPECT_NE(back->clocks.find("activate"), nullptr);
    EXPECT_EQ(fresh->states.items[0]->outLinks, 2);
    EXPECT_EQ(fresh->states.items[0]->clocks.count(), 3);
    EXPECT_EQ(fresh->actions.items[0]->stamp, 17);
    EXPECT_EQ(fresh->cycleWait.count, 1) << "the waiting task is found again by its id";
    Lines codes = linesOf({"T3"});
    EXPECT_EQ(codes, (Lines{"T3:119", "T3:120"})) << "the saved task heard 118";
    resetRunContext();
}

// ---- an entity whose definition selects "Patrol" ----

struct EntityLogic : EnginesRun {};

TEST_F(EntityLogic, TheSelectionAttachesTheLogicAtStartAndTheEntityFreezesItByName)
{
    // The selection joins Scout's definition before the run builds Scout.
    std::ifstream in(ORV_RTDEMO_DB, std::ios::binary);
    // The copy must be in place before make opens the database. The output stream is a temporary,
    // so it is flushed and closed at the end of this statement.
    std::ofstream(dir + "/rt/rtdemo.rt", std::ios::binary) << in.rdbuf();
    // The controller hands the generated hooks and the database's logics to the run.
    hooks.getLogicClasses = [] { return kPatrolClass; };
    hooks.newLogic = newPatrol;
    Ov_RTC& r = make();
    EXPECT_EQ(runContext().logicClasses, kPatrolClass);
    LogkList* definitions = databaseLogics(r.database());
    ASSERT_NE(definitions, nullptr);
    EXPECT_EQ(runContext().logicDefinitions, definitions);
    // The definition goes in after the database is loaded but before the first step, while the run
    // has not yet built Scout.
    addPatrol(*definitions);
    EntRep* scoutDef = nullptr;
    for (int i = 0; i < r.database()->scenarios.count; ++i)
        for (int k = 0; k < r.database()->scenarios.items[i]->entities.count; ++k)
            if (std::string(r.database()->scenarios.items[i]->entities.items[k]->name) == "Scout")
                scoutDef = r.database()->scenarios.items[i]->entities.items[k];
    ASSERT_NE(scoutDef, nullptr);
    // The selection belongs to Scout's definition, not to the live entity. The logic's behavior
    // points back to this record once the run has attached it.
    BhvRep* selection = scoutDef->addLogic(definitions->findLogic("Patrol"), 1, 0, 0);
    ASSERT_NE(selection, nullptr);

    r.opts.timeControl = 2;
    r.upd().setPoolInUse(1);
    EXPECT_EQ(r.step(1.0 / 30), 2);
    r.start();
    EXPECT_EQ(r.step(1.0 / 30), 3);
    Ov_Entity* scout = r.currentScenario->findEntity("Scout");
    ASSERT_NE(scout, nullptr);
    ASSERT_EQ(scout->logics.count(), 1);
    // The cast holds because newPatrol creates nothing but TableLogic objects.
    auto* logic = static_cast<TableLogic*>(scout->logics.at(0));
    EXPECT_EQ(logic->definition, definitions->findLogic("Patrol"));
    EXPECT_EQ(logic->entity, scout);
    EXPECT_EQ(logic->tasks.count, 1);
    ASSERT_NE(logic->behavior, nullptr);
    EXPECT_EQ(logic->behavior->engine, logic);
    EXPECT_EQ(logic->behavior->definition, selection);

    EXPECT_EQ(scout->startEngine(1, "Patrol", nullptr), logic);
    ASSERT_EQ(logic->disabled, 0);
    // Cycles are counted from here: one step adds 1, two frozen steps add nothing, and the step
    // after the release brings the total to 2. Frozen steps are not made up for later.
    int cycles = logic->userCycles;
    r.step(1.0 / 30);
    EXPECT_EQ(logic->userCycles, cycles + 1);
    EXPECT_EQ(scout->freezeEngine(1, "Patrol"), logic);
    r.step(1.0 / 30);
    r.step(1.0 / 30);
    EXPECT_EQ(logic->userCycles, cycles + 1) << "a frozen logic is passed by";
    EXPECT_EQ(scout->releaseEngine(1, "Patrol"), logic);
    r.step(1.0 / 30);
    EXPECT_EQ(logic->userCycles, cycles + 2);
    r.close();
}

}  // namespace
