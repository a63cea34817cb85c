#pragma once
// The SVG vector-tile member of a terrain: tiles of drawing primitives converted from SVG
// drawings, read from and written to a ".vgm" vector-map file, with the texture
// references of their images and the bounds of all tiles.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"
#include "terrain/SvgTile.h"

class GlView;
class RecordReader;
class TerrainRep;

class SvgLayer {
public:
    // The vector-map file version the writer writes.
    static constexpr int kFileVersion = 13;

    SvgLayer();
    SvgLayer(const SvgLayer& other);
    SvgLayer& operator=(const SvgLayer&) = delete;
    virtual ~SvgLayer();

    // Deletes the tiles and the texture references, zeroes the bounds, empties the path
    // and clears the list flags.
    void clear();
    void update(float scale, int code);
    void updateBounds();
    // Path, flags, values, bounds and links, with copies of every tile and reference.
    void copyTo(SvgLayer& other) const;
    void resolveImages();
    int addEmptyTile();
    // Removes the tile when it is in the list; the bounds are recomputed in any case.
    void removeTile(SvgTile* tile);
    int pick(float x, float y);
    static void toFlat(WCoord& point) { point.convertTo(0); }
    void setBlendFunction();
    // The texture reference of an image file name (letter case aside), or null.
    TextureRef* findTexture(const char* fileName) const;

    // The vector-map file: header, then every tile.
    int writeHeader(FILE* file) const;
    void write(FILE* file) const;
    // 0 at the first line that does not scan or a count the input cannot hold, with the
    // reason reported; the layer then keeps its tiles.
    int read(FILE* file);
    int read(RecordReader& in);
    // Writes path, with ".vgm" appended unless it contains it; 0 for an empty path or a
    // file that does not open.
    int saveVgm(const char* path);
    // Reads path, else <data>/tile/<name>, else ./<name>; 0 (layer unchanged) when none
    // opens or the file is damaged. The layer path becomes the path given.
    int loadVgm(const char* path);
    // loadVgm's reading on an open stream; source labels the messages.
    int loadVgmStream(FILE* file, const char* source, const char* path);
    int load(const char* path) { return loadVgm(path); }

    // Every tile, into a 2D view.
    void draw(GlView& view);

    int hasData() const { return tiles.count > 0; }

    char path[256] = {};
    std::uint8_t listFlags[SvgTile::kLists] = {};
    float layerFactor = 1.0f;
    DArray<SvgTile> tiles;
    DArray<TextureRef> textures;
    std::int32_t headerValue1 = 0;
    WCoord minBound;
    WCoord maxBound;
    float screenMin[3] = {0, 0, 0};
    float screenMax[3] = {0, 0, 0};
    GlView* view = nullptr;         // not owned
    TerrainRep* terrain = nullptr;  // not owned
    std::int32_t headerValue2 = 1;
    std::int32_t headerValue3 = 0;
    std::int32_t kind = 0;
};
