// Plans and routines: the sequence of points with its GUI reports, repeat, freeze,
// the rate of the done-tests, inserted and updated points, giving up, points without
// a routine class, the move-to family and the GUI's user data for a point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EntityDoubles.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/UserData.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

// Class codes for a point's routineId. newTestRoutine makes an object for the first two; 99 falls
// to its default branch and gives nullptr.
constexpr int kScripted = 1;
constexpr int kGoTo = 2;
constexpr int kNoClass = 99;

// Raised by the constructors and lowered by the destructors of both test routines, so a test can
// see that a plan deleted its routine without touching the pointer.
int gLiveRoutines = 0;

// Answers the done-test from a script (the same answer once the script runs out) and
// records which point ran it at which count.
struct Scripted_Rtn : Ov_PlanPoint {
    explicit Scripted_Rtn(int code) : Ov_PlanPoint(code) { ++gLiveRoutines; }
    ~Scripted_Rtn() override { --gLiveRoutines; }
    int isDone(int count) override
    {
        // Logged before the script is read, so a run counts even when the script is empty. The id
        // is the one the point has at this moment, after any renumbering.
        runs().push_back({id, count});
        std::vector<int>& s = script();
        if (s.empty())
            return kRoutineRunning;
        const int r = s.front();
        // The last answer is never erased. {kRoutineRunning, kRoutineGiveUp} gives running once
        // and then gives up on each later call, and {kRoutineDone} finishes every point it meets.
        if (s.size() > 1)
            s.erase(s.begin());
        return r;
    }
    // With no interface, no "Wait" group or an empty text, delay keeps the value from
    // resetDefaults.
    void setUserData(UsrInterface* ui) override
    {
        CInterface* g = ui ? ui->getGroup("Wait") : nullptr;
        if (g && *g->getValue("delay"))
            delay = std::atof(g->getValue("delay"));
    }
    void resetDefaults() override { delay = 1.0; }
    void onNotify(int code, Ov_Value*) override { codes.push_back(code); }
    struct Run {
        int point;
        int count;
    };
    // Static, because the plan creates and deletes the routines itself: the log and the script
    // have to outlast a single routine and be shared by all points. The fixture empties both
    // before each test.
    static std::vector<Run>& runs()
    {
        static std::vector<Run> r;
        return r;
    }
    static std::vector<int>& script()
    {
        static std::vector<int> s;
        return s;
    }
    // Starts at 0.0, unlike the 1.0 of resetDefaults, so a test can tell that the defaults were
    // applied.
    double delay = 0.0;
    std::vector<int> codes;
};

// Goes to the point's target at its speed; done within `radius` seconds of it.
struct GoTo_Rtn : Ov_PlanPoint {
    explicit GoTo_Rtn(int code) : Ov_PlanPoint(code) { ++gLiveRoutines; }
    ~GoTo_Rtn() override { --gLiveRoutines; }
    // The answer of moveTo serves directly as the result of the done-test: 1 finishes the point, 0
    // keeps it running.
    int isDone(int) override { return moveTo(speed, radius); }
    void setUserData(UsrInterface* ui) override
    {
        CInterface* g = ui ? ui->getGroup("GoTo") : nullptr;
        if (!g)
            return;
        if (*g->getValue("speed"))
            speed = static_cast<float>(std::atof(g->getValue("speed")));
        // The variable is a time, as radius is: moveTo compares it with the seconds left to the
        // target, not with a distance.
        if (*g->getValue("time_to"))
            radius = static_cast<float>(std::atof(g->getValue("time_to")));
    }
    void resetDefaults() override
    {
        speed = 20.0f;
        radius = 1.0f;
    }
    float speed = 0.0f;
    float radius = 0.0f;
};

// Installed as runContext().newRoutine. A nullptr tells the plan that the point has no routine
// class, and the plan then passes over it.
Ov_PlanPoint* newTestRoutine(int code, Ov_Entity*)
{
    switch (code) {
    case kScripted: return new Scripted_Rtn(code);
    case kGoTo: return new GoTo_Rtn(code);
    default: return nullptr;
    }
}

// One message to the GUI, reduced to the words the tests compare: word0 holds the point id or -1
// for the whole plan, word12 the entity id.
struct PlanSim {
    std::string name, target;
    int32_t word0, word12, word16;
};

struct PlanController : FakeController {
    void postSimTo(const char* name, const char* target, const void* payload, int n) override
    {
        PlanSim s{name, target, 0, 0, 0};
        // The last word read starts at byte 16 and is four bytes long, hence 20. A shorter payload
        // is still recorded, with its words left at 0.
        if (n >= 20) {
            const auto* p = static_cast<const uint8_t*>(payload);
            std::memcpy(&s.word0, p, 4);
            std::memcpy(&s.word12, p + 12, 4);
            std::memcpy(&s.word16, p + 16, 4);
        }
        plans.push_back(s);
    }
    std::vector<PlanSim> plans;
};

