/*
 * Draws the globe as a quadtree of tiles that grows finer near the eye. The cull traversal passes
 * the eye position to setEye, and the update traversal splits tiles against it, so the graph is
 * not changed while it is being culled. A split tile stays in the tree with its own surface hidden
 * and four children beside that surface. Code that walks the tree relies on the surface being
 * child 0 and the finer tiles following from child 1. New tiles are reported to the registered
 * callbacks.
 */
#include "globe/Terrain.h"

#include <algorithm>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/KdTree>
#include <osg/MatrixTransform>
#include <osgUtil/CullVisitor>

namespace globe {

Terrain::Terrain(const SpatialReference* geographic, const std::vector<osg::ref_ptr<osg::Texture2D>>& layers)
    : geographic_(geographic)
{
    // The textures must be bound before the first makeTile call, which reads this state set to
    // learn how many units need coordinates.
    osg::StateSet* state = getOrCreateStateSet();
    for (size_t i = 0; i < layers.size(); ++i)
        state->setTextureAttributeAndModes(static_cast<unsigned>(i), layers[i].get(), osg::StateAttribute::ON);
    // The update visitor skips subtrees that ask for no update; without this count traverse would
    // not be called for it and no tile would split.
    setNumChildrenRequiringUpdateTraversal(getNumChildrenRequiringUpdateTraversal() + 1);
    for (unsigned x = 0; x < 2; ++x) {
        osg::ref_ptr<TileNode> tile = makeTile(TileKey(0, x, 0, geographic_.get()));
        addChild(tile.get());
        tileAdded(*tile);
    }
}

// Null and duplicate callbacks are ignored. Tiles that already exist are not reported to a
// newcomer, just those added later.
void Terrain::addTerrainCallback(TerrainCallback* callback)
{
    if (callback && std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end())
        callbacks_.push_back(callback);
}

void Terrain::removeTerrainCallback(TerrainCallback* callback)
{
    callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

// Builds a tile with its grid but does not attach, count or announce it; the caller adds it to a
// parent and then calls tileAdded.
osg::ref_ptr<TileNode> Terrain::makeTile(const TileKey& key)
{
    const GeoExtent& e = key.getExtent();
    const osg::Vec3d centre = geographic_->geodeticToWorld({(e.west + e.east) / 2, (e.south + e.north) / 2, 0});
    const unsigned n = kGridCells + 1;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec2Array> uv = new osg::Vec2Array;
    const osg::EllipsoidModel* em = geographic_->getEllipsoid();
    for (unsigned j = 0; j < n; ++j) {
        const double lat = e.south + (e.north - e.south) * j / kGridCells;
        for (unsigned i = 0; i < n; ++i) {
            const double lon = e.west + (e.east - e.west) * i / kGridCells;
            const osg::Vec3d w = geographic_->geodeticToWorld({lon, lat, 0});
            vertices->push_back(osg::Vec3(w - centre));
            osg::Vec3d up = em->computeLocalUpVector(w.x(), w.y(), w.z());
            normals->push_back(osg::Vec3(up));
            // Coordinates span the whole globe, not the tile: longitude 0, latitude 0 gives (0.5,
            // 0.5). One image thus serves the tiles of all levels.
            uv->push_back(osg::Vec2((lon + 180.0) / 360.0, (lat + 90.0) / 180.0));
        }
    }
    osg::ref_ptr<osg::DrawElementsUInt> triangles = new osg::DrawElementsUInt(GL_TRIANGLES);
    for (unsigned j = 0; j < kGridCells; ++j)
        for (unsigned i = 0; i < kGridCells; ++i) {
            // k is the cell's south-west corner. If kGridCells were 4, n would be 5 and cell i =
            // 1, j = 2 would give k = 11, with triangles 11, 12, 17 and 11, 17, 16,
            // counter-clockwise seen from above.
            const unsigned k = j * n + i;
            for (unsigned v : {k, k + 1, k + n + 1, k, k + n + 1, k + n})
                triangles->push_back(v);
        }
    osg::ref_ptr<osg::Geometry> grid = new osg::Geometry;
    grid->setVertexArray(vertices.get());
    grid->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    colours->push_back(osg::Vec4(1, 1, 1, 1));
    grid->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
    const unsigned units = static_cast<unsigned>(getStateSet()->getTextureAttributeList().size());
    // The units share one coordinate array. At least one unit is filled, even without image
    // layers.
    for (unsigned unit = 0; unit < std::max(1u, units); ++unit)
        grid->setTexCoordArray(unit, uv.get());
    grid->addPrimitiveSet(triangles.get());
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(grid.get());
    // Height queries through neighbouring tiles' bounds then cost a tree walk, not every
    // triangle of the grid.
    osg::ref_ptr<osg::KdTreeBuilder> kd = new osg::KdTreeBuilder;
    geode->accept(*kd);
    // Vertices relative to the tile's centre keep float precision at fine levels.
    osg::ref_ptr<osg::MatrixTransform> surface = new osg::MatrixTransform(osg::Matrixd::translate(centre));
    surface->addChild(geode.get());

    osg::ref_ptr<TileNode> tile = new TileNode(key);
    tile->surface_ = surface;
    // The surface has to be added before any finer tile, as updateTiles and tileAt skip child 0.
    tile->addChild(surface.get());
    return tile;
}

// Call this once the tile has its parent, so that callbacks find it in the scene. The copied list
// also holds references, so a callback removed by another during the loop stays alive and still
// hears of this tile.
void Terrain::tileAdded(TileNode& tile)
{
    ++tileCount_;
    deepest_ = std::max(deepest_, tile.key().getLOD());
    TerrainCallbackContext context{this};
    // A callback may leave the list while it runs.
    const std::vector<osg::ref_ptr<TerrainCallback>> callbacks = callbacks_;
    for (const auto& callback : callbacks)
        callback->onTileAdded(tile.key(), tile.surface(), context);
}

void Terrain::split(TileNode& tile)
{
    if (tile.split_ || tile.key().getLOD() >= maxLevel_)
        return;
    tile.split_ = true;
    tile.surface_->setNodeMask(0);
    // tileCount_ counts tiles whose surface is shown: one goes and four come, so splitting one of
    // the first two tiles gives 5.
    --tileCount_;
    for (unsigned q = 0; q < 4; ++q) {
        osg::ref_ptr<TileNode> child = makeTile(tile.key().child(q));
        tile.addChild(child.get());
        tileAdded(*child);
    }
}

// Walks the tree with its own stack. The children of a tile split here are pushed at once, so a
// close eye can bring several new levels in one pass, until maxLevel_ stops split.
void Terrain::updateTiles()
{
    if (!haveEye_)
        return;
    std::vector<TileNode*> pending;
    for (unsigned i = 0; i < getNumChildren(); ++i)
        if (auto* t = dynamic_cast<TileNode*>(getChild(i)))
            pending.push_back(t);
    while (!pending.empty()) {
        TileNode* tile = pending.back();
        pending.pop_back();
        if (!tile->split_) {
            const osg::BoundingSphere bound = tile->surface_->getBound();
            // The threshold scales with the tile's radius, so smaller tiles need a nearer eye
            // before they split in turn.
            if ((eye_ - osg::Vec3d(bound.center())).length() < kSplitFactor * bound.radius())
                split(*tile);
        }
        if (tile->split_)
            for (unsigned i = 1; i < tile->getNumChildren(); ++i)
                if (auto* t = dynamic_cast<TileNode*>(tile->getChild(i)))
                    pending.push_back(t);
    }
}

// Descends from the top-level tile that holds the position to the finest one below it. The result
// is null when no top-level tile contains the position.
TileNode* Terrain::tileAt(double lon, double lat) const
{
    TileNode* found = nullptr;
    for (unsigned i = 0; i < getNumChildren() && !found; ++i) {
        auto* t = dynamic_cast<TileNode*>(const_cast<osg::Node*>(getChild(i)));
        if (t && t->key().getExtent().contains(lon, lat))
            found = t;
    }
    while (found && found->split_) {
        TileNode* next = nullptr;
        for (unsigned i = 1; i < found->getNumChildren() && !next; ++i) {
            auto* t = dynamic_cast<TileNode*>(found->getChild(i));
            if (t && t->key().getExtent().contains(lon, lat))
                next = t;
        }
        // No child matches, as can happen when a callback asks while split is still adding the
        // four; the coarser tile is then the answer.
        if (!next)
            break;
        found = next;
    }
    return found;
}

void Terrain::traverse(osg::NodeVisitor& nv)
{
    if (nv.getVisitorType() == osg::NodeVisitor::UPDATE_VISITOR) {
        updateTiles();
    } else if (auto* cv = dynamic_cast<osgUtil::CullVisitor*>(&nv)) {
        // The cull visitor gives the eye in this node's local space; the matrix of the node path
        // takes it to world space.
        setEye(osg::Vec3d(cv->getEyePoint()) * osg::computeLocalToWorld(nv.getNodePath()));
    }
    osg::Group::traverse(nv);
}

}  // namespace globe
