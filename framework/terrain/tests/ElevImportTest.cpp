// The foreign elevation formats: DTED cells and USGS DEM files written by GDAL from one
// synthetic grid and read back through the layer's import, each height held against
// GDAL's own reading of the same file; hand-made and patched files for the fields,
// the damaged forms and the messages; the SRTM height and ASCII-grid imports and the
// conversion of their sample tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "terrain/AscGrid.h"
#include "terrain/DemReader.h"
#include "terrain/DtedHeader.h"
#include "terrain/ElevLayer.h"
#include "terrain/ElevPointSet.h"
#include "terrain/HgtGrid.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// The synthetic heights, post i from the west and j from the north.
int synthetic(int i, int j) { return (7 * i + 3 * j) % 500 - 100; }

// An ASCII grid of n x n posts whose south-west post stands at (west, south).
std::string syntheticGrid(int n, double west, double south, double spacing)
{
    // Fifteen decimals, so a DEM's east and north edges come out a hair short of their
    // posts (21719.99999995 for 21720 seconds) as GDAL writes them.
    std::ostringstream out;
    out << std::fixed << std::setprecision(15);
    // The corner is given as the centre of the south-west post and not as the edge of its cell, so
    // no half spacing enters the coordinates.
    out << "ncols " << n << "\nnrows " << n << "\nxllcenter " << west << "\nyllcenter " << south << "\ncellsize "
        << spacing << "\n";
    // The rows of an ASCII grid run from north to south, which is why synthetic counts j from the
    // north.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            out << (i ? " " : "") << synthetic(i, j);
        out << "\n";
    }
    return out.str();
}

// One file to be made and what the import should make of it. posts is the count along each side;
// west, south and spacing are in the units of srs, degrees for EPSG:4326 and metres for
// EPSG:32632. gridName is the name expected on the imported grid.
struct PeerFile {
    const char* file;
    const char* format;  // GDAL's driver
    int posts;
    double west, south, spacing;
    const char* srs;
    const char* gridName;
};

// Writes the synthetic grid as ASCII beside the target, has GDAL translate it into the wanted
// format and returns the path of the result. The ASCII file has to exist before the command runs.
std::string makePeerFile(const TempDir& dir, const PeerFile& f)
{
    const std::string source = (dir.path / (std::string(f.file) + ".asc")).string();
    const std::string target = (dir.path / f.file).string();
    spill(source, syntheticGrid(f.posts, f.west, f.south, f.spacing));
    peer(std::string("gdal_translate -q -of ") + f.format + " -a_srs " + f.srs + " '" + source + "' '" + target + "'");
    return target;
}

// 121 posts have 120 spacings between them, so at 1/120 degree the cell spans exactly one degree.
const PeerFile kDted45{"n45_e6.dt0", "DTED", 121, 6, 45, 1.0 / 120, "EPSG:4326", "n45_e6.dt0"};
// 41 posts 3 seconds apart span 120 seconds, which puts the east edge at 6 * 3600 + 120 = 21720
// seconds.
const PeerFile kDem45{"n45e6.dem", "USGSDEM", 41, 6, 45, 3.0 / 3600, "EPSG:4326", "n45e6"};

// The heights a fraction of a spacing north-east of the first span x span posts, by us
// and by GDAL.
struct Heights {
    // Both lists run west to east within a row and then northward, so the place k rows up and i
    // posts east is entry k * span + i.
    std::vector<int> ours, peers;
};

// Asks for span x span places, each lying quarter of a spacing east and north of a post. Our
// heights come from the terrain one by one; GDAL's come from a single run over a list of the same
// places.
Heights heightsNearPosts(TerrainRep& terrain, const std::string& file, const PeerFile& f, double quarter, int span)
{
    const bool utm = std::strcmp(f.srs, "EPSG:32632") == 0;
    std::ostringstream points;
    points.precision(12);
    Heights h;
    for (int k = 0; k < span; ++k) {
        for (int i = 0; i < span; ++i) {
            const double x = f.west + (i + quarter) * f.spacing;
            const double y = f.south + (k + quarter) * f.spacing;
            // GDAL's list takes x before y, while a geodetic WCoord takes the latitude first, so
            // the two are swapped between this line and the next.
            points << x << " " << y << "\n";
            WCoord p(y, x, 0, 2);
            // For a UTM file x and y are metres, so the point made from them as degrees is
            // replaced by the real place and then converted to degrees.
            if (utm) {
                p.setUtm(x, y, 32, 'N');
                p.convertTo(2);
            }
            h.ours.push_back(static_cast<int>(terrain.getAltitude(p)));
        }
    }
    const std::string list = file + ".points";
    spill(list, points.str());
    std::istringstream values(peer("gdallocationinfo -valonly -geoloc '" + file + "' < '" + list + "'"));
    // The values are matched to the points by order alone. A point without a number would shift
    // all later ones, so callers compare the sizes of the two lists before pairing them.
    for (int v; values >> v;)
        h.peers.push_back(v);
    return h;
}