// Records what reaches the entity after the plan had its turn. dyn belongs to the test that sets
// it and stays null otherwise, which is the case without dynamics.
struct PlanEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    BasicDyn* getDyn() override { return dyn; }
    void onEntityEvent(Ov_Event* e) override
    {
        // Name and kind are copied out because send releases the event right after delivery.
        heard.push_back(e->name);
        heardKinds.push_back(e->value.kind);
    }
    BasicDyn* dyn = nullptr;
    std::vector<std::string> heard;
    std::vector<int> heardKinds;
};

// One entity "Truck1" (id 7) of a definition whose plan has one point per class code,
// the n-th at (100 (n + 1), 0, 0).
struct PlanWorld : ::testing::Test {
    PlanWorld()
    {
        // Comes before the two assignments below, which the reset would otherwise undo.
        resetRunContext();
        runContext().controller = &ctl;
        runContext().newRoutine = newTestRoutine;
        Scripted_Rtn::runs().clear();
        Scripted_Rtn::script().clear();
        gLiveRoutines = 0;
    }
    ~PlanWorld() override
    {
        // The entity goes first, while the controller is still installed, and takes its plan and
        // routine along. The count after it is therefore checked for each test built on this
        // fixture.
        delete truck;
        EXPECT_EQ(gLiveRoutines, 0) << "a routine outlived its plan";
        runContext().controller = nullptr;
        resetRunContext();
    }
    // Attaching already activates the first point that has a routine class, so plan->routine can
    // be used before any cycle. A second call in one test deletes the former entity, and
    // references from the first call are dead after it.
    PlanEntity& entityWith(std::vector<int> codes, int repeat = 0)
    {
        delete truck;
        delete def.plan;
        def.plan = new PlanDef;
        for (size_t i = 0; i < codes.size(); ++i) {
            auto* p = new PlanPoint("P");
            p->routineId = codes[i];
            p->position = WCoord(100.0 * static_cast<double>(i + 1), 0, 0, 0);
            def.plan->addPoint(p);
        }
        def.plan->loop = repeat;
        truck = new PlanEntity(7, kEntityType);
        // attachPlan takes the plan from the definition, so both the definition and its finished
        // plan have to be in place before that call.
        truck->definition = &def;
        truck->attachPlan();
        return *truck;
    }
    std::vector<int> runPoints() const
    {
        std::vector<int> v;
        for (const auto& r : Scripted_Rtn::runs())
            v.push_back(r.point);
        return v;
    }
    PlanController ctl;
    EntRep def{nullptr, 14, "Truck1"};
    PlanEntity* truck = nullptr;
};

// The event has to copy the number at construction: v is a parameter and is gone when this
// function returns.
Ov_Event* intEvent(const char* name, int32_t v) { return new Ov_Event(name, kValueInt, &v, nullptr); }

// Delivers the event and gives up the creator's reference, so ev must not be used after the call.
void send(Ov_Entity& e, Ov_Event* ev)
{
    e.receiveEvent(ev, kScopeEntity);
    ev->release();
}

}  // namespace

// ---- sequence, repeat, give up ----

TEST_F(PlanWorld, ThreePointsReportEachDoneThenThePlanEnds)
{
    Scripted_Rtn::script() = {kRoutineDone};
    PlanEntity& e = entityWith({kScripted, kScripted, kScripted});
    ASSERT_NE(e.plan, nullptr);
    // Each cycle finishes one point and starts the next, which makes three cycles and three
    // reports.
    for (int i = 0; i < 3; ++i)
        e.cyclePlan();
    ASSERT_EQ(ctl.plans.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ctl.plans[i].name, "_RoutineDone");
        EXPECT_EQ(ctl.plans[i].target, "Truck1");
        EXPECT_EQ(ctl.plans[i].word0, i);
        EXPECT_EQ(ctl.plans[i].word12, 7);
        EXPECT_EQ(ctl.plans[i].word16, 1);
    }
    // Done on the last point without repeat: the next cycle ends the plan.
    ASSERT_NE(e.plan, nullptr);
    EXPECT_EQ(e.plan->routine, nullptr);
    // An ended plan answers 1 but still exists. It is the entity's cyclePlan that acts on the
    // answer and clears e.plan.
    EXPECT_EQ(e.plan->cycle(), 1);
    e.cyclePlan();
    EXPECT_EQ(e.plan, nullptr);
    EXPECT_EQ(runPoints(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PlanWorld, RepeatingPlanStartsTheFirstPointAgain)
{
    Scripted_Rtn::script() = {kRoutineDone};
    PlanEntity& e = entityWith({kScripted, kScripted}, 1);
    for (int i = 0; i < 5; ++i)
        e.cyclePlan();
    // Point 1 finishes in the fourth cycle, the repeat leads back to 0 for the fifth, and point 1
    // is then the running one.
    EXPECT_EQ(runPoints(), (std::vector<int>{0, 1, 0, 1, 0}));
    ASSERT_NE(e.plan, nullptr);
    EXPECT_EQ(e.plan->runningId(), 1);
}

TEST_F(PlanWorld, GivingUpEndsThePlanAndDeletesTheRoutine)
{
    Scripted_Rtn::script() = {kRoutineRunning, kRoutineGiveUp};
    PlanEntity& e = entityWith({kScripted, kScripted});
    EXPECT_EQ(e.plan->cycle(), 0);
    // The routine is deleted inside this call, before the entity drops the plan. Giving up sends
    // no done report and does not try the second point.
    EXPECT_EQ(e.plan->cycle(), 1);
    EXPECT_EQ(gLiveRoutines, 0);
    EXPECT_TRUE(ctl.plans.empty());
    e.cyclePlan();
    EXPECT_EQ(e.plan, nullptr);
}

TEST_F(PlanWorld, OtherAnswersKeepTheRoutineRunning)
{
    // Only the done and give-up answers change anything; 7 and -3 count as running. Each of the
    // three calls still raises runCount.
    Scripted_Rtn::script() = {7, -3, kRoutineRunning};
    PlanEntity& e = entityWith({kScripted, kScripted});
    Ov_PlanPoint* first = e.plan->routine;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e.plan->cycle(), 0);
    EXPECT_EQ(e.plan->routine, first);
    EXPECT_EQ(first->runCount, 3);
}

