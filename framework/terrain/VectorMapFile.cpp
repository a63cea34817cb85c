// The vector-map file (".vgm") of an SVG layer: a header with the layer's values and
// bounds, then one record per tile with its primitives. Written at the current version,
// read in the form of any version, each gate beside the lines it decides.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DbTextCodec.h"
#include "terrain/RecordReader.h"
#include "terrain/SvgLayer.h"
#include "terrain/TerrainReport.h"

namespace {

// Shortest records, which bound the counts by the bytes left: a tile record has ten
// lines, a primitive header five numbers, a point line two.
constexpr long kTileMinBytes = 20;
// Each number takes at least one digit and one separator: five give 10 bytes, and the two of a
// point give 4. A claimed count of 1000 points thus needs 4000 bytes still to come.
constexpr long kPrimitiveMinBytes = 10;
constexpr long kPointMinBytes = 4;

// The numbers are scanned as shorts but kept in one byte, so higher bits are lost: 300 becomes 44
// and -1 becomes 255.
std::uint8_t lowByte(short value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The fill line of kinds 2 to 4.
void readFill(RecordReader& in, int v, SvgPrimitive& p)
{
    // Before version 12 the line has no third number, and fillValue keeps the value the primitive
    // was created with.
    short flag = 0;
    if (v >= 12)
        in.scan(3, "%d\t%hd\t%hd\n", &p.fillWord, &flag, &p.fillValue);
    else
        in.scan(2, "%d\t%hd\n", &p.fillWord, &flag);
    p.fillFlag = lowByte(flag);
}

void writeFill(FILE* file, const SvgPrimitive& p)
{
    std::fprintf(file, "%d\t%d\t%d\n", p.fillWord, p.fillFlag, p.fillValue);
}

void readPoint(RecordReader& in, Coord2D& point) { in.scan(2, "%f\t%f\n", &point.x, &point.y); }

// "%f" writes six decimals, so finer digits do not survive a save: 0.1234567 comes back as
// 0.123457.
void writePoint(FILE* file, const Coord2D& point) { std::fprintf(file, "%f\t%f\n", point.x, point.y); }

// The lines of a primitive after its header.
void readBody(RecordReader& in, int v, SvgPrimitive& p)
{
    // Stays 0 for text of files before version 12, which have no size line.
    short size = 0;
    switch (p.kind) {
    case 0:
    case 1: {
        short n = 0, flag = 0, second = 0;
        if (v >= 12)
            in.scan(5, "%hd\t%d\t%hd\t%hd\t%hd\n", &n, &p.fillWord, &flag, &p.fillValue, &second);
        else
            in.scan(4, "%hd\t%d\t%hd\t%hd\n", &n, &p.fillWord, &flag, &second);
        p.fillFlag = lowByte(flag);
        p.secondFlag = lowByte(second);
        // The count must not be used after a failed scan. It is then checked for sign and against
        // the bytes left before any memory is sized by it, so a damaged count cannot cause a large
        // allocation.
        if (!in.ok())
            return;
        if (n < 0) {
            in.fail("negative point count");
            return;
        }
        if (!in.fits(n, kPointMinBytes, "point"))
            return;
        p.points.assign(static_cast<std::size_t>(n), Coord2D{});
        // Kept at the same length as points, one screen position for each, zero for now.
        p.screenPoints.assign(static_cast<std::size_t>(n), Coord2D{});
        for (Coord2D& point : p.points)
            readPoint(in, point);
        break;
    }
    case 2:
    case 4:
        readPoint(in, p.position);
        in.scan(2, "%hd\t%hd\n", &p.size1, &p.size2);
        readFill(in, v, p);
        break;
    // Here the fill line comes before the size, the reverse of kinds 2 and 4; writeBody keeps the
    // same order.
    case 3:
        readPoint(in, p.position);
        readFill(in, v, p);
        in.scan(1, "%hd\n", &p.size1);
        break;
    case 5:
        readPoint(in, p.first);
        readPoint(in, p.second);
        break;
    case 6:
        readPoint(in, p.position);
        in.scan(2, "%hd\t%hd\n", &p.size1, &p.size2);
        p.fileName = in.token();
        break;
    case 7:
        readPoint(in, p.position);
        if (v >= 12)
            in.scan(1, "%hd\n", &size);
        p.textSize = lowByte(size);
        p.firstText = in.token();
        p.secondText = in.token();
        break;
    default: break;
    }
}

void writeBody(FILE* file, const SvgPrimitive& p)
{
    // Mirrors readBody in its form for version 12 and later, line by line. A change to either
    // needs the same change in the other, with a version gate in the reader so that older files
    // still load.
    switch (p.kind) {
    case 0:
    case 1:
        std::fprintf(file, "%d\t%d\t%d\t%d\t%d\n", static_cast<int>(p.points.size()), p.fillWord, p.fillFlag,
                     p.fillValue, p.secondFlag);
        for (const Coord2D& point : p.points)
            writePoint(file, point);
        break;
    case 2:
    case 4:
        writePoint(file, p.position);
        std::fprintf(file, "%d\t%d\n", p.size1, p.size2);
        writeFill(file, p);
        break;
    case 3:
        writePoint(file, p.position);
        writeFill(file, p);
        std::fprintf(file, "%d\n", p.size1);
        break;
    case 5:
        writePoint(file, p.first);
        writePoint(file, p.second);
        break;
    case 6:
        writePoint(file, p.position);
        std::fprintf(file, "%d\t%d\n", p.size1, p.size2);
        dbWriteToken(file, p.fileName.c_str());
        break;
    case 7:
        writePoint(file, p.position);
        std::fprintf(file, "%d\n", p.textSize);
        dbWriteToken(file, p.firstText.c_str());
        dbWriteToken(file, p.secondText.c_str());
        break;
    default: break;
    }
}

}  // namespace

// Tile record ---------------------------------------------------------------------------

int SvgTile::read(RecordReader& in, int v)
{
    // Nothing is consumed here, since these versions have no tile records to read.
    if (v <= 10)
        return 0;
    in.tokenInto(name, sizeof name);
    in.tokenInto(imageFolder, sizeof imageFolder);
    in.scan(2, "%d\t%f\n", &tileValue, &tileFactor);
    in.coord(minCorner);
    in.coord(maxCorner);
    int m = 0;
    // The count is checked against the shortest primitive, so the loop cannot be sent far beyond
    // the data.
    in.count(m, kPrimitiveMinBytes, "primitive");
    for (int i = 0; i < m && in.ok(); ++i) {
        auto p = std::make_unique<SvgPrimitive>();
        short kindValue = 0, variant = 0, mark = 0;
        // Version 12 added lineValue before the last number; in older files the fifth number is
        // already the mark.
        if (v >= 12)
            in.scan(6, "%hd\t%hd\t%d\t%hd\t%hd\t%hd\n", &kindValue, &variant, &p->lineWord, &p->lineWidth,
                    &p->lineValue, &mark);
        else
            in.scan(5, "%hd\t%hd\t%d\t%hd\t%hd\n", &kindValue, &variant, &p->lineWord, &p->lineWidth, &mark);
        p->kind = lowByte(kindValue);
        p->variant = lowByte(variant);
        p->mark = lowByte(mark);
        // Kinds beyond the known ones are dropped after their header.
        if (p->kind >= SvgPrimitive::kKinds)
            continue;
        readBody(in, v, *p);
        // Ownership passes to the list of that kind once add has accepted the pointer; if it
        // refuses, the unique_ptr still frees the primitive.
        if (in.ok() && lists[p->kind].add(p.get()))
            p.release();
    }
    // A failed tile may be partly filled. SvgLayer::read discards it along with the rest of the
    // file.
    if (!in.ok())
        return 0;
    update(1.0f);
    return 1;
}

void SvgTile::write(FILE* file) const
{
    dbWriteToken(file, name);
    dbWriteToken(file, imageFolder);
    std::fprintf(file, "%d\t%f\n", tileValue, tileFactor);
    minCorner.write(file);
    maxCorner.write(file);
    // The reader loops exactly this many times, so the total has to match what the lists below
    // write out.
    std::fprintf(file, "%d\n", totalCount());
    // Primitives come out grouped by kind, not in the order they were read: kinds 5, 0, 5 are
    // written as 0, 5, 5. Within one kind the order of the list is kept.
    for (const DArray<SvgPrimitive>& list : lists)
        for (int i = 0; i < list.count; ++i) {
            const SvgPrimitive& p = *list.items[i];
            std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", p.kind, p.variant, p.lineWord, p.lineWidth, p.lineValue,
                         p.mark);
            writeBody(file, p);
        }
}

