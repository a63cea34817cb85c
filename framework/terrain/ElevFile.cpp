// The elevation file (.elev): the layer's palettes, its bounds and every grid with its
// heights and shades, as text lines with one binary block of samples per grid.
//
//   "%d\t%d\n"                 stop count, version (106 is written)
//   "%d\t%d\t%d\t%d\n" each     stop height, red, green, blue; water stops, then land
//   "%d\n"                     grid count
//   coordinate records         lowest and highest corner, flat metres
//   per grid:
//     "%d\t%d\t%d\t%d\t%d\n"   hidden, rows, columns, latitude and longitude spacing
//     "%f\t%f\n"               two spare values
//     token                    name
//     coordinate records       corners 0 and 1; 2 and 3 from version 104
//     samples                  row by row (west first), each south to north:
//                                up to 100, or no version: "%d\t" text, low 16 bits
//                                101-102: i16 little-endian, 30001..32767 taken - 32768
//                                103-104: 4-byte cells (height i16 LE, shade, spare)
//                                105-106: the same with the height stored + 10000
//     "***\n"
//
// Up to 105 a corner 2 or 3 at (0, 0) stands for one not stored, derived from corners 0
// and 1, and corners 0 and 1 typed flat but within 90 x 180 of the origin are degrees.
// The writer always writes flat metres and every corner: from 106 they read as written.
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/LeField.h"
#include "foundation/PathHelpers.h"
#include "terrain/ElevLayer.h"
#include "terrain/FileBytes.h"
#include "terrain/ElevStream.h"
#include "terrain/TerrainReport.h"

namespace {

constexpr int kElevVersion = 106;
// The first version whose corners read as written.
constexpr int kCornersAsWritten = 106;
constexpr std::uint16_t kHeightBias = 10000;
constexpr std::size_t kFirstLineMax = 99;
constexpr std::size_t kPathMax = 255;

void report(const std::string& text) { terrainReport(text.c_str()); }

// Hands the content of one list to another without touching its elements, which the
// other list then owns; what the other list held is deleted first.
template <class T>
void takeOver(DArray<T>& into, DArray<T>& from)
{
    into.clear(1);
    std::swap(into.items, from.items);
    std::swap(into.count, from.count);
    std::swap(into.capacity, from.capacity);
}

// The stop lists that a file's stops go to: water until its first stop of height 0, which
// closes it (every palette the system writes ends its water stops there), land after.
struct StopSorter {
    DArray<ElevColourStop> water;
    DArray<ElevColourStop> land;
    bool waterClosed = false;

    void add(std::int16_t height, int red, int green, int blue)
    {
        auto* stop = new ElevColourStop;
        stop->height = height;
        stop->red = static_cast<std::uint8_t>(red);
        stop->green = static_cast<std::uint8_t>(green);
        stop->blue = static_cast<std::uint8_t>(blue);
        const bool toWater = !waterClosed && height <= 0;
        if (toWater && height == 0)
            waterClosed = true;
        if (!(toWater ? water : land).add(stop))
            delete stop;
    }
};

}  // namespace

int ElevGrid::write(std::FILE* file) const
{
    // The header announces the samples that follow: a grid whose table could not be made
    // as its counts say is written as the table it has.
    const bool whole = rows <= 0 || columns <= 0 || (cells.rows == rows && cells.columns == columns);
    const int nRows = whole ? rows : cells.rows;
    const int nColumns = whole ? columns : cells.columns;
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\n", hidden, nRows, nColumns, latSpacing, lonSpacing);
    std::fprintf(file, "%f\t%f\n", spareA, spareB);
    dbWriteToken(file, name);
    for (const WCoord& corner : corners)
        corner.write(file);
    if (nRows > 0 && nColumns > 0) {
        std::vector<unsigned char> block(static_cast<std::size_t>(nColumns) * 4);
        for (int i = 0; i < nRows; ++i) {
            for (int j = 0; j < nColumns; ++j) {
                const ElevCell& cell = cells.table[i][j];
                const auto stored = static_cast<std::uint16_t>(static_cast<std::uint16_t>(cell.height) + kHeightBias);
                const std::size_t at = static_cast<std::size_t>(j) * 4;
                le::put<std::uint16_t>(block, at, stored);
                block[at + 2] = cell.shade;
                block[at + 3] = 0;
            }
            std::fwrite(block.data(), 1, block.size(), file);
        }
    }
    std::fputs("***\n", file);
    return 1;
}

