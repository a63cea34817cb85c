/*
 * Grows a quadtree of map tiles until they are fine enough on screen, then marks the nodes to
 * draw. split creates children through setupNode, which works out the tile, its ground corners and
 * its image path, and may download the image on the way. The refine and mark passes decide from
 * the screen corners and diagonals that projectTree stored, so the tree has to be projected again
 * after the view changes and before they run. A node with noData set is not split further.
 * Textures are loaded separately, by loadNodeTexture, and released when their node is freed.
 */
#include "terrain/TileTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dbmodel/GlView.h"
#include "foundation/FileHelpers.h"
#include "os/FileSystem.h"
#include "terrain/TerrainRep.h"
#include "terrain/TileHttp.h"
#include "terrain/TileLayer.h"
#include "terrain/TileMath.h"

namespace {

// These angles are in radians, to be compared with the result of angleAt. kOneDegree also serves
// as the factor from degrees to radians.
constexpr double kTenDegrees = 0.17453292519943295;
constexpr double kFiveDegrees = 0.08726646259971647;
constexpr double kOneDegree = TileMath::kPi / 180;

// Half-way along the great circle; beyond 10,000 km the mean of the coordinates.
WCoord geoMidpoint(const WCoord& a, const WCoord& b)
{
    const WCoord ga = a.convertedTo(2), gb = b.convertedTo(2);
    if (ga.geoDistanceTo(gb) > 1.0e7)
        return WCoord((ga.x + gb.x) / 2, (ga.y + gb.y) / 2, (ga.z + gb.z) / 2, 2);
    WCoord mid = *ga.interpolateGeo(gb, 0.5);
    mid.convertTo(2);
    return mid;
}

// The angle at `vertex` between the directions to a and b; 0 when either has no length.
double angleAt(const float vertex[3], const float a[3], const float b[3])
{
    double u[3], v[3], uu = 0, vv = 0, uv = 0;
    for (int i = 0; i < 3; ++i) {
        u[i] = static_cast<double>(a[i]) - vertex[i];
        v[i] = static_cast<double>(b[i]) - vertex[i];
        uu += u[i] * u[i];
        vv += v[i] * v[i];
        uv += u[i] * v[i];
    }
    if (uu == 0 || vv == 0)
        return 0;
    // Rounding can push the quotient slightly past 1 or -1 for parallel directions, where acos
    // would return NaN.
    return std::acos(std::clamp(uv / std::sqrt(uu * vv), -1.0, 1.0));
}

// The geodetic centre of the tile a key names.
WCoord keyCentre(const std::string& key)
{
    // Half a tile is added to the tile's corner pixel to reach its middle. Example: key "0" is
    // column 0, row 0 at level 1, so pixel 128, 128 of 512: longitude -90 and latitude about 66.5,
    // not the 42.5 half-way in degrees.
    int x = 0, y = 0, level = 0;
    TileMath::quadKeyToTile(key, x, y, level);
    double lat = 0, lon = 0;
    TileMath::pixelToLatLong(std::int64_t{x} * TileMath::kTileSize + TileMath::kTileSize / 2,
                             std::int64_t{y} * TileMath::kTileSize + TileMath::kTileSize / 2, level, lat, lon);
    return WCoord(lat, lon, 0, 2);
}

Coord2D screenAt(const TileNode& node, int corner) { return Coord2D{node.screen[corner][0], node.screen[corner][1]}; }

// Stricter than tileToQuadKey, which makes keys down to level 29: the level must lie within 1 to
// 23 and equal the key's length.
bool validKey(const std::string& quadKey, int level)
{
    return level >= 1 && level <= TileMath::kMaxLevel && quadKey.size() == static_cast<std::size_t>(level) &&
           quadKey.find_first_not_of("0123") == std::string::npos;
}

}  // namespace

// The root starts zeroed, without corners or image, until setupNode fills it. The camera stays
// null when the layer has no view yet; the 3D passes fetch it then.
TileTree::TileTree(TileLayer& owner) : rootNode(std::make_unique<TileNode>()), layer(owner)
{
    if (layer.view)
        camera = &layer.view->camera;
}

