/*
 * Points the camera from an entity's eye point along its model's heading and pitch, with
 * look-around offsets added. setEntity chooses the entity and zeroes the offsets; each updateEye
 * then steps them from the game pad, turns the entity's eye clue by them and computes the view.
 * The offsets carry over from one call to the next.
 */
#include "core/EyeManipulator.h"

#include <algorithm>
#include <cmath>

#include "core/Entity.h"
#include "core/GamePad.h"
#include "shared/ModelSection.h"
#include "core/VectorOps.h"

namespace {
constexpr int kInteractionFlags =
    osgGA::StandardManipulator::UPDATE_MODEL_SIZE | osgGA::StandardManipulator::PROCESS_MOUSE_WHEEL;
constexpr double kDegToRad = 0.017453292519943295;
// Stick deflection below this is taken as rest.
constexpr float kDeadZone = 0.5f;
// Offset step per update at full deflection: the stick value / 200 (radians).
constexpr float kStepDivisor = 200.0f;
}  // namespace

EyeManipulator::EyeManipulator() : osgGA::NodeTrackerManipulator(kInteractionFlags)
{
    setTrackerMode(NODE_CENTER_AND_ROTATION);
    setRotationMode(TRACKBALL);
}

// False leaves each event unhandled, so mouse and keys do not turn this view.
bool EyeManipulator::handle(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) { return false; }

bool EyeManipulator::computeMovement() { return false; }

void EyeManipulator::setEntity(rtEntity* entity)
{
    entity_ = entity;
    if (!entity || !entity->eyeClueNode)
        return;
    setTrackNode(entity->eyeClueNode.get());
    yawOffset = 0;
    pitchOffset = 0;
    updateEye();
}

void EyeManipulator::updateEye()
{
    if (!entity_)
        return;
    const osg::Vec3d eye = entity_->eyeWorldPosition();
    eyePosition[0] = eye.x();
    eyePosition[1] = eye.y();
    eyePosition[2] = eye.z();

    if (gGamePad) {
        // At x = 0.8 each call adds 0.004 rad. At full deflection the pi/2 limit is reached after
        // about 315 calls, so the turning speed follows the call rate.
        if (std::fabs(gGamePad->x) > kDeadZone)
            yawOffset += gGamePad->x / kStepDivisor;
        if (std::fabs(gGamePad->y) > kDeadZone)
            pitchOffset += gGamePad->y / kStepDivisor;
        yawOffset = std::clamp(yawOffset, -kMaxYawOffset, kMaxYawOffset);
        pitchOffset = std::clamp(pitchOffset, -kMaxPitchOffset, kMaxPitchOffset);
        entity_->aimEyeClue(yawOffset, pitchOffset);
    }

    const luModel* model = entity_->model;
    // The model's angles are in degrees, the offsets in radians: yaw 90 with offset 0.5 gives
    // about 2.07.
    const double heading = (model ? model->yaw * kDegToRad : 0.0) + yawOffset;
    const double pitch = (model ? model->pitch * kDegToRad : 0.0) + pitchOffset;
    // The eye point in single precision, as the look-at point is computed from it.
    const osg::Vec3d eyeF(static_cast<float>(eye.x()), static_cast<float>(eye.y()), static_cast<float>(eye.z()));
    const osg::Vec3d lookAt = vecMove(eyeF, heading, pitch, kLookDistance);
    computePosition(eye, lookAt, osg::Vec3d(0, 0, 1));
}
