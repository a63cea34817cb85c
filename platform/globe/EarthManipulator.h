#pragma once
// A camera manipulator that orbits the globe. A viewpoint on a node keeps the camera
// following that node at the viewpoint's range until the viewpoint is cleared; the
// camera then stays where it is. Its home is the first viewpoint of the earth file of
// the scene it is given, else the whole globe.

#include <osg/ArgumentParser>
#include <osg/Node>
#include <osg/observer_ptr>
#include <osgGA/OrbitManipulator>

namespace globe {

struct Viewpoint {
    osg::observer_ptr<osg::Node> node;
    double range = 1000;        // metres from the node
    double pitchDegrees = -45;  // looking down onto the node
};

class EarthManipulator : public osgGA::OrbitManipulator {
public:
    EarthManipulator();
    // The command line gives no manipulator settings here; the parser is accepted as a
    // view's manipulator is built from it.
    explicit EarthManipulator(osg::ArgumentParser& parser);

    // Goes to the viewpoint; a flight of 0 s (or less) jumps, a longer one moves the
    // camera there over that many seconds of frames.
    void setViewpoint(const Viewpoint& vp, double durationSeconds);
    void clearViewpoint();
    bool isFollowing() const { return following_.valid(); }
    const char* className() const override { return "EarthManipulator"; }

    void setNode(osg::Node* node) override;
    void updateCamera(osg::Camera& camera) override;
    bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;

private:
    void aimAt(const osg::Vec3d& target);
    osg::observer_ptr<osg::Node> following_;
    Viewpoint viewpoint_;
    double flightLeft_ = 0, flightTotal_ = 0, lastTime_ = -1;
    osg::Vec3d flightFrom_;
};

}  // namespace globe
