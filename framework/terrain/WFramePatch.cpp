/*
 * Keeps one piece of ground either as a grid of height samples or as a quadtree of four-cornered
 * nodes, and builds, reads, writes, reshapes, marks and projects it. The type field chooses the
 * form when writing and for textures, while most other methods look at whether grid.table or root
 * is there. Tree work is done by recursive helpers that rely on one rule: a node has all four
 * quarters or none. Marks come before projection, because projectNode() skips culled nodes.
 * Methods that change heights call updateZRange() at the end, and the layer gathers those ranges
 * into its own bounds.
 */
#include "terrain/WFramePatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/Random.h"
#include "terrain/ElevLayer.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/WFrameLayer.h"

namespace {

constexpr double kDegToRad = M_PI / 180.0;
// The shortest line a grid sample can take in a file: "0 0 0".
constexpr long kMinSampleBytes = 6;

double planeDistance(const WCoord& a, const WCoord& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The distance a size test or a deformation takes: great-circle for a geodetic point
// (the other taken at its altitude), else in the plane.
double distanceFrom(const WCoord& p, const WCoord& q)
{
    if (p.ctype == 2) {
        WCoord g = q.convertedTo(2);
        g.z = p.z;
        return p.geoDistanceTo(g);
    }
    return planeDistance(p, q);
}

WCoord madeCorner(double x, double y, double z) { return WCoord(x, y, z, 0); }

// Visits a parent before its children. A null node is an empty subtree, so callers pass root.get()
// without testing it.
template <class Each>
void eachNode(WFrameNode* node, Each&& each)
{
    if (!node)
        return;
    each(*node);
    for (auto& c : node->children)
        eachNode(c.get(), each);
}

void setNodeTexture(WFrameNode& node, const char* path)
{
    node.texture.setPath(path);
    const std::string base = pathBaseName(path);
    node.texture.setName(base.c_str());
}

// The subtree's texture coordinates against the reference rectangle; a textured node
// becomes the reference of itself and its subtree.
void texCoords(WFrameNode& node, const WCoord* refSw, const WCoord* refNe)
{
    // From here down the texture is stretched over this node's own rectangle instead of the one
    // handed in.
    if (node.hasTexture())
        refSw = &node.corners[0], refNe = &node.corners[2];
    const double w = refNe->x - refSw->x, h = refNe->y - refSw->y;
    for (int k = 0; k < 4; ++k) {
        // Gives the share of the way across the reference: with a reference from x = 0 to 100, a
        // corner at 25 gets 0.25. A reference without width gives 0 instead of a division by zero.
        node.tex[k][0] = w != 0 ? static_cast<float>((node.corners[k].x - refSw->x) / w) : 0.0f;
        node.tex[k][1] = h != 0 ? static_cast<float>((node.corners[k].y - refSw->y) / h) : 0.0f;
    }
    for (auto& c : node.children)
        if (c)
            texCoords(*c, refSw, refNe);
}

void projectNode(WFrameNode& node, TerrainRep* terrain, const WCoord* refSw, const WCoord* refNe)
{
    // The whole subtree is skipped, so its screen positions stay those of the last projection.
    if (node.culled)
        return;
    if (node.hasTexture())
        refSw = &node.corners[0], refNe = &node.corners[2];
    const double w = refNe->x - refSw->x, h = refNe->y - refSw->y;
    for (int k = 0; k < 4; ++k) {
        const Coord3D s = terrain->worldToScreen(node.corners[k]);
        node.screen[k][0] = s.x, node.screen[k][1] = s.y, node.screen[k][2] = s.z;
        node.tex[k][0] = w != 0 ? static_cast<float>((node.corners[k].x - refSw->x) / w) : 0.0f;
        node.tex[k][1] = h != 0 ? static_cast<float>((node.corners[k].y - refSw->y) / h) : 0.0f;
    }
    // The screen length of the diagonal from south-west to north-east, cut to a whole number:
    // corners at (0,0) and (30,40) give 50.
    node.screenSize = static_cast<std::int32_t>(
        std::hypot(node.screen[2][0] - node.screen[0][0], node.screen[2][1] - node.screen[0][1]));
    for (auto& c : node.children)
        if (c)
            projectNode(*c, terrain, refSw, refNe);
}

// Builds the node from the four corners down to the size; null below it.
std::unique_ptr<WFrameNode> buildNode(const WCoord& sw, const WCoord& nw, const WCoord& ne, const WCoord& se,
                                      int minSize, int& nodes)
{
    // The length is cut to a whole number before the comparison, so a diagonal of 14.14 still
    // passes a minimum of 14.
    if (static_cast<long long>(distanceFrom(sw, ne)) < minSize)
        return nullptr;
    auto node = std::make_unique<WFrameNode>();
    node->corners[0] = sw, node->corners[1] = nw, node->corners[2] = ne, node->corners[3] = se;
    ++nodes;
    WCoord c, west, north, east, south;
    c = sw, west = sw, north = nw, east = se, south = sw;
    c.setMidPoint(sw, ne);
    west.setMidPoint(sw, nw);
    north.setMidPoint(nw, ne);
    east.setMidPoint(se, ne);
    south.setMidPoint(sw, se);
    // Quarters are stored in the order of the corners: south-west, north-west, north-east,
    // south-east. Neighbours are given the same midpoints, so their shared edges meet without
    // gaps.
    node->children[0] = buildNode(sw, west, c, south, minSize, nodes);
    node->children[1] = buildNode(west, nw, north, c, minSize, nodes);
    node->children[2] = buildNode(c, north, ne, east, minSize, nodes);
    node->children[3] = buildNode(south, c, east, se, minSize, nodes);
    // Quarters of one node are alike, but all four or none.
    if (!node->children[0] || !node->children[1] || !node->children[2] || !node->children[3]) {
        // altitudeAt() tests just the first quarter and refineNode() follows all four pointers, so
        // a partial set must not remain.
        for (auto& k : node->children)
            k.reset();
    }
    return node;
}

// From the south-west and north-east corners: the two others are made at their mean
// height, and the quarters are cut between edge midpoints.
std::unique_ptr<WFrameNode> buildFromDiagonal(const WCoord& a, const WCoord& b, int minSize, int& nodes)
{
    if (static_cast<long long>(distanceFrom(a, b)) < minSize)
        return nullptr;
    auto node = std::make_unique<WFrameNode>();
    // Corner heights of 0 and 100 put the two made corners at 50. Each quarter does this again
    // from its own diagonal, so no other heights are needed.
    const double z = (a.z + b.z) / 2;
    node->corners[0] = a, node->corners[1] = madeCorner(a.x, b.y, z);
    node->corners[2] = b, node->corners[3] = madeCorner(b.x, a.y, z);
    ++nodes;
    const WCoord& nw = node->corners[1];
    const WCoord& se = node->corners[3];
    WCoord c = a, west = a, north = nw, east = se, south = a;
    c.setMidPoint(a, b);
    west.setMidPoint(a, nw);
    north.setMidPoint(nw, b);
    east.setMidPoint(se, b);
    south.setMidPoint(a, se);
    // Each quarter is given by its own south-west and north-east points, in the same order as the
    // corners.
    node->children[0] = buildFromDiagonal(a, c, minSize, nodes);
    node->children[1] = buildFromDiagonal(west, north, minSize, nodes);
    node->children[2] = buildFromDiagonal(c, b, minSize, nodes);
    node->children[3] = buildFromDiagonal(south, east, minSize, nodes);
    if (!node->children[0] || !node->children[1] || !node->children[2] || !node->children[3]) {
        for (auto& k : node->children)
            k.reset();
    }
    return node;
}

// Visits the visible part: 1 for a node with a corner in the rectangle.
int visitVisible(WFrameNode& node, const WCoord& a, const WCoord& b, bool textureAbove, int& visited)
{
    // Culled nodes are counted as well, since the count is taken before the test.
    ++visited;
    bool seen = false;
    for (const WCoord& k : node.corners)
        seen = seen || k.inBox(a, b);
    // The descent stops here, so nodes further down keep the marks they had.
    if (!seen) {
        node.culled = 1;
        return 0;
    }
    node.culled = 0;
    const int own = node.hasTexture() ? 1 : 0;
    int below = 0;
    for (auto& c : node.children)
        if (c)
            below += visitVisible(*c, a, b, textureAbove || own, visited);
    // The children are drawn in place of this node just when a texture lies below it and none on
    // it or above it.
    node.drawChildren = !textureAbove && !own && below > 0;
    // The result is the number of textured nodes in the visible part, not the number of visible
    // nodes.
    return own + below;
}

// Goes through the whole tree, including what visitVisible() left untouched below a culled node,
// and sets drawChildren by the same rule.
int clearNode(WFrameNode& node, bool textureAbove)
{
    node.culled = 0;
    const int own = node.hasTexture() ? 1 : 0;
    int below = 0;
    for (auto& c : node.children)
        if (c)
            below += clearNode(*c, textureAbove || own);
    node.drawChildren = !textureAbove && !own && below > 0;
    return own + below;
}

void refineNode(WFrameNode& node, float size, int& nodes)
{
    // Only leaves are split; inner nodes pass the request on to their four quarters.
    if (!node.isLeaf()) {
        for (auto& c : node.children)
            refineNode(*c, size, nodes);
        return;
    }
    if (!(node.corners[2].x - node.corners[0].x > size))
        return;
    // Turns a side length into the diagonal that buildFromDiagonal() compares. With size 10 the
    // minimum is 14: a square leaf 40 wide is cut to 20 and then to 10, whose diagonal of 14.14
    // passes, while 5 is refused.
    const int minSize = static_cast<int>(std::sqrt(2.0) * size);
    int made = 0;
    auto rebuilt = buildFromDiagonal(node.corners[0], node.corners[2], minSize, made);
    if (!rebuilt)
        return;
    // Just the quarters are taken over, so this node keeps its corners, texture and marks.
    for (int k = 0; k < 4; ++k)
        node.children[k] = std::move(rebuilt->children[k]);
    // made includes the top node of the rebuilt tree, which is thrown away. For the leaf 40 wide
    // that is 1 + 4 + 16 = 21 made and 20 added.
    nodes += made - 1;
}

// Drops the newlines in place. The write position never gets ahead of the read position, so no
// second buffer is needed.
void cleanTextureName(char* text)
{
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (*p != '\n')
            *out++ = *p;
    *out = '\0';
}

}  // namespace

// Copies the whole subtree, so the result shares no node with the source.
std::unique_ptr<WFrameNode> WFrameNode::clone() const
{
    auto copy = std::make_unique<WFrameNode>();
    std::copy(std::begin(corners), std::end(corners), copy->corners);
    std::memcpy(copy->screen, screen, sizeof screen);
    std::memcpy(copy->tex, tex, sizeof tex);
    copy->screenSize = screenSize;
    copy->culled = culled;
    copy->drawChildren = drawChildren;
    if (texture.path)
        copy->texture.setPath(texture.path);
    if (texture.name)
        copy->texture.setName(texture.name);
    for (int k = 0; k < 4; ++k)
        if (children[k])
            copy->children[k] = children[k]->clone();
    return copy;
}

// Writes the parent before its quarters. A 4 opens a node and a 0 stands for a missing quarter, so
// a leaf is a 4, its corners, its texture path and four zeros. read() depends on exactly this
// order.
void WFrameNode::write(std::FILE* file) const
{
    std::fprintf(file, "%d\n", 4);
    for (const WCoord& c : corners)
        c.write(file);
    dbWriteToken(file, texture.path ? texture.path : "");
    for (const auto& c : children) {
        if (c)
            c->write(file);
        else
            std::fprintf(file, "%d\n", 0);
    }
}

int WFrameNode::read(RecordReader& in, std::unique_ptr<WFrameNode>& out, int& nodes, int depth)
{
    // The caller's pointer stays null until the whole subtree has been read, so a failure leaves
    // no half-built node behind.
    out.reset();
    int kind = 0;
    if (!in.scan(1, "%d", &kind))
        return 0;
    // An absent node is a success with a null result, not an error.
    if (kind == 0)
        return 1;
    // The root is at depth 0. The limit keeps a deeply nested file from exhausting the stack,
    // since each level is one more call.
    if (depth > kWFrameMaxDepth) {
        in.fail("quadtree nodes nested too deep");
        return 0;
    }
    auto node = std::make_unique<WFrameNode>();
    for (WCoord& c : node->corners)
        if (!in.coord(c))
            return 0;
    // A node just read counts as culled, so projectNode() passes over it until visitVisible() or
    // clearNode() resets the mark.
    node->culled = 1;
    std::string texture = in.token();
    if (!in.ok())
        return 0;
    texture.erase(std::remove(texture.begin(), texture.end(), '\n'), texture.end());
    if (!texture.empty())
        setNodeTexture(*node, texture.c_str());
    ++nodes;
    for (auto& c : node->children)
        if (!read(in, c, nodes, depth + 1))
            return 0;
    // A node has all four quarters or none.
    if (!node->children[0] || !node->children[1] || !node->children[2] || !node->children[3])
        for (auto& c : node->children)
            c.reset();
    out = std::move(node);
    return 1;
}

WFramePatch::WFramePatch(const char* text, WFrameLayer* owner) : layer(owner)
{
    std::snprintf(name, sizeof name, "%s", text ? text : "");
}

// releaseTexture() goes through the layer and its view, so both must outlive the patch.
WFramePatch::~WFramePatch()
{
    freeGeometry();
    releaseTexture();
}

void WFramePatch::copyFrom(const WFramePatch& other)
{
    if (&other == this)
        return;
    freeGeometry();
    hidden = other.hidden;
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(textureFile, other.textureFile, sizeof textureFile);
    rows = other.rows, cols = other.cols;
    textureLoaded = other.textureLoaded;
    // The texture stays with the other patch. If both held the id, each would delete it in
    // releaseTexture().
    textureId = 0;
    type = other.type;
    sw = other.sw, nw = other.nw, ne = other.ne, se = other.se;
    // The copy still points at the source's layer; whoever puts it into another layer has to
    // change this, as WFrameLayer::copyTo() does.
    layer = other.layer;
    minZ = other.minZ, maxZ = other.maxZ;
    if (other.grid.table && grid.alloc(other.grid.rows, other.grid.columns))
        for (int i = 0; i < grid.rows; ++i)
            std::copy(other.grid.table[i], other.grid.table[i] + grid.columns, grid.table[i]);
    rows = other.rows, cols = other.cols;
    // Its own tree: a shared one would be freed twice.
    if (other.root)
        root = other.root->clone();
}

WFramePatch* WFramePatch::clone() const
{
    auto* copy = new WFramePatch(name, layer);
    copy->copyFrom(*this);
    return copy;
}

int WFramePatch::allocGrid(int nRows, int nCols)
{
    // The old grid is gone even when the new size is refused. rows, cols and type change only on
    // success.
    grid.free();
    if (nRows <= 0 || nCols <= 0)
        return 0;
    if (!grid.alloc(nRows, nCols)) {
        grid.free();
        return 0;
    }
    rows = nRows, cols = nCols;
    type = kWFrameGrid;
    return 1;
}

void WFramePatch::freeGrid()
{
    grid.free();
    rows = cols = 0;
}

void WFramePatch::freeGeometry()
{
    freeGrid();
    root.reset();
    cols = 0;
}

void WFramePatch::setCorners(const WCoord& southWest, const WCoord& northEast)
{
    sw = southWest, ne = northEast;
    // Each made corner takes its height from the corner it is copied from: with heights 5 in the
    // south-west and 9 in the north-east, the north-west gets 5 and the south-east 9.
    nw = sw, nw.y = ne.y;
    se = ne, se.y = sw.y;
}

WFrameNode* WFramePatch::buildTree(const WCoord& a, const WCoord& b, int minSize)
{
    // The old tree is freed before the corners are read, so a and b must not refer to corners
    // inside it.
    freeGeometry();
    WCoord fa = a.convertedTo(0), fb = b.convertedTo(0);
    // For a tree, rows holds the minimum size and cols the number of nodes.
    rows = minSize;
    int nodes = 0;
    // Null when the diagonal is shorter than minSize. The patch is then still a tree by type, but
    // without a root.
    root = buildFromDiagonal(fa, fb, minSize, nodes);
    cols = nodes;
    setCorners(fa, fb);
    type = kWFrameTree;
    return root.get();
}

// Takes the four corners as they are, without conversion, so the ground need not be a rectangle.
// The corners must not refer into the present tree, which is freed first.
WFrameNode* WFramePatch::buildTree4(const WCoord& southWest, const WCoord& northWest, const WCoord& northEast,
                                    const WCoord& southEast, int minSize)
{
    freeGeometry();
    rows = minSize;
    int nodes = 0;
    root = buildNode(southWest, northWest, northEast, southEast, minSize, nodes);
    cols = nodes;
    sw = southWest, nw = northWest, ne = northEast, se = southEast;
    type = kWFrameTree;
    return root.get();
}

void WFramePatch::refine(float size)
{
    // Written as a negation so that a size that is not a number is refused too.
    if (!(size > 0) || !root)
        return;
    refineNode(*root, size, cols);
}

void WFramePatch::samplePosition(int row, int column, double& x, double& y) const
{
    // A sample sits at the south-west corner of its cell: with a width of 100 and 10 columns,
    // column 9 is at 90 and none is at 100.
    x = sw.x + (se.x - sw.x) * column / (grid.columns ? grid.columns : 1);
    y = sw.y + (nw.y - sw.y) * row / (grid.rows ? grid.rows : 1);
}

void WFramePatch::sampleElevation(ElevLayer& elevation)
{
    if (grid.table) {
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j) {
                double x, y;
                samplePosition(i, j, x, y);
                grid.table[i][j].z = elevation.altitudeAt(WCoord(x, y, 0, 0));
            }
    }
    eachNode(root.get(), [&](WFrameNode& n) {
        for (WCoord& c : n.corners)
            c.z = elevation.altitudeAt(c);
    });
    updateZRange();
    updateTexCoords();
}

