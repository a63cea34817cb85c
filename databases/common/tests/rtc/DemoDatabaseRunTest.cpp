// The test database run by the controller in step mode: Truck of "Alpha" makes its
// models from rtdemo.rt and moves, and its waiting points fire in the cycle their
// trigger names.
#include "rtc/tests/ControllerFixture.h"

#include "DemoModels.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "RtDemoTriggers.h"
#include "rtc/RtEntityPool.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/PtfStatus.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

class DemoDatabaseRun : public ControllerTest {
protected:
    static constexpr double kDt = 1.0 / 30;
    Ov_RTC& started() { return startedInSteps(); }
    static DemoEntity* truck(Ov_RTC& r)
    {
        Ov_Scenario* scn = r.currentScenario;
        return scn ? dynamic_cast<DemoEntity*>(scn->findEntity("Truck")) : nullptr;
    }
    static Ov_Behavior* behaviour(Ov_Entity& e, const char* name) { return e.behaviors.find(15, name); }
    static Ov_Point* point(Ov_Entity& e, const char* behaviourName)
    {
        for (const PointEntry* p = kTruckPoints; p->valid; ++p)
            if (std::strcmp(p->name, behaviourName) == 0)
                return pointsFindById(e.points, p->id);
        return nullptr;
    }
};

// The fixture is what the database writer makes: it loads without a message and
// saves back byte for byte.
TEST_F(DemoDatabaseRun, FixtureIsInTheWritersOwnFormat)
{
    installDatabase();
    Database db;
    struct Counter {
        int* previous;
        ~Counter() { idSetCounter(previous); }
    } counter{idSetCounter(&db.idCounter)};
    ::testing::internal::CaptureStdout();
    const int loaded = db.loadRt((dir + "/rt").c_str(), "rtdemo");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(db.models.count(), 2);
    // The generated point table names Truck's references and entry points by their ids.
    EntRep* truckDef = nullptr;
    for (int i = 0; i < db.scenarios.count; ++i)
        for (int k = 0; k < db.scenarios.items[i]->entities.count; ++k)
            if (std::strcmp(db.scenarios.items[i]->entities.items[k]->name, "Truck") == 0)
                truckDef = db.scenarios.items[i]->entities.items[k];
    ASSERT_NE(truckDef, nullptr);
    EXPECT_EQ(truckDef->slct_modl.count, 3);
    int rows = 0;
    for (const PointEntry* p = kTruckPoints; p->valid; ++p, ++rows) {
        SCOPED_TRACE(p->name);
        BaseObj* ref = truckDef->findBehavior(p->kind, p->name, nullptr, nullptr);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->id, p->definitionId);
        ASSERT_NE(ref->getPoint(2), nullptr);
        EXPECT_EQ(ref->getPoint(2)->id, p->id);
        EXPECT_STREQ(static_cast<PointRep*>(ref->getPoint(2))->trigger.name, kDemoTriggers[rows].names);
    }
    EXPECT_EQ(rows, truckDef->slct_logk.count);
    osMakeDirs((dir + "/out").c_str());
    ASSERT_EQ(db.saveRt((dir + "/out").c_str(), "rtdemo"), 1);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string original = bytes(dir + "/rt/rtdemo.rt");
    EXPECT_FALSE(original.empty());
    EXPECT_TRUE(bytes(dir + "/out/rtdemo.rt") == original);
}

TEST_F(DemoDatabaseRun, TruckMakesItsModelsFromTheDatabaseAndMoves)
{
    Ov_RTC& r = started();
    DemoEntity* t = truck(r);
    ASSERT_NE(t, nullptr);
    BasicDyn* dyn = t->getDyn();
    ASSERT_NE(dynamic_cast<LinearDyn*>(dyn), nullptr);
    ASSERT_NE(t->getStatus(), nullptr);
    bool exporter = false;
    for (int i = 0; i < t->models.models.count; ++i)
        for (int k = 0; k < t->models.models.items[i]->components.all.count; ++k)
            exporter = exporter || dynamic_cast<Export*>(t->models.models.items[i]->components.all.items[k]);
    EXPECT_TRUE(exporter);
    // The other entities of the database have no model definitions.
    ASSERT_NE(r.currentScenario->findEntity("Scout"), nullptr);
    EXPECT_EQ(r.currentScenario->findEntity("Scout")->models.models.count, 0);

    dyn->resetSpeed(10);
    dyn->resetHeading(1.5707963267948966);  // due east: x grows, y stays
    EXPECT_EQ(r.step(kDt), 4);
    const double x0 = t->position.x, y0 = t->position.y;
    const int ticks = 9;
    for (int i = 0; i < ticks; ++i)
        EXPECT_EQ(r.step(kDt), 4);
    EXPECT_NEAR(t->position.x - x0, ticks * 10 * kDt, 1e-6);
    EXPECT_NEAR(t->position.y, y0, 1e-9);
    // The exporter writes the slot the GUI reads (the template first, then by name).
    const unsigned char* slot = r.pool.slot(3);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(shm::load<std::int32_t>(slot, PoolEntityRecord::kId), kTruckId);
    EXPECT_NEAR(shm::load<double>(slot, PoolEntityRecord::kX), t->position.x, 1e-9);
    EXPECT_FLOAT_EQ(shm::load<float>(slot, PoolEntityRecord::kSpeed), 10);
}

