/*
 * Keeps a geodetic position and the matrix derived from it in step, taking the ellipsoid from the
 * map or, without a map, from WGS-84.
 */
#include "globe/ObjectLocatorNode.h"

namespace globe {

ObjectLocatorNode::ObjectLocatorNode(MapNode* mapNode)
    : mapNode_(mapNode),
      geographic_(mapNode ? mapNode->getMapSRS()->getGeographicSRS() : SpatialReference::create("wgs84"))
{
    // Without this call the identity matrix would leave children at the globe's centre.
    setPosition(osg::Vec3d(0, 0, 0));
}

void ObjectLocatorNode::setPosition(const osg::Vec3d& p)
{
    position_ = p;
    osg::Matrixd m;
    geographic_->getEllipsoid()->computeLocalToWorldTransformFromLatLongHeight(osg::DegreesToRadians(p.y()),
                                                                               osg::DegreesToRadians(p.x()), p.z(), m);
    setMatrix(m);
}

}  // namespace globe
