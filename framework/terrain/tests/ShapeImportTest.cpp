// Shape-file import against pyshp, which writes the fixtures and reads them back, and
// the inside test against shapely.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/ArcInfoLayer.h"
#include "terrain/ShapeSet.h"

using namespace terraintest;

namespace {

// Returns what the command writes to its standard output. The exit status is dropped and a command
// that cannot start gives an empty string, so callers must check the text they get.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char block[4096];
    std::size_t n;
    // fread gives 0 at the end of the output. The block has no terminating zero, so the count is
    // passed on to append.
    while ((n = std::fread(block, 1, sizeof block, pipe)) > 0)
        out.append(block, n);
    pclose(pipe);
    return out;
}

std::string peer(const char* script) { return std::string(ORV_TESTS_DIR) + "/peers/" + script; }

// The peer scripts write "-" for an empty list, which gives no parts. An empty part between two
// separators is kept, but a separator at the end adds none: "1,,2," gives "1", "" and "2".
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    if (text == "-")
        return parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// One shape as pyshp reads it back. parts holds the index of each part's first vertex, partTypes
// stays empty for shapes without part types, and coords has x, y and z for each point.
struct PeerShape {
    int type = 0, points = 0;
    std::vector<int> parts, partTypes;
    std::vector<std::vector<double>> coords;
    std::string attributes;
};

struct PeerFile {
    int type = 0;
    std::vector<PeerShape> shapes;
};

// The fixtures pyshp writes into the folder, with what pyshp reads back from them.
std::map<std::string, PeerFile> writeFixtures(const std::filesystem::path& dir)
{
    std::map<std::string, PeerFile> files;
    // The script prints a "file" line with name, type and record count, followed by a "shape" line
    // for each of its shapes. If the script fails, the map stays empty, and it is up to the caller
    // to notice.
    std::stringstream in(run(std::string(ORV_PYTHON) + " " + peer("write_shapes.py") + " " + dir.string()));
    std::string line;
    PeerFile* current = nullptr;
    while (std::getline(in, line)) {
        std::stringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "file") {
            std::string name;
            int records = 0;
            words >> name;
            // The pointer stays valid while later files are added, because a std::map does not
            // move its elements.
            current = &files[name];
            // The record count is read but not kept; the shapes that follow are counted instead.
            words >> current->type >> records;
        } else if (kind == "shape" && current) {
            PeerShape s;
            int index = 0;
            std::string parts, types, coords;
            words >> index >> s.type >> s.points >> parts >> types >> coords;
            // The attributes come last on the line because they may contain spaces: the six fields
            // before them are read as words, the rest of the line as one text.
            std::getline(words >> std::ws, s.attributes);
            if (s.attributes == "-")
                s.attributes.clear();
            for (const std::string& p : split(parts, ','))
                s.parts.push_back(std::stoi(p));
            for (const std::string& p : split(types, ','))
                s.partTypes.push_back(std::stoi(p));
            // Points are separated by semicolons and their values by colons: "1:2:0;3:4:0" gives
            // two points.
            for (const std::string& c : split(coords, ';')) {
                std::vector<double> xyz;
                for (const std::string& v : split(c, ':'))
                    xyz.push_back(std::stod(v));
                s.coords.push_back(xyz);
            }
            current->shapes.push_back(s);
        }
    }
    return files;
}

// The tests use the template for its coordinate type; its position is left at zero.
WCoord templateOf(int type) { return WCoord(0, 0, 0, type); }

// Every vertex the import made, in file order, with the list it went to.
struct Placed {
    const ShapeVertex* vertex;
    bool ring;
};

}  // namespace

