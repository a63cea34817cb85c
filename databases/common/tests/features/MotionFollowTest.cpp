// The motion-follow component over trajectories made through the user functions, on a
// linear motion model that the tests tick as the run loop does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TrajectoryTestSupport.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "features/MotionFollow.h"
#include "features/TrajPoint.h"
#include "features/TrajRep.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"
#include "simobjects/UsrMessage.h"
#include "foundation/UserData.h"

using namespace ttest;

namespace {

// One base tick in seconds. tick() adds it to simTime, so a run up to 200 s takes about 6000
// ticks.
constexpr double kTick = 1.0 / 30.0;

// An entity that holds its own model and follower. The members are built in declaration order, so
// rep exists before definition points at it and motion before dyn takes its address. follow learns
// its entity before the first notification is sent.
struct Follower : Ov_Entity {
    explicit Follower(bool withDyn = true) : Ov_Entity(3), rep(nullptr, 0, "rover"), motion(this, nullptr), dyn(&motion)
    {
        definition = &rep;
        hasDyn = withDyn;
        dyn.reset();
        follow.entity = this;
        follow.notify(kNotifyFirstRun, nullptr);
        follow.reset();
        follow.notify(kNotifyEnter, nullptr);
    }
    // definition points at the member rep, which is destroyed before the base class destructor
    // runs; clearing it leaves the base no dangling pointer.
    ~Follower() override { definition = nullptr; }
    // Null when built with withDyn false, which is how a test gets an entity without a model.
    BasicDyn* getDyn() override { return hasDyn ? &dyn : nullptr; }

    EntRep rep;
    EntityMotion motion;
    LinearDyn dyn;
    MotionFollow follow;
    bool hasDyn = true;
};

class Follow : public testing::Test {
protected:
    // runContext() is shared by all tests, and the loops here compare simTime with absolute
    // limits, so each test has to start from 0.
    void TearDown() override { runContext().simTime = 0; }
    // Index -1 appends, so the points stand in the order given. Calling this twice with one name
    // would add to the same trajectory.
    TrajRep* route(const char* name, std::initializer_list<WCoord> where, int endMode = 0)
    {
        for (const WCoord& p : where)
            setTrajectoryPoint(mgr.get(), name, -1, &p, 0, 0, 0, 10);
        TrajRep* t = mgr->trajectory(name);
        t->endMode = endMode;
        return t;
    }
    // Sets the speed mode and value, then the trajectory, and calls move() last, since a
    // trajectory alone leaves the follower idle. It returns void because ASSERT_EQ needs that.
    void start(TrajRep* t, float speed)
    {
        e.follow.speedMode = MotionFollow::kForced;
        e.follow.forcedSpeed = speed;
        ASSERT_EQ(e.follow.setTrajectory(t, 0), 1);
        e.follow.move();
    }
    // One base tick: the motion model every tick, the component on its rate.
    int tick()
    {
        // The clock moves first and the model second, so when the follower runs it finds the model
        // already at the new time.
        runContext().simTime += kTick;
        e.dyn.cycle();
        e.dyn.lastRun = runContext().simTime;
        // The counter is raised before the test, so the follower first runs after one full period.
        // On the ticks between, 0 is returned.
        return ++ticks % MotionFollow::kDefaultPeriod == 0 ? e.follow.cycle() : 0;
    }
    // The index of each point as it becomes the previous point, with the time it did.
    struct Pass {
        int index;
        double time;
    };
    // seconds is an end time on the simulation clock, not a duration; both agree here because a
    // test starts at 0. A pass is kept when previousPoint changes, so a point that stays the
    // previous one over many ticks counts once.
    std::vector<Pass> runFor(double seconds, TrajRep* t)
    {
        std::vector<Pass> passes;
        const TrajPoint* last = nullptr;
        while (runContext().simTime < seconds) {
            tick();
            if (e.follow.previousPoint && e.follow.previousPoint != last) {
                last = e.follow.previousPoint;
                passes.push_back({t->indexOf(last), runContext().simTime});
            }
        }
        return passes;
    }

