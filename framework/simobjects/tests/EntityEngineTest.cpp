/*
 * Checks how an entity finds its engines by a kind number and a name, and how commands and user
 * updates reach them. The fixture attaches engines in two ways, behind a behaviour and directly in
 * the entity's own lists, so one engine can answer to the behaviour's name as well as to its own.
 * The tests look engines up, then stop, start and freeze them while watching flags, notification
 * codes and the model's cycle list, and last feed messages through the GUI ring.
 */
#include <gtest/gtest.h>

#include "EntityDoubles.h"
#include "ModelDoubles.h"
#include "PointDoubles.h"
#include "RunTimeDoubles.h"
#include "dbmodel/EntModlRep.h"
#include "dbmodel/ModelList.h"
#include "foundation/ObjectTypes.h"
#include "simobjects/UsrMessage.h"

namespace {

// An entity of the point world with every kind of engine: logic and knowledge bases
// behind its two references and one loose of each, a model with components and data
// models, a model behaviour "Drive" on the component Fast, one on the data model
// Status, and a behaviour-tree root.
struct EngineFixture : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        partLog().clear();
        runContext().controller = &ctl;
        // The class table and the factory must be in the context before the first model is created
        // below.
        runContext().modelClasses = kTestModels;
        runContext().newModel = newTestModel;
        auto* mdef = new ModelRep("Dynamic_Mdl");
        mdef->addRecord(compDef("Fast", 1));
        mdef->addRecord(compDef("Autopilot", 1, 0, 105));
        mdef->addRecord(new DModRep(0, 0, "Status"));
        defs.add(mdef);
        e = w.entity(true);
        fast = static_cast<ScriptedComponent*>(e->models.create("Dynamic_Mdl", "Fast", 18, &defs, nullptr, e.get()));
        // The first create also made the model; the other component and the data model are added
        // to that same model.
        Ov_Model* m = fast->model;
        autopilot = static_cast<ScriptedComponent*>(m->components.create(m, "Autopilot", 105));
        status = static_cast<RecordingDataModel*>(m->dataModels.create(m, "Status"));
        // The behaviours Patrol and Rules already come with the entity made by entity(true), so
        // only their engines are filled in here.
        e->behaviors.find(15, "Patrol")->engine = &patrolLogic;
        e->behaviors.find(16, "Rules")->engine = &rulesBase;
        drive = addBehaviour(39, 71, &driveDef, fast);
        addBehaviour(39, 72, &statusDef, status);
        // This logic is both in the list and behind the Patrol behaviour, while looseLogic is in
        // the list only, so both ways of finding a logic get tested.
        e->logics.add(&patrolLogic);
        e->logics.add(&looseLogic);
        e->knowledgeBases.add(&rulesBase);
        root = new RootNodeDouble(&rootDef);
        e->behaviorTree.roots.add(root);
        // Runs last, when every engine and behaviour is in place.
        e->models.activateAll(nullptr, e.get());
    }
    void TearDown() override
    {
        // The entity holds pointers to the logics and definitions declared after it in this
        // fixture. Without this reset they would be destroyed before the entity, which would then
        // be torn down with pointers to dead objects.
        e.reset();
        resetRunContext();
    }
    // The behaviour goes into the entity's list; the returned pointer is for the tests to look at,
    // not to delete.
    Ov_Behavior* addBehaviour(int kind, int id, BhvRep* ref, Ov_Base* engine)
    {
        auto* b = new Ov_Behavior(kind, id);
        b->definition = ref;
        b->engine = engine;
        e->behaviors.behaviors.add(b);
        return b;
    }

    FakeController ctl;
    ModelList defs;
    PointWorld w;
    std::unique_ptr<PointEntity> e;
    TestDef patrolLogicDef{1, "PatrolLogic"}, looseDef{1, "Loose"}, rulesDef{28, "RulesBase"}, rootDef{137, "Root"};
    RecLogic patrolLogic{&patrolLogicDef};
    RecLogic looseLogic{&looseDef};
    RecKnowledge rulesBase{&rulesDef};
    RootNodeDouble* root = nullptr;  // owned by the entity's holder
    EntModlRep driveDef{nullptr};
    EntModlRep statusDef{nullptr};
    ScriptedComponent* fast = nullptr;
    ScriptedComponent* autopilot = nullptr;
    RecordingDataModel* status = nullptr;
    Ov_Behavior* drive = nullptr;
};

