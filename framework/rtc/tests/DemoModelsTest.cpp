/*
 * Runs the test database's models under the real model manager and reads the results as another
 * process would, from the bytes of the shared pool segment. Each test defines the models, makes
 * them on an entity by model and component name, activates them and advances the shared clock with
 * tick(). Motion models move the entity, Export writes it to the pool slot, and probe() reads that
 * slot back. The tests rely on this order, because the motion starts from the record image and
 * slot that SetUp prepares.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "RtFixture.h"
#include "rtc/RtEntityPool.h"

#include "dbmodel/ModelList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/ModelRep.h"
#include "DemoModels.h"
#include "RtDemoClasses.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"
#include "simobjects/WingDyn.h"

namespace {

constexpr float kEast = 1.5707963267948966f;

// A component of the name at the rate, unscaled and without random phase.
CompRep* part(const char* name, float rate)
{
    auto* def = new CompRep(0, 0, name);
    def->Root::setName(name);
    def->rate = rate;
    def->componentFlag = 0;
    def->randomPhase = 0;
    return def;
}

// The test database's two models, the motion models at a rate of baseCycles, with
// the entity's slot in the "ent" segment.
struct DemoDatabase : RtFixture {
    // The slot is bound before any model exists, so the view that the entity exports through is
    // ready at activation. The image's speed, heading and height are the starting values for the
    // motion.
    void SetUp() override
    {
        RtFixture::SetUp();
        resetRunContext();
        installDemoModels();
        ASSERT_EQ(pool.create(upd, 8), 1);
        upd.setPoolInUse(1);
        view.bindTo(pool.slot(0));
        entity.poolRecord = &view;
        entity.recordImage.setSpeed(10);
        entity.recordImage.setHeading(kEast);
        entity.recordImage.setZ(50);
    }
    void TearDown() override
    {
        // The models are deleted while the run context, the pool and the definitions are still
        // there.
        entity.models.deleteAll();
        resetRunContext();
        RtFixture::TearDown();
    }
    // The slot as a GUI probe sees it: the segment's bytes read from outside.
    std::vector<unsigned char> probe()
    {
        std::vector<unsigned char> rec(PoolEntityRecord::kSize);
        char path[64];
        std::snprintf(path, sizeof path, "/dev/shm/%d", pool.key());
        std::FILE* f = std::fopen(path, "rb");
        if (!f)
            return {};
        // Reading starts 12 bytes into the segment and takes exactly one record, the slot bound in
        // SetUp. A failed open, seek or short read gives an empty vector, which the tests' check
        // for 92 bytes reports.
        const bool ok = std::fseek(f, 12, SEEK_SET) == 0 && std::fread(rec.data(), 1, rec.size(), f) == rec.size();
        std::fclose(f);
        return ok ? rec : std::vector<unsigned char>{};
    }
    // Copies the value out, as a field may sit at an unaligned offset. A field that does not fit
    // in the record reads as zero instead of running past the end.
    template <class T>
    static T field(const std::vector<unsigned char>& rec, std::size_t at)
    {
        T v{};
        if (at + sizeof v <= rec.size())
            std::memcpy(&v, rec.data() + at, sizeof v);
        return v;
    }

    // Only the motion models take the given rate; Export stays at 1, so the slot is refreshed
    // every tick even when the motion runs on every third.
    void define(float baseCycles)
    {
        auto* dynamic = new ModelRep("Dynamic_Mdl");
        for (const char* name : {"LinearDyn", "NoDyn", "WingDyn"})
            dynamic->addRecord(part(name, baseCycles));
        defs.add(dynamic);
        auto* state = new ModelRep("State_Mdl");
        state->addRecord(part("Export", 1));
        // The status is a DModRep and not a CompRep, which is why the tests ask for it with kind
        // 40 in place of make()'s default 18.
        state->addRecord(new DModRep(0, 0, "PtfStatus"));
        defs.add(state);
    }
    Ov_Base* make(const char* model, const char* name, int kind = 18)
    {
        return entity.models.create(model, name, kind, &defs, nullptr, &entity);
    }
    // The count and the time move before any model runs, so all models of a tick see the same new
    // values. One tick is 1/30 s, and both entities are cycled with the same count.
    void tick()
    {
        ++runContext().tickCount;
        runContext().simTime += 1.0 / 30;
        entity.models.cycle(runContext().tickCount);
        if (other)
            other->models.cycle(runContext().tickCount);
    }

    RtEntityPool pool;
    EntRecordView view;
    DemoEntity entity{5};
    Ov_Entity* other = nullptr;  // a second entity that the ticks run too
    ModelList defs;
};

TEST_F(DemoDatabase, FactoriesMakeTheMotionModelsExporterAndStatusByClassCode)
{
    define(1);
    struct Row {
        const char* model;
        const char* name;
        int kind, code;
        const std::type_info& type;
    } rows[] = {{"Dynamic_Mdl", "LinearDyn", 18, 63, typeid(LinearDyn)},
                {"Dynamic_Mdl", "NoDyn", 18, 64, typeid(NoDyn)},
                {"Dynamic_Mdl", "WingDyn", 18, 66, typeid(WingDyn)},
                {"State_Mdl", "Export", 18, 77, typeid(Export)},
                {"State_Mdl", "PtfStatus", 40, 78, typeid(PtfStatus)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ov_Base* made = make(r.model, r.name, r.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->id, r.code);
        // Compares the exact run-time type, so an object of a derived class would not pass even
        // with the right code.
        EXPECT_EQ(typeid(*made), r.type);
        EXPECT_EQ(made->entity, &entity);
    }
    // Export is defined, but under State_Mdl: a component is found only within the model that is
    // named. An unknown class code gives null too.
    EXPECT_EQ(make("Dynamic_Mdl", "Export"), nullptr);
    EXPECT_EQ(demoNewModel(99), nullptr);
}

// A LinearDyn entity at 10 m/s due east, exported at every tick: the models' own
// rates and the manager's lastRun give the step, the pool slot follows.
TEST_F(DemoDatabase, LinearDynAndExportRunUnderTheModelManager)
{
    // At 10 m/s a tick covers 1/3 m, so three ticks give 1.0. At a rate of 3 the first run covers
    // one tick, 1/3 m, and the runs on ticks 4 and 7 cover three ticks each, 1 m apiece.
    struct Row {
        const char* name;
        float baseCycles;
        int ticks;
        double wantX;
    } rows[] = {{"every tick", 1, 3, 1.0},
                // Runs on ticks 1, 4 and 7; the first step counts from the activation.
                {"every third tick", 3, 7, 1.0 / 3 + 2.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts over: the models go before the definitions they were made from, then the
        // position returns to the origin. Its height is 0 here, so the 50 expected below comes
        // from the record image.
        entity.models.deleteAll();
        defs.deleteAll();
        entity.position = WCoord(0, 0, 0, 0);
        define(r.baseCycles);
        ASSERT_NE(make("Dynamic_Mdl", "LinearDyn"), nullptr);
        ASSERT_NE(make("State_Mdl", "Export"), nullptr);
        ASSERT_NE(make("State_Mdl", "PtfStatus", 40), nullptr);
        BasicDyn* dyn = entity.getDyn();
        ASSERT_NE(dyn, nullptr);
        ASSERT_NE(entity.getStatus(), nullptr);
        entity.models.activateAll(nullptr, nullptr);
        EXPECT_EQ(static_cast<LinearDyn*>(dyn)->speedCtrl.period, r.baseCycles);
        dyn->resetSpeed(10);
        dyn->resetHeading(1.5707963267948966);
        for (int i = 0; i < r.ticks; ++i)
            tick();
        EXPECT_NEAR(entity.position.x, r.wantX, 1e-9);
        EXPECT_NEAR(entity.position.y, 0.0, 1e-12);
        EXPECT_EQ(entity.position.z, 50.0);
        const std::vector<unsigned char> rec = probe();
        ASSERT_EQ(rec.size(), 92u);
        EXPECT_NEAR(field<double>(rec, PoolEntityRecord::kX), r.wantX, 1e-9);
        EXPECT_FLOAT_EQ(field<float>(rec, PoolEntityRecord::kSpeed), 10);
        // A heading of pi/2 is 90 degrees, stored in tenths as 900. Health 100 and type 1 are the
        // status model's own values, as this test sets neither.
        EXPECT_EQ(field<int16_t>(rec, PoolEntityRecord::kCmdHeading), 900);
        EXPECT_EQ(rec[PoolEntityRecord::kStatus], 100);
        EXPECT_EQ(rec[PoolEntityRecord::kStatus + 2], 1);
    }
}

// Commands and status as the GUI reads them: the command fields in tenths
// (degrees for the heading, truncated), the status bytes 12-16.
TEST_F(DemoDatabase, ProbeReadsCommandsAndStatusFromTheEntSegment)
{
    define(1);
    ASSERT_NE(make("Dynamic_Mdl", "LinearDyn"), nullptr);
    ASSERT_NE(make("State_Mdl", "Export"), nullptr);
    ASSERT_NE(make("State_Mdl", "PtfStatus", 40), nullptr);
    entity.models.activateAll(nullptr, nullptr);
    entity.getDyn()->setHeading(1.0);
    entity.getDyn()->setSpeed(12.34);
    entity.getDyn()->setAltitude(123.45);
    PtfStatus* status = entity.getStatus();
    status->category = 4;
    status->type = 3;
    status->setForce(1);
    status->setDamage(2, 17);
    tick();
    const std::vector<unsigned char> rec = probe();
    ASSERT_EQ(rec.size(), 92u);
    // One radian is 57.2958 degrees, or 572.958 tenths, cut to 572. In the same way 12.34 becomes
    // 123 and 123.45 becomes 1234.
    EXPECT_EQ(field<int16_t>(rec, PoolEntityRecord::kCmdHeading), 572);
    EXPECT_EQ(field<int16_t>(rec, PoolEntityRecord::kCmdSpeed), 123);
    EXPECT_EQ(field<int32_t>(rec, PoolEntityRecord::kCmdAltitude), 1234);
    const unsigned char want[5] = {17, 2, 3, 4, 1};  // health, damage, type, category, force
    EXPECT_EQ(std::memcmp(rec.data() + PoolEntityRecord::kStatus, want, 5), 0);
    EXPECT_EQ(rec[PoolEntityRecord::kActive], 1);
}

// The scenario terrain's altitude callback: a plateau whose height the test moves.
float plateau(void* context, const WCoord&, double) { return *static_cast<float*>(context); }

// Keeps a copy of each event's name, so the list stays readable after the events are released.
// Nothing is passed on to DemoEntity's own handling.
struct WatchedEntity : DemoEntity {
    using DemoEntity::DemoEntity;
    void receiveEvent(Ov_Event* e, int) override { events.emplace_back(e->name); }
    int count(const char* name) const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == name;
        return n;
    }
    std::vector<std::string> events;
};

// A grounded WingDyn entity of a scenario takes off over the scenario's terrain,
// then hits rising ground too fast: one "_Crashed", and the status the GUI reads dies.
TEST_F(DemoDatabase, WingDynTakesOffAndCrashesOverTheScenarioTerrain)
{
    // The terrain callback reads this variable through its address, so assigning to it later moves
    // the ground for the next query. It is declared before the scenario and so outlives it.
    float ground = 40;
    Ov_Scenario scenario(29);
    scenario.terrain.setAltitudeCallback(plateau, &ground);
    WatchedEntity plane(6);
    plane.scenario = &scenario;
    plane.poolRecord = &view;
    plane.recordImage.setZ(40);
    plane.position = WCoord(0, 0, 40, 0);
    // The slot says the plane is on the ground before the models are activated, and the motion
    // model then comes up in state 1.
    view.setOnGround(1);
    define(1);
    ASSERT_NE(plane.models.create("Dynamic_Mdl", "WingDyn", 18, &defs, nullptr, &plane), nullptr);
    ASSERT_NE(plane.models.create("State_Mdl", "Export", 18, &defs, nullptr, &plane), nullptr);
    ASSERT_NE(plane.models.create("State_Mdl", "PtfStatus", 40, &defs, nullptr, &plane), nullptr);
    plane.models.activateAll(nullptr, nullptr);
    other = &plane;
    auto* wing = static_cast<WingDyn*>(plane.getDyn());
    ASSERT_EQ(wing->state, 1);
    wing->groundCheck = 0;
    wing->setSpeed(80);
    // The limit of 20000 ticks, about 667 s of simulated time, turns a plane that never lifts off
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20000 && wing->state == 1; ++i)
        tick();
    ASSERT_EQ(wing->state, 0);
    EXPECT_EQ(wing->mode, 0);
    EXPECT_NEAR(wing->getAltitudeTarget(), 457.2, 1e-9);
    EXPECT_GT(plane.position.z, 40 + 152.4);
    EXPECT_EQ(probe()[PoolEntityRecord::kOnGround], 0);

    wing->groundCheck = 1;
    wing->setSpeed(wing->getSpeed());
    // Puts the terrain 5 m above the plane at once. The 60 ticks that follow are 2 s, enough to
    // show that the crash is reported once and not again on each tick.
    ground = static_cast<float>(plane.position.z + 5);
    for (int i = 0; i < 60; ++i)
        tick();
    EXPECT_EQ(plane.count("_Crashed"), 1);
    EXPECT_EQ(plane.count("_Landed"), 0);
    EXPECT_EQ(plane.getStatus()->getDamage(), 3);
    EXPECT_LE(plane.getStatus()->getHealth(), 4);
    EXPECT_EQ(probe()[PoolEntityRecord::kStatus + 1], 3);
    // The plane is a local of this test, so the fixture's pointer to it is cleared before it goes,
    // and its models are deleted while the scenario still exists.
    other = nullptr;
    plane.models.deleteAll();
}

}  // namespace
