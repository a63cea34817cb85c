// The shape layer's files: its own ".geo" text file, and the ESRI shape files it imports
// (".shp" with its index ".shx", and the ".dbf" attribute table, read by shapelib over
// memory). A layer that reads is written as a ".geo" file, which must read again into a
// layer that writes the same bytes from the second write on.
//
// Input: one byte choosing the form (even: ".geo", odd: shape files). A ".geo" file
// follows as it is. Shape files follow as a byte choosing how coordinates are read (its
// value modulo 4: flat, geodetic, UTM, guessed), the lengths of the ".shp" and ".shx"
// as 4 bytes each (little-endian, cut to what is left), those files, then the ".dbf".

#include "FuzzSupport.h"

#include "terrain/ArcInfoLayer.h"

#include <shapefil.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string geoText(const ArcInfoLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get());
    return out.bytes();
}

void putLength(std::vector<std::uint8_t>& bytes, std::size_t n)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

std::size_t takeLength(const std::uint8_t*& data, std::size_t& size)
{
    std::size_t n = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size)
        n |= static_cast<std::size_t>(*data) << (8 * i);
    return n;
}

// A shape file of one type written by shapelib: every object of the list (each a list of
// parts of x, y), and an attribute table of a name, an integer and a real column.
std::vector<std::uint8_t> shapeSeed(const fs::path& dir, int type, int coordForm,
                                    const std::vector<std::vector<std::vector<double>>>& objects)
{
    const std::string base = (dir / ("shape" + std::to_string(type))).string();
    SHPHandle shp = SHPCreate(base.c_str(), type);
    DBFHandle dbf = DBFCreate(base.c_str());
    FUZZ_CHECK(shp && dbf, base);
    DBFAddField(dbf, "NAME", FTString, 16, 0);
    DBFAddField(dbf, "LANES", FTInteger, 4, 0);
    DBFAddField(dbf, "WIDTH", FTDouble, 10, 3);
    DBFAddField(dbf, "COLOR", FTString, 12, 0);
    int index = 0;
    for (const auto& parts : objects) {
        std::vector<double> xs, ys;
        std::vector<int> starts;
        for (const auto& part : parts) {
            starts.push_back(static_cast<int>(xs.size()));
            for (std::size_t i = 0; i + 1 < part.size(); i += 2) {
                xs.push_back(part[i]);
                ys.push_back(part[i + 1]);
            }
        }
        SHPObject* object = SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                            static_cast<int>(xs.size()), xs.data(), ys.data(), nullptr, nullptr);
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
        DBFWriteStringAttribute(dbf, index, 0, ("road" + std::to_string(index)).c_str());
        DBFWriteIntegerAttribute(dbf, index, 1, index + 1);
        DBFWriteDoubleAttribute(dbf, index, 2, 2.5 * index);
        DBFWriteStringAttribute(dbf, index, 3, "255,0,0");
        ++index;
    }
    SHPClose(shp);
    DBFClose(dbf);
    const std::vector<std::uint8_t> shpBytes = fuzz::fileBytes(base + ".shp");
    const std::vector<std::uint8_t> shxBytes = fuzz::fileBytes(base + ".shx");
    const std::vector<std::uint8_t> dbfBytes = fuzz::fileBytes(base + ".dbf");
    std::vector<std::uint8_t> bytes{1, static_cast<std::uint8_t>(coordForm)};
    putLength(bytes, shpBytes.size());
    putLength(bytes, shxBytes.size());
    bytes.insert(bytes.end(), shpBytes.begin(), shpBytes.end());
    bytes.insert(bytes.end(), shxBytes.begin(), shxBytes.end());
    bytes.insert(bytes.end(), dbfBytes.begin(), dbfBytes.end());
    return bytes;
}

int readShapes(ArcInfoLayer& layer, const std::uint8_t* data, std::size_t size);

