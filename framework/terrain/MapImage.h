#pragma once
// One georeferenced image of an image layer: its file, its four corners on the map and
// where they fall on the screen.
#include <cstdint>
#include <cstdio>

#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"

class GlView;
class MapLayer;
class RecordReader;

class MapImage {
public:
    enum Corner { SouthWest, NorthWest, NorthEast, SouthEast };

    // An image without a file, for the readers and the globe set.
    explicit MapImage(MapLayer* owner) : layer(owner) {}
    // The image file at path (retried in the current folder), placed with its south-west
    // corner at (x, y) and the texture's pixel size as its extent (0 x 0 without a view).
    MapImage(const char* path, const char* imageName, float x, float y, MapLayer* owner);
    MapImage(const MapImage&) = delete;
    MapImage& operator=(const MapImage&) = delete;
    ~MapImage();

    // Blanks become '_'.
    void setName(const char* text);
    // Blanks become '_'; a text that reads as a number is not kept.
    void setTextureName(const char* text);
    // The path and its upper-case extension; none for an empty path or one without extension.
    void setPath(const char* path);
    void releaseTexture();
    void releaseTextureAndName();
    void reloadTexture();
    // Loads the texture when the image has none and its layer has a view.
    void ensureTexture();

    // Screen corners, screen size and the size cull.
    void update(float scale);
    // 1 (and selected) when the screen point lies in the screen box, edges included.
    int hitTest(float x, float y);
    int cullSmall();
    // 1 (culled) when the image lies outside the box of a and b; a hidden image gives 1.
    int cullOutside(const WCoord& a, const WCoord& b);

    void setRect(double x0, double y0, double x1, double y1);
    void setCorners(const WCoord& sw, const WCoord& nw, const WCoord& ne, const WCoord& se);
    void moveBy(const WCoord& delta);
    void resizeBy(const WCoord& delta);
    WCoord center() const;
    float viewScale() const;
    // Every corner's z := -100, then an update.
    void resetAltitudes();

    // Every field with its own texts and no texture.
    void copyTo(MapImage& other) const;
    // A copy with its own texts and no texture, in the given layer.
    MapImage* clone(MapLayer* owner) const;
    // A clone one Earth circumference further east, in this image's layer.
    MapImage* wrapClone() const;

    // The image record of the image-set file.
    void write(FILE* file) const;
    int read(RecordReader& in, int version);

    void drawOutline(GlView& view) const;
    // The texture through the four screen corners; nothing while culled.
    void drawTextured(GlView& view);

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

// A screen length held in the 16-bit screen size: cut to the integer part and held at
// 32767 above it, so a zoomed-in image never reads as small.
std::int16_t saturatedScreenSize(double length);
