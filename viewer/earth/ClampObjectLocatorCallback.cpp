/*
 * Passes each new tile through cheap tests of level, pointers and extent before the costly ray
 * cast, and moves the locator only on a hit.
 */
#include "ClampObjectLocatorCallback.h"

#include "rtGlobe.h"

void ClampObjectLocatorCallback::onTileAdded(const globe::TileKey& key, osg::Node* tile, globe::TerrainCallbackContext&)
{
    const int32_t level = static_cast<int32_t>(key.getLOD());
    // With the defaults 0 and -1, level 0 is skipped and level 1 is the first that can clamp.
    if (level <= minLevel || level <= lastLevel)
        return;
    if (!locator || !tile)
        return;
    const osg::Vec3d at = locator->getPosition();  // longitude, latitude, height
    if (!key.getExtent().contains(at.x(), at.y()))
        return;
    double height = 0;
    if (!rtGlobe::firstHitHeight(key.getProfile(), at.y(), at.x(), tile, height))
        return;
    // Stored only after a hit, so a miss leaves the level open to another tile.
    lastLevel = level;
    groundHeight = height;
    locator->setPosition(osg::Vec3d(at.x(), at.y(), height));
}
