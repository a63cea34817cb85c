#pragma once
// The georeferenced-image member of a terrain, and the base of the globe image set: a
// named set of images placed on the map by their corners, with the bounds of the set,
// stored as an image-set record inside the terrain section or as a ".map" file.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/MapImage.h"

class GlView;
class RecordReader;
class TerrainRep;

class MapLayer {
public:
    // The image-set record version the writer writes.
    static constexpr int kRecordVersion = 106;

    MapLayer();
    // The name, links, settings and bounds of other, with no images.
    MapLayer(const MapLayer& other);
    MapLayer& operator=(const MapLayer&) = delete;
    virtual ~MapLayer();

    // Deletes the images, empties the name and zeroes the bounds.
    void clear();
    void update(float scale, int code);
    // The layer's fields and a copy of every image into other.
    void copyTo(MapLayer& other) const;
    // Every image back on this layer at altitude -100, updated, and the bounds around them.
    void relink();

    // The image file at a position; null for a base name already in the set, a ".map"
    // path, or a file that does not exist or has no extension.
    MapImage* addImage(const char* path, const WCoord& position);
    // 1 when an image of that texture display name was deleted.
    int removeImage(const char* displayName);
    int removeAt(int index);
    MapImage* findImage(const char* displayName) const;
    MapImage* firstSelected() const;
    void setSelected(MapImage* image, int value);
    void clearSelection();
    // Clears the selection; on a pickable layer selects the first shown image under the
    // screen point and gives 1.
    int pick(float x, float y);

    // Bounds around a centre point, then an update.
    void setBoundsAround(const WCoord& centre, float width, float height);
    // The bounds around every image.
    void updateBounds();
    void updateLargestGroup();
    void setDisplayFactor(float value);
    void cullSmall(GlView* view = nullptr);
    void cullOutside(const WCoord& a, const WCoord& b);
    // Deletes the hidden images and those outside the box; the number deleted.
    int cropTo(const WCoord& a, const WCoord& b);
    void moveTo(const WCoord& point);
    // A copy one Earth circumference east of every image that reaches west of x = 0.
    void addWrappedCopies();
    // Largest screen size first; 1.
    int sortBySize();
    // The images of a group, in a process-wide list that the next call refills.
    Array<MapImage>& imagesOfGroup(int group) const;
    WCoord geodeticOrigin() const { return WCoord(0, 0, 0, 2); }
    void imageHook(MapImage*) {}

    // Outlines in the view's colours; hidden images only while selected.
    void drawOutlines(GlView& view);
    // The textures of the images that are neither hidden nor culled.
    void drawImages(GlView& view);

    // The image-set record (in the terrain section or a ".map" file).
    void writeSection(FILE* file) const;
    // 0 at the first line that does not scan or a count the input cannot hold, with the
    // reason reported; the layer then keeps its images.
    int readSection(FILE* file);
    int readSection(RecordReader& in);
    // Writes path, with ".map" appended unless it contains it; 0 when it does not open.
    int saveMap(const char* path);
    // Reads path, else <data>/Map/<name>, else ./<name>; 0 (layer unchanged) when none
    // opens or the file is damaged.
    int loadMap(const char* path);
    // loadMap's reading on an open stream (a file, or bytes through a memory stream);
    // source labels the messages.
    int loadMapStream(FILE* file, const char* source);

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

private:
    void copySettingsFrom(const MapLayer& other);
};
