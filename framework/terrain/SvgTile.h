#pragma once
// A vector tile of an SVG layer: a rectangle of the map with nine lists of primitives,
// list k holding the primitives of kind k (list 8 stays empty).
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/SvgPrimitive.h"

class GlView;
class RecordReader;
class SvgLayer;

class SvgTile {
public:
    static constexpr int kLists = 9;

    explicit SvgTile(SvgLayer* owner);
    SvgTile(const SvgTile& other);
    SvgTile& operator=(const SvgTile&) = delete;
    ~SvgTile();

    void initLists();
    // Deletes every primitive of every list.
    void clear();
    void freeLists();
    // The whole tile into other, with its own primitives.
    void copyTo(SvgTile& other) const;

    // Screen points of kinds 7, 5, 6, 1 and 0, each unless its list flag is set.
    void update(float scale);
    // The same screen points rotated about the screen point of centre by minus angle.
    void rotate(const WCoord& centre, float angle);
    // Deletes the primitives that would draw nothing.
    void dropEmpty();
    // A texture reference per image file, or the primitive's mark when it is missing.
    void resolveImages();
    // "x,y x,y ..." into the primitive's points, y mirrored inside the tile; the count.
    int parsePoints(SvgPrimitive& primitive, const char* text);
    int count(int list) const;
    int totalCount() const;
    double extentEastWest() const;
    double extentNorthSouth() const;
    // No primitive is picked: 0.
    int pick(float x, float y);

    // The tile record of the vector-map file; read gives 0 for a version of 10 or less.
    int read(RecordReader& in, int version);
    void write(FILE* file) const;

    void draw(GlView& view);

private:
    // Every screen point that update and rotate keep, with its map point, in their order.
    template <class Visit>
    void forEachScreenPoint(Visit&& visit);

public:
    char name[80] = {};
    char imageFolder[256] = {};
    DArray<SvgPrimitive> lists[kLists];
    SvgLayer* layer = nullptr;  // not owned
    std::int32_t tileValue = 0;
    std::int32_t spare = -1;
    float tileFactor = 1.0f;
    WCoord minCorner;
    WCoord maxCorner;
};
