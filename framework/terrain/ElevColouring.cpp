// Palettes, colour rule, screen raster and relief shading of the elevation layer. The
// raster covers the terrain window, one cell per rasterStep pixels; in the perspective
// view each grid keeps a coarser raster of its own instead.
#include <algorithm>
#include <cmath>

#include "dbmodel/Database.h"
#include "foundation/Color.h"
#include "foundation/Geometry3D.h"
#include "terrain/ElevLayer.h"
#include "terrain/PaletteEdit.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kPerspective = 1;
constexpr std::int32_t kDefaultBackground = 0xEEEEEE;

// Scales one channel and truncates it, so 115 at factor 0.5 gives 57. The clamp comes before the
// cast because a float outside the byte's range has no defined conversion; a NaN fails the first
// test and becomes 0.
std::uint8_t darkened(int channel, float factor)
{
    const float v = static_cast<float>(channel) * factor;
    return static_cast<std::uint8_t>(v > 0 ? (v < 255 ? v : 255) : 0);
}

// A screen coordinate truncated to an integer, kept inside an int's range.
int screenInt(float v)
{
    // The bounds are the outermost floats that still lie inside an int, the next ones being plus
    // and minus 2^31. The test is written as a negation so that a NaN is caught too and gives 0.
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return 0;
    return static_cast<int>(v);
}

// A missing terrain or view counts as the flat view, so callers can ask before they have checked
// either pointer.
bool perspective(const TerrainRep* terrain) { return terrain && terrain->view && terrain->view->mode == kPerspective; }

}  // namespace

// Palettes ---------------------------------------------------------------------------------

void ElevLayer::installDefaultPalette(int side)
{
    // A negative side restores the water stops, a positive one the land stops, and 0 both.
    if (side <= 0)
        waterPalette.installDefaults();
    if (side >= 0)
        landPalette.installDefaults();
}

// Gives the colour of a height, darkened by factor. The stops must be in ascending order of
// height. With an empty palette `out` is left untouched, so the caller has to put a usable colour
// there first.
void ElevLayer::colourOf(std::uint8_t out[3], const DArray<ElevColourStop>& palette, std::int16_t height,
                         float factor) const
{
    if (!palette.count)
        return;
    // Finds the first stop at or above the height. Heights above the last stop take the last
    // colour, and heights up to the first stop take the first colour unblended.
    int k = 0;
    while (k < palette.count && palette.items[k]->height < height)
        ++k;
    const ElevColourStop& u = *palette.items[k < palette.count ? k : palette.count - 1];
    if (k < palette.count && k > 0 && smoothColours) {
        // The line from the stop before at its height to this stop at its own; the stop
        // before lies below the height, so the two heights differ.
        const ElevColourStop& l = *palette.items[k - 1];
        const int hu = u.height, hl = l.height, h = height;
        // Integer interpolation with one division at the end. Between stops 100 (0, 154, 255) and
        // 200 (0, 255, 158), height 150 gives green (150 * 101 + 200 * 154 - 100 * 255) / 100 =
        // 204.
        auto mix = [&](int cu, int cl) { return (h * (cu - cl) + hu * cl - hl * cu) / (hu - hl); };
        out[0] = darkened(mix(u.red, l.red), factor);
        out[1] = darkened(mix(u.green, l.green), factor);
        out[2] = darkened(mix(u.blue, l.blue), factor);
        return;
    }
    out[0] = darkened(u.red, factor);
    out[1] = darkened(u.green, factor);
    out[2] = darkened(u.blue, factor);
}

