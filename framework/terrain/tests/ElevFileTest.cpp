// The elevation file: the round trip of the current version, hand-made files of every
// version band, where files are looked for and written, and damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "foundation/InstallFolders.h"
#include "terrain/ElevLayer.h"

using namespace terraintest;

namespace {

// The stored form as a string, without going through a path. Comparing two of these compares
// everything a file carries.
std::string bytesOf(ElevLayer& layer)
{
    return writeToString([&](FILE* f) { layer.writeElevTo(f); });
}

// Reads from a buffer of exactly the bytes given, so that a read past them is caught.
int readBytes(ElevLayer& layer, const std::string& bytes, const char* name = "mem.elev")
{
    std::vector<unsigned char> copy(bytes.begin(), bytes.end());
    // The name does not lead to a file here; the damaged-file test looks for it in the printed
    // message.
    return layer.readElevBytes(copy.data(), copy.size(), name);
}

// Grids of three sizes away from the flat origin, one hidden, with the heights and
// shades a file must carry.
void fillLayer(ElevLayer& layer)
{
    ASSERT_EQ(layer.addGeneratedGrid(WCoord(100000, 200000, 0, 0), WCoord(101600, 201600, 0, 0), 100), 1);
    ElevGrid& shades = *layer.grids.items[0];
    ASSERT_EQ(shades.cells.rows, 16);
    // The 256 cells run through each shade from 0 to 255 once, with heights from -128 to 127. Cell
    // (7, 3) has number 7 * 16 + 3 = 115, so its height is -13.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            shades.cells.table[i][j] =
                ElevCell{static_cast<std::int16_t>(i * 16 + j - 128), static_cast<std::uint8_t>(i * 16 + j), 0};
    // These heights strain the stored form, which adds 10000 in 16 bits. For -32767 the sum is
    // -22767, stored as 42769; taking 10000 off again leaves 32769, which is -32767 in signed 16
    // bits.
    const std::int16_t heights[] = {-32767, -400, 0, 30000};
    ASSERT_EQ(layer.addGeneratedGrid(WCoord(-300000, 50000, 0, 0), WCoord(-299000, 50250, 0, 0), 250), 1);
    ElevGrid& extremes = *layer.grids.items[1];
    ASSERT_EQ(extremes.cells.rows, 4);
    ASSERT_EQ(extremes.cells.columns, 1);
    for (int i = 0; i < 4; ++i)
        extremes.cells.table[i][0].height = heights[i];
    // The third grid carries the values that differ from a new grid's: the hidden flag, a name
    // with a space in it and a spare number.
    ASSERT_EQ(layer.addGeneratedGrid(WCoord(500000, -700000, 0, 0), WCoord(500030, -699990, 0, 0), 10), 1);
    layer.grids.items[2]->hidden = 1;
    layer.grids.items[2]->setName("hidden one");
    layer.grids.items[2]->spareA = 2.5f;
    // The cells were written directly, so each grid's lowest and highest height are worked out
    // here, before the layer is saved.
    for (int g = 0; g < layer.grids.count; ++g)
        layer.grids.items[g]->updateHeightRange();
}

// Compares height and colour field by field, with the stop's index in any failure. The lists'
// change counters and capacities are left out, as they need not match after a file has been read.
void expectSameStops(const DArray<ElevColourStop>& got, const DArray<ElevColourStop>& want)
{
    ASSERT_EQ(got.count, want.count);
    for (int i = 0; i < got.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.items[i]->height, want.items[i]->height);
        EXPECT_EQ(got.items[i]->red, want.items[i]->red);
        EXPECT_EQ(got.items[i]->green, want.items[i]->green);
        EXPECT_EQ(got.items[i]->blue, want.items[i]->blue);
    }
}

// One cell to look at, by row and column. The wanted values are plain ints, wider than the cell's
// own fields, so a wrong number cannot wrap round into a match.
struct CellWant {
    int i, j;
    int height;
    int shade;
    int spare;
};

