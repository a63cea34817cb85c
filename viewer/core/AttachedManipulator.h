#pragma once
// The follow camera: orbits the entity it tracks. A left drag turns the view about the
// entity, a right drag moves nearer or farther, space returns to the home position.

#include <osgGA/NodeTrackerManipulator>

class AttachedManipulator : public osgGA::NodeTrackerManipulator {
public:
    explicit AttachedManipulator(double distance = 10);

    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& adapter) override;
    // true when the last two pointer events moved the camera.
    virtual bool computeMovement();

    double followDistance;

protected:
    ~AttachedManipulator() override = default;
};