void WFramePatch::deform(float, int height, int radius, const WCoord& centre)
{
    auto raise = [&](double x, double y, double& z) {
        const double d = distanceFrom(centre, WCoord(x, y, 0, 0));
        // Also guards the division below: with a radius of 0 no distance is smaller, so the point
        // is left alone.
        if (!(d < radius))
            return;
        // The angle runs from 90 degrees at the centre to 0 at the rim, and its sine is the share
        // of the way moved towards height. With height 100, radius 50 and distance 25 it is 45
        // degrees, so a point at 0 rises to about 70.7. A point above height is lowered in the
        // same way.
        const double angle = std::clamp(90.0 * (radius - d) / radius, 0.0, 90.0);
        z += std::sin(angle * kDegToRad) * (height - z);
    };
    if (grid.table) {
        const int r = grid.rows, c = grid.columns;
        // Here the row index runs along x.
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j)
                raise(sw.x + (se.x - sw.x) * i / r, sw.y + (nw.y - sw.y) * j / c, grid.table[i][j].z);
    }
    eachNode(root.get(), [&](WFrameNode& n) {
        for (WCoord& k : n.corners)
            raise(k.x, k.y, k.z);
    });
    updateZRange();
    // Screen positions depend on the heights, so they are made anew at once when there is a
    // terrain.
    if (layer && layer->terrain)
        project(layer->terrain, 1.0f);
}