int ElevGrid::read(ElevStream& in, int version)
{
    releaseData();
    if (!in.integer(hidden) || !in.integer(rows) || !in.integer(columns) || !in.integer(latSpacing) ||
        !in.integer(lonSpacing) || !in.number(spareA) || !in.number(spareB))
        return 0;
    const std::string_view token = in.word();
    if (token.empty())
        return 0;
    std::string word(token);
    setName(dbDecodeToken(word.data()));

    const bool allCorners = version >= 104;
    if (!in.coord(corners[0], false) || !in.coord(corners[1], !allCorners))
        return 0;
    if (allCorners) {
        if (!in.coord(corners[2], false) || !in.coord(corners[3], true))
            return 0;
    } else {
        corners[2] = corners[3] = WCoord();
    }
    const bool old = version < kCornersAsWritten;
    const bool derive2 = old && corners[2].x == 0 && corners[2].y == 0;
    const bool derive3 = old && corners[3].x == 0 && corners[3].y == 0;
    // In older files such small numbers are degrees (x latitude, y longitude), not metres.
    const WCoord& a = corners[0];
    const WCoord& b = corners[1];
    if (old && std::abs(a.x) < 90 && std::abs(a.y) < 180 && std::abs(b.x) < 90 && std::abs(b.y) < 180 && a.ctype == 0 &&
        b.ctype == 0)
        for (WCoord& corner : corners)
            corner.ctype = 2;
    for (WCoord& corner : corners)
        corner.convertTo(0);
    // Derived in metres, so that they are the south-east and north-west corners also
    // where the file gave degrees.
    if (derive2)
        corners[2] = WCoord(corners[1].x, corners[0].y, 0, 0);
    if (derive3)
        corners[3] = WCoord(corners[0].x, corners[1].y, 0, 0);

    const bool text = version <= 100;
    const std::size_t cellBytes = text ? 1 : (version <= 102 ? 2 : 4);
    const std::size_t count =
        rows > 0 && columns > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) : 0;
    // Every sample takes at least cellBytes: a count the bytes cannot hold is damage.
    if (count > in.left() / cellBytes)
        return 0;
    if (count && !allocate(rows, columns))
        return 0;
    for (int i = 0; count && i < rows; ++i) {
        ElevCell* row = cells.table[i];
        if (text) {
            for (int j = 0; j < columns; ++j) {
                std::int32_t value = 0;
                if (!in.integer(value))
                    return 0;
                row[j].height = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
            }
            continue;
        }
        const std::size_t blockSize = cellBytes * static_cast<std::size_t>(columns);
        const unsigned char* block = in.take(blockSize);
        if (!block)
            return 0;
        const std::span<const unsigned char> cellsRead(block, blockSize);
        for (int j = 0; j < columns; ++j) {
            const std::size_t at = cellBytes * static_cast<std::size_t>(j);
            const unsigned char* p = block + at;
            if (cellBytes == 2) {
                int value = le::get<std::int16_t>(cellsRead, at);
                if (value >= 30001)
                    value -= 32768;
                row[j].height = static_cast<std::int16_t>(value);
                continue;
            }
            std::int16_t height = le::get<std::int16_t>(cellsRead, at);
            if (version >= 105)
                height = static_cast<std::int16_t>(static_cast<std::uint16_t>(height) - kHeightBias);
            row[j] = ElevCell{height, p[2], p[3]};
        }
    }
    // The block's end line; a file that ends without one is whole all the same.
    in.word();
    updateHeightRange();
    return 1;
}

int ElevLayer::writeElev(const char* path)
{
    recomputeBounds();
    std::string completed = path ? path : "";
    if (completed.find(".elev") == std::string::npos)
        completed += ".elev";
    if (completed.size() > kPathMax) {
        report("Elevation file path longer than 255 characters: " + completed + "\n");
        return 0;
    }
    std::FILE* file = std::fopen(completed.c_str(), "wb");
    if (!file)
        return 0;
    std::memcpy(filePath, completed.c_str(), completed.size() + 1);
    const int written = writeElevTo(file);
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) {
        report("Elevation file " + completed + " could not be written whole\n");
        return 0;
    }
    return written;
}

