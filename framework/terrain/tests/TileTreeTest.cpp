// The web-tile quadtree on a 2D GL view: the first tiles that cover the view, the splits
// into quadkey children, what is kept, what is freed with its texture, and nothing
// without a view. Tiles come from the cache, written by hand; no server runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/testing/GlContext.h"
#include "TileTestSupport.h"
#include "display/GlWindowView.h"
#include "terrain/TerrainRep.h"
#include "terrain/TileTree.h"

using namespace tiletest;

namespace {

// Builds quadtrees over chosen views from tiles written into the cache and checks which nodes
// exist, which are marked drawn and which are freed. A test caches its tiles first, then sets the
// view and threshold, and only then enables the layer, because enabling builds the tree from what
// is there. Later calls to refine, update or markVisible change that tree in place. Thresholds are
// compared with a node's diagonal in pixels, so a very large one holds the tree at its first
// tiles. CountingView records the textures handed back on the way.
constexpr int kW = 640, kH = 480;

// Counts the textures handed back.
class CountingView : public GlWindowView {
public:
    CountingView() : GlWindowView("tiles") {}
    void deleteTexture(unsigned texture) override
    {
        // Noted in the order of the calls, which the texture test compares, and then passed on so
        // that the real view still does its work.
        deleted.push_back(texture);
        GlWindowView::deleteTexture(texture);
    }
    std::vector<unsigned> deleted;
};

class TileTreeView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(startTestView(view, kW, kH), nullptr) << "no GL window on the X display";
        terrain.attachView(&view);
    }
    void TearDown() override { terrain.tiles.clear(); }
    // The view centred on the flat point, `width` metres across the window.
    void lookAt(const WCoord& centre, double width)
    {
        // Keeps the window's proportions, so that one zoom, in pixels per metre, serves both axes.
        const double height = width * kH / kW;
        terrain.centre = WCoord(centre.x, centre.y, 0, 0);
        terrain.width = static_cast<float>(width);
        terrain.height = static_cast<float>(height);
        terrain.minCorner = WCoord(centre.x - width / 2, centre.y - height / 2, 0, 0);
        terrain.maxCorner = WCoord(centre.x + width / 2, centre.y + height / 2, 0, 0);
        terrain.zoom = static_cast<float>(kW / width);
        terrain.scale = 1;
        terrain.offsetX = kW / 2;
        terrain.offsetY = kH / 2;
    }
    // The layer enabled over a view of `width` metres centred on the key's tile, built
    // with the threshold given (no refinement for a large one).
    void buildOver(const std::string& key, double width, int threshold)
    {
        // The view must be in place before enable, which picks the start level and first tiles
        // from it.
        lookAt(tileCentre(key), width);
        layer().pixelThreshold = threshold;
        layer().enable();
    }
    // Writes the key's tile and all descendants down to the given depth: 5 files for depth 1, 21
    // for depth 2. A tile left out counts as one without data, as no server runs here.
    void cacheWithChildren(const std::string& key, int depth)
    {
        cacheTile(layer(), key);
        if (depth > 0)
            for (char d : {'0', '1', '2', '3'})
                cacheWithChildren(key + d, depth - 1);
    }
    TileLayer& layer() { return terrain.tiles; }
    // Valid only while a tree exists. After disable or clear the pointer is null, so tests enable
    // the layer again before using it.
    TileNode& root() { return *layer().tree->root(); }

    // First of the members, so the cache folder is still there when the view and the terrain are
    // destroyed.
    InstallDir install;
    CountingView view;
    TerrainRep terrain;
};

// A tile near the equator at level 15: a 1000 m view lies inside it.
const std::string kTile15 = TileMath::tileToQuadKey(16384 + 5, 16384 + 3, 15);