void WFramePatch::updateZRange()
{
    // Without geometry these values remain, and computeBounds() of the layer is not affected by
    // them.
    float low = 1e9f, high = -1e9f;
    if (grid.table)
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j) {
                low = std::min(low, static_cast<float>(grid.table[i][j].z));
                high = std::max(high, static_cast<float>(grid.table[i][j].z));
            }
    eachNode(root.get(), [&](WFrameNode& n) {
        for (const WCoord& k : n.corners) {
            low = std::min(low, static_cast<float>(k.z));
            high = std::max(high, static_cast<float>(k.z));
        }
    });
    minZ = low, maxZ = high;
    // Gives flat ground some thickness: a patch lying at 12 reports 12 to 12.5.
    if (minZ == maxZ)
        maxZ = minZ + 0.5f;
}

void WFramePatch::updateTexCoords()
{
    if (grid.table)
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j) {
                // Matches samplePosition(): four columns give 0, 0.25, 0.5 and 0.75.
                grid.table[i][j].u = static_cast<float>(j) / grid.columns;
                grid.table[i][j].v = static_cast<float>(i) / grid.rows;
            }
    // The root's own rectangle is the first reference, until a textured node below replaces it.
    if (root)
        texCoords(*root, &root->corners[0], &root->corners[2]);
}

