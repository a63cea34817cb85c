/*
 * These tests drive entities through a World double: run-time creation and naming, life-cycle
 * notices, broadcasts and events, list walks, state files and snapshots, motion, networks,
 * monitor, and attached models and engines. Entities report to a shared journal and to per-object
 * counters, so the tests clear these before the step they measure. The broadcast, event and
 * user-cycle tests run the same scene twice in fresh worlds, once through a plain walk over list
 * positions and once through the list's own selective walk, and require equal journals. Helpers
 * bind a definition to an entity before listing it, and name made entities N0, N1 and so on by
 * their place in a string of class letters. Doubles stored in the global run context must outlive
 * the world and be cleared afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "EntityDoubles.h"
#include "ModelDoubles.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/PointRep.h"
#include "foundation/StringSplit.h"
#include "simobjects/EngineList.h"
#include "simobjects/SnapshotStream.h"

// Run-time creation as the generated creators do it: construct, bind, list.
static TestEntity* create(World& w, TestEntity* e)
{
    // An entity whose source was not found has no definition. It is handed back unbound and
    // unlisted, so its deletion is left to the caller.
    if (!e->definition)
        return e;
    Ov_Entity::attachDefinition(e, e->definition, &w.scenario);
    w.scenario.entities.add(e);
    return e;
}

TEST(EntityCreation, NamesSourcesAndBaseIdsOfRunTimeCopies)
{
    // The steps share one world and build on each other: each created entity stays listed, so the
    // names taken earlier decide the numbers given later. Reordering the creations changes the
    // expected names.
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* tank = create(w, new TestEntity("Tank", "Tank"));
    ASSERT_NE(tank->definition, nullptr);
    EXPECT_STREQ(tank->name(), "Tank");
    auto* tank2 = create(w, new TestEntity("Tank", "Tank2"));
    EXPECT_STREQ(tank2->name(), "Tank2");
    // No name: the copied definition's name, numbered on when it is taken.
    auto* unnamed = create(w, new TestEntity("Tank", nullptr));
    EXPECT_EQ(w.scenario.findEntity(unnamed->name()), unnamed);
    struct Row {
        const char* label;
        bool fromBase;
        bool withPosition;
        const char* wanted;
        const char* wantName;
    } rows[] = {
        {"catalogue, taken name", false, false, "Tank", "Tank3"},
        {"catalogue at a position, free name", false, true, "Scout", "Scout"},
        {"copy, numbered name", true, false, "Tank9", "Tank9"},
        {"copy of a numbered name", true, true, "Tank9", "Tank10"},
        {"copy, no name", true, false, nullptr, "E2"},
    };
    Ov_Entity* e2 = w.scenario.findEntity("E2");
    // The rows depend on their order. The third row takes "Tank9", which was free, so the fourth
    // row asking for the same name gets "Tank10". The row asking for "Tank" finds it and "Tank2"
    // taken by the entities made above and gets "Tank3".
    for (auto& r : rows) {
        WCoord at(5, 6, 7, 0);
        TestEntity* e = nullptr;
        if (r.fromBase)
            e = r.withPosition ? new TestEntity(e2, at, r.wanted) : new TestEntity(e2, r.wanted);
        else
            e = r.withPosition ? new TestEntity("Tank", at, r.wanted) : new TestEntity("Tank", r.wanted);
        create(w, e);
        ASSERT_NE(e->definition, nullptr) << r.label;
        // With no name asked for, the check is that looking up the name the entity received leads
        // back to this same entity, which fails if an earlier listed entity holds that name too.
        if (!r.wanted)
            EXPECT_EQ(w.scenario.findEntity(e->name()), e) << r.label << " is the only one of its name";
        else
            EXPECT_STREQ(e->name(), r.wantName) << r.label;
        EXPECT_EQ(e->definition->place().runtimeCopy(), 1) << r.label;
        EXPECT_EQ(e->type, kEntityType) << r.label;
        // A copy of an entity notes the id of the entity it was made from, both as source id in
        // its definition and as its own base id. An entity made from the catalogue takes its base
        // id from elsewhere.
        if (r.fromBase) {
            EXPECT_EQ(e->definition->place().sourceId(), e2->id) << r.label;
            EXPECT_EQ(e->baseId, e2->id) << r.label;
        } else {
            EXPECT_EQ(e->baseId, 21) << r.label;
        }
    }
    // A copy of a copy keeps the first base.
    Ov_Entity* copy = w.scenario.findEntity("Tank9");
    // The two ids part ways at the second generation. "Deep" is copied from "Tank9", itself a copy
    // of E2: its base id stays that of E2, while its source id names "Tank9", the direct parent.
    auto* copy2 = create(w, new TestEntity(copy, "Deep"));
    EXPECT_EQ(copy2->baseId, e2->id);
    EXPECT_EQ(copy2->definition->place().sourceId(), copy->id);

    // These entities are built while the array is initialised, so both warnings are already among
    // the messages when the loop starts. The loop therefore searches the whole message list rather
    // than looking at the last entry.
    struct Bad {
        const char* label;
        TestEntity* e;
        const char* message;
    } bad[] = {
        {"null base", new TestEntity(static_cast<Ov_Entity*>(nullptr), "X"), "Warning:NULL base for new Entity(X)!\n"},
        {"unknown catalogue", new TestEntity("Nope", nullptr),
         "Warning:Cannot find catalog <Nope> for new Entity()!\n"},
    };
    for (auto& b : bad) {
        EXPECT_EQ(b.e->definition, nullptr) << b.label;
        EXPECT_NE(std::find(w.ctl.messages.begin(), w.ctl.messages.end(), b.message), w.ctl.messages.end()) << b.label;
        // Without a definition the entity was not bound or listed, so the test deletes it itself.
        delete b.e;
    }
}

// The next free name after a taken one: the numbers held by listed names are found in
// one walk, and the answer is the first candidate a lookup of each in turn finds free.
TEST(EntityCreation, TheNextFreeNameIsTheFirstNumberNoListedNameHolds)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    // The names leave gaps and near misses. After "Tank1", number 2 is taken and 3 is free. After
    // "Tank3", 4 is taken, and 5 is free because "Tank05" is a different name. After "Tank5", 6 is
    // free because "Tank6x" is a different name too.
    for (const char* n : {"Tank1", "Tank2", "Tank4", "Tank05", "Tank6x", "Big_tank2", "Scout"})
        create(w, new TestEntity("Tank", n));
    struct Row {
        const char* label;
        const char* wanted;
        const char* want;
    } rows[] = {
        {"numbered, the next ones taken", "Tank1", "Tank3"},
        {"unnumbered counts from 1", "Tank", "Tank3"},
        {"a leading zero is another name", "Tank3", "Tank5"},
        {"a name with more after the number is another name", "Tank5", "Tank6"},
        {"compared as identifiers", "Big tank1", "Big tank3"},
        {"nothing taken after it", "Scout7", "Scout8"},
    };
    for (const Row& r : rows) {
        // Asking for a free name does not list anything, so these rows are independent of each
        // other and may be reordered.
        const std::string got = w.scenario.nextFreeName(r.wanted);
        EXPECT_EQ(got, r.want) << r.label;
        // One lookup per candidate, as names were looked for before.
        char* head = nullptr;
        char* number = nullptr;
        strSplitNumber(r.wanted, &head, &number);
        const std::string base = head;
        // A name without a number counts as number 1, and the loop raises the number before it
        // looks. "Tank" is thus tried as "Tank2", which is taken, then as "Tank3", which is free.
        int k = number ? std::atoi(number) : 1;
        std::string first;
        // The number is raised inside the condition, and the assignment below uses that same
        // raised value. The loop ends because the list holds finitely many names.
        while (first.empty())
            if (!w.scenario.findEntity((base + std::to_string(++k)).c_str()))
                first = base + std::to_string(k);
        EXPECT_EQ(got, first) << r.label;
    }
}

TEST(EntityLifecycle, NotificationOrders)
{
    World w;
    // The entity is built by hand on the template's first definition, and the scenario itself is
    // not activated. That way the codes collected are those of the calls made here, starting with
    // its very first activation.
    auto* def = w.def.scn.entities.items[0];
    auto* e = new TestEntity(def->id, kEntityType);
    Ov_Entity::attachDefinition(e, def, &w.scenario);
    w.scenario.entities.add(e);
    e->activate(nullptr, nullptr);
    EXPECT_EQ(e->codes, (std::vector<int>{111}));  // first activation: no reset
    e->codes.clear();
    e->activate(nullptr, nullptr);
    EXPECT_EQ(e->codes, (std::vector<int>{114}));  // the second resets (enter)
    // One entity goes through the rows in order, so each row starts from the state the row before
    // left: resume follows pause, and show follows hide. The last row leaves it disabled, which
    // the check after the loop needs. Deactivating reports two notices, 113 and then the 117 that
    // hiding gives as well.
    struct Row {
        const char* label;
        void (*op)(TestEntity*);
        std::vector<int> want;
    } rows[] = {
        {"start", [](TestEntity* x) { x->start(); }, {122, 127}},
        {"pause", [](TestEntity* x) { x->pause(); }, {123}},
        {"resume", [](TestEntity* x) { x->resume(); }, {135}},
        {"stop", [](TestEntity* x) { x->stop(); }, {124}},
        {"hide", [](TestEntity* x) { x->hide(); }, {117}},
        {"show", [](TestEntity* x) { x->show(); }, {116}},
        {"deactivate", [](TestEntity* x) { x->deactivate(2); }, {113, 117}},
    };
    for (auto& r : rows) {
        e->codes.clear();
        r.op(e);
        EXPECT_EQ(e->codes, r.want) << r.label;
    }
    EXPECT_EQ(e->deactivate(5), 5);  // already disabled: nothing
}

TEST(EntityLifecycle, ABroadcastOverManyEntitiesTellsEachOnceInListOrder)
{
    // Far more entities than the walk reads ahead of itself, so both its ends are crossed.
    World w;
    w.scenario.activate(nullptr, nullptr);
    for (int i = 0; i < 40; ++i)
        create(w, new TestEntity("Tank", ("Many" + std::to_string(i)).c_str()));
    // The expected order is read from the list itself, so the world's own entities and the forty
    // made here are covered alike. The player is added by hand at the end because the broadcast
    // tells it apart from the listed entities, after them.
    std::vector<std::string> want;
    for (int i = 0; i < w.scenario.entities.count(); ++i)
        want.push_back("notify:" + std::string(w.scenario.entities.at(i)->name()) + ":127");
    want.push_back("notify:Player:127");
    journal().clear();
    Ov_Entity::broadcastCode(127, w.entity("E1"), &w.scenario);
    std::vector<std::string> got;
    for (auto& l : journal())
        if (l.rfind("notify:", 0) == 0)
            got.push_back(l);
    EXPECT_EQ(got, want);
}

// An entity class that says it acts on the first run only: its notify counts every call
// and journals only what it acts on, so a pass-by shows in the count alone.
struct QuietEntity : TestEntity {
    using TestEntity::TestEntity;
    void notify(int code, Ov_Value*) override
    {
        // Counted before the code is looked at, so a notice delivered without need shows in the
        // count even though it leaves no line in the journal.
        ++calls;
        if (code == kNotifyFirstRun)
            journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code));
    }
    // The answer names the class it speaks for. LoudQuietEntity inherits this method but replaces
    // notify, so the answer no longer describes what that class does, and the tests expect it to
    // be told of 127 all the same. A subclass that overrides notify and wants to be passed by has
    // to give an answer of its own.
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<QuietEntity>({kNotifyFirstRun}); }
    int calls = 0;
};
// A subclass that overrides notify without saying what it handles: told every code.
struct LoudQuietEntity : QuietEntity {
    using QuietEntity::QuietEntity;
    void notify(int code, Ov_Value* v) override
    {
        QuietEntity::notify(code, v);
        journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code));
    }
};
// A receiver of 127 and 128 that changes the list while it hears the first of them.
struct ChangingEntity : QuietEntity {
    using QuietEntity::QuietEntity;
    void notify(int code, Ov_Value* v) override
    {
        // The base call keeps the count going. For the first-run code the base journals a line as
        // well, so that code leaves two lines from this class.
        QuietEntity::notify(code, v);
        journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code));
        // The flag is set before the change runs, because a change may itself send notices, such
        // as those of a removal, that come back to this entity. Set afterwards, such a notice
        // could start the change a second time.
        if ((code == 127 || code == kNotifyRemoved) && change && !changed) {
            changed = true;
            change(*this);
        }
    }
    NoticeCodes noticeCodes() const override
    {
        // Both codes that may trigger the change must be in this answer. If one were left out, the
        // broadcast could pass this entity by and the change would not happen, leaving the rows to
        // compare two unchanged lists.
        return NoticeCodes::exactly<ChangingEntity>({kNotifyFirstRun, 127, kNotifyRemoved});
    }
    void (*change)(ChangingEntity&) = nullptr;
    bool changed = false;
};
// An entity class that acts on a removal only when it is its own: its notify counts
// every call and journals only what it acts on.
struct OwnRemovalEntity : TestEntity {
    using TestEntity::TestEntity;
    void notify(int code, Ov_Value* v) override
    {
        ++calls;
        // The notice's value carries the removed entity. A missing value, or one that points to
        // another entity, leaves just the count raised, which is how the removal test finds a
        // notice that should have been passed by.
        if (code == kNotifyRemoved && v && v->pointer == this)
            journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code));
    }
    NoticeCodes noticeCodes() const override
    {
        // The empty list says that no code matters whatever it is about. The second part then adds
        // the removal code for the single case where the notice is about this very entity, so
        // other removals may be passed by.
        return NoticeCodes::exactly<OwnRemovalEntity>({}).aboutOwnEntity({kNotifyRemoved});
    }
    int calls = 0;
};
// A subclass that overrides notify without saying what it handles: told every code.
struct LoudOwnRemovalEntity : OwnRemovalEntity {
    using OwnRemovalEntity::OwnRemovalEntity;
    void notify(int code, Ov_Value* v) override
    {
        OwnRemovalEntity::notify(code, v);
        journal().push_back("notify:" + std::string(name()) + ":" + std::to_string(code) + " (any)");
    }
};

// A run-time definition and its entity of a class letter (q quiet, l loud subclass, c
// changing, o acting on its own removal alone, O its loud subclass, t plain test
// class), listed.
static TestEntity* addEntity(World& w, char cls, const char* name, int id)
{
    // The definition gets the same id that the entity is constructed with, so that looking the
    // entity up by id and reading its definition agree. Callers must choose ids that the world and
    // earlier calls have not used.
    auto* def = new EntRep(&w.def.scn, 14, name);
    def->id = id;
    def->place().setRuntimeCopy(1);  // the list deletes it with its entity
    // A letter without a branch of its own, such as 't', falls through to the plain test class.
    TestEntity* e = cls == 'q'   ? new QuietEntity(id, kEntityType)
                    : cls == 'l' ? new LoudQuietEntity(id, kEntityType)
                    : cls == 'c' ? new ChangingEntity(id, kEntityType)
                    : cls == 'o' ? new OwnRemovalEntity(id, kEntityType)
                    : cls == 'O' ? new LoudOwnRemovalEntity(id, kEntityType)
                                 : new TestEntity(id, kEntityType);
    Ov_Entity::attachDefinition(e, def, &w.scenario);
    w.scenario.entities.add(e);
    return e;
}

// The scenario started and entities N0, N1, ... of the class letters added.
static std::vector<TestEntity*> populate(World& w, const char* classes)
{
    // The model classes and the factory have to be in the run context before addHearingModel()
    // asks an entity for a model. Activating the scenario then lists E1 to E3, so the entities
    // made here stand behind them: N0 has list position 3 and id 500.
    runContext().modelClasses = kTestModels;
    runContext().newModel = newTestModel;
    w.scenario.activate(nullptr, nullptr);
    std::vector<TestEntity*> made;
    for (int i = 0; classes[i]; ++i)
        made.push_back(addEntity(w, classes[i], ("N" + std::to_string(i)).c_str(), 500 + i));
    return made;
}

// A model whose component hears every code, for entity e.
// An entity of class E named "Late" added at the end of the scenario's list.
template <class E>
static void addLateEntity(Ov_Scenario* scn)
{
    // Changes call this from inside a walk. The new entity lands behind the walk's current
    // position, so a walk over live positions still reaches it, and the selective walk has to
    // reach it as well. Its id lies apart from those counted up from 500.
    auto* def = new EntRep(scn->definition, 14, "Late");
    def->id = 900;
    def->place().setRuntimeCopy(1);
    auto* late = new E(def->id, kEntityType);
    Ov_Entity::attachDefinition(late, def, scn);
    scn->entities.add(late);
}

static ScriptedComponent* addHearingModel(Ov_Entity* e)
{
    // The list of model definitions is filled by the first call and shared by every later one,
    // across worlds. The look-up keeps a second definition of the same name from being added.
    static ModelList defs;
    if (!defs.find("Dynamic_Mdl")) {
        auto* def = new ModelRep("Dynamic_Mdl");
        def->addRecord(compDef("Plain", 1));
        defs.add(def);
    }
    // The cast relies on the factory that populate() installs, or an equal one, making
    // ScriptedComponent objects. A failed creation comes back as null, so callers that use the
    // result check it first.
    return static_cast<ScriptedComponent*>(e->models.create("Dynamic_Mdl", "Plain", 18, &defs, e->scenario, e));
}

// The journal's notices of a code, then per listed entity how many its components heard.
static std::vector<std::string> notices(World& w, int code)
{
    std::vector<std::string> got;
    // The colon in front of the number keeps one code from matching the end of another: for 127
    // the tail is ":127", so "notify:E1:127" matches, and a search for 27 would not take that
    // line.
    const std::string tail = ":" + std::to_string(code);
    // The line must be longer than the tail before the lengths are subtracted. They are unsigned,
    // so a shorter line would otherwise give a huge start position for the comparison.
    for (auto& l : journal())
        if (l.rfind("notify:", 0) == 0 && l.size() > tail.size() &&
            l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
            got.push_back(l);
    // What the components heard is read from the list as it stands after the broadcast, so parts
    // of entities removed meanwhile are not reported. The cast below needs all components in the
    // world to be ScriptedComponent objects.
    for (int i = 0; i < w.scenario.entities.count(); ++i) {
        Ov_Entity* e = w.scenario.entities.at(i);
        for (int m = 0; m < e->models.models.count; ++m)
            for (int k = 0; k < e->models.models.items[m]->components.all.count; ++k) {
                auto* c = static_cast<ScriptedComponent*>(e->models.models.items[m]->components.all.items[k]);
                got.push_back(std::string(e->name()) + " part heard " +
                              std::to_string(std::count(c->notified.begin(), c->notified.end(), code)));
            }
    }
    return got;
}

TEST(EntityLifecycle, ABroadcastPassesByOnlyWhatProvablyDoesNothing)
{
    World w;
    // N0, N2 and N4 are quiet, N1 is the loud subclass and N3 is a plain test entity. N2 alone
    // gets a model, so the three quiet ones separate the effect of the class from the effect of
    // its parts.
    auto made = populate(w, "qlqtq");
    auto* quiet0 = static_cast<QuietEntity*>(made[0]);
    auto* quiet4 = static_cast<QuietEntity*>(made[4]);
    // A quiet entity whose model's component hears everything is told, through both.
    ScriptedComponent* heard = addHearingModel(made[2]);
    ASSERT_NE(heard, nullptr);
    journal().clear();
    Ov_Entity::broadcastCode(127, made[0], &w.scenario);
    // N2 has no line of its own here although it is told: its notify does nothing for 127, so the
    // delivery shows in its call count and in what its component heard. N0 and N4 appear nowhere.
    EXPECT_EQ(notices(w, 127),
              (std::vector<std::string>{"notify:E1:127", "notify:E2:127", "notify:E3:127", "notify:N1:127",
                                        "notify:N3:127", "notify:Player:127", "N2 part heard 1"}));
    EXPECT_EQ(quiet0->calls, 0) << "a class that says it does nothing on 127 is passed by";
    EXPECT_EQ(quiet4->calls, 0);
    EXPECT_EQ(static_cast<QuietEntity*>(made[2])->calls, 1) << "its model hears 127, so it is told";
    EXPECT_EQ(w.scenario.codes.back(), 127) << "the scenario hears every broadcast last";

    // A code the class says it handles reaches it; a model that joins later is heard.
    Ov_Entity::broadcastCode(kNotifyFirstRun, made[0], &w.scenario);
    EXPECT_EQ(quiet0->calls, 1);
    EXPECT_EQ(quiet4->calls, 1);
    // The model joins after earlier broadcasts have already worked out whom to tell, so a
    // remembered answer must be dropped. N4 then reaches two calls, one for the first run and one
    // for this 127, while N0 stays at one.
    addHearingModel(made[4]);
    Ov_Entity::broadcastCode(127, made[0], &w.scenario);
    EXPECT_EQ(quiet4->calls, 2);
    EXPECT_EQ(quiet0->calls, 1);
}

// The broadcast as it was first built: every position of the live list is told.
static void broadcastToEveryPosition(int code, Ov_Base* object, Ov_Scenario* scn)
{
    Ov_Value v;
    v.set(1004, object);
    // The count is read again at each step, so an entity added at the end is still told. Removals
    // shift the walk: with "tqctqt", N2 stands at position 5 behind E1 to E3, N0 and N1. Once it
    // removes itself and the list closes up, N3 stands at 5 and the walk goes on with 6, passing
    // N3 over. The selective broadcast must reproduce this.
    for (int i = 0; i < scn->entities.count(); ++i) {
        Ov_Entity* e = scn->entities.at(i);
        // An entity's models hear the notice before the entity does, then follow the player and
        // last the scenario. This order is part of what the tests compare.
        e->models.notifyAll(code, &v);
        e->notify(code, &v);
    }
    if (Ov_Entity* p = scn->getPlayer())
        p->notify(code, &v);
    scn->notify(code, &v);
    v.clear();
}

TEST(EntityLifecycle, ABroadcastThatChangesTheListTellsWhomAWalkOfEveryPositionTells)
{
    using Change = void (*)(ChangingEntity&);
    // The rows change the list on both sides of the walk. A quiet entity behind the changing one
    // that gains a model must still be told in this broadcast, whereas one in front of it has been
    // passed and must not be, which shows as a component that heard 0 times.
    struct Row {
        const char* label;
        const char* classes;  // q quiet, t plain, c the changing one
        Change change;
    } rows[] = {
        {"removes itself", "tqctqt", [](ChangingEntity& e) { e.remove(); }},
        {"removes a quiet one before it", "tqctqt", [](ChangingEntity& e) { e.scenario->findEntity("N1")->remove(); }},
        {"removes a hearer before it", "tqctqt", [](ChangingEntity& e) { e.scenario->findEntity("N0")->remove(); }},
        {"removes the next hearer", "tqctqt", [](ChangingEntity& e) { e.scenario->findEntity("N3")->remove(); }},
        {"adds a hearer at the end", "tcqt", [](ChangingEntity& e) { addLateEntity<TestEntity>(e.scenario); }},
        {"makes a quiet one after it hear", "tcqt",
         [](ChangingEntity& e) { addHearingModel(e.scenario->findEntity("N2")); }},
        {"makes a quiet one before it hear", "qcqt",
         [](ChangingEntity& e) { addHearingModel(e.scenario->findEntity("N0")); }},
    };
    for (const Row& r : rows) {
        std::vector<std::string> runs[2];
        // Path 0 is the reference walk and path 1 the selective broadcast. Each gets a world of
        // its own because the change alters the list for good.
        for (int path = 0; path < 2; ++path) {
            World w;
            auto made = populate(w, r.classes);
            for (TestEntity* e : made)
                if (auto* c = dynamic_cast<ChangingEntity*>(e))
                    c->change = r.change;
            journal().clear();
            if (path == 0)
                broadcastToEveryPosition(127, made[0], &w.scenario);
            else
                Ov_Entity::broadcastCode(127, made[0], &w.scenario);
            runs[path] = notices(w, 127);
        }
        // Whole lists are compared, so a difference in order, a missing notice and a doubled one
        // all fail, as do component counts that differ.
        EXPECT_EQ(runs[1], runs[0]) << r.label;
    }
}

TEST(EntityLifecycle, ARemovalNoticeTellsWhomAWalkOfEveryPositionTells)
{
    using Change = void (*)(ChangingEntity&);
    struct Row {
        const char* label;
        const char* classes;  // see addEntity
        int about;            // the position of the entity removed
        Change change = nullptr;
        bool hearingModel = false;  // the removed one has a model that hears every code
    } rows[] = {
        {"amid others of its kind", "otoqoto", 2},
        {"first, before every hearer", "otqto", 0},
        {"last, after every hearer", "tqoto", 4},
        {"alone", "o", 0},
        {"a subclass that says nothing", "otOto", 2},
        {"a plain hearer", "otoqo", 1},
        {"its model hears every code", "otoqo", 2, nullptr, true},
        {"a hearer before it removes it", "tcoqot", 2,
         [](ChangingEntity& e) { e.scenario->findEntity("N2")->remove(); }},
        {"a hearer before it removes one before it", "otcoqt", 3,
         [](ChangingEntity& e) { e.scenario->findEntity("N0")->remove(); }},
        {"a hearer before it removes one after it", "tcoto", 2,
         [](ChangingEntity& e) { e.scenario->findEntity("N3")->remove(); }},
        {"a hearer after it removes it", "otocto", 2,
         [](ChangingEntity& e) { e.scenario->findEntity("N2")->remove(); }},
        {"a hearer before it makes it hear", "tcot", 2,
         [](ChangingEntity& e) { addHearingModel(e.scenario->findEntity("N2")); }},
        {"a hearer before it removes itself", "tocot", 3, [](ChangingEntity& e) { e.remove(); }},
    };
    for (const Row& r : rows) {
        std::vector<std::string> runs[2];
        // The count is made on the selective path alone. Starting at -1 makes the check below fail
        // if that part was not reached.
        int passedByCalls = -1;
        for (int path = 0; path < 2; ++path) {
            World w;
            auto made = populate(w, r.classes);
            for (TestEntity* e : made)
                if (auto* c = dynamic_cast<ChangingEntity*>(e))
                    c->change = r.change;
            if (r.hearingModel)
                addHearingModel(made[static_cast<size_t>(r.about)]);
            journal().clear();
            // The pointer is taken before the broadcast because a row's change may remove this
            // very entity while the notice about it is under way. It stays usable, since a removed
            // entity waits in the list's deferred entries before it is deleted.
            Ov_Entity* about = made[static_cast<size_t>(r.about)];
            if (path == 0)
                broadcastToEveryPosition(kNotifyRemoved, about, &w.scenario);
            else
                Ov_Entity::broadcastCode(kNotifyRemoved, about, &w.scenario);
            runs[path] = notices(w, kNotifyRemoved);
            if (path == 1) {
                passedByCalls = 0;
                // Exactly OwnRemovalEntity is counted, not its loud subclass, which hears every
                // removal. The entity the notice is about is left out as well, since it has to be
                // told. What remains must have been called zero times, and the counts show calls
                // that the journal does not.
                for (int i = 0; i < w.scenario.entities.count(); ++i)
                    if (auto* o = dynamic_cast<OwnRemovalEntity*>(w.scenario.entities.at(i));
                        o && o != about && typeid(*o) == typeid(OwnRemovalEntity))
                        passedByCalls += o->calls;
            }
        }
        EXPECT_EQ(runs[1], runs[0]) << r.label;
        EXPECT_EQ(passedByCalls, 0) << r.label << ": the removal of another is passed by";
    }
}

// ---- events delivered over a scenario's entities ----

// Entities that keep Ov_Entity's reception, with a hook of their own or without.
struct PlainEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
};
struct HookEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    void onEntityEvent(Ov_Event* e) override { journal().push_back(std::string(name()) + " hook " + e->name); }
};
// A hook that changes the list at the first event it hears.
struct ChangingHookEntity : HookEntity {
    using HookEntity::HookEntity;
    void onEntityEvent(Ov_Event* e) override
    {
        // The event is journalled before the change runs, so the line is there even when the
        // change takes this entity out of the list.
        HookEntity::onEntityEvent(e);
        if (change && !changed) {
            changed = true;
            change(*this);
        }
    }
    void (*change)(ChangingHookEntity&) = nullptr;
    bool changed = false;
};
// A model part that journals the events it takes; "Slow" parts say they take none.
struct EventPart : ScriptedComponent {
    // Code 64 belongs to the "Slow" part, the one given to 'q' entities in the event tests. Other
    // codes make a part that takes events.
    explicit EventPart(int code) : ScriptedComponent(code) { takesEvents = code != 64; }
    int handleEvent(int code, Ov_Event* e) override
    {
        // A call with code 0 leaves no line and does not look at the event. It just answers
        // whether the part takes events, so asking that question cannot disturb the journals being
        // compared.
        if (code)
            journal().push_back(std::string(entity->name()) + " part " + e->name);
        return takesEvents;
    }
};
struct EventPartModel : TestModel {
    using TestModel::TestModel;
    Ov_Component* newComponent(int code) override { return new EventPart(code); }
};
// A point waiting for "Hit": it journals what it is offered and keeps waiting.
struct WaitingPoint : Ov_Point {
    explicit WaitingPoint(const char* owner) : Ov_Point(kTypeEntryPoint, 1, 0, 0), owner(owner)
    {
        std::snprintf(rep.trigger.name, sizeof rep.trigger.name, "%s", "Hit");
        // The definition points into this same object, so a point must not be moved or copied once
        // built. That is why Points holds them by pointer instead of by value.
        definition = &rep;
    }
    int accepts(Ov_Event* e) override
    {
        journal().push_back(owner + " point " + e->name);
        return 0;
    }
    PointRep rep{0, 0, 2, nullptr};
    std::string owner;
};

// A model of entity e whose part takes events ("Plain") or not ("Slow").
static Ov_Base* addEventModel(Ov_Entity* e, const char* part)
{
    // This list is separate from the one in addHearingModel(), since it needs a "Slow" record too,
    // but it is shared over calls and worlds in the same way.
    static ModelList defs;
    if (!defs.find("Dynamic_Mdl")) {
        auto* def = new ModelRep("Dynamic_Mdl");
        def->addRecord(compDef("Plain", 1));
        def->addRecord(compDef("Slow", 1));
        defs.add(def);
    }
    return e->models.create("Dynamic_Mdl", part, 18, &defs, e->scenario, e);
}

// The world's waiting points, kept until after the world is gone.
using Points = std::vector<std::unique_ptr<WaitingPoint>>;

static void waitForHit(Ov_Entity* e, Points& points)
{
    // The entity is given the bare pointer while the Points vector owns the object, so the vector
    // must outlive the entity. Growing the vector moves the owning pointers and leaves the points
    // themselves in place.
    points.push_back(std::make_unique<WaitingPoint>(e->name()));
    e->waitEvent(points.back().get());
}

// Entities N0, N1, ... of the class letters, listed in a started scenario: p plain, h
// with a hook, c with a hook that changes the list, m (q) plain with a model part that
// takes events (takes none), w plain with a point waiting for "Hit", t the test class
// (its receiveEvent journals).
static std::vector<Ov_Entity*> populateForEvents(World& w, const char* classes, Points& points)
{
    runContext().modelClasses = kTestModels;
    // This factory makes models whose parts journal events, in place of the ones populate()
    // installs. It answers code 7 alone and gives null for the rest.
    runContext().newModel = [](int code) -> Ov_Model* { return code == 7 ? new EventPartModel(code) : nullptr; };
    w.scenario.activate(nullptr, nullptr);
    std::vector<Ov_Entity*> made;
    for (int i = 0; classes[i]; ++i) {
        const int id = 500 + i;
        auto* def = new EntRep(&w.def.scn, 14, ("N" + std::to_string(i)).c_str());
        def->id = id;
        def->place().setRuntimeCopy(1);
        const char c = classes[i];
        // Letters without a branch of their own, among them 'm', 'q' and 'w', make a PlainEntity.
        // What sets those three apart is added further down.
        Ov_Entity* e = c == 'h'   ? new HookEntity(id, kEntityType)
                       : c == 'c' ? new ChangingHookEntity(id, kEntityType)
                       : c == 't' ? static_cast<Ov_Entity*>(new TestEntity(id, kEntityType))
                                  : new PlainEntity(id, kEntityType);
        Ov_Entity::attachDefinition(e, def, &w.scenario);
        w.scenario.entities.add(e);
        // Parts and points are attached after the entity has been listed, so the list has to take
        // in that an entity it already holds may have become a receiver.
        if (c == 'm' || c == 'q')
            addEventModel(e, c == 'm' ? "Plain" : "Slow");
        if (c == 'w')
            waitForHit(e, points);
        made.push_back(e);
    }
    return made;
}

static void deliverHit(Ov_EntityList& list, int target, bool toEvery)
{
    auto* e = new Ov_Event("Hit", 0, nullptr, nullptr);
    if (toEvery)
        list.deliverEventToEvery(e, target);
    else
        list.deliverEvent(e, target);
    // The event is made here, so this function gives up its hold on it once the delivery is over.
    e->release();
}

TEST(EntityEvents, AnEventReachesWhatTheWholeWalkReachesAndPassesByTheRest)
{
    // More entities than the walk's index is ever asked for at once, every kind twice.
    const char* classes = "pmphqwtpppqpmhwtppppppppppppppppppppqpph";
    for (int target : {kScopeEntity, kScopeScenarioSelf, kScopeScenario}) {
        std::vector<std::string> runs[2];
        for (int path = 0; path < 2; ++path) {
            // Declared before the world and therefore destroyed after it, because the entities
            // keep bare pointers to their waiting points until the world is gone.
            Points points;
            World w;
            auto made = populateForEvents(w, classes, points);
            journal().clear();
            // The event is delivered twice on each path. The points refuse it and keep waiting, so
            // the second delivery must reach the same receivers again, this time with the list's
            // record of receivers already made.
            deliverHit(w.scenario.entities, target, path == 0);
            deliverHit(w.scenario.entities, target, path == 0);
            runs[path] = journal();
            if (path == 1) {
                std::vector<std::string> visited;
                // This looks at whom the selective walk visits, not just at who reacts. N4 and N10
                // have parts that take no events and are missing here, while E3 is visited
                // although, being inactive, it adds no line to the journal.
                for (const auto& h : w.scenario.entities.hearersOf(EntityListIndex::kEvents))
                    visited.push_back(h.entity->name());
                // E1 to E3 are the world's own, of the test class.
                EXPECT_EQ(visited, (std::vector<std::string>{"E1", "E2", "E3", "N1", "N3", "N5", "N6", "N12", "N13",
                                                             "N14", "N15", "N39"}))
                    << "the plain ones, and those whose parts take no events, are passed by";
            }
        }
        EXPECT_EQ(runs[1], runs[0]) << "target " << target;
        // The 11 are E1, E2, N1, N3, N5, N6, N12, N13, N14, N15 and N39. Twice that is 22, a fixed
        // number that keeps two equally empty journals from passing as equal.
        EXPECT_EQ(runs[1].size(), 22u) << "each of the 11 active receivers twice (E3 is inactive)";
    }
}

// An entity that lists itself while it is built, as a database's catalogue creator does,
// and a class over it with a hook of its own.
struct SelfListingEntity : Ov_Entity {
    SelfListingEntity(Ov_Scenario* scn, EntRep* def) : Ov_Entity(def->id, kEntityType)
    {
        // While this constructor runs, the object's dynamic type is still SelfListingEntity, so
        // virtual calls do not reach the overrides of a class derived from it. A list that judged
        // the entity at this moment would find no hook and would pass HookOverSelfListing by from
        // then on.
        Ov_Entity::attachDefinition(this, def, scn);
        scn->entities.add(this);
    }
};
struct HookOverSelfListing : SelfListingEntity {
    using SelfListingEntity::SelfListingEntity;
    void onEntityEvent(Ov_Event* e) override { journal().push_back(std::string(name()) + " hook " + e->name); }
};

TEST(EntityEvents, AnEntityListedWhileItIsBuiltIsJudgedByItsWholeClass)
{
    Points points;
    World w;
    populateForEvents(w, "php", points);
    deliverHit(w.scenario.entities, kScopeScenarioSelf, false);  // the answer for events exists
    auto* def = new EntRep(&w.def.scn, 14, "Built");
    def->id = 700;
    def->place().setRuntimeCopy(1);
    // The result is not kept because the constructor has already listed the entity, and marking
    // the definition as a run-time copy has the list delete it along with its entity.
    new HookOverSelfListing(&w.scenario, def);
    journal().clear();
    deliverHit(w.scenario.entities, kScopeScenarioSelf, false);
    // E3 is missing because it is inactive, and N0 and N2 because they are plain. "Built" comes
    // last since it was listed last.
    EXPECT_EQ(journal(), (std::vector<std::string>{"E1:Hit", "E2:Hit", "N1 hook Hit", "Built hook Hit"}));
}

TEST(EntityEvents, AnEventThatChangesTheListReachesWhomTheWholeWalkReaches)
{
    using Change = void (*)(ChangingHookEntity&);
    struct Row {
        const char* label;
        const char* classes;
        Change change;
    } rows[] = {
        {"removes itself", "hpchph", [](ChangingHookEntity& e) { e.remove(); }},
        {"removes a plain one before it", "hpchph",
         [](ChangingHookEntity& e) { e.scenario->findEntity("N1")->remove(); }},
        {"removes a receiver before it", "hpchph",
         [](ChangingHookEntity& e) { e.scenario->findEntity("N0")->remove(); }},
        {"removes the next receiver", "hpchph", [](ChangingHookEntity& e) { e.scenario->findEntity("N3")->remove(); }},
        {"adds a receiver at the end", "hcph", [](ChangingHookEntity& e) { addLateEntity<HookEntity>(e.scenario); }},
        {"makes a plain one after it wait for the event", "hcpph",
         [](ChangingHookEntity& e) {
             // The change receives nothing but the entity, so it cannot reach the test's own
             // Points. A static vector keeps the point alive beyond the world whose entity waits
             // with it. It keeps growing with every run of the row.
             static Points points;
             waitForHit(e.scenario->findEntity("N3"), points);
         }},
        {"makes a plain one before it wait for the event", "pcph",
         [](ChangingHookEntity& e) {
             static Points points;
             waitForHit(e.scenario->findEntity("N0"), points);
         }},
        {"gives a plain one after it a part that takes events", "hcpph",
         [](ChangingHookEntity& e) { addEventModel(e.scenario->findEntity("N2"), "Plain"); }},
    };
    for (const Row& r : rows) {
        std::vector<std::string> runs[2];
        for (int path = 0; path < 2; ++path) {
            Points points;
            World w;
            for (Ov_Entity* e : populateForEvents(w, r.classes, points))
                if (auto* c = dynamic_cast<ChangingHookEntity*>(e))
                    c->change = r.change;
            journal().clear();
            // The first delivery carries out the change in mid-walk. The second, for which the
            // changed flag bars another change, shows whether the list still finds the right
            // receivers afterwards.
            deliverHit(w.scenario.entities, kScopeScenarioSelf, path == 0);
            deliverHit(w.scenario.entities, kScopeScenarioSelf, path == 0);
            runs[path] = journal();
        }
        EXPECT_EQ(runs[1], runs[0]) << r.label;
    }
}

// ---- the user cycle over a scenario's entities ----

// A user cycle that journals and changes the list at its first call.
struct ChangingCycleEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    int userCycle() override
    {
        journal().push_back(std::string(name()) + " cycle");
        if (change && !changed) {
            changed = true;
            change(*this);
        }
        return 0;
    }
    void (*change)(ChangingCycleEntity&) = nullptr;
    bool changed = false;
};
// One listed while its base is built, as a database's catalogue creator lists it.
struct CycleOverSelfListing : SelfListingEntity {
    using SelfListingEntity::SelfListingEntity;
    int userCycle() override
    {
        journal().push_back(std::string(name()) + " cycle");
        return 0;
    }
};

// Every enabled entity's user cycle in list order, as the list walked them all.
static void everyUserCycle(Ov_EntityList& list)
{
    // Whether an entity is off is read when its turn comes, so one turned on by an earlier entity
    // in the same walk still runs in that walk. The row that does this to N2 needs the list's own
    // cycle to look equally late.
    for (int i = 0; i < list.count(); ++i)
        if (!list.at(i)->disabled)
            list.at(i)->userCycle();
}

TEST(EntityList, TheUserCycleReachesWhatTheWholeWalkReachesAndPassesByTheRest)
{
    using Change = void (*)(ChangingCycleEntity&);
    struct Row {
        const char* label;
        // p keeps the empty user cycle, c has one, d has one and is off, x makes the change
        const char* classes;
        Change change;
    } rows[] = {
        {"many, nothing changes", "pcppdppcpppppppppppppcppppppppppppppppc", nullptr},
        {"removes itself", "cpxcpc", [](ChangingCycleEntity& e) { e.remove(); }},
        {"removes a plain one before it", "cpxcpc",
         [](ChangingCycleEntity& e) { e.scenario->findEntity("N1")->remove(); }},
        {"removes a cycling one before it", "cpxcpc",
         [](ChangingCycleEntity& e) { e.scenario->findEntity("N0")->remove(); }},
        {"removes the next cycling one", "cpxcpc",
         [](ChangingCycleEntity& e) { e.scenario->findEntity("N3")->remove(); }},
        {"adds a cycling one at the end", "pxp",
         [](ChangingCycleEntity& e) { addLateEntity<ChangingCycleEntity>(e.scenario); }},
        {"adds a plain one at the end", "pxp", [](ChangingCycleEntity& e) { addLateEntity<PlainEntity>(e.scenario); }},
        {"lists one by its base's constructor", "xp",
         [](ChangingCycleEntity& e) {
             auto* def = new EntRep(e.scenario->definition, 14, "Built");
             def->id = 700;
             def->place().setRuntimeCopy(1);
             // The base constructor lists the entity before its own user cycle override is in
             // effect. The walk now under way and the next one must both run it nonetheless.
             new CycleOverSelfListing(e.scenario, def);
         }},
        {"turns on an entity that was off", "xpd",
         [](ChangingCycleEntity& e) { e.scenario->findEntity("N2")->disabled = 0; }},
    };
    for (const Row& r : rows) {
        std::vector<std::string> runs[2];
        for (int path = 0; path < 2; ++path) {
            World w;
            w.scenario.activate(nullptr, nullptr);
            for (int i = 0; r.classes[i]; ++i) {
                auto* def = new EntRep(&w.def.scn, 14, ("N" + std::to_string(i)).c_str());
                def->id = 500 + i;
                def->place().setRuntimeCopy(1);
                Ov_Entity* e = nullptr;
                if (r.classes[i] == 'p') {
                    e = new PlainEntity(def->id, kEntityType);
                } else {
                    auto* c = new ChangingCycleEntity(def->id, kEntityType);
                    // Just the 'x' entity gets the change. The 'c' and 'd' ones are of the same
                    // class and merely journal their cycles.
                    if (r.classes[i] == 'x')
                        c->change = r.change;
                    e = c;
                }
                Ov_Entity::attachDefinition(e, def, &w.scenario);
                w.scenario.entities.add(e);
                // The entity is turned off after it has been listed, so the list holds it while it
                // was enabled and has to check the state again at the walk.
                if (r.classes[i] == 'd')
                    e->disabled = 1;
            }
            journal().clear();
            for (int walk = 0; walk < 2; ++walk) {
                if (path == 0)
                    everyUserCycle(w.scenario.entities);
                else
                    w.scenario.entities.userCycle();
                // The marker separates the walks in the journal. Without it, a cycle that slipped
                // from the first walk into the second could leave the same sequence of lines.
                journal().push_back("walk ends");
            }
            runs[path] = journal();
            if (path == 1 && r.change == nullptr) {
                std::vector<std::string> names;
                // N4 is turned off and is still named here: having a user cycle is what makes an
                // entity a candidate, and whether it is enabled is checked in the walk. That keeps
                // turning an entity on or off from needing a new record of candidates.
                for (const auto& h : w.scenario.entities.hearersOf(EntityListIndex::kUserCycle))
                    names.push_back(h.entity->name());
                // E1 to E3 are the world's own, of the test class.
                EXPECT_EQ(names, (std::vector<std::string>{"E1", "E2", "E3", "N1", "N4", "N7", "N21", "N38"}))
                    << "the plain ones are passed by";
            }
        }
        EXPECT_EQ(runs[1], runs[0]) << r.label;
    }
}

TEST(EntityLifecycle, PlayerStopHideShowAndFreeze)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* player = static_cast<TestEntity*>(w.scenario.player);
    auto* e1 = w.entity("E1");
    e1->codes.clear();
    player->codes.clear();
    w.scenario.codes.clear();
    // Stopping the player stays its own affair: it hears 124 once, and neither E1 nor the scenario
    // hears anything.
    player->stop();
    EXPECT_EQ(player->codes, (std::vector<int>{124}));
    EXPECT_TRUE(e1->codes.empty());
    EXPECT_TRUE(w.scenario.codes.empty());

    // broadcastCode: entities in order, the player, last the scenario.
    journal().clear();
    Ov_Entity::broadcastCode(127, e1, &w.scenario);
    std::vector<std::string> order;
    // The whole journal is compared without picking out the notices, so a stray line of another
    // sort would fail as well.
    for (auto& l : journal())
        order.push_back(l);
    EXPECT_EQ(order,
              (std::vector<std::string>{"notify:E1:127", "notify:E2:127", "notify:E3:127", "notify:Player:127"}));
    EXPECT_EQ(w.scenario.codes.back(), 127);

    EXPECT_EQ(e1->poolRecord->active(), 1);
    e1->hide();
    EXPECT_EQ(e1->poolRecord->active(), 0);
    e1->show();
    EXPECT_EQ(e1->poolRecord->active(), 1);

    e1->freeze();
    int before = e1->userCycles;
    runContext().simTime = 3.5;
    // The deadline of 1.0 has passed at time 3.5, so freezing is the one thing that holds the
    // action back. The user cycle runs even while frozen. After unfreeze() the next cycle serves
    // the action, which hides the entity and empties the list.
    e1->timedActions.add(new Ov_Timer{e1, kTimedHide, 1.0f});
    EXPECT_EQ(e1->runCycle(3), 0);
    EXPECT_EQ(e1->userCycles, before + 1);
    EXPECT_EQ(e1->timedActions.count, 1) << "a frozen entity serves nothing";
    EXPECT_EQ(e1->lastCycleTime, 3.5);
    e1->unfreeze();
    e1->runCycle(3);
    EXPECT_EQ(e1->timedActions.count, 0);
    EXPECT_EQ(e1->disabled, 1);
}

TEST(EntityList, TimedRemovalAndDeferredDeletion)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    w.scenario.start();
    auto* copy = create(w, new TestEntity(w.scenario.findEntity("E1"), "Copy"));
    // The pool slot is noted while the copy is alive, so that the slot can be inspected once the
    // entity has left the list.
    int slot = copy->recordImage.runSlot();
    ASSERT_GE(slot, 0);
    w.runUntil(10.2);
    // Asked for at about 10.2, the 2.5 seconds end at about 12.7. Timed actions are served by
    // whole seconds, so the removal is expected with the first ticks of second 13, before 13.05.
    copy->removeAfter(2.5);
    ASSERT_EQ(copy->timedActions.count, 1);
    while (w.scenario.findEntity("Copy")) {
        // The limit turns a removal that does not come into a failure, where the loop would
        // otherwise run without end.
        ASSERT_LT(runContext().simTime, 14.0);
        w.runUntil(runContext().simTime + 0.001);
    }
    // The tick hands the time over as a float, whose whole second is the one served.
    EXPECT_EQ(static_cast<int>(static_cast<float>(runContext().simTime)), 13);
    EXPECT_LT(runContext().simTime, 13.0 + 1.5 / 30);
    EXPECT_EQ(w.ctl.slot(slot).spareByte2(), 1) << "the slot is freed at once";
    ASSERT_EQ(w.scenario.entities.deferred.count, 1);
    // Listed again and removed again before its deletion, it still waits once.
    w.scenario.entities.add(copy);
    w.scenario.entities.remove(copy);
    ASSERT_EQ(w.scenario.entities.deferred.count, 1);
    int deleted = w.ctl.deletedEntities;
    int cycles = 0;
    while (w.scenario.entities.deferred.count && cycles < 200) {
        // The same second is passed each time, so the wait before deletion has to be counted in
        // list cycles and not in time. Between 89 and 110 cycles are accepted, and the loop gives
        // up at 200.
        w.scenario.entities.cycle(13);
        ++cycles;
    }
    EXPECT_GE(cycles, 100 - 11);
    EXPECT_LE(cycles, 110);
    EXPECT_EQ(w.ctl.deletedEntities, deleted + 1);
}

TEST(EntityList, EndingMidWalkDoesNotSkipTheNext)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    // The cycle takes the ended entity out while it walks. E1 comes first, so removing it moves E2
    // into the position just served. A walk that then stepped on without regard to this would
    // leave E2 out for that tick, which the count below would show.
    e1->ended = 1;
    int before = e2->userCycles;
    w.scenario.entities.cycle(1);
    EXPECT_EQ(e2->userCycles, before + 1);
    EXPECT_EQ(w.scenario.findEntity("E1"), nullptr);
}

TEST(EntityList, AnEntityIsListedOnceThroughAddsRemovesAndOutsideWrites)
{
    // The pool is large enough for the eight entities made here on top of the world's own, so none
    // has to fall back on a private record.
    World w(64);
    w.scenario.activate(nullptr, nullptr);
    Ov_EntityList& list = w.scenario.entities;
    std::vector<TestEntity*> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(addEntity(w, 't', ("D" + std::to_string(i)).c_str(), 600 + i));
    Ov_Entity* takenOut = nullptr;
    struct Step {
        const char* label;
        void (*op)(World&, std::vector<TestEntity*>&, Ov_Entity*&);
    } steps[] = {
        {"as added", [](World&, std::vector<TestEntity*>&, Ov_Entity*&) {}},
        {"one removed", [](World&, std::vector<TestEntity*>& m, Ov_Entity*&) { m[2]->remove(); }},
        {"the last one removed", [](World&, std::vector<TestEntity*>& m, Ov_Entity*&) { m[7]->remove(); }},
        {"taken out by the table itself",
         [](World& w, std::vector<TestEntity*>&, Ov_Entity*& out) {
             out = w.scenario.entities.at(0);
             // This writes to the table underneath the list, so the list is not told. Whatever it
             // remembers about who is listed must still notice that the entity is gone, or the
             // next step could not add it again.
             w.scenario.entities.entities.removeAt(0, 0);
         }},
        {"the one taken out added again",
         [](World& w, std::vector<TestEntity*>&, Ov_Entity*& out) {
             const int before = w.scenario.entities.count();
             EXPECT_EQ(w.scenario.entities.add(out), before);
             EXPECT_EQ(w.scenario.entities.count(), before + 1);
         }},
        {"swapped by hand, as its writer says",
         [](World& w, std::vector<TestEntity*>&, Ov_Entity*&) {
             // A swap leaves the number of entries as it was, so it cannot be recognised by the
             // count. Code that reorders the table directly reports it with receiversChanged().
             w.scenario.entities.entities.swap(1, 4);
             w.scenario.entities.receiversChanged();
         }},
    };
    for (const Step& s : steps) {
        s.op(w, made, takenOut);
        // Every listed entity added again answers its place and is not listed twice.
        for (int i = 0; i < list.count(); ++i) {
            const int before = list.count();
            // Adding an entity that is already listed answers its present position and leaves the
            // count alone. After a swap or a removal, a remembered position that was not brought
            // up to date would show up here.
            EXPECT_EQ(list.add(list.at(i)), i) << s.label;
            EXPECT_EQ(list.count(), before) << s.label;
        }
        // The two removed entities can still be read, because the list is not cycled in this test
        // and they wait for deletion. Looking up their ids must give null even though the objects
        // exist.
        for (TestEntity* e : made)
            EXPECT_EQ(list.findById(e->id), list.entities.contains(e) ? e : nullptr) << s.label << " " << e->name();
    }
}

// A walk over a list that changed since the last one (removals, growth, outside writes,
// a part joining) ticks each listed entity and its parts once, and those not listed
// never: whatever a walk keeps from one walk to the next, by position or by entity, must
// follow the list.
TEST(EntityList, EachListedEntityTicksOnceAWalkWhateverTheListHeldBefore)
{
    World w(64);
    runContext().modelClasses = kTestModels;
    runContext().newModel = newTestModel;
    w.scenario.activate(nullptr, nullptr);
    Ov_EntityList& list = w.scenario.entities;
    list.deletionDelay = 1000;  // the removed stay to be counted
    std::vector<TestEntity*> made;
    std::vector<ScriptedComponent*> parts;
    const auto make = [&] {
        // Entity and part are stored under the same index, and the checks below rely on that
        // pairing. The check on the part leaves just this lambda when it fails, not the whole
        // test.
        const int k = static_cast<int>(made.size());
        TestEntity* e = addEntity(w, 't', ("W" + std::to_string(k)).c_str(), 700 + k);
        parts.push_back(addHearingModel(e));
        ASSERT_NE(parts.back(), nullptr);
        e->activate(nullptr, nullptr);
        made.push_back(e);
    };
    for (int i = 0; i < 12; ++i)
        make();
    const struct {
        const char* label;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"one in the middle removed", [&] { made[3]->remove(); }},
        {"the first removed", [&] { list.at(0)->remove(); }},
        {"a second model joins one", [&] { addHearingModel(made[6])->activate(nullptr, nullptr); }},
        {"two swapped by hand",
         [&] {
             list.entities.swap(1, 4);
             list.receiversChanged();
         }},
        {"the first taken out by the table and added at the end",
         [&] {
             Ov_Entity* out = list.at(0);
             list.entities.removeAt(0, 0);
             list.receiversChanged();
             list.add(out);
         }},
        {"many more made",
         [&] {
             for (int i = 0; i < 20; ++i)
                 make();
         }},
        {"all but three removed",
         [&] {
             // Removing the second entry again and again keeps the first entity and the last two.
             // The survivors thus end up at positions far from those they held in the walk before.
             while (list.count() > 3)
                 list.at(1)->remove();
         }},
    };
    int second = 0;
    for (const auto& step : steps) {
        step.change();
        std::vector<int> cycles, runs;
        for (size_t k = 0; k < made.size(); ++k) {
            cycles.push_back(made[k]->userCycles);
            runs.push_back(parts[k]->ran);
        }
        // The first walk after the change follows one over the list as it was, the second one
        // over the list as it is.
        for (int walk = 1; walk <= 2; ++walk) {
            runContext().simTime += 1.0 / 30;
            list.cycle(++second);
            for (size_t k = 0; k < made.size(); ++k) {
                // Being listed counts as 1 or 0 and is multiplied by the number of walks. After
                // the second walk a listed entity must show two more cycles than before the
                // change, and a removed one exactly its old count.
                const int listed = list.entities.contains(made[k]) ? 1 : 0;
                EXPECT_EQ(made[k]->userCycles, cycles[k] + walk * listed) << step.label << ", " << made[k]->name();
                EXPECT_EQ(parts[k]->ran, runs[k] + walk * listed) << step.label << ", " << made[k]->name();
            }
        }
    }
}

TEST(EntityList, FullPoolGivesPrivateRecordAndOneWarning)
{
    // The warning is given once per program run, so the run is a program of its own: a test of this
    // process that filled a pool before would have spent it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in a process of its own, where a failed expectation would not reach this test.
    // It therefore adds up its failures and reports them through the exit code and the error
    // stream. Two slots go to the template and E1, so E2 and E3 get private records, and E2's
    // still carries its id 12.
    EXPECT_EXIT(
        {
            int failures = 0;
            {
                World w(2);
                w.scenario.activate(nullptr, nullptr);  // template and E1 fill the pool
                auto* e2 = w.entity("E2");
                failures += e2->privateRecord != 1;
                failures += w.entity("E3")->privateRecord != 1;
                failures += e2->poolRecord->id() != 12;
                int warnings = 0;
                for (auto& m : w.ctl.messages)
                    warnings += m.rfind("Warning:Runtime Entity Pool too small! (> ", 0) == 0;
                failures += warnings != 1;
                // A second scenario that overflows its pool warns no more.
                World again(2);
                again.scenario.activate(nullptr, nullptr);
                for (auto& m : again.ctl.messages)
                    failures += m.rfind("Warning:Runtime Entity Pool too small! (> ", 0) == 0;
            }
            std::fprintf(stderr, "failures %d\n", failures);
            std::exit(failures == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "failures 0");
}

TEST(EntityList, StatesRoundTripByPositionAndById)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    // The process id in the name keeps test programs running side by side from writing to the same
    // file.
    std::string path = "/tmp/entity_states_" + std::to_string(getpid()) + ".bin";
    FILE* f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    w.entity("E1")->setPosition(1, 2, 3);
    // The position is copied into the pool record before saving, and the record's x is set to 99
    // afterwards. A later x of 1 can then have come from nowhere but the file.
    w.entity("E1")->writePositionToRecord();
    w.scenario.entities.writeStates(f);
    // A record after the end marker is never read.
    int32_t e1Id = 11;
    // The extra record carries E1's real id and a body of 0xFF bytes. Reading on past the end
    // marker would therefore spoil E1 visibly instead of going unnoticed.
    std::fwrite(&e1Id, 4, 1, f);
    std::vector<uint8_t> junk(EntPlacement::kSize, 0xFF);
    std::fwrite(junk.data(), 1, junk.size(), f);
    w.entity("E1")->poolRecord->setX(99);
    std::rewind(f);
    EXPECT_EQ(w.scenario.entities.loadStates(f), 1);
    EXPECT_EQ(w.entity("E1")->position.x, 1);
    // By id when the positions differ.
    std::rewind(f);
    // With the first two entries exchanged, the record at the first file position no longer
    // belongs to the entity at the first list position. Loading must then find E1 by its id to
    // bring its x back from 99 to 1.
    std::swap(w.scenario.entities.entities.items[0], w.scenario.entities.entities.items[1]);
    w.entity("E1")->poolRecord->setX(99);
    EXPECT_EQ(w.scenario.entities.loadStates(f), 1);
    EXPECT_EQ(w.entity("E1")->poolRecord->x(), 1);
    // An id the list does not hold.
    std::rewind(f);
    int32_t unknown = 4242;
    // The file begins with the id of the first record, and these four bytes replace it. The stream
    // is rewound once more afterwards because the C library requires repositioning between writing
    // and reading the same stream.
    std::fwrite(&unknown, 4, 1, f);
    std::rewind(f);
    EXPECT_EQ(w.scenario.entities.loadStates(f), 0);
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(EntitySnapshot, SavesLoadsAndRelinks)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    e1->members.add(e2);
    e2->leader = e1;
    Ov_Timer waiting{nullptr, 3, 4.5f};  // the time list holds timers it does not own
    e1->timeWait.add(&waiting);
    SnapshotStream s;
    e1->save(s);
    // The fresh entity has the id of E1 and is given the scenario by hand, since relink() needs it
    // to turn the stored ids back into entities. Until relink() has run, the members cannot be
    // relied on, so load() must come first.
    TestEntity fresh(11, kEntityType);
    fresh.scenario = &w.scenario;
    fresh.load(s);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(fresh.position.x, e1->position.x);
    EXPECT_EQ(fresh.codes.back(), kNotifyLoaded);
    fresh.relink();
    ASSERT_EQ(fresh.members.count, 1);
    EXPECT_EQ(fresh.members.items[0], e2);
    EXPECT_EQ(fresh.codes.back(), kNotifyRelinked);

    // Without a pool record: the 0 marker and no pool bytes.
    SnapshotStream a, b;
    e1->save(b);
    EntRecordView* pool = e1->poolRecord;
    e1->poolRecord = nullptr;
    e1->save(a);
    e1->poolRecord = pool;
    // Both streams hold the marker, so the difference of 92 bytes is the pool record alone. The
    // record is put back right after the second save because the world still uses E1.
    EXPECT_EQ(b.bytes.size() - a.bytes.size(), 92u);
}

TEST(EntityMotion, ForwardsToTheMotionComponent)
{
    MotionDouble dyn;
    TestEntity e(1, kEntityType);
    e.dyn = &dyn;
    // A speed of 36 given in unit 4 must reach the motion as 10, which is a division by 3.6, and
    // in a single call.
    e.setSpeed(36, 4);
    ASSERT_EQ(dyn.calls.size(), 1u);
    EXPECT_NEAR(dyn.speed, 10.0, 1e-4);
    // The plain difference between the direction -3.0 and the heading 3.0 is -6.0 rad. Taken the
    // short way round it becomes -6.0 + 6.283, about 0.283, so the turn goes across the half
    // circle instead of almost all the way back.
    dyn.heading = 3.0f;
    e.position = WCoord(0, 0, 0, 0);
    // Direction -3.0 rad: a point south-west-ish.
    WCoord p(std::sin(-3.0) * 100, std::cos(-3.0) * 100, 0, 0);
    EXPECT_NEAR(e.headingErrorTo(p), 0.283, 0.001);

    // Mode 0 steers towards the target, while mode 1 sets the heading at once. From the origin to
    // (50, 0) the direction is 1.570796, a quarter turn, since angles are measured from the y axis
    // towards x. Both modes place the entity and reset its altitude to 8.
    struct Row {
        int mode;
        std::vector<std::string> want;
    } rows[] = {
        {0, {"headingTo 50.000000", "pitchTo 50.000000", "resetAltitude 8.000000"}},
        {1, {"resetHeading 1.570796", "pitchTo 50.000000", "resetAltitude 8.000000"}},
    };
    for (auto& r : rows) {
        dyn.calls.clear();
        // placeAt() moves the entity, and the heading is taken from where it stood before. Without
        // going back to the origin, the second row would start on its own target.
        e.position = WCoord(0, 0, 0, 0);
        e.placeAt(WCoord(50, 0, 8, 0), r.mode);
        EXPECT_EQ(dyn.calls, r.want) << "mode " << r.mode;
        EXPECT_EQ(e.position.x, 50);
        EXPECT_EQ(e.position.z, 8);
    }
    float att[3] = {0.1f, 0.2f, 0.3f}, zero[3] = {0, 0, 0};
    e.storeAttitude(att);
    // An attitude of three zeros does not replace the one stored before, so the middle value stays
    // 0.2.
    e.storeAttitude(zero);
    EXPECT_FLOAT_EQ((*e.attitude)[1], 0.2f);
}

TEST(EntityMotion, CollisionCoarseAndFine)
{
    PtfBody body;
    body.length = 10;
    body.width = 2;
    body.height = 2;
    TestEntity a(1, kEntityType), b(2, kEntityType);
    a.body = &body;
    b.body = &body;
    // The fine test uses the bodies' extents, with the length of 10 lying along y. At 8 apart in y
    // the half lengths 5 + 5 overlap, while at 15 apart in x the half widths 1 + 1 do not. The
    // coarse test accepts that same 15. A height difference of 10 against bodies 2 high rules out
    // a hit even in the coarse mode.
    struct Row {
        const char* label;
        double bx, by, bz;
        int mode, want;
    } rows[] = {
        {"coarse near", 15, 0, 0, 1116, 1},
        {"coarse far", 25, 0, 0, 1116, 0},
        {"fine side by side, apart", 15, 0, 0, 0, 0},
        {"fine overlapping along north", 0, 8, 0, 0, 1},
        {"above", 0, 0, 10, 1116, 0},
    };
    for (auto& r : rows) {
        b.position = WCoord(r.bx, r.by, r.bz, 0);
        EXPECT_EQ(a.collidesWith(&b, r.mode), r.want) << r.label;
    }
    // An entity without a body cannot be hit, even though b still stands where the last row left
    // it.
    b.body = nullptr;
    EXPECT_EQ(a.collidesWith(&b, 1116), 0);
}

TEST(EntityLifecycle, NetworksViewerLinkAndRecorderHearOfEntities)
{
    NetworkDouble net;
    ViewerLinkDouble link;
    World w;
    runContext().network = &net;
    w.ctl.viewerLink = &link;
    w.ctl.recorderMode = 125;
    w.scenario.activate(nullptr, nullptr);
    // The two listeners are told different things: the viewer link hears of E3, the networks do
    // not. The networks' lines cover E1 and E2.
    EXPECT_EQ(link.lines, (std::vector<std::string>{"added Tank", "added E1", "added E2", "added E3"}));
    EXPECT_EQ(net.lines, (std::vector<std::string>{"_AddEntity E1 8", "_AddEntity E2 8"})) << "not the player";

    struct Row {
        const char* label;
        const char* entity;
        int code;
        std::vector<std::string> net, link, recorded;
    } rows[] = {
        {"code 5 keeps it known to the networks", "E1", 5, {"_RemoveEnt E1 8"}, {"removed E1"}, {"removal 11"}},
        {"code 2 makes them forget it", "E2", 2, {"forget E2", "_RemoveEnt E2 8"}, {"removed E2"}, {"removal 12"}},
    };
    // Code 5 and code 2 differ in one line: with 2 the networks are told to forget the entity
    // before its removal is announced. The viewer link and the recorder get the same kind of
    // notice for both codes.
    for (auto& r : rows) {
        net.lines.clear();
        link.lines.clear();
        w.ctl.recorded.clear();
        w.entity(r.entity)->deactivate(r.code);
        EXPECT_EQ(net.lines, r.net) << r.label;
        EXPECT_EQ(link.lines, r.link) << r.label;
        EXPECT_EQ(w.ctl.recorded, r.recorded) << r.label;
    }

    w.ctl.recorded.clear();
    // The refused renaming leaves no trace in the recorder, whose first line is the second
    // attempt. That one is recorded in identifier form, so "Zed 2" appears as "Zed_2".
    EXPECT_EQ(w.entity("E2")->rename("E1"), 0) << "a name in use is refused";
    EXPECT_EQ(w.entity("E2")->rename("Zed 2"), 1);
    create(w, new TestEntity(w.scenario.findEntity("E1"), WCoord(5, 6, 7, 0), "Copy"));
    create(w, new TestEntity("Tank", nullptr));
    EXPECT_EQ(w.ctl.recorded, (std::vector<std::string>{"rename 12 E2 Zed_2", "copy of E1 Copy at 5.000000",
                                                        "from Tank Entity Tank at 0.000000"}));
    // The scenario is ended while the listeners are still connected. The global run context is
    // then cleared, because it would otherwise keep pointing to a local object after the test.
    w.scenario.deactivate(2);
    runContext().network = nullptr;
    w.ctl.viewerLink = nullptr;
}

// The networks hold pointers to the entities they heard of: each must forget an entity once
// before it is deleted, also when it was hidden (a hidden entity's removal does nothing).
TEST(EntityLifecycle, NetworksForgetEachEntityOnceBeforeItsDeletion)
{
    struct Row {
        const char* label;
        void (*op)(World&);
        std::vector<std::string> forgotten;
    } rows[] = {
        {"removed", [](World& w) { w.entity("E1")->remove(); }, {"forget E1"}},
        {"hidden, then removed",
         [](World& w) {
             w.entity("E1")->hide();
             w.entity("E1")->remove();
         },
         {"forget E1"}},
        {"hidden, then shown and removed",
         [](World& w) {
             w.entity("E1")->hide();
             w.entity("E1")->show();
             w.entity("E1")->remove();
         },
         {"forget E1"}},
        {"hidden at the scenario's end", [](World& w) { w.entity("E2")->hide(); }, {"forget E2"}},
        {"the player hidden at the scenario's end", [](World& w) { w.scenario.player->hide(); }, {"forget Player"}},
    };
    for (auto& r : rows) {
        // The double lives outside the inner block so that it is still there while the world is
        // torn down and its entities are deleted.
        NetworkDouble net;
        {
            World w;
            runContext().network = &net;
            w.scenario.activate(nullptr, nullptr);
            r.op(w);
            // Ending the scenario covers the rows that merely hide an entity. For the rows that
            // have already removed it, this is where a second notice to forget it would appear.
            w.scenario.deactivate(2);
            std::vector<std::string> forgotten;
            // Other notices are ignored. The matching lines are gathered instead of merely looked
            // for, so that a repeated one makes the comparison fail as surely as a missing one.
            for (const std::string& line : net.lines)
                if (line == r.forgotten[0])
                    forgotten.push_back(line);
            EXPECT_EQ(forgotten, r.forgotten) << r.label;
        }
        runContext().network = nullptr;
    }
}

TEST(EntityMonitor, TracesOnlyTheFocusedEntityOfKind14AndFocusAsksOnce)
{
    MonitorDouble monitor;
    World w;
    runContext().monitor = &monitor;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* player = static_cast<TestEntity*>(w.scenario.player);
    runContext().focusedEntity = e1;
    struct Row {
        const char* label;
        int kind;
        void (*op)(World&);
        std::vector<std::string> want;
    } rows[] = {
        {"activation", 14, [](World& x) { x.entity("E1")->activate(nullptr, nullptr); }, {"6 Alpha/E1 1"}},
        {"another kind focused", 69, [](World& x) { x.entity("E1")->activate(nullptr, nullptr); }, {}},
        {"not the focused one", 14, [](World& x) { x.entity("E2")->activate(nullptr, nullptr); }, {}},
        {"the once-a-second pass",
         14,
         [](World& x) {
             // Both calls pass the same second, and one line is expected. The second call within
             // that second must not trace again.
             runContext().simTime = 1.2;
             x.entity("E1")->runCycle(1);
             x.entity("E1")->runCycle(1);
         },
         {"6 Alpha/E1 2"}},
        {"deactivation", 14, [](World& x) { x.entity("E1")->deactivate(2); }, {"6 Alpha/E1 -1"}},
    };
    for (auto& r : rows) {
        monitor.lines.clear();
        // The kind is set for each row while the focused entity stays E1. A trace needs both to
        // fit: the second row has the right entity with another kind, the third the right kind
        // with another entity.
        runContext().focusedKind = r.kind;
        r.op(w);
        EXPECT_EQ(monitor.lines, r.want) << r.label;
    }
    monitor.lines.clear();
    runContext().focusedEntity = player;
    player->trace(1);
    EXPECT_EQ(monitor.lines, (std::vector<std::string>{"11 Alpha/Player 1"}));

    EXPECT_EQ(player->isFocused(), 1);
    // The player already has the focus, so this call must ask for nothing. The single request
    // counted below comes from E2.
    player->focus();
    auto* e2 = w.entity("E2");
    e2->focus();
    ASSERT_EQ(w.ctl.focusAsks.size(), 1u) << "the focused entity does not ask again";
    EXPECT_EQ(w.ctl.focusAsks[0].first, e2);
    EXPECT_EQ(w.ctl.focusAsks[0].second, -1);
    runContext().monitor = nullptr;
    runContext().focusedEntity = nullptr;
}

TEST(EntityMotion, OpponentsAreEntitiesOfOpposedForces)
{
    // Forces 0 and 1 oppose each other, and 2 is neutral. Neutrality on either side, or a missing
    // status on either side, means no opponent.
    PtfStatus blue, red, neutral, blue2;
    blue.setForce(0);
    blue2.setForce(0);
    red.setForce(1);
    neutral.setForce(2);
    TestEntity a(1, kEntityType), b(2, kEntityType);
    struct Row {
        const char* label;
        PtfStatus *mine, *theirs;
        int want;
    } rows[] = {
        {"opposed", &blue, &red, 1},         {"same side", &blue, &blue2, 0},     {"other neutral", &blue, &neutral, 0},
        {"self neutral", &neutral, &red, 0}, {"no own status", nullptr, &red, 0}, {"other has none", &blue, nullptr, 0},
    };
    for (auto& r : rows) {
        a.status = r.mine;
        b.status = r.theirs;
        EXPECT_EQ(a.isOpponent(&b), r.want) << r.label;
    }
    EXPECT_EQ(a.isOpponent(nullptr), 0);
    TestEntity c(3, kEntityType), d(4, kEntityType);
    a.status = &blue;
    c.status = &blue2;
    d.status = &red;
    KArray<Ov_Entity> list;
    list.add(&c);
    list.add(&d);
    EXPECT_EQ(a.findOpponent(list), &d);
    d.status = &neutral;
    EXPECT_EQ(a.findOpponent(list), nullptr);
    // The two entities live on the stack, so the list lets go of them before the test ends.
    list.removeAll();
}

// A waiting point that prints one line.
// A waiting point owns its timer, as the run-time points do.
struct PointDouble : Ov_Base, Ov_Timer {
    explicit PointDouble(int id_) : Ov_Base(id_, 2) {}
    void notify(int, Ov_Value*) override {}
    // The line carries just the id, which is how the dump test below recognises the points in each
    // wait list.
    void print(FILE* f) override { std::fprintf(f, "    point %d\n", id); }
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return nullptr; }
    void relink() override {}
};

TEST(EntityDump, EveryWaitListWithItsEntriesToTheGivenFile)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    PointDouble p1(1), p2(2);
    e1->eventWait.add(&p1);
    e1->eventWait.add(&p2);
    // The timer belongs to p2, and the dump prints a timer through its owner. The time list
    // therefore shows "point 2" where the cycle list shows "point 1".
    e1->timeWait.add(new Ov_Timer{&p2, 0, 3.0f});
    e1->cycleWait.add(&p1);
    std::string path = "/tmp/entity_dump_" + std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "w+");
    ASSERT_NE(f, nullptr);
    e1->print(f);
    std::rewind(f);
    char buf[1024] = {};
    // One byte less than the buffer is read, so the zero it was filled with stays at the end.
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(std::string(buf, n), "*** Entity E1 (logk=0, know=0, modl=0, btree=0)\n"
                                   "  Event Wait List (2)\n    point 1\n    point 2\n"
                                   "  No Fact List\n"
                                   "  Time Wait List (1)\n    point 2\n"
                                   "  No Condition List\n"
                                   "  Cycle Wait List (1)\n    point 1\n");
    // The points are local objects, so their lists are emptied without deleting anything. The
    // timer came from new, hence the different call for the time list.
    e1->eventWait.removeAll();
    e1->cycleWait.removeAll();
    e1->timeWait.clear(1);
}

// A model class that also knows the state export.
inline const ClassEntry kExportComponents[] = {{1, 65, "Plain"}, {1, 77, "Export"}, {0, 0, ""}};
struct ExportingModel : TestModel {
    using TestModel::TestModel;
    // The table is returned without a length, so its last entry of zeros has to stay to mark the
    // end.
    const ClassEntry* componentClasses() override { return kExportComponents; }
};

TEST(EntityModels, RunWithTheEntityCycleAndLifeCycle)
{
    World w;
    runContext().modelClasses = kTestModels;
    runContext().newModel = [](int code) -> Ov_Model* { return code == 7 ? new ExportingModel(code) : nullptr; };
    ModelList defs;
    auto* def = new ModelRep("Dynamic_Mdl");
    def->addRecord(compDef("Plain", 1));
    def->addRecord(compDef("Export", 1));
    defs.add(def);
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* plain =
        static_cast<ScriptedComponent*>(e1->models.create("Dynamic_Mdl", "Plain", 18, &defs, &w.scenario, e1));
    auto* exporter =
        static_cast<ScriptedComponent*>(e1->models.create("Dynamic_Mdl", "Export", 18, &defs, &w.scenario, e1));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(exporter, nullptr);
    e1->activate(nullptr, nullptr);  // the full activation starts the models
    e1->start();
    auto tick = [&] {
        // A tick moves the tick counter and the time together and hands the entity the whole
        // second. Moving one without the other would not resemble a running scenario.
        ++runContext().tickCount;
        runContext().simTime += 1.0 / 30;
        e1->runCycle(static_cast<int>(runContext().simTime));
    };
    for (int i = 0; i < 5; ++i)
        tick();
    int ran = plain->ran;
    EXPECT_GT(ran, 0) << "the entity cycle runs its models";
    e1->freeze();
    // Freezing holds back the models, although the entity's own user cycle goes on in that state,
    // as the freeze test above shows.
    tick();
    EXPECT_EQ(plain->ran, ran) << "a frozen entity's models stand still";
    e1->unfreeze();

    plain->notified.clear();
    Ov_Entity::broadcastCode(127, e1, &w.scenario);
    EXPECT_EQ(std::count(plain->notified.begin(), plain->notified.end(), 127), 1) << "the broadcast reaches models";
    struct Row {
        const char* label;
        void (*op)(Ov_Entity*);
        int code;
    } rows[] = {
        {"pause", [](Ov_Entity* e) { e->pause(); }, 123},
        {"resume", [](Ov_Entity* e) { e->resume(); }, 135},
        {"stop", [](Ov_Entity* e) { e->stop(); }, 124},
    };
    for (auto& r : rows) {
        plain->notified.clear();
        r.op(e1);
        EXPECT_EQ(std::count(plain->notified.begin(), plain->notified.end(), r.code), 1) << r.label;
    }

    // Hiding publishes the hidden state once through the export, while it runs.
    e1->show();
    exporter->disabled = 0;
    int exported = exporter->ran;
    // No tick lies between the two counts, so the one extra run comes from hide() itself. A hidden
    // entity's models may not run again, so this is the moment for the export to pass on the
    // hidden state.
    e1->hide();
    EXPECT_EQ(exporter->ran, exported + 1);
    // The entity is shown again because hiding one that is already hidden would do nothing, and
    // the check on the stopped export would then prove nothing.
    e1->show();
    exporter->disabled = 1;
    e1->hide();
    EXPECT_EQ(exporter->ran, exported + 1) << "a stopped export stays quiet";
}

// An entity whose points collection answers by id and by timer.
struct PointedEntity : TestEntity {
    using TestEntity::TestEntity;
    Ov_Base* pointById(int wanted) override
    {
        for (auto* p : points)
            if (p->id == wanted)
                return p;
        return nullptr;
    }
    Ov_Base* pointForTimer(int kind, float wake) override
    {
        // The time is compared exactly, which works because a stored float comes back unchanged
        // from the snapshot. The first point answers for the match, so there must be at least one
        // point when a timer fits.
        return kind == claimKind && wake == claimWake ? points.front() : nullptr;
    }
    std::vector<Ov_Base*> points;
    int claimKind = 0;
    float claimWake = 0;
};

TEST(EntitySnapshot, WaitListsAndLeaderRelinkToTheFreshEntitysPoints)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    // The points come in pairs with equal ids: p5 and p6 wait at the saved entity, q5 and q6
    // belong to the fresh one. Relinking has to end at the q points, as the p points belong to the
    // old entity.
    PointDouble p5(5), p6(6), q5(5), q6(6);
    e1->eventWait.add(&p5);
    e1->factWait.add(&p6);
    e1->cycleWait.add(&p6);
    e1->timeWait.add(new Ov_Timer{&p5, 0, 4.5f});
    // This timer differs from the claim in both kind and time, so no point takes it over. The
    // first one, of kind 0 and time 4.5, is claimed and gets q5 as its owner.
    e1->timeWait.add(new Ov_Timer{&p6, 3, 7.0f});
    e2->leader = e1;
    SnapshotStream s1, s2;
    e1->save(s1);
    e2->save(s2);

    PointedEntity fresh(11, kEntityType);
    fresh.scenario = &w.scenario;
    fresh.points = {&q5, &q6};
    fresh.claimWake = 4.5f;
    fresh.load(s1);
    fresh.relink();
    auto ids = [](const KArray<Ov_Base>& l) {
        // Despite the name, the pointers are returned. Comparing ids could not tell q5 from p5.
        std::vector<Ov_Base*> out(l.items, l.items + l.count);
        return out;
    };
    EXPECT_EQ(ids(fresh.eventWait), (std::vector<Ov_Base*>{&q5}));
    EXPECT_EQ(ids(fresh.factWait), (std::vector<Ov_Base*>{&q6}));
    EXPECT_EQ(ids(fresh.cycleWait), (std::vector<Ov_Base*>{&q6}));
    EXPECT_EQ(fresh.conditionWait.count, 0);
    ASSERT_EQ(fresh.timeWait.count, 1) << "the timer no point claims is dropped";
    EXPECT_EQ(fresh.timeWait.items[0]->owner, &q5);
    EXPECT_EQ(fresh.timeWait.items[0]->deadline, 4.5f);

    // This entity has no points. It shows that the leader is found again through the scenario, and
    // so is E1 itself, not the fresh copy made above with the same id.
    PointedEntity fresh2(12, kEntityType);
    fresh2.scenario = &w.scenario;
    fresh2.load(s2);
    fresh2.relink();
    EXPECT_EQ(fresh2.leader, e1);
    fresh.eventWait.removeAll();
    fresh.factWait.removeAll();
    fresh.cycleWait.removeAll();
    e1->eventWait.removeAll();
    e1->factWait.removeAll();
    e1->cycleWait.removeAll();
    e1->timeWait.clear(1);
    fresh.timeWait.removeAll();
    e2->leader = nullptr;
}

// Units whose stored members name each other: hiding and showing one walks each once.
TEST(EntitySnapshot, MembersThatLoopAreWalkedOnce)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e1 = w.entity("E1");
    auto* e2 = w.entity("E2");
    e1->members.add(e2);
    e2->members.add(e1);
    // E1 is even a member of itself. Hiding and showing pass on to the members, so without
    // remembering who has been visited the walk would go round between E1 and E2 without end.
    e1->members.add(e1);
    EXPECT_EQ(e1->hide(), 1);
    EXPECT_EQ(e2->disabled, 1);
    EXPECT_EQ(e1->show(), 1);
    EXPECT_EQ(e2->disabled, 0);
    // The members are cleared so that the loop is gone before the world takes the entities down.
    e1->members.removeAll();
    e2->members.removeAll();
}

// A logic that records what it is told.
struct LogicDouble : EngineScope {
    LogicDouble() : EngineScope(7, 1) {}
    void dispatchEvent(Ov_Event*, int, Ov_Base*) override {}
    void dispatchFact(Ov_Fact*, int, Ov_Base*) override {}
    int takeGuiUserData() override { return 1; }
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    void print(FILE* f) override { std::fprintf(f, "    logic %d\n", id); }
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return nullptr; }
    void relink() override {}
    std::vector<int> codes;
};

TEST(EntityEngines, BroadcastAndDumpReachTheLogicsBeforeTheEntity)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* e2 = w.entity("E2");
    LogicDouble logic;
    e2->logics.add(&logic);
    journal().clear();
    Ov_Entity::broadcastCode(128, e2, &w.scenario);
    // Comparing the whole list of codes shows that the logic heard the broadcast exactly once and
    // nothing before it since it was added.
    EXPECT_EQ(logic.codes, std::vector<int>{128});

    std::string path = "/tmp/entity_engines_" + std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "w+");
    ASSERT_NE(f, nullptr);
    e2->print(f);
    std::rewind(f);
    char line[128] = {};
    // The header is read on its own because its counter must show the one logic. The remaining
    // lines are gathered and searched, so the check does not depend on where in the dump the logic
    // prints itself.
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "*** Entity E2 (logk=1, know=0, modl=0, btree=0)\n");
    std::string rest;
    while (std::fgets(line, sizeof line, f))
        rest += line;
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_NE(rest.find("    logic 7\n"), std::string::npos);
    // The logic is a local object, so it is taken out of the entity's engine list before the world
    // goes.
    static_cast<PlainEngineList&>(e2->logics.list()).engines.removeAll();
}
