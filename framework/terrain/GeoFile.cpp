// The shape layer's own text file (".geo"): the layer's level, bounds and pick setting,
// then every shape set with its elements, their style and geometry. Read and write of
// each record side by side, with the version gates of the reader.
//
//   version 0    (first number <= 100) that number is the level; no pick flag, no set
//                coordinate line, no fill colour or style
//   > 110        element fill colour
//   >= 112       set coordinate type line
//   > 112        header pick flag
//   114 to 116   one more header value, ignored
//   > 114        element style, GM type, centre, radius, off-screen flag
//   > 115        set extra flag beside the coordinate type
//   >= 120       coordinate type taken as stored; before, guessed from the bounds
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/NumberFormat.h"
#include "terrain/ArcInfoLayer.h"
#include "terrain/LayerFile.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainReport.h"

namespace {

// Fewest bytes a record of the file can take, for the counts' sanity checks.
constexpr long kVertexBytes = 8;
// These must not exceed what the shortest valid record takes, or countFits would refuse good
// files.
constexpr long kElementBytes = 24;
constexpr long kSetBytes = 40;

// %f keeps six decimals, so a coordinate may read back slightly changed; asRead allows for that.
void writeVertex(FILE* file, const ShapeVertex& v)
{
    std::fprintf(file, "%f\t%f\n", v.coord.x, v.coord.y);
    std::fprintf(file, "%d\t%d\n", v.partStart, v.partType);
}

int readVertex(SectionReader& in, ShapeVertex& v, int coordType)
{
    // The file holds only x, y and the two part numbers. The rest is reset, and the coordinate
    // type comes from the set, so that type must be known before any vertex is read.
    v = ShapeVertex{};
    v.coord.ctype = coordType;
    v.coord.zone = 0;
    v.coord.letter = 0;
    in.scan(2, "%lf\t%lf\n", &v.coord.x, &v.coord.y);
    return in.scan(2, "%d\t%d\n", &v.partStart, &v.partType);
}

void writeList(FILE* file, const std::vector<ShapeVertex>& list)
{
    std::fprintf(file, "%d\n", static_cast<int>(list.size()));
    for (const ShapeVertex& v : list)
        writeVertex(file, v);
}

int readList(SectionReader& in, std::vector<ShapeVertex>& list, int coordType)
{
    // Starting at -1 makes countFits refuse the list when no number was scanned, instead of taking
    // it for an empty one.
    int count = -1;
    in.scan(1, "%d\n", &count);
    // The check comes before the resize: a damaged count of 2000000000 would otherwise request
    // memory for that many vertices.
    if (!countFits(in, count, kVertexBytes))
        return 0;
    list.resize(static_cast<std::size_t>(count));
    for (ShapeVertex& v : list)
        if (!readVertex(in, v, coordType))
            return 0;
    return 1;
}

// Reading rebuilds an element's centre and radius from its vertices as written: they are
// written as they will read back.
ShapeElement asRead(const ShapeElement& e, int coordType)
{
    // Works on a copy, so saving a file leaves the coordinates in memory at full precision.
    ShapeElement read = e;
    for (ShapeVertex& v : read.outline()) {
        // Rounding comes before the conversion because the file holds rounded values in the set's
        // own coordinate type. Converting first would round different numbers, and the centre
        // could differ in its last digits.
        v.coord = WCoord(asPrintedF(v.coord.x), asPrintedF(v.coord.y), 0, coordType);
        v.coord.zone = 0;
        v.coord.letter = 0;
        v.coord.convertTo(0);
    }
    read.computeCentre();
    read.computeRadius();
    return read;
}

// The order of the lines is the format. readElement scans the same sequence, so a field added or
// moved here needs the same change there, behind a version gate.
void writeElement(FILE* file, const ShapeElement& e, int coordType)
{
    std::fprintf(file, "%d\t%d\t%d\n", e.type, e.vertexCount, e.partCount);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", e.boundsMin.x, e.boundsMin.y, e.boundsMax.x, e.boundsMax.y);
    std::fprintf(file, "%f\t%f\t%f\n", e.fillColour[0], e.fillColour[1], e.fillColour[2]);
    // The style lines depend on the type, which has already gone out on the first line, so the
    // reader knows which ones to expect. Types not listed write none, and the case labels must
    // match those of readElement.
    switch (e.type) {
    case 1:
    case 11: dbWriteToken(file, e.pointSymbol); break;
    case 3:
    case 13:
        dbWriteToken(file, e.lineStyle);
        std::fprintf(file, "%f\t%f\t%f\n", e.lineColour[0], e.lineColour[1], e.lineColour[2]);
        std::fprintf(file, "%d\n", e.lineWidth);
        break;
    case 5:
    case 15:
        std::fprintf(file, "%d\n", e.filled);
        dbWriteToken(file, e.fillStyle);
        dbWriteToken(file, e.borderStyle);
        std::fprintf(file, "%f\t%f\t%f\n", e.borderColour[0], e.borderColour[1], e.borderColour[2]);
        std::fprintf(file, "%d\n", e.borderWidth);
        break;
    default: break;
    }
    dbWriteToken(file, e.gmType);
    // The centre and radius come from one of three places: a point's own vertex, the stored values
    // when there is no geometry to derive them from, or a recalculation by asRead for everything
    // else.
    if (e.family() == ShapeFamily::Point) {
        // Reading rebuilds a point's centre from its vertex, whose x and y alone are
        // stored: the centre is written as it will read back.
        WCoord centre = e.point.coord;
        centre.z = 0;
        centre.zone = 0;
        centre.letter = 0;
        centre.write(file);
        std::fprintf(file, "%f\n", e.radius);
    } else if (e.family() == ShapeFamily::None) {
        e.centre.write(file);
        std::fprintf(file, "%f\n", e.radius);
    } else {
        const ShapeElement read = asRead(e, coordType);
        read.centre.write(file);
        std::fprintf(file, "%f\n", read.radius);
    }
    std::fprintf(file, "%d\n", e.offScreen);
    dbWriteToken(file, e.name);
    dbWriteToken(file, e.attributes.c_str());
    switch (e.family()) {
    case ShapeFamily::Point: writeVertex(file, e.point); break;
    case ShapeFamily::Line:
    case ShapeFamily::MultiPoint:
        std::fprintf(file, "%f\t%f\n", e.geometry.screenCentreX, e.geometry.screenCentreY);
        writeList(file, e.geometry.vertices);
        break;
    // Rings go out before vertices, each list with its own count, and readElement takes them in
    // that order.
    case ShapeFamily::MultiPatch:
        std::fprintf(file, "%f\t%f\n", e.geometry.screenCentreX, e.geometry.screenCentreY);
        writeList(file, e.geometry.rings);
        writeList(file, e.geometry.vertices);
        break;
    case ShapeFamily::None: break;
    }
}

// Fields that an older version lacks keep the values of the fresh element that ShapeSet::read
// passes in. Most scan results are not tested one by one; the callers ask in.ok() before they keep
// anything.
int readElement(SectionReader& in, ShapeElement& e, int version, int coordType)
{
    in.scan(3, "%d\t%d\t%d\n", &e.type, &e.vertexCount, &e.partCount);
    in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &e.boundsMin.x, &e.boundsMin.y, &e.boundsMax.x, &e.boundsMax.y);
    // The bound is strict: version 110 has no such line. Scanning for one that is absent would
    // consume the next field and shift all that follow.
    if (version > 110)
        in.scan(3, "%f\t%f\t%f\n", &e.fillColour[0], &e.fillColour[1], &e.fillColour[2]);
    if (version > 114) {
        switch (e.type) {
        case 1:
        case 11: setFixedText(e.pointSymbol, in.token()); break;
        case 3:
        case 13:
            setFixedText(e.lineStyle, in.token());
            in.scan(3, "%f\t%f\t%f\n", &e.lineColour[0], &e.lineColour[1], &e.lineColour[2]);
            in.scan(1, "%d\n", &e.lineWidth);
            break;
        case 5:
        case 15:
            in.scan(1, "%d\n", &e.filled);
            setFixedText(e.fillStyle, in.token());
            setFixedText(e.borderStyle, in.token());
            in.scan(3, "%f\t%f\t%f\n", &e.borderColour[0], &e.borderColour[1], &e.borderColour[2]);
            in.scan(1, "%d\n", &e.borderWidth);
            break;
        default: break;
        }
        // From here on the lines are common to all types, so they stay outside the switch but
        // inside the version gate.
        setFixedText(e.gmType, in.token());
        in.coord(e.centre);
        in.scan(1, "%f\n", &e.radius);
        in.scan(1, "%d\n", &e.offScreen);
    }
    // The bounds line carries bare numbers; their coordinate type is the set's.
    e.boundsMin.ctype = e.boundsMax.ctype = coordType;
    setFixedText(e.name, in.token());
    e.attributes = in.token();
    // Selection is not stored in the file, so an element always arrives unselected.
    e.selected = 0;
    switch (e.family()) {
    case ShapeFamily::Point: return readVertex(in, e.point, coordType);
    case ShapeFamily::Line:
    case ShapeFamily::MultiPoint:
        in.scan(2, "%f\t%f\n", &e.geometry.screenCentreX, &e.geometry.screenCentreY);
        return readList(in, e.geometry.vertices, coordType);
    case ShapeFamily::MultiPatch:
        in.scan(2, "%f\t%f\n", &e.geometry.screenCentreX, &e.geometry.screenCentreY);
        // The result is not tested here: a bad ring count has already marked the reader as failed,
        // and ShapeSet::read checks that before it keeps the elements.
        readList(in, e.geometry.rings, coordType);
        return readList(in, e.geometry.vertices, coordType);
    case ShapeFamily::None: break;
    }
    return in.ok();
}

}  // namespace

