#include "CircleMover.h"

#include <cmath>

void CircleMover::step(double dt)
{
    // The product is taken in 64 bits and the angle kept in 32.
    angle_ = static_cast<float>(angle_ + static_cast<double>(rate_) * dt);
    const double c = std::cos(static_cast<double>(angle_));
    const double s = std::sin(static_cast<double>(angle_));
    location_.setX(c * radius_ + centreX_);
    location_.setY(centreY_);
    location_.setZ(s * radius_ + centreZ_);
    velocity_.setX(static_cast<float>(-(s * radius_ * rate_)));
    velocity_.setY(0.0f);
    velocity_.setZ(static_cast<float>(c * radius_ * rate_));
    // Test traffic: the roll of 30 is radians as written, which receivers must cope with.
    orientation_.setPsi(0.0f);
    orientation_.setTheta(0.0f);
    orientation_.setPhi(30.0f);
}
