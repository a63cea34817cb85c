/*
 * Loads, generates, merges, edits and samples the grids of an elevation layer, which owns them
 * through one list. An import picks its reader by file extension, and a new grid belongs to the
 * list only once the list has accepted it. The layer's two corners are derived from the list, so
 * importFile, removeGridAt, optimize and moveAllTo finish with recomputeBounds, and moveAllTo also
 * reads them to work out its shift. Point lookups work in flat coordinates (type 0), so points of
 * other types are converted first.
 */
#include "terrain/ElevLayer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "foundation/Random.h"

ElevLayer::ImportTrace ElevLayer::importTrace = nullptr;

namespace {

// The ordinary layer update code (the terrain's own constant lives above this file).
constexpr int kOrdinaryUpdate = 1116;

void traceImport(const char* reader)
{
    if (ElevLayer::importTrace)
        ElevLayer::importTrace(reader);
}

std::string lowerExtension(const char* path)
{
    // A std::string cannot be built from null, so a null path counts as having no extension and
    // importFile ends in its "none" branch.
    std::string ext = path ? pathExtension(path, 0) : "";
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return ext;
}

// A count of cells across a span, 0 when it does not fit an int.
int countAcross(double span, double cellSize)
{
    // The absolute value makes the order of the two ends irrelevant. The count is cut down: 1000
    // over cells of 30 gives 33. NaN fails the comparison below and also becomes 0, so the cast
    // never gets a value an int cannot hold.
    const double n = std::fabs(span) / cellSize;
    return n < 2147483647.0 ? static_cast<int>(n) : 0;
}

}  // namespace

// Both palettes start with their default stops.
ElevLayer::ElevLayer() = default;

void ElevLayer::clear()
{
    grids.clear();
    filePath[0] = '\0';
}

void ElevLayer::copyTo(ElevLayer& other) const
{
    // What the other layer held is deleted, not forgotten: a fresh layer already holds
    // its default stops.
    other.grids.clear();
    other.pendingWater.clear();
    other.pendingLand.clear();
    other.hiddenHeight = hiddenHeight;
    other.hideHeight = hideHeight;
    other.shading = shading;
    other.smoothColours = smoothColours;
    other.shadeIntensity = shadeIntensity;
    other.lightHeight = lightHeight;
    other.rasterStep = rasterStep;
    other.reservedSetting = reservedSetting;
    // Side 0 satisfies both side tests, so water and land each return to their defaults; this
    // layer's own stops are not carried over.
    other.installDefaultPalette(0);
}

void ElevLayer::deleteFlagged()
{
    // Walks from the end so that a removal does not move entries still to be checked.
    for (int i = grids.count - 1; i >= 0; --i)
        if (grids.items[i]->selected)
            grids.removeAt(i);
}

int ElevLayer::importFile(const char* path)
{
    const std::string ext = lowerExtension(path);
    int result = 0;
    if (ext == "dem") {
        traceImport("dem");
        result = importDem(path);
    } else if (ext == "hgt") {
        traceImport("hgt");
        result = importHgt(path);
    } else if (ext == "asc") {
        traceImport("asc");
        WCoord reference;
        reference.setUtmZone(24, 'N');
        result = importAsc(path, reference);
    } else if (ext.size() == 3 && ext[0] == 'd' && ext[1] == 't' && ext[2] >= '0' && ext[2] <= '5') {
        traceImport("dted");
        result = addDtedFile(path);
    } else if (ext == "elev") {
        traceImport("elev");
        result = readElev(path);
    } else {
        traceImport("none");
    }
    // Needed here because addDtedFile leaves the bounds to its caller.
    recomputeBounds();
    return result;
}

int ElevLayer::addDtedFile(const char* path)
{
    // Only the file name is compared, so a file of the same name from another folder is refused
    // too.
    if (findGrid(pathFileName(path)))
        return 0;
    auto* grid = new ElevGrid(path, this);
    // Until the list accepts the grid it belongs to this method, which must delete it on either
    // failure: no cells read, or no room in the list.
    if (!grid->hasCells() || !grids.add(grid)) {
        delete grid;
        return 0;
    }
    return 1;
}

// The match is exact, including case, and the earliest grid wins if several share a name.
ElevGrid* ElevLayer::findGrid(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < grids.count; ++i)
        if (std::strcmp(grids.items[i]->name, name) == 0)
            return grids.items[i];
    return nullptr;
}

int ElevLayer::removeGrid(const char* name)
{
    if (!name)
        return 0;
    for (int i = 0; i < grids.count; ++i)
        if (std::strcmp(grids.items[i]->name, name) == 0)
            return removeGridAt(i);
    return 0;
}