// A DTED cell made by hand: the header fields the reader takes, then the profiles.
std::string dtedCell(const char* lon, const char* lat, int columns, int rows, const std::vector<std::uint8_t>& posts,
                     const char* intervals = "03000300")
{
    // Fields that aren't filled in below stay blank, and the fixed size keeps the offsets of the
    // others right.
    std::string bytes(kDtedHeaderSize, ' ');
    bytes.replace(0, 4, "UHL1");
    bytes.replace(kDtedLonOrigin, 8, lon);
    bytes.replace(kDtedLatOrigin, 8, lat);
    bytes.replace(kDtedLonInterval, 8, intervals);
    // Eight digits and the terminator; counts up to 9999 fit. The posts per profile come first,
    // then the number of profiles.
    char counts[9];
    std::snprintf(counts, sizeof counts, "%04d%04d", columns, rows);
    bytes.replace(kDtedLatLines, 8, counts);
    std::size_t p = 0;
    // Each profile is one row of the grid, a line of posts from south to north, and the profiles
    // follow each other from west to east.
    for (int i = 0; i < rows; ++i) {
        // The record's head and tail are filled with bytes other than zero, so a reader that is
        // off by a few bytes gives wrong heights instead of plausible zeros.
        bytes += std::string(kDtedRecordHead, '\xAA');
        for (int j = 0; j < columns; ++j, p += 2) {
            // posts holds two bytes a post, high byte first, and p runs on from one profile to the
            // next. Posts past the end of the list become 0, so an empty list gives a flat cell.
            bytes += static_cast<char>(p < posts.size() ? posts[p] : 0);
            bytes += static_cast<char>(p + 1 < posts.size() ? posts[p + 1] : 0);
        }
        bytes += std::string(kDtedRecordTail, '\x55');
    }
    return bytes;
}

// Offsets in record A and record B of a DEM file.
constexpr std::size_t kPlanimetric = 156;  // element 4, 6 characters
constexpr std::size_t kZone = 162;
constexpr std::size_t kFirstProjection = 168;  // element 6, 24 characters each
constexpr std::size_t kElevationUnit = 534;
constexpr std::size_t kGroundCorners = 546;  // element 10, 24 characters each
constexpr std::size_t kResolutionX = 816;    // element 14, 12 characters each
// Record A fills the first 1024 bytes. A profile of 41 posts fits in one record, so profile n,
// counted from 1, starts at n * kRecord.
constexpr std::size_t kRecord = 1024;
constexpr std::size_t kColumnId = 6;  // in record B

// Works on its own copy and overwrites as many characters as the text has. A text as wide as its
// field leaves the rest of the file in place.
std::string patched(std::string bytes, std::size_t at, const std::string& text)
{
    bytes.replace(at, text.size(), text);
    return bytes;
}

// Reads a DEM from memory with no file name, and answers the reader's code, 0 for a good read.
int readDem(DemReader& reader, const std::string& bytes)
{
    return reader.readBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
}

class ElevImport : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay after dir: members are built in this order, so the folder exists when it is
    // entered, and destroyed in reverse, so this one goes before the folder does.
    InFolder here{dir.path};  // the DEM reader writes its log there
};

}  // namespace

