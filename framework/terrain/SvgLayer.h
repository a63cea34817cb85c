#pragma once
// The SVG vector-tile member of a terrain: its path, its nine list flags and its kind as
// the terrain section keeps them. Interim form: no tiles and no reader, so a file loads
// nothing.
#include <cstdint>

#include "foundation/WCoord.h"

class GlView;
class TerrainRep;

class SvgLayer {
public:
    SvgLayer() = default;
    SvgLayer(const SvgLayer&) = delete;
    SvgLayer& operator=(const SvgLayer&) = delete;

    void clear() { path[0] = '\0'; }
    void update(float, int) {}
    // The flags and the factor go over; the other layer has no tiles of its own yet.
    void copyTo(SvgLayer& other) const;
    int load(const char*) { return 0; }
    // Finds the image files of the image primitives.
    void resolveImages() {}

    int hasData() const { return 0; }

    char path[256] = {};
    std::uint8_t listFlags[9] = {};
    float layerFactor = 1.0f;
    std::int32_t kind = 0;
    std::int32_t headerValue1 = 0;
    TerrainRep* terrain = nullptr;  // not owned
    GlView* view = nullptr;         // not owned
    WCoord minCorner;
    WCoord maxCorner;
};
