#pragma once
// The eye camera: looks out from a chosen entity's eye point along the model's
// heading, turned by the look-around offsets that the game pad drives. The mouse does
// not move it.

#include <osgGA/NodeTrackerManipulator>

class rtEntity;

class EyeManipulator : public osgGA::NodeTrackerManipulator {
public:
    static constexpr float kMaxYawOffset = 1.5707963267948966f;     // pi/2
    static constexpr float kMaxPitchOffset = 0.78539816339744831f;  // pi/4
    static constexpr double kLookDistance = 0.05;                   // metres ahead of the eye

    EyeManipulator();

    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& adapter) override;
    virtual bool computeMovement();

    // Views from this entity (none: keeps the view); offsets back to 0 when it has an eye.
    void setEntity(rtEntity* entity);
    rtEntity* entity() const { return entity_; }
    // The game pad's step on the offsets, then the view from the entity's eye point.
    void updateEye();

    double eyePosition[3] = {0, 0, 0};
    float yawOffset = 0;    // radians, -pi/2 .. pi/2
    float pitchOffset = 0;  // radians, -pi/4 .. pi/4

protected:
    ~EyeManipulator() override = default;

private:
    rtEntity* entity_ = nullptr;
};
