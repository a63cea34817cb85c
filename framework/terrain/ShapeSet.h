#pragma once
// The vector content of one imported shape file: its elements with their attribute
// values and styles, and the bounding box of the file. Filled by a shape-file import or
// by the layer's own text file, then normalised by finish() into flat metres with the
// centres, radii and segment lengths that picking and decimation use.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/WCoord.h"
#include "terrain/ShapeElement.h"

class ArcInfoLayer;
class SectionReader;
class TerrainRep;

// The result of a pick: where it was made and every element hit, each once.
struct ShapeProbe {
    WCoord position;
    std::vector<ShapeElement*> hits;
    void addHit(ShapeElement* element);
};

// 1 when (x, y) lies inside the closed outline of the list (crossing count); lists of
// two vertices or fewer contain nothing.
int pointInPolygon(const std::vector<ShapeVertex>& list, double x, double y);

class ShapeSet {
public:
    ShapeSet(int index, ArcInfoLayer* layer);
    ShapeSet(const ShapeSet&) = delete;
    ShapeSet& operator=(const ShapeSet&) = delete;

    // Import -----------------------------------------------------------------------------
    // The ".shp" (with its ".shx") and ".dbf" of the base name of path, then finish().
    int importShapeFile(const char* path, const WCoord& coordTemplate);
    // The geometry of a shape file, found by its base name (".shp" or ".SHP", and the
    // index beside it). The template's type selects how coordinates are read: 0 flat,
    // 2 geodetic, 3 UTM in the template's zone, 99 guessed from the file's bounds.
    int readShp(const char* path, const WCoord& coordTemplate);
    // The same from the bytes of the two files.
    int readShpBytes(std::string_view shp, std::string_view shx, const WCoord& coordTemplate);
    // The attribute table: column names, the joined values and styles of each element.
    int readDbf(const char* path);
    int readDbfBytes(std::string_view dbf);

    // Flat metres, names, centres, radii and segment lengths.
    void finish();
    void markConcave();
    void setColour(std::int32_t code);
    void freeElements();
    void selectAll();
    void deselectAll();

    // Editing --------------------------------------------------------------------------
    void moveBy(double dx, double dy);
    void scaleFromMin(double sx, double sy);
    void convertToFlat();
    // Removes every element without a vertex in the box.
    void clipToBox(const WCoord& a, const WCoord& b);

    // Text file ------------------------------------------------------------------------
    void write(FILE* file) const;
    // One set of a file of the given version; 0 with a message on damaged input, the set
    // then keeps its elements.
    int read(SectionReader& in, int version);

    // Views and queries ---------------------------------------------------------------
    // Culling against the layer's view box, screen positions with a terrain.
    void project();
    // Hits within radius of (x, y) of the point, and inside outlines; the count.
    int pick(const WCoord& point, ShapeProbe& probe, float radius);
    // Drops vertices closer together than the threshold along each outline.
    void decimate();

    int releasable = 1;
    int hidden = 0;
    int nameColumn = 0;
    int displayFlags[3] = {0, 1, 1};
    int extraFlag = 0;
    std::string columnNames;
    WCoord boundsMin;
    WCoord boundsMax;
    std::vector<std::unique_ptr<ShapeElement>> elements;
    int index = 0;
    std::int32_t colourCode = 0;
    float threshold = 0;
    char label[80] = "???";
    int coordType = 0;
    TerrainRep* terrain = nullptr;  // not owned
    ArcInfoLayer* layer = nullptr;  // not owned
    int selected = 1;
};