// Freeing the nodes deletes textures through layer.view, so the layer and its view have to outlive
// the tree.
TileTree::~TileTree() { clear(); }

void TileTree::reset()
{
    clear();
    rootNode = std::make_unique<TileNode>();
    displayFactor = 1.0f;
    camera = layer.view ? &layer.view->camera : nullptr;
}

void TileTree::clear() { freeNode(rootNode); }

void TileTree::freeNode(std::unique_ptr<TileNode>& node)
{
    if (!node)
        return;
    for (auto& child : node->children)
        freeNode(child);
    // This needs the handle stored in the node, so it comes before the node is destroyed.
    releaseNodeTexture(*node);
    node.reset();
}

void TileTree::freeChildren(TileNode& node)
{
    for (auto& child : node.children)
        freeNode(child);
}

void TileTree::clearDrawn(TileNode* node)
{
    // The marking passes write drawn on the nodes they reach, while forEachDrawn goes on into
    // children whatever the parent's flag is. Clearing the subtree first keeps flags of an earlier
    // pass, below a node that is now drawn itself, from counting again.
    if (!node)
        return;
    node->drawn = 0;
    for (auto& child : node->children)
        clearDrawn(child.get());
}

// Set-up and split -----------------------------------------------------------------------

void TileTree::setupNode(TileNode& node, WCoord point, int level)
{
    // The point is rounded to its tile by going to a key and back, so any point inside a tile
    // gives the same corners. Example: latitude 0, longitude 0 at level 1 is pixel 256, tile 1, 1
    // and key "3". At level 0 the key is empty, column and row are 0, and the corners span the
    // whole map.
    point.convertTo(2);
    int px = 0, py = 0;
    TileMath::latLongToPixel(point.x, point.y, level, px, py);
    const std::string key = TileMath::tileToQuadKey(px / TileMath::kTileSize, py / TileMath::kTileSize, level);
    int column = 0, row = 0, keyLevel = 0;
    TileMath::quadKeyToTile(key, column, row, keyLevel);
    // 64 bits are needed at level 23, where the far edge of the last tile is pixel 2^31, one more
    // than an int holds.
    const std::int64_t x0 = std::int64_t{column} * TileMath::kTileSize, y0 = std::int64_t{row} * TileMath::kTileSize;
    double north, west, south, east;
    TileMath::pixelToLatLong(x0, y0, level, north, west);
    TileMath::pixelToLatLong(x0 + TileMath::kTileSize, y0 + TileMath::kTileSize, level, south, east);
    node.corners[TileNode::SouthWest] = WCoord(south, west, 0, 2);
    node.corners[TileNode::NorthWest] = WCoord(north, west, 0, 2);
    node.corners[TileNode::NorthEast] = WCoord(north, east, 0, 2);
    node.corners[TileNode::SouthEast] = WCoord(south, east, 0, 2);
    for (WCoord& c : node.corners)
        c.geoToFlat();
    if (layer.elevation)
        setAltitudes(&node, 1);
    node.level = static_cast<std::int16_t>(level);
    node.quadKey = key;
    // This can go to the network when the tile is not cached, so setting up a node, and with it
    // split, may take a while.
    const std::string path = key.empty() ? std::string() : getTilePath(key, level);
    if (!path.empty()) {
        node.texture.setName(("x" + key).c_str());
        node.texture.setPath(path.c_str());
    } else {
        node.texture.setName("root");
        node.texture.setPath(floorPath().c_str());
        node.noData = 1;
    }
}

int TileTree::split(TileNode& node)
{
    // The node must not have children yet: the loop below overwrites the pointers without
    // releasing the textures of the old ones. The refinement passes test hasChildren first.
    if (node.noData || node.level >= TileMath::kMaxLevel)
        return 0;
    const WCoord centre = nodeCenter(&node).convertedTo(2);
    // The order follows the quadkey digits, so child i is the quadrant whose key ends in digit i.
    static constexpr int kCornerOf[4] = {TileNode::NorthWest, TileNode::NorthEast, TileNode::SouthWest,
                                         TileNode::SouthEast};
    int withData = 0;
    for (int i = 0; i < 4; ++i) {
        node.children[i] = std::make_unique<TileNode>();
        // The midpoint of a corner and the centre of the flat box can fall outside the
        // quadrant where the projection stretches most (the north-west child of "0" would
        // be "02"): a tile with a key places each child at its own tile's centre.
        const WCoord point = node.quadKey.empty() ? geoMidpoint(node.corners[kCornerOf[i]], centre)
                                                  : keyCentre(node.quadKey + static_cast<char>('0' + i));
        setupNode(*node.children[i], point, node.level + 1);
        withData += node.children[i]->noData ? 0 : 1;
    }
    // One child with an image is enough to keep all four; the others show the floor. With none,
    // the node stays whole and its own image remains in use.
    if (withData == 0) {
        freeChildren(node);
        return 0;
    }
    return 1;
}