TEST(ShapeImport, EveryFixtureAgreesWithPyshp)
{
    TempDir dir;
    const auto files = writeFixtures(dir.path);
    // Without this check a script that did not run would leave nothing to loop over, and the test
    // would pass without comparing anything.
    ASSERT_EQ(files.size(), 10u) << "pyshp (python3-shapefile) wrote the fixtures";
    for (const auto& [name, peerFile] : files) {
        SCOPED_TRACE(name);
        ShapeSet set(0, nullptr);
        const std::string base = (dir.path / name).string();
        // Template type 0 leaves the coordinates as the file has them, so the doubles below can be
        // compared exactly.
        ASSERT_EQ(set.readShp((base + ".shp").c_str(), templateOf(0)), 1);
        ASSERT_EQ(set.readDbf((base + ".dbf").c_str()), 1);
        ASSERT_EQ(set.elements.size(), peerFile.shapes.size());
        // A shape type outside the known families is imported as type 0. Such elements still exist
        // and carry their attributes, but have no geometry to compare.
        const int expectType = shapeFamilyOf(peerFile.type) == ShapeFamily::None ? 0 : peerFile.type;
        for (std::size_t i = 0; i < peerFile.shapes.size(); ++i) {
            SCOPED_TRACE(i);
            const PeerShape& want = peerFile.shapes[i];
            const ShapeElement& e = *set.elements[i];
            EXPECT_EQ(e.type, expectType) << "the file's type, not the record's";
            EXPECT_EQ(e.attributes, want.attributes);
            if (expectType == 0)
                continue;
            EXPECT_EQ(e.vertexCount, want.points);
            EXPECT_EQ(e.partCount, static_cast<int>(want.parts.size()));
            // A point shape keeps its coordinate in the element itself, not in the vertex lists.
            if (e.family() == ShapeFamily::Point) {
                ASSERT_EQ(want.coords.size(), 1u);
                EXPECT_EQ(e.point.coord.x, want.coords[0][0]);
                EXPECT_EQ(e.point.coord.y, want.coords[0][1]);
                EXPECT_EQ(e.point.coord.z, want.coords[0][2]);
                continue;
            }
            // Walk the file's vertices and find each in its list, in order.
            std::size_t inStrips = 0, inRings = 0;
            // Stays -1 for shapes without parts, such as multipoints.
            int part = -1;
            for (int j = 0; j < want.points; ++j) {
                bool begins = j == 0;
                // A loop, because an empty part starts at the same vertex as the next one. With
                // parts 0, 3, 3 the vertex 3 moves on by two parts and takes the type of the last.
                while (part + 1 < static_cast<int>(want.parts.size()) && want.parts[part + 1] == j) {
                    ++part;
                    begins = true;
                }
                // Multipatch parts bring their own type. Parts without one, as in lines and
                // polygons, are expected as 5, and vertices outside a part as 0.
                const int partType = part >= 0 && !want.partTypes.empty() ? want.partTypes[part] : (part >= 0 ? 5 : 0);
                // Types 0 and 1, the triangle strip and fan, stay in the vertices; the higher
                // types go to the rings, and that in multipatches alone.
                const bool ring = e.family() == ShapeFamily::MultiPatch && partType > 1;
                const std::vector<ShapeVertex>& list = ring ? e.geometry.rings : e.geometry.vertices;
                // Each list has its own counter, because the file mixes the two kinds. After a
                // strip of 4 vertices, a ring's first vertex is number 4 in the file but number 0
                // in the rings.
                const std::size_t at = ring ? inRings++ : inStrips++;
                ASSERT_LT(at, list.size());
                const ShapeVertex& v = list[at];
                EXPECT_EQ(v.coord.x, want.coords[j][0]) << j;
                EXPECT_EQ(v.coord.y, want.coords[j][1]) << j;
                EXPECT_EQ(v.coord.z, want.coords[j][2]) << j;
                // The start mark and the part type sit on the first vertex of a part; the others
                // must hold 0 in both.
                EXPECT_EQ(v.partStart, begins ? 1 : 0) << j;
                EXPECT_EQ(v.partType, begins ? partType : 0) << j;
            }
            // The loop finds missing vertices, these two checks find surplus ones.
            EXPECT_EQ(inStrips, e.geometry.vertices.size());
            EXPECT_EQ(inRings, e.geometry.rings.size());
        }
    }
}

