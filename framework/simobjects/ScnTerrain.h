#pragma once
// The scenario's terrain as the motion models ask it: the ground altitude under a
// position, from the terrain record of the scenario's definition, or through an
// installed altitude callback when there is one. Without a terrain record and without a
// callback the ground is at 0.
#include "foundation/WCoord.h"

class Ov_Scenario;
class TerrainLink;

class ScnTerrain {
public:
    using AltitudeFn = float (*)(void* context, const WCoord& at, double radius);

    explicit ScnTerrain(const Ov_Scenario* owner = nullptr) : scenario(owner) {}

    void setAltitudeCallback(AltitudeFn fn, void* context)
    {
        callback = fn;
        callbackContext = context;
    }
    AltitudeFn altitudeCallback() const { return callback; }
    // The callback's answer for (position, 0.0) widened from f32, else getAltitude.
    double groundAltitude(const WCoord& at) const
    {
        return callback ? static_cast<double>(callback(callbackContext, at, 0.0)) : getAltitude(&at);
    }
    // The terrain record's altitude widened from f32; 0.0 for no position or no terrain.
    double getAltitude(const WCoord* at) const;
    // The terrain record of the scenario's definition, null when there is none.
    TerrainLink* terrainRecord() const;

private:
    const Ov_Scenario* scenario;  // the owner
    AltitudeFn callback = nullptr;
    void* callbackContext = nullptr;
};