float WFramePatch::minCellSize() const
{
    if (type == kWFrameGrid)
        return grid.columns ? static_cast<float>((se.x - sw.x) / grid.columns) : 0.0f;
    // Remains the result when there is no tree; otherwise the narrowest leaf, measured west to
    // east, replaces it.
    float best = 1e9f;
    eachNode(root.get(), [&](WFrameNode& n) {
        if (n.isLeaf())
            best = std::min(best, static_cast<float>(n.corners[2].x - n.corners[0].x));
    });
    return best;
}

float WFramePatch::altitudeAt(const WCoord& point) const
{
    const double x = point.x, y = point.y;
    if (grid.table) {
        // Outside the patch the answer is 0, which looks like a real altitude. The layer tests its
        // box first and keeps noData for that.
        if (x < sw.x || x > ne.x || y < sw.y || y > ne.y)
            return 0;
        const double h = nw.y - sw.y, w = se.x - sw.x;
        int row = h != 0 ? static_cast<int>(grid.rows * (y - sw.y) / h) : 0;
        int column = w != 0 ? static_cast<int>(grid.columns * (x - sw.x) / w) : 0;
        // A point exactly on the north or east edge gives an index one too high: with 10 rows it
        // is 10, which becomes 9.
        row = std::clamp(row, 0, grid.rows - 1);
        column = std::clamp(column, 0, grid.columns - 1);
        // The height of the cell's own sample, without blending in its neighbours.
        return static_cast<float>(grid.table[row][column].z);
    }
    const WFrameNode* node = root.get();
    if (!node || !node->contains(x, y))
        return 0;
    // Quarters come four or none.
    while (node->children[0]) {
        const WFrameNode* next = nullptr;
        for (const auto& c : node->children)
            if (c->contains(x, y)) {
                next = c.get();
                break;
            }
        if (!next)
            break;
        node = next;
    }
    double sum = 0;
    for (const WCoord& k : node->corners)
        sum += k.z;
    // The mean of the four corners, wherever in the node the point lies: heights 10, 20, 30 and 40
    // give 25.
    return static_cast<float>(sum / 4);
}

