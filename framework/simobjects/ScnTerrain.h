#pragma once
// The scenario's terrain as the simulation asks it: the ground altitude under a
// position, a line of sight over the ground, the horizon distance and the height hidden
// behind the horizon. It holds the terrain record of the scenario's definition (not
// owned) and its seven map layers, which it can clean or load while telling the GUI.
// Without a terrain record and without a callback the ground is at 0.
#include <cstdint>

#include "dbmodel/TerrainLink.h"
#include "foundation/Geometry3D.h"
#include "foundation/WCoord.h"

class GlView;
class Ov_Scenario;
class SnapshotStream;

// The layer codes of the "_CleanLayer" and "_LoadLayer" messages.
enum ScnLayerCode : int32_t {
    kLayerCodeMap = 45,
    kLayerCodeElevation = 50,
    kLayerCodeCoast = 57,
    kLayerCodeArcInfo = 66,
    kLayerCodeOpenFlight = 74,
    kLayerCodeNavChart = 94,
    kLayerCodeWireFrame = 95,
};
// The action codes of those messages, and where a load's path starts in the payload.
inline constexpr int32_t kLayerActionClean = 17;
inline constexpr int32_t kLayerActionLoad = 18;
inline constexpr int kLayerPathAt = 88;

class ScnTerrain {
public:
    using AltitudeFn = float (*)(void* context, const WCoord& at, double value);
    explicit ScnTerrain(const Ov_Scenario* owner = nullptr) : scenario(owner) {}

    // Takes the definition's terrain and its layers; installs the road runtime's altitude
    // fallback, which asks the running scenario's terrain.
    void bind(TerrainLink* record);
    // A runtime over a copy of this one's terrain record; the caller owns both.
    ScnTerrain* clone() const;
    void free() {}
    // The terrain's layers draw into the view, the controller's default when none is given.
    void attachView(GlView* view);
    // The terrain setting of the database options, kept for the database's code.
    void setTerrainOption(int32_t option) { terrainOption = option; }

    void setAltitudeCallback(AltitudeFn fn, void* context)
    {
        callback = fn;
        callbackContext = context;
    }
    AltitudeFn altitudeCallback() const { return callback; }
    // The road sampling's second opinion on a sudden altitude jump.
    void setSecondAltitudeCallback(AltitudeFn fn, void* context)
    {
        secondCallback = fn;
        secondContext = context;
    }
    AltitudeFn secondAltitudeCallback() const { return secondCallback; }
    float secondAltitude(const WCoord& at) const { return secondCallback ? secondCallback(secondContext, at, 0.0) : 0; }

    // The callback's answer for (position, 0.0) widened from f32, else getAltitude.
    double groundAltitude(const WCoord& at) const
    {
        return callback ? static_cast<double>(callback(callbackContext, at, 0.0)) : getAltitude(&at);
    }
    // The terrain record's altitude widened from f32; 0.0 for no position or no terrain.
    double getAltitude(const WCoord* at) const;
    // 1 when the ground leaves the line clear, 0 when it blocks it; out is the first
    // blocked sample, else (0, 0, 0) of type 99. A step of 0 or less samples 20 times.
    int lineOfSight(const WCoord& from, const WCoord& to, WCoord* out, float step) const;
    static float horizonDistance(const WCoord& at);
    static float hiddenHeight(const WCoord& observer, const WCoord& target);
    // The plane through the terrain's centre and its extent in x and in y, in the
    // foundation's shared plane result; null without a terrain.
    const Plane* groundPlane() const;
    // The first enabled layer's query; both results 0 without an object or a terrain.
    void layerQuery(void* object, double value, double* out1, double* out2) const;

    // Each sends its message to the GUI, then cleans or loads the layer; nothing without it.
    void cleanElevation() { cleanLayer(kLayerElevation); }
    void cleanCoast() { cleanLayer(kLayerCoast); }
    void cleanMap() { cleanLayer(kLayerMap); }
    void cleanArcInfo() { cleanLayer(kLayerArcInfo); }
    void cleanOpenFlight() { cleanLayer(kLayerOpenFlight); }
    void cleanNavChart() { cleanLayer(kLayerNavChart); }
    void cleanWireFrame() { cleanLayer(kLayerWireFrame); }
    int loadElevation(const char* path) { return loadLayer(kLayerElevation, path); }
    int loadCoast(const char* path) { return loadLayer(kLayerCoast, path); }
    int loadMap(const char* path) { return loadLayer(kLayerMap, path); }
    int loadArcInfo(const char* path) { return loadLayer(kLayerArcInfo, path); }
    int loadOpenFlight(const char* path) { return loadLayer(kLayerOpenFlight, path); }
    int loadNavChart(const char* path) { return loadLayer(kLayerNavChart, path); }
    int loadWireFrame(const char* path) { return loadLayer(kLayerWireFrame, path); }

    int save(SnapshotStream&) { return 1; }
    void load(SnapshotStream&) {}
    void relink() {}

    // The bound record, else the one of the owner's definition; null when there is none.
    TerrainLink* terrainRecord() const;
    TerrainLayerLink* layer(int index) const
    {
        return index >= 0 && index < kTerrainLayerCount ? layers[index] : nullptr;
    }

private:
    void cleanLayer(int index);
    int loadLayer(int index, const char* path);

    const Ov_Scenario* scenario;  // the owner
    TerrainLink* terrain = nullptr;
    TerrainLayerLink* layers[kTerrainLayerCount] = {};
    AltitudeFn callback = nullptr;
    void* callbackContext = nullptr;
    AltitudeFn secondCallback = nullptr;
    void* secondContext = nullptr;
    int32_t terrainOption = 0;
};