void expectCells(const ElevGrid& grid, const std::vector<CellWant>& cells)
{
    for (const CellWant& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.i << ", " << c.j);
        // Fatal checks, because the next step indexes the table, and a grid read with the wrong
        // size would otherwise be read out of bounds.
        ASSERT_LT(c.i, grid.cells.rows);
        ASSERT_LT(c.j, grid.cells.columns);
        const ElevCell& cell = grid.cells.table[c.i][c.j];
        EXPECT_EQ(cell.height, c.height);
        EXPECT_EQ(cell.shade, c.shade);
        EXPECT_EQ(cell.spare, c.spare);
    }
}

// The corner must be in flat coordinates, type 0. The small tolerance allows for rounding when
// coordinates are converted or pass through the file.
void expectCorner(const WCoord& got, double x, double y)
{
    EXPECT_EQ(got.ctype, 0);
    EXPECT_NEAR(got.x, x, 1e-6);
    EXPECT_NEAR(got.y, y, 1e-6);
}

// The stored form of a good file with one 2 x 3 grid, and where its samples begin.
std::string goodFile(std::size_t* samplesAt = nullptr)
{
    ElevLayer layer;
    layer.addGeneratedGrid(WCoord(100000, 200000, 0, 0), WCoord(100200, 200300, 0, 0), 100);
    std::string bytes = bytesOf(layer);
    // Counted back from the end: the file closes with 6 samples of 4 bytes each and a 4 byte end
    // line, so the samples begin 28 bytes before the end.
    if (samplesAt)
        *samplesAt = bytes.size() - 2 * 3 * 4 - 4;
    return bytes;
}

}  // namespace

// The second file is written from the layer that was read back. Equal bytes therefore also cover
// fields that have no check of their own.
TEST(ElevFile, ALayerWritesReadsAndWritesTheSameBytes)
{
    ElevLayer layer;
    fillLayer(layer);
    TempDir dir;
    const std::string path = (dir.path / "round.elev").string();
    ASSERT_EQ(layer.writeElev(path.c_str()), 3);
    const std::string first = slurp(path);
    // Heights are stored with 10000 added, in 16 bits: -400 as 9600, 30000 as 40000.
    EXPECT_NE(first.find(std::string("\x80\x25\xff\x00", 4)), std::string::npos);
    // The low byte comes first: 40000 is 0x9C40, written as 40 9C, then shade 255 and spare 0. The
    // length of 4 is given because the text ends in a zero byte, which a plain C string would
    // lose.
    EXPECT_NE(first.find(std::string("\x40\x9c\xff\x00", 4)), std::string::npos);

    ElevLayer back;
    ASSERT_EQ(back.importFile(path.c_str()), 3);
    ASSERT_EQ(back.grids.count, 3);
    EXPECT_EQ(back.grids.items[2]->hidden, 1);
    EXPECT_STREQ(back.grids.items[2]->name, "hidden one");
    EXPECT_FLOAT_EQ(back.grids.items[2]->spareA, 2.5f);
    expectCells(*back.grids.items[1],
                {{0, 0, -32767, 255, 0}, {1, 0, -400, 255, 0}, {2, 0, 0, 255, 0}, {3, 0, 30000, 255, 0}});
    // The first and last cells and one in between fix the order of rows and columns; swapped
    // indices would give (7, 3) the value of number 55 instead of 115.
    expectCells(*back.grids.items[0], {{0, 0, -128, 0, 0}, {15, 15, 127, 255, 0}, {7, 3, -13, 115, 0}});
    // Reading works out the height range itself; nothing here calls updateHeightRange.
    EXPECT_FLOAT_EQ(back.grids.items[1]->minHeight, -32767);
    EXPECT_FLOAT_EQ(back.grids.items[1]->maxHeight, 30000);
    // Both default palettes come back stop for stop, the 0 stop of each included.
    ElevLayer defaults;
    expectSameStops(back.waterPalette.stops(), defaults.waterPalette.stops());
    expectSameStops(back.landPalette.stops(), defaults.landPalette.stops());

    const std::string again = (dir.path / "again.elev").string();
    ASSERT_EQ(back.writeElev(again.c_str()), 3);
    EXPECT_EQ(slurp(again), first);
}

