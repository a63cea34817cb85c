#pragma once
// One rectangular table of height posts of the elevation layer: a DTED cell, an imported
// DEM, a grid read from an elevation file or one generated in place.
//
// Rows run along x (west to east), columns along y (south to north). Corners: [0]
// south-west (x0, y0), [1] north-east (x1, y1), [2] south-east, [3] north-west, all flat
// metres once the grid is in a layer; only 0 and 1 enter queries, bounds and edits.
// Two index conventions address the table:
//   posts  (posts on both edges): index of x = (R - 1) (x - x0) / (x1 - x0); queries,
//          the DEM and HGT imports and the height of a random sample use it;
//   cells  (R cells across): index k stands at x0 + (x1 - x0) k / R; generated grids,
//          the raise, the box copy and random sample positions use it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/Grid2D.h"
#include "foundation/WCoord.h"
#include "terrain/ElevCell.h"

class ElevLayer;
class ElevStream;
class GlView;
class TerrainRep;

inline constexpr int kElevNameSize = 84;

// The post-convention index of v on an axis of n posts from v0 to v1, in double and in
// this order of operations.
inline double elevPostIndex(int n, double v, double v0, double v1)
{
    const double k = n - 1;
    return (k * v - k * v0) / (v1 - v0);
}

// 1 when the index, truncated toward zero, falls in 0..count-1 (so -0.5 gives 0); the
// test comes first, so no value out of an int's range is ever truncated.
inline int elevIndexIn(double index, int count, int& out)
{
    if (!(index > -1.0 && index < count))
        return 0;
    out = static_cast<int>(index);
    return 1;
}

class ElevGrid {
public:
    // With a non-empty path the grid reads that DTED file, and is left empty when that
    // fails.
    ElevGrid(const char* path, ElevLayer* owner);
    ElevGrid(const ElevGrid&) = delete;
    ElevGrid& operator=(const ElevGrid&) = delete;
    ~ElevGrid();

    void releaseData();
    // Every cell height 0, shade 255, spare 0. 0 when a count is not positive or the
    // memory is not there; the caller sets `rows` and `columns`.
    int allocate(int nRows, int nColumns);
    void updateHeightRange();
    // The post convention on a flat point; null outside the table.
    ElevCell* cellAtPosition(const WCoord& flatPoint);
    // The same for points known to lie inside the grid.
    ElevCell* cellAtPositionUnchecked(const WCoord& flatPoint);
    int hasCells() const { return cells.rows > 0 && cells.columns > 0; }
    // The name, cut to the 83 characters the field holds.
    void setName(const char* text);

    // Editing ----------------------------------------------------------------------------
    void fill(float value);
    // Posts that stand out by at least `threshold` from two neighbours that agree within
    // 1 take their mean; first along columns, then along rows. Edges are kept.
    void removeSpikes(int threshold);
    // Pulls the heights within `radius` of the centre toward `target`, fully at the
    // centre and not at all at the radius.
    void raiseAround(int target, int radius, const WCoord& centre);
    // Every cell of this grid inside the box goes to the target cell at its position
    // and to the three cells after it.
    void copyInto(ElevGrid& target, const WCoord& cornerA, const WCoord& cornerB) const;
    // A flat point at a random cell, with the height under it; draws a row, then a column.
    int randomPoint(WCoord& out);
    void moveBy(float dx, float dy);
    void moveTo(WCoord point);
    void setNorthEast(WCoord point);

    // Elevation file --------------------------------------------------------------------
    // One grid block. 1 when written.
    int write(std::FILE* file) const;
    // One grid block of a file of that version; 0 when the bytes end or do not scan.
    int read(ElevStream& in, int version);

    // Readers and display ----------------------------------------------------------------
    // A DTED cell from its file, or from its bytes (`path` names it in the message and
    // gives the extension of the grid's name). 1, or 0 with the grid partly filled.
    int readDted(const char* path);
    int readDtedBytes(const unsigned char* data, std::size_t size, const char* path);
    // The screen points of the four corners and the diagonal between 0 and 1; nothing
    // when the layer has no terrain.
    void projectCorners();
    // Every cell's relief shade (not the last row and column) from the angle between its
    // surface and the light point, in screen x, y and height; 255 with the flag clear.
    void shade(std::int16_t flag, const float light[3], float intensity, TerrainRep* terrain);
    // The perspective view's colours: every step-th cell each way.
    void buildReducedRaster(int step);

    // Bitmap tile --------------------------------------------------------------------------
    // "<folder><base>/<name>.bmp" beside the layer's file; empty for a name that could
    // leave that folder, or a layer without a file.
    std::string tilePath() const;
    // The C library's removal result; -1 without a tile path.
    int deleteTile() const;
    void loadTile(GlView* view);
    void releaseTile();

    std::int32_t selected = 0;
    std::int32_t hidden = 0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t latSpacing = 0;  // tenths of an arc second
    std::int32_t lonSpacing = 0;
    float spareA = 0;  // carried through files unchanged
    float spareB = 0;
    char name[kElevNameSize] = {};
    WCoord corners[4];
    float screenCorners[4][2] = {};
    ElevLayer* layer = nullptr;  // not owned
    Grid2D<ElevCell> cells;
    Grid2D<ElevPixel> reducedRaster;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::uint32_t texture = 0;
    void* buffers[3] = {nullptr, nullptr, nullptr};
    float minHeight = 1e9f;
    float maxHeight = -1e9f;
    double screenDiagonal = 0;
};