int WFramePatch::randomPoint(WCoord& out) const
{
    // A count of 0 becomes 1, which avoids a remainder by zero and makes the south-west corner the
    // single choice along that axis.
    const int r = rows > 0 ? rows : 1, c = cols > 0 ? cols : 1;
    const int row = randNext() % r;
    const int column = randNext() % c;
    out = WCoord(sw.x + (se.x - sw.x) * row / r, sw.y + (nw.y - sw.y) * column / c, 0, 0);
    // The height can be looked up only after x and y are set.
    out.z = altitudeAt(out);
    return 1;
}

int WFramePatch::markVisible(const WCoord& a, const WCoord& b)
{
    if (hidden)
        return 0;
    if (grid.table) {
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j) {
                double x, y;
                samplePosition(i, j, x, y);
                grid.table[i][j].outside = WCoord(x, y, 0, 0).inBox(a, b) ? 0 : 1;
            }
        return 0;
    }
    if (!root)
        return 0;
    // From here on cols is the number of nodes visited by the latest marking, no longer the number
    // built.
    cols = 0;
    return visitVisible(*root, a, b, false, cols);
}

void WFramePatch::clearMarks(GlView*)
{
    if (grid.table)
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j)
                grid.table[i][j].outside = 0;
    if (root)
        clearNode(*root, false);
}

