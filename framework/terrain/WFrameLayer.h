#pragma once
// The wire-frame member of a terrain: the three settings the terrain section keeps, its
// bounds and its altitude lookup. Interim form: no patches and no reader, so a file
// loads nothing; a test surface stands for patches in the altitude query.
#include <cstdint>

#include "foundation/WCoord.h"
#include "terrain/TestSurface.h"

class GlView;
class TerrainRep;

class WFrameLayer {
public:
    WFrameLayer() = default;
    WFrameLayer(const WFrameLayer&) = delete;
    WFrameLayer& operator=(const WFrameLayer&) = delete;

    void clear();
    void update(float, int) {}
    void copyTo(WFrameLayer& other) const;
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    // What lies in the visible rectangle, or in the view of a 3D camera.
    void markVisible(const WCoord&, const WCoord&) {}
    void clearMarks(GlView*) {}

    int hasData() const { return surface.on; }
    void setTestSurface(const WCoord& low, const WCoord& high, float height);

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    GlView* view = nullptr;         // not owned
    std::int32_t settingA = 1;
    std::int32_t settingB = 5;
    std::int32_t settingC = 200;
    std::int16_t noData = 0;
    WCoord minCorner;
    WCoord maxCorner;
    TestSurface surface;
};