TEST_F(ElevImport, EveryPeerFileGivesGdalsHeightsAQuarterSpacingNorthEastOfItsPosts)
{
    // The files cover both sides of the equator and of the prime meridian, and one grid in metres,
    // so a lost sign or a mixed-up unit shows.
    const std::vector<PeerFile> files = {
        kDted45,
        {"n35_w-120.dt0", "DTED", 121, -120, 35, 1.0 / 120, "EPSG:4326", "n35_w-120.dt0"},
        kDem45,
        {"n35w120.dem", "USGSDEM", 41, -120, 35, 3.0 / 3600, "EPSG:4326", "n35w120"},
        {"s34e151.dem", "USGSDEM", 41, 151, -34, 3.0 / 3600, "EPSG:4326", "s34e151"},
        {"utm32.dem", "USGSDEM", 41, 500000, 4980000, 30, "EPSG:32632", "utm32"},
    };
    for (const PeerFile& f : files) {
        SCOPED_TRACE(f.file);
        const std::string file = makePeerFile(dir, f);
        TerrainRep terrain;
        ASSERT_EQ(terrain.elev.importFile(file.c_str()), 1);
        ASSERT_EQ(terrain.elev.grids.count, 1);
        const ElevGrid& grid = *terrain.elev.grids.items[0];
        EXPECT_STREQ(grid.name, f.gridName);
        EXPECT_EQ(grid.rows, f.posts) << "every profile, the east one included";
        EXPECT_EQ(grid.columns, f.posts) << "every post, the north one included";
        EXPECT_EQ(grid.cells.rows, f.posts);
        EXPECT_EQ(grid.cells.columns, f.posts);

        // At a quarter of a spacing the nearest post and the post to the south-west are the same
        // one, so both readings must agree.
        const Heights near = heightsNearPosts(terrain, file, f, 0.25, f.posts);
        ASSERT_EQ(near.peers.size(), near.ours.size());
        // Counts all the posts that differ, but only the first three are reported one by one, so a
        // wrong file doesn't flood the output.
        int differing = 0;
        for (std::size_t n = 0; n < near.ours.size(); ++n)
            if (near.ours[n] != near.peers[n] && differing++ < 3)
                ADD_FAILURE() << "post " << n % f.posts << ", " << n / f.posts << ": " << near.ours[n] << " against "
                              << near.peers[n];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(near.ours[0], synthetic(0, f.posts - 1)) << "the south-west post";

        // Three quarters on, the cell is still the post to the south-west; GDAL takes the
        // nearest post there.
        const int span = f.posts - 1;
        // The last row and column are left out because GDAL's nearest post would lie beyond them.
        const Heights far = heightsNearPosts(terrain, file, f, 0.75, span);
        ASSERT_EQ(far.peers.size(), far.ours.size());
        for (int k = 0; k < span; k += 3) {
            for (int i = 0; i < span; i += 3) {
                // k counts from the south and synthetic from the north, hence posts - 1 - k. With
                // 41 posts and i = k = 3 our height is synthetic(3, 37) = 32, and GDAL's is
                // synthetic(4, 36) = 36.
                EXPECT_EQ(far.ours[k * span + i], synthetic(i, f.posts - 1 - k)) << i << ", " << k;
                EXPECT_EQ(far.peers[k * span + i], synthetic(i + 1, f.posts - 2 - k)) << i << ", " << k;
            }
        }
    }
}