void WFramePatch::project(TerrainRep* terrain, float)
{
    if (!terrain)
        return;
    if (grid.table)
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j) {
                WFrameCell& cell = grid.table[i][j];
                // The position is worked out again from the corners, replacing what a file gave;
                // writeGrid() later writes these values.
                samplePosition(i, j, cell.x, cell.y);
                const Coord3D s = terrain->worldToScreen(cell.x, cell.y, cell.z);
                cell.sx = s.x, cell.sy = s.y, cell.sz = s.z;
            }
    if (root)
        projectNode(*root, terrain, &root->corners[0], &root->corners[2]);
}

void WFramePatch::setTexture(const char* path)
{
    // A tree keeps its texture in the root node, so without a root the path is not stored
    // anywhere.
    if (type == kWFrameTree) {
        if (root)
            setNodeTexture(*root, path ? path : "");
        return;
    }
    std::snprintf(textureFile, sizeof textureFile, "%s", path ? path : "");
    textureLoaded = 0;
}

int WFramePatch::loadTexture(GlView* view)
{
    if (!view || !textureFile[0])
        return 0;
    // A texture is looked up beside the layer's file: with "maps/site.wrf" and "./rock.png" the
    // path is "maps/./rock.png". If the layer's path has no folder, the texture's own path is used
    // alone.
    const std::string folder = layer ? pathWithSlashes(layer->filePath) : std::string();
    const std::size_t cut = folder.rfind('/');
    const std::string path =
        (cut == std::string::npos ? std::string() : folder.substr(0, cut + 1)) + pathWithSlashes(textureFile);
    int w = 0, h = 0;
    textureId = view->loadTexture(path.c_str(), &w, &h);
    textureLoaded = textureId != 0;
    return textureLoaded;
}

