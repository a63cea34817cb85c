#pragma once
// The elevation member of a terrain: its grids, the colour palettes and display settings
// the screen raster is built from, the bounds of the grids and the altitude lookup.
// Grids are kept in insertion order and the last one appended answers where grids
// overlap; a hidden grid stays in the list and in files but answers no query.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/Array.h"
#include "foundation/Grid2D.h"
#include "foundation/WCoord.h"
#include "terrain/ElevCell.h"
#include "terrain/ElevColourStop.h"
#include "terrain/ElevGrid.h"
#include "terrain/ElevPalette.h"

class AscGrid;
class GlView;
class HgtGrid;
class TerrainRep;

class ElevLayer {
public:
    ElevLayer();
    ElevLayer(const ElevLayer&) = delete;
    ElevLayer& operator=(const ElevLayer&) = delete;
    ~ElevLayer() = default;

    // Layer contract -------------------------------------------------------------------
    // Deletes every grid and forgets the file; palettes, bounds and settings stay.
    void clear();
    void update(float scale, int code);
    // Gives a fresh layer the settings a copy takes over and the default palettes; the
    // caller loads this layer's file into it afterwards.
    void copyTo(ElevLayer& other) const;
    int load(const char* path) { return importFile(path); }
    int save(const char* path) { return writeElev(path); }
    // The height of the cell under the point; 0 with notFound set where there is none.
    float altitudeAt(const WCoord& point)
    {
        if (const ElevCell* cell = cellAt(point)) {
            notFound = 0;
            return cell->height;
        }
        notFound = 1;
        return 0.0f;
    }
    void surfaceQuery(void*, double, double*, double*) {}
    void prepare() {}
    void afterLoad() {}
    void setVisibleRect(const WCoord&, const WCoord&) {}
    void setVisibleArea(GlView*) {}
    // Removes every grid whose `selected` word is set (grids are made with it set).
    void deleteFlagged();
    int hasData() const { return grids.count > 0 ? 1 : 0; }

    // Files ------------------------------------------------------------------------------
    // Reads a file by its extension (any case): dem, hgt, asc, dt0-dt5 or elev. Positive
    // when something was loaded, 0 when nothing was; the bounds are recomputed always.
    int importFile(const char* path);
    // The DTED import without the bounds: 0 when a grid of the file's name is there.
    int addDtedFile(const char* path);
    // A USGS DEM as a new grid: 1, the reader's negative code, or -10 when the grid
    // cannot be made.
    int importDem(const char* path);
    // The same over a file's bytes; `path` names the grid and the reader's log (null: an
    // unnamed grid and no log).
    int importDemBytes(const unsigned char* data, std::size_t size, const char* path);
    // SRTM height files and ASCII grids are recognised but not read: both answer 0.
    int importHgt(const char* path);
    int importAsc(const char* path, const WCoord& utmReference);
    // A filled sample table of those formats as a new grid named after the file, as the
    // imports would make it: 1, or -10 when the grid cannot be made.
    int gridFromHgt(const HgtGrid& samples, const char* path);
    int gridFromAsc(const AscGrid& samples, const char* path);
    // Writes the whole layer; ".elev" is added to a path without it. The number of grids
    // written, 0 when the file cannot be made or written.
    int writeElev(const char* path);
    // The file's content on an open stream; the number of grids.
    int writeElevTo(std::FILE* file);
    // Replaces grids and palettes from a file, looked for at the path, then under the
    // data folder's Elev folder, then in the current folder. The grid count the file
    // declares; 0 (with a message) for a damaged file, which changes nothing, and 0
    // when there is no file.
    int readElev(const char* path);
    // The same over the bytes of a file; `name` names it in messages.
    int readElevBytes(const unsigned char* data, std::size_t size, const char* name);

    // Test seam: told which reader an import reaches ("dem", "hgt", "asc", "dted",
    // "elev", or "none").
    using ImportTrace = void (*)(const char* reader);
    static ImportTrace importTrace;

    // Grid list --------------------------------------------------------------------------
    ElevGrid* findGrid(const char* name) const;
    int removeGrid(const char* name);
    int removeGrid(ElevGrid* grid);
    int removeGridAt(int index);
    void recomputeBounds();
    float minLatitude() const;
    float minLongitude() const;
    float maxLatitude() const;
    float maxLongitude() const;
    void shiftHidden(int delta);
    // The cell under a point of any type, from the last visible grid that holds it; no
    // interpolation. Allocates nothing.
    ElevCell* cellAt(const WCoord& point)
    {
        return point.ctype == 0 ? cellAtFlat(point.x, point.y) : cellAtConverted(point);
    }