// Projection -------------------------------------------------------------------------------

void TileTree::projectTree(TileNode* node)
{
    if (!node)
        return;
    // Without a terrain the stored screen corners stay as they are, and the diagonal is computed
    // from those.
    if (TerrainRep* terrain = layer.terrain) {
        for (int k = 0; k < 4; ++k) {
            const Coord3D p = terrain->worldToScreen(node->corners[k]);
            node->screen[k][0] = p.x;
            node->screen[k][1] = p.y;
            node->screen[k][2] = p.z;
        }
    }
    const double dx = static_cast<double>(node->screen[TileNode::NorthEast][0]) - node->screen[TileNode::SouthWest][0];
    const double dy = static_cast<double>(node->screen[TileNode::NorthEast][1]) - node->screen[TileNode::SouthWest][1];
    // The limit is applied before the cast, since converting a double too large for 32 bits is
    // undefined. Example: corners 300 and 400 pixels apart in x and y give 500.
    node->diagonal = static_cast<std::uint32_t>(std::min(std::sqrt(dx * dx + dy * dy), 4294967295.0));
    for (auto& child : node->children)
        projectTree(child.get());
}

// Refinement -------------------------------------------------------------------------------

int TileTree::forViewMode(int (TileTree::*map)(TileNode*), int (TileTree::*perspective)(TileNode*))
{
    // A result of -1 is not limited to a missing view or another mode: the refinement passes also
    // return it when the root cannot be split.
    if (!layer.view)
        return -1;
    switch (layer.view->mode) {
    case 0: return (this->*map)(root());
    case 1: return (this->*perspective)(root());
    default: return -1;
    }
}

int TileTree::refine() { return forViewMode(&TileTree::refine2D, &TileTree::refine3D); }

int TileTree::markVisible() { return forViewMode(&TileTree::markVisible2D, &TileTree::markVisible3D); }

int TileTree::refine2D(TileNode* node)
{
    if (!node)
        return 0;
    // A negative threshold has to become 0 before the cast; -1 would turn into 4294967295 and stop
    // refinement below the root.
    const auto threshold = static_cast<std::uint32_t>(std::max(layer.pixelThreshold, 0));
    // In a flat view each split roughly halves the diagonal. With a threshold of 400, a tile of
    // 1000 pixels is split, its children of 500 too, and those of 250 stay. The root is exempt, so
    // refinement can start at any zoom.
    if (node->diagonal <= threshold && node->level != 0)
        return 1;
    if (!node->hasChildren() &&
        layer.view->segmentInView(screenAt(*node, TileNode::SouthWest), screenAt(*node, TileNode::NorthEast), 0.6f)) {
        if (!split(*node)) {
            // With this set, split returns at once on later passes instead of asking for the four
            // tiles again.
            node->noData = 1;
            return -1;
        }
        // The recursion below reads the children's diagonals, which are still 0 until they are
        // projected.
        projectTree(node);
    }
    for (auto& child : node->children)
        refine2D(child.get());
    return 1;
}

