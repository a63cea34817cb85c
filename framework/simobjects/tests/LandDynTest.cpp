/*
 * Checks the ground vehicle models LandDyn and CarDyn: speed limits, clamping to the terrain,
 * attitude on slopes, braking, crash and user data, and compares turning and braking with closed
 * formulas. standing() makes and starts either model on the shared fake host; a test then sets
 * commands or counters and steps the model in cycles of 1/30 s. Terrain is a function of position,
 * so expected heights and slopes can be worked out by hand. Several tests preset the clamp or
 * attitude counter, because the model looks at the ground only at intervals and the tests need to
 * know in which cycle that happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/Random.h"
#include "simobjects/CarDyn.h"
#include "simobjects/LandDyn.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kDt = 1.0 / 30;

class LandTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        // A fixed seed makes whatever draws from the random generator repeat from run to run.
        randSeed(1);
    }

    template <class Model>
    std::unique_ptr<Model> standing()
    {
        auto m = std::make_unique<Model>(&host);
        m->reset();
        m->notify(kNotifyEnter, nullptr);
        // The host keeps a plain pointer to the newest model, while the caller owns it. Position
        // and terrain are left as the test set them, so they can be prepared beforehand.
        host.motion = m.get();
        return m;
    }

    // The text the log file received while f ran.
    template <class F>
    std::string logOf(F f)
    {
        FILE* log = std::tmpfile();
        // The previous log is kept and put back before the temporary file is read and closed;
        // otherwise later messages would go to a closed file.
        FILE* old = setSimOutLog(log);
        f();
        setSimOutLog(old);
        std::rewind(log);
        char line[256] = {};
        std::string text;
        // A line longer than the buffer arrives in pieces, and appending them joins it again.
        while (std::fgets(line, sizeof line, log))
            text += line;
        std::fclose(log);
        return text;
    }

    FakeHost host;
};

TEST_F(LandTest, SpeedCommandsAreLimitedToTheModelsRange)
{
    struct Case {
        bool car;
        double command;
        double target;
    } cases[] = {
        {false, 100, 69.44444444444444}, {false, -20, -13.88888888888889}, {false, 30, 30},
        {true, 100, 41.666666666666664}, {true, -20, -8.333333333333334},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Both branches of the conditional need one type, so the car's pointer is converted to the
        // base pointer explicitly.
        std::unique_ptr<LandDyn> m = c.car ? std::unique_ptr<LandDyn>(standing<CarDyn>()) : standing<LandDyn>();
        m->setSpeed(c.command);
        EXPECT_EQ(m->getSpeedTarget(), c.target);
        // The requested speed holds the limited value, not the command: 100 is stored as 69.44 for
        // the land model.
        EXPECT_FLOAT_EQ(m->requestedSpeed, static_cast<float>(c.target));
    }
    // A change adds to the requested speed, not to the current one.
    auto m = standing<LandDyn>();
    m->setSpeed(20);
    // The vehicle has not moved yet, so adding to its current speed would give only 60. The
    // request gives 20 + 60 = 80, which is limited to 69.44.
    m->addSpeed(60);
    EXPECT_EQ(m->getSpeedTarget(), 69.44444444444444);
    // Counts from the limited request, 69.44 - 10 = 59.44, not from 80. The request is a float,
    // hence the comparison in float.
    m->addSpeed(-10);
    EXPECT_FLOAT_EQ(static_cast<float>(m->getSpeedTarget()), 59.444443f);
}

TEST_F(LandTest, DefaultsOfTheTwoModels)
{
    auto land = standing<LandDyn>();
    auto car = standing<CarDyn>();
    EXPECT_EQ(land->clamped, 0);
    // CarDyn is clamped from the start and LandDyn is not, so a test that wants a LandDyn on the
    // terrain has to set the flag itself.
    EXPECT_EQ(car->clamped, 1);
    EXPECT_EQ(land->updateResolution, 4.0f);
    EXPECT_EQ(car->updateResolution, 2.0f);
    EXPECT_EQ(land->speedCtrl.weight, 20);
    EXPECT_EQ(car->speedCtrl.bound, 0.9);
    EXPECT_EQ(car->headingCtrl.weight, 9);
    EXPECT_EQ(car->rollCtrl.weight, 1.7);
    EXPECT_EQ(land->pitchCtrl.bound, 5 * kDeg);
    // The altitude controller keeps the linear model's.
    EXPECT_EQ(car->altitudeCtrl.weight, 3);
}

TEST_F(LandTest, AStillVehicleIsClampedEvery151Cycles)
{
    int queries = 0;
    host.terrain = [&](const WCoord&) {
        ++queries;
        return 12.0;
    };
    auto m = standing<CarDyn>();
    // Counter and last clamp position are set by hand so that the interval starts at a known cycle
    // and the distance moved is 0.
    m->clampCounter = 0;
    m->lastClampPosition = host.pos;
    // Drops any terrain queries made while the model was started.
    queries = 0;
    std::vector<int> at;
    for (int i = 1; i <= 460; ++i) {
        const int before = queries;
        runOnce(*m, kDt);
        if (queries != before)
            at.push_back(i);
    }
    // The counter has to pass 150, so the clamp comes in cycle 151 and then every 151 cycles; the
    // fourth would be 604, beyond the 460 run here.
    EXPECT_EQ(at, (std::vector<int>{151, 302, 453}));
    EXPECT_DOUBLE_EQ(host.pos.z, 12.0);
    EXPECT_DOUBLE_EQ(m->getAltitude(), 12.0);
}

TEST_F(LandTest, AMovingVehicleIsClampedOnceItHasMovedTheResolution)
{
    host.terrain = [](const WCoord& p) { return 0.01 * p.y; };
    auto m = standing<CarDyn>();
    m->clearance = 1.5f;
    m->clampCounter = 0;
    m->lastClampPosition = host.pos;
    // Current and commanded speed are both 10, so there is no acceleration and each cycle moves 10
    // / 30 = 0.33 m. The 2 m resolution is used up long before the 151 cycles of a still vehicle.
    m->resetSpeed(10);
    m->setSpeed(10);
    for (int i = 0; i < 300; ++i) {
        runOnce(*m, kDt);
        // Never more than the resolution (plus one step) from the last clamp.
        const double dy = host.pos.y - m->lastClampPosition.y;
        EXPECT_LE(dy, 2.0 + 10 * kDt + 1e-9);
    }
    EXPECT_NEAR(host.pos.y, 100, 0.5);
    // Between clamps the height stays as it was, so it matches the ground at the last clamp
    // position plus the clearance, not the ground under the present position.
    EXPECT_NEAR(host.pos.z, 1.5 + 0.01 * m->lastClampPosition.y, 1e-9);
}

TEST_F(LandTest, NormalModeLevelsAndAdaptiveModeFollowsTheSlope)
{
    // Ground rising 10 % northward and 20 % eastward.
    host.terrain = [](const WCoord& p) { return 0.1 * p.y + 0.2 * p.x; };
    PtfBody body;
    body.length = 4;
    body.width = 2;
    host.bodyData = &body;

    auto normal = standing<CarDyn>();
    normal->setPitch(0.3);
    normal->setRoll(-0.2);
    // In mode 0 the cycle overwrites both commanded angles with 0, whatever the slope.
    runOnce(*normal, kDt);
    EXPECT_EQ(normal->getPitchTarget(), 0);
    EXPECT_EQ(normal->getRollTarget(), 0);

    auto adaptive = standing<CarDyn>();
    adaptive->clampMode = 1;
    // At 150 the next cycle passes the limit, so the slope is measured at once and the counter
    // starts again from 0.
    adaptive->attitudeCounter = 150;
    runOnce(*adaptive, kDt);
    EXPECT_EQ(adaptive->attitudeCounter, 0);
    // The front probe stands half the length ahead: the ground rises 0.1 * 2 = 0.2 over 2 m.
    EXPECT_FLOAT_EQ(adaptive->terrainPitch, static_cast<float>(std::atan(0.2 / 2)));
    // The side probe stands half the width to the right, where the ground is 0.2 higher over 1 m.
    // Higher ground on the right gives a negative roll.
    EXPECT_FLOAT_EQ(adaptive->terrainRoll, static_cast<float>(-std::atan(0.2 * 1 / 1)));
    EXPECT_FLOAT_EQ(static_cast<float>(adaptive->getPitchTarget()), adaptive->terrainPitch);
    EXPECT_FLOAT_EQ(static_cast<float>(adaptive->getRollTarget()), adaptive->terrainRoll);
    EXPECT_NEAR(adaptive->frontProbe.y, 2, 1e-9);
    EXPECT_NEAR(adaptive->sideProbe.x, 1, 1e-9);

    // Without a body the probes stand 3 m ahead and 2 m aside.
    host.bodyData = nullptr;
    auto bare = standing<LandDyn>();
    bare->clamped = 1;
    bare->clampMode = 1;
    bare->attitudeCounter = 150;
    runOnce(*bare, kDt);
    EXPECT_NEAR(bare->frontProbe.y, 3, 1e-9);
    EXPECT_NEAR(bare->sideProbe.x, 2, 1e-9);
    EXPECT_FLOAT_EQ(bare->terrainPitch, static_cast<float>(std::atan(0.1)));
}

TEST_F(LandTest, BrakingIsFasterThanAccelerating)
{
    auto m = standing<LandDyn>();
    m->resetSpeed(40);
    m->setSpeed(0);
    runOnce(*m, kDt);
    // The factor grows with the speed held before the cycle: (80 + 69.44) / 69.44 = 2.15 at 40. It
    // is 1 at standstill and reaches the cap of 3 at top speed.
    EXPECT_DOUBLE_EQ(m->speedCtrl.scale, std::min(3.0, (2 * 40 + m->maxSpeed) / m->maxSpeed));
    m->resetSpeed(0);
    m->setSpeed(40);
    runOnce(*m, kDt);
    EXPECT_EQ(m->speedCtrl.scale, 1);
}

TEST_F(LandTest, CriticalDamageStartsACrashThatEndsWithOneCrashedEvent)
{
    PtfStatus status;
    host.ptf = &status;
    auto m = standing<CarDyn>();
    m->resetSpeed(20);
    m->setSpeed(20);
    // One cycle with an undamaged status shows that the crash comes from the damage set next.
    runOnce(*m, kDt);
    EXPECT_EQ(m->crashPhase, 0);
    status.setDamage(2, -1);
    int i = 0;
    while (m->crashPhase < 2 && i++ < 10000)
        runOnce(*m, kDt);
    ASSERT_EQ(m->crashPhase, 2);
    EXPECT_EQ(m->getSpeedTarget(), 0);
    EXPECT_EQ(m->getPitchTarget(), -5 * kDeg);
    EXPECT_EQ(m->getRollTarget(), -10 * kDeg);
    // Phase 2 begins when the pitch is within one controller step of its crash angle, so it need
    // not be exactly there yet.
    EXPECT_LE(std::fabs(m->getPitch() + 5 * kDeg), m->pitchCtrl.maxStep);
    runOnce(*m, kDt);
    EXPECT_EQ(m->speedCtrl.scale, 6) << "a crashed vehicle stops six times faster";
    // Long enough to come to a stop, and it shows that the crashed state does not send its event
    // again.
    for (int k = 0; k < 100; ++k)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_EQ(m->getSpeed(), 0);
}

TEST_F(LandTest, UserDataReadsTheGroupAndReportsIt)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> values;
        int clamped;
        int mode;
    } cases[] = {
        {{}, 0, 0},
        {{{"grounded", "yes"}, {"clp_mode", "adaptative"}}, 1, 1},
        {{{"clamped", "false"}, {"grounded", "yes"}, {"clp_mode", "GRAVITY CENTER"}}, 0, 2},
        {{{"clamped", "1"}, {"clp_mode", "Adaptive"}, {"upd_res", "7.5"}}, 1, 1},
    };
    for (const Case& c : cases) {
        auto m = standing<CarDyn>();
        std::unique_ptr<UsrInterface> ui(makeInterface("LinearDyn", {}));
        auto* g = new CInterface("LandDyn");
        for (const auto& [k, v] : c.values)
            g->setVariable(k, v);
        ui->addGroup(g);
        m->setUserData(ui.get());
        EXPECT_EQ(m->clamped, c.clamped);
        EXPECT_EQ(m->clampMode, c.mode);
    }

    auto a = standing<LandDyn>();
    a->clamped = 1;
    a->clampMode = 2;
    a->updateResolution = 6.5f;
    // The capture has to exist before the report is sent, since parseReport later reads the report
    // from it.
    ReportCapture q;
    a->sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    auto b = standing<CarDyn>();
    // A car is clamped by default, so the flag is cleared first; the 1 found afterwards can only
    // come from the report.
    b->clamped = 0;
    b->setUserData(&back);
    EXPECT_EQ(b->clamped, 1);
    EXPECT_EQ(b->clampMode, 2);
    EXPECT_EQ(b->updateResolution, 6.5f);

    const std::string log = logOf([&] {
        std::unique_ptr<UsrInterface> ui(makeInterface("LinearDyn", {{"max_spd", "12"}}));
        b->setUserData(ui.get());
    });
    EXPECT_NE(log.find("Error LandDyn::setUserData(probe)!\n"), std::string::npos) << log;
    EXPECT_EQ(b->maxSpeed, 12) << "the linear group is still read";
    EXPECT_EQ(b->clamped, 1) << "a missing group leaves the flag";
}

// The centre of the circle through three points of the plane.
WCoord circleCentre(const WCoord& a, const WCoord& b, const WCoord& c)
{
    // Solves for the point at equal distance from a, b and c. d is 0 when the three points lie on
    // one line, so the caller must pass points well apart on the arc.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return WCoord((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                  (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, 0, 0);
}

TEST_F(LandTest, AConstantTurnAtTheRateBoundRunsOnItsCircle)
{
    auto m = standing<LandDyn>();
    m->dim = 2;
    const double v = 12;
    m->resetSpeed(v);
    m->setSpeed(v);
    // Sets the target a quarter turn ahead of the current heading before every cycle, so the
    // controller never gets near it and its rate stays at the bound.
    auto turn = [&] {
        m->setHeading(m->getHeading() + 1.5707963267948966);
        runOnce(*m, kDt);
    };
    // Until the rate has settled at the bound a base cycle.
    for (int i = 0; i < 300; ++i)
        turn();
    const double bound = m->headingCtrl.bound;
    double before = m->getHeading();
    std::vector<WCoord> points;
    for (int i = 0; i < 200; ++i) {
        turn();
        // The heading wraps after a full turn, so the plain difference could be off by 2 pi.
        ASSERT_NEAR(wrapAngle(m->getHeading() - before), bound, 1e-12) << i;
        before = m->getHeading();
        points.push_back(host.pos);
    }
    // The path is a polygon: each cycle moves straight by v * kDt = 0.4 m and turns by bound. A
    // chord of that length has the radius chord / (2 * sin(bound / 2)).
    const double radius = v * kDt / (2 * std::sin(bound / 2));
    const WCoord centre = circleCentre(points[0], points[60], points[130]);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(std::hypot(points[i].x - centre.x, points[i].y - centre.y), radius, 1e-3) << i;
}

TEST_F(LandTest, BrakingAtUnitWeightFollowsTheGeometricLawAndItsStoppingDistance)
{
    auto m = standing<LandDyn>();
    m->dim = 2;
    // The speed controller's weight from user data: one step takes the whole bound.
    std::unique_ptr<UsrInterface> ui(makeInterface("LinearDyn", {}));
    UsrVariable* speed = ui->getGroup("LinearDyn")->setVariable("speed", "");
    // With weight 1 there is no smoothing, so each cycle takes the full bound times the braking
    // factor, which is what the formula below assumes.
    speed->nested = makeInterface("LinearCtrl", {{"weight", "1"}});
    ui->addGroup(new CInterface("LandDyn"));
    m->setUserData(ui.get());
    ASSERT_EQ(m->speedCtrl.weight, 1);
    const double v0 = 30, vmax = m->maxSpeed, bound = m->speedCtrl.bound;
    m->resetSpeed(v0);
    m->setSpeed(0);
    // One cycle gives v - bound * (2 * v + vmax) / vmax. Adding vmax / 2 turns this into a plain
    // multiplication by factor, so v + half shrinks geometrically. The cap of 3 on the braking
    // factor is not reached, as v0 is below vmax.
    const double half = vmax / 2, factor = 1 - 2 * bound / vmax;
    double predicted = 0;  // the geometric sum of the speeds, while above 0
    // The sum starts at n = 1 because a cycle moves the vehicle with its new speed; v0 itself adds
    // no distance.
    for (int n = 1; n < 200; ++n) {
        const double law = (v0 + half) * std::pow(factor, n) - half;
        if (law <= 0)
            break;
        predicted += law;
    }
    // The law holds while a whole bound is left to brake; the last cycles take less.
    for (int n = 1; m->getSpeed() >= bound; ++n) {
        runOnce(*m, kDt);
        EXPECT_NEAR(m->getSpeed(), (v0 + half) * std::pow(factor, n) - half, 1e-9) << n;
    }
    for (int i = 0; i < 10 && m->getSpeed() > 0; ++i)
        runOnce(*m, kDt);
    // The tolerance is one cycle at the starting speed, 30 / 30 = 1 m, which covers the last
    // cycles where the formula no longer holds.
    EXPECT_NEAR(host.pos.y, predicted * kDt, v0 * kDt) << "heading 0: the travel is along +y";
}

TEST_F(LandTest, AdaptiveAttitudeIsTheSlopeOfThePlaneAlongAndAcrossTheHeading)
{
    const double a = 0.12, b = -0.07;
    host.terrain = [&](const WCoord& p) { return a * p.x + b * p.y; };
    PtfBody body;
    body.length = 5;
    body.width = 2.4;
    // The cast gives both list entries the same type, which a bare nullptr would not.
    for (PtfBody* withBody : {&body, static_cast<PtfBody*>(nullptr)}) {
        host.bodyData = withBody;
        for (double h : {0.0, 0.6, 1.5707963267948966, 2.5, -2.0, -0.3}) {
            SCOPED_TRACE(std::to_string(h) + (withBody ? " with a body" : " without"));
            auto m = standing<CarDyn>();
            m->clampMode = 1;
            m->resetHeading(h);
            m->attitudeCounter = 150;
            runOnce(*m, kDt);
            // Slope along the direction of travel (sin h, cos h). At h = pi / 2 the vehicle faces
            // +x and the pitch is atan(0.12). On a plane the probe distance cancels out, so the
            // result is the same with and without a body.
            EXPECT_NEAR(m->terrainPitch, std::atan(a * std::sin(h) + b * std::cos(h)), 1e-6);
            // Slope to the right, along (cos h, -sin h), with the sign turned. At h = pi / 2 that
            // is -atan(0.07).
            EXPECT_NEAR(m->terrainRoll, -std::atan(a * std::cos(h) - b * std::sin(h)), 1e-6);
        }
    }
}

TEST_F(LandTest, AGroundWithoutDataLeavesTheHeight)
{
    host.terrain = [](const WCoord&) { return -9999999.0; };
    host.pos = WCoord(0, 0, 12.5, 0);
    host.image.setZ(12.5f);
    auto m = standing<CarDyn>();
    // The first cycle is already due for a clamp, and the drive of about 33 m passes the 2 m
    // resolution many times, so the height is tested against the no-data value repeatedly.
    m->clampCounter = 150;
    m->resetSpeed(5);
    m->setSpeed(5);
    for (int i = 0; i < 200; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.pos.z, 12.5);
    EXPECT_GT(host.pos.y, 10) << "the car drives on";
}

}  // namespace
