#pragma once
// Motion smoothing of displayed entities that do not dead-reckon: a smoothed speed,
// heading, pitch and roll eased toward the latest update, and a walk back in a fixed
// number of steps when an update lands too far from where the entity is drawn.

#include <cstdint>

#include "foundation/WCoord.h"

class rtEntity;

// A scalar eased linearly toward its latest target.
class ValueCtrl {
public:
    float value = 0;
    float target = 0;
    float step = 0;       // change per update while easing
    float factor = 2.0f;  // easing rate, 1/s
    std::uint16_t remaining = 0;
    std::uint16_t newTarget = 0;

    virtual ~ValueCtrl() = default;

    void setTarget(float x)
    {
        target = x;
        newTarget = 1;
    }
    virtual void update(float dt);

protected:
    // The step and the count for a difference, taken when a new target arrived.
    void start(float difference, float dt);
};

// An angle (radians) eased the short way round, kept within [-pi, pi].
class AngleCtrl : public ValueCtrl {
public:
    void update(float dt) override;
};

// Easing steps from an unchecked f32 (factor and cycles come from the viewer
// database): the whole part, saturated into the counter; NaN and negatives give 0.
std::uint16_t saturatedSteps(float steps);

class SmoothingCalculator {
public:
    ValueCtrl speed;
    AngleCtrl heading;
    AngleCtrl pitch;
    AngleCtrl roll;
    rtEntity* entity = nullptr;
    WCoord repositionTarget;
    float repositionDistance = 0.5f;  // metres; farther updates walk back
    std::int16_t repositioning = 0;
    std::uint16_t stepsLeft = 0;
    float stepLength = 0;
    float cycles = 0;

    explicit SmoothingCalculator(rtEntity* owner) : entity(owner) {}
    virtual ~SmoothingCalculator() = default;

    void setup(float distance, float smoothingCycles, float easingFactor);
    // One RTC step: eases the controls, then moves the scene position and sets the
    // attitude (heading, pitch, roll).
    virtual void step(float dt, WCoord& scenePosition, double attitude[3]);
    // Walks the entity to a position in the scene frame over the configured cycles.
    virtual void reposition(const WCoord& target);
};
