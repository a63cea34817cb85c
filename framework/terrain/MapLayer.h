#pragma once
// The georeferenced-image member of a terrain, and the base of the globe image set: a
// named set of images with the bounds of the set, stored as an image-set record.
// Interim form: the images carry their corners, but no image file is read, so adding an
// image or loading a ".map" file does nothing, and a record is kept only when it holds
// no images (one with images is refused with a message).
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/MapImage.h"

class GlView;
class TerrainRep;

class MapLayer {
public:
    // The image-set record version the writer writes.
    static constexpr int kRecordVersion = 106;

    MapLayer();
    MapLayer(const MapLayer&) = delete;
    MapLayer& operator=(const MapLayer&) = delete;
    virtual ~MapLayer();

    // Deletes the images, empties the name and zeroes the bounds.
    void clear();
    void update(float scale, int code);
    // The layer's fields and a copy of every image into other.
    void copyTo(MapLayer& other) const;
    // Every image back on this layer, and the bounds around them.
    void relink();
    // The image file at a point; null: image files are not read yet.
    MapImage* addImage(const char* path, const WCoord& position);
    // A ".map" image-set file; 0: not read yet.
    int loadMap(const char* path);

    void writeSection(FILE* file) const;
    // 0 at the first line that does not scan, or for a record with images.
    int readSection(FILE* file);

    // Bounds around a centre point, then an update.
    void setBoundsAround(const WCoord& centre, float width, float height);
    // The bounds around every image.
    void updateBounds();
    void cullSmall(GlView* view);
    void cullOutside(const WCoord& a, const WCoord& b);
    void imageHook(MapImage*) {}

    int hasData() const { return images.count > 0; }

    char name[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    DArray<MapImage> images;
    std::int32_t sizeLimit = 200;
    std::int32_t pickable = 0;
    std::int32_t savedInteger = 0;
    std::int32_t savedFlag = 1;
    std::int32_t textureFlag = 1;
    WCoord minBound;
    WCoord maxBound;
    float screenMin[3] = {0, 0, 0};
    float screenMax[3] = {0, 0, 0};
    GlView* view = nullptr;  // not owned
    std::int32_t kind = 45;
    std::int32_t clearedInteger = 0;
    std::int32_t largestGroup = 0;
    float displayFactor = 1.0f;
};