TEST_F(PlanWorld, PointsWithoutRoutineClassArePassedOverOnce)
{
    Scripted_Rtn::script() = {kRoutineDone};
    PlanEntity& e = entityWith({kNoClass, kScripted, kNoClass}, 1);
    ASSERT_NE(e.plan->routine, nullptr);
    // The attach itself passed over point 0, so the plan starts on point 1 without spending a
    // cycle.
    EXPECT_EQ(e.plan->runningId(), 1);
    e.cyclePlan();  // done on 1: 2 has no class, the repeat wraps to 0, which has none either
    EXPECT_EQ(e.plan->runningId(), 1);

    // A repeating plan of which no point makes a routine ends instead of looping.
    PlanEntity& none = entityWith({kNoClass, kNoClass}, 1);
    // The attach still yields a plan, but with no routine in it; the next cycle ends it.
    ASSERT_NE(none.plan, nullptr);
    EXPECT_EQ(none.plan->routine, nullptr);
    none.cyclePlan();
    EXPECT_EQ(none.plan, nullptr);
}

TEST_F(PlanWorld, ActivationBindsThePointAndStartsTheClocks)
{
    PlanEntity& e = entityWith({kScripted, kScripted});
    auto* r = static_cast<Scripted_Rtn*>(e.plan->routine);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->updated, 1);
    EXPECT_EQ(r->hasTarget, 1);
    EXPECT_DOUBLE_EQ(r->target.x, 100.0);
    EXPECT_EQ(r->delay, 1.0) << "defaults set before the point's user data";
    EXPECT_NE(r->clocks.find("activate"), nullptr);
    EXPECT_NE(r->clocks.find("start"), nullptr);
    EXPECT_EQ(r->entity, &e);
    EXPECT_TRUE(r->codes.empty()) << "activation sends no life-cycle code";

    // The reset sends 111 once and 114, and delivering them does not reset again.
    r->runCount = 4;
    // Both values are planted so that the reset by the first notify shows when they return to 0.
    r->reached = 1;
    r->notify(0, nullptr);
    r->notify(0, nullptr);
    // The first notify gives 111 and then 114, the second just 114. A reset while the codes are
    // delivered would add further entries here.
    EXPECT_EQ(r->codes, (std::vector<int>{111, 114, 114}));
    EXPECT_EQ(r->runCount, 0);
    EXPECT_EQ(r->reached, 0);
    EXPECT_NE(r->clocks.find("reset"), nullptr);
    // The reset replaces the clocks as well: "reset" is there and "activate" is gone.
    EXPECT_EQ(r->clocks.find("activate"), nullptr);
    r->notify(kNotifyEnter, nullptr);
    EXPECT_EQ(r->codes.back(), 114);
    EXPECT_EQ(r->codes.size(), 4u);
}

// ---- freeze, release, remove ----

TEST_F(PlanWorld, FreezeAndReleaseHoldTheCounter)
{
    PlanEntity& e = entityWith({kScripted, kScripted});
    Ov_PlanPoint* r = e.plan->routine;
    e.cyclePlan();
    // An id of -1 means the whole plan. Cycles still arrive while it is frozen, but they do not
    // run the done-test or raise runCount.
    send(e, intEvent("_FreezePlan", -1));
    for (int i = 0; i < 4; ++i)
        e.cyclePlan();
    EXPECT_EQ(r->runCount, 1);
    send(e, intEvent("_ReleasePlan", -1));
    e.cyclePlan();
    EXPECT_EQ(r->runCount, 2);

    // Freezing another point's id leaves the running routine alone; its own id
    // suspends only the routine.
    send(e, intEvent("_FreezePlan", 1));
    e.cyclePlan();
    EXPECT_EQ(r->runCount, 3);
    send(e, intEvent("_FreezePlan", 0));
    e.cyclePlan();
    EXPECT_EQ(r->runCount, 3);
    // Suspending the running routine by its id leaves the plan's own hold flag alone, so the two
    // ways of freezing are released separately.
    EXPECT_EQ(e.plan->plan->held, 0);
    send(e, intEvent("_ReleasePlan", 0));
    e.cyclePlan();
    EXPECT_EQ(r->runCount, 4);
}

