// The three camera modes of the scene: free, following an entity, looking from its
// eye. A manipulator is swapped in (with its position reset) only when the mode
// changes, so repeated commands for the same mode keep the user's view adjustments.

#include "core/Entity.h"
#include "core/rtOsg.h"

bool rtOsg::attachCamera(rtEntity* entity) {
  if (!entity) return false;
  if (cameraMode != 1) {
    viewer->setCameraManipulator(followManipulator.get(), true);
    cameraMode = 1;
  }
  if (entity->trackNode) followManipulator->setTrackNode(entity->trackNode.get());
  return true;
}

bool rtOsg::eyeCamera(rtEntity* entity) {
  if (!entity) return false;
  if (cameraMode != 2) {
    viewer->setCameraManipulator(eyeManipulator.get(), true);
    cameraMode = 2;
  }
  eyeManipulator->setEntity(entity);
  return true;
}

bool rtOsg::freeCamera() {
  viewer->setCameraManipulator(freeManipulator.get(), true);
  cameraMode = 0;
  eyeManipulator->setEntity(nullptr);
  return true;
}