void ShapeSet::write(FILE* file) const
{
    // These six numbers arrive in flags[0] to flags[5] of ShapeSet::read, in this order.
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", hidden, nameColumn, displayFlags[0], displayFlags[1],
                 displayFlags[2], colourCode);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
    dbWriteToken(file, columnNames.c_str());
    dbWriteToken(file, label);
    // Type and flag share one line, the form that read expects above version 115.
    std::fprintf(file, "%d\t%d\n", coordType, extraFlag);
    std::fprintf(file, "%d\n", static_cast<int>(elements.size()));
    for (const auto& e : elements)
        writeElement(file, *e, coordType);
}

int ShapeSet::read(SectionReader& in, int version)
{
    // Everything is read into locals and reaches the members only after the last check, so a
    // damaged set leaves this object as it was.
    int flags[6] = {};
    WCoord low, high;
    in.scan(6, "%d\t%d\t%d\t%d\t%d\t%d\n", &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5]);
    in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &low.x, &low.y, &high.x, &high.y);
    std::string names = in.token();
    char setLabel[sizeof label];
    setFixedText(setLabel, in.token());
    // Type 2 stands when the file has no usable type, and the extra flag keeps its present value
    // for versions that do not store it.
    int type = 2;
    int extra = extraFlag;
    if (version >= 112) {
        int value = 0;
        if (version > 115)
            in.scan(2, "%d\t%d\n", &value, &extra);
        else
            in.scan(1, "%d\n", &value);
        // Before version 120 a stored value outside 0 to 3 is dropped and type 2 stays.
        if (version >= 120 || (value >= 0 && value <= 3))
            type = value;
    }
    // In older files the bounds overrule even a stored type. An x beyond 90 or a y beyond 180
    // cannot be latitude and longitude in degrees: a low x of 500000 gives type 0, while x 10 to
    // 50 with y -20 to 30 keeps the type found so far.
    if (version < 120 &&
        (std::fabs(low.x) > 90 || std::fabs(high.x) > 90 || std::fabs(low.y) > 180 || std::fabs(high.y) > 180))
        type = 0;
    low.ctype = high.ctype = type;
    int count = -1;
    in.scan(1, "%d\n", &count);
    if (!countFits(in, count, kElementBytes))
        return 0;
    std::vector<std::unique_ptr<ShapeElement>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<ShapeElement>();
        if (!readElement(in, *e, version, type))
            return 0;
        read.push_back(std::move(e));
    }
    if (!in.ok())
        return 0;
    // From here on nothing returns early, so the members change together or not at all.
    hidden = flags[0];
    nameColumn = flags[1];
    displayFlags[0] = flags[2];
    displayFlags[1] = flags[3];
    displayFlags[2] = flags[4];
    colourCode = flags[5];
    boundsMin = low;
    boundsMax = high;
    columnNames = std::move(names);
    setFixedText(label, setLabel);
    coordType = type;
    extraFlag = extra;
    // The previous elements move into the local vector and are destroyed when it goes out of
    // scope.
    elements.swap(read);
    // Called last, when all the members above hold their new values.
    finish();
    return 1;
}

