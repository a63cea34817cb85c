/*
 * Flies a wing model on a fake host and checks take-off, ground contact, autopilot commands,
 * altitude capture and user data. Each test places the host, enters the model and advances it with
 * runOnce() in steps of 1/30 s, then reads the model's targets and the host's position and events.
 * In these tests state 1 is on the ground, 0 in the air and 2 crashed. Entering must come after
 * the host is placed, and the host must point to the model before the steps run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MotionFixture.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/WingDyn.h"

namespace {

// Radians in one degree. The cases are written in degrees while the model's angles are in radians,
// so 15 * kDeg is about 0.262.
constexpr double kDeg = 0.017453292519943295;
constexpr double kDt = 1.0 / 30;

class WingTest : public testing::Test {
protected:
    void SetUp() override { resetRunContext(); }

    // An aircraft in level flight at altitude z over flat terrain at 0.
    std::unique_ptr<WingDyn> airborne(double z, double speed)
    {
        // The position and the image must agree on the altitude, as the host carries it in both.
        // The host gets only a plain pointer to the model, so the caller has to keep the returned
        // owner while stepping.
        host.pos = WCoord(0, 0, z, 0);
        host.image.setZ(static_cast<float>(z));
        host.image.setSpeed(static_cast<float>(speed));
        auto m = std::make_unique<WingDyn>(&host);
        m->reset();
        m->notify(kNotifyEnter, nullptr);
        host.motion = m.get();
        m->resetSpeed(speed);
        m->resetAltitude(z);
        return m;
    }

    FakeHost host;
};

TEST_F(WingTest, TakeOffFromGround)
{
    host.terrain = [](const WCoord&) { return 40.0; };
    // Terrain, position and image are all at 40 and the pool record says on ground, which makes
    // the model enter in state 1.
    host.pool.setOnGround(1);
    host.pos = WCoord(0, 0, 40, 0);
    host.image.setZ(40);
    WingDyn m(&host);
    m.reset();
    m.notify(kNotifyEnter, nullptr);
    host.motion = &m;
    ASSERT_EQ(m.state, 1);
    m.groundCheck = 0;
    m.setSpeed(80);
    m.setAltitude(0);

    bool rotated = false;
    int i = 0;
    // The limit of 20000 steps is about 667 s of simulated time and keeps a model that never lifts
    // off from hanging the test.
    for (; i < 20000 && m.state == 1; ++i) {
        runOnce(m, kDt);
        // Rotation shows as mode turning to 1. The values are checked in that very step, because
        // later steps may change them, and the flag keeps the check to one time.
        if (!rotated && m.mode == 1) {
            rotated = true;
            EXPECT_NEAR(m.slope, 15 * kDeg, 1e-6);
            EXPECT_NEAR(m.getPitchTarget(), 18 * kDeg, 1e-12);
            EXPECT_GE(m.getAltitudeTarget(), 40 + 152.4 - 1e-3);
            EXPECT_GT(m.getSpeed(), m.landingSpeed);
        }
        if (!rotated) {
            EXPECT_EQ(host.pos.z, 40);  // rolling on the runway
        }
    }
    ASSERT_TRUE(rotated);
    ASSERT_EQ(m.state, 0);
    EXPECT_GT(host.pos.z, 40 + 152.4);
    EXPECT_EQ(m.mode, 0);
    // The lift-off commands 15 degrees; the autopilot of the same run, now in the
    // air, replaces it by its pitch toward the 457.2 m command.
    EXPECT_GT(m.getPitchTarget(), 0);
    EXPECT_LT(m.getPitchTarget(), 15 * kDeg);
    EXPECT_NEAR(m.getAltitudeTarget(), 457.2, 1e-9);
    EXPECT_EQ(host.pool.onGround(), 0);
}

// Starting speed and attitude at contact, with the expected number of landing and crash events and
// the final state.
struct ContactCase {
    const char* name;
    double speed, rollDeg, pitchDeg;
    int landed, crashed, state;
};

class WingContact : public WingTest, public testing::WithParamInterface<ContactCase> {};

TEST_P(WingContact, TouchDownOrCrash)
{
    const ContactCase& c = GetParam();
    PtfStatus status;
    host.ptf = &status;
    double ground = 0;
    host.terrain = [&ground](const WCoord&) { return ground; };
    auto m = airborne(10, c.speed);
    // At z = 10 the aircraft is now 0.5 below the ground, so contact comes without a descent. The
    // lambda reads ground by reference, which is why this assignment reaches the host.
    ground = 10.5;  // the terrain rises under the aircraft
    m->resetRoll(c.rollDeg * kDeg);
    m->resetPitch(c.pitchDeg * kDeg);
    // The 60 steps cover 2 s. They run on well past the contact, so a count of 1 also shows that
    // the event is not repeated in each step.
    for (int i = 0; i < 60; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Landed"), c.landed);
    EXPECT_EQ(host.count("_Crashed"), c.crashed);
    EXPECT_EQ(m->state, c.state);
    if (c.crashed) {
        EXPECT_EQ(status.damage, 3);
        EXPECT_LE(status.health, 4);
    } else {
        EXPECT_EQ(host.pool.onGround(), 1);
        EXPECT_EQ(status.damage, 0);
    }
    EXPECT_TRUE(std::isfinite(host.pos.x) && std::isfinite(host.pos.z));
}

// Each crash case goes too far in one quantity: speed 40 against 30, roll 25 against 5, or pitch
// -15 against -2. A failure therefore points to the limit concerned.
INSTANTIATE_TEST_SUITE_P(Cases, WingContact,
                         testing::Values(ContactCase{"GentleLanding", 30, 5, -2, 1, 0, 1},
                                         ContactCase{"TooFast", 40, 0, 0, 0, 1, 2},
                                         ContactCase{"Banked", 30, 25, 0, 0, 1, 2},
                                         ContactCase{"NoseDown", 30, 0, -15, 0, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Errors in heading (degrees) and altitude (metres) with the roll and pitch commands they should
// give, in degrees.
struct AutopilotCase {
    const char* name;
    double headingErrDeg, altitudeErr;
    double rollCmdDeg, pitchCmdDeg;
};

class WingAutopilot : public WingTest, public testing::WithParamInterface<AutopilotCase> {};

TEST_P(WingAutopilot, CommandsFromErrors)
{
    const AutopilotCase& c = GetParam();
    auto m = airborne(3000, 100);
    m->setHeading(c.headingErrDeg * kDeg);
    m->setAltitude(3000 + c.altitudeErr);
    // One step is enough because the commanded targets are read, not the attitude that follows
    // them slowly.
    runOnce(*m, kDt);
    EXPECT_NEAR(m->getRollTarget() / kDeg, c.rollCmdDeg, 0.02);
    EXPECT_NEAR(m->getPitchTarget() / kDeg, c.pitchCmdDeg, 0.05);
}

// The commands grow with the error up to a limit. A heading error of 15 gives a roll of 7.5, but
// 90 gives 15 and not 45. A climb of 500 gives a pitch of 25, but 2000 gives 50 and not 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, WingAutopilot,
    testing::Values(AutopilotCase{"Heading15", 15, 0, 7.5, 0}, AutopilotCase{"Heading90", 90, 0, 15, 0},
                    AutopilotCase{"HeadingMinus90", -90, 0, -15, 0}, AutopilotCase{"Climb500", 0, 500, 0, 25},
                    AutopilotCase{"Climb2000", 0, 2000, 0, 50}, AutopilotCase{"Descend250", 0, -250, 0, -10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WingTest, SlopeClimbCapturesAltitude)
{
    auto m = airborne(1000, 100);
    m->setAltitudeMode(1, 10, 1);
    EXPECT_EQ(m->mode, 1);
    EXPECT_NEAR(m->slope, 10 * kDeg, 1e-6);
    // Giving an altitude during a slope climb turns mode 1 into 2: the slope is kept until the
    // altitude is reached, and mode then drops to 0.
    m->setAltitude(1150);
    EXPECT_EQ(m->mode, 2);
    double lastZ = host.pos.z;
    int i = 0;
    for (; i < 2000 && m->mode == 2; ++i) {
        // Keeps the altitude from before the step, so that after the loop lastZ and the position
        // lie on either side of 1150. At 100 m/s and 10 degrees one step climbs about 0.6 m, hence
        // the overshoot limit of 1.
        lastZ = host.pos.z;
        runOnce(*m, kDt);
    }
    EXPECT_EQ(m->mode, 0);
    EXPECT_LE(lastZ, 1150);
    EXPECT_GT(host.pos.z, 1150);
    EXPECT_LT(host.pos.z, 1150 + 1.0);
}

TEST_F(WingTest, AltitudeModeMappingAndRelativeSpeed)
{
    auto m = airborne(1000, 50);
    // Modes 1 and 3 move on to 2 and 4 when an altitude is given, while 5 and 0 end in 0.
    for (auto [from, to] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 0}, std::pair{0, 0}}) {
        m->mode = from;
        m->setAltitude(1200);
        EXPECT_EQ(m->mode, to) << from;
    }
    m->setSpeed(80);
    // The increment counts from the present speed of 50 and not from the 80 just commanded, so the
    // target becomes 55.
    m->addSpeed(5);
    EXPECT_NEAR(m->getSpeedTarget(), 55, 1e-6);
    m->setSpeed(1000);
    EXPECT_NEAR(m->getSpeedTarget(), 222.22222222222223, 1e-9);
    m->setAltitudeMode(1, 0, 1);
    m->setPitch(0.1);
    EXPECT_NEAR(m->slope, 0.1, 1e-7);  // a slope mode without slope takes the pitch
}

TEST_F(WingTest, ZeroLimitsKeepPositionFinite)
{
    auto m = airborne(1000, 50);
    // Limits of zero would show up any division by them. A value that is not a number would spread
    // from step to step into the position, so checking at the end is enough.
    m->maxRoll = 0;
    m->maxPitchUp = 0;
    m->maxPitchDown = 0;
    m->landingSpeed = 0;
    m->fixedClimbRate = 5;
    m->fixedTurnRate = 3;
    m->setHeading(1.0);
    m->setAltitude(1500);
    for (int i = 0; i < 50; ++i)
        runOnce(*m, kDt);
    // The second run uses the other control mode with a pitch of -0.2 rad, about -11.5 degrees and
    // thus past the limit of -5.
    m->controlMode = 1;
    m->maxPitchDown = -5;
    m->resetPitch(-0.2);
    for (int i = 0; i < 50; ++i)
        runOnce(*m, kDt);
    EXPECT_TRUE(std::isfinite(host.pos.x) && std::isfinite(host.pos.y) && std::isfinite(host.pos.z));
    EXPECT_TRUE(std::isfinite(m->getSpeed()) && std::isfinite(m->getHeading()));
}

TEST_F(WingTest, NoTerrainSkipsGroundChecks)
{
    // The terrain answers with the value for no terrain at all. It must not be taken as a height,
    // or the aircraft could land or crash on it.
    host.terrain = [](const WCoord&) { return kNoTerrainAltitude; };
    auto m = airborne(800, 100);
    for (int i = 0; i < 40; ++i)
        runOnce(*m, kDt);
    EXPECT_GT(host.pos.z, 700);
    EXPECT_EQ(m->state, 0);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WingTest, FallEndsInOneCrash)
{
    PtfStatus status;
    host.ptf = &status;
    auto m = airborne(200, 80);
    m->startFall();
    for (int i = 0; i < 3000; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_EQ(m->state, 2);
    // The wreck rests exactly on the terrain at 0, not below it where the last step of the fall
    // might have ended.
    EXPECT_NEAR(host.pos.z, 0, 1e-9);
    // More steps after the crash, now with another dim, must not report it again.
    m->dim = 2;
    for (int i = 0; i < 10; ++i)
        runOnce(*m, kDt);
    EXPECT_EQ(host.count("_Crashed"), 1);
}

TEST_F(WingTest, UserDataRoundTripAndMissingGroup)
{
    auto a = airborne(100, 50);
    // The values all differ from each other, so two fields swapped between report and reading
    // would be noticed.
    a->landingSpeed = 40;
    a->maxPitchUp = 30;
    a->maxPitchDown = -12;
    a->maxRoll = 25;
    a->fixedTurnRate = 3;
    a->fixedClimbRate = 7;
    a->manTurnRate = 4;
    // The capture has to exist before sendReport() so that the records land in it; parseReport()
    // then turns them into the interface that b reads.
    ReportCapture q;
    a->sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    WingDyn b(&host);
    b.reset();
    b.setUserData(&back);
    EXPECT_EQ(b.landingSpeed, 40);
    EXPECT_EQ(b.maxPitchUp, 30);
    EXPECT_EQ(b.maxPitchDown, -12);
    EXPECT_EQ(b.maxRoll, 25);
    EXPECT_EQ(b.fixedTurnRate, 3);
    EXPECT_EQ(b.fixedClimbRate, 7);
    EXPECT_EQ(b.manTurnRate, 4);
    EXPECT_EQ(b.speedCtrl.weight, 240);

    FILE* log = std::tmpfile();
    // The log goes to a temporary file for this one call. The old log is put back before the file
    // is read and closed, so nothing can write to a closed file.
    FILE* old = setSimOutLog(log);
    std::unique_ptr<UsrInterface> ui(makeInterface("BasicDyn", {}));
    ui->addGroup(new CInterface("LinearDyn"));
    b.setUserData(ui.get());
    setSimOutLog(old);
    // Reading after writing on the same stream needs a repositioning in between, and the line
    // starts at the beginning.
    std::rewind(log);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
    EXPECT_STREQ(line, "Error WingDyn::setUserData() with probe!\n");
    std::fclose(log);
}

}  // namespace
