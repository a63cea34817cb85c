#pragma once
// The OpenFlight member of a terrain: one ".flt" model with the models its external
// references pull in, or the models of a list file (".opf"). It keeps their bounds,
// projects them, picks a polygon under the mouse, parks the models outside an area and
// answers the terrain's altitude query from their polygons.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/OpenFltModel.h"

class TerrainRep;

// How deep external references are followed below the file the layer loads.
inline constexpr int kFltMaxReferenceDepth = 16;
inline constexpr int kOpfVersion = 120;

class OpenFltLayer {
public:
    OpenFltLayer();
    OpenFltLayer(const OpenFltLayer&) = delete;
    OpenFltLayer& operator=(const OpenFltLayer&) = delete;
    ~OpenFltLayer();

    void clear();
    void update(float scale, int code);
    // Leaves other with an empty model list; the slot copy reloads it from the file.
    void copyTo(OpenFltLayer& other) const;
    int load(const char* path);
    int save(const char* path);
    OpenFltModel* loadModel(int depth, const char* path, int noReferences, OpenFltModel* parent,
                            const FltExtRef* reference);
    int readList(const char* path);
    // The list file from bytes; the number of models read.
    int readListBytes(std::span<const unsigned char> bytes, const char* source);
    // The list file to an open stream; 1.
    int writeList(std::FILE* file) const;
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner);
    void setLod(int level);
    void computeBounds();

    int pick(int sx, int sy);
    void clearPicks();
    OpenFltModel* findPicked() const;
    int removeAt(int at);
    int removeByName(const char* text, int all);
    // Deletes every marked model.
    void removeMarked();
    // Moves every model whose box lies wholly outside the rectangle a-b (and does not
    // hold a) to the parked list; restoreParked brings them all back.
    void parkOutside(const WCoord& a, const WCoord& b);
    void restoreParked();
    void moveBy(double dx, double dy);

    int hasData() const { return models.count > 0; }

    char filePath[256] = {};
    std::int32_t altitudeMode = 1;
    std::int16_t noData = 0;
    std::int16_t keepModelCoordinates = 1;
    float altitudeOffset = 0;
    TerrainRep* terrain = nullptr;  // not owned
    DArray<OpenFltModel> models;
    WCoord minCorner{0, 0, 0, 2};
    WCoord maxCorner{0, 0, 0, 2};
    std::int32_t lodLevel = 1;
    std::int32_t autoLod = 1;
    std::int32_t pickable = 0;
    std::int32_t movable = 0;
    KArray<OpenFltModel> parkedModels;

private:
    // The files on the chain of external references being loaded, to skip cycles.
    std::vector<std::string> chain;
};
