#pragma once
// The scene-graph-frame member of a terrain: 3D line drawings taken from the vertex
// arrays of a scene-graph ASCII model (".osg") or read from the layer's own frame file
// ("osgf"). It is no altitude source.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/OsgFrameObject.h"

class GlView;
class TerrainRep;

inline constexpr int kOsgfVersion = 101;

class OsgFrameLayer {
public:
    OsgFrameLayer() = default;
    OsgFrameLayer(const OsgFrameLayer&) = delete;
    OsgFrameLayer& operator=(const OsgFrameLayer&) = delete;
    ~OsgFrameLayer();

    void clear();
    void update(float scale, int code);
    // Other gets copies of the objects; what it held is deleted.
    void copyTo(OsgFrameLayer& other) const;
    void computeBounds();
    OsgFrameObject* addObject(const char* path);
    OsgFrameObject* findByName(const char* text) const;
    int removeByName(const char* text);
    int removeAt(int at);
    int save(const char* path);
    // The frame file to a stream; the number of objects.
    int write(std::FILE* file);
    int load(const char* path);
    // The frame file from a stream; the number of objects, 0 when it does not read.
    int load(std::FILE* file, const char* source);
    int scanOsg(const char* path);
    // A scene-graph ASCII file from a stream; 1.
    int scanOsg(std::FILE* file, const char* name);
    // Frames are no ground: 0, and noData stays raised.
    float altitudeAt(const WCoord&) { return 0.0f; }
    void surfaceQuery(void*, double, double*, double*) {}
    void markVisible(const WCoord&, const WCoord&) {}
    void clearMarks(GlView*) {}
    void translateAll(float dx, float dy, float dz);
    void splitLongSegments(float maxLength);
    void addToMarks(int n);
    void setColorAll(std::int32_t c);
    void setWidthAll(int w);

    int hasData() const { return objects.count > 0; }

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    GlView* view = nullptr;         // not owned
    std::int32_t settingA = 1;
    std::int32_t settingB = 5;
    // Nothing ever lowers it: the layer never answers an altitude.
    std::int32_t noData = 1;
    DArray<OsgFrameObject> objects;
    WCoord minCorner;
    WCoord maxCorner;
};
