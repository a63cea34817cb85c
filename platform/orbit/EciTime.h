#pragma once
// A position (km) and velocity (km/s) in the earth-centred inertial frame, with its date.
#include "orbit/Julian.h"

struct cVector3 {
    double x = 0.0, y = 0.0, z = 0.0;
    double magnitude() const;
};

class cEciTime {
public:
    cEciTime() = default;
    cEciTime(const cVector3& position, const cVector3& velocity, const cJulian& date)
        : position_(position), velocity_(velocity), date_(date)
    {}

    const cVector3& position() const { return position_; }
    const cVector3& velocity() const { return velocity_; }
    const cJulian& date() const { return date_; }

private:
    cVector3 position_;
    cVector3 velocity_;
    cJulian date_;
};
