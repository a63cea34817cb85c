/*
 * Runs the motion models LinearDyn and NoDyn against a FakeHost, which supplies the image, terrain
 * and status they read and records their position and events. A typical test fills the host,
 * builds and resets a model, gives commands, calls runOnce with a time step, and then compares the
 * host's position or the model's controllers. Further tests send user data and state files from
 * one model to another. The last two compare the model's setters with those of its controllers,
 * and check which memory lines the model names for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "MotionFixture.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/WingDyn.h"

namespace {

// Headings count from +y towards +x here, so a heading of kHalfPi moves an entity along +x and a
// heading of 0 along +y.
constexpr double kHalfPi = 1.5707963267948966;

// gtest builds a new fixture for each test, so every test gets its own host, and the run context
// is reset before a test body creates its model.
class MotionTest : public testing::Test {
protected:
    void SetUp() override { resetRunContext(); }
    FakeHost host;
};

struct MoveCase {
    const char* name;
    int dim;
    double pitch;
    float baseCycles;    // of the definition's rate
    double newAltitude;  // a command given before the run (0: none)
    // Expected displacement in x and z after one run; y must not change in any row.
    double dx, dz;
};

// A parameterized test needs TestWithParam as its base, so this class repeats the context reset of
// MotionTest instead of inheriting it.
class LinearDynMove : public testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override { resetRunContext(); }
};

TEST_P(LinearDynMove, OneRunClosedForm)
{
    const MoveCase& c = GetParam();
    FakeHost host;
    // The image is filled before the model is reset, and the expected height of 100 + dz rests on
    // it.
    host.image.setSpeed(10);
    host.image.setHeading(static_cast<float>(kHalfPi));
    host.image.setZ(100);
    CompRep def{0, 0, "Dyn"};
    def.rate = c.baseCycles;
    def.componentFlag = 0;
    LinearDyn m(7);
    m.host = &host;
    // The definition has to be in place before reset and notification 111, since the controllers'
    // period must equal its rate afterwards.
    m.definition = &def;
    m.reset();
    m.notify(111, nullptr);
    m.dim = c.dim;
    m.resetSpeed(10);
    m.resetHeading(kHalfPi);
    m.resetPitch(c.pitch);
    // setAltitude also sets the pitch target to 0, so the row's pitch is put back after it.
    if (c.newAltitude != 0)
        m.setAltitude(c.newAltitude), m.resetPitch(c.pitch);
    EXPECT_EQ(m.speedCtrl.period, c.baseCycles);
    // The rate counts base cycles of 1/30 second: a rate of 3 gives dt = 0.1, and at speed 10 that
    // is the 1.0 expected in EveryThirdCycle.
    const double dt = c.baseCycles / 30.0;
    runOnce(m, dt);
    EXPECT_NEAR(host.pos.x, c.dx, 1e-9);
    EXPECT_NEAR(host.pos.y, 0.0, 1e-9);
    EXPECT_NEAR(host.pos.z, 100 + c.dz, 1e-9);
}

// At speed 10 one base cycle covers 10/30. A pitch of 0.1 splits this into a horizontal part by
// the cosine and a climb by the sine, while with dim 2 neither the pitch nor a commanded altitude
// of 500 may change z.
INSTANTIATE_TEST_SUITE_P(Cases, LinearDynMove,
                         testing::Values(MoveCase{"Level", 3, 0.0, 1, 0, 10.0 / 30, 0},
                                         MoveCase{"Climbing", 3, 0.1, 1, 0, std::cos(0.1) * 10 / 30,
                                                  std::sin(0.1) * 10 / 30},
                                         MoveCase{"PlanarIgnoresPitch", 2, 0.1, 1, 0, 10.0 / 30, 0},
                                         MoveCase{"PlanarIgnoresAltitudeCommand", 2, 0.0, 1, 500, 10.0 / 30, 0},
                                         MoveCase{"EveryThirdCycle", 3, 0.0, 3, 0, 1.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ClimbLeavesAltitudeCommand)
{
    host.image.setZ(100);
    LinearDyn m(&host);
    m.reset();
    m.resetSpeed(10);
    m.resetPitch(0.1);
    runOnce(m, 1.0 / 30);
    // Climbing by pitch carries the altitude controller's value along with z, while its target
    // stays at the 100 it started from.
    EXPECT_DOUBLE_EQ(m.altitudeCtrl.value, host.pos.z);
    EXPECT_EQ(m.getAltitudeTarget(), 100);
    m.dim = 2;
    m.resetAltitude(250);
    // No run lies between the reset and this check, so resetAltitude must move the host's position
    // itself.
    EXPECT_EQ(host.pos.z, 250);
    // In the plane the altitude controller is not stepped: a command leaves z, a
    // forced value moves it on the next run.
    m.setAltitude(400);
    runOnce(m, 1.0 / 30);
    EXPECT_EQ(host.pos.z, 250);
    m.forceAltitude(300);
    runOnce(m, 1.0 / 30);
    EXPECT_EQ(host.pos.z, 300);
    // forceAltitude replaces the value only; the command of 400 given earlier is still the target.
    EXPECT_EQ(m.getAltitudeTarget(), 400);
}

TEST_F(MotionTest, FallCrashesOnNextRunThenStops)
{
    host.image.setSpeed(10);
    LinearDyn m(&host);
    m.reset();
    m.resetSpeed(10);
    m.startFall();
    runOnce(m, 1.0 / 30);
    EXPECT_EQ(host.count("_Crashed"), 1);
    // The position is taken after the run that crashes, since only the runs from here on must
    // leave x and y alone. A model still moving at speed 10 would shift by a third of a unit in
    // each of them.
    WCoord at = host.pos;
    for (int i = 0; i < 5; ++i)
        runOnce(m, 1.0 / 30);
    EXPECT_EQ(host.pos.x, at.x);
    EXPECT_EQ(host.pos.y, at.y);
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_EQ(m.isCrashed(), 1);
}

TEST_F(MotionTest, CrashKillsStatusOnceWreckRaisesAgain)
{
    PtfStatus status;
    host.ptf = &status;
    LinearDyn m(&host);
    m.crash();
    // The second call must raise no event and add no damage, while wreck below still raises its
    // own event on the crashed entity.
    m.crash();
    EXPECT_EQ(host.count("_Crashed"), 1);
    EXPECT_EQ(status.damage, 3);
    EXPECT_LE(status.health, 4);
    m.wreck();
    EXPECT_EQ(host.count("_Wrecked"), 1);
    EXPECT_EQ(m.isWrecked(), 1);
}

// Grounded entities are clamped on their first run and on every 16th run after.
template <class Model>
std::vector<int> clampRuns(FakeHost& host, Model& m, int runs)
{
    // Collects the numbers, counted from 1, of the runs that changed z. The ground rises by a full
    // unit before each run, so a clamp always shows as a change, and a run without one leaves z
    // exactly as it was.
    std::vector<int> out;
    double bias = 0;
    host.terrain = [&bias](const WCoord& p) { return 0.05 * p.x + bias; };
    for (int i = 1; i <= runs; ++i) {
        bias += 1.0;  // the ground rises under the entity between runs
        double before = host.pos.z;
        runOnce(m, 1.0 / 30);
        if (host.pos.z != before)
            out.push_back(i);
    }
    return out;
}

TEST_F(MotionTest, GroundedModelsReclampEverySixteenthRun)
{
    host.grounded = 1;
    {
        NoDyn m(&host);
        m.reset();
        // 1 + 16 = 17 and 17 + 16 = 33; the next clamp would fall on run 49, beyond the 40 made
        // here.
        EXPECT_EQ(clampRuns(host, m, 40), (std::vector<int>{1, 17, 33}));
    }
    // The second model gets a host of its own, so that the height and terrain left by the first do
    // not reach it.
    FakeHost h2;
    h2.grounded = 1;
    h2.image.setSpeed(5);
    LinearDyn m(&h2);
    m.reset();
    m.resetSpeed(5);
    EXPECT_EQ(clampRuns(h2, m, 40), (std::vector<int>{1, 17, 33}));
}

TEST_F(MotionTest, NoTerrainLeavesAltitude)
{
    host.grounded = 1;
    host.image.setZ(321);
    // kNoTerrainAltitude marks a place without ground and must not be taken as a height. Both ways
    // to the clamp are tried: through a run and by calling clampToGround directly.
    host.terrain = [](const WCoord&) { return kNoTerrainAltitude; };
    LinearDyn m(&host);
    m.reset();
    runOnce(m, 1.0 / 30);
    EXPECT_EQ(host.pos.z, 321);
    NoDyn n(&host);
    n.clampToGround();
    EXPECT_EQ(host.pos.z, 321);
}

TEST_F(MotionTest, NoDynKeepsPosition)
{
    host.pos = WCoord(5, 6, 7, 0);
    host.image.setZ(7);
    NoDyn m(&host);
    m.reset();
    m.setSpeed(20);
    runOnce(m, 1.0 / 30);
    // At speed 20 a moving model would have covered 0.67 in this run; NoDyn takes the speed as its
    // current one and keeps the place.
    EXPECT_EQ(host.pos.x, 5);
    EXPECT_EQ(host.pos.y, 6);
    EXPECT_EQ(m.getSpeed(), 20);
    EXPECT_EQ(m.speedReached(0.1f, 9), 1);
    m.addHeading(4.0);
    // No run comes in between, so the added heading counts at once, wrapped to about -2.283.
    EXPECT_NEAR(m.getHeading(), 4.0 - 2 * 3.141592653589793, 1e-12);
}

TEST_F(MotionTest, BaseOperations)
{
    host.pos = WCoord(0, 0, 0, 0);
    LinearDyn m(&host);
    m.reset();
    m.setHeadingTo(WCoord(-100, 0, 0, 0));
    // The target lies straight along -x, and atan2(-100, 0) is minus half pi.
    EXPECT_NEAR(m.getHeadingTarget(), -kHalfPi, 1e-12);
    m.resetHeading(3.0);
    // The point lies at bearing -3.0 and the model heads 3.0, so the short way across pi is 2 pi -
    // 6 = 0.2831853, positive in sign.
    EXPECT_NEAR(m.headingOffsetTo(WCoord(std::sin(-3.0), std::cos(-3.0), 0, 0)), 0.2831853, 1e-6);
    m.resetSpeed(5);
    m.resetHeading(0);
    WCoord p = m.predictPosition(2);
    // Speed 5 over 2 seconds at heading 0 gives 10 along +y.
    EXPECT_NEAR(p.y, 10, 1e-4);
    EXPECT_NEAR(p.x, 0, 1e-4);

    // The flag is set before cycle, which then fills velocity from speed and heading: 10 at half
    // pi is (10, 0, 0).
    m.computeVelocityFlag = 1;
    m.resetSpeed(10);
    m.resetHeading(kHalfPi);
    m.cycle();
    EXPECT_NEAR(m.velocity[0], 10, 1e-5);
    EXPECT_NEAR(m.velocity[1], 0, 1e-5);
    EXPECT_NEAR(m.velocity[2], 0, 1e-5);
    EXPECT_EQ(m.getClimbRate(), m.velocity[2]);
}

TEST_F(MotionTest, SetVelocityReadsEastNorthUp)
{
    LinearDyn m(&host);
    m.reset();
    m.velocity[0] = 3;
    m.velocity[1] = -4;
    m.velocity[2] = 0;
    m.setVelocity();
    // 3 and -4 give a speed of 5. The heading is atan2 of x over y, in that order, about 2.498.
    EXPECT_NEAR(m.getSpeedTarget(), 5, 1e-6);
    EXPECT_NEAR(m.getHeadingTarget(), std::atan2(3.0, -4.0), 1e-6);
    EXPECT_NEAR(m.getPitchTarget(), 0, 1e-6);
    // With a vertical velocity the horizontal part has no direction; atan2(0, 0) would turn the
    // heading to 0, so the previous target has to stay.
    m.velocity[0] = m.velocity[1] = 0;
    m.velocity[2] = 2;
    m.setVelocity();
    EXPECT_NEAR(m.getPitchTarget(), kHalfPi, 1e-6);
    EXPECT_NEAR(m.getHeadingTarget(), std::atan2(3.0, -4.0), 1e-6);  // kept
    m.velocity[2] = 0;
    m.setVelocity();  // zero vector: angles kept, no NaN
    EXPECT_NEAR(m.getPitchTarget(), kHalfPi, 1e-6);
}

TEST_F(MotionTest, StateUserDataLeavesPoolSetStateWrites)
{
    LinearDyn m(&host);
    std::unique_ptr<UsrInterface> ui(makeInterface("BasicDyn", {{"state", "Grounded"}}));
    m.setUserData(ui.get());
    EXPECT_EQ(m.state, 1);
    // Reading the state from user data sets the field but does not count the entity in the pool;
    // setState does both the change and the count.
    EXPECT_EQ(host.pool.onGround(), 0);
    // The field is put back by hand, so that setState(1) is a real change of state.
    m.state = 0;
    m.setState(1);
    EXPECT_EQ(host.pool.onGround(), 1);
}

TEST_F(MotionTest, UserDataModeThenDim)
{
    LinearDyn m(&host);
    m.reset();
    std::unique_ptr<UsrInterface> ui(makeInterface("LinearDyn", {{"mode", "false"}, {"dim", "3D"}}));
    // The base part of setUserData looks for its own group and logs an error if it is missing; an
    // empty one is enough for it.
    ui->addGroup(new CInterface("BasicDyn"));
    m.setUserData(ui.get());
    // Both mode and dim are given, and the result must follow the 3D of dim.
    EXPECT_EQ(m.dim, 3);
}

TEST_F(MotionTest, MissingGroupsWriteOwnLines)
{
    FILE* log = std::tmpfile();
    FILE* old = setSimOutLog(log);
    std::unique_ptr<UsrInterface> ui(makeInterface("Other", {}));
    LinearDyn l(&host);
    l.setUserData(ui.get());
    NoDyn n(&host);
    n.setUserData(ui.get());
    setSimOutLog(old);
    std::rewind(log);
    char buf[512] = {};
    size_t got = std::fread(buf, 1, sizeof buf - 1, log);
    std::fclose(log);
    // The order of the lines matters: each model lets the base part read first, so the BasicDyn
    // error comes before the model's own.
    EXPECT_STREQ(std::string(buf, got).c_str(),
                 "Error BasicDyn::setUserData(probe)!\nError LinearDyn::setUserData(probe)!\n"
                 "Error BasicDyn::setUserData(probe)!\nError NoDyn::setUserData() with probe!\n");
}

TEST_F(MotionTest, LinearDynUserDataRoundTrip)
{
    LinearDyn a(&host);
    a.reset();
    // The numbers are chosen to survive the way through text: 2.5 and the whole numbers come back
    // exactly and can be compared with EXPECT_EQ.
    a.clearance = 2.5f;
    a.setDefaultSpeed(12);
    a.mode = 3;
    a.useGreatCircle = 1;
    a.controlMode = 1;
    a.minSpeed = 1;
    a.maxSpeed = 99;
    a.minAltitude = 5;
    a.maxAltitude = 900;
    a.dim = 2;
    a.groundCheck = 0;
    a.speedCtrl.configure(0, 7, 2);
    a.headingCtrl.configure(1, 9, 0.05);
    ReportCapture q;
    a.sendReport("dyn");
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    LinearDyn b(&host);
    // The reset comes before the user data, so that the values read are the last ones written.
    b.reset();
    b.setUserData(&back);
    EXPECT_EQ(b.clearance, 2.5f);
    EXPECT_EQ(b.defaultSpeed, 12);
    EXPECT_EQ(b.mode, 3);
    EXPECT_EQ(b.useGreatCircle, 1);
    EXPECT_EQ(b.controlMode, 1);
    EXPECT_EQ(b.minSpeed, 1);
    EXPECT_EQ(b.maxSpeed, 99);
    EXPECT_EQ(b.minAltitude, 5);
    EXPECT_EQ(b.maxAltitude, 900);
    EXPECT_EQ(b.dim, 2);
    EXPECT_EQ(b.groundCheck, 0);
    EXPECT_EQ(b.speedCtrl.weight, 7);
    EXPECT_EQ(b.speedCtrl.bound, 2);
    // An angular bound travels as degrees and is turned back into radians, so it is compared with
    // a tolerance, unlike the speed bound of 2.
    EXPECT_NEAR(b.headingCtrl.bound, 0.05, 1e-6);
    EXPECT_EQ(b.headingCtrl.weight, 9);
}

TEST_F(MotionTest, StateFileCarriesAllControllers)
{
    LinearDyn a(&host);
    a.reset();
    a.altitudeCtrl.setValueAndTarget(123.456);
    a.rollCtrl.setTarget(0.3);
    FILE* f = std::tmpfile();
    Ov_Value v;
    v.set(kValueBorrowed, f);
    a.notify(125, &v);
    std::rewind(f);
    LinearDyn b(&host);
    // b is not reset, so the two values checked below can only come from the file. Neither 123.456
    // nor 0.3 is exact in binary, so a shortened form would fail the exact comparison.
    b.notify(126, &v);
    std::fclose(f);
    EXPECT_EQ(b.altitudeCtrl.value, 123.456);
    EXPECT_EQ(b.rollCtrl.target, 0.3);
}

}  // namespace

namespace {

TEST(NoDynUserData, RoundTripKeepsBaseValues)
{
    // This test has no fixture, so it resets the run context itself before building the host.
    resetRunContext();
    FakeHost host;
    NoDyn a(&host);
    a.reset();
    a.clearance = 1.5f;
    a.setDefaultSpeed(4);
    a.state = 3;
    a.computeVelocityFlag = 1;
    ReportCapture q;
    a.sendReport("nd");
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    ASSERT_NE(back.getGroup("NoDyn"), nullptr);
    NoDyn b(&host);
    b.reset();
    b.setUserData(&back);
    EXPECT_EQ(b.clearance, 1.5f);
    EXPECT_EQ(b.defaultSpeed, 4);
    EXPECT_EQ(b.state, 3);
    EXPECT_EQ(b.computeVelocityFlag, 1);
}

}  // namespace

namespace {

// Every set, force, reset and add of the motion model writes its own quantity's
// controller as that controller's own setter does (angles wrapped), bit for bit, and
// leaves the other controllers' words as they are.
TEST(LinearDynSetters, EachWritesItsControllerAsTheControllersOwnSetter)
{
    using Op = void (*)(LinearDyn&, double);
    // Op is a plain function pointer, so the lambdas in this table must not capture anything; the
    // model and the number come in as arguments.
    const struct {
        const char* name;
        Op call;  // through the motion model
        Op own;   // through the controller, as the model's setters did
    } cases[] = {
        {"setSpeed", [](LinearDyn& d, double x) { d.setSpeed(x); },
         [](LinearDyn& d, double x) { d.speedCtrl.setTarget(x); }},
        {"setHeading", [](LinearDyn& d, double x) { d.setHeading(x); },
         [](LinearDyn& d, double x) { d.headingCtrl.setTarget(wrapAngle(x)); }},
        {"setAltitude", [](LinearDyn& d, double x) { d.setAltitude(x); },
         [](LinearDyn& d, double x) {
             // An altitude command touches two controllers: it also levels the pitch target. The
             // addAltitude row expects the same.
             d.pitchCtrl.setTarget(0);
             d.altitudeCtrl.setTarget(x);
         }},
        {"setPitch", [](LinearDyn& d, double x) { d.setPitch(x); },
         [](LinearDyn& d, double x) { d.pitchCtrl.setTarget(x); }},
        {"setRoll", [](LinearDyn& d, double x) { d.setRoll(x); },
         [](LinearDyn& d, double x) { d.rollCtrl.setTarget(x); }},
        {"forceSpeed", [](LinearDyn& d, double x) { d.forceSpeed(x); },
         [](LinearDyn& d, double x) { d.speedCtrl.setValue(x); }},
        {"forceHeading", [](LinearDyn& d, double x) { d.forceHeading(x); },
         [](LinearDyn& d, double x) { d.headingCtrl.setValue(x); }},
        {"forceAltitude", [](LinearDyn& d, double x) { d.forceAltitude(x); },
         [](LinearDyn& d, double x) { d.altitudeCtrl.setValue(x); }},
        {"forcePitch", [](LinearDyn& d, double x) { d.forcePitch(x); },
         [](LinearDyn& d, double x) { d.pitchCtrl.setValue(x); }},
        {"forceRoll", [](LinearDyn& d, double x) { d.forceRoll(x); },
         [](LinearDyn& d, double x) { d.rollCtrl.setValue(x); }},
        {"resetSpeed", [](LinearDyn& d, double x) { d.resetSpeed(x); },
         [](LinearDyn& d, double x) { d.speedCtrl.setValueAndTarget(x); }},
        {"resetHeading", [](LinearDyn& d, double x) { d.resetHeading(x); },
         [](LinearDyn& d, double x) { d.headingCtrl.setValueAndTarget(x); }},
        {"resetAltitude", [](LinearDyn& d, double x) { d.resetAltitude(x); },
         [](LinearDyn& d, double x) { d.altitudeCtrl.setValueAndTarget(x); }},
        {"resetPitch", [](LinearDyn& d, double x) { d.resetPitch(x); },
         [](LinearDyn& d, double x) { d.pitchCtrl.setValueAndTarget(x); }},
        {"resetRoll", [](LinearDyn& d, double x) { d.resetRoll(x); },
         [](LinearDyn& d, double x) { d.rollCtrl.setValueAndTarget(x); }},
        {"addSpeed", [](LinearDyn& d, double x) { d.addSpeed(x); },
         [](LinearDyn& d, double x) { d.speedCtrl.setTarget(d.speedCtrl.target + x); }},
        {"addHeading", [](LinearDyn& d, double x) { d.addHeading(x); },
         [](LinearDyn& d, double x) { d.headingCtrl.setTarget(d.headingCtrl.target + x); }},
        {"addAltitude", [](LinearDyn& d, double x) { d.addAltitude(x); },
         [](LinearDyn& d, double x) {
             d.pitchCtrl.setTarget(0);
             d.altitudeCtrl.setTarget(d.altitudeCtrl.target + x);
         }},
        {"addPitch", [](LinearDyn& d, double x) { d.addPitch(x); },
         [](LinearDyn& d, double x) { d.pitchCtrl.setTarget(d.pitchCtrl.target + x); }},
        {"addRoll", [](LinearDyn& d, double x) { d.addRoll(x); },
         [](LinearDyn& d, double x) { d.rollCtrl.setTarget(d.rollCtrl.target + x); }},
    };
    // Distinct words in every controller; the reset makes heading, pitch and roll angular.
    const auto prepared = [](LinearDyn& d) {
        // The reset has to come first, because the words written below would otherwise not be sure
        // to last.
        d.reset();
        // The values run 0.125, 0.375, 0.625, 0.875 and 1.125 from speed to roll, so a setter that
        // reads the wrong controller gives a different result. All are exact in binary, which
        // keeps the sums exact too.
        double w = 0.125;
        for (LinearCtrl* c : {&d.speedCtrl, &d.headingCtrl, &d.altitudeCtrl, &d.pitchCtrl, &d.rollCtrl}) {
            c->value = w;
            c->target = w + 1.5;
            c->inner = w + 0.75;
            c->lastChange = w / 2;
            w += 0.25;
        }
    };
    // 0.5 needs no wrapping, while 4.0 and -3.5 lie beyond pi on either side and wrap to about
    // -2.283 and 2.783.
    for (const double x : {0.5, 4.0, -3.5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(x));
            LinearDyn got(1), want(2);
            prepared(got);
            prepared(want);
            c.call(got, x);
            c.own(want, x);
            const LinearCtrl* a[] = {&got.speedCtrl, &got.headingCtrl, &got.altitudeCtrl, &got.pitchCtrl,
                                     &got.rollCtrl};
            const LinearCtrl* b[] = {&want.speedCtrl, &want.headingCtrl, &want.altitudeCtrl, &want.pitchCtrl,
                                     &want.rollCtrl};
            // All five controllers are compared, not only the one addressed, so a stray write to a
            // neighbour fails as well.
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(a[k]->value, b[k]->value) << "controller " << k;
                EXPECT_EQ(a[k]->target, b[k]->target) << "controller " << k;
                EXPECT_EQ(a[k]->inner, b[k]->inner) << "controller " << k;
                EXPECT_EQ(a[k]->lastChange, b[k]->lastChange) << "controller " << k;
            }
        }
    }
}

// A receiver asks for the lines a state's application touches in the motion model
// ahead of it: its class pointer's, the values' and the setters' lines hold every word
// that resetAltitude and the setters of speed, heading, pitch and roll read or write.
TEST(LinearDynSetters, TheLinesNamedForAStateHoldEveryWordItsSettersTouch)
{
    LinearFamily family;
    // Shifting by 6 divides the address by 64, so two addresses give the same number when they
    // share a 64-byte line.
    const auto line = [](const void* at) { return reinterpret_cast<uintptr_t>(at) >> 6; };
    for (const auto& c : family.members) {
        SCOPED_TRACE(c.name);
        const BasicDyn& d = *c.dyn;
        const void* values[BasicDyn::kValueLines] = {};
        const void* setters[BasicDyn::kSetterLines] = {};
        const int nv = d.valueAddresses(values), ns = d.setterAddresses(setters);
        // The arrays are sized by these constants and the loops below run to the returned counts,
        // so a mismatch ends the test here.
        ASSERT_EQ(nv, BasicDyn::kValueLines);
        ASSERT_EQ(ns, BasicDyn::kSetterLines);
        const auto named = [&](const void* word) {
            if (line(word) == line(&d))
                return true;
            for (int i = 0; i < nv; ++i)
                if (line(values[i]) == line(word))
                    return true;
            for (int i = 0; i < ns; ++i)
                if (line(setters[i]) == line(word))
                    return true;
            return false;
        };
        LinearDyn& l = *c.dyn;
        int k = 0;
        for (const LinearCtrl* ctrl : {&l.speedCtrl, &l.headingCtrl, &l.altitudeCtrl, &l.pitchCtrl, &l.rollCtrl}) {
            EXPECT_TRUE(named(&ctrl->value)) << "value of controller " << k;
            EXPECT_TRUE(named(&ctrl->target)) << "target of controller " << k;
            EXPECT_TRUE(named(&ctrl->angular)) << "angular flag of controller " << k;
            ++k;
        }
        // The inner word is asked for on the altitude controller alone, because altitude is reset,
        // which writes value, target and inner, while the other quantities only get a new target.
        EXPECT_TRUE(named(&l.altitudeCtrl.inner));
        EXPECT_TRUE(named(&l.position));
    }
}

}  // namespace