TEST_F(EngineFixture, GetObjectByKindAndName)
{
    // The fixture leaves these references unnamed, so a test that looks up "Drive" or "StatusRef"
    // has to name them first.
    driveDef.setNameRaw("Drive", 0);
    statusDef.setNameRaw("StatusRef", 0);
    struct Row {
        int kind;
        const char* name;
        Ov_Base* want;
        bool message;
    };
    // Kind and name count together: "Patrol" is a different object under 2, 3, 15 and 1. Under 18,
    // "Drive" is the behaviour's name and leads on to its engine, while "Status" is the data
    // model's own name. A failed look-up of kind 1 or 40 stays silent, while 15, 16, 38 and 39
    // post a message. Kind 137 posts one too, although freezeEngine reaches the root by that same
    // kind and name.
    const Row rows[] = {
        {2, "Patrol", e->points.items[0], false},
        {3, "Patrol", e->points.items[1], false},
        {15, "Patrol", e->behaviors.find(15, "Patrol"), false},
        {16, "Rules", e->behaviors.find(16, "Rules"), false},
        {39, "Drive", drive, false},
        {1, "Patrol", &patrolLogic, false},  // the engine of the logic behaviour
        {1, "Loose", &looseLogic, false},
        {1, "Nobody", nullptr, false},
        {18, "Drive", fast, false},
        {18, "Status", status, false},
        {105, "Autopilot", autopilot, false},
        {40, "Nobody", nullptr, false},
        {28, "Rules", &rulesBase, false},
        {28, "RulesBase", &rulesBase, false},
        {38, "Autopilot", autopilot, false},  // a Simulink component when nothing else has the name
        {38, "StatusRef", status, false},
        {15, "Nobody", nullptr, true},
        {16, "Nobody", nullptr, true},
        {38, "Nobody", nullptr, true},
        {39, "Nobody", nullptr, true},
        {137, "Root", nullptr, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " " + r.name);
        // Emptied for each row, so the one expected message must come from this look-up.
        ctl.messages.clear();
        EXPECT_EQ(e->getObject(r.kind, r.name), r.want);
        if (r.message) {
            ASSERT_EQ(ctl.messages.size(), 1u);
            EXPECT_EQ(ctl.messages[0],
                      std::string("Entity Tank1:Cannot find ") + objTypeName(r.kind) + " <" + r.name + "> !\n");
        } else {
            EXPECT_TRUE(ctl.messages.empty());
        }
    }
    EXPECT_EQ(e->isActive(18, "Fast"), 1);
    EXPECT_EQ(e->getObjectById(72), e->behaviors.findById(72));
}

