/*
 * Turns pointer and key events into an orbit about the tracked node. The event handler stacks
 * pointer events, and the movement step compares the newest two and changes the inherited rotation
 * or distance. A press empties the stack first, so each drag is measured from its own starting
 * point.
 */
#include "core/AttachedManipulator.h"

#include <cmath>

using osgGA::GUIEventAdapter;

namespace {
// Interaction flags of every image-generator manipulator: model size and mouse wheel.
constexpr int kInteractionFlags =
    osgGA::StandardManipulator::UPDATE_MODEL_SIZE | osgGA::StandardManipulator::PROCESS_MOUSE_WHEEL;
// Pointer jumps longer than this (normalised units) are not followed.
constexpr double kMaxStep = 0.5;
}  // namespace

AttachedManipulator::AttachedManipulator(double distance)
    : osgGA::NodeTrackerManipulator(kInteractionFlags), followDistance(distance)
{
    setTrackerMode(NODE_CENTER);
    setRotationMode(ELEVATION_AZIM);
    // The eye starts at (0, distance, 30) looking at the origin with Z up; the space key returns
    // to these values.
    setHomePosition(osg::Vec3d(0, distance, 30), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 0, 1));
    setAutoComputeHomePosition(false);
}

bool AttachedManipulator::handle(const GUIEventAdapter& event, osgGA::GUIActionAdapter& adapter)
{
    switch (event.getEventType()) {
    case GUIEventAdapter::PUSH:
        // After the flush the stack holds just this press, so the gap since the last drag is not
        // taken as movement.
        flushMouseEventStack();
        addMouseEvent(event);
        if (computeMovement())
            adapter.requestRedraw();
        adapter.requestContinuousUpdate(false);
        _thrown = false;
        return true;
    case GUIEventAdapter::RELEASE:
    case GUIEventAdapter::DRAG:
        addMouseEvent(event);
        if (computeMovement())
            adapter.requestRedraw();
        adapter.requestContinuousUpdate(false);
        _thrown = false;
        return true;
    case GUIEventAdapter::KEYDOWN:
        if (event.getKey() != GUIEventAdapter::KEY_Space)
            return false;
        flushMouseEventStack();
        _thrown = false;
        setTransformation(_homeEye, _homeCenter, _homeUp);
        adapter.requestRedraw();
        adapter.requestContinuousUpdate(false);
        return true;
    case GUIEventAdapter::FRAME:
        if (_thrown && computeMovement())
            adapter.requestRedraw();
        return false;
    default: return false;
    }
}

bool AttachedManipulator::computeMovement()
{
    if (!_ga_t0 || !_ga_t1)
        return false;
    // _ga_t0 is the newest event, _ga_t1 the one before.
    const double dx = _ga_t0->getXnormalized() - _ga_t1->getXnormalized();
    const double dy = _ga_t0->getYnormalized() - _ga_t1->getYnormalized();
    const double step = std::sqrt(dx * dx + dy * dy);
    if (step > kMaxStep || step == 0)
        return false;

    // The earlier event's buttons count, so a release still completes the last stretch of its
    // drag.
    const unsigned buttons = _ga_t1->getButtonMask();
    if (buttons == GUIEventAdapter::LEFT_MOUSE_BUTTON) {
        osg::Matrixd rotation;
        rotation.makeRotate(_rotation);
        osg::Vec3d side = getSideVector(rotation);
        side.normalize();
        osg::Quat elevation, azimuth;
        // Elevation turns about the camera's side axis, azimuth about the world's Z, which keeps
        // the horizon level. Offsets serve as radians: 0.1 turns about 5.7 degrees.
        elevation.makeRotate(dy, side);
        azimuth.makeRotate(-dx, osg::Vec3d(0, 0, 1));
        _rotation = _rotation * elevation * azimuth;
        return true;
    }
    if (buttons == GUIEventAdapter::MIDDLE_MOUSE_BUTTON ||
        buttons == (GUIEventAdapter::LEFT_MOUSE_BUTTON | GUIEventAdapter::RIGHT_MOUSE_BUTTON)) {
        return true;
    }
    if (buttons == GUIEventAdapter::RIGHT_MOUSE_BUTTON) {
        // Zoom is proportional: dy 0.1 takes 50 to 55. The step limit keeps the factor between 0.5
        // and 1.5, so the distance cannot change sign.
        _distance *= 1 + dy;
        if (_distance < _minimumDistance)
            _distance = _minimumDistance;
        return true;
    }
    return false;
}
