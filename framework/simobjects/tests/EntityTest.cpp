#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "EntityDoubles.h"
#include "simobjects/SnapshotStream.h"

// Run-time creation as the generated creators do it: construct, bind, list.
static TestEntity* create(World& w, TestEntity* e)
{
    if (!e->definition)
        return e;
    Ov_Entity::attachDefinition(e, e->definition, &w.scenario);
    w.scenario.entities.add(e);
    return e;
}

TEST(EntityCreation, NamesSourcesAndBaseIdsOfRunTimeCopies)
{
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
    for (auto& r : rows) {
        WCoord at(5, 6, 7, 0);
        TestEntity* e = nullptr;
        if (r.fromBase)
            e = r.withPosition ? new TestEntity(e2, at, r.wanted) : new TestEntity(e2, r.wanted);
        else
            e = r.withPosition ? new TestEntity("Tank", at, r.wanted) : new TestEntity("Tank", r.wanted);
        create(w, e);
        ASSERT_NE(e->definition, nullptr) << r.label;
        if (!r.wanted)
            EXPECT_EQ(w.scenario.findEntity(e->name()), e) << r.label << " is the only one of its name";
        else
            EXPECT_STREQ(e->name(), r.wantName) << r.label;
        EXPECT_EQ(e->definition->place().runtimeCopy(), 1) << r.label;
        EXPECT_EQ(e->type, kEntityType) << r.label;
        if (r.fromBase) {
            EXPECT_EQ(e->definition->place().sourceId(), e2->id) << r.label;
            EXPECT_EQ(e->baseId, e2->id) << r.label;
        } else {
            EXPECT_EQ(e->baseId, 21) << r.label;
        }
    }
    // A copy of a copy keeps the first base.
    Ov_Entity* copy = w.scenario.findEntity("Tank9");
    auto* copy2 = create(w, new TestEntity(copy, "Deep"));
    EXPECT_EQ(copy2->baseId, e2->id);
    EXPECT_EQ(copy2->definition->place().sourceId(), copy->id);

    struct Bad {
        const char* label;
        TestEntity* e;
        const char* message;
    } bad[] = {
        {"null base", new TestEntity(static_cast<Ov_Entity*>(nullptr), "X"), "Warning:NULL base for new Entity(X)!\n"},
        {"unknown catalogue", new TestEntity("Nope", nullptr), "Warning:Cannot find catalog <Nope> for new Entity()!\n"},
    };
    for (auto& b : bad) {
        EXPECT_EQ(b.e->definition, nullptr) << b.label;
        EXPECT_NE(std::find(w.ctl.messages.begin(), w.ctl.messages.end(), b.message), w.ctl.messages.end()) << b.label;
        delete b.e;
    }
}

