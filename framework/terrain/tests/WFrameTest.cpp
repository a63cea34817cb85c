// Wire-frame patches and their layer: grid and quadtree geometry, heights, the
// wire-frame file and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "terrain/RecordReader.h"
#include "terrain/WFrameLayer.h"
#include "TerrainTestSupport.h"

using namespace terraintest;

namespace {

// A 2 x 3 grid between (0, 0) and (30, 20); cell (i, j) at height 10 i + j.
WFramePatch* gridPatch(WFrameLayer& layer, const char* name = "grid")
{
    auto* p = new WFramePatch(name, &layer);
    // EXPECT_EQ rather than ASSERT_EQ: gtest's ASSERT macros return without a value, which does
    // not compile in a function that returns a pointer.
    EXPECT_EQ(p->allocGrid(2, 3), 1);
    p->setCorners(WCoord(0, 0, 0, 0), WCoord(30, 20, 0, 0));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // The table must be allocated and the corners set before this call. The step is 20 / 2
            // = 10 along y for i and 30 / 3 = 10 along x for j, so cell (1, 2) gets (20, 10), its
            // south-west corner.
            p->samplePosition(i, j, p->grid.table[i][j].x, p->grid.table[i][j].y);
            p->grid.table[i][j].z = 10 * i + j;
        }
    // From here on the layer owns the patch; the returned pointer is only borrowed and ends with
    // the layer's patches.
    layer.patches.add(p);
    return p;
}

// A quadtree over a 100 m diagonal down to 50 m: the root and its four quarters.
WFramePatch* treePatch(WFrameLayer& layer, const char* name = "tree")
{
    auto* p = new WFramePatch(name, &layer);
    // The root's diagonal is sqrt(60 * 60 + 80 * 80) = 100 and each quarter's is 50. The heights
    // given are those of the south-west (4) and north-east (8) corners; the other two get the
    // mean, 6.
    p->buildTree(WCoord(0, 0, 4, 0), WCoord(60, 80, 8, 0), 50);
    layer.patches.add(p);
    return p;
}

std::string fileOf(WFrameLayer& layer)
{
    return writeToString([&](FILE* f) { layer.write(f); });
}

int readInto(WFrameLayer& layer, const std::string& text)
{
    MemoryStream in(text);
    return layer.load(in.file, "test.wrf");
}

}  // namespace

TEST(WFrame, GridSamplesAndAltitudes)
{
    WFrameLayer layer;
    WFramePatch& p = *gridPatch(layer);
    double x = 0, y = 0;
    p.samplePosition(1, 2, x, y);
    EXPECT_DOUBLE_EQ(x, 20);
    EXPECT_DOUBLE_EQ(y, 10);
    struct Case {
        double x, y;
        float z;
    };
    // Heights are not interpolated: (15, 5) falls in cell (0, 1) and gives 1. The far corner (30,
    // 20) still counts as inside, although 30 / 10 = 3 is one past the last column, and answers
    // from cell (1, 2). A point outside gives 0.
    for (const Case& c : {Case{29.9, 19.9, 12}, Case{30, 20, 12}, Case{0, 0, 0}, Case{15, 5, 1}, Case{31, 10, 0}})
        EXPECT_FLOAT_EQ(p.altitudeAt(WCoord(c.x, c.y, 0, 0)), c.z) << c.x << ", " << c.y;
    layer.computeBounds();
    EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(29.9, 19.9, 0, 0)), 12);
    // Cell (0, 0) also has height 0, so only noData tells a real 0 from a miss. A later query
    // overwrites it, so it must be read right after the call it belongs to.
    EXPECT_EQ(layer.noData, 0);
    EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(31, 10, 0, 0)), 0);
    EXPECT_EQ(layer.noData, 1);
    // A hidden patch in front is passed over.
    WFramePatch* front = gridPatch(layer, "front");
    // Patches are asked in list order, so the new one has to come first, or the old one would
    // answer before the hidden flag mattered.
    layer.patches.swap(0, 1);
    front->hidden = 1;
    front->grid.table[1][2].z = 99;
    EXPECT_FLOAT_EQ(layer.altitudeAt(WCoord(29.9, 19.9, 0, 0)), 12);
}

