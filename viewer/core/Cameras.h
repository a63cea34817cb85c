#pragma once
// The follow and eye cameras of the image generator.
//
// Until the cameras are built both are plain node-tracker manipulators carrying their
// settings; the mouse and the game pad move neither.

#include <osgGA/NodeTrackerManipulator>

class rtEntity;

// Orbits a chosen entity at a distance.
class AttachedManipulator : public osgGA::NodeTrackerManipulator {
 public:
  explicit AttachedManipulator(double distance);
  double followDistance;
};

// Looks out from a chosen entity's eye point.
class EyeManipulator : public osgGA::NodeTrackerManipulator {
 public:
  EyeManipulator();
  void setEntity(rtEntity* entity) { entity_ = entity; }
  rtEntity* entity() const { return entity_; }
  // Brings the view to the entity's eye point.
  void updateEye() {}

  double eyePosition[3] = {0, 0, 0};
  float yawOffset = 0;    // radians, -pi/2 .. pi/2
  float pitchOffset = 0;  // radians, -pi/4 .. pi/4

 private:
  rtEntity* entity_ = nullptr;
};