// Respaces one palette over a height range. The defaults are installed first, so edited colours of
// that side are lost even when the range is then rejected, as with a water range whose low is not
// negative. Side 0 only restores both palettes.
void ElevLayer::setPaletteRange(float low, float high, int side)
{
    installDefaultPalette(side);
    if (side == -1 && low < 0) {
        if (low > high)
            std::swap(low, high);
        // Keeps shallow water from collapsing onto too few whole metres: with high at 0 the step
        // is then at least 2.
        if (std::fabs(low) < 10)
            low = -10;
        // With the five default stops, low -1000 and high 0 give a step of 200 and heights -1000,
        // -800, -600, -400 and 0. The last stop is pinned to 0, where land begins.
        const float d = std::fabs(std::min(high, 0.0f) - low) / 5;
        DArray<ElevColourStop>& water = waterPalette.stops();
        for (int k = 0; k < water.count; ++k)
            water.items[k]->height = k + 1 < water.count ? elevHeight(low + k * d) : 0;
    } else if (side == 1 && high > 0) {
        if (low > high)
            std::swap(low, high);
        if (low < 0)
            low = 0;
        // With low at 0, a top of at least 26 keeps the 13 default stops 2 metres or more apart,
        // so truncation cannot merge them. The last stop lies one step below the top: 0 to 1300
        // puts it at 1200, and greater heights share its colour.
        const float top = std::fabs(high) < 26 ? 26 : high;
        const float d = std::fabs(top - low) / 13;
        // The water palette stays as it is: the land range is no business of its.
        DArray<ElevColourStop>& land = landPalette.stops();
        for (int k = 0; k < land.count; ++k)
            land.items[k]->height = elevHeight(low + k * d);
    }
    rebuildRaster();
}

void ElevLayer::autoPalette()
{
    // A minimum of exactly 0 also comes here: it fails the range test in setPaletteRange, which
    // leaves the water stops at their default heights.
    if (minCorner.z <= 0)
        setPaletteRange(static_cast<float>(minCorner.z), 0, -1);
    if (maxCorner.z > 0)
        setPaletteRange(0.1f, static_cast<float>(maxCorner.z), 1);
}

void ElevLayer::autoPaletteSide(int side)
{
    if (side == -1)
        setPaletteRange(static_cast<float>(minCorner.z), 0, -1);
    else
        setPaletteRange(0.1f, static_cast<float>(maxCorner.z), side);
}

// Fills working copies of both palettes. colourOf reads the layer's own stops, so the display is
// unaffected until commitPaletteEdit.
void ElevLayer::beginPaletteEdit()
{
    pendingWater.clear();
    pendingLand.clear();
    copyStops(waterPalette.stops(), pendingWater);
    copyStops(landPalette.stops(), pendingLand);
}

void ElevLayer::clearPendingPalettes()
{
    pendingWater.clear();
    pendingLand.clear();
}

void ElevLayer::commitPaletteEdit()
{
    // Nothing here rebuilds the raster; the new stops show once a later rebuild runs.
    takeStops(pendingWater, waterPalette.stops());
    takeStops(pendingLand, landPalette.stops());
}

// Display settings -------------------------------------------------------------------------

void ElevLayer::setHiddenHeight(std::int16_t flag, std::int16_t value)
{
    // A new value under an unchanged flag is not taken.
    if (useTileBitmaps || flag == hideHeight)
        return;
    hideHeight = flag;
    hiddenHeight = value;
    rebuildRaster();
}

void ElevLayer::setShading(std::int16_t flag)
{
    if (useTileBitmaps || flag == shading)
        return;
    // Shading is stored in the cells themselves, so a change has to go through every visible grid
    // before the raster is coloured again.
    shading = flag;
    applyShading();
}

void ElevLayer::setShadeIntensity(float value)
{
    shadeIntensity = value;
    applyShading();
}

// Raster -----------------------------------------------------------------------------------

void ElevLayer::update(float, int)
{
    if (!grids.count || !terrain)
        return;
    const int step = effectiveRasterStep();
    for (int g = 0; g < grids.count; ++g) {
        ElevGrid& grid = *grids.items[g];
        grid.projectCorners();
        // A reduced raster is built only while it is empty; later updates reuse it. Its step
        // counts grid cells, not pixels.
        if (perspective(terrain) && !(grid.reducedRaster.rows > 0 && grid.reducedRaster.columns > 0))
            grid.buildReducedRaster(2 * step);
    }
    if (useTileBitmaps)
        return;
    const AppWindow& window = *terrain;
    // Raster rows run along the window's width and columns along its height, so the first index is
    // x.
    const int nRows = window.width / step;
    const int nColumns = window.height / step;
    if (raster.rows != nRows || raster.columns != nColumns)
        resizeRaster(nRows, nColumns);
    rebuildRaster();
}