    // Editing, sampling and generation -----------------------------------------------
    // A grid of cellSize cells over the box of a and b (metres for flat corners, degrees
    // for geodetic ones), all at height 0. 1, or 0 (and no grid) for a cell size that
    // is not positive.
    int addGeneratedGrid(const WCoord& a, const WCoord& b, float cellSize);
    // All grids become one over the box at the first grid's density, with their heights;
    // a box too small for one cell changes nothing.
    void optimize(WCoord& southWest, WCoord& northEast);
    // On the grid of that name, or on every grid for a null name.
    void setHeights(float value, const char* name);
    void setGridHeights(float value, int index);
    int raiseAll(int target, int radius, const WCoord& centre);
    void moveAllTo(WCoord point);
    int randomPoint(WCoord& out);
    // Heights every `step` metres along the great circle from `from` toward `to`;
    // null and count 0 for a step below 1.
    std::unique_ptr<std::int16_t[]> profile(const WCoord& from, const WCoord& to, float step, int& count);

    // Palettes ------------------------------------------------------------------------------
    // side <= 0: the water defaults, side >= 0: the land defaults, each list emptied first.
    void installDefaultPalette(int side);
    // A height's colour from a palette, darkened by factor: the first stop at or above
    // the height (interpolated from the stop before it with smoothColours), the last
    // stop above them all; an empty palette leaves out alone.
    void colourOf(std::uint8_t out[3], const DArray<ElevColourStop>& palette, std::int16_t height, float factor) const;
    // The side's palette back to its defaults, then spread over low..high: side -1 the
    // water stops below 0, side 1 the land stops from 0 up. The raster is rebuilt.
    void setPaletteRange(float low, float high, int side);
    void autoPalette();
    void autoPaletteSide(int side);
    void beginPaletteEdit();
    void clearPendingPalettes();
    // Edited palettes replace the shown ones; an empty edit leaves its palette alone.
    void commitPaletteEdit();

    // Display settings, raster and shading (frozen while useTileBitmaps is set) --------
    // Cells of one height left out of the raster; a new value under an unchanged flag is
    // not taken.
    void setHiddenHeight(std::int16_t flag, std::int16_t value);
    void setShading(std::int16_t flag);
    void setShadeIntensity(float value);
    void rebuildRaster();
    // 0 while tiles are shown or at that size already; else the allocation's result.
    int resizeRaster(int nRows, int nColumns);
    void applyShading();
    // Screen pixels per raster cell, at least 1.
    int effectiveRasterStep() const { return rasterStep < 1 ? 1 : rasterStep; }
    // Deletes every grid's tile file (not the folder) and shows the raster again.
    void deleteTiles();

    char filePath[256] = {};
    TerrainRep* terrain = nullptr;  // not owned
    DArray<ElevGrid> grids;
    ElevPalette waterPalette{kDefaultWaterStops};
    ElevPalette landPalette{kDefaultLandStops};
    WCoord minCorner;
    WCoord maxCorner;
    std::int16_t notFound = 0;
    std::int16_t reservedSetting = 0;
    std::int16_t rasterStep = 1;
    std::int16_t useTileBitmaps = 0;
    std::int16_t shading = 0;
    std::int16_t smoothColours = 0;
    std::int16_t hideHeight = 0;
    std::int16_t hiddenHeight = 0;
    float shadeIntensity = 1.0f;
    float lightHeight = 2000.0f;
    float lightPosition = 0.0f;
    Grid2D<ElevPixel> raster;
    float rasterOrigin[2] = {0, 0};
    DArray<ElevColourStop> pendingWater;
    DArray<ElevColourStop> pendingLand;

private:
    // The altitude query serves every entity on every tick: kept where callers inline it.
    ElevCell* cellAtFlat(double x, double y)
    {
        for (int g = grids.count - 1; g >= 0; --g) {
            ElevGrid& grid = *grids.items[g];
            if (grid.hidden)
                continue;
            const WCoord& a = grid.corners[0];
            const WCoord& b = grid.corners[1];
            // Both divisions go out before either is tested.
            const double r = elevPostIndex(grid.rows, x, a.x, b.x);
            const double c = elevPostIndex(grid.columns, y, a.y, b.y);
            int i = 0, j = 0;
            if (elevIndexIn(r, grid.cells.rows, i) && elevIndexIn(c, grid.cells.columns, j))
                return &grid.cells.table[i][j];
        }
        return nullptr;
    }
    ElevCell* cellAtConverted(const WCoord& point);
    void buildRaster();

    // Parses into new lists and takes them over only when the whole file parsed; `whole`
    // tells which happened.
    int parseElev(const unsigned char* data, std::size_t size, const char* name, int& whole);
};
