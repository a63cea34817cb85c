/*
 * Configures two node trackers, the attached one following just the node's centre and the eye one
 * its rotation too.
 */
#include "core/Cameras.h"

namespace {
// Interaction flags of every image-generator manipulator: model size and mouse wheel.
constexpr int kInteractionFlags = osgGA::StandardManipulator::UPDATE_MODEL_SIZE |
                                  osgGA::StandardManipulator::PROCESS_MOUSE_WHEEL;
}  // namespace

AttachedManipulator::AttachedManipulator(double distance)
    : osgGA::NodeTrackerManipulator(kInteractionFlags), followDistance(distance) {
  setTrackerMode(NODE_CENTER);
  setRotationMode(ELEVATION_AZIM);
  setHomePosition(osg::Vec3d(0, distance, 30), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 0, 1));
  // With automatic computing on, OSG would derive a home position from the model's bounds instead
  // of using the one above.
  setAutoComputeHomePosition(false);
}

EyeManipulator::EyeManipulator() : osgGA::NodeTrackerManipulator(kInteractionFlags) {
  setTrackerMode(NODE_CENTER_AND_ROTATION);
  setRotationMode(TRACKBALL);
}