void ElevLayer::rebuildRaster() { buildRaster(); }

int ElevLayer::resizeRaster(int nRows, int nColumns)
{
    if (useTileBitmaps || (raster.rows == nRows && raster.columns == nColumns))
        return 0;
    return raster.alloc(nRows, nColumns);
}

void ElevLayer::buildRaster()
{
    if (!terrain || raster.rows <= 0 || raster.columns <= 0 || perspective(terrain))
        return;
    const std::int32_t background = terrain->database ? terrain->database->options.backColour : kDefaultBackground;
    std::int16_t back[3];
    rgbUnpack(background, &back[0], &back[1], &back[2]);

    const float step = effectiveRasterStep();
    const DArray<ElevColourStop>& water = waterPalette.stops();
    const DArray<ElevColourStop>& land = landPalette.stops();
    // Only two opposite corners are converted; cells between them are interpolated linearly. The
    // far corner comes from the raster's size, not the window's: 1003 pixels at step 4 make 250
    // rows, which cover 1000 pixels.
    const WCoord w0 = terrain->screenToWorld(screenInt(rasterOrigin[0]), screenInt(rasterOrigin[1]), 0);
    const WCoord w1 = terrain->screenToWorld(screenInt(rasterOrigin[0] + step * raster.rows),
                                             screenInt(rasterOrigin[1] + step * raster.columns), 0);
    for (int i = 0; i < raster.rows; ++i) {
        const double x = w0.x + (w1.x - w0.x) * i / raster.rows;
        ElevPixel* row = raster.table[i];
        for (int j = 0; j < raster.columns; ++j) {
            ElevPixel& pixel = row[j];
            const ElevCell* cell = cellAt(WCoord(x, w0.y + (w1.y - w0.y) * j / raster.columns, 0, 0));
            if (!cell) {
                pixel = ElevPixel{static_cast<std::uint8_t>(back[0]), static_cast<std::uint8_t>(back[1]),
                                  static_cast<std::uint8_t>(back[2]), 1, 0};
            } else if (hideHeight && cell->height == hiddenHeight) {
                // The colour bytes keep their earlier values here; the skip flag is what marks the
                // cell as not drawn.
                pixel.skip = 1;
                pixel.height = 0;
            } else {
                // Starts from the pixel's present colour because colourOf writes nothing for an
                // empty palette.
                std::uint8_t rgb[3] = {pixel.red, pixel.green, pixel.blue};
                colourOf(rgb, cell->height < 0 ? water : land, cell->height, cell->shade / 255.0f);
                pixel = ElevPixel{rgb[0], rgb[1], rgb[2], 0, cell->height};
            }
        }
    }
}

void ElevLayer::applyShading()
{
    if (!terrain)
        return;
    const Coord3D s0 = terrain->worldToScreen(minCorner);
    const Coord3D s1 = terrain->worldToScreen(maxCorner);
    // The light stands on the line between the projected extreme corners, 0.5 being the middle,
    // while its height is used as given.
    const float light[3] = {s0.x + (s1.x - s0.x) * lightPosition, s0.y + (s1.y - s0.y) * lightPosition, lightHeight};
    for (int g = 0; g < grids.count; ++g)
        if (!grids.items[g]->hidden)
            grids.items[g]->shade(shading, light, shadeIntensity, terrain);
    rebuildRaster();
}

// Grids ------------------------------------------------------------------------------------

