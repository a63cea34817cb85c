// Smoothed values, angles and the reposition walk of entities without dead reckoning.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Entity.h"
#include "core/SmoothingCalculator.h"

namespace {

// These tests drive the value and angle controls and the calculator that owns four of them, with a
// fixed step of a thirtieth of a second. A control is given a target and then updated until it
// lands on it exactly. The calculator's step moves an entity's scene position, either along a
// requested reposition walk or by the smoothed speed and heading. A walk is requested with setup,
// then reposition, then one step per frame.
constexpr float kDt = 1.0f / 30.0f;

TEST(Smoothing, SpeedEasesInFourteenStepsThenLands)
{
    // A fresh control starts at 0 with factor 2. Its steps are 10 / 15 = 2/3 each, so fourteen of
    // them reach only 9.33, and the fifteenth update sets the target itself, which is why exact
    // equality can be asked for.
    ValueCtrl speed;
    speed.setTarget(10);
    for (int i = 1; i <= 14; ++i) {
        speed.update(kDt);
        EXPECT_NEAR(speed.value, i * (2.0f / 3.0f), 1e-4) << "update " << i;
        EXPECT_NE(speed.value, 10.0f) << "update " << i;
    }
    speed.update(kDt);
    EXPECT_EQ(speed.value, 10.0f);
    speed.update(kDt);
    EXPECT_EQ(speed.value, 10.0f);
}

TEST(Smoothing, HeadingEasesThroughPi)
{
    AngleCtrl heading;
    heading.value = 3.1f;
    heading.setTarget(-3.1f);
    heading.update(kDt);
    // The short way: up through pi, not down through 0.
    EXPECT_GT(heading.value, 3.1f);
    // The short arc is 2 * pi - 6.2 = 0.083 rad, about 0.0055 per step.
    EXPECT_NEAR(heading.step * 15, 2 * 3.14159265f - 6.2f, 2e-3);
    float travelled = 0;
    float last = 3.1f;
    for (int i = 0; i < 20; ++i) {
        float before = heading.value;
        heading.update(kDt);
        float d = heading.value - before;
        // Crossing pi flips the value from about 3.14 to about -3.14. Adding a full turn makes
        // that jump the small step it really was.
        if (d < -3.0f)
            d += 6.2831853f;
        travelled += std::fabs(d);
        last = heading.value;
        EXPECT_LE(std::fabs(heading.value), 3.1416f);
    }
    // Twenty more updates outlast the ease, so the heading has landed exactly.
    EXPECT_EQ(last, -3.1f);
    // The first update ran before the loop, so its step is added. The long way round would give
    // about 6.2.
    EXPECT_LT(travelled + (heading.step), 0.1f);
}

TEST(Smoothing, StepCountsAreSaturated)
{
    struct Row {
        const char* name;
        float factor, dt, value, target;
        int remaining;  // after the first update
    };
    // NaN fails every ordered comparison, so a plain range check can let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Row> rows = {
        {"equal target takes no step", 2, kDt, 4, 4, 0},
        {"factor 0 lands at once", 0, kDt, 0, 10, 0},
        {"dt 0 lands at once", 2, 0, 0, 10, 0},
        {"negative factor lands", -2, kDt, 0, 10, 0},
        {"NaN factor lands", nan, kDt, 0, 10, 0},
        {"tiny factor saturates", 1e-9f, kDt, 0, 10, 65534},
        {"default", 2, kDt, 0, 10, 13},
    };
    for (const Row& r : rows) {
        ValueCtrl c;
        c.factor = r.factor;
        c.value = r.value;
        c.setTarget(r.target);
        c.update(r.dt);
        // The default row has 13 steps left after one update, so it began with 14. The saturated
        // row began with 65535.
        EXPECT_EQ(c.remaining, r.remaining) << r.name;
        if (r.remaining == 0) {
            EXPECT_EQ(c.value, r.target) << r.name;
        }
    }
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these inputs
    // need an answer of their own. Zero steps means landing at once.
    EXPECT_EQ(saturatedSteps(nan), 0);
    EXPECT_EQ(saturatedSteps(-1), 0);
    EXPECT_EQ(saturatedSteps(1e9f), 65535);
    // The fraction is dropped, not rounded.
    EXPECT_EQ(saturatedSteps(15.9f), 15);
}

TEST(Smoothing, FreshCalculatorDefaults)
{
    SmoothingCalculator s(nullptr);
    EXPECT_EQ(s.repositionDistance, 0.5f);
    EXPECT_EQ(s.cycles, 0.0f);
    for (const ValueCtrl* c : {static_cast<const ValueCtrl*>(&s.speed), static_cast<const ValueCtrl*>(&s.heading),
                               static_cast<const ValueCtrl*>(&s.pitch), static_cast<const ValueCtrl*>(&s.roll)})
        EXPECT_EQ(c->factor, 2.0f);
    EXPECT_EQ(s.repositionTarget.ctype, 0);
    EXPECT_EQ(s.repositionTarget.zone, 24);
}

TEST(Smoothing, RepositionWalksThenLands)
{
    struct Row {
        const char* name;
        float cycles;
        std::vector<double> xs;  // x after each step
    };
    const std::vector<Row> rows = {
        {"five cycles: four 2 m steps, the fifth lands", 5, {2, 4, 6, 8, 10, 10}},
        {"no cycles: lands at once", 0, {10, 10}},
        {"NaN cycles: lands at once", std::numeric_limits<float>::quiet_NaN(), {10}},
    };
    for (const Row& r : rows) {
        rtEntity e;
        SmoothingCalculator s(&e);
        s.setup(0.5f, r.cycles, 2);
        s.reposition(WCoord(10, 0, 0, 0));
        // The flag is up even with zero cycles, because the landing happens in the next step and
        // not in reposition itself.
        EXPECT_EQ(s.repositioning, 1) << r.name;
        double attitude[3];
        for (std::size_t i = 0; i < r.xs.size(); ++i) {
            // Five cycles over 10 m give 2 m a step. The sixth step shows that the entity stays
            // put after landing.
            s.step(kDt, e.scenePosition, attitude);
            EXPECT_NEAR(e.scenePosition.x, r.xs[i], 1e-5) << r.name << " step " << i;
            EXPECT_NEAR(e.scenePosition.y, 0, 1e-9) << r.name;
        }
        EXPECT_EQ(s.repositioning, 0) << r.name;
    }
}

TEST(Smoothing, StepAdvancesBySmoothedSpeedAndHeading)
{
    rtEntity e;
    SmoothingCalculator s(&e);
    s.setup(0.5f, 15, 2);
    // Value and target are equal, so nothing eases and the speed is constant: 30 steps of 30 *
    // 1/30 = 1 m make 30 m, all along x.
    s.speed.value = 30;
    s.speed.setTarget(30);
    s.heading.value = static_cast<float>(M_PI / 2);  // east
    s.heading.setTarget(static_cast<float>(M_PI / 2));
    double attitude[3] = {0, 0, 0};
    for (int i = 0; i < 30; ++i)
        s.step(kDt, e.scenePosition, attitude);
    EXPECT_NEAR(e.scenePosition.x, 30, 1e-3);
    EXPECT_NEAR(e.scenePosition.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(static_cast<float>(attitude[0]), static_cast<float>(M_PI / 2));
}

}  // namespace