TEST(ShapeImport, TheTemplateSetsTheAxesAndType)
{
    TempDir dir;
    writeFixtures(dir.path);
    struct Case {
        const char* file;
        int templateType;
        int setType;
        double x, y;  // of the first vertex
    };
    // The file stores x before y, so the first point is 2.5, 48.5 as flat metres. Type 2 has the
    // latitude first, so the two change places. Template type 99 lets the bounds decide between
    // the two.
    const std::vector<Case> cases = {
        {"points", 0, 0, 2.5, 48.5},
        {"points", 2, 2, 48.5, 2.5},
        {"points", 99, 2, 48.5, 2.5},  // bounds within +-90 / +-180: degrees
        {"pointz", 99, 0, 100, 200},   // a bound beyond them: metres
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.templateType));
        ShapeSet set(0, nullptr);
        // The path has no extension here, which readShp accepts as well as the full name.
        ASSERT_EQ(set.readShp((dir.path / c.file).string().c_str(), templateOf(c.templateType)), 1);
        EXPECT_EQ(set.coordType, c.setType);
        EXPECT_EQ(set.boundsMin.ctype, c.setType);
        const WCoord& p = set.elements[0]->point.coord;
        EXPECT_EQ(p.ctype, c.setType);
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
        // Up to here the set keeps the type it was read with; finish() turns degrees into flat
        // metres and leaves a flat set flat.
        set.finish();
        EXPECT_EQ(set.coordType, 0);
        EXPECT_EQ(set.elements[0]->point.coord.ctype, 0) << "flat metres after finishing";
    }
}

TEST(ShapeImport, AnImportedLayerSavesWhatItReadsBack)
{
    TempDir dir;
    writeFixtures(dir.path);
    struct Case {
        const char* file;
        int savedType;  // a set's type as the .geo file gives it, -1 as imported
    };
    const std::vector<Case> cases = {
        {"points", -1},     {"pointz", -1},     {"pointm", -1}, {"lines", -1}, {"colour_first", -1},
        {"multipoint", -1}, {"multipatch", -1}, {"lines", 5},   {"points", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.savedType));
        ArcInfoLayer imported;
        // The path has no extension, so the set's label is the bare file name, which the search in
        // the saved text below relies on.
        ASSERT_EQ(imported.importShp((dir.path / c.file).string().c_str(), templateOf(0)), 1);
        const std::string first = (dir.path / "first.geo").string();
        ASSERT_EQ(imported.save(first.c_str()), 1);
        if (c.savedType >= 0) {
            // A set of local coordinates, as a hand-edited or older file may hold.
            std::string text = slurp(first);
            const std::string typeLine = "\n" + std::string(c.file) + "\n0\t";
            const std::size_t at = text.find(typeLine);
            ASSERT_NE(at, std::string::npos);
            // Only the number after the label changes: "\npoints\n0\t" becomes "\npoints\n5\t".
            text.replace(at, typeLine.size(), "\n" + std::string(c.file) + "\n" + std::to_string(c.savedType) + "\t");
            spill(first, text);
            // The edited file is read and saved once before the comparison, so that below two
            // texts written by save() are compared and not the edited one.
            ArcInfoLayer local;
            ASSERT_EQ(local.readGeo(first.c_str()), 1);
            ASSERT_EQ(local.save(first.c_str()), 1);
        }
        ArcInfoLayer back;
        ASSERT_EQ(back.readGeo(first.c_str()), 1);
        const std::string second = (dir.path / "second.geo").string();
        ASSERT_EQ(back.save(second.c_str()), 1);
        // Compared byte for byte: a value that is lost or rounded differently on reading would
        // show in the second file.
        EXPECT_EQ(slurp(second), slurp(first));
    }
}

