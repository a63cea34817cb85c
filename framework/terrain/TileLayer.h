#pragma once
// The web-tile member of a terrain: its settings, its quadtree of tiles from the cache
// (or the tile server), the bounds the tree covers, its record in the terrain section
// and its own ".wmap" file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/WCoord.h"

class GlView;
class TerrainRep;
class TileTree;

class TileLayer {
public:
    // The section version the writer writes.
    static constexpr int kSectionVersion = 12;
    // The access token a process starts with.
    static constexpr const char* kDefaultAccessToken = "8305916";

    TileLayer();
    // Every setting of other; no tree.
    TileLayer(const TileLayer& other);
    TileLayer& operator=(const TileLayer&) = delete;
    ~TileLayer();

    // Frees the tree, bounds back to zero.
    void clear();
    void update(float scale, int code);
    // Every setting over to other, whose tree is built when enabled.
    void copyTo(TileLayer& other) const;
    void applyAfterLoad();
    void setBoundsFromTree();

    void writeSection(FILE* file) const;
    // The record of a database of the given version; 0 at the first line that does not
    // scan.
    int readSection(FILE* file, int dbVersion);
    // 0 when the file does not open.
    int saveWmap(const char* path);
    // The path, else its file name in the data folder's "tile" folder, else in the
    // current folder; 0 when none opens or the record does not read (the layer then
    // stays as it was).
    int loadWmap(const char* path);
    // The record of a ".wmap" file from a stream: 1 when it read whole, and only then
    // are the settings replaced.
    int readWmap(FILE* file);

    int hasData() const { return tree ? 1 : 0; }

    void enable();
    void disable();
    void setProvider(int value);
    void setStyle(int value);
    void setDisplayFactor(float value);
    int applyElevation();
    int refineToLevel(int level);
    // Empties the cache folder of the current provider and style.
    int clearCache();
    void buildTree();
    int buildWorld();
    // The nodes marked drawn, as textured quads through their screen corners.
    void draw(GlView& glView);

    // "Bing" for provider 0, else empty.
    const char* providerName() const;
    const char* styleLetter() const;
    const char* styleSuffix() const;
    // Below the installation folder; empty without one (then there is no cache).
    std::string cacheFolder() const;
    std::string levelFolder(int level) const;
    std::string floorPath() const;

    // The access token every tile request carries, one for the process. The first layer
    // sets the default; a read record replaces it. Never printed.
    static void setAccessToken(const char* text);
    static const char* getAccessToken();

    TileTree* tree = nullptr;  // owned; only while enabled and built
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

private:
    void copySettings(const TileLayer& from);
    // Another provider or style names other tiles: the tree is built again.
    void changeCacheSetting(std::int32_t& setting, int value);
    void freeTree();
    // The 2x2 block of level-L tiles around the view, placed by where the tile that holds
    // the view's centre lies from it.
    void buildBlock(std::unique_ptr<TileTree> first);
};
