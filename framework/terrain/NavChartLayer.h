#pragma once
// The navigation-chart member of a terrain: its settings as the terrain section keeps
// them, its bounds and its altitude (depth) lookup. Interim form: no charts and no
// reader, so a file loads nothing; a test surface stands for charts in the altitude
// query.
#include <cstdint>

#include "foundation/WCoord.h"
#include "terrain/TestSurface.h"

class TerrainRep;

class NavChartLayer {
public:
    NavChartLayer() = default;
    NavChartLayer(const NavChartLayer&) = delete;
    NavChartLayer& operator=(const NavChartLayer&) = delete;

    void clear();
    void update(float, int) {}
    // Copies no setting.
    void copyTo(NavChartLayer&) const {}
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner) { terrain = owner; }
    // outlineAreas becomes not filled.
    void setFilledAreas(int filled) { outlineAreas = filled ? 0 : 1; }
    void setLevel(int value) { level = value < 1 ? 1 : (value > 100 ? 100 : value); }

    int hasData() const { return surface.on; }
    void setTestSurface(const WCoord& low, const WCoord& high, float height);

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    std::int32_t level = 1;
    std::int32_t autoLevel = 1;
    std::int32_t pickable = 0;
    std::int32_t outlineAreas = 0;
    std::int32_t stippleLines = 1;
    std::int16_t noData = 0;
    WCoord minCorner;
    WCoord maxCorner;
    TestSurface surface;
};