void ArcInfoLayer::write(FILE* file) const
{
    // Writing has no version gates: the newest form always goes out, so kGeoVersion must be one
    // for which the reader's gates expect exactly these lines.
    std::fprintf(file, "%d\t%d\n", kGeoVersion, level);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
    std::fprintf(file, "%d\n", pickable);
    std::fprintf(file, "%d\n", static_cast<int>(sets.size()));
    for (const auto& set : sets)
        set->write(file);
}

int ArcInfoLayer::save(const char* path)
{
    const std::string name = layerFileName(path, ".geo");
    FILE* file = std::fopen(name.c_str(), "w");
    if (!file)
        return 0;
    // Only once the file is open: a failed save must not thin the layer.
    if (level > 1) {
        // A level above 1 changes the layer in memory as well as the file, because both calls work
        // on this object before write runs.
        setLevel(level);
        decimateAll();
    }
    // Compares pointers, not text: a caller may pass filePath itself, and copying that buffer onto
    // itself is avoided.
    if (path != filePath)
        setLayerPath(filePath, path);
    write(file);
    // Buffered text may reach the disk only at fclose, so a full disk can first show here; its
    // result decides the answer.
    return std::fclose(file) == 0 ? 1 : 0;
}

int ArcInfoLayer::readGeo(const char* path)
{
    return readLayerFile(path, "ArcInfo", filePath,
                         [this](FILE* file, const char* name) { return readGeo(file, name); });
}