TEST_F(ElevImport, DtedFieldsNamesAndPostValues)
{
    struct Case {
        const char* lon;
        const char* lat;
        const char* file;
        const char* name;
    };
    // The grid's name comes from the origin in the header and takes only the extension from the
    // file name. 33 degrees 30 minutes south becomes -33, cut toward zero, and lower-case
    // hemisphere letters are read as well.
    const std::vector<Case> cases = {
        {"0060000E", "0450000N", "cell.dt0", "n45_e6.dt0"},
        {"1200000W", "0350000N", "cell.dt0", "n35_w-120.dt0"},
        {"1510000e", "0333000s", "x/cell.dt1", "s-33_e151.dt1"},
        {"0000000E", "0000000N", "noext", "n0_e0"},
    };
    // Signed magnitude, the two's-complement fallback and the void.
    const std::vector<std::uint8_t> posts = {0x80, 0xC8, 0xFF, 0x38, 0x00, 0xC8, 0xFF, 0xFF};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = dtedCell(c.lon, c.lat, 2, 2, posts);
        ElevGrid grid(nullptr, nullptr);
        ASSERT_EQ(grid.readDtedBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), c.file), 1);
        EXPECT_STREQ(grid.name, c.name);
        ASSERT_EQ(grid.rows, 2);
        ASSERT_EQ(grid.columns, 2);
        // 0x80C8 is a sign bit with magnitude 200. 0xFF38 would be -32568 read that way, so it is
        // taken as two's complement, which is -200 again.
        EXPECT_EQ(grid.cells.table[0][0].height, -200);
        EXPECT_EQ(grid.cells.table[0][1].height, -200);
        EXPECT_EQ(grid.cells.table[1][0].height, 200);
        // 0xFFFF stays signed magnitude and gives -32767; the two's-complement fallback would turn
        // the void into -1.
        EXPECT_EQ(grid.cells.table[1][1].height, -32767);
        EXPECT_EQ(grid.cells.table[1][1].shade, 255);
        EXPECT_EQ(grid.latSpacing, 300);
        EXPECT_EQ(grid.lonSpacing, 300);
    }

    // A level 1 cell of 1201 x 1201 posts 3 seconds apart spans one degree each way.
    const std::string level1 = dtedCell("0060000E", "0450000N", 1201, 1201, {}, "00300030");
    ElevGrid cell(nullptr, nullptr);
    ASSERT_EQ(cell.readDtedBytes(reinterpret_cast<const unsigned char*>(level1.data()), level1.size(), "c.dt1"), 1);
    const WCoord sw = cell.corners[0].convertedTo(2), ne = cell.corners[1].convertedTo(2);
    EXPECT_NEAR(sw.x, 45, 1e-6);
    EXPECT_NEAR(sw.y, 6, 1e-6);
    EXPECT_NEAR(ne.x, 46, 1e-6);
    EXPECT_NEAR(ne.y, 7, 1e-6);
    EXPECT_DOUBLE_EQ(cell.corners[2].x, cell.corners[1].x);
    EXPECT_DOUBLE_EQ(cell.corners[2].y, cell.corners[0].y);

    // An extension too long for the name is cut to fit.
    const std::string longName = "cell." + std::string(120, 'x');
    ElevGrid cut(nullptr, nullptr);
    const std::string small = dtedCell("0060000E", "0450000N", 2, 2, posts);
    ASSERT_EQ(cut.readDtedBytes(reinterpret_cast<const unsigned char*>(small.data()), small.size(), longName.c_str()),
              1);
    // The origin and the dot take 7 characters and the extension would add 120; the name ends
    // after 83 and is still terminated.
    EXPECT_EQ(std::strlen(cut.name), 83u);
    EXPECT_EQ(std::string(cut.name).substr(0, 8), "n45_e6.x");
}

TEST_F(ElevImport, DamagedDtedFilesAddNoGrid)
{
    // Four profiles of three posts each, undamaged; most of the cases below are cuts or patches of
    // it.
    const std::string whole = dtedCell("0060000E", "0450000N", 3, 4, {});
    struct Case {
        const char* what;
        std::string bytes;
        const char* printed;
    };
    const std::vector<Case> cases = {
        {"header cut short", std::string(3000, ' '), "Error with "},
        {"data shorter than announced", whole.substr(0, whole.size() - 1), ""},
        {"no posts per profile", patched(whole, kDtedLatLines, "0000"), ""},
        {"a negative profile count", patched(whole, kDtedLonLines, "-001"), ""},
        {"empty", "", "Error with "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir.path / "bad.dt0").string();
        spill(path, c.bytes);
        ElevLayer layer;
        std::string printed = printedBy([&] { EXPECT_EQ(layer.importFile(path.c_str()), 0); });
        EXPECT_EQ(layer.grids.count, 0);
        // The field printed serves only as a switch here: any text in it calls for the full
        // message with the path, and an empty one for silence.
        if (*c.printed)
            EXPECT_EQ(printed, "Error with " + path + " file!\n");
        else
            EXPECT_EQ(printed, "");
    }
}

TEST_F(ElevImport, ACellIsImportedOnceUnderItsOwnNameAndAgainUnderAnyOther)
{
    const std::string own = makePeerFile(dir, kDted45);
    const std::string other = (dir.path / "cell.dt0").string();
    std::filesystem::copy_file(own, other);
    ElevLayer layer;
    EXPECT_EQ(layer.importFile(own.c_str()), 1);
    // The name of the file equals the name of the grid that is already there, so the second import
    // is refused.
    EXPECT_EQ(layer.importFile(own.c_str()), 0);
    EXPECT_EQ(layer.grids.count, 1);
    // The grid made from this copy is also called n45_e6.dt0, after its header. The file's own
    // name, cell.dt0, never matches a grid in the list, so it is taken each time.
    EXPECT_EQ(layer.importFile(other.c_str()), 1);
    EXPECT_EQ(layer.importFile(other.c_str()), 1);
    EXPECT_EQ(layer.grids.count, 3);
}