// An empty child slot is skipped and not counted as lacking data.
int noDataChildren(const TileNode& node)
{
    int n = 0;
    for (const auto& c : node.children)
        n += c && c->noData ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(TileTreeView, AViewInsideOneTileGivesOneNode)
{
    cacheTile(layer(), kTile15);
    // A level 15 tile is about 1223 m wide, so the 1000 m view fits. Its diagonal is near 1100
    // pixels, far below 5000, and the root stays a leaf.
    buildOver(kTile15, 1000, 5000);
    ASSERT_NE(layer().tree, nullptr);
    EXPECT_EQ(layer().startLevel, 15);
    EXPECT_EQ(root().quadKey, kTile15);
    EXPECT_FALSE(root().hasChildren());
    EXPECT_EQ(root().drawn, 1);
    EXPECT_EQ(root().noData, 0);
    // Copies the root's corners into the layer's bounds, which the next two checks compare.
    layer().applyAfterLoad();
    EXPECT_DOUBLE_EQ(layer().southWest.x, root().corners[TileNode::SouthWest].x);
    EXPECT_DOUBLE_EQ(layer().northEast.y, root().corners[TileNode::NorthEast].y);
}

TEST_F(TileTreeView, AViewAcrossATileCornerGivesTheFourTilesAroundIt)
{
    // The corner at the top left of tile (17, 12) of level 5; an 800 km view.
    double lat = 0, lon = 0;
    TileMath::pixelToLatLong(17 * 256, 12 * 256, 5, lat, lon);
    WCoord corner(lat, lon, 0, 2);
    corner.geoToFlat();
    // These four are not siblings: rows 11 and 12 have different parents. No real tile covers just
    // them, so the root is a joint node at the same level 5 as its children, not one level above.
    const std::string nw = TileMath::tileToQuadKey(16, 11, 5), ne = TileMath::tileToQuadKey(17, 11, 5);
    const std::string sw = TileMath::tileToQuadKey(16, 12, 5), se = TileMath::tileToQuadKey(17, 12, 5);
    for (const std::string& key : {nw, ne, sw, se})
        cacheTile(layer(), key);
    // Each offset puts the view's centre into another of the four tiles. With 400 km to each side
    // and 300 km up and down, a shift of 50 km still leaves all four in view.
    struct Case {
        const char* name;
        double dx, dy;  // of the view's centre from the corner
    } cases[] = {{"north-east", 50e3, 50e3},
                 {"south-east", 50e3, -50e3},
                 {"north-west", -50e3, 50e3},
                 {"south-west", -50e3, -50e3}};
    for (const Case& c : cases) {
        // Drops the tree of the case before, so that enable builds a new one for the new view.
        layer().disable();
        lookAt(WCoord(corner.x + c.dx, corner.y + c.dy, 0, 0), 800e3);
        layer().pixelThreshold = 100000;
        layer().enable();
        ASSERT_NE(layer().tree, nullptr) << c.name;
        EXPECT_EQ(layer().startLevel, 5) << c.name;
        ASSERT_TRUE(root().hasChildren()) << c.name;
        EXPECT_EQ(root().level, 5) << c.name;
        EXPECT_EQ(root().children[TileNode::ChildNW]->quadKey, nw) << c.name;
        EXPECT_EQ(root().children[TileNode::ChildNE]->quadKey, ne) << c.name;
        EXPECT_EQ(root().children[TileNode::ChildSW]->quadKey, sw) << c.name;
        EXPECT_EQ(root().children[TileNode::ChildSE]->quadKey, se) << c.name;
        for (const auto& child : root().children)
            EXPECT_EQ(child->level, 5) << c.name;
        // The joint root has no tile of its own to take its extent from; its corners must be the
        // outer corners of its children.
        EXPECT_DOUBLE_EQ(root().corners[TileNode::SouthWest].x,
                         root().children[TileNode::ChildSW]->corners[TileNode::SouthWest].x);
        EXPECT_DOUBLE_EQ(root().corners[TileNode::NorthEast].y,
                         root().children[TileNode::ChildNE]->corners[TileNode::NorthEast].y);
    }
}

TEST_F(TileTreeView, AStartLevelOfOneNotCoveringTheViewGivesTheWorld)
{
    for (const char* key : {"0", "1", "2", "3"})
        cacheWithChildren(key, 1);
    // At 25000 km the view is wider than a level 1 tile, about 20000 km, and no lower start level
    // is used. The root becomes the world at level 0.
    lookAt(WCoord(0, 0, 0, 0), 25e6);
    layer().pixelThreshold = 100000;
    layer().enable();
    ASSERT_NE(layer().tree, nullptr);
    EXPECT_EQ(layer().startLevel, 1);
    EXPECT_EQ(root().level, 0);
    for (int i = 0; i < 4; ++i) {
        const TileNode& child = *root().children[i];
        // The child's index is its quadkey digit, at both levels.
        EXPECT_EQ(child.quadKey, std::string(1, static_cast<char>('0' + i)));
        ASSERT_TRUE(child.hasChildren()) << i;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(child.children[j]->quadKey, child.quadKey + static_cast<char>('0' + j)) << i << j;
    }
    // The bounds follow the world root.
    layer().applyAfterLoad();
    // The world root's corners lie at 89 degrees of latitude and 179 of longitude, one degree
    // inside the full range.
    EXPECT_NEAR(layer().southWest.convertedTo(2).x, -89, 1e-6);
    EXPECT_NEAR(layer().northEast.convertedTo(2).y, 179, 1e-6);
}

TEST_F(TileTreeView, ADiagonalAtTheThresholdStaysAndLevel23NeverSplits)
{
    cacheWithChildren(kTile15, 1);
    buildOver(kTile15, 1000, 5000);
    // Sets the threshold to exactly the root's diagonal. Only a larger diagonal splits, so it
    // takes the decrement below to bring the children.
    layer().pixelThreshold = static_cast<int>(root().diagonal);
    EXPECT_EQ(layer().tree->refine(), 1);
    EXPECT_FALSE(root().hasChildren()) << "equal is not greater";
    layer().pixelThreshold -= 1;
    EXPECT_EQ(layer().tree->refine(), 1);
    ASSERT_TRUE(root().hasChildren());
    EXPECT_EQ(root().children[0]->quadKey, kTile15 + "0");
    EXPECT_EQ(root().children[3]->level, 16);

    layer().disable();
    // 4194304 is half of the 2^23 tiles in a row, so this tile lies near the equator and the zero
    // meridian.
    const std::string key23 = TileMath::tileToQuadKey(4194304 + 77, 4194304 - 99, 23);
    cacheTile(layer(), key23);
    // A tile almost 4.8 m wide in a 1 m view is thousands of pixels across. By size alone it would
    // split; the level limit is what stops it.
    buildOver(key23, 1, 400);
    ASSERT_NE(layer().tree, nullptr);
    EXPECT_EQ(root().level, 23);
    EXPECT_EQ(root().quadKey, key23);
    EXPECT_GT(root().diagonal, 400u);
    EXPECT_EQ(layer().tree->refine(), -1);
    EXPECT_FALSE(root().hasChildren());
    // Called directly, split refuses level 23 as well, so the limit does not depend on refine.
    EXPECT_EQ(layer().tree->split(root()), 0);
}

TEST_F(TileTreeView, ChildrenWithoutDataAreKeptUnlessAllFourLackIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> cachedChildren;
        int refined;
        bool children;
    } cases[] = {
        {"one child of four has data", {kTile15 + "2"}, 1, true},
        {"none has", {}, -1, false},
    };
    for (const Case& c : cases) {
        layer().disable();
        // Removes the tiles of the previous case, which would otherwise count as data in this one.
        std::filesystem::remove_all(layer().cacheFolder());
        cacheTile(layer(), kTile15);
        for (const std::string& key : c.cachedChildren)
            cacheTile(layer(), key);
        buildOver(kTile15, 1000, 5000);
        // Lowered only after the build: 5000 kept the root whole, and 1000 is below its diagonal
        // of about 1100, so refine now tries to split it.
        layer().pixelThreshold = 1000;
        EXPECT_EQ(layer().tree->refine(), c.refined) << c.name;
        EXPECT_EQ(root().hasChildren(), c.children) << c.name;
        if (c.children) {
            // One tile with data is enough to keep all four children, the other three marked
            // noData.
            EXPECT_EQ(noDataChildren(root()), 3) << c.name;
        } else {
            // With no data in any child the four are dropped again, refine returns -1 and the root
            // itself carries the mark.
            EXPECT_EQ(root().noData, 1) << c.name;
        }
    }
}