TEST_F(PlanWorld, DisabledPlanWaitsUntilEnabled)
{
    PlanEntity& e = entityWith({kScripted});
    e.plan->plan->active = 0;
    e.cyclePlan();
    EXPECT_EQ(e.plan->routine->runCount, 0);
    // Carries no value, kind 0 and no data, since enabling concerns the plan and not one point.
    send(e, new Ov_Event("_EnablePlan", 0, nullptr, nullptr));
    e.cyclePlan();
    EXPECT_EQ(e.plan->routine->runCount, 1);
}

TEST_F(PlanWorld, RemovingPointsAndThePlan)
{
    PlanEntity& e = entityWith({kScripted, kScripted, kScripted});
    send(e, intEvent("_RemovePlan", 0));  // the running one: moves on first
    ASSERT_NE(e.plan, nullptr);
    EXPECT_EQ(e.plan->plan->points.count, 2);
    EXPECT_EQ(e.plan->runningId(), 0) << "the next point, renumbered";
    EXPECT_EQ(e.plan->routine->id, 0);
    // 200 is the position of the former point 1. The target shows that the plan really moved on
    // and did not just renumber the old routine.
    EXPECT_DOUBLE_EQ(e.plan->routine->target.x, 200.0);
    // Now names the former point 2, which is not running, so the routine stays and only the list
    // gets shorter.
    send(e, intEvent("_RemovePlan", 1));
    EXPECT_EQ(e.plan->plan->points.count, 1);
    send(e, intEvent("_RemovePlan", -1));
    EXPECT_EQ(e.plan, nullptr);
    EXPECT_EQ(gLiveRoutines, 0);
}

TEST_F(PlanWorld, RemovingTheOnlyPointOfARepeatingPlanKeepsNoRoutine)
{
    PlanEntity& e = entityWith({kScripted}, 1);
    // The repeat would lead from point 0 back to point 0, the one being removed. The plan must end
    // up with no routine instead of one bound to a deleted point.
    e.plan->remove(0);
    EXPECT_EQ(e.plan->routine, nullptr);
    EXPECT_EQ(e.plan->plan->points.count, 0);
    EXPECT_EQ(e.plan->cycle(), 1);
}

TEST_F(PlanWorld, FinishAndRestartTellTheGui)
{
    Scripted_Rtn::script() = {kRoutineDone};
    PlanEntity& e = entityWith({kScripted, kScripted});
    e.cyclePlan();
    e.plan->restart();
    EXPECT_EQ(e.plan->runningId(), 0);
    e.plan->finish();
    EXPECT_EQ(e.plan->routine, nullptr);
    // The first message is the done report of the cycle above, so the loop below starts at 1.
    // Restart and finish concern the whole plan and send -1 in place of a point id.
    ASSERT_EQ(ctl.plans.size(), 3u);
    EXPECT_EQ(ctl.plans[1].name, "_PlanRestart");
    EXPECT_EQ(ctl.plans[2].name, "_PlanDone");
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(ctl.plans[i].word0, -1);
        EXPECT_EQ(ctl.plans[i].word12, 7);
        EXPECT_EQ(ctl.plans[i].word16, 1);
    }
}

// ---- the rate of the done-tests ----

struct RateRow {
    const char* name;
    float rate;
    // Non-zero divides the period by the run context's rateDivisor: a rate of 30 falls every 15
    // cycles at 2.0 and every 30 at 1.0.
    int16_t scaled;
    // Goes into the routine's active field. With 0 the done-test runs on the first cycle and not
    // again.
    int16_t mode;
    double divisor;
    std::vector<int> cycles;  // 1-based cycles that run the done-test, out of 33
};

class PlanRate : public PlanWorld, public ::testing::WithParamInterface<RateRow> {};

