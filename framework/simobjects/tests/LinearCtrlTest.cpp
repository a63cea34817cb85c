/*
 * Checks a LinearCtrl on its own, first through two tables of cases and then through single tests.
 * The step table starts from configured values and compares the result after a number of steps,
 * while the rest table loads the raw fields and looks at exactly one step. The remaining tests
 * cover tolerance, setters, throttle, user data, state files and the enter notification. User data
 * and state are checked as round trips: one controller writes, a second one reads, and the two are
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "MotionFixture.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/LinearCtrl.h"
#include "simobjects/Ov_Value.h"

namespace {

// The first seven fields are the input; inner and value are what the controller must hold after
// the given number of steps. The rows fill the struct by position, so a new field in the middle
// shifts every row.
struct StepCase {
    const char* name;
    int angular;
    double weight, bound;
    double start, target;
    int steps;
    double inner, value;
};

class LinearCtrlStep : public testing::TestWithParam<StepCase> {};

TEST_P(LinearCtrlStep, ReachesClosedForm)
{
    const StepCase& c = GetParam();
    LinearCtrl k;
    k.configure(c.angular, c.weight, c.bound);
    k.setValue(c.start);
    k.setTarget(c.target);
    for (int i = 0; i < c.steps; ++i)
        k.step();
    // The tolerance leaves room for the rounding that ten added steps may gather.
    EXPECT_NEAR(k.inner, c.inner, 1e-9);
    EXPECT_NEAR(k.value, c.value, 1e-9);
    EXPECT_FALSE(std::isnan(k.value));
}

// With weight 1 and bound 1 a step covers at most 1, so 0 to 10 gives 1 after one step and 10
// after ten. In ShortArcThroughPi the target lies 0.283 away across pi, within the bound, so one
// step lands on -3.0; going the long way would have given 2.0.
INSTANTIATE_TEST_SUITE_P(Cases, LinearCtrlStep,
                         testing::Values(StepCase{"FirstOfTen", 0, 1, 1, 0, 10, 1, 1, 1},
                                         StepCase{"TenthOfTen", 0, 1, 1, 0, 10, 10, 10, 10},
                                         StepCase{"ShortArcThroughPi", 1, 1, 1, 3.0, -3.0, 1, -3.0, -3.0},
                                         // A bound far below the snap window must not carry a far target in one step.
                                         StepCase{"TinyBoundNoJump", 0, 1, 0.0001, 0, 10, 1, 0.0001, 0.0001},
                                         StepCase{"SnapWhenTargetClose", 0, 1, 1, 0, 0.0005, 1, 0.0005, 0.0005},
                                         // Weight 0: no error stays no change, an error moves by the bound.
                                         StepCase{"ZeroWeightAtRest", 0, 0, 1, 2, 2, 3, 2, 2},
                                         StepCase{"ZeroWeightMoves", 0, 0, 0.5, 0, 5, 1, 0.5, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// One step from a state at or next to rest: what it leaves, bit for bit (NaN as any
// NaN). At rest nothing moves; each row after the first few breaks one condition of rest
// and shows what the step then changes.
struct RestCase {
    const char* name;
    int angular;
    double weight, bound, period, scale;
    double value, target, inner, lastChange;
    // There is no targetAfter, because a step must leave the target as it was in every row.
    double valueAfter, innerAfter, lastChangeAfter;
};

class LinearCtrlRest : public testing::TestWithParam<RestCase> {};

// memcmp tells -0.0 from +0.0, which == would call equal. NaN needs its own branch, since its sign
// and payload bits may differ between two results that are both NaN.
bool sameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(LinearCtrlRest, OneStepLeaves)
{
    const RestCase& c = GetParam();
    LinearCtrl k;
    // The fields are assigned directly, without the setters, so that the step starts from exactly
    // the row's words, such as a -0.0 or a leftover lastChange.
    k.angular = c.angular;
    k.weight = c.weight;
    k.bound = c.bound;
    k.period = c.period;
    k.scale = c.scale;
    k.value = c.value;
    k.target = c.target;
    k.inner = c.inner;
    k.lastChange = c.lastChange;
    // The return value is 0 in every row, also where the value moves or the inner stage becomes
    // NaN, so it does not tell rest from motion.
    EXPECT_EQ(k.step(), 0);
    EXPECT_TRUE(sameBits(k.value, c.valueAfter)) << k.value;
    EXPECT_TRUE(sameBits(k.inner, c.innerAfter)) << k.inner;
    EXPECT_TRUE(sameBits(k.lastChange, c.lastChangeAfter)) << k.lastChange;
    EXPECT_TRUE(sameBits(k.target, c.target)) << k.target;
}

constexpr double kInf = INFINITY;
const double kPiHere = 3.14159265358979323846;

// In AngularOutside the value stays 4.0 while inner becomes 4 - 2 pi, about -2.283. The expected
// lastChange is computed with the same wrapAngle calls instead of being typed as 0, because any
// rounding left near zero must match bit for bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearCtrlRest,
    testing::Values(RestCase{"AtRest", 0, 3, 1, 1, 1, 2.5, 2.5, 2.5, 0, 2.5, 2.5, 0},
                    RestCase{"AtRestOnZero", 0, 3, 1, -1, 1, 0, 0, 0, 0, 0, 0, 0},
                    RestCase{"AngularAtPi", 1, 3, 0.01, 1, 1, kPiHere, kPiHere, kPiHere, 0, kPiHere, kPiHere, 0},
                    RestCase{"InfiniteWeightAndBound", 0, kInf, kInf, 1, 1, -7, -7, -7, 0, -7, -7, 0},
                    RestCase{"ZeroWeightStays", 0, 0, 1, 1, 1, 2, 2, 2, 0, 2, 2, 0},
                    // The inner stage's sum turns -0 into +0.
                    RestCase{"MinusZeroInner", 0, 3, 1, 1, 1, -0.0, -0.0, -0.0, 0, -0.0, 0.0, 0},
                    // An angle outside the range is wrapped by the inner stage.
                    RestCase{"AngularOutside", 1, 3, 1, 1, 1, 4.0, 4.0, 4.0, 0, 4.0, wrapAngle(4.0),
                             wrapAngle(wrapAngle(4.0) - 4.0)},
                    RestCase{"LeftoverChange", 0, 3, 1, 1, 1, 2, 2, 2, 0.25, 2, 2, 0},
                    RestCase{"MinusZeroChange", 0, 3, 1, 1, 1, 2, 2, 2, -0.0, 2, 2, 0},
                    // A negative bound moves a controller at rest by it.
                    RestCase{"NegativeBound", 0, 1, -1, 1, 1, 2, 2, 2, 0, 1, 3, -1},
                    RestCase{"InfinitePeriod", 0, 3, 1, kInf, 1, 2, 2, 2, 0, kInf, NAN, kInf},
                    RestCase{"InfiniteScale", 0, 3, 1, 1, kInf, 2, 2, 2, 0, kInf, NAN, 1},
                    RestCase{"InfiniteValue", 0, 3, 1, 1, 1, kInf, kInf, kInf, 0, kInf, kInf, 1},
                    RestCase{"NaNWeight", 0, NAN, 1, 1, 1, 2, 2, 2, 0, 3, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinearCtrl, IsReachedIsStrict)
{
    LinearCtrl k;
    // Exact binary values: an error equal to the tolerance is not reached.
    k.setTarget(10);
    // The error of about 0.05 is far enough below 0.1 that the rounding of 9.95 cannot matter.
    k.setValue(9.95);
    EXPECT_EQ(k.isReached(0.1), 1);
    k.setValue(9.5);
    EXPECT_EQ(k.isReached(0.5), 0);
    k.setValue(9.75);
    EXPECT_EQ(k.isReached(0.5), 1);
    // With the angular flag set the error is measured across pi; the plain difference of 6 would
    // miss the tolerance of 0.3.
    k.configure(1, 1, 1);
    k.setTarget(3.0);
    k.setValue(-3.0);  // 0.283 the short way
    EXPECT_EQ(k.isReached(0.3), 1);
}

TEST(LinearCtrl, SetValueKeepsTargetSetValueAndTargetHolds)
{
    LinearCtrl k;
    k.setTarget(5);
    k.setValue(0);
    // If setValue had also moved the target to 0, this step would find no error and the value
    // would stay 0.
    k.step();
    EXPECT_GT(k.value, 0);
    k.setValueAndTarget(3);
    for (int i = 0; i < 5; ++i)
        k.step();
    // Exact equality is meant: with value and target equal, five steps must not add even a
    // rounding error.
    EXPECT_EQ(k.value, 3);
}

TEST(LinearCtrl, ThrottleBoostsOnlyWhenLastChangeAboveTarget)
{
    LinearCtrl plain, boosted;
    for (LinearCtrl* k : {&plain, &boosted}) {
        k->configure(0, 240, 3);
        k->setValue(0);
        k->setTarget(0.5);
    }
    // Both controllers are set up alike, so this field alone accounts for the tenfold inner stage
    // below.
    boosted.lastChange = 1.0;  // above the target
    plain.stepWithThrottle(1.0f);
    boosted.stepWithThrottle(1.0f);
    EXPECT_NEAR(boosted.inner, 10 * plain.inner, 1e-12);
    // The scale has to read 1.0 after the call, so that a boost does not carry over into later
    // steps.
    EXPECT_EQ(boosted.scale, 1.0);
}

TEST(LinearCtrl, UserDataAngularBoundInDegrees)
{
    std::unique_ptr<UsrInterface> ui(makeInterface("LinearCtrl", {{"agl", "yes"}, {"bound", "5"}, {"weight", "7"}}));
    LinearCtrl k;
    k.setUserData(ui.get());
    EXPECT_EQ(k.angular, 1);
    // The bound is given in degrees for an angular controller and kept in radians: 5 * pi / 180 =
    // 0.0872664626.
    EXPECT_NEAR(k.bound, 0.0872664626, 1e-10);
    EXPECT_EQ(k.weight, 7);
    EXPECT_NEAR(k.maxStep, 2 * k.bound, 1e-12);

    ReportCapture q;
    k.sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    ASSERT_NE(back.getGroup("LinearCtrl"), nullptr);
    EXPECT_STREQ(back.getGroup("LinearCtrl")->getValue("bound"), "5");
    // The report writes "Yes" where the input had "yes"; k2 below shows that the written form is
    // read back as set.
    EXPECT_STREQ(back.getGroup("LinearCtrl")->getValue("agl"), "Yes");
    LinearCtrl k2;
    k2.setUserData(&back);
    EXPECT_EQ(k2.angular, 1);
    EXPECT_NEAR(k2.bound, k.bound, 1e-7);
    EXPECT_EQ(k2.weight, 7);
}

TEST(LinearCtrl, MissingGroupLogsAndKeeps)
{
    FILE* log = std::tmpfile();
    FILE* old = setSimOutLog(log);
    std::unique_ptr<UsrInterface> ui(makeInterface("Other", {{"weight", "9"}}));
    LinearCtrl k;
    k.setUserData(ui.get());
    // The former log is put back before the checks, so a failing assertion cannot leave later
    // tests writing to this temporary file.
    setSimOutLog(old);
    EXPECT_EQ(k.weight, 1.0);
    std::rewind(log);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
    EXPECT_STREQ(line, "Error LinearCtrl::setUserData(probe)!\n");
    std::fclose(log);
}

TEST(LinearCtrl, StateFileRestoresBitForBit)
{
    LinearCtrl a;
    // These values need all bits of a double: 0.1 + 0.2 differs from 0.3 in the last places, and
    // -1e-300 would vanish in a float.
    a.value = 0.1 + 0.2;
    a.target = -1e-300;
    a.inner = 3.141592653589793;
    a.scale = 1.0 / 3.0;
    FILE* f = std::tmpfile();
    Ov_Value v;
    v.set(kValueBorrowed, f);
    a.notify(125, &v);
    // The same stream is written by message 125 and read by 126; without the rewind the read would
    // start at the end.
    std::rewind(f);
    LinearCtrl b;
    b.notify(126, &v);
    std::fclose(f);
    EXPECT_EQ(std::memcmp(&a.value, &b.value, 8), 0);
    EXPECT_EQ(std::memcmp(&a.target, &b.target, 8), 0);
    EXPECT_EQ(std::memcmp(&a.inner, &b.inner, 8), 0);
    EXPECT_EQ(std::memcmp(&a.scale, &b.scale, 8), 0);
}

TEST(LinearCtrl, NotifyEnterRestoresPeriodAndScale)
{
    LinearCtrl k;
    k.period = 3;
    k.scale = 5;
    k.lastChange = 2;
    k.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(k.period, 1.0);
    EXPECT_EQ(k.scale, 1.0);
    EXPECT_EQ(k.lastChange, 0.0);
}

}  // namespace