TEST_F(ElevImport, TheDemLogHoldsRecordAAndTheProfiles)
{
    const std::string file = makePeerFile(dir, kDem45);
    {
        // The inner block ends the layer's life before the log is read back, so nothing it might
        // still hold can be missing from the file.
        ElevLayer layer;
        ASSERT_EQ(layer.importFile(file.c_str()), 1);
    }
    EXPECT_EQ(slurp("n45e6.log"), slurp(fixturePath("dem_n45e6.log")));
}

TEST_F(ElevImport, DemFieldsReadFortranExponents)
{
    const std::string bytes = slurp(makePeerFile(dir, kDem45));
    // Each case overwrites one field with text of the field's full width and picks, through a
    // function, the member of the reader it should end up in.
    struct Case {
        const char* what;
        std::size_t at;
        std::string text;
        std::function<double(const DemReader&)> field;
        double expected;
    };
    // The C library's number parsing stops at a D, so 0.3D+01 would come out as 0.3. A resolution
    // such as 3.000000D+00 fills all its 12 characters, and the next one follows without a blank;
    // it must not be drawn into the first.
    const std::vector<Case> cases = {
        {"D+ exponent", kFirstProjection, "   0.300000000000000D+01", [](auto& r) { return r.projection[0]; }, 3.0},
        {"D- exponent", kFirstProjection, "   0.300000000000000D-01", [](auto& r) { return r.projection[0]; }, 0.03},
        {"lower-case d", kFirstProjection, "  -0.250000000000000d+02", [](auto& r) { return r.projection[0]; }, -25},
        {"E exponent", kFirstProjection, "   0.150000000000000E+01", [](auto& r) { return r.projection[0]; }, 1.5},
        {"12-character resolution as GDAL writes it", kResolutionX, "3.000000D+00",
         [](auto& r) { return r.resolution[0]; }, 3.0},
        {"the next resolution after it", kResolutionX, "3.000000D+00", [](auto& r) { return r.resolution[1]; }, 3.0},
        {"lower-case resolution", kResolutionX, "3.000000d+00", [](auto& r) { return r.resolution[0]; }, 3.0},
        {"z resolution", kResolutionX, "3.000000D+00", [](auto& r) { return r.resolution[2]; }, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemReader reader(nullptr);
        EXPECT_EQ(readDem(reader, patched(bytes, c.at, c.text)), 0);
        EXPECT_NEAR(c.field(reader), c.expected, 1e-9);
    }
    // The east edge of the fixture falls a hair short of its post, as GDAL writes it: the
    // counts must not lose the post to that.
    DemReader reader(nullptr);
    EXPECT_EQ(readDem(reader, bytes), 0);
    // The edge is in seconds and just under 21720. Cutting (edge - 21600) / 3 to a whole number
    // would give 39 instead of 40 spacings, and so 40 columns where there are 41.
    EXPECT_LT(reader.groundCorners[4], 21720);
    EXPECT_GT(reader.groundCorners[4], 21720 - 1e-6);
    EXPECT_EQ(reader.columnCount, 41);
    EXPECT_EQ(reader.rowCount, 41);
}

TEST_F(ElevImport, DamagedDemFilesAnswerTheirCodeAndAddNothing)
{
    const std::string bytes = slurp(makePeerFile(dir, kDem45));
    struct Case {
        const char* what;
        std::string bytes;
        int code;
        const char* printed;  // on standard output
        const char* errors;   // on the error stream
    };
    // Damage among the profiles answers -99 and a bad record A answers -2. The line counts are
    // whole profiles of 41 posts: 2 * 41 = 82 before the wrong id, and 20 * 41 = 820 when the file
    // stops after record A and 20 profiles. With 200 bytes of the next record left, 56 follow its
    // 144-byte head and hold nine heights of 6 characters.
    const std::vector<Case> cases = {
        {"profile ids 1, 2, 4", patched(bytes, 3 * kRecord + kColumnId, "     4"), -99, "",
         "\n  82 lines were written to the file. \n"},
        {"fewer profiles than counted", bytes.substr(0, 21 * kRecord), -99,
         "id1=     1 id2=    20 size1=    41 size2=     1\n",
         "\nshort read of -1 on column 21\n\n  820 lines were written to the file. \n"},
        {"a profile header cut short", bytes.substr(0, 21 * kRecord + 14), -99,
         "id1=     1 id2=    21 size1=    41 size2=     1\n", "\nshort read of 2 on column 21\n"},
        {"the file ends inside a profile", bytes.substr(0, 21 * kRecord + 200), -99, "",
         "\nshort read of 9 on column 21\n\n  820 lines were written to the file. \n"},
        {"record A cut short", bytes.substr(0, 900), -2, "", "Record A of the DEM file"},
        {"an empty file", "", -2, "", "Record A of the DEM file"},
        {"no number in record A", std::string(1024, 'x'), -2, "", "Record A of the DEM file"},
        {"planimetric system 2", patched(bytes, kPlanimetric, "     2"), -2, "",
         "Planimetric reference system 2 of the DEM file"},
        {"no resolution", patched(bytes, kResolutionX, "0.000000D+00"), -2, "", "hold no grid"},
        {"a north edge far beyond the file", patched(bytes, kGroundCorners + 5 * 24, "   0.900000000000000D+08"), -2,
         "", "hold no grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir.path / "bad.dem").string();
        spill(path, c.bytes);
        ElevLayer layer;
        // The layer starts with one grid, so that a count of 1 afterwards shows both that nothing
        // was added and that the old grid survived.
        giveElevGround(layer, WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), 5);
        ::testing::internal::CaptureStderr();
        const std::string printed = printedBy([&] { EXPECT_EQ(layer.importFile(path.c_str()), c.code); });
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(layer.grids.count, 1) << "nothing added, nothing lost";
        // Standard output has to match exactly, while the error stream only has to contain the
        // expected text.
        EXPECT_EQ(printed, c.printed);
        EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    }
    ElevLayer layer;
    // A file that can't be opened has a code of its own, apart from -2 for one that opens but has
    // an unusable record A.
    EXPECT_EQ(layer.importFile((dir.path / "none.dem").string().c_str()), -1);
}

TEST_F(ElevImport, DemUnitsAndZonesGiveMetresAndTheirPlace)
{
    const std::string bytes = slurp(makePeerFile(dir, kDem45));
    const std::string feet = (dir.path / "feet.dem").string();
    // Unit 1 stands for feet, and the import turns the heights into metres.
    spill(feet, patched(bytes, kElevationUnit, "     1"));
    ElevLayer layer;
    ASSERT_EQ(layer.importFile(feet.c_str()), 1);
    const ElevGrid& grid = *layer.grids.items[0];
    // The product is cut toward zero: the north-west post, -100 feet, is -30.48 m and becomes -30.
    // Table columns count from the south, hence 40 - j.
    for (int i = 0; i < 41; i += 5)
        for (int j = 0; j < 41; j += 4)
            EXPECT_EQ(grid.cells.table[i][j].height, static_cast<int>(synthetic(i, 40 - j) * 0.3048)) << i << ", " << j;

    // A zone of the southern hemisphere is written negative.
    const PeerFile utm{"utm.dem", "USGSDEM", 41, 500000, 4980000, 30, "EPSG:32632", "utm"};
    const std::string north = slurp(makePeerFile(dir, utm));
    const std::string south = (dir.path / "south.dem").string();
    spill(south, patched(north, kZone, "   -32"));
    ElevLayer both;
    ASSERT_EQ(both.importFile((dir.path / "utm.dem").string().c_str()), 1);
    ASSERT_EQ(both.importFile(south.c_str()), 1);
    for (int g = 0; g < 2; ++g) {
        WCoord expected;
        // The easting, the northing and the zone number are the same for both files; the sign of
        // the zone alone moves the grid to the other hemisphere.
        expected.setUtm(500000, 4980000, 32, g ? 'S' : 'N');
        expected.convertTo(2);
        const WCoord corner = both.grids.items[g]->corners[0].convertedTo(2);
        EXPECT_NEAR(corner.x, expected.x, 1e-6);
        EXPECT_NEAR(corner.y, expected.y, 1e-6);
    }
    // Southern northings count from 10000000 m at the equator, so 4980000 lies 5020000 m south of
    // it, at about 45 degrees.
    EXPECT_LT(both.grids.items[1]->corners[0].convertedTo(2).x, -44);
}

TEST_F(ElevImport, TheSmallCommittedDemsImport)
{
    for (const char* name : {"dem_3x3.dem", "dem_utm_3x3.dem"}) {
        SCOPED_TRACE(name);
        ElevLayer layer;
        ASSERT_EQ(layer.importFile(fixturePath(name).c_str()), 1);
        const ElevGrid& grid = *layer.grids.items[0];
        EXPECT_EQ(grid.rows, 3);
        EXPECT_EQ(grid.columns, 3);
        EXPECT_EQ(grid.cells.table[2][2].height, synthetic(2, 0)) << "the north-east post";
        const std::string bytes = slurp(fixturePath(name));
        ElevLayer same;
        // The same file read from memory without a name gives the same heights and a grid with an
        // empty name.
        EXPECT_EQ(same.importDemBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr), 1);
        EXPECT_STREQ(same.grids.items[0]->name, "");
        EXPECT_EQ(same.grids.items[0]->cells.table[2][2].height, synthetic(2, 0));
    }
}

