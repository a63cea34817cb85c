// The shape layer's files: its own ".geo" text file, and the ESRI shape files it imports
// (".shp" with its index ".shx", and the ".dbf" attribute table, read by shapelib over
// memory). A layer that reads is written as a ".geo" file, which must read again into a
// layer that writes the same bytes. The layer is then probed along its bounds' diagonal
// every kilometre, as a line-of-sight query walks it.
//
// Input: one byte choosing the form (even: ".geo", odd: shape files). A ".geo" file
// follows as it is. Shape files follow as a byte choosing how coordinates are read (its
// value modulo 4: flat, geodetic, UTM, guessed), then three parts (fuzz::splitParts): the
// ".shp", the ".shx" and the ".dbf". The mutator changes a ".geo" file's numbers as
// numbers and its lines, and one shape file at a time by its records.

#include "FuzzSupport.h"
#include "Mutate.h"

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
    const std::vector<std::uint8_t> parts = fuzz::joinParts({shpBytes, shxBytes, dbfBytes});
    bytes.insert(bytes.end(), parts.begin(), parts.end());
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
    const std::vector<std::vector<std::uint8_t>> parts = fuzz::splitParts({data + 1, size - 1}, 3);
    auto view = [](const std::vector<std::uint8_t>& p) {
        return std::string_view(reinterpret_cast<const char*>(p.data()), p.size());
    };
    const std::string_view shp = view(parts[0]), shx = view(parts[1]), dbf = view(parts[2]);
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
    const std::string once = geoText(layer);
    ArcInfoLayer again;
    FUZZ_CHECK(readGeo(again, once, "written.geo") == 1, once);
    const std::string twice = geoText(again);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    WCoord from = layer.boundsMin, to = layer.boundsMax;
    layer.probeAlong(from, to, 1000);
    return 0;
}

namespace {

// A shape file's records after its 100-byte header: an 8-byte big-endian head (number,
// length in 16-bit words) and the content.
std::vector<fuzz::Span> shapeRecords(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 100)
        return {};
    std::vector<fuzz::Span> out{{0, 100}};
    for (std::size_t at = 100; bytes.size() - at >= 8;) {
        const std::size_t words = std::size_t{bytes[at + 4]} << 24 | std::size_t{bytes[at + 5]} << 16 |
                                  std::size_t{bytes[at + 6]} << 8 | bytes[at + 7];
        const std::size_t n = 8 + 2 * words;
        if (n > bytes.size() - at)
            break;
        out.push_back({at, n});
        at += n;
    }
    return out;
}

// The index's 8-byte entries, or the attribute table's records (its header says their
// size), after their headers.
std::vector<fuzz::Span> fixedRecords(std::span<const std::uint8_t> bytes, std::size_t head, std::size_t size)
{
    std::vector<fuzz::Span> out{{0, std::min(head, bytes.size())}};
    for (std::size_t at = head; size > 0 && at + size <= bytes.size(); at += size)
        out.push_back({at, size});
    return out;
}

std::vector<fuzz::Span> indexRecords(std::span<const std::uint8_t> bytes) { return fixedRecords(bytes, 100, 8); }

std::vector<fuzz::Span> tableRecords(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12)
        return {};
    return fixedRecords(bytes, bytes[8] | std::size_t{bytes[9]} << 8, bytes[10] | std::size_t{bytes[11]} << 8);
}

void mutateShapeFile(std::size_t part, std::vector<std::uint8_t>& bytes, std::size_t maxSize, fuzz::Rng& rng)
{
    const fuzz::RecordSplitter split[] = {shapeRecords, indexRecords, tableRecords};
    // The shape file's coordinates are little-endian, its heads big-endian.
    fuzz::mutateBinaryPart(bytes, maxSize, rng, split[part],
                           rng.oneIn(2) || part == 2 ? fuzz::Order::Little : fuzz::Order::Big);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    if (size < 2 || data[0] % 2 == 0 || maxSize < 2)
        return fuzz::mutateText(data, size, maxSize, seed, 1);
    return 2 + fuzz::mutateParts(data + 2, size - 2, maxSize - 2, seed, 3, mutateShapeFile);
}