int TileTree::refine3D(TileNode* node)
{
    if (!node)
        return 0;
    if (!camera)
        camera = &layer.view->camera;
    const float* sw = node->screen[TileNode::SouthWest];
    const float* ne = node->screen[TileNode::NorthEast];
    const float tx = camera->targetX, ty = camera->targetY;
    // The target test catches a tile so large that the view lies inside it while its middle is out
    // of sight. Unlike in refine2D, the threshold applies to the root too, and small nodes are
    // still searched for children.
    const bool targetInside = std::min(sw[0], ne[0]) < tx && tx < std::max(sw[0], ne[0]) &&
                              std::min(sw[1], ne[1]) < ty && ty < std::max(sw[1], ne[1]);
    const bool middleInView = layer.view->pointInView((sw[0] + ne[0]) / 2, (sw[1] + ne[1]) / 2, 0.8f) != 0;
    const auto threshold = static_cast<std::uint32_t>(std::max(layer.pixelThreshold, 0));
    if ((targetInside || middleInView) && node->diagonal > threshold && !node->hasChildren()) {
        if (!split(*node)) {
            node->noData = 1;
            return -1;
        }
        projectTree(node);
    }
    for (auto& child : node->children)
        refine3D(child.get());
    return 1;
}

int TileTree::markVisible2D(TileNode* node)
{
    if (!node)
        return 0;
    // This comes before the view test, so a tile without an image is marked even when it is out of
    // view.
    if (node->noData) {
        node->drawn = 1;
        return 1;
    }
    if (!layer.view->segmentInView(screenAt(*node, TileNode::SouthWest), screenAt(*node, TileNode::NorthEast), 1.0f)) {
        node->drawn = 0;
        return 0;
    }
    const auto threshold = static_cast<std::uint32_t>(std::max(layer.pixelThreshold, 0));
    // The same limit as in refine2D, so the descent follows the splits made there; children left
    // over from a closer view are passed by once the node has become small enough.
    if ((node->diagonal > threshold || node->level == 0) && node->hasChildren()) {
        for (auto& child : node->children)
            markVisible2D(child.get());
        node->drawn = 0;
        return 1;
    }
    node->drawn = 1;
    // The textures go with the children, so zooming in again has to split and load anew.
    if (layer.freeHidden)
        freeChildren(*node);
    return 1;
}

int TileTree::markVisible3D(TileNode* node)
{
    if (!node)
        return 0;
    if (!camera)
        camera = &layer.view->camera;
    if (!node->noData) {
        const float eye[3] = {camera->eyeX, camera->eyeY, camera->eyeZ};
        const float target[3] = {camera->targetX, camera->targetY, camera->targetZ};
        float s[3] = {0, 0, 0};
        if (layer.terrain) {
            const Coord3D p = layer.terrain->worldToScreen(nodeCenter(node));
            s[0] = p.x;
            s[1] = p.y;
            s[2] = p.z;
        }
        // With elevation the finest nodes are taken everywhere. Otherwise detail goes where the
        // viewer looks, or where a tile appears wide. Example: from an eye 100 above its target, a
        // tile centre 10 to the side is 5.7 degrees off and is descended into; at 30 it is 16.7
        // degrees off, and its corners must span more than 5 degrees.
        const bool descend =
            layer.elevation || angleAt(eye, s, target) < kTenDegrees ||
            angleAt(eye, node->screen[TileNode::SouthWest], node->screen[TileNode::NorthEast]) > kFiveDegrees;
        if (descend && node->hasChildren()) {
            for (auto& child : node->children)
                markVisible3D(child.get());
            node->drawn = 0;
            return 1;
        }
    }
    node->drawn = 1;
    if (layer.freeHidden && !layer.elevation)
        freeChildren(*node);
    return 1;
}

int TileTree::refineToLevel(int level)
{
    if (layer.startLevel >= level)
        return 0;
    // Counts the nodes created, four per successful split. Example: from an unsplit root with full
    // overlap and images throughout, level 2 gives 4 + 16 = 20.
    int counter = 0;
    refineCount(root(), level, counter);
    return counter;
}

void TileTree::refineCount(TileNode* node, int level, int& counter)
{
    while (node) {
        if (node->noData || node->level >= level || !layer.terrain)
            return;
        if (!node->hasChildren() &&
            layer.terrain->overlaps(node->corners[TileNode::SouthWest], node->corners[TileNode::NorthEast])) {
            if (!split(*node)) {
                node->noData = 1;
                return;
            }
            counter += 4;
            projectTree(node);
        }
        if (!node->hasChildren())
            return;
        // The first three children are handled by recursion and the last by the loop, which relies
        // on ChildSE being index 3.
        for (int i = 0; i < 3; ++i)
            refineCount(node->children[i].get(), level, counter);
        node = node->children[TileNode::ChildSE].get();
    }
}