TEST(ShapeImport, StyleColumnsByFamilyAndOrder)
{
    TempDir dir;
    writeFixtures(dir.path);
    // EXPECT is used because a gtest ASSERT returns without a value, which does not compile in a
    // lambda that returns the set.
    auto import = [&](const char* name) {
        auto set = std::make_unique<ShapeSet>(0, nullptr);
        EXPECT_EQ(set->importShapeFile((dir.path / (std::string(name) + ".shp")).string().c_str(), templateOf(0)), 1);
        return set;
    };
    // Polygons: of fill colour and fill style the later column decides `filled`.
    const auto colourFirst = import("colour_first");
    // The colour column comes first and "no fill" after it, so the polygon ends unfilled, yet the
    // colour that was read is kept.
    EXPECT_EQ(colourFirst->elements[0]->filled, 0);
    EXPECT_STREQ(colourFirst->elements[0]->fillStyle, "no fill");
    EXPECT_FLOAT_EQ(colourFirst->elements[0]->fillColour[1], 128 / 255.0f);
    const auto styleFirst = import("style_first");
    const ShapeElement& polygon = *styleFirst->elements[0];
    // The other order: the colour comes after the style and switches the filling on.
    EXPECT_EQ(polygon.filled, 1);
    EXPECT_FLOAT_EQ(polygon.fillColour[2], 1.0f);
    EXPECT_FLOAT_EQ(polygon.borderColour[0], 1.0f) << "300 held to 255";
    EXPECT_FLOAT_EQ(polygon.borderColour[1], 0.0f) << "-5 held to 0";
    EXPECT_FLOAT_EQ(polygon.borderColour[2], 7 / 255.0f);
    EXPECT_EQ(polygon.borderWidth, 2);
    // Lines take the line style and ignore the fill colour; "RGB(x" changes nothing.
    const auto lines = import("lines");
    const ShapeElement& road = *lines->elements[0];
    EXPECT_STREQ(road.lineStyle, "dash");
    EXPECT_FLOAT_EQ(road.lineColour[0], 10 / 255.0f);
    EXPECT_FLOAT_EQ(road.lineColour[1], 20 / 255.0f);
    EXPECT_FLOAT_EQ(road.lineColour[2], 30 / 255.0f);
    EXPECT_EQ(road.lineWidth, 3);
    EXPECT_FLOAT_EQ(road.fillColour[0], 0.0f);
    const ShapeElement& none = *lines->elements[1];
    // The components are held to 0 or more, so a sum of 0 means that all three are still 0.
    EXPECT_FLOAT_EQ(none.lineColour[0] + none.lineColour[1] + none.lineColour[2], 0.0f);
    // Points ignore the width column, whose value still joins the attributes.
    const auto points = import("points");
    EXPECT_EQ(points->elements[0]->lineWidth, 0);
    EXPECT_STREQ(points->elements[0]->pointSymbol, "dot");
    EXPECT_STREQ(points->elements[0]->gmType, "pt");
    // The width is the sixth of seven columns, so its value has a comma on both sides. Looking for
    // the commas too keeps a 3 inside another number from matching.
    EXPECT_NE(points->elements[0]->attributes.find(",3,"), std::string::npos);
    EXPECT_EQ(points->columnNames, "ID,RATE,LABEL,OK,POINT_SYMB,LINE_WIDTH,GM_TYPE");
    // Multipoints take only the GM type.
    const auto multi = import("multipoint");
    EXPECT_STREQ(multi->elements[0]->gmType, "cloud");
}

TEST(ShapeImport, EmptyValuesKeepTheirFieldSoTheNameColumnNamesRight)
{
    TempDir dir;
    writeFixtures(dir.path);
    ShapeSet set(0, nullptr);
    // Columns count from 1, so 5 is POINT_SYMB. If empty values were dropped, the second record
    // would have at most four fields left and no fifth to take "star" from. The column must be set
    // before the import, which gives out the names.
    set.nameColumn = 5;  // POINT_SYMB; the second record's ID, RATE and LABEL are empty
    ASSERT_EQ(set.importShapeFile((dir.path / "points.shp").string().c_str(), templateOf(0)), 1);
    EXPECT_STREQ(set.elements[0]->name, "dot");
    EXPECT_STREQ(set.elements[1]->name, "star");
}