int ElevLayer::removeGrid(ElevGrid* grid)
{
    // Compares addresses only, so a pointer that is not in the list simply gives 0.
    for (int i = 0; i < grids.count; ++i)
        if (grids.items[i] == grid)
            return removeGridAt(i);
    return 0;
}

int ElevLayer::removeGridAt(int index)
{
    if (!grids.removeAt(index))
        return 0;
    recomputeBounds();
    return 1;
}

float ElevLayer::minLatitude() const
{
    // Corner 0 holds a grid's low end and corner 1 its high end. The start value lies beyond any
    // real latitude, so the first visible grid replaces it; with no visible grid it is returned as
    // it stands.
    float v = 1e9f;
    for (int i = 0; i < grids.count; ++i)
        if (!grids.items[i]->hidden)
            v = std::fmin(v, static_cast<float>(grids.items[i]->corners[0].getLat()));
    return v;
}

float ElevLayer::minLongitude() const
{
    float v = 1e9f;
    for (int i = 0; i < grids.count; ++i)
        if (!grids.items[i]->hidden)
            v = std::fmin(v, static_cast<float>(grids.items[i]->corners[0].getLon()));
    return v;
}

float ElevLayer::maxLatitude() const
{
    float v = -1e9f;
    for (int i = 0; i < grids.count; ++i)
        if (!grids.items[i]->hidden)
            v = std::fmax(v, static_cast<float>(grids.items[i]->corners[1].getLat()));
    return v;
}

float ElevLayer::maxLongitude() const
{
    float v = -1e9f;
    for (int i = 0; i < grids.count; ++i)
        if (!grids.items[i]->hidden)
            v = std::fmax(v, static_cast<float>(grids.items[i]->corners[1].getLon()));
    return v;
}

void ElevLayer::recomputeBounds()
{
    // The corners are built as geodetic points (type 2) because the four extremes are in degrees.
    // Their heights start at opposite extremes, so the first grid in the loop replaces both.
    minCorner = WCoord(minLatitude(), minLongitude(), 999999999.0, 2);
    maxCorner = WCoord(maxLatitude(), maxLongitude(), -999999999.0, 2);
    // Heights of hidden grids count too.
    for (int i = 0; i < grids.count; ++i) {
        minCorner.z = std::fmin(minCorner.z, grids.items[i]->minHeight);
        maxCorner.z = std::fmax(maxCorner.z, grids.items[i]->maxHeight);
    }
    // From here on the corners are flat, which moveAllTo relies on when it subtracts their x and
    // y.
    minCorner.geoToFlat();
    maxCorner.geoToFlat();
}

void ElevLayer::shiftHidden(int delta)
{
    // The word works as a counter: a grid answers queries only at 0. Shifting by 1 and later by -1
    // therefore restores each grid's earlier state, including those that were already hidden.
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->hidden += delta;
}

ElevCell* ElevLayer::cellAtConverted(const WCoord& point)
{
    // Converts a copy, so the caller's point keeps its type.
    WCoord flat = point;
    flat.convertTo(0);
    return cellAtFlat(flat.x, flat.y);
}

int ElevLayer::addGeneratedGrid(const WCoord& a, const WCoord& b, float cellSize)
{
    // Written as a negated test so that a NaN cell size is refused as well.
    if (!(cellSize > 0))
        return 0;
    auto* grid = new ElevGrid(nullptr, this);
    if (grids.count == 0) {
        grid->setName("generated");
    } else {
        char text[32];
        // The count is read before the new grid joins: with two grids in the list, the third is
        // named "generated_3".
        std::snprintf(text, sizeof text, "generated_%d", grids.count + 1);
        grid->setName(text);
    }
    if (!grids.add(grid)) {
        delete grid;
        return 0;
    }
    grid->hidden = 0;
    // Rows run west to east: for geodetic corners that is along their y, the longitude.
    const bool geodetic = a.ctype == 2 && b.ctype == 2;
    // Geodetic corners 2 degrees of longitude apart with a cell size of 0.5 give 4 rows; flat
    // corners 900 metres apart in x with a cell size of 30 give 30. The corners must still be in
    // their original type here, as they are converted further down.
    grid->rows = geodetic ? countAcross(b.y - a.y, cellSize) : countAcross(b.x - a.x, cellSize);
    grid->columns = geodetic ? countAcross(a.x - b.x, cellSize) : countAcross(a.y - b.y, cellSize);
    grid->latSpacing = grid->lonSpacing = 300;
    grid->spareA = grid->spareB = 0;
    grid->corners[0] = a;
    grid->corners[1] = b;
    grid->corners[0].z = grid->corners[1].z = 0;
    grid->corners[0].convertTo(0);
    grid->corners[1].convertTo(0);
    // Corners 2 and 3 are combined from the converted x and y of the first two, so the box is a
    // rectangle in flat coordinates.
    grid->corners[2] = WCoord(grid->corners[1].x, grid->corners[0].y, 0, 0);
    grid->corners[3] = WCoord(grid->corners[0].x, grid->corners[1].y, 0, 0);
    grid->allocate(grid->rows, grid->columns);
    grid->updateHeightRange();
    rasterStep = 1;
    recomputeBounds();
    update(1.0f, kOrdinaryUpdate);
    return 1;
}

