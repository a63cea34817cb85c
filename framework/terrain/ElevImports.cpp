// The layer's imports of foreign elevation formats: a USGS DEM is read into points and
// placed into a new grid; SRTM height files and ASCII grids are recognised, but their
// readers read nothing, so those imports end at once with 0. The conversion of a filled
// sample table into a grid is the same code the imports would run.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/PathHelpers.h"
#include "terrain/AscGrid.h"
#include "terrain/DemReader.h"
#include "terrain/ElevLayer.h"
#include "terrain/FileBytes.h"
#include "terrain/HgtGrid.h"

namespace {

// The post-convention index of v, rounded half up from single precision; -1 when it
// falls outside 0..count-1.
int roundedIndex(float index, int count)
{
    if (!(index > -1.0f && index < static_cast<float>(count)))
        return -1;
    const int whole = static_cast<int>(index);
    const int k = index - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
    return k >= 0 && k < count ? k : -1;
}

// A new grid named after the file, with its counts and spacings and its cells made;
// null (and nothing kept) when they cannot be made.
ElevGrid* newGrid(ElevLayer* layer, const char* path, int rows, int columns, int latSpacing, int lonSpacing)
{
    auto* grid = new ElevGrid(nullptr, layer);
    grid->setName(path ? pathBaseName(path) : "");
    grid->hidden = 0;
    grid->rows = rows;
    grid->columns = columns;
    grid->latSpacing = latSpacing;
    grid->lonSpacing = lonSpacing;
    if (!grid->allocate(rows, columns)) {
        delete grid;
        return nullptr;
    }
    return grid;
}

// Appends a filled grid and recomputes the bounds; -10 when it cannot be appended.
int adopt(ElevLayer& layer, ElevGrid* grid)
{
    grid->updateHeightRange();
    if (!layer.grids.add(grid)) {
        delete grid;
        return -10;
    }
    layer.recomputeBounds();
    return 1;
}

}  // namespace

int ElevLayer::importDem(const char* path)
{
    std::vector<unsigned char> bytes;
    if (readFileBytes(path, bytes) != 1)
        return DemReader::kNotOpened;
    return importDemBytes(bytes.data(), bytes.size(), path);
}

int ElevLayer::importDemBytes(const unsigned char* data, std::size_t size, const char* path)
{
    DemReader reader(nullptr);
    const int read = reader.readBytes(data, size, path);
    if (read)
        return read;
    ElevGrid* grid = newGrid(this, path, reader.columnCount, reader.rowCount, 300, 300);
    if (!grid)
        return -10;
    WCoord* c = grid->corners;
    c[0] = WCoord(reader.west, reader.south, 0, 0);
    c[1] = WCoord(reader.east, reader.north, 0, 0);
    c[2] = WCoord(reader.east, reader.south, 0, 0);
    c[3] = WCoord(reader.west, reader.north, 0, 0);
    if (reader.geographic())
        for (int k = 0; k < 4; ++k)
            c[k] = WCoord(c[k].x / 3600, c[k].y / 3600, c[k].z / 3600, 0);
    // Each point to the cell of its post: the first product in single precision, as the
    // point's coordinates are, the rest in double, rounded half up.
    const int R = grid->rows;
    const int C = grid->columns;
    const double x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[1].y;
    for (int n = 0; n < reader.points.count; ++n) {
        const ElevSample& p = *reader.points.items[n];
        const float ax = static_cast<float>(R - 1) * p.x;
        const float ay = static_cast<float>(C - 1) * p.y;
        const int r = roundedIndex(static_cast<float>((ax - (R - 1) * x0) / (x1 - x0)), grid->cells.rows);
        const int k = roundedIndex(static_cast<float>((ay - (C - 1) * y0) / (y1 - y0)), grid->cells.columns);
        if (r >= 0 && k >= 0)
            grid->cells.table[r][k].height = elevHeight(p.height);
    }
    for (int k = 0; k < 4; ++k) {
        if (reader.geographic())
            c[k].swapLatLon();
        else
            c[k].setUtm(c[k].x, c[k].y, std::abs(reader.zone), reader.zone < 0 ? 'S' : 'N');
        c[k].convertTo(0);
    }
    return adopt(*this, grid);
}

int ElevLayer::importHgt(const char* path)
{
    HgtGrid reader(nullptr);
    if (reader.read(path) != 0)
        return 0;
    return gridFromHgt(reader, path);
}

int ElevLayer::importAsc(const char* path, const WCoord& utmReference)
{
    AscGrid reader(nullptr);
    if (reader.read(path, utmReference.zone, utmReference.letter) != 0)
        return 0;
    return gridFromAsc(reader, path);
}

int ElevLayer::gridFromHgt(const HgtGrid& samples, const char* path)
{
    // Rows run west to east along a sample row, columns south to north; the spacings
    // are the counts.
    ElevGrid* grid =
        newGrid(this, path, samples.samplesPerRow, samples.rowCount, samples.rowCount, samples.samplesPerRow);
    if (!grid)
        return -10;
    WCoord* c = grid->corners;
    c[0] = WCoord(samples.corners[0].x, samples.corners[0].y, 0, 2);
    c[1] = WCoord(samples.corners[1].x, samples.corners[1].y, 0, 2);
    // Each sample to the post at its own place: the longitude (y) gives the row, the
    // latitude (x) the column, both from the south-west corner, in single precision.
    const auto lat0 = static_cast<float>(c[0].x), lat1 = static_cast<float>(c[1].x);
    const auto lon0 = static_cast<float>(c[0].y), lon1 = static_cast<float>(c[1].y);
    for (int r = 0; r < samples.samples.rows; ++r) {
        for (int k = 0; k < samples.samples.columns; ++k) {
            const ElevSample& s = samples.samples.table[r][k];
            const int i = roundedIndex(static_cast<float>(grid->rows - 1) * (s.y - lon0) / (lon1 - lon0), grid->rows);
            const int j =
                roundedIndex(static_cast<float>(grid->columns - 1) * (s.x - lat0) / (lat1 - lat0), grid->columns);
            if (i >= 0 && j >= 0)
                grid->cells.table[i][j].height = elevHeight(s.height);
        }
    }
    c[0].geoToFlat();
    c[1].geoToFlat();
    c[2] = WCoord(c[1].x, c[0].y, 0, 0);
    c[3] = WCoord(c[0].x, c[1].y, 0, 0);
    return adopt(*this, grid);
}

int ElevLayer::gridFromAsc(const AscGrid& samples, const char* path)
{
    // Sample k of sample row r is cell (r, k): the rows of the table are the grid's rows.
    ElevGrid* grid = newGrid(this, path, samples.rowCount, samples.samplesPerRow, 300, 300);
    if (!grid)
        return -10;
    // The corners in the reader's order: south-west, south-east, north-east, north-west.
    grid->corners[0] = samples.corners[0];
    grid->corners[1] = samples.corners[2];
    grid->corners[2] = samples.corners[1];
    grid->corners[3] = samples.corners[3];
    for (int r = 0; r < samples.samples.rows && r < grid->rows; ++r)
        for (int k = 0; k < samples.samples.columns && k < grid->columns; ++k)
            grid->cells.table[r][k].height = elevHeight(samples.samples.table[r][k].height);
    return adopt(*this, grid);
}
