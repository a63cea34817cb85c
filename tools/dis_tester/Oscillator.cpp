/*
 * Advances both accumulators and maps the sine of the phase onto each output's range; phase 0
 * gives k = 0.5, so firstOutput_ is about 0.3927.
 */
#include "Oscillator.h"

#include <cmath>

double Oscillator::step(double dt)
{
    ramp_ = static_cast<float>(ramp_ + dt * rampRate_);
    phase_ = static_cast<float>(phase_ + dt * phaseRate_);
    const double k = (std::sin(static_cast<double>(phase_)) + 1.0) * 0.5;
    firstOutput_ = static_cast<float>((firstMax_ - firstMin_) * k + firstMin_);
    secondOutput_ = static_cast<float>((secondMax_ - secondMin_) * k + secondMin_);
    return std::sin(static_cast<double>(phase_)) + 1.0;
}