int WFramePatch::hasTexture() const
{
    // For a tree just the root is asked; a texture further down does not count. A grid needs both
    // a file name and an id from loadTexture().
    if (type == kWFrameTree)
        return root && root->hasTexture();
    return textureFile[0] && textureId != 0;
}

void WFramePatch::releaseTexture()
{
    if (textureId && layer && layer->view)
        layer->view->deleteTexture(textureId);
    // Clearing the id makes a second call harmless, as there is nothing left to delete.
    textureId = 0;
    textureLoaded = 0;
}

// The order of the fields is the one readBody() and readGrid() expect. Only two corners are
// written, since setCorners() makes the other two.
void WFramePatch::writeGrid(std::FILE* file) const
{
    std::fprintf(file, "%d\t%d\t%d\n", hidden, grid.rows, grid.columns);
    dbWriteToken(file, name);
    dbWriteToken(file, textureFile);
    sw.write(file);
    ne.write(file);
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < grid.columns; ++j) {
            const WFrameCell& c = grid.table[i][j];
            std::fprintf(file, "%f\t%f\t%f\n", c.x, c.y, c.z);
        }
}

void WFramePatch::writeTree(std::FILE* file) const
{
    std::fprintf(file, "%d\n", hidden);
    dbWriteToken(file, name);
    dbWriteToken(file, textureFile);
    sw.write(file);
    ne.write(file);
    // A patch without a root still writes a 0, which WFrameNode::read() takes as an empty tree.
    if (root)
        root->write(file);
    else
        std::fprintf(file, "%d\n", 0);
}

