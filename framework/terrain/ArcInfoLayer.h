#pragma once
// The shape-file member of a terrain: a list of shape sets imported from ESRI shape files
// or read from the layer's own ".geo" text file, their common bounds, the level that
// sets how finely lines are kept, the projection of every element and the pick and probe
// queries (elements within a distance of a point or of points along a segment, points
// inside closed outlines included).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/WCoord.h"
#include "terrain/ShapeSet.h"

class GlView;
class TerrainRep;

class ArcInfoLayer {
public:
    // The version of the ".geo" file the writer writes.
    static constexpr int kGeoVersion = 120;
    // The most probes one probeAlong makes (a probe a metre over 100 km); a longer
    // walk, or one whose distance is not a number, gives none.
    static constexpr int kMostProbes = 100000;

    ArcInfoLayer() { setLevel(1); }
    ArcInfoLayer(const ArcInfoLayer&) = delete;
    ArcInfoLayer& operator=(const ArcInfoLayer&) = delete;
    ~ArcInfoLayer();

    // Deselects, frees the probes, deletes every set and empties filePath.
    void clear();
    void update(float scale, int code);
    // The other layer gets an empty set list; no setting is copied.
    void copyTo(ArcInfoLayer& other) const;
    // A ".shp" path is imported in flat metres, any other read as a ".geo" file; the
    // bounds, level and concavity are recomputed whatever the result.
    int load(const char* path);
    // Adds the sets of one shape file (its ".shp", ".shx" and ".dbf"); 0 when the
    // geometry or the attribute table does not open.
    int importShp(const char* path, const WCoord& coordTemplate);
    // The ".geo" file at path, else under the data folder's ArcInfo folder, else in the
    // current folder; replaces the sets. 0 (layer unchanged) when none opens or the file
    // is damaged (with a message).
    int readGeo(const char* path);
    // The same from an open stream; name is used in messages.
    int readGeo(FILE* file, const char* name);
    // Writes the layer (decimated at its level) as a ".geo" file; 0 when the file
    // cannot be created, the sets then untouched.
    int save(const char* path);
    void write(FILE* file) const;

    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner);
    // level := value in 1..100, and every set's decimation threshold from it.
    void setLevel(int value);
    void prepare() {}
    void releaseSets();
    int hasData() const { return sets.empty() ? 0 : 1; }
    void computeBounds();

    // Queries: the caller's points are converted to flat metres in place.
    int pickAt(WCoord& point, float radius);
    ShapeProbe* probeAt(WCoord& point, float radius);
    // At most kMostProbes probes; more, or a distance that is not finite, gives none.
    ShapeProbe* probeAlong(WCoord& from, WCoord& to, float spacing);
    void freeProbes();
    void deselectAll();
    void selectAll();

    // Editing.
    void decimateAll();
    void clipToBox(const WCoord& a, const WCoord& b);
    int removeSetAt(int at);
    void markConcaveAll();

    // Every element of the shown sets as its decimated outline.
    void draw(GlView& view) const;

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    std::vector<std::unique_ptr<ShapeSet>> sets;
    WCoord boundsMin;
    WCoord boundsMax;
    WCoord viewMin;
    WCoord viewMax;
    WCoord viewCentre;
    ShapeProbe probe;
    std::int32_t level = 1;
    std::int32_t autoLevel = 1;
    std::int32_t pickable = 0;
    std::vector<ShapeProbe> probes;
    int probeCount = 0;

private:
    void fillProbe(ShapeProbe& target, float radius);
};
