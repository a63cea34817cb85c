#pragma once
// The map of an earth file in the scene: its references, its image layers and the
// tiled globe that draws them.

#include <string>
#include <vector>

#include <osg/Group>
#include <osg/Texture2D>
#include <osg/ref_ptr>

#include "globe/EarthFile.h"
#include "globe/SpatialReference.h"
#include "globe/Terrain.h"

namespace globe {

class Map : public osg::Referenced {
public:
    explicit Map(const EarthFile& file);
    const std::string& getName() const { return name_; }
    // The map's own reference: geocentric.
    const SpatialReference* getSRS() const { return srs_.get(); }
    const std::vector<osg::ref_ptr<osg::Texture2D>>& imageLayers() const { return layers_; }
    const std::vector<EarthViewpoint>& viewpoints() const { return viewpoints_; }

private:
    std::string name_;
    osg::ref_ptr<SpatialReference> srs_;
    std::vector<osg::ref_ptr<osg::Texture2D>> layers_;
    std::vector<EarthViewpoint> viewpoints_;
};

class MapNode : public osg::Group {
public:
    explicit MapNode(Map* map);

    // The first map node at or under node; null when there is none.
    static MapNode* findMapNode(osg::Node* node);

    Map* getMap() const { return map_.get(); }
    const SpatialReference* getMapSRS() const { return map_->getSRS(); }
    Terrain* getTerrain() const { return terrain_.get(); }

private:
    osg::ref_ptr<Map> map_;
    osg::ref_ptr<Terrain> terrain_;
};

}  // namespace globe
