// The three camera modes of the scene: free, following an entity, looking from its
// eye. A manipulator is swapped in (with its position reset) only when the mode
// changes, so repeated commands for the same mode keep the user's view adjustments.
// A scene whose window is not set up yet has no viewer or manipulators: only the mode
// changes then.

#include "core/Entity.h"
#include "core/rtOsg.h"

namespace {
void use(osgViewer::Viewer* viewer, osgGA::CameraManipulator* manipulator)
{
    if (viewer && manipulator)
        viewer->setCameraManipulator(manipulator, true);
}
}  // namespace

bool rtOsg::attachCamera(rtEntity* entity)
{
    if (!entity)
        return false;
    if (cameraMode != 1) {
        use(viewer.get(), followManipulator.get());
        cameraMode = 1;
    }
    if (followManipulator && entity->trackNode)
        followManipulator->setTrackNode(entity->trackNode.get());
    return true;
}

bool rtOsg::eyeCamera(rtEntity* entity)
{
    if (!entity)
        return false;
    if (cameraMode != 2) {
        use(viewer.get(), eyeManipulator.get());
        cameraMode = 2;
    }
    if (eyeManipulator)
        eyeManipulator->setEntity(entity);
    return true;
}

bool rtOsg::freeCamera()
{
    use(viewer.get(), freeManipulator.get());
    cameraMode = 0;
    if (eyeManipulator)
        eyeManipulator->setEntity(nullptr);
    return true;
}
