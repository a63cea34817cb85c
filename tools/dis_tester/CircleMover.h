#pragma once
// A helicopter flying a circle in the x-z plane around a centre.

#include "dis6/Orientation.h"
#include "dis6/Vector3Double.h"
#include "dis6/Vector3Float.h"

class CircleMover {
public:
    CircleMover(float rate, float radius, float centreX, float centreY, float centreZ)
        : rate_(rate), radius_(radius), centreX_(centreX), centreY_(centreY), centreZ_(centreZ)
    {}

    // Advances the angle by rate x dt seconds and sets location, velocity and orientation.
    void step(double dt);

    const DIS::Vector3Double& location() const { return location_; }
    const DIS::Orientation& orientation() const { return orientation_; }
    const DIS::Vector3Float& velocity() const { return velocity_; }
    float angle() const { return angle_; }

private:
    DIS::Vector3Double location_;
    DIS::Orientation orientation_;
    DIS::Vector3Float velocity_;
    float rate_;    // radians per second
    float radius_;  // metres
    float angle_ = 0;
    float centreX_, centreY_, centreZ_;
};
