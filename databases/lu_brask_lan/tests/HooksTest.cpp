// The database's class tables and factories, its routines, take-off logic and folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Entity.h"
#include "Hooks.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "Skt_Entity_Msg.h"
#include "TakeOff.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/UsrInterface.h"
#include "features/MotionFollow.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/RunContext.h"

namespace {

// An entity of the database's class whose motion model the test installs.
struct Aircraft : Entity {
    // The members are built in their declared order, rep, motion, dyn, so the motion exists before
    // the model that takes its address. Reordering the declarations would change that.
    Aircraft() : Entity(5, kEntityType), rep(nullptr, 0, "jet"), motion(this, nullptr), dyn(&motion)
    {
        definition = &rep;
        dyn.reset();
    }
    // The definition points at the member rep, which is destroyed before the base class destructor
    // runs. Clearing it here keeps the base from seeing a dangling pointer.
    ~Aircraft() override { definition = nullptr; }
    // This is the model that the take-off actions and the speed delay reach through their entity,
    // so the tests can read the targets back from dyn.
    BasicDyn* getDyn() override { return &dyn; }
    EntRep rep;
    EntityMotion motion;
    LinearDyn dyn;
};

TEST(BraskHooks, RoutineFactoryAndDefaults)
{
    Aircraft e;
    // 87 is the first code past the six routines, which run from 81 to 86.
    EXPECT_EQ(newRoutine(87, &e), nullptr);
    struct Row {
        int code;
        const char* group;
    };
    for (Row r : {Row{81, "Wait"}, Row{82, "SensorOn"}, Row{83, "SensorOff"}, Row{84, "Goto"},
                  Row{85, "StartTrajectory"}, Row{86, "EndTrajectory"}}) {
        std::unique_ptr<Ov_PlanPoint> p(newRoutine(r.code, &e));
        ASSERT_NE(p, nullptr) << r.code;
        EXPECT_EQ(p->id, r.code);
    }
    std::unique_ptr<Ov_PlanPoint> p(newRoutine(kGotoRoutine, &e));
    auto* go = dynamic_cast<GoTo_Rtn*>(p.get());
    ASSERT_NE(go, nullptr);
    go->resetDefaults();
    EXPECT_FLOAT_EQ(go->speed, 5.0f);
    EXPECT_EQ(go->time_to, 2);
    EXPECT_EQ(go->when_reached, 1);
    UsrInterface ui(nullptr, "Rt_ui");
    testing::internal::CaptureStdout();
    // The interface has just been made and has no "Goto" group, so the call reports the error with
    // the interface's name in it.
    go->setUserData(&ui);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Goto::setUserData() with Rt_ui!\n");
}

// The speed target starts at 7. On arrival a when_reached of 0 brings it down to 0, while 1 leaves
// it at 7; the routine reports done in both cases.
TEST(BraskHooks, GotoStopsOnArrivalOnlyWhenToldTo)
{
    for (int whenReached : {0, 1}) {
        Aircraft e;
        e.dyn.resetSpeed(7);
        GoTo_Rtn go(kGotoRoutine, &e, "Goto");
        go.resetDefaults();
        // Set after resetDefaults(), which would put the value back to 1.
        go.when_reached = whenReached;
        go.hasTarget = 0;  // arrived at once
        EXPECT_EQ(go.isDone(1), kRoutineDone);
        EXPECT_DOUBLE_EQ(e.dyn.getSpeedTarget(), whenReached == 0 ? 0.0 : 7.0) << whenReached;
    }
}

// The start routine's target is the entity's own position, so distance cannot be what keeps it
// running. Repeating the call with run numbers 1 to 3 shows that neither routine finishes on a
// later pass.
TEST(BraskHooks, TrajectoryRoutinesNeverFinishWithoutAFollower)
{
    Aircraft e;
    StartTrajectory_Rtn start(&e);
    start.resetDefaults();
    start.target = e.position;  // already there
    EndTrajectory_Rtn end(&e);
    for (int run = 1; run <= 3; ++run) {
        EXPECT_EQ(start.isDone(run), kRoutineRunning);
        EXPECT_EQ(end.isDone(run), kRoutineRunning);
    }
    EXPECT_FLOAT_EQ(start.speed, 10.0f);
}

TEST(BraskHooks, TakeOffWaitsForLiftSpeedAndClimbs)
{
    Aircraft e;
    TakeOff_Dly speed(kCheckSpeedDelay);
    speed.entity = &e;
    // Probes the strict comparison around the lift speed: the nearest value below it and the
    // threshold itself both give 0, and 55.5557 gives 1.
    for (auto [v, want] : {std::pair{55.5556, 0}, {55.555600000000005, 0}, {55.5557, 1}}) {
        e.dyn.resetSpeed(v);
        EXPECT_EQ(speed.condition(), want) << v;
    }
    // An id that the condition does not know falls to its default branch and stays false, whatever
    // the entity's speed.
    TakeOff_Dly other(999);
    other.entity = &e;
    EXPECT_EQ(other.condition(), 0);
    TakeOff_Act toSpeed(kTakeOffSpeedAction);
    toSpeed.entity = &e;
    EXPECT_EQ(toSpeed.cycle(), 1);
    // The action changes the target; the aircraft's actual speed would follow only as the motion
    // model is run, which this test does not do.
    EXPECT_DOUBLE_EQ(e.dyn.getSpeedTarget(), kTakeOffSpeed);
    TakeOff_Act lift(kLiftAction);
    lift.entity = &e;
    EXPECT_EQ(lift.cycle(), 1);
    EXPECT_DOUBLE_EQ(e.dyn.getAltitudeTarget(), 2000);
    // The logic's class id is 33, so its neighbour 34 must give null.
    EXPECT_EQ(newLogic(34), nullptr);
    std::unique_ptr<Ov_Logic> logic(newLogic(kTakeOffLogic));
    EXPECT_NE(dynamic_cast<TakeOff_Lgk*>(logic.get()), nullptr);
}

// Covers a longer name, a shorter one and one that differs only in case; each must be refused with
// null.
TEST(BraskHooks, EntityClassNameIsComparedWithItsTerminator)
{
    Scenario scn(kBasicScenario);
    for (auto [name, made] : {std::pair{"Entity", true}, {"Entity2", false}, {"Entit", false}, {"entity", false}}) {
        std::unique_ptr<Ov_Entity> e(scn.newEntity(name, kEntityType, 3));
        EXPECT_EQ(e != nullptr, made) << name;
    }
    std::unique_ptr<Ov_Entity> player(scn.newPlayer(kBasicScenario));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->id, kPlayerClass);
    // The player factory takes the scenario's class id, 11, and gives null for 12.
    EXPECT_EQ(scn.newPlayer(12), nullptr);
}

