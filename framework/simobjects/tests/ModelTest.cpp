/*
 * Drives a model manager tick by tick and checks which parts run, which codes they are sent, and
 * what is held, saved, reported and traced. The fixture puts class tables and a factory into the
 * run context and definitions into a list; creating a part joins the two by name, activation puts
 * components into their model's cycle list, and each tick raises the count and the time before it
 * cycles the manager. The doubles record in order, so many checks compare a whole sequence. The
 * run context and the part log outlive a test, so setup resets both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModelDoubles.h"
#include "RunTimeDoubles.h"
#include "dbmodel/EntModlRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/ModelList.h"
#include "simobjects/CycleWaitList.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

// Copies the names into strings of its own, so that a record can be read after the trace that
// brought it is gone.
struct RecordingMonitor : MonitorSink {
    void push(const MonitorTrace& t) override { records.push_back({t.kind, t.value, t.object, t.entity}); }
    struct Rec {
        int kind, value;
        std::string object, entity;
    };
    std::vector<Rec> records;
};

struct ModelFixture : ::testing::Test {
    void SetUp() override
    {
        // The reset comes first, since it would otherwise wipe the class table and the factory
        // installed below.
        resetRunContext();
        partLog().clear();
        runContext().modelClasses = kTestModels;
        runContext().newModel = newTestModel;
        // Only "Dynamic_Mdl" gets a definition. "Nodef_Mdl" is in the class table without one,
        // which a later test relies on.
        auto* def = new ModelRep("Dynamic_Mdl");
        def->addRecord(compDef("Fast", 1));
        def->addRecord(compDef("Slow", 30));
        def->addRecord(compDef("Plain", 5));
        def->addRecord(compDef("Autopilot", 1, 0, 105));
        def->addRecord(new DModRep(0, 0, "Status"));
        def->addRecord(new DModRep(0, 0, "Fuel"));
        defs.add(def);
    }
    void TearDown() override { resetRunContext(); }

    // Each call makes a model of its own around the part, so parts made by two calls do not share
    // a cycle list. The cast is unchecked and fits components and simulinks, not data models; null
    // means that nothing was made.
    ScriptedComponent* make(const char* name, int kind = 18)
    {
        return static_cast<ScriptedComponent*>(mgr.create("Dynamic_Mdl", name, kind, &defs, nullptr, &ent));
    }
    // One tick: the loop's tick counter, then the manager.
    void tick()
    {
        // The count and the time move before the manager cycles, so the parts see the new tick. A
        // tick is 1/30 s, and 30 ticks make a second.
        ++runContext().tickCount;
        runContext().simTime += 1.0 / 30;
        mgr.cycle(runContext().tickCount);
    }

    // Members are destroyed in reverse order: the manager and its models go first, while the
    // definitions and the entity they refer to still exist.
    TestDef entDef{14, "Tank1"};
    RecEntity ent{&entDef, "ent"};
    ModelList defs;
    Ov_ModelMgr mgr;
};

TEST_F(ModelFixture, ComponentPeriodsRunOnTheirTicks)
{
    struct Row {
        const char* name;
        int ticks;
        int wantRuns;
    };
    // The first run is on tick 1 and the next one a period later: "Slow" runs on ticks 1 and 31,
    // so once in 30 ticks and twice in 60, and "Plain" on ticks 1 and 6 of 10.
    const Row rows[] = {{"Fast", 30, 30}, {"Slow", 30, 1}, {"Slow", 60, 2}, {"Plain", 10, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mgr.deleteAll();
        ScriptedComponent* c = make(row.name);
        ASSERT_NE(c, nullptr);
        mgr.activateAll(nullptr, nullptr);
        tick();
        EXPECT_EQ(c->ran, 1) << "first run on the first tick after activation";
        // Starts at 1 because the first tick has already been made.
        for (int i = 1; i < row.ticks; ++i)
            tick();
        EXPECT_EQ(c->ran, row.wantRuns);
    }
}

TEST_F(ModelFixture, RandomPhaseFirstRunWithinThePeriod)
{
    // Set before the component is made, since that is when the new part meets its definition.
    static_cast<CompRep*>(defs.at(0)->findByName(18, "Plain"))->randomPhase = 1;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        mgr.deleteAll();
        ScriptedComponent* c = make("Plain");
        mgr.activateAll(nullptr, nullptr);
        int first = 0;
        // Goes one tick past the period of 5: a first run that is late by one leaves 6, and no run
        // at all leaves 0, so both fail the range below.
        for (int t = 1; t <= 6 && !first; ++t) {
            tick();
            if (c->ran)
                first = t;
        }
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 5);
    }
}

TEST_F(ModelFixture, ExitCodesOfAComponentCycle)
{
    struct Row {
        const char* name;
        int exit;
        bool componentEnded, modelEnded;
    };
    // 0 and 7 leave the component in the cycle, 3 ends the component alone, and 2 ends it together
    // with its model.
    const Row rows[] = {{"keep", 0, false, false},
                        {"waiting", 7, false, false},
                        {"end component", 3, true, false},
                        {"end model", 2, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mgr.deleteAll();
        ScriptedComponent* c = make("Fast");
        // Lives in a second model, so the checks on the first one are about a single component.
        ScriptedComponent* other = make("Slow");
        Ov_Model* m = mgr.models.items[0];
        mgr.activateAll(nullptr, nullptr);
        c->exitCode = row.exit;
        // Two ticks tell the cases apart: an ended component ran on the first and was passed by on
        // the second.
        tick();
        tick();
        EXPECT_EQ(c->ran, row.componentEnded ? 1 : 2);
        EXPECT_EQ(c->disabled != 0, row.componentEnded);
        EXPECT_EQ(m->cycleList.contains(c) != 0, !row.componentEnded);
        EXPECT_EQ(m->disabled != 0, row.modelEnded);
        // Asked directly for the tick after, an ended model goes on answering 2 and a live one 0.
        EXPECT_EQ(m->cycle(runContext().tickCount + 1), row.modelEnded ? 2 : 0);
        (void)other;
    }
}

TEST_F(ModelFixture, EndingWithTwoEmptiesTheCycleListAtTheEndOfTheTick)
{
    ScriptedComponent* a = make("Fast");
    Ov_Model* ma = mgr.models.items[0];
    mgr.activateAll(nullptr, nullptr);
    // Both components live in one model object only when created through it.
    ScriptedComponent* b = static_cast<ScriptedComponent*>(ma->components.create(ma, "Plain", 18));
    // activateAll() has already run, so a part added afterwards needs its own activation to enter
    // the cycle list.
    b->activate(nullptr, nullptr);
    // The ending component stands first in the list, so the other one's run in the same tick shows
    // that the list is not cut short on the spot.
    a->exitCode = 2;
    tick();
    EXPECT_EQ(b->ran, 1) << "the rest of the list still runs in that tick";
    EXPECT_EQ(ma->cycleList.size(), 0);
    EXPECT_EQ(ma->disabled, 1);
    EXPECT_EQ(b->disabled, 0) << "the model's end does not deactivate its components";
}

TEST_F(ModelFixture, HeldComponentCountsAsRunAndReportsSeven)
{
    ScriptedComponent* c = make("Fast");
    Ov_Behavior bhv;
    c->behaviour = &bhv;
    mgr.activateAll(nullptr, nullptr);
    // hold() answers 1 when it finds the component by kind and name, and 0 for another kind or an
    // unknown name.
    ASSERT_EQ(mgr.models.items[0]->hold(18, "Fast"), 1);
    EXPECT_EQ(mgr.models.items[0]->hold(40, "Fast"), 0);
    EXPECT_EQ(mgr.models.items[0]->hold(18, "Nobody"), 0);
    const int runsBefore = c->runs;
    tick();
    EXPECT_EQ(c->ran, 0);
    // A held component's own cycle is not called, yet its run count and last run time move on as
    // if it had been, and its behaviour is told 7.
    EXPECT_EQ(c->runs, runsBefore + 1);
    EXPECT_DOUBLE_EQ(c->lastRun, runContext().simTime);
    EXPECT_EQ(bhv.lastExit, 7);
    EXPECT_EQ(bhv.active, 1);
    mgr.models.items[0]->unhold(18, "Fast");
    tick();
    EXPECT_EQ(c->ran, 1);
    EXPECT_EQ(bhv.lastExit, 0);
    // Each tick's result stays the behaviour's last exit, however often it repeats.
    for (const bool held : {false, true, true, false, true, false, false}) {
        if (held)
            mgr.models.items[0]->hold(18, "Fast");
        else
            mgr.models.items[0]->unhold(18, "Fast");
        tick();
        EXPECT_EQ(bhv.lastExit, held ? 7 : 0);
    }
    // Pointed at another behaviour, the component writes its result there at once.
    Ov_Behavior other;
    other.lastExit = 5;
    c->behaviour = &other;
    // The last result noted was 0 and the next one is 0 again. Clearing the note makes the
    // component write it once more, so that the new behaviour's 5 is replaced.
    c->exitNoted = ComponentTickWords::kNoExitNoted;
    tick();
    EXPECT_EQ(other.lastExit, 0);
}

TEST_F(ModelFixture, ASelectionsOwnSettingsReachItsPartAfterTheDefinitions)
{
    ScriptedComponent* c = make("Fast");
    EntModlRep ref(nullptr);
    Ov_Behavior bhv(kTypeModelBehavior, 1);
    // The chain the settings come through: the component points at its behaviour, the behaviour at
    // the selection, and the selection holds the user data groups.
    bhv.definition = &ref;
    c->behaviour = &bhv;
    // The empty group that loading names after the part is no setting.
    CInterface* g = new CInterface("Fast");
    ref.userData->addGroup(g);
    mgr.activateAll(nullptr, nullptr);
    // A single -1: the definition's user data arrived, and the empty group brought nothing after
    // it.
    EXPECT_EQ(c->notified, (std::vector<int>{111, -1, 114, 114}));
    // One variable is enough to turn the group into a setting that is passed on.
    g->setVariable("speed", "3");
    c->notified.clear();
    c->deactivate(1);
    // Cleared by hand, because a component that is still disabled takes nothing from an activation
    // but the 111.
    c->disabled = 0;
    c->activate(nullptr, nullptr);
    EXPECT_EQ(std::count(c->notified.begin(), c->notified.end(), -1), 2) << "the definition's, then the selection's";
}

TEST_F(ModelFixture, ComponentLifeCycleCodes)
{
    ScriptedComponent* c = make("Fast");
    mgr.activateAll(nullptr, nullptr);
    // 111 first run, the definition's user data (-1) and 114 of its own reset, 114 of the
    // model's reset passed on.
    EXPECT_EQ(c->notified, (std::vector<int>{111, -1, 114, 114}));
    c->notified.clear();
    c->deactivate(3);
    // The repeat is deliberate: 113 is sent on the first deactivation only, 117 on both.
    c->deactivate(3);
    EXPECT_EQ(c->notified, (std::vector<int>{113, 117, 117}));
    EXPECT_EQ(c->deactivate(9), 1);
    c->notified.clear();
    c->disabled = 0;
    c->activate(nullptr, nullptr);
    c->deactivate(1);
    // A single 114 this time, since the component is activated alone and no model reset follows.
    EXPECT_EQ(c->notified, (std::vector<int>{111, -1, 114, 113, 117})) << "a new activation sends 113 again";
}

TEST_F(ModelFixture, ActivatingADisabledComponentOnlyClearsFirstRun)
{
    ScriptedComponent* c = make("Fast");
    // Disabled before its first activation, it still gets the 111 and loses its first-run mark,
    // but neither user data nor 114 reach it and it does not enter the cycle list.
    c->disabled = 1;
    c->activate(nullptr, nullptr);
    EXPECT_EQ(c->notified, (std::vector<int>{111}));
    EXPECT_EQ(c->firstRun, 0);
    EXPECT_EQ(c->hold, -1);
    EXPECT_EQ(mgr.models.items[0]->cycleList.size(), 0);
}

TEST_F(ModelFixture, DataModelActivationSendsEnterTwiceAndStopLeavesItEnabled)
{
    auto* d = static_cast<RecordingDataModel*>(mgr.create("Dynamic_Mdl", "Status", 40, &defs, nullptr, &ent));
    ASSERT_NE(d, nullptr);
    // 78 is the code that the class table gives "Status", so the name was resolved through the
    // table.
    EXPECT_EQ(d->id, 78);
    EXPECT_EQ(d->entity, &ent);
    mgr.activateAll(nullptr, nullptr);
    // Its own activation, then the model's reset passing 114 on.
    EXPECT_EQ(d->notified, (std::vector<int>{111, 114, 114, -2, 114}));
    d->notified.clear();
    mgr.models.items[0]->dataModels.stopAll();
    mgr.models.items[0]->dataModels.startAll();
    // Stopping sends 124 and starting sends 122. Neither touches the disabled mark, so a stopped
    // data model cannot be told by it.
    EXPECT_EQ(d->notified, (std::vector<int>{124, 122}));
    EXPECT_EQ(d->disabled, 0);
}

TEST_F(ModelFixture, OnlyARunTimeCopyTellsItsDataModelsOnItsFirstTick)
{
    // A database entity keeps its own record; one created while running gets a copy.
    EntRep loaded;
    // Made through the call that copies an entity's record, which is what marks the entity as
    // created at run time; the test owns the copy.
    std::unique_ptr<EntRep> copy(EntScnRep::makeEntRep(&loaded));
    struct Row {
        const char* what;
        EntRep* definition;
        std::vector<int> wantFirst;
    };
    const Row rows[] = {
        {"loaded", &loaded, {}},
        {"created at run time", copy.get(), {112}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ov_ModelMgr local;
        ent.definition = row.definition;
        auto* d = static_cast<RecordingDataModel*>(local.create("Dynamic_Mdl", "Status", 40, &defs, nullptr, &ent));
        ASSERT_NE(d, nullptr);
        local.activateAll(nullptr, nullptr);
        // Drops the codes of the activation, so that what is recorded from here on comes from
        // ticks.
        d->notified.clear();
        // Ticks before the entity has its definition decide nothing yet.
        ent.definition = nullptr;
        // With no definition the question stays open: if this tick settled it, the 112 would be
        // lost on the next one.
        local.cycle(++runContext().tickCount);
        EXPECT_TRUE(d->notified.empty());
        ent.definition = row.definition;
        local.cycle(++runContext().tickCount);
        EXPECT_EQ(d->notified, row.wantFirst) << "on the first tick that sees the definition";
        d->notified.clear();
        for (int i = 0; i < 3; ++i)
            local.cycle(++runContext().tickCount);
        EXPECT_TRUE(d->notified.empty()) << "never again";
    }
    // The entity belongs to the fixture and outlives both records, so it must not keep pointing at
    // them.
    ent.definition = nullptr;
}

TEST_F(ModelFixture, ManagerCreateMakesOneModelPerCall)
{
    EXPECT_NE(make("Fast"), nullptr);
    EXPECT_NE(make("Slow"), nullptr);
    ASSERT_EQ(mgr.models.count, 2);
    EXPECT_NE(mgr.models.items[0], mgr.models.items[1]);
    // The two models are still off here, as they have a definition and were not activated; a model
    // without one is on at once, as a later test shows.
    EXPECT_EQ(mgr.models.items[0]->disabled, 1) << "disabled until its activation";
    EXPECT_EQ(mgr.models.items[0]->entity, &ent);

    struct Row {
        const char* what;
        const char* model;
        const char* object;
        int kind;
        bool wantObject;
        int wantModels;
    };
    // The model is made before its part is looked for: an unknown model class leaves no model,
    // while an unknown part or a wrong kind gives null and still leaves one behind.
    const Row rows[] = {
        {"unknown model class", "Nothing_Mdl", "Fast", 18, false, 0},
        {"unknown component class", "Dynamic_Mdl", "Nothing", 18, false, 1},
        {"other kind", "Dynamic_Mdl", "Fast", 15, false, 1},
        {"simulink", "Dynamic_Mdl", "Autopilot", 105, true, 1},
        {"data model", "Dynamic_Mdl", "Fuel", 40, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ov_ModelMgr local;
        Ov_Base* got = local.create(row.model, row.object, row.kind, &defs, nullptr, &ent);
        EXPECT_EQ(got != nullptr, row.wantObject);
        EXPECT_EQ(local.models.count, row.wantModels);
        if (got) {
            EXPECT_EQ(got->getDef() != nullptr, true);
        }
    }
}

TEST_F(ModelFixture, ModelWithoutDefinitionActivatesAsEnabled)
{
    Ov_Base* c = mgr.create("Nodef_Mdl", "Fast", 18, &defs, nullptr, &ent);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getDef(), nullptr);
    Ov_Model* m = mgr.models.items[0];
    // With no definition there is nothing to wait for, so the model is enabled from its creation
    // and the activation changes nothing.
    EXPECT_EQ(m->disabled, 0);
    mgr.activateAll(nullptr, nullptr);
    EXPECT_EQ(m->disabled, 0);
    // Marked before the next model is made and activated, because the activation goes by the
    // definition's mark.
    defs.at(0)->disabled = 1;
    mgr.deleteAll();
    make("Fast");
    mgr.activateAll(nullptr, nullptr);
    EXPECT_EQ(mgr.models.items[0]->disabled, 1) << "a definition marked disabled keeps the model off";
}

TEST_F(ModelFixture, FindByNamePrefersDefinitionNamesThenEnabledAliases)
{
    ScriptedComponent* fast = make("Fast");
    Ov_Model* m = mgr.models.items[0];
    auto* slow = static_cast<ScriptedComponent*>(m->components.create(m, "Slow", 18));
    auto* plain = static_cast<ScriptedComponent*>(m->components.create(m, "Plain", 18));
    // Two components share the alias "Engine", and a third takes as its alias the name of
    // another's definition, so each rule of the search has a rival to beat.
    slow->definition->addName("Engine");
    plain->definition->addName("Engine");
    fast->definition->addName("Slow");
    slow->disabled = 1;
    // The enabled component has "Slow" as an alias and the disabled one has it as its definition's
    // name; the definition's name wins.
    EXPECT_EQ(m->components.findByName("Slow"), slow) << "definition name even when disabled";
    // The disabled component comes first in the list but is passed by, because an enabled one
    // carries the alias too.
    EXPECT_EQ(m->components.findByName("Engine"), plain) << "enabled alias first";
    plain->disabled = 1;
    EXPECT_EQ(m->components.findByName("Engine"), slow) << "then any alias";
    EXPECT_EQ(m->components.findByName("None"), nullptr);
    // Collects every holder of the alias, though both are disabled by now. The caller gets the
    // array and has to delete it.
    KArray<Ov_Base>* all = mgr.collectComponents("Engine");
    EXPECT_EQ(all->count, 2);
    delete all;
    // 38 asks for a model and 1112 for a component; under kind 15 the same name finds nothing.
    EXPECT_EQ(mgr.find(38, "Dynamic_Mdl"), m);
    EXPECT_EQ(mgr.find(1112, "Slow"), slow);
    EXPECT_EQ(mgr.find(15, "Slow"), nullptr);
}

TEST_F(ModelFixture, GuiUserDataReachesSetUserDataThenNotify)
{
    ScriptedComponent* c = make("Fast");
    UsrRecordQueue gui;
    runContext().guiInterface = &gui;
    // Record 82 opens a group, 84 carries a value with its group and variable, and 0 closes the
    // message.
    gui.records = {UsrRecord(82, "Fast", "", ""), UsrRecord(84, "3", "Fast", "speed"),
                   UsrRecord(84, "4", "Fast", "turn"), UsrRecord(0, "", "", "")};
    EXPECT_EQ(c->applyGuiUserData(), 1);
    EXPECT_EQ(c->notified, (std::vector<int>{-1, 133}));
    EXPECT_TRUE(gui.records.empty());

    // A nested structure ends the outer message: the outer records after it stay queued.
    gui.records = {UsrRecord(82, "Fast", "", ""), UsrRecord(83, "", "Fast", "inner"), UsrRecord(82, "", "", ""),
                   UsrRecord(84, "1", "g", "x"),  UsrRecord(0, "", "", ""),           UsrRecord(84, "5", "Fast", "y"),
                   UsrRecord(0, "", "", "")};
    c->applyGuiUserData();
    // The 0 that closes the inner structure ends the reading, so the last 84 and its 0 are left:
    // two records.
    ASSERT_EQ(gui.records.size(), 2u);
    EXPECT_EQ(gui.records.front().code(), 84);
}

TEST_F(ModelFixture, ReportGoesToTheSimInterfaceRing)
{
    ScriptedComponent* c = make("Fast");
    UsrRecordQueue sim;
    setUserDataSink(&sim);
    // Values put before the group is opened or after it is closed do not reach the sink, so
    // neither "lost" nor "late" is in the expected list.
    c->putUserData("lost", "1");
    c->beginUserData("Fast");
    c->putUserData("speed", "12");
    c->putUserData("turn", "3");
    c->endUserData();
    c->putUserData("late", "1");
    // The queue is local to the test, so the sink is taken away before it goes.
    setUserDataSink(nullptr);
    std::vector<std::pair<int, std::string>> got;
    char v[kUsrRecTextSize];
    // The buffer is used again for each record; the pair turns the text into a string before the
    // next record overwrites it.
    for (const UsrRecord& r : sim.records)
        got.push_back({r.code(), r.value(v)});
    // The opening sends the entity's definition name and a record 69 ahead of the group, and the
    // closing adds the 0.
    const std::vector<std::pair<int, std::string>> want = {{14, "Tank1"}, {69, ""},  {82, "Fast"},
                                                           {84, "12"},    {84, "3"}, {0, ""}};
    EXPECT_EQ(got, want);
}

TEST_F(ModelFixture, TracesOnlyWhileTheEntityIsFocusedAsModel)
{
    ScriptedComponent* c = make("Fast");
    RecordingMonitor mon;
    struct Row {
        const char* what;
        bool monitor;
        Ov_Entity* focused;
        int kind;
        int muted;
        size_t want;
    };
    // The first row meets all the conditions and sends one trace; each row after it breaks a
    // single condition and has to send none.
    const Row rows[] = {{"watched", true, &ent, 38, 0, 1},
                        {"other kind", true, &ent, 14, 0, 0},
                        {"other entity", true, nullptr, 38, 0, 0},
                        {"no ring", false, &ent, 38, 0, 0},
                        {"muted", true, &ent, 38, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        mon.records.clear();
        runContext().monitor = row.monitor ? &mon : nullptr;
        runContext().focusedEntity = row.focused;
        runContext().focusedKind = row.kind;
        runContext().guiMuted = row.muted;
        // Forgets the trace of the row before, which would otherwise hold this one back: the time
        // does not move between the rows.
        c->lastTrace = -1;
        c->trace(2);
        c->trace(2);
        ASSERT_EQ(mon.records.size(), row.want) << "mode 2 twice in one second sends once";
        if (row.want) {
            EXPECT_EQ(mon.records[0].kind, 12);
            EXPECT_EQ(mon.records[0].object, "Fast");
            // The entity is named by its definition, "Tank1", and not by its own name "ent".
            EXPECT_EQ(mon.records[0].entity, "Tank1");
        }
    }
    // The tick traces every due component while the GUI watches.
    runContext().monitor = &mon;
    runContext().focusedEntity = &ent;
    runContext().focusedKind = 38;
    runContext().guiMuted = 0;
    mon.records.clear();
    mgr.activateAll(nullptr, nullptr);
    tick();
    // With a watching GUI the activation and the first run leave one trace each, in that order.
    ASSERT_EQ(mon.records.size(), 2u);
    EXPECT_EQ(mon.records[0].value, 1) << "activation";
    EXPECT_EQ(mon.records[1].value, 0) << "the run's exit code";
}

// Cuts the rate part out of the component on purpose: the copy has its own counter and runs, so it
// can be checked on every tick without touching the component.
Ov_CycleRate rateOf(const Ov_Component& c) { return static_cast<const Ov_CycleRate&>(c); }

// A model passes over its components on the ticks their rate is not due. Each row
// drives one component through a script of ticks and checks it against a rate asked on
// every tick, as the model once asked it: the same ticks run, the same counter saved.
TEST_F(ModelFixture, NextDueComponentsRunOnTheTicksAnEveryTickCheckRan)
{
    struct Row {
        const char* what;
        float period;
        int randomPhase;
        int scaled;
        // One letter a tick, applied before it: '.' nothing, 'd' the model deactivates,
        // 'a' it activates again, 'p' the period becomes newPeriod, 'S' a snapshot is
        // taken, 'L' it is loaded back, 'c' the saved counter is compared, 'n' the counter
        // is set far below 0 and the period near the top (more walks to go than 32 bits
        // hold).
        const char* script;
        float newPeriod = 0;
        double divisor = 1.0;
    };
    // A script reads from the left, one tick a letter: in the snapshot row the state is saved
    // before tick 3 and loaded before tick 14, which winds the counter back by eleven ticks. The
    // scripts run on for a while after a change, so that a wrong due tick has time to show.
    const Row rows[] = {
        {"every tick", 1, 0, 0, "..........c..c"},
        {"period 0", 0, 0, 0, ".....c"},
        {"period 5", 5, 0, 0, ".c.c.c.c.c.c.c..........c"},
        {"period 30 with phases", 30, 1, 0, "..c.......c.......................c..............................c"},
        {"deactivated mid-period", 7, 1, 0, "...c..d...a.c.....c.....c"},
        {"deactivated while due", 3, 0, 0, "...d.a......c"},
        {"period shortened", 30, 1, 0, "....c..p...c.....c......c", 4},
        {"period lengthened", 3, 0, 0, ".....p.c.......c.................c", 11},
        {"never after the change", 4, 0, 0, "....p..c......c", -1},
        {"snapshot load mid-period", 9, 1, 0, "...S.c.......cL.c.......c.........c"},
        {"snapshot load after a reactivation", 6, 0, 0, "..S..d..a.L.c....c......c"},
        {"scaled at half speed", 8, 0, 1, "..c......c.......c.......c", 0, 2.0},
        {"scaled, then counted", 8, 0, 1, "....c..p...c.........c", 5, 2.0},
        {"counter far below 0", 5, 0, 0, "..c.n..c...c"},
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << " seed " << seed);
            // Each row starts from the same seed, so the phase it draws does not depend on the
            // rows before it.
            std::srand(seed);
            runContext().rateDivisor = row.divisor;
            mgr.deleteAll();
            auto* def = static_cast<CompRep*>(defs.at(0)->findByName(18, "Slow"));
            // The definition and the divisor are changed before the component is made. Each row
            // sets all of them, so nothing is carried over from the row before.
            def->rate = row.period;
            def->randomPhase = static_cast<int16_t>(row.randomPhase);
            def->componentFlag = row.scaled;
            ScriptedComponent* c = make("Slow");
            // Neighbours on both sides, so that positions shift and others run between.
            Ov_Model* m = mgr.models.items[0];
            m->components.create(m, "Fast", 18);
            mgr.activateAll(nullptr, nullptr);
            m->components.create(m, "Plain", 18)->activate(nullptr, nullptr);

            // Taken after the activation, when a random phase has already gone into the counter.
            Ov_CycleRate expected = rateOf(*c);
            bool listed = true;
            SnapshotStream saved;
            Ov_CycleRate atSave;
            bool listedAtSave = false;
            for (int t = 0; row.script[t]; ++t) {
                SCOPED_TRACE(testing::Message() << "tick " << t << " '" << row.script[t] << "'");
                switch (row.script[t]) {
                case 'd':
                    m->deactivate(1);
                    listed = false;
                    break;
                case 'a':
                    m->activate(nullptr, nullptr);
                    // The activation starts the counter again, perhaps with a new phase, so the
                    // reference is copied afresh and not worked out.
                    expected = rateOf(*c);
                    listed = true;
                    break;
                case 'p':
                    def->rate = row.newPeriod;
                    def->componentFlag = 0;
                    // The component reads its definition again on a reset. The reference gets the
                    // new rate by itself but takes over the counter, where a random phase may have
                    // gone in.
                    c->resetState();
                    expected.setRate(static_cast<int>(row.newPeriod), 0, 1);
                    expected.counter = c->counter;
                    break;
                case 'S':
                    // A new stream for each snapshot, so that a second one would not be added
                    // behind the first.
                    saved = SnapshotStream();
                    c->save(saved);
                    atSave = expected;
                    listedAtSave = listed;
                    break;
                case 'L':
                    ASSERT_EQ(listed, listedAtSave) << "the script loads into the list it saved from";
                    // Saving left the position at the end, and loading reads from the start.
                    saved.pos = 0;
                    c->load(saved);
                    expected = atSave;
                    break;
                case 'n':
                    // From the lowest value + 2 to the highest - 1 there are 4294967292 steps,
                    // about twice what a signed 32-bit number holds, so a wait worked out in 32
                    // bits would wrap and come due too early.
                    c->counter = expected.counter = std::numeric_limits<int32_t>::min() + 2;
                    c->period = expected.period = std::numeric_limits<int32_t>::max() - 1;
                    // The fields were written behind the list's back, so it has to work out the
                    // due tick again.
                    m->cycleList.reschedule(c);
                    break;
                case 'c': {
                    SnapshotStream s;
                    // A component that is passed over does not have its counter moved on every
                    // tick; saving brings it up to date, so the save has to come before the
                    // comparison.
                    c->save(s);
                    EXPECT_EQ(c->counter, expected.counter);
                    EXPECT_EQ(c->runs, expected.runs);
                    break;
                }
                default: break;
                }
                const int before = c->ran;
                // check() moves the counter, so it is asked once a tick and, thanks to the order
                // of the test, not at all while the component is out of the list.
                const bool due = listed && expected.check();
                if (due)
                    ++expected.runs;
                tick();
                // Compared on every tick, so a run that comes a tick early or late fails there and
                // is not evened out by the total.
                EXPECT_EQ(c->ran - before, due ? 1 : 0);
                EXPECT_EQ(m->cycleList.contains(c) != 0, listed);
            }
            SnapshotStream last;
            c->save(last);
            EXPECT_EQ(c->counter, expected.counter);
        }
    }
}

// A cycle list holds its first entry inside itself and moves to a block of the heap
// from the second on: through joins and leaves at either end and in the middle, down to
// none and up again, it keeps the order a plain vector of the same steps keeps, and
// each listed component runs once a tick.
TEST_F(ModelFixture, TheCycleListKeepsItsOrderWhileItGrowsAndShrinks)
{
    ScriptedComponent* first = make("Fast");
    Ov_Model* m = mgr.models.items[0];
    mgr.activateAll(nullptr, nullptr);
    std::vector<ScriptedComponent*> parts{first};
    // The four others are made but not activated, so the list starts with the first part alone.
    for (int k = 0; k < 4; ++k)
        parts.push_back(static_cast<ScriptedComponent*>(m->components.create(m, "Fast", 18)));
    std::vector<Ov_Component*> expected{first};
    // '+k' part k joins (activates), '-k' it leaves the cycle.
    const char* const steps[] = {"+1", "+2", "-0", "+3", "-2", "-3", "-1", "+4", "+0", "-4", "-0", "+2", "+1", "+3"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        ScriptedComponent* c = parts[static_cast<std::size_t>(step[1] - '0')];
        if (step[0] == '+') {
            c->activate(nullptr, nullptr);
            expected.push_back(c);
        } else {
            ASSERT_GE(m->removeFromCycle(c), 0);
            // Erasing closes the gap and keeps the order of the rest, which is the order the cycle
            // list has to show.
            expected.erase(std::find(expected.begin(), expected.end(), c));
        }
        ASSERT_EQ(m->cycleList.size(), static_cast<int>(expected.size()));
        for (int i = 0; i < m->cycleList.size(); ++i)
            EXPECT_EQ(m->cycleList.at(i), expected[static_cast<std::size_t>(i)]) << "position " << i;
        // The counts are noted before the tick, since the parts have run a different number of
        // times by now.
        std::vector<int> before;
        for (ScriptedComponent* p : parts)
            before.push_back(p->ran);
        tick();
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const bool listed = std::find(expected.begin(), expected.end(), parts[k]) != expected.end();
            EXPECT_EQ(parts[k]->ran - before[k], listed ? 1 : 0) << "part " << k;
        }
    }
}

// A component class's lines are asked for ahead from a list of their offsets where there
// are few of them: the list holds each line of the mask once, lowest first; more lines
// than the list holds are listed not at all, and asked for from the mask.
TEST(CycleWaitListLines, TheListedOffsetsAreTheMasksLines)
{
    using ClassTick = CycleWaitList::ClassTick;
    const struct {
        const char* name;
        uint64_t lines;
    } cases[] = {
        {"none", 0},
        {"the first line", 1},
        {"the last line", uint64_t{1} << 63},
        {"a run", 0x1fc4},
        {"scattered", 0x8000100020004001},
        {"as many as listed", (uint64_t{1} << ClassTick::kListedLines) - 1},
        {"one more than listed", (uint64_t{1} << (ClassTick::kListedLines + 1)) - 1},
        {"every line", ~uint64_t{0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a leftover count and offset, so that a list which is merely added to, or not
        // reset for an empty mask, is caught.
        ClassTick stale{nullptr, 0};
        stale.listed = 3;
        stale.at[0] = 640;
        stale.lines = c.lines;
        const ClassTick t = ClassTick::withListedLines(stale);
        EXPECT_EQ(t.lines, c.lines);
        std::vector<int> expected;
        // Bit k stands for the 64 bytes from 64 * k, so the last line begins at 4032. The shift
        // binds tighter than the and, so the test reads bit k.
        for (int k = 0; k < 64; ++k)
            if (c.lines >> k & 1)
                expected.push_back(64 * k);
        // Too many lines means an empty list and not a cut one, which would pass for complete.
        if (expected.size() > static_cast<std::size_t>(ClassTick::kListedLines))
            expected.clear();
        ASSERT_EQ(t.listed, expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(t.at[k], expected[k]) << "offset " << k;
    }
}

// Models whose class keeps the base's empty cycle, so that those without waiting
// components are passed over; a component may act on its manager from its cycle.
struct HookComponent : ScriptedComponent {
    using ScriptedComponent::ScriptedComponent;
    int cycle() override
    {
        // The hook is taken out before it is called, so it runs once and may set a new one without
        // having it wiped.
        if (onCycle)
            std::exchange(onCycle, nullptr)();
        return ScriptedComponent::cycle();
    }
    std::function<void()> onCycle;
};

struct QuietModel : Ov_Model {
    explicit QuietModel(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override { return kTestComponents; }
    const ClassEntry* dataModelClasses() override { return kTestDataModels; }
    // Always a HookComponent, whatever the code, which the cast in the hook helper below relies
    // on.
    Ov_Component* newComponent(int code) override { return new HookComponent(code); }
    Ov_DataModel* newDataModel(int code) override { return code == 78 ? new RecordingDataModel : nullptr; }
};

inline const ClassEntry kQuietModels[] = {{1, 9, "Quiet_Mdl"}, {0, 0, ""}};

// The models that tick while the others are passed over are reached without the
// manager's array: whatever changes the array or the bits between or during the ticks
// (a read, a part joining or leaving, models made and deleted, a tick acting on another
// model) gives what ticking every model gives, tick by tick.
TEST_F(ModelFixture, PassingIdleModelsTicksWhatTickingEveryModelTicks)
{
    // Replaces the fixture's class table and factory for this test, so "Quiet_Mdl" is the one
    // class that can be made here; teardown resets the context.
    runContext().modelClasses = kQuietModels;
    runContext().newModel = [](int code) -> Ov_Model* { return code == 9 ? new QuietModel(code) : nullptr; };
    auto* def = new ModelRep("Quiet_Mdl");
    def->addRecord(compDef("Fast", 1));
    def->addRecord(new DModRep(0, 0, "Status"));
    defs.add(def);
    // A definition of its own: the models' first tick is then decided and they may pass.
    EntRep loaded;
    ent.definition = &loaded;

    const auto join = [](Ov_Model* m) { m->components.create(m, "Fast", 18)->activate(nullptr, nullptr); };
    // The new model is the last in the array. It is activated alone, because activateAll() has
    // already run for the others.
    const auto made = [this](Ov_ModelMgr& g) {
        g.create("Quiet_Mdl", "Fast", 18, &defs, nullptr, &ent);
        g.models.items[g.models.count - 1]->activate(nullptr, nullptr);
    };
    // The hook of the first part of model i, run at the part's next cycle.
    const auto hook = [](Ov_ModelMgr& g, int i) -> std::function<void()>& {
        // Needs a model with a component in its cycle list: models 1 and 3, as they are set up
        // below.
        return static_cast<HookComponent*>(g.models.items[i]->cycleList.at(0))->onCycle;
    };
    struct Row {
        const char* what;
        std::function<void(Ov_ModelMgr&)> change;
    };
    // Models 0 and 2 hold a data model and nothing to run, so they can be passed over; models 1
    // and 3 hold a component that is due every tick. The changes touch both sorts, from outside
    // and from within a tick, ahead of the running model and behind it.
    const Row rows[] = {
        {"nothing", [](Ov_ModelMgr&) {}},
        {"a passed model read", [](Ov_ModelMgr& g) { g.models.items[0]->wakeTicks(); }},
        {"a passed model's part joins", [&](Ov_ModelMgr& g) { join(g.models.items[2]); }},
        {"a ticking model's part leaves",
         [](Ov_ModelMgr& g) { g.models.items[1]->removeFromCycle(g.models.items[1]->cycleList.at(0)); }},
        {"a model made", [&](Ov_ModelMgr& g) { made(g); }},
        {"a ticking model deleted through the array", [](Ov_ModelMgr& g) { g.models.removeAt(3); }},
        {"a tick wakes a later model",
         [&](Ov_ModelMgr& g) {
             // The pointer is looked up now and kept in the hook, so the hook reaches the model
             // without going through the array during the tick.
             Ov_Model* later = g.models.items[2];
             hook(g, 1) = [&join, later] { join(later); };
         }},
        {"a tick wakes an earlier model",
         [&](Ov_ModelMgr& g) {
             Ov_Model* earlier = g.models.items[0];
             hook(g, 3) = [&join, earlier] { join(earlier); };
         }},
        {"a tick deletes the next ticking model", [&](Ov_ModelMgr& g) { hook(g, 1) = [&g] { g.models.removeAt(3); }; }},
    };
    const auto states = [](Ov_ModelMgr& g) {
        std::vector<std::string> out;
        for (int i = 0; i < g.models.count; ++i) {
            Ov_Model* m = g.models.items[i];
            // A model that was passed over lags behind in what it shows; waking it brings its last
            // cycle up to date before it is read.
            m->wakeTicks();
            out.push_back("model " + std::to_string(i) + " last " + std::to_string(m->lastCycle) + " ended " +
                          std::to_string(m->ended));
            for (int k = 0; k < m->components.all.count; ++k) {
                const auto* c = static_cast<const ScriptedComponent*>(m->components.all.items[k]);
                out.push_back("  part ran " + std::to_string(c->ran) + " runs " + std::to_string(c->runs) + " last " +
                              std::to_string(c->lastRun));
            }
        }
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::vector<std::string>> ways;
        // The first round ticks every model and is the reference; the second passes idle models
        // over.
        for (bool passing : {false, true}) {
            runContext().passIdleModels = passing;
            // Both rounds start from the same count and time, since these end up in the texts that
            // are compared.
            runContext().tickCount = 0;
            runContext().simTime = 0;
            Ov_ModelMgr g;
            for (const char* part : {"Status", "Fast", "Status", "Fast"})
                g.create("Quiet_Mdl", part, std::strcmp(part, "Fast") == 0 ? 18 : 40, &defs, nullptr, &ent);
            g.activateAll(nullptr, nullptr);
            std::vector<std::string> seen;
            const auto tickAndNote = [&] {
                ++runContext().tickCount;
                runContext().simTime += 1.0 / 30;
                g.cycle(runContext().tickCount);
            };
            // Gives the models without components time to be passed over before the change
            // strikes.
            for (int t = 0; t < 4; ++t)
                tickAndNote();
            // Proves that the two rounds really differ; if nothing were passed over, equal results
            // would say nothing.
            EXPECT_EQ(g.models.items[0]->passedOver, passing ? 1 : 0) << "a model without parts is passed over";
            row.change(g);
            for (int t = 0; t < 4; ++t) {
                tickAndNote();
                // Read on alternate ticks only: reading wakes what was passed over.
                if (t % 2)
                    for (const std::string& s : states(g))
                        seen.push_back(std::to_string(t) + " " + s);
            }
            ways.push_back(seen);
        }
        // Each text carries its tick and its model or part, so a difference shows when and where
        // the two ways parted.
        EXPECT_EQ(ways[0], ways[1]);
    }
    // The definition is local to this test and the entity is not, so the pointer is cleared before
    // the definition goes.
    ent.definition = nullptr;
}

}  // namespace