TEST_F(ElevImport, SrtmHeightAndAsciiGridFilesLoadNothing)
{
    const std::string hgt = (dir.path / "N45E006.hgt").string();
    // The bounds reach half a post, 0.5 / 1200 = 0.000417 degrees, beyond the whole degrees,
    // because GDAL wants the outer edges of the cells and the posts stand at their centres.
    peer("gdal_create -q -of SRTMHGT -outsize 1201 1201 -a_srs EPSG:4326 -a_ullr 5.999583 46.000417 7.000417 "
         "44.999583 -burn 5 '" +
         hgt + "'");
    const std::string asc = (dir.path / "grid.asc").string();
    spill(asc, syntheticGrid(5, 6, 45, 0.1));
    peer("gdal_translate -q -of AAIGrid '" + asc + "' '" + (dir.path / "gdal.asc").string() + "'");
    for (const std::string& path : {hgt, asc, (dir.path / "gdal.asc").string(), std::string("/no/such/x.hgt")}) {
        SCOPED_TRACE(path);
        ElevLayer layer;
        EXPECT_EQ(layer.importFile(path.c_str()), 0);
        EXPECT_EQ(layer.grids.count, 0);
        HgtGrid h(nullptr);
        EXPECT_EQ(h.read(path.c_str()), -1);
        AscGrid a(nullptr);
        EXPECT_EQ(a.read(path.c_str(), 24, 'N'), -1);
    }
}

