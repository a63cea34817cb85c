// The routines of the plans: arrival, stop, wait, death, sensors, user data and reports.
#include <gtest/gtest.h>

#include <type_traits>

#include <memory>
#include <string>
#include <vector>

#include "DisEntityFixture.h"
#include "Routines.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/MotionFixture.h"

namespace {

// Builds routines directly on one entity, `tank`, with no controller or plan behind them. A test
// places the target, forces a speed and calls isDone() itself, so the answer follows from the
// distance, the speed and the routine's own fields. The run context is shared state (the wait test
// moves its simTime), so it is reset both before and after each test.
class Routines : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        tank.position = WCoord(0, 0, 0, 0);
    }
    void TearDown() override { resetRunContext(); }
    // Picks the class id at compile time. Whatever is neither GoTo_Rtn nor SensorOn_Rtn gets the
    // sensor-off id, so another routine type needs its own branch before toward() is used with it.
    template <class R>
    static constexpr int classOf()
    {
        if constexpr (std::is_same_v<R, GoTo_Rtn>)
            return kGoToRoutine;
        else if constexpr (std::is_same_v<R, SensorOn_Rtn>)
            return kSensorOnRoutine;
        else
            return kSensorOffRoutine;
    }
    // The routine toward a point `metres` north of the entity, which runs at `speed`.
    template <class R>
    std::unique_ptr<R> toward(double metres, float speed)
    {
        auto r = std::make_unique<R>(classOf<R>(), &tank);
        // Defaults go in first, so that the target here and the fields a test sets on the returned
        // routine are the last ones written.
        r->resetDefaults();
        r->target = WCoord(0, metres, 0, 0);
        // This sets the entity's motion only; the routine's own `speed` keeps its default unless
        // the test changes it.
        tank.dyn.forceSpeed(speed);
        return r;
    }
    // The report records as "code value name".
    static std::vector<std::string> report(ReportCapture& q)
    {
        std::vector<std::string> out;
        // Both buffers are reused for every record, which works because each line is copied into
        // its own string. An empty value or name still leaves its space: "82 GoTo " or "0  ".
        char v[kUsrRecTextSize], n[kUsrRecTextSize];
        for (const UsrRecord& r : q.records)
            out.push_back(std::to_string(r.code()) + " " + r.value(v) + " " + r.name(n));
        return out;
    }

    DisEntity tank{7, "tank", false};
};

TEST_F(Routines, GoToArrivesWhenTheTimeLeftIsBelowTimeTo)
{
    // 3 s to go at 10 m/s for 30 m; 1.5 s for 15 m; time_to is 2 s.
    const struct {
        double metres;
        int result;
    } cases[] = {{30, kRoutineRunning}, {15, kRoutineDone}};
    for (const auto& c : cases) {
        auto r = toward<GoTo_Rtn>(c.metres, 10.0f);
        // With the routine's speed equal to the entity's, the time left is the same whichever of
        // the two it is worked out from: 15 m / 10 m/s = 1.5 s.
        r->speed = 10.0f;
        EXPECT_EQ(r->isDone(0), c.result) << c.metres << " m";
    }
}

TEST_F(Routines, GoToStopsOnlyWhenAskedTo)
{
    for (int whenReached : {0, 1}) {
        // 5 m at 10 m/s leaves 0.5 s, below the default time_to of 2 s, so both cases arrive.
        auto r = toward<GoTo_Rtn>(5, 10.0f);
        r->speed = 10.0f;
        r->when_reached = whenReached;
        ASSERT_EQ(r->isDone(0), kRoutineDone);
        // Both passes share the tank: the zero speed target left by the first must be replaced in
        // the second, or the case of 1 fails.
        EXPECT_EQ(tank.dyn.getSpeedTarget() == 0.0, whenReached == 0) << "when_reached " << whenReached;
    }
}

TEST_F(Routines, WaitIsDoneOnlyPastItsSeconds)
{
    Wait_Rtn r(kWaitRoutine, &tank);
    r.resetDefaults();
    // Nothing activates the routine here, so the test starts the clock by hand.
    r.clocks.start("activate");
    // Exactly 1.0 s is still running: the default of one second has to be exceeded, not just
    // reached.
    for (double t : {0.5, 1.0}) {
        runContext().simTime = t;
        EXPECT_EQ(r.isDone(0), kRoutineRunning) << t;
    }
    runContext().simTime = 1.0 + 1.0 / 30.0;
    EXPECT_EQ(r.isDone(0), kRoutineDone);
}

TEST_F(Routines, ADeadEntityAbortsThePlan)
{
    // Damage 3 counts as dead and 2 does not; the last check below pins that border.
    tank.status.damage = 3;
    EXPECT_EQ(toward<GoTo_Rtn>(30, 10.0f)->isDone(0), kRoutineGiveUp);
    EXPECT_EQ(toward<SensorOn_Rtn>(30, 10.0f)->isDone(0), kRoutineGiveUp);
    EXPECT_EQ(toward<SensorOff_Rtn>(30, 10.0f)->isDone(0), kRoutineGiveUp);
    tank.status.damage = 2;
    EXPECT_EQ(toward<GoTo_Rtn>(30, 10.0f)->isDone(0), kRoutineRunning);
}

