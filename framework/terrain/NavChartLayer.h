#pragma once
// The navigation-chart member of a terrain: the charts of the layer's ".nav" file, their
// projection, drawing (sea, lake, built-up and land areas in fixed colours, lines, point
// crosses and soundings) and picking, and the depth under a point from the soundings of
// the chart that contains it, which the terrain's altitude query consults.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/WCoord.h"
#include "terrain/NavChart.h"

class GlView;
class TerrainRep;

class NavChartLayer {
public:
    // The version of the ".nav" file the writer writes.
    static constexpr int kNavVersion = 115;

    NavChartLayer() = default;
    NavChartLayer(const NavChartLayer&) = delete;
    NavChartLayer& operator=(const NavChartLayer&) = delete;

    // Deletes every chart and empties filePath.
    void clear();
    void update(float scale, int code);
    // The other layer gets an empty chart list; no setting is copied.
    void copyTo(NavChartLayer& other) const;
    // The ".nav" file at path, else under the data folder's NavChart folder, else in the
    // current folder; 0 (layer unchanged) when none opens or the file is damaged.
    int load(const char* path);
    // The same from an open stream; name is used in messages.
    int load(FILE* file, const char* name);
    // 0 when the file cannot be created.
    int save(const char* path);
    void write(FILE* file) const;

    // The depth (as a negative altitude) under a point; noData 1 when no shown chart
    // contains it. Allocates nothing.
    float altitudeAt(const WCoord& point);
    void surfaceQuery(void*, double, double*, double*) {}
    void setTerrain(TerrainRep* owner);
    // outlineAreas becomes not filled, on every chart too.
    void setFilledAreas(int filled);
    void setStippleLines(int value);
    void setLevel(int value) { level = value < 1 ? 1 : (value > 100 ? 100 : value); }
    void computeBounds();
    int pick(float sx, float sy);
    void draw(GlView& view) const;
    int hasData() const { return charts.empty() ? 0 : 1; }

    int removeChartAt(int at);
    void selectAll();
    void deselectAll();
    void addToHidden(int delta);
    // Extents of the shown charts, in single precision.
    float extentMinX() const;
    float extentMinY() const;
    float extentMaxX() const;
    float extentMaxY() const;

    char filePath[256] = {};
    std::int16_t noData = 0;
    std::int32_t extraFlag = 1;
    TerrainRep* terrain = nullptr;  // not owned
    std::vector<std::unique_ptr<NavChart>> charts;
    WCoord boundsMin{0, 0, 0, 2};
    WCoord boundsMax{0, 0, 0, 2};
    std::int32_t level = 1;
    std::int32_t autoLevel = 1;
    std::int32_t pickable = 0;
    std::int32_t outlineAreas = 0;
    std::int32_t stippleLines = 1;
};