TEST_F(ElevImport, AFilledSampleTableBecomesAGrid)
{
    // Three samples a row west to east, two rows; two degrees of longitude, one of latitude.
    HgtGrid hgt(nullptr);
    hgt.samplesPerRow = 3;
    hgt.rowCount = 2;
    hgt.corners[0] = WCoord(45, 6, 0, 2);
    hgt.corners[1] = WCoord(46, 8, 0, 2);
    ASSERT_EQ(hgt.samples.alloc(2, 3), 1);
    // The heights become 16-bit whole numbers: 40000 is held at 32767 instead of wrapping to a
    // negative height, and -1.7 is cut to -1.
    const float heights[2][3] = {{-32768, 40000, -1.7f}, {12, 13, 14}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            hgt.samples.table[r][k] = ElevSample{0, 0, 0, 0, 45.0f + r, 6.0f + k, heights[r][k], 0, 0, 0};
    ElevLayer layer;
    ASSERT_EQ(layer.gridFromHgt(hgt, "/data/N45E006.hgt"), 1);
    ASSERT_EQ(layer.grids.count, 1);
    const ElevGrid& grid = *layer.grids.items[0];
    EXPECT_STREQ(grid.name, "N45E006");
    // The table is turned on its side: samples run west to east within a row, while grid rows run
    // west to east. Sample table[r][k] therefore lands in cell [k][r], and 2 x 3 samples give 3 x
    // 2 cells.
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.latSpacing, 2);
    EXPECT_EQ(grid.lonSpacing, 3);
    const int expected[3][2] = {{-32768, 12}, {32767, 13}, {-1, 14}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(grid.cells.table[i][j].height, expected[i][j]) << i << ", " << j;
    EXPECT_EQ(grid.corners[0].ctype, 0);
    EXPECT_NEAR(grid.corners[1].convertedTo(2).y, 8, 1e-9);
    EXPECT_NEAR(layer.maxLatitude(), 46, 1e-4);
    WCoord voidPost(45, 6, 0, 2);
    EXPECT_EQ(layer.altitudeAt(voidPost), -32768) << "a void keeps its value";

    // An ASCII grid: the corners as the reader gives them, the rows as they come.
    AscGrid asc(nullptr);
    // Unlike the height file, this table is not turned: its 2 rows of 3 samples stay 2 rows of 3
    // cells.
    asc.samplesPerRow = 3;
    asc.rowCount = 2;
    // These corners go round the box: south-west, south-east, north-east, north-west. A grid keeps
    // the north-east at 1 and the south-east at 2, so the two middle ones change places.
    const double corners[4][2] = {{500000, 4980000}, {500090, 4980000}, {500090, 4980060}, {500000, 4980060}};
    for (int k = 0; k < 4; ++k)
        asc.corners[k].setUtm(corners[k][0], corners[k][1], 32, 'N');
    ASSERT_EQ(asc.samples.alloc(2, 3), 1);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            asc.samples.table[r][k].height = r == 1 && k == 2 ? -9999.0f : 100.9f * r + k;
    ASSERT_EQ(layer.gridFromAsc(asc, "x/valley.asc"), 1);
    const ElevGrid& valley = *layer.grids.items[1];
    EXPECT_STREQ(valley.name, "valley");
    EXPECT_EQ(valley.rows, 2);
    EXPECT_EQ(valley.columns, 3);
    EXPECT_EQ(valley.cells.table[1][0].height, 100);
    EXPECT_EQ(valley.cells.table[0][2].height, 2);
    EXPECT_EQ(valley.cells.table[1][2].height, -9999) << "NODATA keeps its value";
    EXPECT_DOUBLE_EQ(valley.corners[1].x, 500090);
    // The south-east corner; taken over by index it would have been the north-east one, with
    // 4980060.
    EXPECT_DOUBLE_EQ(valley.corners[2].y, 4980000);

    HgtGrid empty(nullptr);
    // A sample table that was never filled answers -10 and leaves the list as it was.
    EXPECT_EQ(layer.gridFromHgt(empty, "none.hgt"), -10);
    EXPECT_EQ(layer.grids.count, 2);
}

TEST_F(ElevImport, ADemPointSetHoldsTheFilesPoints)
{
    const std::string file = makePeerFile(dir, kDem45);
    DemPointSet set;
    EXPECT_EQ(set.addFile(file.c_str()), 0);
    // The missing file still leaves a reader in the set, so a member's presence doesn't mean that
    // it holds points.
    EXPECT_EQ(set.addFile((dir.path / "none.dem").string().c_str()), -1);
    ASSERT_EQ(set.members.count, 2) << "a reader joins whatever its read gave";
    const DemReader& reader = *set.members.items[0];
    EXPECT_EQ(reader.points.count, 41 * 41);
    EXPECT_EQ(reader.pointTotal, 41 * 41);
    EXPECT_EQ(reader.minHeight, -100);
    // The largest sum is 7 * 40 + 3 * 40 = 400, below the 500 where synthetic wraps, so the
    // highest post is the south-east one with 300.
    EXPECT_EQ(reader.maxHeight, 300);
    const ElevSample& first = *reader.points.items[0];
    EXPECT_FLOAT_EQ(first.x, 6);
    EXPECT_FLOAT_EQ(first.y, 45);
    // The points start at the south-west post, synthetic(0, 40) = 20, and the next one lies a
    // spacing to the north: they follow the profiles.
    EXPECT_EQ(first.height, synthetic(0, 40));
    EXPECT_FLOAT_EQ(reader.points.items[1]->y, 45 + 3.0f / 3600);
    // The palette spread from the lowest height up, one step short of the highest.
    EXPECT_FLOAT_EQ(set.palette.items[0]->height, -100);
    // The 400 m between the lowest and highest point are split into 11 steps of about 36.4 m, so
    // entry 10 stands at about 263.6 and not at 300.
    EXPECT_NEAR(set.palette.items[10]->height, -100 + 10 * 400.0f / 11, 1e-3);
    set.clear();
    EXPECT_EQ(set.members.count, 0);
    EXPECT_EQ(set.palette.count, 0);
}
