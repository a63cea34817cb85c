#pragma once
// One coastline: a polyline with a width and a colour, its bounds and the screen
// position of each point. Geodetic points hold latitude in x and longitude in y; once
// its layer has loaded it, the line is in flat metres.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/WCoord.h"

class CoastLayer;
class GlView;
class SectionReader;
class TerrainRep;

struct CoastPoint {
    double x = 0, y = 0;
    float screenX = 0, screenY = 0;
};

// A point of a coastline converted to another type; a geodetic longitude, read or made, is
// brought within one turn, so a file read and saved comes back as it was saved.
void convertCoastPoint(WCoord& point, int type);
// A bound's record as WCoord writes it, a latitude or longitude that prints as a zero
// written unsigned: "-0.000000" reads as a zero that the conversion to flat makes
// positive, so the file saved from it would differ. A latitude is written as a text that
// comes back the same through the reading's flat metres.
void writeCoastCoord(FILE* file, const WCoord& point);

class CoastLine {
public:
    // The colour of lines of files without a header.
    static constexpr std::int32_t kOldColour = 0x888888;

    // One line of a ".cst" file of the given version; 0 when it is damaged.
    int read(SectionReader& in, int version);
    // Every step-th point (at least three of a line that has them), the last always.
    void write(FILE* file, int step) const;

    std::unique_ptr<CoastLine> clone() const;
    void copyTo(CoastLine& other) const;
    void setColour(std::int32_t code);
    void toGeodetic();
    void toFlat();
    // Points and bounds in the coordinate type.
    void convertTo(int type);
    // 1 when the point, taken in the line's type, lies outside the box.
    int isOutside(const WCoord& point, const WCoord& a, const WCoord& b) const;
    void project();
    // 1 (and selected) when a segment passes within 5 pixels of the screen point.
    int pick(float sx, float sy);
    // Segments from point to point `step` apart, and one more to the last point.
    void draw(GlView& view, int step) const;
    // The box of the points, flat.
    void boundsFromPoints();

    int index = 0;
    int hidden = 0;
    int selected = 0;
    int lineWidth = 1;
    int extraCode = 0;
    float colour[3] = {0, 0, 0};
    std::int32_t colourCode = 0;
    WCoord boundsMin;
    WCoord boundsMax;
    int coordType = 2;
    CoastLayer* layer = nullptr;    // not owned
    TerrainRep* terrain = nullptr;  // not owned
    std::vector<CoastPoint> points;
};