// Builds the plan by hand because the point needs its RoutineRep before the attach. Cycles 1 and 2
// both run the test when the routine is active, and the period counts from cycle 2: a rate of 3
// gives 1, 2, 5, 8 and so on.
TEST_P(PlanRate, DoneTestsFallOnTheseCycles)
{
    const RateRow& row = GetParam();
    RoutineRep rtn("Wait", nullptr);
    rtn.rate = row.rate;
    rtn.phase = row.scaled;
    rtn.active = row.mode;
    runContext().rateDivisor = row.divisor;
    def.plan = new PlanDef;
    auto* p = new PlanPoint("P");
    p->routineId = kScripted;
    p->routine = &rtn;
    def.plan->addPoint(p);
    truck = new PlanEntity(7, kEntityType);
    truck->definition = &def;
    truck->attachPlan();
    std::vector<int> ran;
    // 33 cycles are enough to include cycle 32, the first repeat of a period of 30 counted from
    // cycle 2.
    for (int c = 1; c <= 33; ++c) {
        // The growth of the log tells whether this cycle ran the done-test. The script is empty,
        // so the routine stays running and the point never changes.
        const size_t before = Scripted_Rtn::runs().size();
        truck->cyclePlan();
        if (Scripted_Rtn::runs().size() > before)
            ran.push_back(c);
    }
    EXPECT_EQ(ran, row.cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PlanRate,
    ::testing::Values(RateRow{"EveryCycle", 1, 0, 1, 1.0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                           12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                           23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
                      RateRow{"PeriodThree", 3, 0, 1, 1.0, {1, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32}},
                      RateRow{"ScaledThirtyAtHalfSpeed", 30, 1, 1, 2.0, {1, 2, 17, 32}},
                      RateRow{"ScaledThirtyAtFullSpeed", 30, 1, 1, 1.0, {1, 2, 32}},
                      RateRow{"InactiveRunsOnlyFirst", 3, 0, 0, 1.0, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- inserted and updated points ----

TEST_F(PlanWorld, InsertAtOrBeforeTheRunningPointReplacesIt)
{
    Scripted_Rtn::script() = {kRoutineDone, kRoutineRunning};
    PlanEntity& e = entityWith({kScripted, kScripted, kScripted});
    e.cyclePlan();  // now on point 1
    Ov_PlanPoint* before = e.plan->routine;
    ASSERT_EQ(e.plan->runningId(), 1);

    // A larger id only adds the point.
    e.plan->insert(2, kGoTo, 5, 6, 7, 1);
    EXPECT_EQ(e.plan->routine, before);
    EXPECT_EQ(e.plan->plan->points.count, 4);
    EXPECT_EQ(e.plan->runningId(), 1);

    // The running id itself replaces the running routine at once.
    e.plan->insert(1, kGoTo, 50, 60, 70, 1);
    ASSERT_NE(e.plan->routine, nullptr);
    // The class is checked and not the address, because a new routine may be allocated where the
    // deleted one was.
    EXPECT_NE(dynamic_cast<GoTo_Rtn*>(e.plan->routine), nullptr);
    EXPECT_EQ(e.plan->runningId(), 1);
    EXPECT_DOUBLE_EQ(e.plan->routine->target.x, 50.0);
    EXPECT_DOUBLE_EQ(e.plan->routine->target.z, 70.0);
    // Three points and two insertions. An insertion moves the point at that id back by one; it
    // does not overwrite it.
    EXPECT_EQ(e.plan->plan->points.count, 5);
}

TEST_F(PlanWorld, PlanInsertEventStartsAPlanForAnEntityWithout)
{
    truck = new PlanEntity(7, kEntityType);
    truck->definition = &def;
    truck->attachPlan();
    ASSERT_EQ(truck->plan, nullptr);
    send(*truck, new Ov_Event("_PlanInsert", kValueText, "x", nullptr));
    EXPECT_EQ(truck->plan, nullptr) << "no insertion record";
    // The refused event was heard too and would spoil the comparison at the end.
    truck->heard.clear();
    // Fields are written at their offsets with memcpy, which needs no alignment. What is not
    // written stays zero.
    uint8_t rec[264] = {};
    const int32_t id = 0, has = 1, code = kScripted;
    const float x = 11.5f, y = -3.0f, z = 2.0f;
    std::memcpy(rec + kPlanRecId, &id, 4);
    std::memcpy(rec + kPlanRecHasPosition, &has, 4);
    std::memcpy(rec + kPlanRecCode, &code, 4);
    std::memcpy(rec + kPlanRecX, &x, 4);
    std::memcpy(rec + kPlanRecY, &y, 4);
    std::memcpy(rec + kPlanRecZ, &z, 4);
    // rec is still in scope when send returns, so an event that keeps just the pointer reads live
    // bytes.
    send(*truck, new Ov_Event("_PlanInsert", kValueBorrowed, rec, nullptr));
    ASSERT_NE(truck->plan, nullptr);
    ASSERT_NE(truck->plan->routine, nullptr);
    EXPECT_DOUBLE_EQ(truck->plan->routine->target.x, 11.5);
    EXPECT_DOUBLE_EQ(truck->plan->routine->target.y, -3.0);
    EXPECT_EQ(truck->plan->routine->target.ctype, 0);
    // The entity still hears the event after the plan has used it.
    EXPECT_EQ(truck->heard, (std::vector<std::string>{"_PlanInsert"}));
}

TEST_F(PlanWorld, PlanUpdateRetargetsTheRunningRoutineOnly)
{
    PlanEntity& e = entityWith({kScripted, kScripted});
    // Activation sets updated to 1 and a cycle lowers it again, so a later 1 can only come from
    // the update.
    e.cyclePlan();
    Ov_PlanPoint* r = e.plan->routine;
    ASSERT_EQ(r->updated, 0);
    auto update = [&](const char* name, int32_t id, float x) {
        uint8_t rec[264] = {};
        const int32_t has = 1;
        const float y = 2.0f, z = 3.0f;
        std::memcpy(rec + kPlanRecId, &id, 4);
        std::memcpy(rec + kPlanRecHasPosition, &has, 4);
        std::memcpy(rec + kPlanRecX, &x, 4);
        std::memcpy(rec + kPlanRecY, &y, 4);
        std::memcpy(rec + kPlanRecZ, &z, 4);
        send(e, new Ov_Event(name, kValueBorrowed, rec, nullptr));
    };
    // Point 1 is not running: its stored position changes for later, while the running routine
    // keeps its target.
    update("_PlanUpdate", 1, 900.0f);
    EXPECT_DOUBLE_EQ(e.plan->plan->findPoint(1)->position.x, 900.0);
    EXPECT_DOUBLE_EQ(r->target.x, 100.0);
    EXPECT_EQ(r->updated, 0);

    update("_PlanUpdate", 0, 400.0f);
    EXPECT_DOUBLE_EQ(r->target.x, 400.0);
    EXPECT_DOUBLE_EQ(r->target.z, 3.0);
    EXPECT_EQ(r->updated, 1);

    // Neither of these two may have an effect: the first has a different event name, the second an
    // id that no point has.
    update("_PlanUpdates", 0, 5.0f);
    update("_PlanUpdate", 9, 5.0f);
    EXPECT_DOUBLE_EQ(r->target.x, 400.0);
    // A text or a copied number is no record: nothing is read behind it.
    send(e, new Ov_Event("_PlanUpdate", kValueText, "x", nullptr));
    send(e, intEvent("_PlanUpdate", 0));
    EXPECT_DOUBLE_EQ(r->target.x, 400.0);
}

// ---- the move-to family ----

enum class Op { MoveTo, MoveToAlt, SteerTo, SteerToAlt };

struct MoveRow {
    const char* name;
    Op op;
    int reachedBefore;
    int hasTarget;
    int hasDyn;
    // The time is reckoned with the speed from before the new command. "MoveToNewSpeed" shows it:
    // 100 m at the commanded 25 m/s would be 4 s and within 5, yet the point is not reached, since
    // 10 m/s gives 10 s.
    float radius;  // seconds; the target is 10 s away at 10 m/s
    float speed;
    // Without dynamics the two groups differ: the MoveTo pair answers 0 and goes on waiting, the
    // SteerTo pair answers 1. Without a target MoveTo and SteerTo both answer 1, and reached stays
    // 0.
    int result;
    int reachedAfter;
    // Arriving with the SteerTo pair commands 0; arriving with MoveTo leaves the speed alone. A
    // commanded speed of -1 also leaves it alone.
    double speedTarget;  // the speed command afterwards (10 untouched)
};

class MoveToTable : public PlanWorld, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(MoveToTable, Holds)
{
    const MoveRow& row = GetParam();
    PlanEntity& e = entityWith({kScripted});
    EntityMotion host(&e, nullptr);
    LinearDyn dyn(&host);
    dyn.resetSpeed(10.0);
    dyn.resetAltitude(0.0);
    if (row.hasDyn)
        e.dyn = &dyn;
    Ov_PlanPoint& r = *e.plan->routine;
    // The 500 m of altitude do not count: the near rows arrive with a radius of 11 s, while the
    // distance in space would take about 51 s.
    r.target = WCoord(60.0, 80.0, 500.0, 0);  // 100 m away
    // Set after the attach, because activating the point sets hasTarget and the target itself.
    r.hasTarget = row.hasTarget;
    r.reached = row.reachedBefore;
    int got = 0;
    switch (row.op) {
    case Op::MoveTo: got = r.moveTo(row.speed, row.radius); break;
    case Op::MoveToAlt: got = r.moveToAlt(row.speed, row.radius); break;
    case Op::SteerTo: got = r.steerTo(row.speed, row.radius); break;
    case Op::SteerToAlt: got = r.steerToAlt(row.speed, row.radius); break;
    }
    EXPECT_EQ(got, row.result);
    EXPECT_EQ(r.reached, row.reachedAfter);
    EXPECT_DOUBLE_EQ(dyn.getSpeedTarget(), row.speedTarget);
    // Once reached, the MoveTo pair returns before it commands anything, whereas the SteerTo pair
    // steers again. This decides which rows expect a heading.
    const bool commanded =
        row.hasDyn && row.hasTarget && !(row.reachedBefore && (row.op == Op::MoveTo || row.op == Op::MoveToAlt));
    if (commanded) {
        // x comes first in atan2 because the angle is measured from the y axis: atan2(60, 80) is
        // about 0.64 rad, or 37 degrees towards x.
        EXPECT_NEAR(dyn.getHeadingTarget(), std::atan2(60.0, 80.0), 1e-9) << "planar heading from north";
        const bool alt = row.op == Op::MoveToAlt || row.op == Op::SteerToAlt;
        EXPECT_DOUBLE_EQ(dyn.getAltitudeTarget(), alt ? 500.0 : 0.0);
    } else {
        EXPECT_DOUBLE_EQ(dyn.getHeadingTarget(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Family, MoveToTable,
    ::testing::Values(MoveRow{"MoveToFar", Op::MoveTo, 0, 1, 1, 5.0f, 10.0f, 0, 0, 10.0},
                      MoveRow{"MoveToNear", Op::MoveTo, 0, 1, 1, 11.0f, 10.0f, 1, 1, 10.0},
                      MoveRow{"MoveToRadiusEqualIsNotReached", Op::MoveTo, 0, 1, 1, 10.0f, 10.0f, 0, 0, 10.0},
                      MoveRow{"MoveToNewSpeed", Op::MoveTo, 0, 1, 1, 5.0f, 25.0f, 0, 0, 25.0},
                      MoveRow{"MoveToSpeedMinusOneLeavesSpeed", Op::MoveTo, 0, 1, 1, 5.0f, -1.0f, 0, 0, 10.0},
                      MoveRow{"MoveToAlreadyReached", Op::MoveTo, 1, 1, 1, 5.0f, 25.0f, 1, 1, 10.0},
                      MoveRow{"MoveToNoTarget", Op::MoveTo, 0, 0, 1, 5.0f, 25.0f, 1, 0, 10.0},
                      MoveRow{"MoveToNoDynamics", Op::MoveTo, 0, 1, 0, 11.0f, 25.0f, 0, 0, 10.0},
                      MoveRow{"MoveToAltFarSetsAltitude", Op::MoveToAlt, 0, 1, 1, 5.0f, 10.0f, 0, 0, 10.0},
                      MoveRow{"MoveToAltAlreadyReached", Op::MoveToAlt, 1, 1, 1, 5.0f, 10.0f, 1, 1, 10.0},
                      MoveRow{"MoveToAltNoDynamics", Op::MoveToAlt, 0, 1, 0, 5.0f, 10.0f, 0, 0, 10.0},
                      MoveRow{"SteerToFar", Op::SteerTo, 0, 1, 1, 5.0f, 12.0f, 0, 0, 12.0},
                      MoveRow{"SteerToNearStops", Op::SteerTo, 0, 1, 1, 11.0f, 12.0f, 1, 1, 0.0},
                      MoveRow{"SteerToRunsWhenReached", Op::SteerTo, 1, 1, 1, 5.0f, 12.0f, 0, 1, 12.0},
                      MoveRow{"SteerToNoTarget", Op::SteerTo, 0, 0, 1, 5.0f, 12.0f, 1, 0, 10.0},
                      MoveRow{"SteerToNoDynamics", Op::SteerTo, 0, 1, 0, 5.0f, 12.0f, 1, 0, 10.0},
                      MoveRow{"SteerToAltNearStops", Op::SteerToAlt, 0, 1, 1, 11.0f, 12.0f, 1, 1, 0.0},
                      MoveRow{"SteerToAltNoDynamics", Op::SteerToAlt, 0, 1, 0, 5.0f, 12.0f, 1, 0, 10.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanWorld, GoToDrivesALinearDynEntityToItsTarget)
{
    Scripted_Rtn::script() = {kRoutineRunning};
    PlanEntity& e = entityWith({kGoTo, kScripted});
    EntityMotion host(&e, nullptr);
    LinearDyn dyn(&host);
    e.dyn = &dyn;
    // Replaces the target that activation took from the point. Speed 20 and radius 1 come from
    // GoTo_Rtn::resetDefaults.
    e.plan->routine->target = WCoord(300.0, 400.0, 0.0, 0);  // 500 m north-east
    const double dt = 1.0 / 30.0;
    int ticks = 0;
    // The limit of 3600 ticks, 120 s, keeps a routine that never arrives from hanging the test. A
    // straight run takes 25 s less the last second, about 720 ticks.
    while (ctl.plans.empty() && ticks < 30 * 120) {
        // The clock moves first and lastRun is stored after the motion, so the two lie one dt
        // apart when dyn.cycle is next called. The plan then tests the position just reached.
        runContext().simTime += dt;
        dyn.cycle();
        dyn.lastRun = runContext().simTime;
        e.cyclePlan();
        ++ticks;
    }
    ASSERT_EQ(ctl.plans.size(), 1u) << "never reached";
    EXPECT_EQ(ctl.plans[0].name, "_RoutineDone");
    EXPECT_EQ(ctl.plans[0].word0, 0);
    const double left = std::hypot(300.0 - e.position.x, 400.0 - e.position.y);
    EXPECT_LT(left, 20.0 + 1e-6) << "within one second at 20 m/s";
    EXPECT_GT(ticks, 30 * 20) << "500 m at 20 m/s take more than 20 s";
    EXPECT_EQ(e.plan->runningId(), 1);
}

// ---- user data from and to the GUI ----

TEST_F(PlanWorld, GuiUserDataReachesTheRunningRoutineOrThePoint)
{
    UsrRecordQueue gui;
    runContext().guiInterface = &gui;
    PlanEntity& e = entityWith({kScripted, kScripted});
    // Point 1 has no running routine, so its values need an interface of its own to be stored in.
    e.plan->plan->findPoint(1)->interface = new UsrInterface(nullptr, "Wait");
    auto* group = new CInterface("Wait");
    group->setVariable("delay", "1");
    e.plan->plan->findPoint(1)->interface->addGroup(group);
    // Queues what follows a head record: one variable with value, group and name, then the end
    // record that closes the update.
    auto message = [&](const char* delay) {
        gui.records.emplace_back(kUsrVariable, delay, "Wait", "delay");
        gui.records.emplace_back(kUsrEnd, "", "", "");
    };

    // Through the entity's GUI update: the head record names the point.
    gui.records.emplace_back(kTypePlanPoint, "0", "", "");
    message("4.5");
    EXPECT_EQ(e.applyUserUpdate(), 1);
    auto* r = static_cast<Scripted_Rtn*>(e.plan->routine);
    EXPECT_DOUBLE_EQ(r->delay, 4.5);
    EXPECT_EQ(r->updated, 1);
    ASSERT_EQ(e.heard, (std::vector<std::string>{"_UsrUpdate"}));
    EXPECT_EQ(e.heardKinds[0], kTypePlanPoint);

    message("8");
    // Called directly with the point id as text, so no head record is queued. The value goes into
    // the point's interface; the running routine is untouched and no event is raised.
    EXPECT_EQ(e.applyPlanUserUpdate("1"), 1);
    EXPECT_STREQ(group->getValue("delay"), "8");
    EXPECT_DOUBLE_EQ(r->delay, 4.5);
    EXPECT_EQ(e.heard.size(), 1u);

    // An id without a point, an empty text, trailing characters and a number too large for 32 bits
    // are each refused.
    for (const char* bad : {"7", "", "1x", "99999999999"})
        EXPECT_EQ(e.applyPlanUserUpdate(bad), 0) << bad;
    EXPECT_TRUE(gui.records.empty());
}

TEST_F(PlanWorld, ReportCarriesTheRoutineCodeAndId)
{
    UsrRecordQueue sink;
    setUserDataSink(&sink);
    PlanEntity& e = entityWith({kScripted, kScripted});
    // Moves on to point 1, so that the id in the report differs from zero. The reference below is
    // taken afterwards because the skip replaces the routine.
    e.plan->skip();
    Ov_PlanPoint& r = *e.plan->routine;
    r.beginUserData("Wait");
    r.putUserData("delay", "2");
    EXPECT_EQ(r.endUserData(), 1);
    r.putUserData("late", "x");  // after the end: nothing
    // The sink is a local, so the global pointer is cleared before it can go out of scope.
    setUserDataSink(nullptr);
    std::vector<std::string> got;
    UsrRecord rec;
    // Two buffers, since the texts of value and name are both needed in the same expression.
    char a[kUsrRecTextSize], b[kUsrRecTextSize];
    while (sink.next(rec))
        got.push_back(std::to_string(rec.code()) + " " + rec.value(a) + " " + rec.name(b));
    // Each string is code, value and name: the entity, the point id, the group, its one variable
    // and the end. "late" is missing.
    EXPECT_EQ(got, (std::vector<std::string>{"14 Truck1 ", "93 1 ", "82 Wait ", "84 2 delay", "0  "}));
}

TEST_F(PlanWorld, SnapshotKeepsSuspensionAndTarget)
{
    PlanEntity& e = entityWith({kScripted});
    Ov_PlanPoint& r = *e.plan->routine;
    r.suspended = 1;
    // Activation had set this to 1, so the 0 in the copy has to come from the snapshot.
    r.hasTarget = 0;
    r.clocks.start("custom");
    SnapshotStream s;
    EXPECT_EQ(r.save(s), 1);
    // Stands on the stack outside any plan. Its destructor runs before the fixture's count of live
    // routines.
    Scripted_Rtn copy(kScripted);
    // Saving and loading share one position, so it has to go back to the start before the load.
    s.pos = 0;
    copy.load(s);
    EXPECT_FALSE(s.failed);
    // The load has to consume exactly what the save wrote; a field added to just one of the two
    // shows up here.
    EXPECT_EQ(s.pos, s.bytes.size());
    EXPECT_EQ(copy.suspended, 1);
    EXPECT_EQ(copy.hasTarget, 0);
    EXPECT_NE(copy.clocks.find("custom"), nullptr);
}