void WFramePatch::write(std::FILE* file) const
{
    std::fprintf(file, "%d\n", type);
    if (type == kWFrameTree)
        writeTree(file);
    else
        writeGrid(file);
}

int WFramePatch::readBody(RecordReader& in, bool withSize)
{
    int h = 0, r = 0, c = 0;
    // A grid's first line carries hidden, rows and columns; a tree's carries hidden alone.
    if (withSize ? !in.scan(3, "%d\t%d\t%d", &h, &r, &c) : !in.scan(1, "%d", &h))
        return 0;
    hidden = h;
    if (!in.tokenInto(name, sizeof name) || !in.tokenInto(textureFile, sizeof textureFile))
        return 0;
    cleanTextureName(textureFile);
    WCoord a, b;
    if (!in.coord(a) || !in.coord(b))
        return 0;
    setCorners(a, b);
    if (!withSize)
        return 1;
    if (r < 0 || c < 0) {
        in.fail("a negative grid size");
        return 0;
    }
    // Checked before readGrid() allocates, so a size the file cannot hold is refused early: 100 by
    // 50 samples need at least 30000 bytes.
    if (!in.fits(static_cast<long>(r) * c, kMinSampleBytes, "grid sample"))
        return 0;
    rows = r, cols = c;
    return 1;
}

int WFramePatch::readGrid(RecordReader& in, int)
{
    freeGeometry();
    if (!readBody(in, true))
        return 0;
    // A path from elsewhere is cut to its file name, so "art/rock.png" becomes "./rock.png" and
    // loadTexture() finds it in the layer's folder. Paths that start with a dot stay as they are.
    if (textureFile[0] && textureFile[0] != '.') {
        const std::string file = std::string("./") + pathFileName(pathWithSlashes(textureFile).c_str());
        std::snprintf(textureFile, sizeof textureFile, "%s", file.c_str());
    }
    const int r = rows, c = cols;
    // A size of zero makes no grid and is no error.
    if (r > 0 && c > 0 && allocGrid(r, c))
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) {
                WFrameCell& cell = grid.table[i][j];
                // The grid may be partly filled when this fails; WFrameLayer::load() deletes such
                // a patch.
                if (!in.scan(3, "%lf\t%lf\t%lf", &cell.x, &cell.y, &cell.z))
                    return 0;
                cell.u = cell.v = 0;
                // Samples start as outside until markVisible() or clearMarks() decides.
                cell.outside = 1;
            }
    type = kWFrameGrid;
    updateZRange();
    updateTexCoords();
    textureLoaded = 0;
    textureId = 0;
    return in.ok();
}

int WFramePatch::readTree(RecordReader& in, int)
{
    freeGeometry();
    if (!readBody(in, false))
        return 0;
    cols = 0;
    type = kWFrameTree;
    // cols counts the nodes as they are read, so it has to be 0 before this call.
    if (!WFrameNode::read(in, root, cols, 0))
        return 0;
    updateZRange();
    return 1;
}

int WFramePatch::read(RecordReader& in, int version)
{
    // Records before version 100 have no type line; reading one here would swallow the first line
    // of the grid.
    if (version < 100)
        return readGrid(in, version);
    int t = 0;
    if (!in.scan(1, "%d", &t))
        return 0;
    type = t;
    if (t == kWFrameGrid)
        return readGrid(in, version);
    if (t == kWFrameTree)
        return readTree(in, version);
    return 1;  // no geometry: the caller drops the patch
}