// Captures the output of three notifications but expects two lines: the first run and the enter
// code each print one, and code 124 prints nothing.
TEST(BraskHooks, PlayerSaysWhenItIsMadeAndReset)
{
    Scenario scn(kBasicScenario);
    Player p(kPlayerClass, kPlayerType);
    p.scenario = &scn;
    testing::internal::CaptureStdout();
    p.notify(kNotifyFirstRun, nullptr);
    p.notify(kNotifyEnter, nullptr);
    p.notify(124, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "player init\nplayer reset\n");
}

// Checks that each model's factory makes the parts listed for it. The component flag chooses the
// factory method, since components and data models are made by separate calls with different
// return types.
TEST(BraskHooks, ModelsMakeTheirParts)
{
    struct Row {
        int model;
        int part;
        bool component;
        const char* name;
    };
    const Row rows[] = {
        {kDynamicModel, kLinearDyn, true, "LinearDyn"}, {kDynamicModel, kWingDyn, true, "WingDyn"},
        {kOthersModel, kLanProxy, true, "luEntProxy"},  {kOthersModel, kMotionFollow, true, "MotionFollow"},
        {kStateModel, kExport, true, "Export"},         {kStateModel, kPtfStatus, false, "PtfStatus"}};
    for (const Row& r : rows) {
        std::unique_ptr<Ov_Model> m(newModel(r.model));
        ASSERT_NE(m, nullptr) << r.name;
        if (r.component) {
            std::unique_ptr<Ov_Component> c(m->newComponent(r.part));
            EXPECT_NE(c, nullptr) << r.name;
        } else {
            std::unique_ptr<Ov_DataModel> d(m->newDataModel(r.part));
            EXPECT_NE(d, nullptr) << r.name;
        }
    }
    // The rows above check only for null; this one checks the concrete type. Both temporary owners
    // live until the end of the full expression, so the cast pointer is still valid when it is
    // compared.
    EXPECT_NE(
        dynamic_cast<MotionFollow*>(
            std::unique_ptr<Ov_Component>(std::unique_ptr<Ov_Model>(newModel(kOthersModel))->newComponent(242)).get()),
        nullptr);
    EXPECT_EQ(newModel(47), nullptr);
    std::unique_ptr<Ov_DataModel> status(newDataModel(kPtfStatus));
    EXPECT_NE(status, nullptr);
    EXPECT_EQ(newDataModel(65), nullptr);
}

// Sockets are made here without an owner and told apart by their concrete type; the unknown id 76
// gives null.
TEST(BraskHooks, SocketsAndClassData)
{
    std::unique_ptr<Ov_Socket> msg(newSocket(nullptr, kEntityMsgSocket));
    EXPECT_NE(dynamic_cast<Skt_Entity_Msg*>(msg.get()), nullptr);
    std::unique_ptr<Ov_Socket> ctl(newSocket(nullptr, kIgControlSocket));
    EXPECT_NE(dynamic_cast<Skt_IG_Control*>(ctl.get()), nullptr);
    EXPECT_EQ(newSocket(nullptr, 76), nullptr);
    Entity e(1, kEntityType);
    const PointEntry* aircraft = e.getPointTable(kEntityClass);
    ASSERT_NE(aircraft, nullptr);
    EXPECT_STREQ(aircraft[0].name, "TakeOff");
    // A row with valid 0 ends a point table. The aircraft's has one real row before it, and the
    // static entity's begins with it, so that table is empty but not null. An unknown class, 13,
    // gives null instead.
    EXPECT_EQ(aircraft[1].valid, 0);
    ASSERT_NE(e.getPointTable(kStaticEntityClass), nullptr);
    EXPECT_EQ(e.getPointTable(kStaticEntityClass)[0].valid, 0);
    EXPECT_EQ(e.getPointTable(13), nullptr);
    Player p(kPlayerClass, kPlayerType);
    EXPECT_NE(p.getPointTable(kPlayerClass), nullptr);
}

// The folder is looked up with the variable unset and gives the built-in default. Setting the
// variable afterwards must not change the answer, because the first result is kept for the life of
// the process.
TEST(BraskHooks, RuntimeFolderIsReadOnce)
{
    unsetenv("ORVIST_RT_DIR");
    const std::string first = getRuntimeDir();
    EXPECT_EQ(first, LU_BRASK_LAN_RT_DIR);
    setenv("ORVIST_RT_DIR", "/elsewhere", 1);
    EXPECT_EQ(std::string(getRuntimeDir()), first);
    // The environment belongs to the whole process, so the value is removed before other tests can
    // see it.
    unsetenv("ORVIST_RT_DIR");
}

}  // namespace
