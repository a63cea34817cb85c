// An entity's behaviours in the controller's test database: made from the selections of an entity
// definition with logic, knowledge, model and group selections, started at the run's
// start, handing over to their successors, ended, frozen, retraced and restored.
#include <gtest/gtest.h>

#include <memory>

#include "EnginesRun.h"
#include "engines/tests/KnowledgeTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelList.h"
#include "logicdefs/LogkList.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/SnapshotStream.h"

namespace {

// The generated entity class of "Rover": its point table is filled from the selections.
struct Rover : Ov_Entity {
    Rover() : Ov_Entity(90, kEntityType) {}
    // The caller gets a bare pointer without a length, so build() closes the table with an empty
    // entry. Growing the vector later could move the data and leave that pointer dangling.
    const PointEntry* getPointTable(int) override { return table.data(); }
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override
    {
        return new TestPoint(type, id, kind, definitionId);
    }
    // Keeps the event names in order of arrival, so a test can check which one came last.
    void onEntityEvent(Ov_Event* e) override { heard.push_back(e->name); }
    std::vector<PointEntry> table;
    std::vector<std::string> heard;
};

// The empty entry ends the table. "Orphan" is left out on purpose: it has a definition but no
// class.
const ClassEntry kRoverLogics[] = {{1, 1, "Patrol"}, {1, 2, "Guard"}, {1, 3, "Watch"}, {1, 4, "Idle"}, {}};
// Class ids start at 1 and give logics built with 41 to 44. Zero or less gives null, which stands
// for no such class.
Ov_Logic* newRoverLogic(int classId) { return classId > 0 ? new TestLogic(40 + classId) : nullptr; }

struct RecordedTraces final : MonitorSink {
    void push(const MonitorTrace& t) override
    {
        // One trace becomes "type name value", for example "15 Patrol 1".
        lines.push_back(std::to_string(t.objectType) + " " + t.object + " " + std::to_string(t.value));
    }
    Lines lines;
};

struct EntityBehaviours : EnginesRun {
    // Prepares the definition only; the entity is made later by build(). A test can therefore
    // still change the definition in between, as the end code test does with the repeat flag. The
    // run context is filled after running(), because the controller has to exist and be in its
    // scenario first.
    void SetUp() override
    {
        EnginesRun::SetUp();
        Ov_RTC& r = running();
        rtc = &r;
        scn = r.currentScenario;
        RunContext& rc = runContext();
        rc.logicClasses = kRoverLogics;
        rc.newLogic = newRoverLogic;
        rc.logicDefinitions = &logicDefs;
        rc.knowledgeClasses = kKnowledgeClasses;
        rc.newKnowledge = newTestKnowledge;
        rc.knowledgeDefinitions = &know.definitions;
        // The definitions must be in the list before logic() is called, since it looks them up by
        // name.
        for (const char* name : {"Patrol", "Guard", "Watch", "Idle", "Orphan"})
            logicDefs.add(new LogkRep(name));
        patrol = logic("Patrol", 101, 201);
        guard = logic("Guard", 102, 202);
        orphan = logic("Orphan", 103, 203);  // no class: dropped
        // The group has no definition of its own. It gets Watch and Idle as members, and their
        // order here is the order the behaviour's member list must show.
        group = def.addLogic(nullptr, 0, 0, 0);
        group->makeGroup();
        group->id = 104;
        watch = logic("Watch", 105, 205);
        // Entry id 0 leaves Idle without an entry point, so nothing can start it when its group
        // starts.
        idle = logic("Idle", 106, 0);
        group->add(watch);
        group->add(idle);
        rules = def.addKnowledge(know.def, 1, 0, 0);
        rules->id = 110;
        // A disabled knowledge selection still gives a behaviour, marked as off, while the
        // disabled model selection 121 further down gives none.
        rules->disabled = 1;
        BaseObj* part = rc.modelList ? rc.modelList->findByName(18, "LinearDyn") : nullptr;
        drive = def.addModel(part, 0, 0);
        drive->id = 120;
        off = def.addModel(part, 0, 0);
        off->id = 121;
        off->disabled = 1;
        // "_Start" starts Patrol, which leaves for Guard.
        trigger(entry(patrol), "_Start");
        patrol->setArrowTargetRep(guard);
        exit(patrol, 301);
    }
    BhvRep* logic(const char* name, int id, int entryId)
    {
        // A nonzero entryId asks for an entry point, which then gets that id. With 0 there is no
        // point, and the null check below skips the numbering.
        BhvRep* ref = def.addLogic(logicDefs.find(name), entryId ? 1 : 0, 0, 0);
        ref->id = id;
        if (PointRep* p = entry(ref))
            p->id = entryId;
        return ref;
    }
    static PointRep* entry(BhvRep* ref) { return static_cast<PointRep*>(ref->getPoint(kTypeEntryPoint)); }
    static void trigger(PointRep* p, const char* names)
    {
        // Sets up the trigger as a single event trigger. A name longer than the field is cut off
        // by snprintf.
        p->trigger.switchA = 0;
        p->trigger.switchB = kTriggerEvent;
        std::snprintf(p->trigger.name, sizeof p->trigger.name, "%s", names);
    }
    PointRep* exit(BhvRep* ref, int id)
    {
        auto* p = new PointRep(0, 0, kTypeExitPoint, ref);
        p->id = id;
        ref->attachPoint(p);
        return p;
    }
    // The entity built from the definition, as the scenario builds one at the start.
    Rover* build()
    {
        // Gives each entry and exit point of these selections a table entry that ties the point id
        // to its selection. Patrol yields two, with point ids 201 and 301, both carrying selection
        // id 101. Idle has no entry point, so that lookup is null and is skipped.
        for (BhvRep* ref : {patrol, guard, orphan, watch, idle, rules})
            for (int type : {kTypeEntryPoint, kTypeExitPoint})
                if (BaseObj* p = ref->getPoint(type)) {
                    PointEntry e{1, type, p->id, "", "", ref->kind, ref->id};
                    std::snprintf(e.name, sizeof e.name, "%s", ref->name);
                    rover.table.push_back(e);
                }
        rover.table.push_back({});
        // Creates the behaviours and points from the definition. The table must be complete by
        // now, including its closing empty entry.
        Ov_Entity::attachDefinition(&rover, &def, scn);
        return &rover;
    }
    void start()
    {
        // One event object serves both calls: it first activates the entity, then reaches the
        // entry points waiting for "_Start". The reference held here is given up only after both.
        auto* e = new Ov_Event("_Start", 0, nullptr, nullptr);
        rover.activate(e, nullptr, 0);
        rover.receiveEvent(e, kScopeEntity);
        e->release();
    }
    Ov_Behavior* behaviour(int id) { return rover.behaviors.findBySelectionId(id); }
    // The cast is unchecked, so pass only ids of selections with a logic. Group 104 has no engine
    // and would give null, and 110 or 120 hold engines of another type.
    TestLogic* logicOf(int id) { return static_cast<TestLogic*>(behaviour(id)->engine); }
    // Raises the number before the run, so each call counts as a new cycle. Running again with an
    // old number is a case of its own in the retrace test.
    void cycle() { rover.runEngines(++cycleNumber); }

