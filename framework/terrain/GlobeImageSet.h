#pragma once
// The images that dress the globe view: an image layer of the database whose images are
// placed as quadrilaterals in the globe's kilometre-scaled geocentric frame, with the
// geographic origin that the terrain's globe conversions add.
#include <cstdint>
#include <cstdio>

#include "dbmodel/TerrainLink.h"
#include "terrain/MapLayer.h"

class GlobeImageSet : public MapLayer, public GlobeLink {
public:
    GlobeImageSet();

    // The globe corners of every image (with a view in globe mode), then the poles.
    void projectGlobe(float scale) override;
    // Answers the globe size of the last image.
    int buildGlobe();
    // Images from north to south by their north-west corner; answers 1.
    int sortGlobeRows();
    void writeGlobe(FILE* file) const;
    // The record as a database file of that version holds it; 0 when it does not scan.
    int readGlobe(FILE* file, int version);
    int loadGlobe(const char* path) override;
    void linkGlobe() override { relink(); }
    int loadGlobeTextures();

    // The rest of what the database asks of its globe set.
    void clear() override { MapLayer::clear(); }
    void setTerrain(TerrainLink* owner) override;
    void setSwitches(int imageHook, int stored) override;
    WCoord globeOrigin() const override { return origin; }

    std::int16_t texturesLoaded = 0;
    std::int16_t imageHookFlag = 0;
    std::int16_t storedFlag = 0;
    WCoord origin{0, 0, 0, 2};
    float northPole[3] = {0, 0, 0};
    float southPole[3] = {0, 0, 0};
    std::int16_t topRowEnd = 0;
    std::int16_t bottomRowStart = 0;
};