// Shape files of points, lines, outlines and point sets in metres and in degrees, each
// also as the ".geo" file its import writes.
std::vector<fuzz::Seed> seeds()
{
    char pattern[] = "/tmp/shape_layer_seedsXXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr, pattern);
    const fs::path dir = pattern;
    const std::vector<std::vector<double>> square = {{0, 0, 0, 80, 80, 80, 80, 0, 0, 0}};
    const std::vector<std::vector<double>> road = {{0, 0, 10, 0, 10, 10, 20, 10}, {30, 30, 40, 45}};
    const std::vector<std::vector<double>> degrees = {{2.1, 48.8, 2.4, 48.9, 2.6, 48.7}};
    struct Made {
        const char* name;
        int type;
        int coordForm;
        std::vector<std::vector<std::vector<double>>> objects;
    };
    const std::vector<Made> made = {
        {"points", SHPT_POINT, 0, {{{5, 5}}, {{15, 25}}}},
        {"lines", SHPT_ARC, 0, {road, square}},
        {"outlines", SHPT_POLYGON, 0, {square}},
        {"pointsets", SHPT_MULTIPOINT, 0, {{{1, 2, 3, 4, 5, 6}}}},
        {"degrees", SHPT_ARC, 3, {degrees}},
        {"utm", SHPT_POLYGON, 2, {{{500000, 4649776, 500100, 4649776, 500100, 4649876, 500000, 4649776}}}},
    };
    std::vector<fuzz::Seed> out;
    for (const Made& m : made) {
        fuzz::resetProcessState();
        std::vector<std::uint8_t> bytes = shapeSeed(dir, m.type, m.coordForm, m.objects);
        ArcInfoLayer layer;
        FUZZ_CHECK(readShapes(layer, bytes.data() + 1, bytes.size() - 1) == 1, m.name);
        const std::string geo = geoText(layer);
        out.push_back({std::string(m.name) + ".shp", std::move(bytes)});
        std::vector<std::uint8_t> text{0};
        text.insert(text.end(), geo.begin(), geo.end());
        out.push_back({std::string(m.name) + ".geo", std::move(text)});
    }
    fs::remove_all(dir);
    fuzz::resetProcessState();
    return out;
}

// The files behind the coordinate byte imported as one set of the layer, as the layer's
// import does; 1 when both files read.
int readShapes(ArcInfoLayer& layer, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int kTypes[] = {0, 2, 3, 99};
    WCoord coordTemplate(0, 0, 0, kTypes[*data % 4]);
    coordTemplate.zone = 31;
    coordTemplate.letter = 'N';
    ++data;
    --size;
    const std::size_t shpLength = takeLength(data, size);
    const std::size_t shxLength = takeLength(data, size);
    const std::size_t shpSize = std::min(shpLength, size);
    const std::size_t shxSize = std::min(shxLength, size - shpSize);
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string_view shp(bytes, shpSize);
    const std::string_view shx(bytes + shpSize, shxSize);
    const std::string_view dbf(bytes + shpSize + shxSize, size - shpSize - shxSize);
    auto set = std::make_unique<ShapeSet>(0, &layer);
    if (!set->readShpBytes(shp, shx, coordTemplate) || !set->readDbfBytes(dbf))
        return 0;
    set->nameColumn = 1;
    set->finish();
    if (!set->elements.empty())
        layer.sets.push_back(std::move(set));
    layer.computeBounds();
    layer.setLevel(layer.level);
    layer.markConcaveAll();
    return 1;
}

int readGeo(ArcInfoLayer& layer, const std::string& text, const char* name)
{
    fuzz::InputFile in(fuzz::bytesOf(text));
    return layer.readGeo(in.get(), name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    ArcInfoLayer layer;
    const int read = data[0] % 2 == 0
                         ? readGeo(layer, std::string(reinterpret_cast<const char*>(data + 1), size - 1), "input.geo")
                         : readShapes(layer, data + 1, size - 1);
    if (read != 1)
        return 0;
    // The file keeps no zone of a vertex: the first write after an import, or after a
    // file whose centres name one, may differ from the next; from then on none does.
    std::string previous = geoText(layer);
    for (int round = 0; round < 2; ++round) {
        ArcInfoLayer again;
        FUZZ_CHECK(readGeo(again, previous, "written.geo") == 1, previous);
        const std::string next = geoText(again);
        if (next == previous)
            break;
        FUZZ_CHECK(round == 0, previous + "\n-- written again --\n" + next);
        previous = next;
    }
    return 0;
}
