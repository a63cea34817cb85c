#pragma once
// The web-tile member of a terrain: its settings, its bounds and its record in the
// terrain section. Interim form: no tile tree, so an enabled layer shows nothing.
#include <cstdint>
#include <cstdio>

#include "foundation/WCoord.h"

class GlView;
class TerrainRep;

class TileLayer {
public:
    // The section version the writer writes.
    static constexpr int kSectionVersion = 12;

    TileLayer();
    TileLayer(const TileLayer&) = delete;
    TileLayer& operator=(const TileLayer&) = delete;

    // Bounds back to zero.
    void clear();
    void update(float scale, int code);
    // Every setting over to other.
    void copyTo(TileLayer& other) const;
    void applyAfterLoad() {}

    void writeSection(FILE* file) const;
    // The record of a database of the given version; 0 at the first line that does not
    // scan.
    int readSection(FILE* file, int dbVersion);

    int hasData() const { return 0; }

    // The access token every tile request carries, one for the process; every new layer
    // puts the default back, a read record replaces it.
    static void setAccessToken(const char* text);
    static const char* getAccessToken();

    void* tree = nullptr;  // none until tiles are built
    std::int32_t kind = 142;
    std::int32_t startLevel = 1;
    std::int32_t pixelThreshold = 400;
    std::int32_t freeHidden = 0;
    std::int32_t wholeWorld = 0;
    std::int32_t savedInteger = 0;
    std::int32_t enabled = 0;
    std::int32_t elevation = 0;
    WCoord southWest;
    WCoord northEast;
    float screenSouthWest[3] = {0, 0, 0};
    float screenNorthEast[3] = {0, 0, 0};
    GlView* view = nullptr;         // not owned
    TerrainRep* terrain = nullptr;  // not owned
    std::int32_t provider = 0;
    std::int32_t style = 0;
    float displayFactor = 1.0f;
};
