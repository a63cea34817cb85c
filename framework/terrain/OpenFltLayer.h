#pragma once
// The OpenFlight member of a terrain: its settings as the terrain section keeps them,
// its models with the list where models outside an area are parked, its bounds and its
// altitude lookup. Interim form: no model reader, so a file loads nothing; a model is a
// named bounding box, and a test surface stands for model polygons in the altitude
// query.
#include <cstdint>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/TestSurface.h"

class TerrainRep;

struct OpenFltModel {
    char name[80] = {};
    std::int32_t marked = 1;  // models are created marked
    std::int32_t hidden = 0;
    WCoord minCorner;  // flat bounds
    WCoord maxCorner;
};

class OpenFltLayer {
public:
    OpenFltLayer();
    OpenFltLayer(const OpenFltLayer&) = delete;
    OpenFltLayer& operator=(const OpenFltLayer&) = delete;
    ~OpenFltLayer();

    void clear();
    void update(float, int) {}
    // Leaves other with an empty model list.
    void copyTo(OpenFltLayer& other) const;
    int load(const char*) { return 0; }
    int save(const char*) { return 0; }
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner) { terrain = owner; }
    void setLod(int level);

    // Moves every model whose box lies wholly outside the rectangle a-b (and does not
    // hold a) to the parked list; restoreParked brings them all back.
    void parkOutside(const WCoord& a, const WCoord& b);
    void restoreParked();
    // Deletes every marked model.
    void removeMarked();

    int hasData() const { return models.count > 0 || surface.on; }
    void setTestSurface(const WCoord& low, const WCoord& high, float height);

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
    TestSurface surface;
};
