/*
 * Eases speed and angles toward their latest targets and moves a displayed entity with them. A new
 * target raises a flag; the next update turns it into a step and a count and starts on them at
 * once. While a reposition runs, step walks the position to its target and leaves the speed out;
 * otherwise it projects the position along the eased heading and pitch.
 */
#include "core/SmoothingCalculator.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Entity.h"
#include "shared/ModelSection.h"

namespace {

constexpr float kPiF = 3.14159265358979f;
constexpr float kTwoPiF = 6.28318530717959f;

// One turn is enough for the difference of two angles within [-pi, pi], which is at most 2 pi
// either way. From 3 to -3 the difference -6 becomes about 0.283, the short way round.
float wrapOnce(float a)
{
    if (a > kPiF)
        return a - kTwoPiF;
    if (a < -kPiF)
        return a + kTwoPiF;
    return a;
}

bool traces(const rtEntity* e) { return e && e->model && e->model->trace; }
const char* nameOf(const rtEntity* e) { return e && e->name ? e->name : ""; }

}  // namespace

std::uint16_t saturatedSteps(float steps)
{
    if (!(steps > 0))
        return 0;  // NaN and negatives
    constexpr float kMax = std::numeric_limits<std::uint16_t>::max();
    // Checked before the cast, because converting a float beyond the 16-bit range is undefined;
    // infinity ends here too.
    if (steps >= kMax)
        return std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::uint16_t>(steps);
}

void ValueCtrl::start(float difference, float dt)
{
    // With a difference of 8, factor 2 and dt 0.125, step is 2 and remaining 4: four updates add
    // 2, and the fifth assigns the target itself, which removes rounding error.
    step = difference * dt * factor;
    // A zero factor or step lands at once.
    remaining = step == 0 ? 0 : saturatedSteps(1.0f / (factor * dt));
    // Left set, the flag would restart the ease from the current value at the next update.
    newTarget = 0;
}

void ValueCtrl::update(float dt)
{
    if (newTarget)
        start(target - value, dt);
    if (remaining != 0) {
        --remaining;
        value += step;
    } else {
        value = target;
    }
}

void AngleCtrl::update(float dt)
{
    if (newTarget)
        start(wrapOnce(target - value), dt);
    if (remaining != 0) {
        --remaining;
        value = wrapOnce(value + step);
    } else {
        value = target;
    }
}

void SmoothingCalculator::setup(float distance, float smoothingCycles, float easingFactor)
{
    repositionDistance = distance;
    cycles = smoothingCycles;
    // A walk still under way then lands on its target at the next step.
    stepsLeft = 0;
    speed.factor = easingFactor;
    heading.factor = easingFactor;
    pitch.factor = easingFactor;
    roll.factor = easingFactor;
}

void SmoothingCalculator::reposition(const WCoord& target)
{
    repositionTarget = target;
    const double distance = entity ? repositionTarget.distanceTo(entity->scenePosition) : 0.0;
    // For 8 metres over 4 cycles stepLength is 2: three steps walk 6 metres and the fourth lands
    // exactly. Cycles between 0 and 1 truncate to 0 and land at once.
    stepsLeft = saturatedSteps(cycles);
    // Without cycles the next step lands on the target.
    stepLength = cycles > 0 ? static_cast<float>(distance / cycles) : static_cast<float>(distance);
    repositionTarget.convertTo(0);
    repositioning = 1;
    if (traces(entity))
        printf("%s reposition at %f\n", nameOf(entity), stepLength);
}

void SmoothingCalculator::step(float dt, WCoord& scenePosition, double attitude[3])
{
    speed.update(dt);
    heading.update(dt);
    pitch.update(dt);
    roll.update(dt);

    if (repositioning) {
        if (stepsLeft > 1) {
            scenePosition = *scenePosition.projectToward(repositionTarget, stepLength);
            --stepsLeft;
            if (traces(entity))
                printf("repositionning %f...\n", stepLength);
        } else {
            scenePosition = repositionTarget;
            repositioning = 0;
            if (traces(entity))
                printf("fixing\n");
        }
    } else {
        scenePosition = *scenePosition.project(heading.value, pitch.value, speed.value * dt);
    }
    attitude[0] = heading.value;
    attitude[1] = pitch.value;
    attitude[2] = roll.value;
}