TEST(ElevFile, EditedGridsComeBackAsSavedFromTheFirstSaveOn)
{
    // Each case builds a single grid, and the shared loop saves it, reads it and saves it again.
    struct Case {
        const char* name;
        std::function<void(ElevLayer&)> make;
    };
    const std::vector<Case> cases = {
        {"a spike removed",
         [](ElevLayer& l) {
             // 300 x 100 metres at a spacing of 100 give three rows and one column, a profile with
             // one peak in the middle.
             l.addGeneratedGrid(WCoord(100000, 200000, 0, 0), WCoord(100300, 200100, 0, 0), 100);
             ElevGrid& g = *l.grids.items[0];
             g.cells.table[0][0].height = 100;
             g.cells.table[1][0].height = 900;  // the peak between two posts of 100
             g.cells.table[2][0].height = 101;
             g.updateHeightRange();
             g.removeSpikes(5);
             // The peak takes the height of a neighbour, and the highest height drops to 101 with
             // no further call, so removing spikes refreshes the range.
             ASSERT_EQ(g.cells.table[1][0].height, 100);
             EXPECT_FLOAT_EQ(g.maxHeight, 101);
         }},
        {"a corner moved off the origin",
         [](ElevLayer& l) {
             // Corner 2 of this grid lies at (0, 0) and keeps its place when the grid moves.
             l.addGeneratedGrid(WCoord(-1000, 0, 0, 0), WCoord(0, 1000, 0, 0), 250);
             l.grids.items[0]->moveBy(5000, 5000);
         }},
        {"a flat grid near the origin",
         [](ElevLayer& l) { l.addGeneratedGrid(WCoord(10, 20, 0, 0), WCoord(80, 170, 0, 0), 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElevLayer layer;
        c.make(layer);
        // Copies taken before the save, so that the comparison does not rest on the layer after it
        // has been written.
        const WCoord corners[] = {layer.grids.items[0]->corners[0], layer.grids.items[0]->corners[2]};
        TempDir dir;
        const std::string first = (dir.path / "first.elev").string();
        ASSERT_EQ(layer.writeElev(first.c_str()), 1);
        ElevLayer back;
        ASSERT_EQ(back.importFile(first.c_str()), 1);
        ASSERT_EQ(back.grids.count, 1);
        expectCorner(back.grids.items[0]->corners[0], corners[0].x, corners[0].y);
        expectCorner(back.grids.items[0]->corners[2], corners[1].x, corners[1].y);
        const std::string second = (dir.path / "second.elev").string();
        ASSERT_EQ(back.writeElev(second.c_str()), 1);
        // Reading must not alter anything that gets written, so the second save equals the first
        // byte for byte.
        EXPECT_EQ(slurp(second), slurp(first));
    }
    // Files of 105 and before read as they always did: a corner at (0, 0) is derived and
    // flat corners this close to the origin are degrees.
    ElevLayer layer;
    layer.addGeneratedGrid(WCoord(-1000, 0, 0, 0), WCoord(0, 1000, 0, 0), 250);
    layer.grids.items[0]->moveBy(5000, 5000);
    std::string old = bytesOf(layer);
    // Only the version in the first line is changed, so the same content goes through the older
    // reading rules.
    old.replace(old.find("\t106\n"), 5, "\t105\n");
    ElevLayer back;
    ASSERT_EQ(readBytes(back, old), 1);
    // The corner stored as (0, 0) counts as not given. It takes x from corner 1, which moved from
    // (0, 1000) to (5000, 6000), and y from corner 0, which moved from (-1000, 0) to (4000, 5000).
    expectCorner(back.grids.items[0]->corners[2], 5000, 5000);
    ElevLayer near;
    near.addGeneratedGrid(WCoord(10, 20, 0, 0), WCoord(80, 170, 0, 0), 10);
    old = bytesOf(near);
    old.replace(old.find("\t106\n"), 5, "\t105\n");
    ASSERT_EQ(readBytes(back, old), 1);
    // Type 2 is degrees and type 0 flat coordinates. The old rule takes the stored 10 and 20 for
    // degrees and converts them.
    const WCoord degrees = WCoord(10, 20, 0, 2).convertedTo(0);
    expectCorner(back.grids.items[0]->corners[0], degrees.x, degrees.y);
}

TEST(ElevFile, AnEmptyLayerWritesItsHeaderStopsAndCornersOnly)
{
    ElevLayer layer;
    TempDir dir;
    const std::string path = (dir.path / "empty.elev").string();
    // The result is the number of grids written, so 0 is right here even though the file is made.
    // The comparison of the content below is what shows that the writing worked.
    ASSERT_EQ(layer.writeElev(path.c_str()), 0);
    // The first line holds the number of stops, 5 for water and 13 for land, and the version.
    std::string want = "18\t106\n";
    for (const auto& s : kDefaultWaterStops)
        want += std::to_string(s.height) + "\t" + std::to_string(s.red) + "\t" + std::to_string(s.green) + "\t" +
                std::to_string(s.blue) + "\n";
    for (const auto& s : kDefaultLandStops)
        want += std::to_string(s.height) + "\t" + std::to_string(s.red) + "\t" + std::to_string(s.green) + "\t" +
                std::to_string(s.blue) + "\n";
    want += "0\n";
    // The corners are written by their own function, so this test does not fix the text form of a
    // coordinate.
    want += writeToString([&](FILE* f) {
        layer.minCorner.write(f);
        layer.maxCorner.write(f);
    });
    const std::string got = slurp(path);
    EXPECT_EQ(got, want);

    ElevLayer back;
    // The reading layer starts out different, with no land stops and one grid, so the checks show
    // that the file replaced both.
    back.landPalette.stops().clear();
    back.addGeneratedGrid(WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 1);
    // An empty file and a failed read both return 0. The grid count and the stops checked next
    // tell the two apart, because a failed read leaves the layer as it was.
    EXPECT_EQ(readBytes(back, got), 0);
    EXPECT_EQ(back.grids.count, 0) << "the file's content replaces the layer's";
    expectSameStops(back.landPalette.stops(), layer.landPalette.stops());
    expectSameStops(back.waterPalette.stops(), layer.waterPalette.stops());
}

// Each fixture holds one grid, and its check looks at what its version stores. Cells without a
// shade of their own are expected with shade 255 and spare 0.
TEST(ElevFile, HandMadeFilesOfEveryVersion)
{
    struct Case {
        const char* file;
        std::function<void(const ElevLayer&)> check;
    };
    const std::vector<Case> cases = {
        {"elev_105.elev",
         [](const ElevLayer& l) {
             const ElevGrid& g = *l.grids.items[0];
             expectCells(g, {{0, 0, -10, 200, 7}, {0, 1, -400, 255, 0}, {1, 0, 0, 0, 0}, {1, 1, 100, 128, 0}});
             EXPECT_STREQ(g.name, "v105 grid");
             EXPECT_FLOAT_EQ(g.spareA, 1.5f);
             EXPECT_FLOAT_EQ(g.spareB, -2.25f);
             EXPECT_EQ(g.latSpacing, 300);
             expectCorner(g.corners[1], 100300, 200300);
             expectCorner(g.corners[2], 100300, 200000);
             EXPECT_FLOAT_EQ(g.minHeight, -400);
             // Stops of height 0 and below are water until the first 0 stop.
             ASSERT_EQ(l.waterPalette.stops().count, 2);
             ASSERT_EQ(l.landPalette.stops().count, 2);
             EXPECT_EQ(l.waterPalette.stops().items[1]->height, 0);
             EXPECT_EQ(l.landPalette.stops().items[0]->height, 0);
             EXPECT_EQ(l.landPalette.stops().items[1]->green, 154);
         }},
        {"elev_102.elev",
         [](const ElevLayer& l) {
             expectCells(*l.grids.items[0], {{0, 0, -2767, 255, 0}, {0, 1, 30000, 255, 0}, {0, 2, -5, 255, 0}});
         }},
        {"elev_103.elev",
         [](const ElevLayer& l) {
             const ElevGrid& g = *l.grids.items[0];
             expectCells(g, {{0, 0, 5, 17, 3}, {1, 0, -7, 255, 0}});
             EXPECT_EQ(g.hidden, 1);
             EXPECT_EQ(g.lonSpacing, 30);
             // Corners 2 and 3 combine the first two: 2 has the higher x and the lower y, and 3
             // the lower x and the higher y.
             expectCorner(g.corners[2], 100300, 200000);
             expectCorner(g.corners[3], 100000, 200300);
         }},
        {"elev_noversion.elev",
         [](const ElevLayer& l) {
             expectCells(*l.grids.items[0],
                         {{0, 0, 1, 255, 0}, {0, 1, 1, 255, 0}, {0, 2, -3, 255, 0}, {0, 3, 4464, 255, 0}});
             EXPECT_EQ(l.waterPalette.stops().count, 1);
         }},
        {"elev_degrees.elev",
         [](const ElevLayer& l) {
             const ElevGrid& g = *l.grids.items[0];
             // The fixture gives its corners in degrees, and the layer holds them flat. Corners 2
             // and 3 are put together from the converted values of the other two, not converted
             // from degrees themselves.
             const WCoord sw = WCoord(45.5, 6.25, 0, 2).convertedTo(0);
             const WCoord ne = WCoord(46.5, 7.25, 0, 2).convertedTo(0);
             expectCorner(g.corners[0], sw.x, sw.y);
             expectCorner(g.corners[1], ne.x, ne.y);
             expectCorner(g.corners[2], ne.x, sw.y);
             expectCorner(g.corners[3], sw.x, ne.y);
             expectCells(g, {{0, 0, 321, 255, 0}});
             EXPECT_NEAR(l.minCorner.convertedTo(2).x, 45.5, 1e-5);
         }},
        {"elev_crlf.elev",
         [](const ElevLayer& l) {
             const ElevGrid& g = *l.grids.items[0];
             // The first cell's bytes 0A 20 make 0x200A = 8202, less 10000 a height of -1798,
             // followed by shade 13 and spare 9. These are all whitespace codes, so a reader that
             // skipped blanks after the header would swallow part of the sample block.
             EXPECT_STREQ(g.name, "crlf");
             // The block starts right after the line feed: its bytes 0A 20 0D 09 are a cell.
             expectCells(g, {{0, 0, 0x200A - 10000, 0x0D, 0x09}, {1, 0, 0x0A20 - 10000, 0x20, 0x20}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ElevLayer layer;
        ASSERT_EQ(layer.importFile(fixturePath(c.file).c_str()), 1);
        // Checked before the case's own function runs, as each of them uses the first grid without
        // looking.
        ASSERT_EQ(layer.grids.count, 1);
        EXPECT_EQ(layer.grids.items[0]->selected, 1);
        c.check(layer);
    }
}

TEST(ElevFile, WherePathsLeadWhenWritingAndReading)
{
    TempDir dir;
    ElevLayer layer;
    layer.addGeneratedGrid(WCoord(100000, 200000, 0, 0), WCoord(100200, 200200, 0, 0), 100);
    std::filesystem::create_directories(dir.path / "a");
    // A path without the extension: .elev is appended, and the layer then remembers the completed
    // path.
    const std::string bare = (dir.path / "a" / "b").string();
    EXPECT_EQ(layer.writeElev(bare.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(bare + ".elev"));
    EXPECT_EQ(std::string(layer.filePath), bare + ".elev");
    const std::string inside = (dir.path / "a" / "x.elev.bak").string();
    EXPECT_EQ(layer.writeElev(inside.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(inside)) << "\".elev\" anywhere in the path is enough";
    EXPECT_EQ(layer.writeElev((dir.path / "none" / "c.elev").string().c_str()), 0) << "no such folder";
    // The failed write leaves the path of the last successful one in place.
    EXPECT_EQ(std::string(layer.filePath), inside);
    // A completed path that does not fit is refused, never cut.
    const std::string longPath = (dir.path / std::string(250, 'p')).string();
    // The refusal is reported with the whole completed path, so the user sees which name was too
    // long.
    const std::string out = printedBy([&] { EXPECT_EQ(layer.writeElev(longPath.c_str()), 0); });
    EXPECT_NE(out.find(longPath + ".elev"), std::string::npos) << out;
    EXPECT_EQ(std::string(layer.filePath), inside);

    // A missing file is looked for in the data folder's Elev folder, then here.
    std::filesystem::create_directories(dir.path / "data" / "Elev");
    std::filesystem::create_directories(dir.path / "here");
    std::filesystem::copy_file(inside, dir.path / "data" / "Elev" / "stored.elev");
    std::filesystem::copy_file(inside, dir.path / "here" / "local.elev");
    // The folders are cached, so a changed environment variable counts only once the caches have
    // been released. The same is done after the variable has been removed.
    setenv("ORVIST_DATA", (dir.path / "data").c_str(), 1);
    releaseFolderCaches();
    // Kept so that the working folder can be put back. It belongs to the whole process, so other
    // tests would feel the change.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path / "here");
    struct Case {
        std::string path;
        int result;
        std::string filePath;  // afterwards
    };
    // The second case is found by its bare name in the Elev folder, the third in the working
    // folder, after the part up to the last backslash has been dropped. The fourth is in neither
    // place.
    const std::vector<Case> cases = {
        {inside, 1, inside},
        {"/elsewhere/stored.elev", 1, "/kept.elev"},
        {"C:\\Data\\local.elev", 1, "/kept.elev"},
        {"/elsewhere/missing.elev", 0, "/kept.elev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ElevLayer reader;
        // A known path set beforehand shows whether the read replaced it.
        std::snprintf(reader.filePath, sizeof reader.filePath, "%s", "/kept.elev");
        EXPECT_EQ(reader.readElev(c.path.c_str()), c.result);
        // The stored file has one grid and the reader starts with none, so the count equals the
        // result on success and on failure.
        EXPECT_EQ(reader.grids.count, c.result);
        EXPECT_EQ(std::string(reader.filePath), c.filePath) << "only a file found at the path itself";
    }
    // Undone while the temporary folder still exists, since the working folder lies inside it. The
    // checks above are all non-fatal, so a failure cannot skip this restoring.
    std::filesystem::current_path(before);
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();
}

TEST(ElevFile, ADamagedFileIsNamedAndChangesNothing)
{
    std::size_t samplesAt = 0;
    const std::string good = goodFile(&samplesAt);
    // Makes a damaged copy of the good file by changing the first place where the text occurs. If
    // the text is not there, the expectation names it, and replace then throws because the
    // position is out of range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first cut falls 10 bytes into the samples, halfway through the third one. The 2000 x
    // 3000 grid would need 24 million bytes where 24 remain, so the size has to be compared with
    // what is left before anything is read.
    const std::vector<Case> cases = {
        {"cut inside a sample block", good.substr(0, samplesAt + 10)},
        {"rows x columns beyond the bytes left", replaced("0\t2\t3\t300\t300\n", "0\t2000\t3000\t300\t300\n")},
        {"a grid count of 10^9", replaced("\n1\n", "\n1000000000\n")},
        {"cut inside the stops", good.substr(0, 40)},
        {"a stop that does not scan", replaced("-500\t", "x500\t")},
        {"no first line", ""},
        {"a grid header that does not scan", replaced("0\t2\t3\t300\t300\n", "0\t2\tz\t300\t300\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElevLayer layer;
        fillLayer(layer);
        // With one stop missing the palette is no longer the default, so a failed read that reset
        // the palettes would show in the comparison.
        layer.landPalette.stops().removeAt(3);
        std::snprintf(layer.filePath, sizeof layer.filePath, "%s", "/kept.elev");
        const std::string before = bytesOf(layer);
        // Begins at -1, a value the read is not expected to give, so the check on 0 proves that
        // the call ran and returned.
        int result = -1;
        const std::string out = printedBy([&] { result = readBytes(layer, c.bytes, "/x/damaged.elev"); });
        EXPECT_EQ(result, 0);
        EXPECT_NE(out.find("/x/damaged.elev"), std::string::npos) << out;
        EXPECT_EQ(bytesOf(layer), before) << "grids, palettes and bounds as they were";
        EXPECT_STREQ(layer.filePath, "/kept.elev");
    }

    // The end line of the last block may be missing; every other cut is damage, and no
    // cut reads past the bytes.
    ElevLayer layer;
    // Takes off just the 4 bytes of the end line, so the samples are still complete.
    EXPECT_EQ(readBytes(layer, good.substr(0, good.size() - 4)), 1);
    EXPECT_EQ(layer.grids.count, 1);
    // Runs over each length shorter than the one just accepted, from an empty file to one that
    // lacks the last byte of the samples.
    for (std::size_t n = 0; n + 4 < good.size(); ++n) {
        ElevLayer cut;
        int result = -1;
        // The wrapper takes in the message printed for each cut, which is of no interest here.
        printedBy([&] { result = readBytes(cut, good.substr(0, n)); });
        ASSERT_EQ(result, 0) << "cut at " << n;
    }
}

TEST(ElevFile, ANameLongerThanTheFieldIsCut)
{
    std::string bytes = goodFile();
    const std::string longName(200, 'n');
    // The name a generated grid gets is swapped for one of 200 letters. Reading keeps 83 of them
    // and goes on correctly with the rest of the file.
    bytes.replace(bytes.find("generated"), 9, longName);
    ElevLayer layer;
    ASSERT_EQ(readBytes(layer, bytes), 1);
    EXPECT_EQ(std::string(layer.grids.items[0]->name), std::string(83, 'n'));
}

TEST(ElevFile, AGridIsWrittenAsTheTableItHas)
{
    ElevLayer layer;
    auto* bare = new ElevGrid(nullptr, &layer);
    // The grid claims 5000 rows but has no cells. Writing that number would promise samples that
    // do not follow, so the grid is written with zeros for its sizes.
    bare->rows = 5000;  // its table could not be made
    bare->columns = 3;
    layer.grids.add(bare);
    auto* flat = new ElevGrid(nullptr, &layer);
    // Here the row count is kept in the file although there is nothing to store, and it comes back
    // as 4 with no cells.
    flat->rows = 4;  // no columns: an empty grid that still counts
    layer.grids.add(flat);
    const std::string bytes = bytesOf(layer);
    EXPECT_NE(bytes.find("0\t0\t0\t0\t0\n"), std::string::npos);
    ElevLayer back;
    // Both grids count towards the result, although neither has a single sample.
    ASSERT_EQ(readBytes(back, bytes), 2);
    EXPECT_EQ(back.grids.items[0]->rows, 0);
    EXPECT_EQ(back.grids.items[1]->rows, 4);
    EXPECT_EQ(back.grids.items[1]->hasCells(), 0);
    EXPECT_EQ(bytesOf(back), bytes);
}
