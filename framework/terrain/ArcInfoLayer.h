#pragma once
// The shape-file member of a terrain: the level, automatic-level and pick settings the
// terrain section keeps, and its bounds. Interim form: no shape sets and no reader, so
// a file loads nothing.
#include <cstdint>

#include "foundation/WCoord.h"

class TerrainRep;

class ArcInfoLayer {
public:
    ArcInfoLayer() = default;
    ArcInfoLayer(const ArcInfoLayer&) = delete;
    ArcInfoLayer& operator=(const ArcInfoLayer&) = delete;

    void clear() { filePath[0] = '\0'; }
    void update(float, int) {}
    // Copies no setting.
    void copyTo(ArcInfoLayer&) const {}
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner) { terrain = owner; }
    void setLevel(int value) { level = value < 1 ? 1 : (value > 100 ? 100 : value); }
    void prepare() {}
    void releaseSets() {}

    int hasData() const { return 0; }

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    WCoord boundsMin;
    WCoord boundsMax;
    std::int32_t level = 1;
    std::int32_t autoLevel = 1;
    std::int32_t pickable = 0;
};
