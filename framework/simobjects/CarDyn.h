#pragma once
// The car: a ground vehicle kept on the ground, slower, with softer controllers.
#include "simobjects/LandDyn.h"

class CarDyn : public LandDyn {
public:
    explicit CarDyn(int id) : LandDyn(id) {}
    // Free-standing: bound to the host at once, as on its first run.
    explicit CarDyn(MotionHost* owner);

    void reset() override;
};