TEST(WFrame, QuadtreesBuildToTheirSizeAndAnswerFromTheDeepestNode)
{
    // A node is made while its diagonal is at least the size: 100 >= 60 but 50 < 60 gives the root
    // alone, 50 >= 50 gives the root and four quarters, and 100 < 101 gives no root at all.
    for (auto [size, nodes] : std::vector<std::pair<int, int>>{{60, 1}, {50, 5}, {101, 0}}) {
        WFramePatch p("t", nullptr);
        p.buildTree(WCoord(0, 0, 0, 0), WCoord(60, 80, 0, 0), size);
        // In a tree patch cols holds the number of nodes and rows the size asked for, not grid
        // dimensions.
        EXPECT_EQ(p.cols, nodes) << "size " << size;
        EXPECT_EQ(p.rows, size);
        EXPECT_EQ(p.type, kWFrameTree);
    }
    WFrameLayer layer;
    WFramePatch& p = *treePatch(layer);
    WFrameNode& ne = *p.root->children[2];
    // Only this quarter is raised, so an answer of 100 can come from no other node.
    for (WCoord& c : ne.corners)
        c.z = 100;
    EXPECT_FLOAT_EQ(p.altitudeAt(WCoord(45, 60, 0, 0)), 100) << "inside the north-east quarter";
    // A node answers with the mean of its four corner heights, and only for points strictly inside
    // it. Interpolating the root's corners at this point would give 6.5 instead of 6.
    EXPECT_FLOAT_EQ(p.altitudeAt(WCoord(30, 60, 0, 0)), (6 + 6 + 8 + 4) / 4.0f) << "on a quarter edge: the root";
    EXPECT_FLOAT_EQ(p.altitudeAt(WCoord(0, 40, 0, 0)), 0) << "on the root's edge: outside";
    // Refined leaves gain quarters down to the size.
    p.refine(15);
    // Diagonals of 50 split into 25, but 12.5 is below 15, so one level is added: 1 + 4 + 16 = 21
    // nodes.
    EXPECT_EQ(p.cols, 21);
    EXPECT_FLOAT_EQ(p.minCellSize(), 15);
}

TEST(WFrame, DeformationRaisesAroundItsCentreWithTheRowAlongX)
{
    WFramePatch p("d", nullptr);
    ASSERT_EQ(p.allocGrid(4, 2), 1);
    p.setCorners(WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            p.grid.table[i][j].z = 10;
    // Cell (i, j) is deformed at (25 i, 50 j).
    p.deform(0, 100, 50, WCoord(25, 50, 0, 0));
    // The rise follows a quarter sine wave from the radius in to the centre: the full 90 at 0 m,
    // sin(45 degrees) * 90 = 63.6 at half the radius, where a straight slope would give 45, and
    // nothing at 50 m.
    EXPECT_DOUBLE_EQ(p.grid.table[1][1].z, 100);
    EXPECT_NEAR(p.grid.table[0][1].z, 10 + std::sin(M_PI / 4) * 90, 1e-9) << "25 m away";
    EXPECT_NEAR(p.grid.table[2][1].z, 10 + std::sin(M_PI / 4) * 90, 1e-9);
    EXPECT_DOUBLE_EQ(p.grid.table[3][1].z, 10) << "50 m away";
    EXPECT_DOUBLE_EQ(p.grid.table[1][0].z, 10);
    EXPECT_FLOAT_EQ(p.maxZ, 100);

    WFramePatch flat("f", nullptr);
    flat.buildTree(WCoord(0, 0, 7, 0), WCoord(60, 80, 7, 0), 50);
    flat.updateZRange();
    EXPECT_FLOAT_EQ(flat.minZ, 7);
    // A patch with no relief gets a maximum half a unit above its minimum, so the range is never
    // empty here.
    EXPECT_FLOAT_EQ(flat.maxZ, 7.5);
}

TEST(WFrame, TexturedNodesAreTheReferenceOfTheirSubtree)
{
    WFrameLayer layer;
    WFramePatch& p = *treePatch(layer);
    WFrameNode& sw = *p.root->children[0];
    sw.texture.setPath("tiles/sw.png");
    p.updateTexCoords();
    // Corners go south-west, north-west, north-east, south-east; children are in the same order. A
    // textured node spans the whole of its own image.
    const float own[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(sw.tex[k][0], own[k][0]);
        EXPECT_FLOAT_EQ(sw.tex[k][1], own[k][1]);
    }
    EXPECT_FLOAT_EQ(p.root->children[2]->tex[2][0], 1) << "the others against the root";
    // The north-east quarter starts in the middle of the root: 30 / 60 = 0.5.
    EXPECT_FLOAT_EQ(p.root->children[2]->tex[0][0], 0.5);
    // Visibility: a rectangle over the south-west corner only.
    EXPECT_EQ(p.markVisible(WCoord(-1, -1, 0, 0), WCoord(5, 5, 0, 0)), 1);
    EXPECT_EQ(p.cols, 5) << "every node visited";
    EXPECT_EQ(p.root->culled, 0);
    EXPECT_EQ(p.root->drawChildren, 1);
    EXPECT_EQ(p.root->children[0]->culled, 0);
    // This quarter starts at (30, 40), well clear of the rectangle's far corner (5, 5).
    EXPECT_EQ(p.root->children[2]->culled, 1);
    p.clearMarks(nullptr);
    EXPECT_EQ(p.root->children[2]->culled, 0);
}

TEST(WFrame, TheFileRoundTripsGridsAndTrees)
{
    TempDir dir;
    WFrameLayer layer;
    gridPatch(layer);
    WFramePatch* tree = treePatch(layer);
    tree->root->children[1]->texture.setPath("tiles/nw.png");
    layer.patches.add(new WFramePatch("empty", &layer));
    const std::string text = fileOf(layer);
    EXPECT_EQ(text.substr(0, text.find('\n')), "2\t100") << "a patch without geometry is not counted";

    WFrameLayer again;
    ASSERT_EQ(readInto(again, text), 2);
    ASSERT_EQ(again.patches.count, 2);
    const WFramePatch& g = *again.patches.items[0];
    EXPECT_EQ(g.type, kWFrameGrid);
    EXPECT_DOUBLE_EQ(g.grid.table[1][2].z, 12);
    // Cells come out of a read marked outside, as tree nodes come out culled.
    EXPECT_EQ(g.grid.table[1][2].outside, 1);
    const WFramePatch& t = *again.patches.items[1];
    EXPECT_EQ(t.type, kWFrameTree);
    EXPECT_EQ(t.cols, 5);
    EXPECT_EQ(t.root->culled, 1);
    EXPECT_STREQ(t.root->children[1]->texture.path, "tiles/nw.png");
    // The texture's name is its path without folder and extension.
    EXPECT_STREQ(t.root->children[1]->texture.name, "nw");
    // Writing what was read catches any field lost on the way that the checks above do not look
    // at.
    EXPECT_EQ(fileOf(again), text);

    const std::string saved = (dir.path / "frames.txt").string();
    // The extension given is replaced: "frames.txt" is written as "frames.wrf". The result is the
    // number of patches written.
    EXPECT_EQ(layer.save(saved.c_str()), 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "frames.wrf"));
    WFrameLayer loaded;
    EXPECT_EQ(loaded.load((dir.path / "frames.wrf").string().c_str()), 2);
    EXPECT_EQ(loaded.load((dir.path / "none.wrf").string().c_str()), 0);
    EXPECT_EQ(loaded.patches.count, 2) << "an unopenable file leaves the patches";
}

