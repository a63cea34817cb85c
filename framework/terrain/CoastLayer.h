#pragma once
// The coastline member of a terrain: the step, automatic-step and pick settings the
// terrain section keeps, and its bounds. Interim form: no lines and no reader, so a file
// loads nothing.
#include <cstdint>

#include "foundation/WCoord.h"

class TerrainRep;

class CoastLayer {
public:
    CoastLayer() = default;
    CoastLayer(const CoastLayer&) = delete;
    CoastLayer& operator=(const CoastLayer&) = delete;

    void clear() { filePath[0] = '\0'; }
    void update(float, int) {}
    // The other layer takes this step and an empty line list.
    void copyTo(CoastLayer& other) const { other.step = step; }
    int load(const char*) { return 0; }
    int save(const char*, int) { return 0; }
    void setTerrain(TerrainRep* owner) { terrain = owner; }

    int hasData() const { return 0; }

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    std::int32_t step = 1;
    std::int32_t autoStep = 0;
    std::int32_t pickable = 0;
    WCoord minCorner;
    WCoord maxCorner;
};