    Ov_RTC* rtc = nullptr;
    Ov_Scenario* scn = nullptr;
    LogkList logicDefs;
    KnowledgeWorld know;
    // Members are destroyed in reverse order of declaration, so the rover goes before the
    // definition and the logic and knowledge lists it was built from. Keep it declared after them.
    EntRep def{nullptr, kEntityType, "Rover"};
    // Not initialised here: SetUp assigns them, so they are valid only from then on.
    BhvRep *patrol, *guard, *orphan, *group, *watch, *idle, *rules, *drive, *off;
    Rover rover;
    int cycleNumber = 0;
};

}  // namespace

// Behaviours come in the order of the selections, a group ahead of its members. Missing from the
// list are 103, whose logic has no class, and 121, the disabled model. The disabled knowledge base
// 110 is kept and marked off.
TEST_F(EntityBehaviours, SelectionsGiveBehavioursInOrderAsTheySay)
{
    build();
    Lines made;
    for (int i = 0; i < rover.behaviors.behaviors.count; ++i) {
        Ov_Behavior* b = rover.behaviors.behaviors.items[i];
        made.push_back(std::to_string(b->type) + ":" + std::to_string(b->id) + (b->disabled ? " off" : ""));
    }
    EXPECT_EQ(made, (Lines{"15:101", "15:102", "15:104", "15:105", "15:106", "16:110 off", "39:120"}));
    EXPECT_EQ(behaviour(101)->engine->type, kTypeLogic);
    EXPECT_EQ(static_cast<EngineScope*>(behaviour(110)->engine)->behavior, behaviour(110));
    // A group runs nothing itself; it only refers to the behaviours of its members, which also
    // stand in the entity's own list.
    EXPECT_EQ(behaviour(104)->engine, nullptr);
    ASSERT_EQ(behaviour(104)->members.count, 2);
    EXPECT_EQ(behaviour(104)->members.items[1], behaviour(106));
    EXPECT_NE(behaviour(120)->engine, nullptr);
    EXPECT_EQ(rover.behaviors.findByEngine(behaviour(120)->engine), behaviour(120));
}