TEST(ShapeImport, MissingFilesImportNothingAndTwoImportsGiveTwoSets)
{
    TempDir dir;
    writeFixtures(dir.path);
    ArcInfoLayer layer;
    const std::string path = (dir.path / "lines.shp").string();
    EXPECT_EQ(layer.load(path.c_str()), 1);
    // Loading the same file again adds a second set; it neither replaces the first nor is refused
    // as a duplicate.
    EXPECT_EQ(layer.load(path.c_str()), 1);
    ASSERT_EQ(layer.sets.size(), 2u);
    EXPECT_STREQ(layer.sets[0]->label, "lines.shp");
    // The shapes can still be read, but without their table the import fails as a whole, and no
    // half-filled set may reach the layer.
    std::filesystem::remove(dir.path / "lines.dbf");
    EXPECT_EQ(layer.load(path.c_str()), 0) << "no attribute table";
    EXPECT_EQ(layer.sets.size(), 2u) << "the layer keeps its sets";
    // The index file is required too, although the shapes and the table of "points" are still
    // there.
    std::filesystem::remove(dir.path / "points.shx");
    EXPECT_EQ(layer.load((dir.path / "points.shp").string().c_str()), 0) << "no index";
    EXPECT_EQ(layer.load((dir.path / "nothing.shp").string().c_str()), 0);
    EXPECT_EQ(layer.sets.size(), 2u);
}

TEST(ShapeImport, BytesThatAreNoShapeFileReadNothing)
{
    // The last two inputs are 100 bytes long, the size of a shape file's header, so their length
    // alone does not rule them out. The length 4 must be given because the literal starts with a
    // zero byte, at which a plain C string would end.
    const std::vector<std::string> damaged = {"", "not a shape file", std::string(100, '\0'),
                                              std::string("\x00\x00\x27\x0a", 4) + std::string(96, '\xff')};
    for (const std::string& bytes : damaged) {
        ShapeSet set(0, nullptr);
        // The same bytes serve as shape file and as index, so both are damaged.
        EXPECT_EQ(set.readShpBytes(bytes, bytes, templateOf(0)), 0);
        EXPECT_EQ(set.readDbfBytes(bytes), 0);
        EXPECT_TRUE(set.elements.empty());
    }
}

TEST(ShapeSet, TheInsideTestAgreesWithShapely)
{
    // The script prints the word "outline" with the corner points, then lines of a word, x, y and
    // the expected answer.
    std::stringstream in(run(std::string(ORV_PYTHON) + " " + peer("inside.py")));
    std::string kind, coords;
    in >> kind >> coords;
    // If the script did not run, the word stays empty and the test stops here, before the split
    // and stod calls.
    ASSERT_EQ(kind, "outline") << "python3-shapely answered";
    std::vector<ShapeVertex> outline;
    for (const std::string& c : split(coords, ';')) {
        ShapeVertex v;
        // The outline gives x and y alone, in flat metres.
        v.coord = WCoord(std::stod(split(c, ':')[0]), std::stod(split(c, ':')[1]), 0, 0);
        outline.push_back(v);
    }
    int points = 0, inside = 0;
    double x, y;
    int want;
    // The loop ends at the end of the output or at the first line it cannot read; the count of 200
    // below tells the two apart.
    while (in >> kind >> x >> y >> want) {
        EXPECT_EQ(pointInPolygon(outline, x, y), want) << x << " " << y;
        ++points;
        // The answer is 1 for inside and 0 for outside, so the sum counts the points inside.
        inside += want;
    }
    EXPECT_EQ(points, 200);
    // Between 41 and 159 of the 200 points must lie inside, so a test function with one fixed
    // answer could not pass.
    EXPECT_GT(inside, 40) << "both answers occur";
    EXPECT_LT(inside, 160);
}
