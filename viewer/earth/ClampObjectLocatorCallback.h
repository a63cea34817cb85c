#pragma once
// Keeps a locator on the finest terrain tile loaded so far under it: every added tile
// finer than the last one clamped to, whose extent holds the locator, moves the
// locator to the height of the tile's surface there.

#include <cstdint>

#include <osg/ref_ptr>

#include "globe/ObjectLocatorNode.h"
#include "globe/TerrainCallback.h"

class ClampObjectLocatorCallback : public globe::TerrainCallback {
public:
    osg::ref_ptr<globe::ObjectLocatorNode> locator;
    int32_t lastLevel = -1;
    int32_t minLevel = 0;
    // The ground height of the locator: set by each hit and by the scene's own height
    // questions; the locator takes it on every move.
    double groundHeight = 0;

    explicit ClampObjectLocatorCallback(globe::ObjectLocatorNode* node) : locator(node) {}

    void onTileAdded(const globe::TileKey& key, osg::Node* tile, globe::TerrainCallbackContext& context) override;
};
