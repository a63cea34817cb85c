// Terrain layers on terrain files of our own, the default ground and ground heights.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/PositionAttitudeTransform>
#include <osgDB/WriteFile>

#include "TestSupport.h"
#include "core/Terrain.h"
#include "shared/TerrainSection.h"
#include "foundation/StringHelpers.h"

namespace {

// A horizontal quad from (x0, y0) to (x1, y1) at height z.
osg::ref_ptr<osg::Geode> flatQuad(float x0, float y0, float x1, float y1, float z)
{
    // The corners run counterclockwise seen from above, so the front face looks up. The draw call
    // below takes them in this order as one quad.
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    v->push_back({x0, y0, z});
    v->push_back({x1, y0, z});
    v->push_back({x1, y1, z});
    v->push_back({x0, y1, z});
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(v);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    return geode;
}

// A valley floor at 0 with a bridge deck at 10 across it (|y| < 2).
std::string writeBridge(const coretest::TempDir& dir)
{
    // Over the origin a vertical line meets both quads, at heights 0 and 10, while at y = 10 it
    // meets the floor alone.
    osg::ref_ptr<osg::Group> group = new osg::Group;
    group->addChild(flatQuad(-20, -20, 20, 20, 0));
    group->addChild(flatQuad(-20, -2, 20, 2, 10));
    const std::string path = dir / "bridge.osgt";
    // A fatal ASSERT needs a function returning void, so a failed write is only recorded here and
    // the path is still returned.
    EXPECT_TRUE(osgDB::writeNodeFile(*group, path));
    return path;
}

// Writes a 20 by 20 tile centred on the origin at height 0. Its half diagonal is sqrt(10 * 10 + 10
// * 10) = 14.14, which the bound check of the scaled layer builds on.
std::string writeTile(const coretest::TempDir& dir)
{
    const std::string path = dir / "tile.osgt";
    EXPECT_TRUE(osgDB::writeNodeFile(*flatQuad(-10, -10, 10, 10, 0), path));
    return path;
}

// Replaces the layer's file text with a copy of its own, so the caller's string may go away. The
// old text is freed first, and free accepts null, so a layer without a text can be passed.
void setFile(luTerrain& layer, const std::string& file)
{
    free(layer.file);
    layer.file = strDup(file.c_str());
}

// Where surfaces lie above one another the lower one counts: at (0, 0) the deck at 10 is passed
// over for the floor at 0. The point (50, 50) lies outside the 40 by 40 floor and gets height 0.
TEST(Terrain, HeightUnderABridgeIsTheValleyFloor)
{
    coretest::TempDir dir;
    luTerrain layer;
    setFile(layer, writeBridge(dir));
    ::testing::internal::CaptureStdout();
    osg::ref_ptr<osg::Node> node = loadTerrain(layer);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(node);
    struct Row {
        const char* name;
        double x, y, z;
    };
    const std::vector<Row> rows = {
        {"under the deck", 0, 0, 0}, {"beside the deck", 5, 10, 0}, {"outside the terrain", 50, 50, 0}};
    for (const Row& r : rows) {
        // The result is a whole point: x and y come back as given, and only z is looked up.
        const osg::Vec3 p = groundPoint(node.get(), r.x, r.y);
        EXPECT_FLOAT_EQ(p.x(), float(r.x)) << r.name;
        EXPECT_FLOAT_EQ(p.y(), float(r.y)) << r.name;
        EXPECT_NEAR(p.z(), r.z, 1e-4) << r.name;
    }
}

TEST(Terrain, OffsetAndScaleMoveAndStretchTheLayer)
{
    coretest::TempDir dir;
    luTerrain layer;
    setFile(layer, writeTile(dir));
    // The scale must apply about the tile's own origin before the offset. The other order would
    // double the offset too and put the centre at x = 200 instead of 100.
    layer.offset = WCoord(100, 0, -5, 0);
    layer.scale = WCoord(2, 2, 1, 0);
    ::testing::internal::CaptureStdout();
    osg::ref_ptr<osg::Node> node = loadTerrain(layer);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(node);
    EXPECT_NE(out.find("Loading terrain: " + std::string(layer.file) + "...Loaded!\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Translating it to (100.000000, 0.000000, -5.000000)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Scaling it to (2.000000, 2.000000, 1.000000)\n"), std::string::npos) << out;
    const osg::BoundingSphere bound = node->getBound();
    EXPECT_NEAR(bound.center().x(), 100, 1e-4);
    EXPECT_NEAR(bound.center().z(), -5, 1e-4);
    EXPECT_NEAR(bound.radius(), 2 * std::sqrt(200.0), 1e-3);     // the tile's half diagonal, doubled
    // x = 118 is ground only because of the stretch: unscaled, the tile would end at 110.
    EXPECT_NEAR(groundPoint(node.get(), 118, 0).z(), -5, 1e-4);  // stretched to x 80..120
    EXPECT_NEAR(groundPoint(node.get(), 121, 0).z(), 0, 1e-6);   // beyond it: no ground
}

TEST(Terrain, LayersWithoutAReadableFile)
{
    coretest::TempDir dir;
    struct Row {
        const char* name;
        const char* file;  // null: no file text
        const char* message;
    };
    // The rows keep a bare pointer into this string, so it must outlive them and stay unchanged.
    const std::string missing = dir / "nothere.osgt";
    const std::vector<Row> rows = {
        {"missing file", missing.c_str(), "Cannot load terrain <"},
        {"empty text", "", nullptr},
        {"no text", nullptr, nullptr},
    };
    for (const Row& r : rows) {
        // A new layer for each row, so the row with a null file tests a layer whose text was never
        // set.
        luTerrain layer;
        if (r.file)
            setFile(layer, r.file);
        ::testing::internal::CaptureStdout();
        osg::ref_ptr<osg::Node> node = loadTerrain(layer);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(node) << r.name;
        // A named file that is missing gives the loading line and then the failure line. A layer
        // without a name gives no node and prints nothing.
        if (r.message) {
            EXPECT_NE(out.find("Loading terrain: " + missing + "...Loaded!\n"), std::string::npos) << out;
            EXPECT_NE(out.find("Cannot load terrain <" + missing + ">!\n"), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "") << r.name;
        }
    }
}

TEST(Terrain, GroundGridIsAFlatCheckerboard)
{
    osg::ref_ptr<osg::Geode> grid = makeGroundGrid(WCoord(0, 0, 0, 0), 100, 100);
    ASSERT_EQ(grid->getNumDrawables(), 1u);
    osg::Geometry* g = grid->getDrawable(0)->asGeometry();
    ASSERT_TRUE(g);
    const auto* v = static_cast<const osg::Vec3Array*>(g->getVertexArray());
    // 16 by 16 vertices bound 15 by 15 cells, each 100 / 15 = 6.67 m wide.
    ASSERT_EQ(v->size(), 256u);
    EXPECT_EQ((*v)[0], osg::Vec3(-50, -50, 0));
    EXPECT_EQ((*v)[255], osg::Vec3(50, 50, 0));
    // Vertices are stored row by row along x, so index 16 * 2 + 3 = 35 is column 3 of row 2, at
    // about (-30, -36.67).
    EXPECT_EQ((*v)[16 * 2 + 3], osg::Vec3(-50 + 3 * 100.0f / 15, -50 + 2 * 100.0f / 15, 0));
    ASSERT_EQ(g->getNumPrimitiveSets(), 2u);
    const auto* light = static_cast<const osg::DrawElementsUShort*>(g->getPrimitiveSet(0));
    const auto* dark = static_cast<const osg::DrawElementsUShort*>(g->getPrimitiveSet(1));
    EXPECT_EQ(light->getMode(), GLenum(GL_QUADS));
    // Of the 225 cells 113 have an even i + j and 112 an odd one, with four indices per cell.
    EXPECT_EQ(light->size(), 113u * 4);  // cells with i + j even
    EXPECT_EQ(dark->size(), 112u * 4);
    // Cell (0, 0) goes from its upper left corner down, right and up again, counterclockwise from
    // above. The first dark cell is its neighbour along x, with each index one higher.
    EXPECT_EQ(std::vector<unsigned short>(light->begin(), light->begin() + 4),
              (std::vector<unsigned short>{16, 0, 1, 17}));
    EXPECT_EQ(std::vector<unsigned short>(dark->begin(), dark->begin() + 4),
              (std::vector<unsigned short>{17, 1, 2, 18}));
    const auto* colours = static_cast<const osg::Vec4Array*>(g->getColorArray());
    // With this binding colour 0 goes to the first primitive set and colour 1 to the second, so
    // the order of the sets decides which cells are white and which grey.
    EXPECT_EQ(g->getColorArray()->getBinding(), osg::Array::BIND_PER_PRIMITIVE_SET);
    EXPECT_EQ((*colours)[0], osg::Vec4(1, 1, 1, 1));
    EXPECT_EQ((*colours)[1], osg::Vec4(0.4f, 0.4f, 0.4f, 1));
    // The grid is flat, so a single normal serves all vertices.
    EXPECT_EQ(g->getNormalArray()->getNumElements(), 1u);
    EXPECT_EQ(g->getNormalArray()->getBinding(), osg::Array::BIND_OVERALL);

    // The points fall on both colours: the first two in light cells, (33.3, -12) in a dark one,
    // column 12 of row 5.
    for (const osg::Vec2& p : {osg::Vec2(0, 0), osg::Vec2(-49, 49), osg::Vec2(33.3f, -12)})
        EXPECT_FLOAT_EQ(groundPoint(grid.get(), p.x(), p.y()).z(), 0) << p.x() << "," << p.y();
}

TEST(Terrain, EmptyGroupAndNullNodeGiveHeightZero)
{
    osg::ref_ptr<osg::Group> empty = new osg::Group;
    // With nothing to hit, the point keeps its x and y and gets height 0, and a null node is
    // answered alike.
    EXPECT_EQ(groundPoint(empty.get(), 3, 4), osg::Vec3(3, 4, 0));
    EXPECT_EQ(groundPoint(nullptr, 3, 4), osg::Vec3(3, 4, 0));
    // A layer added afterwards is seen: an invalid sphere is not kept.
    empty->addChild(flatQuad(-10, -10, 10, 10, 7));
    // The height 7 differs from the default 0, so it can only come from the new quad.
    EXPECT_NEAR(groundPoint(empty.get(), 3, 4).z(), 7, 1e-4);
}

}  // namespace