TEST_F(EntityBehaviours, StartRunsTheLogicAndTheArrowsSuccessorNextCycle)
{
    build();
    start();
    EXPECT_EQ(behaviour(101)->active, 1);
    EXPECT_EQ(logicOf(101)->disabled, 0);
    // Guard's logic already exists after the build, but stays disabled until its behaviour starts.
    EXPECT_EQ(logicOf(102)->disabled, 1);
    // Patrol ends: Guard waits on the entity's Condition list and starts in its next cycle.
    EXPECT_EQ(logicOf(101)->deactivate(kExitDone), kExitDone);
    EXPECT_EQ(behaviour(101)->active, 0);
    // The successor does not start inside the call that ends Patrol; it is only queued, and the
    // next cycle starts it.
    EXPECT_EQ(behaviour(102)->active, 0);
    EXPECT_TRUE(rover.conditionWait.contains(behaviour(102)));
    cycle();
    EXPECT_EQ(behaviour(102)->active, 1);
    EXPECT_EQ(logicOf(102)->disabled, 0);
}

TEST_F(EntityBehaviours, EndCodesAndTheArrowsEndKind)
{
    // Set before build(), so that the entity's point is made from a definition that already
    // repeats. Without it the re-arming checked below would not be seen.
    entry(patrol)->repeat = 1;
    build();
    start();
    Ov_Point* patrolEntry = pointsFindById(rover.points, 201);
    // 5 re-arms the entry point but raises and starts nothing.
    EXPECT_EQ(behaviour(101)->deactivate(kExitKill), kExitKill);
    EXPECT_TRUE(rover.eventWait.contains(patrolEntry));
    EXPECT_FALSE(rover.conditionWait.contains(behaviour(102)));
    // 2 does not re-arm it.
    rover.leaveWaitLists(patrolEntry);
    // Started directly, without going through the entry point, so the point is off the wait lists
    // when the abort comes.
    behaviour(101)->activate(nullptr, &rover);
    EXPECT_EQ(behaviour(101)->deactivate(kExitAbort), kExitAbort);
    EXPECT_FALSE(rover.eventWait.contains(patrolEntry));
    // Unlike the kill above, an abort still hands over to the arrow's successor.
    EXPECT_TRUE(rover.conditionWait.contains(behaviour(102)));
    // Without a target an arrow of end kind 2 makes a normal end an abort.
    patrol->setArrowTargetRep(nullptr);
    // The definition is changed after the build and still takes effect: the behaviour looks at the
    // arrow when it ends and turns kExitDone into kExitAbort.
    patrol->arrow->endKind = 2;
    behaviour(101)->activate(nullptr, &rover);
    EXPECT_EQ(behaviour(101)->deactivate(kExitDone), kExitAbort);
}

TEST_F(EntityBehaviours, AGroupStartsItsMembersThroughTheirEntryPoints)
{
    build();
    start();
    // Activated directly, since the group has no entry point in the table.
    behaviour(104)->activate(nullptr, &rover);
    EXPECT_EQ(behaviour(104)->active, 1);
    // Watch's entry point has no trigger: it waits on the entity's Cycle list.
    Ov_Point* watchEntry = pointsFindById(rover.points, 205);
    ASSERT_NE(watchEntry, nullptr);
    EXPECT_TRUE(rover.cycleWait.contains(watchEntry));
    cycle();
    EXPECT_EQ(behaviour(105)->active, 1);
    EXPECT_EQ(behaviour(106)->active, 0);  // no entry point leads to it
    EXPECT_EQ(behaviour(104)->deactivate(kExitDone), kExitDone);
    // Ending the group also ends the member that was still running.
    EXPECT_EQ(behaviour(105)->active, 0);
}