TEST_F(Routines, SensorsDriveAtTheGoToSpeedThenSwitch)
{
    // Without a user-data speed the sensors drive at the go-to routine's 5 m/s.
    auto on = toward<SensorOn_Rtn>(100, 0.0f);
    EXPECT_FLOAT_EQ(on->speed, 5.0f);
    // The entity stands still, so dividing the distance by its present speed would give no usable
    // time left; the routine must still answer running.
    EXPECT_EQ(on->isDone(0), kRoutineRunning);
    EXPECT_DOUBLE_EQ(tank.dyn.getSpeedTarget(), 5.0);
    // At the point: on keeps running, off is done; an unknown type changes nothing.
    for (int type : {0, 1, 2, 7}) {
        // 2 m at 5 m/s is 0.4 s away, which both routines take as being at the point.
        auto a = toward<SensorOn_Rtn>(2, 5.0f);
        auto b = toward<SensorOff_Rtn>(2, 5.0f);
        a->type = b->type = type;
        EXPECT_EQ(a->isDone(0), kRoutineRunning) << type;
        EXPECT_EQ(b->isDone(0), kRoutineDone) << type;
    }
}

TEST_F(Routines, UserDataIsReadByNameAndKeepsWhatNamesNothing)
{
    GoTo_Rtn g(kGoToRoutine, &tank);
    g.resetDefaults();
    std::unique_ptr<UsrInterface> ui(
        makeInterface("GoTo", {{"speed", "12.5"}, {"time_to", "4"}, {"when_reached", "stop"}}));
    g.setUserData(ui.get());
    EXPECT_FLOAT_EQ(g.speed, 12.5f);
    EXPECT_EQ(g.time_to, 4);
    EXPECT_EQ(g.when_reached, 0);
    // An empty number and an unknown word must both leave the earlier values, 12.5 and 0, in
    // place.
    ui.reset(makeInterface("GoTo", {{"speed", ""}, {"when_reached", "Later"}}));
    g.setUserData(ui.get());
    EXPECT_FLOAT_EQ(g.speed, 12.5f);
    EXPECT_EQ(g.when_reached, 0);

    SensorOn_Rtn s(kSensorOnRoutine, &tank);
    s.resetDefaults();
    ui.reset(makeInterface("SensorOn", {{"type", "SONAR"}}));
    s.setUserData(ui.get());
    EXPECT_EQ(s.type, 2);
    Wait_Rtn w(kWaitRoutine, &tank);
    ui.reset(makeInterface("Wait", {{"seconds", "9"}}));
    w.setUserData(ui.get());
    EXPECT_EQ(w.seconds, 9);
    w.setUserData(nullptr);
    EXPECT_EQ(w.seconds, 9);
}

TEST_F(Routines, AMissingGroupIsReportedAndTheDefaultsStay)
{
    // The group does hold a `seconds` pair, but under a name no routine looks for, so the 9 must
    // not be read.
    std::unique_ptr<UsrInterface> ui(makeInterface("Other", {{"seconds", "9"}}));
    const struct {
        std::unique_ptr<Ov_PlanPoint> routine;
        const char* line;
    } cases[] = {
        {std::make_unique<GoTo_Rtn>(kGoToRoutine, &tank), "Error GoTo::setUserData() with probe!\n"},
        {std::make_unique<Wait_Rtn>(kWaitRoutine, &tank), "Error Wait::setUserData() with probe!\n"},
        {std::make_unique<SensorOn_Rtn>(kSensorOnRoutine, &tank), "Error SensorOn::setUserData() with probe!\n"},
        {std::make_unique<SensorOff_Rtn>(kSensorOffRoutine, &tank), "Error SensorOff::setUserData() with probe!\n"},
    };
    for (const auto& c : cases) {
        // The error goes to standard output, so each call is captured separately and compared down
        // to its newline.
        testing::internal::CaptureStdout();
        c.routine->setUserData(ui.get());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
    // resetDefaults() is not called in this test, so the 1 comes from construction.
    EXPECT_EQ(static_cast<Wait_Rtn*>(cases[1].routine.get())->seconds, 1);
}

TEST_F(Routines, ReportsSendTheirGroupAndPairs)
{
    GoTo_Rtn g(kGoToRoutine, &tank);
    g.resetDefaults();
    g.speed = 7.25f;
    Wait_Rtn w(kWaitRoutine, &tank);
    w.resetDefaults();
    SensorOff_Rtn s(kSensorOffRoutine, &tank);
    s.resetDefaults();
    s.type = 1;
    SensorOn_Rtn unknown(kSensorOnRoutine, &tank);
    // Type 9 has no word, so the report leaves out the type pair and goes from the group straight
    // to the closing record.
    unknown.type = 9;
    const struct {
        Ov_PlanPoint* routine;
        const char* request;
        std::vector<std::string> tail;  // after the owner and the routine
    } cases[] = {
        {&g, "", {"82 GoTo ", "84 7.25 speed", "84 2 time_to", "84 Continue when_reached", "0  "}},
        {&w, "ask", {"82 Wait ", "84 1 seconds", "0  "}},
        {&s, "", {"82 SensorOff ", "84 Visual type", "0  "}},
        {&unknown, "", {"82 SensorOn ", "0  "}},
    };
    for (const auto& c : cases) {
        // The capture has to exist before getUserData() is called, and a new one per case keeps
        // the records apart.
        ReportCapture q;
        c.routine->getUserData(const_cast<char*>(c.request));
        std::vector<std::string> got = report(q);
        // A request that is not empty comes back as a leading 83 record; taking it off gives both
        // forms the same layout.
        if (*c.request) {
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.front(), "83 ask ");
            got.erase(got.begin());
        }
        // Erasing two records from a shorter list would be undefined, so the size is asserted
        // first.
        ASSERT_GE(got.size(), 2u);
        got.erase(got.begin(), got.begin() + 2);
        EXPECT_EQ(got, c.tail);
    }
}

}  // namespace
