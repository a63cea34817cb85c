// Shape-file import through shapelib: the geometry of the ".shp" (with its ".shx") and
// the attribute table of the ".dbf". Both go through shapelib's file hooks over bytes in
// memory, so the files on disk and a buffer handed in by a caller take the same path.
#include <shapefil.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "foundation/LeField.h"
#include "foundation/StringSearch.h"
#include "terrain/ShapeSet.h"

namespace {

// The files a hook may open: shapelib asks for them by name with their extension.
struct MemoryFiles {
    // Views only: the bytes belong to the caller and must outlive the scope and the open handles.
    // A null data pointer means the file is absent, while a non-null view of length zero is a file
    // that opens and yields no bytes.
    std::string_view shp, shx, dbf;
};

// One open handle with its own read position, created by memoryOpen and deleted by memoryClose.
struct MemoryFile {
    std::string_view bytes;
    SAOffset at = 0;
};

// The open hook receives just a name and an access mode, so the bytes reach it through this
// pointer. Being per thread, it lets imports on different threads run without seeing each other's
// files.
thread_local const MemoryFiles* t_files = nullptr;

MemoryFile* fileOf(SAFile file) { return reinterpret_cast<MemoryFile*>(file); }

SAFile memoryOpen(const char* name, const char* access)
{
    // Read access only: "rb" passes, "r+b" and any write mode are refused, as is an open outside a
    // MemoryScope.
    if (!t_files || !name || !access || access[0] != 'r' || std::strchr(access, '+'))
        return nullptr;
    const std::size_t n = std::strlen(name);
    if (n < 4)
        return nullptr;
    // Only the last four characters choose the file, so the "memory" names given to shapelib are
    // placeholders that need match nothing on disk.
    const char* ext = name + n - 4;
    const std::string_view* bytes = nullptr;
    if (strEqual(ext, ".shp"))
        bytes = &t_files->shp;
    else if (strEqual(ext, ".shx"))
        bytes = &t_files->shx;
    else if (strEqual(ext, ".dbf"))
        bytes = &t_files->dbf;
    if (!bytes || bytes->data() == nullptr)
        return nullptr;
    return reinterpret_cast<SAFile>(new MemoryFile{*bytes, 0});
}

SAOffset memoryRead(void* p, SAOffset size, SAOffset count, SAFile file)
{
    MemoryFile* f = fileOf(file);
    // A zero size would divide by zero below, and a position past the end would make the unsigned
    // subtraction wrap.
    if (size == 0 || f->at >= f->bytes.size())
        return 0;
    const SAOffset left = f->bytes.size() - f->at;
    // Like fread, this hands out whole items only: with 10 bytes left, size 4 and count 5, it
    // copies 2 items and advances by 8. Comparing counts rather than byte totals keeps count *
    // size from overflowing.
    const SAOffset whole = count < left / size ? count : left / size;
    std::memcpy(p, f->bytes.data() + f->at, whole * size);
    f->at += whole * size;
    return whole;
}

SAOffset memoryWrite(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset memorySeek(SAFile file, SAOffset offset, int whence)
{
    MemoryFile* f = fileOf(file);
    SAOffset base = 0;
    if (whence == SEEK_CUR)
        base = f->at;
    else if (whence == SEEK_END)
        base = f->bytes.size();
    // A position past the end is accepted, as fseek does; memoryRead then returns 0 items.
    f->at = base + offset;
    return 0;
}

SAOffset memoryTell(SAFile file) { return fileOf(file)->at; }
int memoryFlush(SAFile) { return 0; }

int memoryClose(SAFile file)
{
    delete fileOf(file);
    return 0;
}

int memoryRemove(const char*) { return -1; }
void memoryError(const char* message) { std::fprintf(stderr, "%s\n", message); }

SAHooks memoryHooks()
{
    SAHooks hooks;
    // The defaults go in first so that hooks not replaced below, such as Atof, stay filled.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = memoryOpen;
    hooks.FRead = memoryRead;
    hooks.FWrite = memoryWrite;
    hooks.FSeek = memorySeek;
    hooks.FTell = memoryTell;
    hooks.FFlush = memoryFlush;
    hooks.FClose = memoryClose;
    hooks.Remove = memoryRemove;
    hooks.Error = memoryError;
    return hooks;
}

// The files of the scope stay open to the hooks while it lives.
class MemoryScope {
public:
    // Keeps the address of files, not a copy, so the MemoryFiles object must live at least as long
    // as the scope.
    explicit MemoryScope(const MemoryFiles& files) : previous(t_files) { t_files = &files; }
    MemoryScope(const MemoryScope&) = delete;
    MemoryScope& operator=(const MemoryScope&) = delete;
    // Putting the previous pointer back lets scopes nest on one thread.
    ~MemoryScope() { t_files = previous; }

private:
    const MemoryFiles* previous;
};

// The whole file; false when it does not open.
bool readWhole(const std::string& path, std::string& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Cleared only after the open succeeded, so a failed try leaves the caller's text alone.
    out.clear();
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        out.append(block, n);
    std::fclose(f);
    return true;
}

// The file of the base name with the extension in lower case, else in upper case.
bool readBeside(const std::string& base, const char* lower, const char* upper, std::string& out)
{
    return readWhole(base + lower, out) || readWhole(base + upper, out);
}

std::string withoutExtension(const char* path)
{
    std::string p = path ? path : "";
    const std::size_t slash = p.find_last_of("/\\");
    const std::size_t dot = p.rfind('.');
    // The dot counts only inside the file name and not as its first character after a slash:
    // "dir/roads.shp" becomes "dir/roads", while "data.v1/roads" and "dir/.shp" stay whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        p.resize(dot);
    return p;
}

// A coordinate of the file (X east, Y north) in the set's type: geodetic keeps x = Y,
// flat and UTM take x = X.
WCoord fileCoord(double fx, double fy, double fz, int type, const WCoord& coordTemplate)
{
    // The swapped arguments are meant for geodetic values, where x is latitude: a file point X
    // 13.4, Y 52.5 becomes x 52.5, y 13.4. Types 0 and 3 put the file's order back below.
    WCoord c(fy, fx, fz, type);
    if (type == 0 || type == 3) {
        c.x = fx;
        c.y = fy;
    }
    if (type == 3) {
        // The file's points carry no zone, so UTM coordinates take it from the template; without
        // it they could not be converted later.
        c.zone = coordTemplate.zone;
        c.letter = coordTemplate.letter;
    }
    return c;
}

int setTypeOf(const WCoord& coordTemplate, const double* low, const double* high)
{
    switch (coordTemplate.ctype) {
    case 2: return 2;
    case 3: return 3;
    case 99:
        // Index 0 is X and index 1 is Y. One bound outside the range of degrees settles for flat:
        // a high X of 500000 gives 0, whereas bounds of 5..15 by 47..55 give 2. A template of type
        // 0 skips this guess.
        return std::fabs(low[1]) > 90 || std::fabs(low[0]) > 180 || std::fabs(high[1]) > 90 || std::fabs(high[0]) > 180
                   ? 0
                   : 2;
    default: return 0;
    }
}

void readVertices(ShapeElement& e, const SHPObject& shape, int type, const WCoord& coordTemplate)
{
    // In a multipatch, part types 0 and 1 are triangle strips and fans and go to vertices; higher
    // types are rings and go to rings. partType therefore has to hold for all vertices of the
    // part, although only its first vertex stores it.
    const bool patch = e.family() == ShapeFamily::MultiPatch;
    int part = 0;
    int partType = shape.nParts > 0 ? shape.panPartType[0] : 0;
    for (int j = 0; j < shape.nVertices; ++j) {
        bool begins = j == 0;
        // A loop and not a single test, because empty parts share their start index with the next
        // one; the last part starting at j gives the type.
        while (part + 1 < shape.nParts && j == shape.panPartStart[part + 1]) {
            ++part;
            partType = shape.panPartType[part];
            begins = true;
        }
        // shapelib may leave the Z array null, in which case heights are 0.
        const double z = shape.padfZ ? shape.padfZ[j] : 0.0;
        const WCoord c = fileCoord(shape.padfX[j], shape.padfY[j], z, type, coordTemplate);
        if (e.family() == ShapeFamily::Point) {
            e.point.coord = c;
            continue;
        }
        ShapeVertex v;
        v.coord = c;
        if (begins) {
            v.partStart = 1;
            v.partType = shape.nParts > 0 ? partType : 0;
        }
        (patch && partType > 1 ? e.geometry.rings : e.geometry.vertices).push_back(v);
    }
}

// Components of "RGB(r,g,b)" held in 0..255, as fractions; a text that does not match
// leaves the colour as it was.
bool parseRgb(const char* text, float* colour)
{
    int c[3];
    // All three numbers are read into a local array before the colour is touched, so a partial
    // match changes nothing. "RGB(255,300,-5)" is clamped to 255, 255, 0 and gives 1, 1, 0.
    if (std::sscanf(text, "RGB(%d,%d,%d)", &c[0], &c[1], &c[2]) != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        colour[i] = static_cast<float>(c[i] < 0 ? 0 : (c[i] > 255 ? 255 : c[i])) / 255.0f;
    return true;
}

// The style a column of the attribute table carries for the element's family.
void applyStyle(ShapeElement& e, const char* column, DBFFieldType type, const char* text, int number)
{
    const bool isText = type == FTString;
    const bool isNumber = type == FTInteger || type == FTDouble;
    // Handled ahead of the switch because this column applies to every type.
    if (strEqual(column, "GM_TYPE")) {
        if (isText)
            setFixedText(e.gmType, text);
        return;
    }
    // Chosen by type code and not by family: lines (3, 13) and polygons (5, 15) share a family but
    // read different columns. The shortened names fit the ten characters a dBASE column name can
    // hold.
    switch (e.type) {
    case 1:
    case 11:
        if (isText && strEqual(column, "POINT_SYMB"))
            setFixedText(e.pointSymbol, text);
        break;
    case 3:
    case 13:
        if (isText && strEqual(column, "LINE_STYLE"))
            setFixedText(e.lineStyle, text);
        else if (isText && strEqual(column, "LINE_COLOR"))
            parseRgb(text, e.lineColour);
        else if (isNumber && strEqual(column, "LINE_WIDTH"))
            e.lineWidth = number;
        break;
    case 5:
    case 15:
        if (isText && strEqual(column, "BORDER_STY")) {
            setFixedText(e.borderStyle, text);
        } else if (isText && strEqual(column, "BORDER_COL")) {
            parseRgb(text, e.borderColour);
        } else if (isNumber && strEqual(column, "BORDER_WID")) {
            e.borderWidth = number;
        } else if (isText && strEqual(column, "FILL_STYLE")) {
            setFixedText(e.fillStyle, text);
            e.filled = strEqual(text, "No Fill") ? 0 : 1;
        } else if (isText && strEqual(column, "FILL_COLOR")) {
            // A colour that parses also turns filling on, so a table without a FILL_STYLE column
            // can still give filled polygons.
            if (parseRgb(text, e.fillColour))
                e.filled = 1;
        }
        break;
    default: break;
    }
}

void dropTrailingCommas(std::string& text)
{
    // Removes the whole run at the end, so empty last columns vanish while inner ones stay:
    // "a,,b,," becomes "a,,b".
    while (!text.empty() && text.back() == ',')
        text.pop_back();
}

}  // namespace

int ShapeSet::readShp(const char* path, const WCoord& coordTemplate)
{
    const std::string base = withoutExtension(path);
    std::string shp, shx;
    // Both files are needed; if either is missing the set is left untouched.
    if (!readBeside(base, ".shp", ".SHP", shp) || !readBeside(base, ".shx", ".SHX", shx))
        return 0;
    return readShpBytes(shp, shx, coordTemplate);
}

int ShapeSet::readShpBytes(std::string_view shp, std::string_view shx, const WCoord& coordTemplate)
{
    // shapelib sizes its record tables from the index header's file length before it reads
    // a record, and refuses the file when fewer records follow: refuse it first, so a damaged
    // header costs no allocation beyond the bytes there are.
    if (shx.size() >= 100) {
        const std::span<const std::uint8_t> index(reinterpret_cast<const std::uint8_t*>(shx.data()), shx.size());
        // The header holds the file length at byte 24 as a big-endian count of 16-bit words, and
        // 8-byte entries follow its 100 bytes. A count of 90 means 180 bytes and 10 records; an
        // index of 140 bytes has room for 5 and is refused. 64 bits keep the doubling from
        // overflowing.
        const std::uint64_t words = be::get<std::uint32_t>(index, 24);
        if (words * 2 > 100 && (words * 2 - 100) / 8 > (shx.size() - 100) / 8)
            return 0;
    }
    // A null view is swapped for a non-null one of length zero, so the file counts as present but
    // empty.
    const MemoryFiles files{shp.data() ? shp : std::string_view("", 0), shx.data() ? shx : std::string_view("", 0), {}};
    // Must exist before shapelib opens anything, since memoryOpen finds the bytes through it.
    MemoryScope scope(files);
    SAHooks hooks = memoryHooks();
    SHPHandle handle = SHPOpenLL("memory", "rb", &hooks);
    if (!handle)
        return 0;
    int count = 0, fileType = 0;
    double low[4] = {}, high[4] = {};
    SHPGetInfo(handle, &count, &fileType, low, high);
    // Decided once from the file's bounds, so all elements of one import share a coordinate type.
    const int type = setTypeOf(coordTemplate, low, high);
    coordType = type;
    boundsMin = fileCoord(low[0], low[1], low[2], type, coordTemplate);
    boundsMax = fileCoord(high[0], high[1], high[2], type, coordTemplate);
    std::vector<std::unique_ptr<ShapeElement>> read;
    read.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<ShapeElement>();
        // Unsupported file types still yield one element per record, with type 0 and no geometry.
        e->type = shapeFamilyOf(fileType) == ShapeFamily::None ? 0 : fileType;
        if (e->type != 0) {
            // A record that cannot be read keeps its element without vertices. Dropping it would
            // shift the later elements against the rows of the attribute table.
            if (SHPObject* shape = SHPReadObject(handle, i)) {
                e->vertexCount = shape->nVertices;
                e->partCount = shape->nParts;
                e->boundsMin = fileCoord(shape->dfXMin, shape->dfYMin, shape->dfZMin, type, coordTemplate);
                e->boundsMax = fileCoord(shape->dfXMax, shape->dfYMax, shape->dfZMax, type, coordTemplate);
                readVertices(*e, *shape, type, coordTemplate);
                SHPDestroyObject(shape);
            }
            if (type != 0) {
                e->boundsMin.convertTo(2);
                e->boundsMax.convertTo(2);
            }
            // Provisional: finish() measures the element itself.
            e->centre.setMidPoint(e->boundsMin, e->boundsMax);
            e->centre.ctype = type != 0 ? 2 : 0;
            e->radius = static_cast<float>(e->boundsMin.geoDistanceTo(e->boundsMax) / 2);
        }
        read.push_back(std::move(e));
    }
    SHPClose(handle);
    // The new elements are appended to those already present, while the set's bounds and type were
    // replaced above.
    for (auto& e : read)
        elements.push_back(std::move(e));
    return 1;
}

int ShapeSet::readDbf(const char* path)
{
    std::string dbf;
    if (!readBeside(withoutExtension(path), ".dbf", ".DBF", dbf))
        return 0;
    return readDbfBytes(dbf);
}

int ShapeSet::readDbfBytes(std::string_view dbf)
{
    // Only the table is offered here; the geometry views stay null, so opening them would fail.
    const MemoryFiles files{{}, {}, dbf.data() ? dbf : std::string_view("", 0)};
    MemoryScope scope(files);
    SAHooks hooks = memoryHooks();
    DBFHandle handle = DBFOpenLL("memory.dbf", "rb", &hooks);
    if (!handle)
        return 0;
    const int columns = DBFGetFieldCount(handle);
    if (columns <= 0) {
        DBFClose(handle);
        return 0;
    }
    std::vector<std::string> names(static_cast<std::size_t>(columns));
    std::vector<DBFFieldType> types(static_cast<std::size_t>(columns));
    std::string joinedNames;
    for (int k = 0; k < columns; ++k) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        types[k] = DBFGetFieldInfo(handle, k, name, &width, &decimals);
        names[k] = name;
        joinedNames += name;
        joinedNames += ',';
    }
    dropTrailingCommas(joinedNames);
    // Replaces the names of any table read earlier.
    columnNames = joinedNames;
    const int records = DBFGetRecordCount(handle);
    char number[512];  // "%lf" of the largest double
    // Row j belongs to element j, counted from the start of the set. Surplus rows are ignored, and
    // elements without a row keep their attributes and style.
    for (int j = 0; j < records && j < static_cast<int>(elements.size()); ++j) {
        ShapeElement& e = *elements[j];
        std::string values;
        for (int k = 0; k < columns; ++k) {
            // An empty value keeps its field, so that field n is always column n.
            if (!DBFIsAttributeNULL(handle, j, k)) {
                const char* text = "";
                int integer = 0;
                switch (types[k]) {
                case FTInteger:
                    integer = DBFReadIntegerAttribute(handle, j, k);
                    std::snprintf(number, sizeof number, "%d", integer);
                    values += number;
                    break;
                case FTDouble: {
                    const double value = DBFReadDoubleAttribute(handle, j, k);
                    // Converting a double outside the int range is undefined, so such values, and
                    // NaN, give 0: 2.7 becomes 2 and 3e9 becomes 0. Only the number passed to
                    // applyStyle is affected; the joined text keeps the full value.
                    integer = value > -2147483648.0 && value < 2147483648.0 ? static_cast<int>(value) : 0;
                    std::snprintf(number, sizeof number, "%lf", value);
                    values += number;
                    break;
                }
                case FTString:
                    // shapelib owns this text and may reuse its buffer at the next read, so it is
                    // copied and applied before the next column.
                    text = DBFReadStringAttribute(handle, j, k);
                    text = text ? text : "";
                    values += text;
                    break;
                default: break;
                }
                // Reached only for values that are not null, so an empty cell leaves the element's
                // default style in place.
                applyStyle(e, names[k].c_str(), types[k], text, integer);
            }
            values += ',';
        }
        dropTrailingCommas(values);
        e.attributes = std::move(values);
    }
    DBFClose(handle);
    return 1;
}
