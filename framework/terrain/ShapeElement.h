#pragma once
// One record of an imported shape file: its type, name and joined attribute values, the
// drawing style its attribute table carries, the bounding circle used for culling and
// picking, and the geometry of its family (one vertex, a vertex list, or a multipatch
// with strips and rings).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/WCoord.h"
#include "terrain/LayerFile.h"

class GlView;
class ShapeSet;

// The shape families of the ESRI type codes; every other code has no geometry.
enum class ShapeFamily { None, Point, Line, MultiPoint, MultiPatch };
ShapeFamily shapeFamilyOf(int type);

struct ShapeVertex {
    WCoord coord;
    float segmentLength = 0;  // of the segment that ends here
    int partStart = 0;
    int partType = 0;  // of the part that begins here
    float screenX = 0, screenY = 0;
    float screenX2 = 0, screenY2 = 0;  // second copy of the projection
};

struct ShapeVertexList {
    float screenCentreX = 0, screenCentreY = 0;
    std::vector<ShapeVertex> vertices;
};

// Triangle strips and fans in `vertices`, every ring part in `rings`.
struct ShapeMultiPatch : ShapeVertexList {
    std::vector<ShapeVertex> rings;
};

class ShapeElement {
public:
    ShapeFamily family() const { return shapeFamilyOf(type); }
    // The list the line algorithms walk: `vertices`, or a multipatch's rings.
    const std::vector<ShapeVertex>& outline() const
    {
        return family() == ShapeFamily::MultiPatch ? geometry.rings : geometry.vertices;
    }
    std::vector<ShapeVertex>& outline()
    {
        return family() == ShapeFamily::MultiPatch ? geometry.rings : geometry.vertices;
    }

    // 1 for a polygon (5, 15, 31) of more than two vertices whose turns change sign.
    int isConcave() const;
    // Mean of the vertices (of the rings for a multipatch; the point itself for a point).
    void computeCentre();
    // Largest distance from the centre to a vertex.
    void computeRadius();
    // 1 when any vertex lies in the box.
    int hasVertexInBox(const WCoord& a, const WCoord& b) const;
    // The outline as the decimation would keep it: blue segments of width 2.
    void drawDecimated(const ShapeSet& set, GlView& view) const;

    int type = 0;
    char name[84] = {};
    std::string attributes;
    int vertexCount = 0;
    int partCount = 0;
    int selected = 0;
    int concave = 0;
    WCoord boundsMin;
    WCoord boundsMax;
    char gmType[152] = {};
    float fillColour[3] = {0, 0, 0};
    int filled = 0;
    char fillStyle[80] = {};
    char borderStyle[52] = {};
    float borderColour[3] = {0, 0, 0};
    int borderWidth = 0;
    char lineStyle[52] = {};
    float lineColour[3] = {0, 0, 0};
    int lineWidth = 0;
    char pointSymbol[104] = {};
    WCoord centre;
    float radius = 0;
    int offScreen = 0;
    // Geometry by family: `point` for points, `geometry` for the others.
    ShapeVertex point;
    ShapeMultiPatch geometry;
};
