#pragma once
// One navigation chart in a simplified S-57 form: object classes (acronym, colour, size)
// and objects with attributes, a primitive (point, line, area or soundings) and vertex
// rings of geodetic points (x latitude, y longitude, z depth). Soundings are gathered in
// a 10 x 10 grid over the chart's bounds for the depth query.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Coord2D.h"
#include "foundation/WCoord.h"

class GlView;
class SectionReader;
class TerrainRep;

struct ChartPoint {
    float x = 0, y = 0, z = 0;
};

struct ChartRing {
    std::vector<ChartPoint> worldPoints;
    std::vector<Coord2D> screenPoints;  // from the last projection
    int count() const { return static_cast<int>(worldPoints.size()); }
};

struct ChartAttribute {
    char name[12] = {};
    int valueType = 0;  // 1 integer, 2 float, 3 text
    int integer = 0;
    float real = 0;
    std::string text;
};

struct ChartClass {
    int code = 0;
    float colour[3] = {0, 0, 0};
    // The second is the size in pixels, the fourth the hidden flag; the others are kept.
    std::int16_t shorts[4] = {0, 0, 0, 0};
    std::string acronym;
    std::string text;
    float size() const { return shorts[1]; }
    int hidden() const { return shorts[3]; }
};

struct ChartObject {
    enum Primitive { kNone = 0, kPoint = 1, kLine = 2, kArea = 3, kSoundings = 4 };
    void reset() { *this = ChartObject{}; }

    int id = 0;
    int values[8] = {};  // the object line: id, two kept, class code, four kept
    int classCode() const { return values[3]; }
    int selected = 0;
    std::vector<ChartAttribute> attributes;
    int primitive = 0;
    std::vector<ChartRing> rings;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    ChartClass* chartClass = nullptr;  // not owned
};

// Sums of the weighting of soundings around a point.
struct DepthSums {
    double sum = 0;
    double weight = 0;
};

// The weighting step over a list of soundings: those within r2 (degrees squared) of
// (x, y) add z / u^2 and 1 / u^2. 1 and -z at once on an exact hit, 0 when some point
// counted, -1 when none lay within r2.
int weightedDepth(double x, double y, const std::vector<const ChartPoint*>& list, DepthSums& sums, float r2,
                  float* exact);

class NavChart {
public:
    static constexpr int kGridSize = 10;

    explicit NavChart(int index) : index(index) {}
    NavChart(const NavChart&) = delete;
    NavChart& operator=(const NavChart&) = delete;

    // One chart of a file of the given version; 0 when it is damaged (the chart then
    // keeps what it had).
    int read(SectionReader& in, int version);
    void write(FILE* file) const;
    // Bounds from the points, class links, projection and the sounding grid.
    void finish();
    void clear();
    ChartClass* findClass(int code) const;
    ChartObject* findObject(int id) const;
    void selectAll();
    void deselectAll();
    void applyDefaultStyles();
    void project();
    // The depth from the soundings around a geodetic point, without the box test.
    float altitudeAt(const WCoord& point) const;
    // 1 (object selected) when a point, line or area lies within 10 pixels.
    int pick(float sx, float sy);
    void draw(GlView& view) const;
    // Row and column of a geodetic point in the sounding grid, held to the grid.
    int cellRow(double y) const;
    int cellColumn(double x) const;

    int hidden = 0;
    int outlineAreas = 0;
    int stippleLines = 1;
    int stored[4] = {0, 0, 1, 0};  // values 2, 3, 6 and 7 of the chart line
    WCoord boundsMin{0, 0, 0, 2};
    WCoord boundsMax{0, 0, 0, 2};
    std::vector<std::unique_ptr<ChartClass>> classes;
    std::vector<std::unique_ptr<ChartObject>> objects;
    std::array<std::array<std::vector<const ChartPoint*>, kGridSize>, kGridSize> soundingGrid;
    int index = 0;
    char label[80] = "???";
    TerrainRep* terrain = nullptr;  // not owned
};

// The text before the first comma of *cursor, the cursor moved past it; without a comma
// the rest, and the cursor null. A null cursor gives null.
const char* nextCommaField(const char** cursor);