int ArcInfoLayer::readGeo(FILE* file, const char* name)
{
    SectionReader in(file);
    int version = 0, fileLevel = 0;
    // The locals start from the layer's present values, so the pick setting survives a file of
    // version 112 or less, which does not store it.
    WCoord low = boundsMin, high = boundsMax;
    readLevelHeader(in, &version, &fileLevel, low, high);
    int pick = pickable;
    if (version > 112)
        in.scan(1, "%d\n", &pick);
    // The value has to be consumed although it is not used, or the next scan would take it for the
    // number of sets.
    if (version >= 114 && version <= 116) {
        int ignored = 0;
        in.scan(1, "%d\n", &ignored);
    }
    int count = -1;
    in.scan(1, "%d\n", &count);
    std::vector<std::unique_ptr<ShapeSet>> read;
    if (countFits(in, count, kSetBytes)) {
        read.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto set = std::make_unique<ShapeSet>(i, this);
            // Leaves the loop instead of the method so that the report below can use the number of
            // sets already read: after two good sets it names set 3.
            if (!set->read(in, version))
                break;
            read.push_back(std::move(set));
        }
    }
    if (!in.ok()) {
        const std::string text = std::string("Shape layer file ") + (name ? name : "") + " is damaged at set " +
                                 std::to_string(read.size() + 1) + " or before; nothing was loaded from it\n";
        terrainReport(text.c_str());
        return 0;
    }
    // The layer is touched only now, after the whole file has scanned, so a damaged file leaves
    // the loaded sets in place.
    level = fileLevel;
    boundsMin = low;
    boundsMax = high;
    pickable = pick;
    sets.swap(read);
    return 1;
}
