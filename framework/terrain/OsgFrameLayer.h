#pragma once
// The scene-graph-frame member of a terrain: the two settings it shares with the wire
// frame, its bounds and its altitude lookup. Interim form: no frame objects and no
// reader, so a file loads nothing; a test surface stands for frames in the altitude
// query.
#include <cstdint>

#include "foundation/WCoord.h"
#include "terrain/TestSurface.h"

class GlView;
class TerrainRep;

class OsgFrameLayer {
public:
    OsgFrameLayer() = default;
    OsgFrameLayer(const OsgFrameLayer&) = delete;
    OsgFrameLayer& operator=(const OsgFrameLayer&) = delete;

    void clear();
    void update(float, int) {}
    void copyTo(OsgFrameLayer& other) const;
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}

    int hasData() const { return surface.on; }
    void setTestSurface(const WCoord& low, const WCoord& high, float height);

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    GlView* view = nullptr;         // not owned
    std::int32_t settingA = 1;
    std::int32_t settingB = 5;
    std::int16_t noData = 0;
    WCoord minCorner;
    WCoord maxCorner;
    TestSurface surface;
};
