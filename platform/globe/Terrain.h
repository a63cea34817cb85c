#pragma once
// The tiled globe: a geographic quadtree of grids on the ellipsoid, textured from the
// map's image layers. Tiles split by the camera's distance in the update traversal
// (the cull traversal only notes where the camera is), and each new tile is told to
// the terrain callbacks as it joins the scene.

#include <vector>

#include <osg/Group>
#include <osg/Texture2D>
#include <osg/ref_ptr>

#include "globe/SpatialReference.h"
#include "globe/TerrainCallback.h"
#include "globe/TileKey.h"

namespace globe {

class TileNode;

class Terrain : public osg::Group {
public:
    static constexpr unsigned kDefaultMaxLevel = 16;
    static constexpr unsigned kGridCells = 16;   // cells per side of a tile
    static constexpr double kSplitFactor = 3.0;  // split within this many tile radii

    Terrain(const SpatialReference* geographic, const std::vector<osg::ref_ptr<osg::Texture2D>>& layers);

    void addTerrainCallback(TerrainCallback* callback);
    void removeTerrainCallback(TerrainCallback* callback);
    size_t terrainCallbackCount() const { return callbacks_.size(); }

    void setMaxLevel(unsigned level) { maxLevel_ = level; }
    unsigned maxLevel() const { return maxLevel_; }
    // Where the camera was last seen (world coordinates); the next update splits by it.
    void setEye(const osg::Vec3d& eye)
    {
        eye_ = eye;
        haveEye_ = true;
    }
    // Splits every tile close enough to the eye; the update traversal calls it.
    void updateTiles();
    // Tiles in the scene, and the finest level among them.
    unsigned tileCount() const { return tileCount_; }
    unsigned deepestLevel() const { return deepest_; }
    const SpatialReference* profile() const { return geographic_.get(); }
    // The finest tile in the scene whose extent holds (lon, lat); null off the globe.
    TileNode* tileAt(double lon, double lat) const;

    void traverse(osg::NodeVisitor& nv) override;

private:
    friend class TileNode;
    void split(TileNode& tile);
    osg::ref_ptr<TileNode> makeTile(const TileKey& key);
    void tileAdded(TileNode& tile);

    osg::ref_ptr<const SpatialReference> geographic_;
    std::vector<osg::ref_ptr<TerrainCallback>> callbacks_;
    unsigned maxLevel_ = kDefaultMaxLevel;
    osg::Vec3d eye_;
    bool haveEye_ = false;
    unsigned tileCount_ = 0, deepest_ = 0;
};

// One tile: its surface grid (hidden once split) and, once split, its four children.
class TileNode : public osg::Group {
public:
    explicit TileNode(const TileKey& key) : key_(key) {}
    const TileKey& key() const { return key_; }
    osg::Node* surface() const { return surface_.get(); }
    bool isSplit() const { return split_; }

private:
    friend class Terrain;
    TileKey key_;
    osg::ref_ptr<osg::Node> surface_;
    bool split_ = false;
};

}  // namespace globe
