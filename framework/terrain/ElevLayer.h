#pragma once
// The elevation member of a terrain: its display settings as the terrain section keeps
// them, its bounds and its altitude lookup. Interim form: no grids and no readers, so
// a file loads nothing; a test surface stands for grids in the altitude query.
#include <cstdint>

#include "foundation/WCoord.h"
#include "terrain/TestSurface.h"

class TerrainRep;

class ElevLayer {
public:
    ElevLayer() = default;
    ElevLayer(const ElevLayer&) = delete;
    ElevLayer& operator=(const ElevLayer&) = delete;

    // Layer contract.
    void clear();
    void update(float, int) {}
    // The settings that a copy takes over; the caller loads the file into it afterwards.
    void copyTo(ElevLayer& other) const;
    // 0: no elevation format is read yet.
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    // Sets notFound when no data lies under the point.
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    void prepare() {}
    void deleteFlagged() { surface.clear(); }

    int hasData() const { return surface.on; }
    void setHiddenHeight(int hide, int height);
    void setShading(int value) { shading = static_cast<std::int16_t>(value); }
    // Stands for grids: data over a box of ground at one height.
    void setTestSurface(const WCoord& low, const WCoord& high, float height);

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    WCoord minCorner;
    WCoord maxCorner;
    std::int16_t notFound = 0;
    std::int16_t reservedSetting = 0;
    std::int16_t rasterStep = 1;
    std::int16_t useTileBitmaps = 0;
    std::int16_t shading = 0;
    std::int16_t smoothColours = 0;
    std::int16_t hideHeight = 0;
    std::int16_t hiddenHeight = 0;
    float shadeIntensity = 1.0f;
    float lightHeight = 2000.0f;
    float lightPosition = 0.0f;
    TestSurface surface;
};