void ElevLayer::optimize(WCoord& southWest, WCoord& northEast)
{
    if (!grids.count)
        return;
    // Both arguments are references, so the caller's corners come back flat.
    southWest.convertTo(0);
    northEast.convertTo(0);
    const ElevGrid& first = *grids.items[0];
    auto density = [](int n, double from, double to, double span) {
        // Scales the first grid's cell count to the new box: 200 rows over 6000 metres and a box
        // 1500 metres wide give 50 rows. A NaN or infinite result, as from a grid of no width,
        // fails the range test and gives 0.
        const double v = n / (to - from) * span;
        return v > -2147483648.0 && v < 2147483647.0 ? static_cast<int>(v) : 0;
    };
    auto* grid = new ElevGrid(nullptr, this);
    grid->setName("optimized");
    grid->rows = density(first.rows, first.corners[0].x, first.corners[1].x, northEast.x - southWest.x);
    grid->columns = density(first.columns, first.corners[0].y, first.corners[1].y, northEast.y - southWest.y);
    // A box that holds no cell would only throw the grids away.
    if (!grid->allocate(grid->rows, grid->columns)) {
        delete grid;
        return;
    }
    grid->corners[0] = southWest;
    grid->corners[1] = northEast;
    // The heights of the grids it replaces, later grids over earlier ones.
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->copyInto(*grid, southWest, northEast);
    grid->updateHeightRange();
    // The old grids may go only now: the density came from the first of them and the heights were
    // copied from all of them.
    grids.clear();
    if (!grids.add(grid))
        delete grid;
    recomputeBounds();
}

void ElevLayer::setHeights(float value, const char* name)
{
    if (name) {
        // A name that matches no grid changes nothing; it does not fall back to filling every
        // grid.
        if (ElevGrid* grid = findGrid(name))
            grid->fill(value);
        return;
    }
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->fill(value);
}

void ElevLayer::setGridHeights(float value, int index)
{
    if (index < 0 || index >= grids.count || !grids.items[index]->hasCells())
        return;
    grids.items[index]->fill(value);
}

int ElevLayer::raiseAll(int target, int radius, const WCoord& centre)
{
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->raiseAround(target, radius, centre);
    recomputeBounds();
    return 1;
}

void ElevLayer::moveAllTo(WCoord point)
{
    point.convertTo(0);
    // One shift, from the south-west corner of the visible grids to the point, is applied to every
    // grid, hidden ones included, so their positions relative to each other stay the same.
    const float dx = static_cast<float>(point.x - minCorner.x);
    const float dy = static_cast<float>(point.y - minCorner.y);
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->moveBy(dx, dy);
    recomputeBounds();
}

int ElevLayer::randomPoint(WCoord& out)
{
    if (!grids.count)
        return 0;
    // Every grid has a place in the draw, whatever its size and even if hidden.
    return grids.items[randNext() % grids.count]->randomPoint(out);
}

std::unique_ptr<std::int16_t[]> ElevLayer::profile(const WCoord& from, const WCoord& to, float step, int& count)
{
    count = 0;
    if (!(step >= 1))
        return nullptr;
    const float distance = static_cast<float>(from.geoDistanceTo(to));
    const double n = distance / step;
    // The count is cut down and sampling starts at the first point: 1000 metres at step 300 gives
    // 3 samples, at 0, 300 and 600, and the end point is not among them.
    count = n >= 0 && n < 2147483647.0 ? static_cast<int>(n) : 0;
    auto samples = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(count));
    const double bearing = from.bearingTo(to);
    for (int i = 0; i < count; ++i) {
        const WCoord p = i == 0 ? from : *from.projectGeo(bearing, 0, static_cast<double>(i) * step);
        // Heights lose their fraction toward zero, so 12.9 is stored as 12. A point with no cell
        // is stored as 0, which looks the same as a real height of 0, and notFound afterwards
        // tells only about the last sample.
        samples[i] = static_cast<std::int16_t>(static_cast<int>(altitudeAt(p)));
    }
    return samples;
}