    // The id scope and hooks are built before makeTrajectories() runs, and outlive the manager and
    // the entity on the way out.
    IdScope ids;
    ProgramHooks hooks;
    std::unique_ptr<TrajMgr> mgr = makeTrajectories();
    Follower e;
    int ticks = 0;
};

WCoord flat(double x, double y, double z = 0) { return WCoord(x, y, z, 0); }

TEST_F(Follow, IdleOrWithoutTrajectoryThereIsNothingToDo)
{
    // cycle() answers 7 whenever it has nothing to follow: with no trajectory, before move(), and
    // once the trajectory is marked deleted.
    EXPECT_EQ(e.follow.cycle(), 7);
    EXPECT_EQ(e.follow.status, MotionFollow::kDone);
    TrajRep* t = route("T", {flat(0, 100)});
    ASSERT_EQ(e.follow.setTrajectory(t, 0), 1);
    EXPECT_EQ(e.follow.status, MotionFollow::kIdle);
    EXPECT_EQ(e.follow.cycle(), 7);
    e.follow.move();
    t->deleted = 1;
    EXPECT_EQ(e.follow.cycle(), 7);
}

TEST_F(Follow, WithoutMotionModelTheErrorIsLoggedAndTheModelTold)
{
    Follower bare(false);
    FILE* log = std::tmpfile();
    // The log is swapped for a temporary file and put back before that file is closed, so nothing
    // later can write to a closed stream.
    FILE* before = setSimOutLog(log);
    ASSERT_EQ(bare.follow.setTrajectory(route("T", {flat(0, 100)}), 0), 1);
    bare.follow.move();
    EXPECT_EQ(bare.follow.cycle(), 1);
    setSimOutLog(before);
    // A stream that was written to must be repositioned before it can be read.
    std::rewind(log);
    char line[128] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, log));
    std::fclose(log);
    EXPECT_STREQ(line, "Error MotionFollow::Entity(rover) without Dynamic!\n");
}

TEST_F(Follow, ReachUnitsScaleTheRadius)
{
    struct Row {
        int unit;
        float radius;
        double distance;
        double speed;
        bool reached;
    };
    // The rows sit on both sides of each limit. Unit 1 with radius 0.5 reaches 499 m but not 501.
    // Unit 4 depends on speed: radius 1 at 10 m/s reaches 599 m but not 601, and at 0 m/s it
    // covers nothing.
    const Row rows[] = {
        {1, 0.5f, 499, 10, true}, {1, 0.5f, 501, 10, false}, {2, 1, 1609, 10, true}, {2, 1, 1610, 10, false},
        {4, 1, 599, 10, true},    {4, 1, 601, 10, false},    {4, 1, 100, 0, false},  {0, 10, 9.5, 0, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        // A new follower for each row, since status and state last from one run to the next. The
        // route name also changes, or points would pile up on one trajectory.
        Follower f;
        TrajRep* t = route(("R" + std::to_string(++n)).c_str(), {flat(0, r.distance)});
        ASSERT_NE(t, nullptr);
        t->pointAt(0)->reachUnit = static_cast<int16_t>(r.unit);
        t->pointAt(0)->reachDistance = r.radius;
        f.dyn.resetSpeed(r.speed);
        f.follow.speedMode = MotionFollow::kManual;
        ASSERT_EQ(f.follow.setTrajectory(t, 0), 1);
        f.follow.move();
        // The model is not cycled here, so the entity stays at the origin and the distance remains
        // exactly the row's.
        for (int i = 0; i < 3; ++i)
            f.follow.cycle();  // join, prepare, follow
        EXPECT_EQ(f.follow.status == MotionFollow::kDone, r.reached)
            << "unit " << r.unit << " at " << r.distance << " m, " << r.speed << " m/s";
    }
}

TEST_F(Follow, ClosestJoinWeightsPointsFarOffTheNose)
{
    // Heading north: a point dead ahead at 1 km against one 100 m away at 90 degrees.
    TrajRep* t = route("C", {flat(100, 0), flat(0, 1000)});
    // By plain distance the point 100 m away would win ten to one, so the second point is chosen
    // only if 90 degrees off the nose costs more than a factor of ten.
    e.follow.join = MotionFollow::kClosest;
    start(t, 10);
    e.follow.cycle();
    EXPECT_EQ(e.follow.targetPoint, t->pointAt(1));
    EXPECT_EQ(e.follow.state, MotionFollow::kPrepare);
}

TEST_F(Follow, AJoinThatFindsNoPointStops)
{
    TrajRep* t = route("E", {flat(0, 10)});
    // setTrajectory() still accepts the emptied trajectory; only the join in the first cycle finds
    // that there is no point.
    t->removePoint(t->pointAt(0), 0);
    start(t, 10);
    EXPECT_EQ(e.follow.cycle(), 0);
    EXPECT_EQ(e.follow.status, MotionFollow::kDone);
    EXPECT_EQ(e.follow.running, 0);
}

TEST_F(Follow, ShrinkingTheTrajectoryUnderTheTargetRejoins)
{
    TrajRep* t = route("S", {flat(0, 500), flat(500, 500), flat(500, 0)});
    start(t, 10);
    e.follow.cycle();
    // The target is put at index 2, which no longer exists once setPoints() leaves two points. One
    // cycle then goes back to the join state, and the next picks a target.
    e.follow.startFrom(t->pointAt(2));
    e.follow.setPoints({flat(0, 300), flat(300, 300)});
    EXPECT_EQ(t->pointCount(), 2);
    EXPECT_EQ(e.follow.targetPoint, nullptr);
    EXPECT_EQ(e.follow.cycle(), 0);
    EXPECT_EQ(e.follow.state, MotionFollow::kJoin);
    e.follow.cycle();
    EXPECT_EQ(e.follow.targetPoint, t->pointAt(0));
}

TEST_F(Follow, PauseHoldsTheCurrentValues)
{
    e.dyn.resetSpeed(8);
    // setSpeed() moves only the target, and no model cycle follows, so the current speed is still
    // 8 when the notification copies it to the target.
    e.dyn.setSpeed(20);
    e.follow.notify(123, nullptr);
    EXPECT_DOUBLE_EQ(e.dyn.getSpeedTarget(), 8);
}

TEST_F(Follow, SquareIsFollowedPointByPointAndEndsDone)
{
    TrajRep* t = route("Square", {flat(0, 400), flat(400, 400), flat(400, 0), flat(0, 0)});
    start(t, 10);
    // Four legs of 400 m at 10 m/s take 160 s, which leaves 40 s for the turns.
    const std::vector<Pass> passes = runFor(200, t);
    ASSERT_EQ(passes.size(), 4u);
    double from = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(passes[i].index, static_cast<int>(i));
        // 400 m at 10 m/s, with its turn.
        EXPECT_LT(passes[i].time - from, 40 + 15) << "leg " << i;
        from = passes[i].time;
    }
    EXPECT_EQ(e.follow.status, MotionFollow::kDone);
    EXPECT_EQ(e.follow.running, 0);
}