TEST_F(TileTreeView, FreedNodesHandBackTheirTextures)
{
    cacheWithChildren(kTile15, 1);
    buildOver(kTile15, 1000, 5000);
    layer().pixelThreshold = 100;
    layer().tree->refine();
    ASSERT_TRUE(root().hasChildren());
    std::vector<unsigned> given;
    for (auto& child : root().children) {
        // Made-up texture numbers, 900 to 903 in child order, make each hand-back recognisable.
        child->texture.texture = 900 + static_cast<unsigned>(given.size());
        given.push_back(child->texture.texture);
    }
    // Zoomed out, the root is a leaf again: free-hidden frees its children.
    layer().freeHidden = 1;
    // The root's diagonal is now below the threshold, so update draws the root itself and the
    // children are hidden. With freeHidden set they are deleted, not just skipped.
    layer().pixelThreshold = 5000;
    layer().update(1, kLayerUpdate);
    EXPECT_EQ(root().drawn, 1);
    EXPECT_FALSE(root().hasChildren());
    // Compares the whole list: each child's texture once, in child order, and nothing else.
    EXPECT_EQ(view.deleted, given);
    root().texture.texture = 77;
    layer().clear();
    EXPECT_EQ(view.deleted.back(), 77u) << "the whole tree's too";
}

