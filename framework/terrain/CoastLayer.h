#pragma once
// The coastline member of a terrain: a list of coastlines read from and written to the
// layer's ".cst" file (geodetic degrees in the file, flat metres once loaded), thinned
// for drawing to every step-th point, the step following the view's scale when asked.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/WCoord.h"
#include "terrain/CoastLine.h"

class GlView;
class TerrainRep;

class CoastLayer {
public:
    // The version of the ".cst" file the writer writes.
    static constexpr int kCstVersion = 102;

    CoastLayer() = default;
    CoastLayer(const CoastLayer&) = delete;
    CoastLayer& operator=(const CoastLayer&) = delete;

    // Deletes every line and empties filePath.
    void clear();
    void update(float scale, int code);
    // The other layer gets an empty line list and this step.
    void copyTo(CoastLayer& other) const;
    // The ".cst" file at path, else under the data folder's Coast folder, else in the
    // current folder; 0 (layer unchanged) when none opens or the file is damaged.
    int load(const char* path);
    // The same from an open stream; name is used in messages.
    int load(FILE* file, const char* name);
    // Writes the layer, every line thinned to its step-th points; 0 when the file
    // cannot be created.
    int save(const char* path, int step);
    void write(FILE* file, int step);
    void setTerrain(TerrainRep* owner);
    int hasData() const { return lines.empty() ? 0 : 1; }

    int pick(float sx, float sy);
    void draw(GlView& view) const;
    // Flat metres, lines numbered from 1, the bounds around them.
    void normalise();
    void toFlat();
    void toGeodetic();

    void resetStep();
    void clipToBox(WCoord a, WCoord b);
    void unwrapLongitudes();
    void deselectAll();
    float meanSegmentLength() const;
    void setColour(std::int32_t code);

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    std::vector<std::unique_ptr<CoastLine>> lines;
    WCoord boundsMin;
    WCoord boundsMax;
    int coordType = 2;
    std::int32_t step = 1;
    std::int32_t autoStep = 0;
    std::int32_t pickable = 0;
};

// The drawing step the view's scale asks for (20 at scale 1, 1 from scale 3 on).
int coastStepForScale(float scale);