TEST_F(Follow, TurningRoundComesBackAlongTheTrajectory)
{
    TrajRep* t = route("Line", {flat(0, 300), flat(0, 600), flat(0, 900)}, 3);
    start(t, 10);
    // The turn-around loops out about 150 m (speed times the turn factor, halved); the
    // entity then follows the points back, the other way round.
    std::string order;
    const TrajPoint* last = nullptr;
    // Out past 0, 1 and 2, then back past 1: the loop ends at the fourth pass, so the rest of the
    // way back is not run.
    while (runContext().simTime < 900 && order.size() < 4) {
        tick();
        if (e.follow.previousPoint && e.follow.previousPoint != last) {
            last = e.follow.previousPoint;
            order += std::to_string(t->indexOf(last));
        }
    }
    EXPECT_EQ(order, "0121");
    EXPECT_EQ(e.follow.direction, -1);
}

// The loop out starts 40 degrees off the heading at the trajectory's end.
TEST_F(Follow, TheTurnOutPointLiesFortyDegreesOffTheHeading)
{
    TrajRep* t = route("Line", {flat(0, 300), flat(0, 600), flat(0, 900)}, 3);
    start(t, 10);
    // Stops at the first tick of the turn, before the entity's heading has swung toward the turn
    // point and changed the angle.
    while (runContext().simTime < 320 && !(e.follow.turnPoint && e.follow.state == MotionFollow::kTurnOut))
        tick();
    ASSERT_TRUE(e.follow.turnPoint) << "no turn before " << runContext().simTime;
    double off = e.position.headingToward(*e.follow.turnPoint) - e.getHeading();
    // Brings the difference into -pi to pi, so 320 degrees reads as -40; the absolute value then
    // accepts a turn to either side.
    off = std::remainder(off, 2 * 3.141592653589793);
    EXPECT_NEAR(std::fabs(off), 40 * 3.141592653589793 / 180, 1e-3) << off;
}

TEST_F(Follow, ReportNamesEverySetting)
{
    // Only these three settings are changed; the other values in the expected text are those the
    // follower has after reset().
    e.follow.trajectoryName = "Square";
    e.follow.cruise = 1;
    e.follow.join = MotionFollow::kClosest;
    UsrRecordQueue sim;
    setUserDataSink(&sim);
    e.follow.getUserData(nullptr);
    // The sink is taken away before the local queue goes out of scope.
    setUserDataSink(nullptr);
    std::string got;
    char v[kUsrRecTextSize], n[kUsrRecTextSize];
    for (const UsrRecord& r : sim.records)
        if (r.code() == 84)
            got += std::string(r.name(n)) + "=" + r.value(v) + " ";
    EXPECT_EQ(got, "tjname=Square offset=0 force_speed=0 force_alt=0 slow_down_at=4 cruise_mode=Yes "
                   "speed_mode=Forced join=Closest alt_mode=Constrained auto_run=No ");
}

}  // namespace