void ElevGrid::projectCorners()
{
    if (!layer || !layer->terrain)
        return;
    for (int k = 0; k < 4; ++k) {
        const Coord3D s = layer->terrain->worldToScreen(corners[k]);
        screenCorners[k][0] = s.x;
        screenCorners[k][1] = s.y;
    }
    // Corners 0 and 1 are diagonally opposite, so this is the grid's diagonal in pixels.
    screenDiagonal = std::hypot(static_cast<double>(screenCorners[1][0]) - screenCorners[0][0],
                                static_cast<double>(screenCorners[1][1]) - screenCorners[0][1]);
}

void ElevGrid::shade(std::int16_t flag, const float light[3], float intensity, TerrainRep* terrain)
{
    if (!hasCells() || !terrain)
        return;
    float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    terrain->toScreenXY(corners[0].x, corners[0].y, &sx0, &sy0);
    terrain->toScreenXY(corners[1].x, corners[1].y, &sx1, &sy1);
    const float dx = (sx1 - sx0) / static_cast<float>(cells.rows);
    const float dy = (sy1 - sy0) / static_cast<float>(cells.columns);
    const Coord3D lightPoint{light[0], light[1], light[2]};
    // Each cell needs its neighbours at i + 1 and j + 1, so the last row and column are not
    // visited and keep the shade they had.
    for (int i = 0; i + 1 < cells.rows; ++i) {
        for (int j = 0; j + 1 < cells.columns; ++j) {
            float v = 255;
            if (flag) {
                const float xa = sx0 + static_cast<float>(i) * dx, xb = sx0 + static_cast<float>(i + 1) * dx;
                const float ya = sy0 + static_cast<float>(j) * dy, yb = sy0 + static_cast<float>(j + 1) * dy;
                // The triangle mixes screen pixels in x and y with raw heights in z, as the light
                // point does, so the shade depends on the current zoom.
                const Coord3D p0{xa, ya, static_cast<float>(cells.table[i][j].height)};
                const Coord3D p1{xb, ya, static_cast<float>(cells.table[i + 1][j].height)};
                const Coord3D p2{xb, yb, static_cast<float>(cells.table[i + 1][j + 1].height)};
                Coord3D normal;
                geoTriangleNormal3f(normal, p0, p1, p2);
                const Coord3D toLight{lightPoint.x - p0.x, lightPoint.y - p0.y, lightPoint.z - p0.z};
                const float degrees = geoVectorAngle3f(toLight, normal) * static_cast<float>(180.0 / M_PI);
                // Maps 0 to 180 degrees onto 0 to 255: a right angle gives 127.5, stored as 127 at
                // intensity 1. Intensity also scales the full 255 used when shading is off.
                v = std::fabs(degrees) * 255 / 180;
            }
            // Clamped before it becomes an integer: a float out of range has no integer.
            const float s = v * intensity;
            cells.table[i][j].shade = static_cast<std::uint8_t>(s > 0 ? (s < 255 ? s : 255) : 0);
        }
    }
}

void ElevGrid::buildReducedRaster(int step)
{
    if (step < 1)
        step = 1;
    // Truncating division keeps every sampled index inside the grid: 1201 rows at step 8 give 150
    // raster rows, the last reading row 1192.
    reducedRaster.alloc(cells.rows / step, cells.columns / step);
    if (!layer)
        return;
    const DArray<ElevColourStop>& water = layer->waterPalette.stops();
    const DArray<ElevColourStop>& land = layer->landPalette.stops();
    for (int a = 0; a < reducedRaster.rows; ++a) {
        for (int b = 0; b < reducedRaster.columns; ++b) {
            const ElevCell& cell = cells.table[a * step][b * step];
            ElevPixel& pixel = reducedRaster.table[a][b];
            if (layer->hideHeight && cell.height == layer->hiddenHeight) {
                pixel.skip = 1;
                pixel.height = 0;
                continue;
            }
            std::uint8_t rgb[3] = {0, 0, 0};
            layer->colourOf(rgb, cell.height < 0 ? water : land, cell.height, cell.shade / 255.0f);
            pixel = ElevPixel{rgb[0], rgb[1], rgb[2], 0, cell.height};
        }
    }
}