TEST_F(TileTreeView, ThePerspectivePassesSplitAtTheTargetAndDescendWithElevation)
{
    cacheWithChildren(kTile15, 1);
    buildOver(kTile15, 1000, 5000);
    view.mode = 1;
    layer().pixelThreshold = 100;
    // The view is centred on the tile, so the middle of the window is a point inside the root.
    view.camera.targetX = kW / 2;
    view.camera.targetY = kH / 2;
    EXPECT_EQ(layer().tree->refine(), 1);
    ASSERT_TRUE(root().hasChildren()) << "the target lies inside the root";
    // A far eye looking away: the tile is small and off the line of sight.
    view.camera.eyeX = kW / 2;
    view.camera.eyeY = kH / 2;
    view.camera.eyeZ = 1e5;
    // Moves the target far to the side while the eye stays over the tile, so the root no longer
    // lies along the line of sight.
    view.camera.targetX = 1e5;
    layer().freeHidden = 1;
    struct Case {
        const char* name;
        int elevation;
        int rootDrawn;
        bool childrenKept;
    } cases[] = {{"with elevation every child is visited and kept", 1, 0, true},
                 {"without, the root is drawn and its children freed", 0, 1, false}};
    // The order of the cases matters: the second frees the children that the first must still
    // find.
    for (const Case& c : cases) {
        layer().elevation = c.elevation;
        EXPECT_EQ(layer().tree->markVisible(), 1) << c.name;
        EXPECT_EQ(root().drawn, c.rootDrawn) << c.name;
        EXPECT_EQ(root().hasChildren(), c.childrenKept) << c.name;
    }
}

TEST_F(TileTreeView, RefineToALevelSplitsWhatOverlapsTheView)
{
    cacheWithChildren(kTile15, 2);
    // The huge threshold keeps refinement by size out of the way, so the new nodes come from
    // refineToLevel alone.
    buildOver(kTile15, 1000, 100000);
    EXPECT_EQ(layer().refineToLevel(15), 0) << "not below the start level";
    // Counts the nodes made: 4 at level 16 and, as the view overlaps each of them, 16 at level 17.
    EXPECT_EQ(layer().refineToLevel(17), 20);
    EXPECT_EQ(root().children[1]->children[2]->quadKey, kTile15 + "12");
}

TEST(TileTreeNoView, RefineAndMarkDoNothing)
{
    InstallDir install;
    TerrainRep terrain;
    // Without a view there are no pixels to measure, yet enable still builds the first tile from
    // the terrain's corners.
    terrain.attachView(nullptr);
    const std::string key = TileMath::tileToQuadKey(16, 16, 5);
    cacheTile(terrain.tiles, key);
    terrain.centre = tileCentre(key);
    terrain.width = terrain.height = 1000e3;
    // The view is 1000 km square and a level 5 tile about 1252 km wide, so one tile holds it.
    terrain.minCorner = WCoord(terrain.centre.x - 500e3, terrain.centre.y - 500e3, 0, 0);
    terrain.maxCorner = WCoord(terrain.centre.x + 500e3, terrain.centre.y + 500e3, 0, 0);
    // With a threshold of 0, any measured diagonal would cause a split, so a root without children
    // shows that refine stopped earlier.
    terrain.tiles.pixelThreshold = 0;
    terrain.tiles.enable();
    ASSERT_NE(terrain.tiles.tree, nullptr);
    TileTree& tree = *terrain.tiles.tree;
    ASSERT_NE(tree.root(), nullptr);
    EXPECT_EQ(tree.root()->quadKey, key);
    // Saved after enable, to show that markVisible returns -1 without touching the mark.
    const int drawn = tree.root()->drawn;
    EXPECT_EQ(tree.refine(), -1);
    EXPECT_EQ(tree.markVisible(), -1);
    EXPECT_FALSE(tree.root()->hasChildren());
    EXPECT_EQ(tree.root()->drawn, drawn);
    EXPECT_EQ(tree.root()->noData, 0);
    terrain.tiles.clear();
}
