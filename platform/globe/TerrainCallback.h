#pragma once
// What the tiled globe tells about its tiles: each tile, once, as it joins the scene.

#include <osg/Node>
#include <osg/Referenced>

#include "globe/TileKey.h"

namespace globe {

class Terrain;

struct TerrainCallbackContext {
    Terrain* terrain = nullptr;
};

class TerrainCallback : public osg::Referenced {
public:
    virtual void onTileAdded(const TileKey& key, osg::Node* tile, TerrainCallbackContext& context) = 0;
};

}  // namespace globe