TEST_F(EntityBehaviours, FreezeHoldsTheEngineAndTheExitPoint)
{
    build();
    start();
    Ov_Point* patrolExit = pointsFindById(rover.points, 301);
    ASSERT_NE(patrolExit, nullptr);
    rover.freezeEngine(15, "Patrol");
    EXPECT_EQ(logicOf(101)->frozen, 1);
    // With the exit point disabled as well, a frozen logic cannot be left through it. The release
    // has to undo both.
    EXPECT_EQ(patrolExit->disabled, 1);
    rover.releaseEngine(15, "Patrol");
    EXPECT_EQ(logicOf(101)->frozen, 0);
    EXPECT_EQ(patrolExit->disabled, 0);
    // A knowledge base by name.
    auto* k = static_cast<Ov_Knowledge*>(behaviour(110)->engine);
    // The kind code passed here is 28, not the 16 that the behaviour itself carries as its type.
    rover.freezeEngine(28, "Rules");
    EXPECT_EQ(k->frozen, 1);
    auto* drivePart = static_cast<Ov_Component*>(behaviour(120)->engine);
    behaviour(120)->freeze();
    // A model component is held through its own hold field, where logics and knowledge bases use
    // frozen.
    EXPECT_EQ(drivePart->hold, 1);
}

TEST_F(EntityBehaviours, RetraceSendsTheModeOncePerCycleWhileTheGuiWatchesBehaviours)
{
    build();
    start();
    cycle();  // the entry points without trigger start Guard
    RecordedTraces traces;
    RunContext& rc = runContext();
    rc.monitor = &traces;
    // This and the following settings together open the way for traces: a monitor, an unmuted
    // link, a rate divisor, and the focus on this entity's behaviours.
    rc.guiMuted = 0;
    rc.rateDivisor = 1.0;
    rc.focusedEntity = &rover;
    rc.focusedKind = kFocusBehaviors;
    rc.simTime = 50.0;
    cycle();
    // An active behaviour sends 1 and an inactive one -1. The group 104 has no line of its own.
    EXPECT_EQ(traces.lines,
              (Lines{"15 Patrol 1", "15 Guard 1", "15 Watch -1", "15 Idle -1", "16 Rules -1", "39 LinearDyn -1"}));
    traces.lines.clear();
    // Passes the number of the cycle just run, without raising it, so the behaviours must not send
    // their modes a second time.
    rover.runEngines(cycleNumber);  // the same cycle number
    EXPECT_TRUE(traces.lines.empty());
    rc.focusedKind = 1;
    cycle();
    EXPECT_TRUE(traces.lines.empty());
    // The sink is a local of this test, so the shared run context must not keep pointing at it.
    rc.monitor = nullptr;
}

TEST_F(EntityBehaviours, ASnapshotRestoreResolvesGroupMembersBySelectionId)
{
    build();
    Ov_Behavior* g = behaviour(104);
    SnapshotStream s;
    g->save(s);
    // An unknown id is dropped, the known ones come back.
    s.bytes[8] = 3;
    // Appended behind the two saved ids, it is read as the third member now that the stored count
    // says 3.
    s.writeI32(999);
    s.pos = 0;
    g->load(s);
    EXPECT_FALSE(s.failed);
    // Loading only remembers the ids. The list stays empty until relink() looks them up in the
    // entity, where 999 finds nothing and is dropped.
    EXPECT_EQ(g->members.count, 0);
    g->relink();
    ASSERT_EQ(g->members.count, 2);
    EXPECT_EQ(g->members.items[0], behaviour(105));
    EXPECT_EQ(g->id, 104);
}

TEST_F(EntityBehaviours, GuiUserDataReachesTheKnowledgeBaseThenUsrUpdateIsRaised)
{
    build();
    start();
    // The first record names the knowledge base as the receiver, the next opens its block, and the
    // one with code 0 ends the message.
    rtc->guiInterface.push(16, "", "Rules", "");
    rtc->guiInterface.push(82, "", "Rules", "");
    rtc->guiInterface.push(0, "", "", "");
    EXPECT_EQ(rover.applyUserUpdate(), 1);
    // The entity hears of the update as an event, and it has to be the last one raised.
    EXPECT_EQ(rover.heard.back(), "_UsrUpdate");
}