// Layer file ----------------------------------------------------------------------------

int SvgLayer::writeHeader(FILE* file) const
{
    // The version comes first because it decides how the reader takes the lines after it.
    std::fprintf(file, "%d\n", kFileVersion);
    std::fprintf(file, "%d\t%d\t%d\n", headerValue1, headerValue2, headerValue3);
    dbWriteToken(file, path);
    minBound.write(file);
    maxBound.write(file);
    std::fprintf(file, "%d\n", tiles.count);
    return 1;
}

void SvgLayer::write(FILE* file) const
{
    writeHeader(file);
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->write(file);
}

int SvgLayer::read(FILE* file)
{
    RecordReader in(file, "Vector map");
    return read(in);
}

int SvgLayer::read(RecordReader& in)
{
    // Read into fresh fields and swap on success, so a damaged file loses nothing.
    int v = 0;
    in.scan(1, "%d\n", &v);
    std::int32_t h1 = 0, h2 = 0, h3 = 0;
    in.scan(3, "%d\t%d\t%d\n", &h1, &h2, &h3);
    // Files before version 13 have one more token here, which is read to keep the place and then
    // dropped.
    if (v < 13)
        in.token();
    char layerPath[256] = {};
    in.tokenInto(layerPath, sizeof layerPath);
    WCoord low, high;
    in.coord(low);
    in.coord(high);
    int n = 0;
    // Files of version 10 and below hold no tile records, whatever their count says.
    if (v <= 10) {
        // The line is still consumed, but the count is not checked against the remaining bytes, as
        // no records follow it.
        in.scan(1, "%d\n", &n);
        n = 0;
    } else {
        in.count(n, kTileMinBytes, "tile");
    }
    std::vector<std::unique_ptr<SvgTile>> read;
    for (int i = 0; i < n && in.ok(); ++i) {
        auto tile = std::make_unique<SvgTile>(this);
        tile->read(in, v);
        // Tiles without primitives are left out, so a file of five tiles with two empty ones loads
        // as three, and a later save writes a count of 3.
        if (tile->totalCount() > 0)
            read.push_back(std::move(tile));
    }
    // Has to come before clear(): up to here the layer still holds its old content, and on failure
    // it keeps it.
    if (!in.ok()) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    clear();
    headerValue1 = h1;
    headerValue2 = h2;
    headerValue3 = h3;
    // Copies the full size of path, so layerPath must not be made shorter than that field.
    std::memcpy(path, layerPath, sizeof path);
    minBound = low;
    maxBound = high;
    for (auto& tile : read)
        if (tiles.add(tile.get()))
            tile.release();
    return 1;
}