int ElevLayer::writeElevTo(std::FILE* file)
{
    const DArray<ElevColourStop>& water = waterPalette.stops();
    const DArray<ElevColourStop>& land = landPalette.stops();
    std::fprintf(file, "%d\t%d\n", water.count + land.count, kElevVersion);
    for (const DArray<ElevColourStop>* palette : {&water, &land})
        for (int i = 0; i < palette->count; ++i) {
            const ElevColourStop& s = *palette->items[i];
            std::fprintf(file, "%d\t%d\t%d\t%d\n", s.height, s.red, s.green, s.blue);
        }
    std::fprintf(file, "%d\n", grids.count);
    minCorner.write(file);
    maxCorner.write(file);
    for (int i = 0; i < grids.count; ++i)
        grids.items[i]->write(file);
    return grids.count;
}

int ElevLayer::readElev(const char* path)
{
    if (!path || !*path)
        return 0;
    std::string opened = path;
    std::FILE* file = std::fopen(path, "rb");
    const bool atPath = file != nullptr;
    const std::string name = pathFileName(path);
    if (!file) {
        const char* data = getDataDir();
        opened = std::string(data ? data : "") + "/Elev/" + name;
        file = std::fopen(opened.c_str(), "rb");
    }
    if (!file) {
        opened = "./" + name;
        file = std::fopen(opened.c_str(), "rb");
    }
    if (!file)
        return 0;
    std::vector<unsigned char> bytes;
    const bool readFailed = !readFileBytes(file, bytes);
    std::fclose(file);
    if (readFailed) {
        report("Elevation file " + opened + " could not be read: nothing was loaded\n");
        return 0;
    }
    int whole = 0;
    const int declared = parseElev(bytes.data(), bytes.size(), opened.c_str(), whole);
    const std::size_t length = std::strlen(path);
    if (whole && atPath && length <= kPathMax && path != filePath)
        std::memcpy(filePath, path, length + 1);
    return declared;
}

int ElevLayer::readElevBytes(const unsigned char* data, std::size_t size, const char* name)
{
    int whole = 0;
    return parseElev(data, size, name, whole);
}

int ElevLayer::parseElev(const unsigned char* data, std::size_t size, const char* name, int& whole)
{
    whole = 0;
    ElevStream in(data, size);
    auto damaged = [name](const std::string& where) {
        report(std::string("Elevation file ") + (name ? name : "") + " is damaged (" + where +
               "): nothing was loaded\n");
        return 0;
    };
    const std::string_view first = in.line(kFirstLineMax);
    ElevStream head(reinterpret_cast<const unsigned char*>(first.data()), first.size());
    std::int32_t stopCount = 0, version = -1;
    if (!head.integer(stopCount))
        return damaged("no stop count in its first line");
    if (!head.integer(version))
        version = -1;

    StopSorter stops;
    for (std::int32_t k = 0; k < stopCount; ++k) {
        std::int32_t height = 0, red = 0, green = 0, blue = 0;
        if (!in.integer(height) || !in.integer(red) || !in.integer(green) || !in.integer(blue))
            return damaged("colour stop " + std::to_string(k + 1) + " of " + std::to_string(stopCount));
        stops.add(static_cast<std::int16_t>(height), red, green, blue);
    }
    std::int32_t gridCount = 0;
    if (!in.integer(gridCount))
        return damaged("no grid count");
    WCoord low, high;
    if (!in.coord(low, false) || !in.coord(high, false))
        return damaged("bounds");
    low.convertTo(0);
    high.convertTo(0);
    // The count bounds nothing but the loop: each grid is made only once its block is read.
    DArray<ElevGrid> read;
    for (std::int32_t g = 0; g < gridCount; ++g) {
        auto* grid = new ElevGrid(nullptr, this);
        if (!grid->read(in, version) || !read.add(grid)) {
            delete grid;
            return damaged("grid " + std::to_string(g + 1) + " of " + std::to_string(gridCount));
        }
    }
    takeOver(grids, read);
    takeOver(waterPalette.stops(), stops.water);
    takeOver(landPalette.stops(), stops.land);
    minCorner = low;
    maxCorner = high;
    whole = 1;
    return gridCount > 0 ? gridCount : 0;
}