void TileTree::setAltitudes(TileNode* node, int flag)
{
    if (!node)
        return;
    for (WCoord& c : node->corners)
        c.z = flag && layer.terrain ? layer.terrain->getAltitude(c) : 0;
    for (auto& child : node->children)
        setAltitudes(child.get(), flag);
}

// Geometry ---------------------------------------------------------------------------------

WCoord TileTree::nodeCenter(const TileNode* node) const
{
    if (!node)
        node = root();
    if (!node)
        return WCoord();
    // The corners have to be flat. In geodetic degrees x is the latitude, equal at both southern
    // corners, and the result would lie on the southern edge.
    const WCoord* c = node->corners;
    WCoord out = c[TileNode::SouthWest];
    out.x = (c[TileNode::SouthWest].x + c[TileNode::SouthEast].x) / 2;
    out.y = (c[TileNode::SouthWest].y + c[TileNode::NorthWest].y) / 2;
    out.z = (c[0].z + c[1].z + c[2].z + c[3].z) / 4;
    return out;
}

float TileTree::eastWestStep(const TileNode& node) const
{
    return static_cast<float>(2 * TileMath::kPi * TileMath::kEarthRadius * std::cos(kOneDegree) /
                              std::ldexp(1.0, node.level));
}

float TileTree::northSouthStep(const TileNode& node) const
{
    // The centre is flat and is converted back to get its latitude in degrees. At latitude 60 the
    // width is half of that at the equator.
    const double latitude = nodeCenter(&node).convertedTo(2).x;
    return static_cast<float>(2 * TileMath::kPi * TileMath::kEarthRadius * std::cos(latitude * kOneDegree) /
                              std::ldexp(1.0, node.level));
}

// Cache and textures -----------------------------------------------------------------------

std::string TileTree::getTilePath(const std::string& quadKey, int level)
{
    // Only a well-formed key names a file: nothing else ever reaches the cache's paths.
    if (!validKey(quadKey, level))
        return {};
    const std::string folder = layer.levelFolder(level);
    if (folder.empty())
        return {};
    std::string path = folder;
    path += '/';
    path += quadKey;
    path += ".png";
    // A cached tile costs one look at the file: its folder exists with it.
    if (osIsRegularFile(path.c_str()))
        return path;
    // When one level's folder is missing, those of all levels are created together.
    if (!dirExists(folder.c_str()))
        for (int l = 1; l <= TileMath::kMaxLevel; ++l)
            dirMake(layer.levelFolder(l).c_str());
    // Other providers, or an empty host, work from the cache alone. The empty path makes setupNode
    // fall back to the floor image.
    if (layer.provider != 0 || TileHttp::settings().host.empty())
        return {};
    const std::string url = "http://" + TileHttp::settings().host + "/tiles/" + layer.styleLetter() + quadKey +
                            ".jpeg?g=854" + layer.styleSuffix() +
                            "&token=" + TileHttp::percentEncode(TileLayer::getAccessToken());
    std::string why;
    if (TileHttp::download(url, path, why))
        return path;
    // The URL carries the access token: only the key is named.
    if (why != "no such tile")
        std::printf("Tile %s not downloaded: %s\n", quadKey.c_str(), why.c_str());
    return {};
}

std::string TileTree::floorPath() const { return layer.floorPath(); }

void TileTree::loadNodeTexture(TileNode& node)
{
    // A handle other than 0 counts as loaded, so repeated calls cost nothing; while it is 0, each
    // call tries again.
    if (!layer.view || node.texture.texture)
        return;
    node.texture.texture =
        layer.view->loadTexture(node.texture.path ? node.texture.path : "", &node.texture.width, &node.texture.height);
    textureFlag = 0;
}

void TileTree::releaseNodeTexture(TileNode& node)
{
    // Without a view the handle is just forgotten, so nodes should be freed while the layer still
    // has the view that made their textures.
    if (node.texture.texture && layer.view)
        layer.view->deleteTexture(node.texture.texture);
    node.texture.texture = 0;
}