TEST(EntityLifecycle, NotificationOrders)
{
    World w;
    auto* def = w.def.scn.entities.items[0];
    auto* e = new TestEntity(def->id, kEntityType);
    Ov_Entity::attachDefinition(e, def, &w.scenario);
    w.scenario.entities.add(e);
    e->activate(nullptr, nullptr);
    EXPECT_EQ(e->codes, (std::vector<int>{111}));  // first activation: no reset
    e->codes.clear();
    e->activate(nullptr, nullptr);
    EXPECT_EQ(e->codes, (std::vector<int>{114}));  // the second resets (enter)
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

TEST(EntityLifecycle, PlayerStopHideShowAndFreeze)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    auto* player = static_cast<TestEntity*>(w.scenario.player);
    auto* e1 = w.entity("E1");
    e1->codes.clear();
    player->codes.clear();
    w.scenario.codes.clear();
    player->stop();
    EXPECT_EQ(player->codes, (std::vector<int>{124}));
    EXPECT_TRUE(e1->codes.empty());
    EXPECT_TRUE(w.scenario.codes.empty());

    // broadcastCode: entities in order, the player, last the scenario.
    journal().clear();
    Ov_Entity::broadcastCode(127, e1, &w.scenario);
    std::vector<std::string> order;
    for (auto& l : journal())
        order.push_back(l);
    EXPECT_EQ(order, (std::vector<std::string>{"notify:E1:127", "notify:E2:127", "notify:E3:127", "notify:Player:127"}));
    EXPECT_EQ(w.scenario.codes.back(), 127);

    EXPECT_EQ(e1->poolRecord->active(), 1);
    e1->hide();
    EXPECT_EQ(e1->poolRecord->active(), 0);
    e1->show();
    EXPECT_EQ(e1->poolRecord->active(), 1);

    e1->freeze();
    int before = e1->userCycles;
    runContext().simTime = 3.5;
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
    int slot = copy->recordImage.runSlot();
    ASSERT_GE(slot, 0);
    w.runUntil(10.2);
    copy->removeAfter(2.5);
    ASSERT_EQ(copy->timedActions.count, 1);
    while (w.scenario.findEntity("Copy")) {
        ASSERT_LT(runContext().simTime, 14.0);
        w.runUntil(runContext().simTime + 0.001);
    }
    // The tick hands the time over as a float, whose whole second is the one served.
    EXPECT_EQ(static_cast<int>(static_cast<float>(runContext().simTime)), 13);
    EXPECT_LT(runContext().simTime, 13.0 + 1.5 / 30);
    EXPECT_EQ(w.ctl.slot(slot).spareByte2(), 1) << "the slot is freed at once";
    ASSERT_EQ(w.scenario.entities.deferred.count, 1);
    int deleted = w.ctl.deletedEntities;
    int cycles = 0;
    while (w.scenario.entities.deferred.count && cycles < 200) {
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
    e1->ended = 1;
    int before = e2->userCycles;
    w.scenario.entities.cycle(1);
    EXPECT_EQ(e2->userCycles, before + 1);
    EXPECT_EQ(w.scenario.findEntity("E1"), nullptr);
}

TEST(EntityList, FullPoolGivesPrivateRecordAndOneWarning)
{
    World w(2);
    w.scenario.activate(nullptr, nullptr);  // template and E1 fill the pool
    auto* e2 = w.entity("E2");
    EXPECT_EQ(e2->privateRecord, 1);
    EXPECT_EQ(w.entity("E3")->privateRecord, 1);
    int warnings = 0;
    for (auto& m : w.ctl.messages)
        warnings += m.rfind("Warning:Runtime Entity Pool too small! (> ", 0) == 0;
    EXPECT_EQ(warnings, 1) << "once per program run";
    EXPECT_EQ(e2->poolRecord->id(), 12);
}

TEST(EntityList, StatesRoundTripByPositionAndById)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    std::string path = "/tmp/entity_states_" + std::to_string(getpid()) + ".bin";
    FILE* f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    w.entity("E1")->setPosition(1, 2, 3);
    w.entity("E1")->writePositionToRecord();
    w.scenario.entities.writeStates(f);
    w.entity("E1")->poolRecord->setX(99);
    std::rewind(f);
    EXPECT_EQ(w.scenario.entities.loadStates(f), 1);
    EXPECT_EQ(w.entity("E1")->position.x, 1);
    // By id when the positions differ.
    std::rewind(f);
    std::swap(w.scenario.entities.entities.items[0], w.scenario.entities.entities.items[1]);
    w.entity("E1")->poolRecord->setX(99);
    EXPECT_EQ(w.scenario.entities.loadStates(f), 1);
    EXPECT_EQ(w.entity("E1")->poolRecord->x(), 1);
    // An id the list does not hold.
    std::rewind(f);
    int32_t unknown = 4242;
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
    EXPECT_EQ(b.bytes.size() - a.bytes.size(), 92u);
}

TEST(EntityMotion, ForwardsToTheMotionComponent)
{
    MotionDouble dyn;
    TestEntity e(1, kEntityType);
    e.dyn = &dyn;
    e.setSpeed(36, 4);
    ASSERT_EQ(dyn.calls.size(), 1u);
    EXPECT_NEAR(dyn.speed, 10.0, 1e-4);
    dyn.heading = 3.0f;
    e.position = WCoord(0, 0, 0, 0);
    // Direction -3.0 rad: a point south-west-ish.
    WCoord p(std::sin(-3.0) * 100, std::cos(-3.0) * 100, 0, 0);
    EXPECT_NEAR(e.headingErrorTo(p), 0.283, 0.001);

    struct Row {
        int mode;
        std::vector<std::string> want;
    } rows[] = {
        {0, {"headingTo 50.000000", "pitchTo 50.000000", "resetAltitude 8.000000"}},
        {1, {"resetHeading 1.570796", "pitchTo 50.000000", "resetAltitude 8.000000"}},
    };
    for (auto& r : rows) {
        dyn.calls.clear();
        e.position = WCoord(0, 0, 0, 0);
        e.placeAt(WCoord(50, 0, 8, 0), r.mode);
        EXPECT_EQ(dyn.calls, r.want) << "mode " << r.mode;
        EXPECT_EQ(e.position.x, 50);
        EXPECT_EQ(e.position.z, 8);
    }
    float att[3] = {0.1f, 0.2f, 0.3f}, zero[3] = {0, 0, 0};
    e.storeAttitude(att);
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
    b.body = nullptr;
    EXPECT_EQ(a.collidesWith(&b, 1116), 0);
}