// Every point of Truck is armed by the first run; each row names the cycle, counted
// from the first step of the run, in which its behaviour starts. The drive raises
// what the waits need before the step of that number.
TEST_F(DemoDatabaseRun, TruckPointsFireInTheCycleOfTheirTrigger)
{
    Ov_RTC& r = started();
    DemoEntity* t = truck(r);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->points.count, 9);
    struct Row {
        const char* behaviour;
        int first, last;
    } rows[] = {{"EveryCycle", 1, 1}, {"AfterTen", 300, 300}, {"AtTen", 300, 300},
                {"Counted", 25, 25},  {"Uniform", 150, 450},  {"OnAB", 7, 7},
                {"OnAny", 4, 4},      {"OnFact", 9, 9},       {"OnCondition", 11, 11}};
    std::map<std::string, int> fired;
    const std::map<int, std::function<void()>> drive = {
        // "*" took the run's "_Start" in the first cycle; armed again, it takes the next event.
        {2,
         [&] {
             EXPECT_EQ(fired["OnAny"], 1);
             fired.erase("OnAny");
             behaviour(*t, "OnAny")->active = 0;
             point(*t, "OnAny")->activate(nullptr, t);
         }},
        {4, [&] { t->raiseEvent("Anything", 0, nullptr, 6); }},
        // Refused by the point class while the entity holds its points: still waiting.
        {5,
         [&] {
             t->holdPoints = 1;
             t->raiseEvent("a", 0, nullptr, 6);
         }},
        {6, [&] { t->holdPoints = 0; }},
        {7, [&] { t->raiseEvent("b", 0, nullptr, 6); }},
        {9, [&] { t->receiveFact(new Ov_Fact("Alarm", 0, nullptr), 6); }},
        {11, [&] { t->ready = 1; }},
    };
    const float uniform = point(*t, "Uniform") ? point(*t, "Uniform")->deadline : -1;
    EXPECT_GE(uniform, 5.0f);  // drawn inside the bounds
    EXPECT_LE(uniform, 15.0f);
    for (int tick = 1; tick <= 600; ++tick) {
        if (auto d = drive.find(tick); d != drive.end())
            d->second();
        EXPECT_EQ(r.step(kDt), 4);
        for (const Row& row : rows) {
            Ov_Behavior* b = behaviour(*t, row.behaviour);
            if (b && b->active && !fired.count(row.behaviour))
                fired[row.behaviour] = tick;
        }
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        ASSERT_TRUE(fired.count(row.behaviour));
        EXPECT_GE(fired[row.behaviour], row.first);
        EXPECT_LE(fired[row.behaviour], row.last);
    }
}

// The ten-second waits armed again at second 100: counted from the arming the wake is
// second 110, at the text's own second it is 10 and already due. Time waits are served
// when the second changes, so the due one fires as second 101 begins.
TEST_F(DemoDatabaseRun, TenSecondWaitsArmedAtSecondHundred)
{
    Ov_RTC& r = started();
    DemoEntity* t = truck(r);
    ASSERT_NE(t, nullptr);
    r.rtc().setTimeJump(100);
    EXPECT_EQ(r.step(kDt), 4);
    ASSERT_GE(runContext().simTime, 100.0);
    ASSERT_LT(runContext().simTime, 101.0);
    struct Row {
        const char* behaviour;
        float wake;
        int firingSecond;
    } rows[] = {{"AfterTen", 110, 110}, {"AtTen", 10, 101}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        Ov_Behavior* b = behaviour(*t, row.behaviour);
        Ov_Point* p = point(*t, row.behaviour);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(p, nullptr);
        b->active = 0;  // fired at second 10 during the jump; watch the new firing
        p->activate(nullptr, t);
        EXPECT_EQ(p->deadline, row.wake);
    }
    std::map<std::string, double> fired;
    for (int tick = 1; tick <= 400; ++tick) {
        EXPECT_EQ(r.step(kDt), 4);
        for (const Row& row : rows)
            if (behaviour(*t, row.behaviour)->active && !fired.count(row.behaviour))
                fired[row.behaviour] = runContext().simTime;
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        ASSERT_TRUE(fired.count(row.behaviour));
        EXPECT_NEAR(fired[row.behaviour], row.firingSecond, kDt);  // the clock adds up in floats
    }
}

}  // namespace
