#pragma once
// A transform that puts its children at a geodetic position of the map, in the local
// east-north-up frame of the ellipsoid there.

#include <osg/MatrixTransform>
#include <osg/observer_ptr>

#include "globe/MapNode.h"

namespace globe {

class ObjectLocatorNode : public osg::MatrixTransform {
public:
    explicit ObjectLocatorNode(MapNode* mapNode);

    // (longitude, latitude, height): degrees and metres.
    void setPosition(const osg::Vec3d& lonLatHeight);
    const osg::Vec3d& getPosition() const { return position_; }
    MapNode* getMapNode() const { return mapNode_.get(); }

private:
    osg::observer_ptr<MapNode> mapNode_;
    osg::ref_ptr<const SpatialReference> geographic_;
    osg::Vec3d position_;
};

}  // namespace globe