TEST(WFrame, OldAndDamagedFiles)
{
    // One corner takes three lines, the first of them its x, y and height.
    const std::string corner = "0\t0\t0\n0\t24\t78\n0\n";
    // One row of two cells: the corners (0, 0) and (10, 10) are followed by a line of x, y and
    // height for each cell.
    const std::string gridBody = "0\t1\t2\nold\n***\n" + corner + "10\t10\t0\n0\t24\t78\n0\n" + "0\t0\t5\n5\t0\t6\n";
    struct Case {
        const char* name;
        std::string text;
        int count;
        int patches;
    };
    // The count expected is what load returns, which may differ from the patches kept: an unknown
    // type still returns 1. Refused files return 0 and leave no patch. The first case is used
    // again by index after the loop, so it must stay first.
    const std::vector<Case> cases = {
        {"a count-only first line holds grid bodies", "1\n" + corner + corner + gridBody, 1, 1},
        {"an unknown type gives no patch", "1\t100\n" + corner + corner + "3\n", 1, 0},
        {"a grid larger than the file",
         "1\t100\n" + corner + corner + "1\n0\t99999\t99999\nbig\n***\n" + corner + corner, 0, 0},
        {"a count larger than the file", "999999\t100\n" + corner + corner, 0, 0},
        {"nodes nested without end",
         "1\t100\n" + corner + corner + "2\n0\ndeep\n***\n" + corner + corner +
             [] {
                 // Each round is a node announcing four children, so the next round is read as its
                 // first child and the nesting goes 40 deep.
                 std::string nodes;
                 for (int k = 0; k < 40; ++k)
                     nodes +=
                         "4\n0\t0\t0\n0\t24\t78\n0\n0\t0\t0\n0\t24\t78\n0\n0\t0\t0\n0\t24\t78\n0\n0\t0\t0\n0\t24\t78\n0\n***\n";
                 return nodes;
             }(),
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WFrameLayer layer;
        // No case expects -1, so a read that never ran cannot pass.
        int count = -1;
        printedBy([&] { count = readInto(layer, c.text); });
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(layer.patches.count, c.patches);
    }
    WFrameLayer old;
    readInto(old, cases[0].text);
    ASSERT_EQ(old.patches.count, 1);
    EXPECT_DOUBLE_EQ(old.patches.items[0]->grid.table[0][1].z, 6);
    // The north-west corner is not in the file; it follows from the two corners that are.
    EXPECT_DOUBLE_EQ(old.patches.items[0]->nw.y, 10);
}

TEST(WFrame, ACopiedLayerOwnsItsPatches)
{
    WFrameLayer source;
    gridPatch(source);
    treePatch(source);
    source.settingC = 9;
    WFrameLayer target;
    // The target starts with a patch of its own to show that a copy replaces the list: appending
    // would leave three.
    gridPatch(target, "old");
    source.copyTo(target);
    ASSERT_EQ(target.patches.count, 2);
    EXPECT_EQ(target.settingC, 9);
    EXPECT_NE(target.patches.items[1]->root.get(), source.patches.items[1]->root.get());
    EXPECT_NE(target.patches.items[1]->root->children[3].get(), source.patches.items[1]->root->children[3].get());
    EXPECT_NE(target.patches.items[0]->grid.table[0], source.patches.items[0]->grid.table[0]);
    EXPECT_DOUBLE_EQ(target.patches.items[0]->grid.table[1][2].z, 12);
    source.clear();
    target.clear();  // a shared node would be freed twice here
    EXPECT_EQ(target.patches.count, 0);
}

TEST(WFrame, SampledHeightsAreTheDtedCellsHeights)
{
    TempDir dir;
    // A cell of 3 x 3 plateaus, 100 m apart, so that samples inside a plateau have one
    // height however a reader interpolates.
    std::ostringstream asc;
    // 121 points 1/120 degree apart span exactly one degree, the extent of a DTED cell. 17 digits
    // let the spacing be read back as the same double.
    asc << "ncols 121\nnrows 121\nxllcenter 6\nyllcenter 45\ncellsize " << std::setprecision(17) << 1.0 / 120 << "\n";
    // Rows run from north to south, so 120 - row counts from the south. Integer division by 41
    // gives steps 0 to 2 each way, up to 200 + 20 = 220 in the north-east.
    for (int row = 0; row < 121; ++row) {
        for (int col = 0; col < 121; ++col)
            asc << (col ? " " : "") << 100 * ((120 - row) / 41) + 10 * (col / 41);
        asc << "\n";
    }
    const std::string source = (dir.path / "cell.asc").string();
    const std::string dted = (dir.path / "n45_e6.dt0").string();
    spill(source, asc.str());
    peer("gdal_translate -q -of DTED -a_srs EPSG:4326 '" + source + "' '" + dted + "'");
    ElevLayer elev;
    ASSERT_EQ(elev.importFile(dted.c_str()), 1);

    WFramePatch p("sampled", nullptr);
    ASSERT_EQ(p.allocGrid(3, 3), 1);
    // Samples lie at the low corner of each grid cell, about 0.15, 0.48 and 0.82 degrees into the
    // DTED cell. That is near points 18, 58 and 98, one well inside each plateau, and none reaches
    // the patch's far corner, which is outside the cell.
    p.setCorners(WCoord(45.15, 6.15, 0, 2).convertedTo(0), WCoord(46.15, 7.15, 0, 2).convertedTo(0));
    p.sampleElevation(elev);
    std::ostringstream points;
    points.precision(12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double x, y;
            p.samplePosition(i, j, x, y);
            const WCoord g = WCoord(x, y, 0, 0).convertedTo(2);
            // Longitude goes first for gdallocationinfo, while a WCoord in system 2 keeps latitude
            // in x.
            points << g.y << " " << g.x << "\n";
        }
    const std::string list = (dir.path / "points").string();
    spill(list, points.str());
    std::istringstream heights(peer("gdallocationinfo -valonly -geoloc '" + dted + "' < '" + list + "'"));
    // One height comes back per point, in the order written, so these loops must run like the ones
    // above.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // If the output ends early h stays -1, a height no plateau has.
            double h = -1;
            heights >> h;
            EXPECT_DOUBLE_EQ(p.grid.table[i][j].z, h) << "sample " << i << ", " << j;
        }
    EXPECT_FLOAT_EQ(p.minZ, 0);
    EXPECT_FLOAT_EQ(p.maxZ, 220);
}
