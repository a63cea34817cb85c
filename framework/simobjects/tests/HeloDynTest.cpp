/*
 * Steps a helicopter model in cycles of 1/30 s against a fake host and checks its command limits,
 * landing, crash, fall, turning and report handling. A test sets the terrain, gets a started model
 * from flying(), gives commands and then runs cycles, since much of what it checks changes only
 * inside a cycle. Results are read from the model's controllers and phases and from the host's
 * position and event counts. The host is shared by the models of one test, so a model is run
 * before the next one is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MotionFixture.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/HeloDyn.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kDt = 1.0 / 30;

class HeloTest : public testing::Test {
protected:
    void SetUp() override { resetRunContext(); }

    // A helicopter at altitude z over flat ground at 0.
    std::unique_ptr<HeloDyn> flying(double z, double speed)
    {
        // Host position, host image and, further down, the altitude controller all get the same z,
        // so the first cycle starts without a height error.
        host.pos = WCoord(0, 0, z, 0);
        host.image.setZ(static_cast<float>(z));
        auto m = std::make_unique<HeloDyn>(&host);
        m->reset();
        m->notify(kNotifyEnter, nullptr);
        // The host only borrows the model; the caller's unique_ptr owns it. A second call in a
        // test moves the same host and points it at the newer model.
        host.motion = m.get();
        m->resetSpeed(speed);
        m->resetAltitude(z);
        return m;
    }

    // Cycles until pred holds (or the bound ends a hang); answers the cycles run.
    template <class Pred>
    int runUntil(HeloDyn& m, Pred pred, int bound = 100000)
    {
        // pred is tested before the first cycle, so a condition that already holds gives 0. A
        // result below bound proves that pred came true.
        int i = 0;
        while (!pred() && i < bound) {
            runOnce(m, kDt);
            ++i;
        }
        return i;
    }

    FakeHost host;
};

TEST_F(HeloTest, CommandsAreLimitedAndAltitudeTakesAutomaticControl)
{
    auto m = flying(100, 0);
    // Starts in mode 1 so that the switch to 0 by the altitude command can be seen.
    m->controlMode = 1;
    m->setPitch(0.2);
    m->setAltitude(5000);
    EXPECT_EQ(m->getAltitudeTarget(), 3000);
    EXPECT_EQ(m->controlMode, 0);
    EXPECT_EQ(m->getPitchTarget(), 0.2) << "an altitude command leaves the pitch";
    m->setAltitude(-5);
    EXPECT_EQ(m->getAltitudeTarget(), 0);
    // Adds to the current altitude of 100, not to the target of 0 just set: 100 + 40 = 140.
    m->addAltitude(40);
    EXPECT_EQ(m->getAltitudeTarget(), 140);
    m->setSpeed(500);
    EXPECT_EQ(m->getSpeedTarget(), 111.11111111111111);
    m->setSpeed(-10);
    EXPECT_EQ(m->getSpeedTarget(), -2);
    m->setSpin(0.1);
    m->changeSpin(0.05);
    EXPECT_DOUBLE_EQ(m->spinCtrl.target, 0.15000000000000002);
    EXPECT_EQ(m->spinCtrl.maxStep, 0);
    EXPECT_EQ(m->altitudeCtrl.maxStep, 2);
}

TEST_F(HeloTest, PitchFollowsTheSpeedAndItsChanges)
{
    auto hover = flying(100, 0);
    runOnce(*hover, kDt);
    EXPECT_EQ(hover->getPitchTarget(), 0);

    auto m = flying(100, 0);
    m->setSpeed(1000);
    runOnce(*m, kDt);
    // The expected pitch uses the speed after the cycle, because the model has already moved the
    // speed when it sets the pitch.
    const double v = m->getSpeed();
    const double e = m->maxSpeed - v;
    // The term reaches its limit once the error is half the top speed. Here e is about 111 against
    // 55.6, which would give -100 degrees and is cut to -50.
    const double t = std::max(-e * 50 * kDeg / (m->maxSpeed * 0.5), -50 * kDeg);
    const double u = -(v * 5 * kDeg) / m->maxSpeed;
    EXPECT_DOUBLE_EQ(m->getPitchTarget(), t + u);
    EXPECT_NEAR(m->getPitchTarget(), -50 * kDeg, 0.1 * kDeg);

    // Slowing down lifts the nose, at most 30 degrees.
    auto slowing = flying(100, 100);
    slowing->setSpeed(0);
    runOnce(*slowing, kDt);
    // The limit of 30 degrees less the speed term, about 5 * 100 / 111 = 4.5, leaves roughly 25.5.
    EXPECT_GT(slowing->getPitchTarget(), 25 * kDeg);
    EXPECT_LE(slowing->getPitchTarget(), 30 * kDeg);
}

TEST_F(HeloTest, ASlowTouchDownLandsOnceAndHoldsTheSpeedUntilAClimb)
{
    host.terrain = [](const WCoord&) { return 5.0; };
    auto m = flying(20, 1.5);
    m->setSpeed(1.5);
    m->setAltitude(-10);  // limited to 0, under the ground
    runUntil(*m, [&] { return m->state == 1; });
    ASSERT_EQ(m->state, 1);
    // Further cycles on the ground show that the landing event is not repeated.
    for (int i = 0; i < 200; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Landed"), 1);
    EXPECT_EQ(host.count("_Crashed"), 0);
    EXPECT_DOUBLE_EQ(host.pos.z, 5);

    m->setSpeed(30);
    runOnce(*m, kDt);
    EXPECT_EQ(m->getSpeedTarget(), 0) << "grounded";
    // Only the climb ends state 1, once the height is more than 2 above the ground. The speed of
    // 30 was replaced by 0 meanwhile, so it has to be commanded again.
    m->setAltitude(20);
    runUntil(*m, [&] { return m->state == 0; });
    EXPECT_GT(host.pos.z, 5 + 2);
    m->setSpeed(30);
    runOnce(*m, kDt);
    EXPECT_EQ(m->getSpeedTarget(), 30);
}

TEST_F(HeloTest, AFastTouchDownCrashesAndEndsAWreck)
{
    host.terrain = [](const WCoord&) { return 5.0; };
    auto m = flying(10, 3);
    // Twice the speed of the landing test, with the same ground: 1.5 lands, 3 crashes.
    m->setSpeed(3);
    m->setAltitude(0);
    const int n = runUntil(*m, [&] { return m->crashPhase != 0; });
    ASSERT_LT(n, 100000);
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_EQ(m->state, 2);
    EXPECT_DOUBLE_EQ(host.pos.z, 4.9);
    EXPECT_EQ(m->getPitchTarget(), -25 * kDeg);
    EXPECT_EQ(m->getRollTarget(), -40 * kDeg);
    // The cycle after the crash reports the wreck and returns 7; later cycles return 7 again
    // without a second crash event.
    EXPECT_EQ(runOnce(*m, kDt), 7);
    EXPECT_EQ(host.count("_Wrecked"), 1);
    EXPECT_EQ(runOnce(*m, kDt), 7);
    EXPECT_EQ(host.count("_Crashed"), 1);
}

TEST_F(HeloTest, AFallSpinsUpCrashesAtTheGroundAndSpinsDown)
{
    host.terrain = [](const WCoord&) { return 50.0; };
    auto m = flying(400, 20);
    m->clearance = 2;
    m->startFall();
    EXPECT_EQ(m->getPitchTarget(), -20 * kDeg);
    EXPECT_EQ(m->pitchCtrl.weight, 16);
    double lastRate = 0;
    int cycles = 0;
    while (m->crashPhase == 1 && cycles++ < 100000) {
        runOnce(*m, kDt);
        EXPECT_GE(m->spinRate, lastRate);
        // The spin rate may pass 10 degrees by up to one step of 0.05.
        EXPECT_LT(m->spinRate, 10 * kDeg + 0.05 * kDeg + 1e-12);
        lastRate = m->spinRate;
    }
    ASSERT_EQ(m->crashPhase, 2);
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_DOUBLE_EQ(host.pos.z, 49.0);
    EXPECT_GT(m->spinRate, 0);

    const double rate = m->spinRate;
    runOnce(*m, kDt);
    EXPECT_NEAR(m->spinRate, rate - 0.2 * kDeg, 1e-12);
    const int down = runUntil(*m, [&] { return m->isWrecked(); });
    // One slowing cycle has already run, hence the subtraction. A rate of 10 degrees would need
    // 9.8 / 0.2 = 49 cycles to stop and one more to become a wreck.
    EXPECT_NEAR(down, std::ceil((rate - 0.2 * kDeg) / (0.2 * kDeg)) + 1, 1.0);
    EXPECT_EQ(host.count("_Wrecked"), 1);
}

TEST_F(HeloTest, AutomaticControlBanksIntoTheTurn)
{
    auto m = flying(100, 50);
    m->setSpeed(50);
    m->setHeading(60 * kDeg);
    runOnce(*m, kDt);
    const double err = m->getHeadingTarget() - m->getHeading();
    // An error of 60 degrees gives 60 * 100 / 120 = 50, just at the limit; the cycle has already
    // turned the nose a little, so the error read here can be smaller.
    EXPECT_DOUBLE_EQ(m->getRollTarget(), std::min(err * 100 * kDeg / (120 * kDeg), 50 * kDeg));

    // In joystick control the bank and the yaw rate turn it.
    auto j = flying(100, 50);
    j->controlMode = 1;
    j->resetRoll(30 * kDeg);
    j->spinCtrl.setValueAndTarget(0.01);
    const double h0 = j->getHeading();
    runOnce(*j, kDt);
    // A bank of 30 degrees adds 30 * 2 / 120 = 0.5 degrees to the yaw rate of 0.01 rad, and the
    // sum is multiplied by the controller's period.
    EXPECT_NEAR(j->getHeading() - h0, j->headingCtrl.period * (j->getRoll() * 2 * kDeg / (120 * kDeg) + 0.01), 1e-12);
}

TEST_F(HeloTest, UserDataRoundTripAndMissingGroup)
{
    auto a = flying(100, 0);
    a->landingSpeed = 3.5;
    a->spinCtrl.configure(1, 30, 0.5);
    ReportCapture q;
    a->sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    auto b = flying(100, 0);
    b->setUserData(&back);
    EXPECT_EQ(b->landingSpeed, 3.5);
    EXPECT_EQ(b->spinCtrl.weight, 30);

    FILE* log = std::tmpfile();
    FILE* old = setSimOutLog(log);
    std::unique_ptr<UsrInterface> ui(makeInterface("BasicDyn", {}));
    // The interface has a group, but not the one HeloDyn looks for: the error is logged and the
    // landing speed read before stays.
    ui->addGroup(new CInterface("LinearDyn"));
    b->setUserData(ui.get());
    setSimOutLog(old);
    std::rewind(log);
    char line[128] = {};
    std::string text;
    while (std::fgets(line, sizeof line, log))
        text += line;
    std::fclose(log);
    EXPECT_NE(text.find("Error HeloDyn::setUserData(probe)!\n"), std::string::npos) << text;
    EXPECT_EQ(b->landingSpeed, 3.5);
}

TEST_F(HeloTest, HoveringAtRestKeepsThePitchTargetAtZeroAndStaysPut)
{
    auto m = flying(100, 0);
    m->setSpeed(0);
    for (int i = 0; i < 300; ++i) {
        runOnce(*m, kDt);
        ASSERT_EQ(m->getPitchTarget(), 0) << i;
    }
    EXPECT_EQ(host.pos.x, 0);
    EXPECT_EQ(host.pos.y, 0);
}

TEST_F(HeloTest, AClimbWithinTheLimiterFollowsTheTwoStageLaw)
{
    auto m = flying(100, 0);
    const double d = 30, target = 130, a = 1 / m->altitudeCtrl.weight;
    m->setAltitude(target);
    for (int n = 1; n < 5000; ++n) {
        runOnce(*m, kDt);
        if (m->getAltitude() == target)
            break;  // the snap
        // Two equal smoothing stages in a row, each closing the share a of its gap per cycle. The
        // first cycle climbs d * a * a, so a weight of 4 would give 30 / 16 = 1.875.
        EXPECT_NEAR(host.pos.z, target - d * std::pow(1 - a, n) * (1 + n * a), 1e-9) << n;
    }
    EXPECT_EQ(host.pos.z, target);
}

TEST_F(HeloTest, AGroundWithoutDataNeitherLandsNorCrashes)
{
    host.terrain = [](const WCoord&) { return -9999999.0; };
    // The speed of 5 is above the 3 that crashes on real ground, so a contact taken from the
    // no-data height would show up as an event.
    auto m = flying(3, 5);
    m->setAltitude(0);
    for (int i = 0; i < 600; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Landed"), 0);
    EXPECT_EQ(host.count("_Crashed"), 0);
    EXPECT_EQ(m->crashPhase, 0);
}

}  // namespace
