#pragma once
// A named 3D line drawing over the map: polylines of points in flat metres, geodetic
// degrees or local metres around an origin.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/WCoord.h"

class OsgFrameLayer;
class RecordReader;
class TerrainRep;

struct FramePoint {
    float x = 0, y = 0, z = 0;
    float sx = 0, sy = 0, sz = 0;  // screen point
};

using FramePolyline = std::vector<FramePoint>;

inline constexpr int kFrameFlat = 0;
inline constexpr int kFrameGeodetic = 2;
inline constexpr int kFrameLocal = 5;

class OsgFrameObject {
public:
    OsgFrameObject(const char* name, OsgFrameLayer* layer);

    void clearPolylines() { polylines.clear(); }
    void copyTo(OsgFrameObject& other) const;
    OsgFrameObject* clone() const;
    void write(std::FILE* file) const;
    int read(RecordReader& in, int version);
    void computeBounds();
    void translate(float dx, float dy, float dz);
    void splitLongSegments(float maxLength);
    // The point in flat metres by the object's mode; 0 for a mode that is not drawn.
    int flatPosition(const FramePoint& p, WCoord& out) const;
    void project(TerrainRep* terrain);

    std::int32_t mark = 0;
    std::int32_t color = 0xFF33B2;
    float width = 1.0f;
    char name[84] = {};
    WCoord minCorner;
    WCoord maxCorner;
    std::int32_t coordMode = kFrameFlat;
    WCoord origin{0, 0, 0, 2};
    float heading = 0;
    OsgFrameLayer* layer = nullptr;  // not owned
    std::vector<FramePolyline> polylines;
};