int SvgLayer::saveVgm(const char* target)
{
    // Done before writing, so the header carries the bounds of the present tiles; it also happens
    // when no target is given.
    updateBounds();
    if (!target || !*target)
        return 0;
    std::string file = target;
    // "map" is saved as "map.vgm", while "map.vgm" stays as it is.
    if (!std::strstr(target, ".vgm"))
        file += ".vgm";
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
        return 0;
    write(out);
    // Buffered output may reach the disk only at the close, so a full disk can first show here;
    // the result therefore depends on it.
    return std::fclose(out) == 0 ? 1 : 0;
}

int SvgLayer::loadVgm(const char* source)
{
    std::string opened;
    FILE* file = openLayerFile(source, "tile", opened);
    if (!file)
        return 0;
    // The path given is kept: the layer path is set from it once the file is read.
    const std::string given = source;
    // Because given is a copy, a source that points at this layer's own path stays intact while
    // read overwrites that buffer.
    const int loaded = loadVgmStream(file, opened.c_str(), given.c_str());
    std::fclose(file);
    return loaded;
}

int SvgLayer::loadVgmStream(FILE* file, const char* source, const char* given)
{
    RecordReader in(file, source);
    if (!read(in))
        return 0;
    // Images are resolved while path still holds the value read from the file; the given path
    // replaces it afterwards, cut to the field's size if too long, or emptied when null.
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->resolveImages();
    updateBounds();
    std::snprintf(path, sizeof path, "%s", given ? given : "");
    return 1;
}
