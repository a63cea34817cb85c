/*
 * Drives an orbit camera from two sources: a home position taken from the map in the scene, and a
 * viewpoint on a node that may move. setViewpoint records the node and the flight time, handle
 * counts that time down on frame events, and updateCamera puts the orbit centre on the node, or
 * partway towards it, before the base class writes the camera. The node is held by an observer
 * pointer, so following does not keep it alive and updateCamera has to cope with its deletion.
 */
#include "globe/EarthManipulator.h"

#include <cmath>

#include <osg/CoordinateSystemNode>

#include "globe/MapNode.h"

namespace globe {

namespace {
const double kRadius = osg::WGS_84_RADIUS_EQUATOR;

// A node under several parents has several world matrices, of which the first counts. With none
// the result is the origin, the globe's centre.
osg::Vec3d worldPositionOf(osg::Node* node)
{
    const osg::MatrixList matrices = node->getWorldMatrices();
    return matrices.empty() ? osg::Vec3d() : matrices.front().getTrans();
}
}  // namespace

EarthManipulator::EarthManipulator()
{
    setAllowThrow(false);
    setMinimumDistance(1.0, false);
    setAutoComputeHomePosition(false);
    setHomePosition(osg::Vec3d(3 * kRadius, 0, 0), osg::Vec3d(), osg::Vec3d(0, 0, 1));
    home(0.0);
}

EarthManipulator::EarthManipulator(osg::ArgumentParser&) : EarthManipulator() {}

void EarthManipulator::setNode(osg::Node* node)
{
    osgGA::OrbitManipulator::setNode(node);
    MapNode* map = MapNode::findMapNode(node);
    if (!map || map->getMap()->viewpoints().empty())
        return;
    const EarthViewpoint& vp = map->getMap()->viewpoints().front();
    osg::ref_ptr<SpatialReference> geographic = SpatialReference::create("wgs84");
    osg::Vec3d ground, up;
    geographic->surfacePoint(vp.latitude, vp.longitude, ground, up);
    const osg::Vec3d target = ground + up * vp.height;
    // East is the polar axis crossed with up. At a pole the two are parallel and the product
    // vanishes, so a fixed horizontal takes its place.
    osg::Vec3d east = osg::Vec3d(0, 0, 1) ^ up;
    if (east.normalize() < 1e-9)
        east.set(0, 1, 0);
    const osg::Vec3d north = up ^ east;
    const double heading = osg::DegreesToRadians(vp.heading), pitch = osg::DegreesToRadians(vp.pitch);
    // Heading 0 looks north and 90 looks east. Pitch -90 makes look equal to -up, which puts the
    // eye straight above the target.
    const osg::Vec3d look =
        (east * std::sin(heading) + north * std::cos(heading)) * std::cos(pitch) + up * std::sin(pitch);
    setHomePosition(target - look * vp.range, target, up);
    home(0.0);
}

void EarthManipulator::aimAt(const osg::Vec3d& target)
{
    osg::Vec3d up = target;
    if (up.normalize() == 0)
        up.set(0, 0, 1);
    // The node's north in the plane of its horizon; at the poles any horizontal will do.
    osg::Vec3d north = osg::Vec3d(0, 0, 1) - up * up.z();
    if (north.normalize() < 1e-9)
        north.set(1, 0, 0);
    const double pitch = osg::DegreesToRadians(viewpoint_.pitchDegrees);
    // With pitch -45 and range 1000 the eye ends about 707 above the target and 707 south of it,
    // looking north.
    const osg::Vec3d eye = target + (up * -std::sin(pitch) - north * std::cos(pitch)) * viewpoint_.range;
    setTransformation(eye, target, up);
    setDistance(viewpoint_.range);
}

void EarthManipulator::setViewpoint(const Viewpoint& vp, double duration)
{
    viewpoint_ = vp;
    following_ = vp.node;
    if (!following_.valid())
        return;
    flightFrom_ = getCenter();
    flightTotal_ = flightLeft_ = duration > 0 ? duration : 0;
    if (flightLeft_ == 0)
        aimAt(worldPositionOf(following_.get()));
}

void EarthManipulator::clearViewpoint()
{
    following_ = nullptr;
    flightLeft_ = 0;
}

bool EarthManipulator::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us)
{
    if (ea.getEventType() == osgGA::GUIEventAdapter::FRAME && flightLeft_ > 0) {
        const double now = ea.getTime();
        const double dt = lastTime_ < 0 ? 0 : now - lastTime_;
        lastTime_ = now;
        flightLeft_ = std::max(0.0, flightLeft_ - dt);
    }
    return osgGA::OrbitManipulator::handle(ea, us);
}

void EarthManipulator::updateCamera(osg::Camera& camera)
{
    if (osg::ref_ptr<osg::Node> node; following_.lock(node)) {
        const osg::Vec3d target = worldPositionOf(node.get());
        if (flightLeft_ > 0 && flightTotal_ > 0) {
            // With 3 of 4 seconds left t is 0.25, a quarter of the straight line to where the node
            // is now, so a moving node is still met at the end.
            const double t = 1.0 - flightLeft_ / flightTotal_;
            aimAt(flightFrom_ + (target - flightFrom_) * t);
        } else {
            // Keep the view's direction, move with the node.
            setCenter(target);
            // Set again on each update, so a zoom by the user does not last while a node is
            // followed.
            setDistance(viewpoint_.range);
        }
    } else if (following_ != nullptr) {
        following_ = nullptr;  // the node went: stay where the camera is
    }
    osgGA::OrbitManipulator::updateCamera(camera);
}

}  // namespace globe