TEST_F(EngineFixture, EngineCommands)
{
    driveDef.setNameRaw("Drive", 0);
    // Components by name: end, start, freeze, release, enable.
    EXPECT_EQ(e->endEngine(18, "Fast"), fast);
    EXPECT_EQ(fast->disabled, 1);
    EXPECT_EQ(e->startEngine(18, "Fast", nullptr), fast);
    EXPECT_EQ(fast->disabled, 0);
    EXPECT_EQ(fast->model->cycleList.contains(fast), 1) << "activated again";
    e->freezeEngine(18, "Fast");
    EXPECT_EQ(fast->hold, 1);
    e->releaseEngine(18, "Fast");
    EXPECT_EQ(fast->hold, 0);
    e->freezeEngine(137, "Root");
    EXPECT_EQ(e->behaviorTree.isPaused(root), 1);
    e->releaseEngine(137, "Root");
    EXPECT_EQ(e->behaviorTree.isPaused(root), 0);
    // Set by hand, so that enableEngine has something to clear.
    looseLogic.disabled = 1;
    EXPECT_EQ(e->enableEngine(1, "Loose"), &looseLogic);
    EXPECT_EQ(looseLogic.disabled, 0);
    // Kind 1 names a logic, not a behaviour, so endBehavior answers null even though "Loose"
    // exists; the unknown kind 99 gives null as well.
    EXPECT_EQ(e->endBehavior(1, "Loose"), nullptr);
    EXPECT_EQ(e->endEngine(99, "Loose"), nullptr);

    // Behaviours: a logic stops with 124; a model behaviour stops its component.
    Ov_Behavior* patrolBhv = e->behaviors.find(15, "Patrol");
    // The behaviour is returned, not its logic, yet both end up disabled, and the logic is the one
    // notified.
    EXPECT_EQ(e->endEngine(15, "Patrol"), patrolBhv);
    EXPECT_EQ(patrolLogic.notified.back(), 124);
    EXPECT_EQ(patrolLogic.disabled, 1);
    EXPECT_EQ(patrolBhv->disabled, 1);
    // Cleared so that the comparison below sees only the codes sent by this one stop.
    fast->notified.clear();
    EXPECT_EQ(e->endEngine(39, "Drive"), drive);
    EXPECT_EQ(fast->notified, std::vector<int>{124});
    EXPECT_EQ(drive->disabled, 1);
    EXPECT_EQ(e->startEngine(39, "Drive", nullptr), drive);
    EXPECT_EQ(drive->disabled, 0);
    EXPECT_EQ(drive->active, 1);
    EXPECT_EQ(fast->disabled, 0);
    e->freezeEngine(39, "Drive");
    EXPECT_EQ(drive->frozen, 1);

    // Starts at a value the component does not return, so the 3 can only come from its exitCode.
    int result = -1;
    fast->exitCode = 3;
    EXPECT_EQ(e->runComponent("Fast", &result), fast);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(e->runComponent("Nobody", &result), nullptr);

    // Models and knowledge bases by name.
    Ov_Model* m = fast->model;
    // Stopping the model empties its cycle list. Starting it brings back two entries, Fast and
    // Autopilot; the data model is not counted there.
    EXPECT_EQ(e->endEngine(38, "Dynamic_Mdl"), m);
    EXPECT_EQ(m->disabled, 1);
    EXPECT_EQ(m->cycleList.size(), 0);
    EXPECT_EQ(e->startEngine(38, "Dynamic_Mdl", nullptr), m);
    EXPECT_EQ(m->disabled, 0);
    EXPECT_EQ(m->cycleList.size(), 2) << "its components rejoin the cycle list";
    EXPECT_EQ(e->restartEngine(28, "RulesBase", nullptr), &rulesBase);
    EXPECT_EQ(e->enableEngine(38, "Nobody"), nullptr);

    // The model was started again above, so the flag checked next can only come from this call.
    e->endAllEngines(38);
    EXPECT_EQ(m->disabled, 1);
}

TEST_F(EngineFixture, UserUpdatesFromTheGuiRing)
{
    driveDef.setNameRaw("Drive", 0);
    statusDef.setNameRaw("StatusRef", 0);
    UsrRecordQueue gui;
    runContext().guiInterface = &gui;
    struct Row {
        int code;
        const char* name;
        int result;
        // For a delivered update this is the kind of the engine behind the behaviour: 1 for the
        // logic, 28 for the knowledge base, 18 for the component and 40 for the data model. Both
        // rows with code 39 find a behaviour, but with different kinds of engine behind it.
        int valueKind;  // of the "_UsrUpdate" delivered, -1 none
    } rows[] = {{15, "Patrol", 1, 1},     {16, "Rules", 1, 28},  {39, "Drive", 1, 18},
                {39, "StatusRef", 1, 40}, {15, "Nobody", 0, -1}, {93, "12", 0, -1} /* no plan */,
                {7, "Patrol", 0, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " " + r.name);
        // The first record names the target, the next two carry the content, and the record with
        // code 0 closes the message. The ring is filled anew for each row, so nothing left over
        // from a row without delivery reaches the next.
        gui.records = {UsrRecord(r.code, r.name, "", ""), UsrRecord(82, "Block", "", ""),
                       UsrRecord(84, "3", "Block", "speed"), UsrRecord(0, "", "", "")};
        e->heard.clear();
        EXPECT_EQ(e->applyUserUpdate(), r.result);
        if (r.valueKind >= 0) {
            // Asserted before back() is read below, which needs at least one delivery.
            ASSERT_EQ(e->heard, std::vector<std::string>{"_UsrUpdate"});
            EXPECT_EQ(e->heardKinds.back(), r.valueKind);
            EXPECT_TRUE(gui.records.empty()) << "the engine read the whole message";
        } else {
            EXPECT_TRUE(e->heard.empty());
        }
    }
    // Checked after all rows: 133 is the last code that the logic, the component and the data
    // model each received.
    EXPECT_EQ(patrolLogic.notified.back(), 133);
    EXPECT_EQ(fast->notified.back(), 133);
    EXPECT_EQ(status->notified.back(), 133);
    gui.records.clear();
    EXPECT_EQ(e->applyUserUpdate(), 0) << "an empty ring";
}

}  // namespace
