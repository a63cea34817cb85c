#pragma once
// The wire-frame member of a terrain: its patches (grids and quadtrees of ground), their
// common bounds, the wire-frame file (".wrf") and the altitude of the first patch that
// covers a point.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "terrain/WFramePatch.h"

class GlView;
class TerrainRep;

inline constexpr int kWrfVersion = 100;

class WFrameLayer {
public:
    WFrameLayer() = default;
    WFrameLayer(const WFrameLayer&) = delete;
    WFrameLayer& operator=(const WFrameLayer&) = delete;
    ~WFrameLayer();

    void clear();
    void update(float scale, int code);
    // Other gets copies of the patches; what it held is deleted.
    void copyTo(WFrameLayer& other) const;
    void computeBounds();
    WFramePatch* addPatch(const char* path);
    WFramePatch* findByName(const char* text) const;
    int removeByName(const char* text);
    int removeAt(int at);
    int load(const char* path);
    // The file from a stream; the number of patches, 0 when it does not read.
    int load(std::FILE* file, const char* source);
    int save(const char* path);
    // The file to a stream; the number of patch records written.
    int write(std::FILE* file);
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    // What lies in the visible rectangle, or in the view of a 3D camera.
    void markVisible(const WCoord& a, const WCoord& b);
    void clearMarks(GlView* glView);
    void deformAll(float ignored, int height, int radius, const WCoord& centre);
    int randomPoint(WCoord& out) const;
    void addToHidden(int n);
    float minX() const;
    float minY() const;
    float maxX() const;
    float maxY() const;

    int hasData() const { return patches.count > 0; }

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    GlView* view = nullptr;         // not owned
    std::int32_t settingA = 1;
    std::int32_t settingB = 5;
    std::int32_t settingC = 200;
    std::int32_t noData = 0;
    DArray<WFramePatch> patches;
    WCoord minCorner;
    WCoord maxCorner;

private:
    void horizontalBounds(float& x0, float& y0, float& x1, float& y1) const;
};
