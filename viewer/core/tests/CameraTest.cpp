/*
 * Runs the camera of a scene through its modes and checks three things after each step: the mode
 * number (0 free, 1 follow, 2 eye), the focus entity and the manipulator the viewer holds.
 * Commands arrive as key events through KeyboardEventHandler, as direct calls on the scene, or as
 * the loss of an entity in the entity manager. The eye camera tests go on to compare the view
 * matrix with a direction worked out from heading and pitch. A CameraWorld holds the state of a
 * test or table row, but the pad pointer gGamePad is global and has to be put back after use.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "EventSupport.h"
#include "core/Entity.h"
#include "core/KeyboardEventHandler.h"

namespace {

using coretest::CameraWorld;
using coretest::CountingAdapter;
using coretest::FakeJoystick;
using coretest::keyEvent;
using coretest::pointerEvent;
using Ev = osgGA::GUIEventAdapter;

// Pi / 180. The model's yaw is in degrees while the offsets and aheadOf work in radians; 30
// becomes about 0.5236.
constexpr double kDegToRad = 0.017453292519943295;

// Three entities in a scene that still has the free camera, so a test starts in mode 0 without a
// focus. The aliases further down give this one fixture a suite name per topic. keys is declared
// after w and so lets go of the handler before the scene is destroyed.
struct Fixture : ::testing::Test {
    CameraWorld w;
    CountingAdapter adapter;
    osg::ref_ptr<KeyboardEventHandler> keys;
    rtEntity* e[3] = {};

    void SetUp() override
    {
        keys = new KeyboardEventHandler(w.scene);
        // Numbers start at 1 and the entities stand 10 apart: i = 2 gives entity 3 at (20, 5, 0).
        for (int i = 0; i < 3; ++i)
            e[i] = w.addEntity(static_cast<std::uint16_t>(i + 1), 10.0f * i, 5, 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use e[]
        // without checks of their own. The pointers are checked before the next loop dereferences
        // them.
        for (rtEntity* p : e)
            ASSERT_NE(p, nullptr);
        for (rtEntity* p : e)
            ASSERT_TRUE(p->trackNode.valid());
    }
    // Returns what the handler answers: true when it consumed the event, false when the event may
    // go on to other handlers.
    bool key(int k, Ev::EventType type = Ev::KEYDOWN) { return keys->handle(*keyEvent(type, k), adapter); }
    // Reads the follow manipulator even while the viewer uses another one, so tests pair it with
    // current() to prove that the node is really being viewed.
    osg::Node* followed() { return w.scene.followManipulator->getTrackNode(); }
    osgGA::CameraManipulator* current() { return w.scene.viewer->getCameraManipulator(); }
};

using KeyboardEventHandlerTest = Fixture;

// With no focus yet, the first press takes e[0]; the fourth press wraps round from e[2] to e[0].
TEST_F(KeyboardEventHandlerTest, SpaceFollowsTheEntitiesInTurn)
{
    const rtEntity* expected[] = {e[0], e[1], e[2], e[0]};
    for (const rtEntity* want : expected) {
        EXPECT_TRUE(key(Ev::KEY_Space));
        EXPECT_EQ(w.scene.focusEntity, want);
        EXPECT_EQ(followed(), want->trackNode.get());
        EXPECT_EQ(w.scene.cameraMode, 1);
        EXPECT_EQ(current(), w.scene.followManipulator.get());
    }
}

TEST_F(KeyboardEventHandlerTest, KeyTable)
{
    struct Row {
        const char* name;
        int key;
        Ev::EventType type;
        bool consumed;
        int modeAfter;
    };
    // Rows run in order on one scene, each on the state the row before left.
    const std::vector<Row> rows = {
        {"2 takes the next entity as focus, eye camera", '2', Ev::KEYDOWN, false, 2},
        {"1 follows the same focus", '1', Ev::KEYDOWN, false, 1},
        {"3 frees", '3', Ev::KEYDOWN, false, 0},
        {"key up consumed, nothing changes", 'x', Ev::KEYUP, true, 0},
        {"other key passes", 'x', Ev::KEYDOWN, false, 0},
        {"4 passes", '4', Ev::KEYDOWN, false, 0},
        {"capital R is another key", 'R', Ev::KEYDOWN, false, 0},
        {"r consumed", 'r', Ev::KEYDOWN, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(key(r.key, r.type), r.consumed);
        EXPECT_EQ(w.scene.cameraMode, r.modeAfter);
        // Holds for each row: the first one picks e[0], and neither following nor freeing the
        // camera gives up the focus.
        EXPECT_EQ(w.scene.focusEntity, e[0]);
    }
    EXPECT_FALSE(keys->handle(*pointerEvent(Ev::PUSH, 0, 0, Ev::LEFT_MOUSE_BUTTON), adapter));
    EXPECT_EQ(current(), w.scene.freeManipulator.get());
}

// The eye manipulator keeps its entity while the follow camera is in use; going free is what
// clears it. Key 1 gets e[0] from the focus that key 2 has set.
TEST_F(KeyboardEventHandlerTest, TwoThenOneKeepsTheEyeEntity)
{
    EXPECT_FALSE(key('2'));
    EXPECT_EQ(w.scene.eyeManipulator->entity(), e[0]);
    EXPECT_EQ(current(), w.scene.eyeManipulator.get());
    EXPECT_FALSE(key('1'));
    EXPECT_EQ(followed(), e[0]->trackNode.get());
    EXPECT_EQ(current(), w.scene.followManipulator.get());
    EXPECT_EQ(w.scene.eyeManipulator->entity(), e[0]);
    EXPECT_FALSE(key('3'));
    EXPECT_EQ(w.scene.eyeManipulator->entity(), nullptr);
}

// The camera is free here and the eye manipulator has no entity, so the reset does not depend on
// the eye mode.
TEST_F(KeyboardEventHandlerTest, RZeroesBothOffsets)
{
    w.scene.eyeManipulator->yawOffset = 0.3f;
    w.scene.eyeManipulator->pitchOffset = -0.2f;
    EXPECT_TRUE(key('r'));
    EXPECT_EQ(w.scene.eyeManipulator->yawOffset, 0.0f);
    EXPECT_EQ(w.scene.eyeManipulator->pitchOffset, 0.0f);
}

// Builds its own world because the fixture would add entities.
TEST(KeyboardEventHandler, NoEntityChangesNothing)
{
    CameraWorld w;
    CountingAdapter adapter;
    osg::ref_ptr<KeyboardEventHandler> keys = new KeyboardEventHandler(w.scene);
    // The int conversions give the braced list a single element type, which the loop needs to
    // deduce it.
    for (int k : {int(Ev::KEY_Space), int('1'), int('2')}) {
        keys->handle(*keyEvent(Ev::KEYDOWN, k), adapter);
        EXPECT_EQ(w.scene.cameraMode, 0);
        EXPECT_EQ(w.scene.focusEntity, nullptr);
        EXPECT_EQ(w.scene.viewer->getCameraManipulator(), w.scene.freeManipulator.get());
    }
    EXPECT_FALSE(w.scene.attachCamera(nullptr));
    EXPECT_FALSE(w.scene.eyeCamera(nullptr));
}

using CameraOperations = Fixture;

// A follow or eye camera whose entity goes returns to the free camera; a camera on
// another entity than the one removed goes free too (the mode is what counts).
TEST_F(CameraOperations, RemovedEntityFreesTheCamera)
{
    struct Row {
        const char* name;
        int mode;
        int removed;  // index of the entity removed; the camera is on entity 0
    };
    // The last row follows entity 0 and removes entity 1: the camera still goes free, but the
    // focus stays on entity 0.
    const std::vector<Row> rows = {{"followed entity removed", 1, 0},
                                   {"viewed entity removed", 2, 0},
                                   {"another entity removed in follow mode", 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A removal changes the world for good, so each row gets a new one.
        CameraWorld world;
        std::vector<rtEntity*> ents;
        for (std::uint16_t n = 1; n <= 2; ++n)
            ents.push_back(world.addEntity(n));
        world.scene.focusEntity = ents[0];
        if (r.mode == 1)
            ASSERT_TRUE(world.scene.attachCamera(ents[0]));
        else
            ASSERT_TRUE(world.scene.eyeCamera(ents[0]));
        ASSERT_EQ(world.scene.cameraMode, r.mode);
        world.mgr.remove(ents[r.removed]);
        EXPECT_EQ(world.scene.cameraMode, 0);
        EXPECT_EQ(world.scene.viewer->getCameraManipulator(), world.scene.freeManipulator.get());
        EXPECT_EQ(world.scene.eyeManipulator->entity(), nullptr);
        // ents[0] is read here only when entity 1 was the one removed; a removed entity's pointer
        // is not used again.
        EXPECT_EQ(world.scene.focusEntity, r.removed == 0 ? nullptr : ents[0]);
    }
}

TEST(CameraPurge, GhostedEntityFreesTheCamera)
{
    CameraWorld w;
    rtEntity* e = w.addEntity(1);
    ASSERT_TRUE(w.scene.eyeCamera(e));
    w.scene.focusEntity = e;
    // The manager was bound to runTime, so the clock and the tick advance together by one second.
    // No state message arrives in between, which is what makes the entity silent.
    for (int i = 0; i < 20; ++i) {  // 20 s of silence, past the LAN ghost time of 15 s
        w.runTime += 1;
        w.mgr.tick(1.0f);
    }
    // Proves that the purge took place, since the checks below are about its effect. From here on
    // e may only be compared, not dereferenced.
    ASSERT_EQ(w.mgr.find(1), nullptr);
    EXPECT_EQ(w.scene.cameraMode, 0);
    EXPECT_EQ(w.scene.focusEntity, nullptr);
    EXPECT_EQ(w.scene.eyeManipulator->entity(), nullptr);
}

// The mode changes swap the manipulator; a second command in the same mode keeps it
// and only moves the tracked entity.
TEST_F(CameraOperations, ManipulatorSwappedOnlyWhenTheModeChanges)
{
    ASSERT_TRUE(w.scene.attachCamera(e[0]));
    // 99 serves as a marker: it survives as long as the manipulator is not sent home.
    w.scene.followManipulator->setDistance(99);
    ASSERT_TRUE(w.scene.attachCamera(e[1]));
    EXPECT_EQ(w.scene.followManipulator->getDistance(), 99);  // no reset
    EXPECT_EQ(followed(), e[1]->trackNode.get());
    // Leaving follow mode makes the next attach a real mode change, although it names the same
    // entity as before.
    ASSERT_TRUE(w.scene.freeCamera());
    ASSERT_TRUE(w.scene.attachCamera(e[1]));
    EXPECT_NE(w.scene.followManipulator->getDistance(), 99);  // reset to home
}

using EyeCamera = Fixture;

// The view direction of a camera matrix.
osg::Vec3d viewDirection(const osg::Matrixd& inverse, osg::Vec3d* eye = nullptr)
{
    osg::Vec3d from, at, up;
    // getLookAt expects a view matrix, which is what a manipulator's getInverseMatrix returns;
    // getMatrix is the camera's own placement.
    inverse.getLookAt(from, at, up);
    if (eye)
        *eye = from;
    osg::Vec3d d = at - from;
    d.normalize();
    return d;
}

// Unit vector for angles in radians. Heading 0 looks along +y and grows towards +x, and pitch
// raises z: heading 30 degrees at pitch 0 gives (0.5, 0.866, 0).
osg::Vec3d aheadOf(double heading, double pitch)
{
    return osg::Vec3d(std::sin(heading) * std::cos(pitch), std::cos(heading) * std::cos(pitch), std::sin(pitch));
}

TEST_F(EyeCamera, ViewsFromTheEyePointAlongTheModelYaw)
{
    for (float modelYaw : {0.0f, 30.0f}) {
        SCOPED_TRACE(modelYaw);
        CameraWorld world;
        world.box->yaw = 0;  // the built entity stays level; only the eye's heading changes
        rtEntity* ent = world.addEntity(1, 100, 200, 3);
        world.box->yaw = modelYaw;
        // A leftover offset that eyeCamera has to clear; otherwise the view would start 0.4 rad
        // off the model's heading.
        world.scene.eyeManipulator->yawOffset = 0.4f;
        ASSERT_TRUE(world.scene.eyeCamera(ent));
        EXPECT_EQ(world.scene.cameraMode, 2);
        EXPECT_EQ(world.scene.eyeManipulator->yawOffset, 0.0f);
        EXPECT_EQ(world.scene.eyeManipulator->getTrackNode(), ent->eyeClueNode.get());
        const osg::Vec3d eyeWorld = ent->eyeWorldPosition();
        EXPECT_EQ(world.scene.eyeManipulator->eyePosition[0], eyeWorld.x());
        EXPECT_EQ(world.scene.eyeManipulator->eyePosition[1], eyeWorld.y());
        EXPECT_EQ(world.scene.eyeManipulator->eyePosition[2], eyeWorld.z());

        osg::Vec3d cameraAt;
        const osg::Vec3d dir = viewDirection(world.scene.eyeManipulator->getInverseMatrix(), &cameraAt);
        const osg::Vec3d want = aheadOf(modelYaw * kDegToRad, 0);
        EXPECT_NEAR((dir - want).length(), 0, 1e-5);
        // The tracker looks through the eye point from 0.05 m behind it.
        EXPECT_NEAR((cameraAt + dir * EyeManipulator::kLookDistance - eyeWorld).length(), 0, 1e-4);
    }
}

TEST_F(EyeCamera, PadTurnsTheOffsetsUpToTheirLimits)
{
    struct Row {
        const char* name;
        std::uint32_t rawX, rawY;
        float yawStep, pitchStep;  // per update
        float yawLimit, pitchLimit;
    };
    const float halfPi = EyeManipulator::kMaxYawOffset, quarterPi = EyeManipulator::kMaxPitchOffset;
    // The raw axes rest at 32767 and are driven to 0 and 65534. A y of 0 counts as up and raises
    // the pitch. The last row holds 49150 and 16384, about halfway out on both axes, and still
    // expects no turn.
    const std::vector<Row> rows = {
        {"x held right", 65534, 32767, 0.005f, 0, halfPi, 0},
        {"x held left", 0, 32767, -0.005f, 0, -halfPi, 0},
        {"y held up", 32767, 0, 0, 0.005f, 0, quarterPi},
        {"half deflection is rest", 32767 + 16383, 32767 - 16383, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CameraWorld world;
        rtEntity* ent = world.addEntity(1);
        // raw is declared before pad and therefore outlives the joystick made from it.
        FakeJoystick::Shared raw;
        raw.position.x = r.rawX;
        raw.position.y = r.rawY;
        GamePad pad(std::make_unique<FakeJoystick>(raw));
        ASSERT_TRUE(world.scene.eyeCamera(ent));  // the view at offsets 0
        // The row's pad stands in for the program's until the row ends.
        GamePad* const programPad = gGamePad;
        // The checks from here on are EXPECT, so a failing row still runs down to the line that
        // puts the pointer back.
        gGamePad = &pad;
        EyeManipulator& eye = *world.scene.eyeManipulator;
        const osg::Vec3d before = viewDirection(eye.getInverseMatrix());

        // The pad has to sample the joystick first, as updateEye turns the offsets by the pad's
        // current state, 0.005 rad per call.
        pad.update();
        eye.updateEye();
        EXPECT_NEAR(eye.yawOffset, r.yawStep, 1e-6);
        EXPECT_NEAR(eye.pitchOffset, r.pitchStep, 1e-6);
        // The look-at clue follows the offsets.
        const double h = eye.yawOffset - world.box->yaw * kDegToRad;
        // Eye point plus a vector of length clueLookAt along the offsets, with the model's yaw
        // taken off the heading. The transform holds this position divided by the model's scale.
        const osg::Vec3d clue = osg::Vec3d(world.box->eye[0], world.box->eye[1], world.box->eye[2]) +
                                aheadOf(h, eye.pitchOffset) * world.box->clueLookAt;
        EXPECT_NEAR((ent->lookAtTransform->getPosition() - clue / world.box->scale).length(), 0, 1e-9);
        const osg::Vec3d after = viewDirection(eye.getInverseMatrix());
        // The view must move exactly when the row has a step. One step turns it by about 0.005,
        // far above the 1e-4 threshold.
        EXPECT_EQ((after - before).length() > 1e-4, r.yawStep != 0 || r.pitchStep != 0);

        // With the first update this makes 401 steps, or 2.005 rad. Half pi is reached after 315
        // steps and quarter pi after 158, so the remaining updates show that the offsets stay at
        // their limits.
        for (int i = 0; i < 400; ++i) {
            pad.update();
            eye.updateEye();
        }
        EXPECT_FLOAT_EQ(eye.yawOffset, r.yawLimit);
        EXPECT_FLOAT_EQ(eye.pitchOffset, r.pitchLimit);
        EXPECT_NEAR((viewDirection(eye.getInverseMatrix()) - aheadOf(r.yawLimit, r.pitchLimit)).length(), 0, 1e-5);
        gGamePad = programPad;
    }
}

TEST_F(EyeCamera, EntityWithoutEyeNodeKeepsTheView)
{
    ASSERT_TRUE(w.scene.eyeCamera(e[0]));
    const osg::Matrixd view = w.scene.eyeManipulator->getInverseMatrix();
    // An entity that was never built has no eye node.
    rtEntity* bare = nullptr;
    // No tick follows the creation, so the entity stays unbuilt.
    bare = w.mgr.createFromLan(coretest::LanEntity(9, "bare", "box").msg());
    ASSERT_NE(bare, nullptr);
    ASSERT_FALSE(bare->eyeClueNode.valid());
    // A nonzero value shows that the offset reset of a normal eyeCamera call is skipped here. 0.25
    // is exact in binary, so it can be compared for equality.
    w.scene.eyeManipulator->yawOffset = 0.25f;
    ASSERT_TRUE(w.scene.eyeCamera(bare));
    EXPECT_EQ(w.scene.cameraMode, 2);
    EXPECT_EQ(w.scene.eyeManipulator->entity(), bare);
    EXPECT_EQ(w.scene.eyeManipulator->getTrackNode(), e[0]->eyeClueNode.get());
    EXPECT_EQ(w.scene.eyeManipulator->yawOffset, 0.25f);
    EXPECT_EQ(w.scene.eyeManipulator->getInverseMatrix(), view);
}

TEST(EyeManipulator, MouseDoesNothing)
{
    osg::ref_ptr<EyeManipulator> eye = new EyeManipulator;
    CountingAdapter adapter;
    EXPECT_EQ(eye->getTrackerMode(), osgGA::NodeTrackerManipulator::NODE_CENTER_AND_ROTATION);
    EXPECT_EQ(eye->getRotationMode(), osgGA::NodeTrackerManipulator::TRACKBALL);
    const osg::Matrixd before = eye->getMatrix();
    // A whole drag gesture, since a tracker may start on the push and move only on the drag.
    for (auto type : {Ev::PUSH, Ev::DRAG, Ev::RELEASE}) {
        EXPECT_FALSE(eye->handle(*pointerEvent(type, 0.1f, 0.2f, Ev::LEFT_MOUSE_BUTTON), adapter));
    }
    EXPECT_FALSE(eye->handle(*keyEvent(Ev::KEYDOWN, Ev::KEY_Space), adapter));
    EXPECT_FALSE(eye->computeMovement());
    EXPECT_EQ(eye->getMatrix(), before);
    EXPECT_EQ(adapter.redraws, 0);
    eye->updateEye();  // no entity: nothing
    EXPECT_EQ(eye->getMatrix(), before);
}

}  // namespace
