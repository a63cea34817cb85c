/*
 * Attaches a table-driven logic to the entity Scout of a running simulation and checks what was
 * built. The rows in FixtureLogic give ids, names and groups, while the matching definitions are
 * read from a runtime file into a separate database. The class table and the factory hook in the
 * run context lead from the name "Patrol" to a FixtureLogic, so both must be set before attach.
 * Its overridden factories write to the journal, from which the test reads the build order, and a
 * client program run at the end shows the event for the action that could not be built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EnginesRun.h"
#include "engines/tests/NodeTestSupport.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"
#include "os/tests/TestProgram.h"

namespace {

// The generated class of "Patrol" in patrol_nodes.rt, its tables carrying the ids the
// fixture's writer printed, and one action "X" in G that the logic does not hold.
struct FixtureLogic : TableLogic {
    FixtureLogic() : TableLogic(1)
    {
        // A point row gives kind, id, owner name, owner group, owner kind and owner id. The first
        // one is point 6 of kind 2, owned by the node of kind 5 with id 3, which is the ungrouped
        // task T below.
        pointRows = {pointEntry(2, 6, "T", "", 5, 3), pointEntry(2, 15, "S", "", 70, 14),
                     pointEntry(3, 17, "S", "", 70, 14)};
        // Both tasks are named T, so the group "G" is all that separates the second from the first
        // by name.
        taskRows = {nodeEntry(3, "T"), nodeEntry(11, "T", "G")};
        stateRows = {nodeEntry(14, "S")};
        actionRows = {nodeEntry(19, "A"), nodeEntry(30, "X", "G")};
        delayRows = {nodeEntry(22, "A_dly")};
        linkRows = {nodeEntry(25, "L")};
        groupRows = {nodeEntry(8, "G")};
    }
    // The factories note the order in which the kinds are built.
    Ov_Point* newPoint(int kind, int pid, int ownerType, int ownerId) override
    {
        // Noted before the point is made, whereas made notes a node that already exists, since its
        // argument is evaluated first.
        note("build:point");
        return TableLogic::newPoint(kind, pid, ownerType, ownerId);
    }
    Ov_Task* newTask(int nid) override { return made("task", TableLogic::newTask(nid)); }
    Ov_State* newState(int nid) override { return made("state", TableLogic::newState(nid)); }
    Ov_Action* newAction(int nid) override { return made("action", TableLogic::newAction(nid)); }
    Ov_Delay* newDelay(int nid) override { return made("delay", TableLogic::newDelay(nid)); }
    Ov_Link* newLink(int nid) override { return made("link", TableLogic::newLink(nid)); }
    Ov_Group* newGroup(int nid) override { return made("group", TableLogic::newGroup(nid)); }
    template <class N>
    N* made(const char* kind, N* node)
    {
        note(std::string("build:") + kind);
        return node;
    }
};

// The table is handed over as a bare pointer without a count, so the empty entry marks its end.
// Class id 1 has to agree with the check in newFixtureLogic.
const ClassEntry kFixtureClasses[] = {{1, 1, "Patrol"}, {}};
Ov_Logic* newFixtureLogic(int classId) { return classId == 1 ? new FixtureLogic : nullptr; }

using NodeBuild = EnginesRun;

TEST_F(NodeBuild, TheFixtureLogicIsBuiltNodeByNodeFromItsTables)
{
    Ov_RTC& r = running();
    while (r.simEvents.pop()) {
    }
    Ov_Entity* scout = r.currentScenario->findEntity("Scout");
    ASSERT_NE(scout, nullptr);

    // The definitions come through the logic definitions' reader.
    Database db;
    // Loading uses the database's own id counter. The previous one is put back right after,
    // because the local counter dies with db while the run goes on.
    int* controllerIds = idSetCounter(&db.idCounter);
    ASSERT_EQ(db.loadRt(ORV_FIXTURES_DIR, "patrol_nodes"), 1);
    idSetCounter(controllerIds);
    LogkRep* def = databaseLogics(&db)->findLogic("Patrol");
    ASSERT_NE(def, nullptr);
    runContext().logicClasses = kFixtureClasses;
    runContext().newLogic = newFixtureLogic;
    Ov_LogicList list;
    Ov_Logic* logic = list.attach("Patrol", databaseLogics(&db), r.currentScenario, scout);
    ASSERT_NE(logic, nullptr);

    // Only neighbouring repeats are merged: three point lines in a row become one, but a kind
    // built in two separate batches would show up twice. The delay precedes the action that takes
    // it as its attached delay.
    Lines order;
    for (const std::string& line : linesOf({"build"}))
        if (order.empty() || order.back() != line)
            order.push_back(line);
    EXPECT_EQ(order, (Lines{"build:point", "build:task", "build:state", "build:delay", "build:action", "build:link",
                            "build:group"}));

    // The two tasks T are told apart by the group of their records.
    ASSERT_EQ(logic->tasks.count, 2);
    // The list follows the order of the rows, so the ungrouped task 3 comes before task 11 of
    // group G.
    Ov_Task* top = logic->tasks.items[0];
    Ov_Task* inner = logic->tasks.items[1];
    EXPECT_EQ(top->definition, def->findObject(5, "T", ""));
    EXPECT_EQ(inner->definition, def->findObject(5, "T", "G"));
    EXPECT_NE(top->definition, inner->definition);
    EXPECT_STREQ(inner->definition->description, "G");
    EXPECT_EQ(top->entity, scout);
    EXPECT_EQ(top->scenario, r.currentScenario);

    // Every point has the logic's scope and its owner's point record.
    ASSERT_EQ(logic->points.count, 3);
    for (int i = 0; i < logic->points.count; ++i) {
        Ov_Point* p = logic->points.items[i];
        SCOPED_TRACE(p->id);
        EXPECT_EQ(p->ownerKind, 3);
        ASSERT_NE(p->definition, nullptr);
        EXPECT_EQ(p->definition->id, p->id);
        EXPECT_EQ(p->definition->kind, p->type);
        // Goes from the point's record to its owner and back by kind, which fails if the record
        // belongs to a different owner.
        EXPECT_EQ(p->definition->owner->getPoint(p->type), p->definition);
        EXPECT_EQ(p->logic, logic);
        EXPECT_EQ(p->entity, scout);
    }
    // Points are built before the tasks and states that own them, so an owner can be tied to its
    // entry point only once both exist.
    EXPECT_EQ(top->entryPoint, logic->findNodeByRef(2, 6)) << "bound after the build";
    ASSERT_EQ(logic->states.count, 1);
    EXPECT_EQ(logic->states.items[0]->entryPoint, logic->findNodeByRef(2, 15));

    // The link has its ends, and its source counts it.
    ASSERT_EQ(logic->links.count, 1);
    EXPECT_EQ(logic->links.items[0]->sourceNode, top);
    EXPECT_EQ(logic->links.items[0]->targetNode, logic->states.items[0]);
    // Only the source counts a link. The inner task stays at 0, which shows that the link did not
    // pick the wrong T.
    EXPECT_EQ(top->outLinks, 1);
    EXPECT_EQ(inner->outLinks, 0);
    EXPECT_EQ(logic->states.items[0]->outLinks, 0);

    // The action owns its attached delay; the action the logic lacks is reported.
    ASSERT_EQ(logic->actions.count, 1);
    ASSERT_EQ(logic->delays.count, 1);
    EXPECT_EQ(logic->actions.items[0]->attachedDelay, logic->delays.items[0]);
    EXPECT_EQ(logic->delays.items[0]->ownerAction, logic->actions.items[0]);
    ASSERT_EQ(logic->groups.count, 1);
    EXPECT_EQ(logic->groups.items[0]->ownerList, &logic->groups);

    // The client is a separate process and runs while the simulation is still open, so the close
    // has to come after it.
    proctest::TestProgram client(RTCLIENT_PATH, {"events"});
    ASSERT_EQ(client.finish(), 0) << client.err();
    EXPECT_NE(client.out().find("event: RTC [Logic Patrol] kind=1000 Cannot build Action (X, G)!"), std::string::npos)
        << client.out();
    r.close();
}

}  // namespace
