#pragma once
// The quadtree of a web-tile layer: it starts from the tiles that cover the view and
// splits a node into its four quadkey children while its image is too coarse on screen;
// a second pass marks the nodes that are drawn. Both passes follow the view mode of the
// layer's GL view and do nothing without one.
#include <memory>
#include <string>

#include "foundation/WCoord.h"
#include "terrain/TileNode.h"

class TileLayer;
struct GlCamera;

class TileTree {
public:
    explicit TileTree(TileLayer& owner);
    ~TileTree();
    TileTree(const TileTree&) = delete;
    TileTree& operator=(const TileTree&) = delete;

    // A new zeroed root after all nodes are freed.
    void reset();
    // Frees all nodes; no root afterwards.
    void clear();
    TileNode* root() const { return rootNode.get(); }

    // Makes the node the tile of that level that holds the point, with its image.
    void setupNode(TileNode& node, WCoord point, int level);
    // The four children; 1 when they remain.
    int split(TileNode& node);
    // Screen corners and diagonals of the subtree.
    void projectTree(TileNode* node);
    int refine();
    int markVisible();
    int refine2D(TileNode* node);
    int refine3D(TileNode* node);
    int markVisible2D(TileNode* node);
    int markVisible3D(TileNode* node);
    // Splits every node that overlaps the view until the level; the nodes created.
    int refineToLevel(int level);
    void refineCount(TileNode* node, int level, int& counter);
    void setAltitudes(TileNode* node, int flag);
    // Centre of the node (the root when null; a zero point without a root).
    WCoord nodeCenter(const TileNode* node) const;
    float eastWestStep(const TileNode& node) const;
    float northSouthStep(const TileNode& node) const;
    // The cached tile's path, fetched first when missing; empty when it is neither.
    std::string getTilePath(const std::string& quadKey, int level);
    std::string floorPath() const;
    void loadNodeTexture(TileNode& node);
    void releaseNodeTexture(TileNode& node);
    // Frees the four subtrees, their GL textures with them.
    void freeChildren(TileNode& node);
    void clearDrawn(TileNode* node);
    // The node's subtree freed, its textures released.
    void freeNode(std::unique_ptr<TileNode>& node);

    // Calls fn for every node marked drawn, parents before children.
    template <class Fn>
    void forEachDrawn(Fn&& fn, TileNode* node = nullptr)
    {
        if (!node)
            node = root();
        if (!node)
            return;
        if (node->drawn)
            fn(*node);
        for (auto& child : node->children)
            if (child)
                forEachDrawn(fn, child.get());
    }

    std::unique_ptr<TileNode> rootNode;
    TileLayer& layer;
    float displayFactor = 1.0f;
    int textureFlag = 0;
    GlCamera* camera = nullptr;  // of the layer's GL view; not owned

private:
    // The 2D pass in mode 0, the 3D pass in mode 1, from the root; -1 otherwise.
    int forViewMode(int (TileTree::*map)(TileNode*), int (TileTree::*perspective)(TileNode*));
};
