#pragma once
// One georeferenced image of an image layer: its file, its four corners on the map and
// where they fall on the screen. Interim form: the record and its corners, without the
// image-file handling that places it.
#include <cstdint>

#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"

class MapLayer;

class MapImage {
public:
    enum Corner { SouthWest, NorthWest, NorthEast, SouthEast };

    explicit MapImage(MapLayer* owner) : layer(owner) {}
    MapImage(const MapImage&) = delete;
    MapImage& operator=(const MapImage&) = delete;
    ~MapImage();

    // Blanks become '_'.
    void setName(const char* text);
    void setCorners(const WCoord& sw, const WCoord& nw, const WCoord& ne, const WCoord& se);
    // Loads the texture when the image has none and its layer has a view.
    void ensureTexture();
    // A copy with its own texts and no texture, in the given layer.
    MapImage* clone(MapLayer* owner) const;

    char* name = nullptr;  // owned
    std::int16_t hidden = 0;
    std::int16_t culled = 0;
    std::int16_t group = 0;
    std::int16_t screenSize = 0;
    std::int32_t selected = 0;
    float displayFactor = 1.0f;
    WCoord corners[4];
    float screen[4][3] = {};
    TextureRef texture;
    MapLayer* layer = nullptr;  // not owned
};
