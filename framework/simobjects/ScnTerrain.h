#pragma once
// The scenario's terrain as the motion models ask it: the ground altitude under a
// position, through an installed altitude callback when there is one. Without a
// terrain record and without a callback the ground is at 0.
#include "foundation/WCoord.h"

class ScnTerrain {
public:
    using AltitudeFn = float (*)(void* context, const WCoord& at, double radius);

    void setAltitudeCallback(AltitudeFn fn, void* context)
    {
        callback = fn;
        callbackContext = context;
    }
    AltitudeFn altitudeCallback() const { return callback; }
    // The callback's answer for (position, 0.0) widened from f32, else getAltitude.
    double groundAltitude(const WCoord& at) const
    {
        return callback ? static_cast<double>(callback(callbackContext, at, 0.0)) : getAltitude(at);
    }
    double getAltitude(const WCoord&) const { return 0.0; }

private:
    AltitudeFn callback = nullptr;
    void* callbackContext = nullptr;
};
