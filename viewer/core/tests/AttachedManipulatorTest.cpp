/*
 * Synthetic pointer, key and frame events are fed to the follow manipulator, and the resulting
 * rotation, distance and redraw requests are checked; one test also reads the eye manipulator's
 * interaction flags. The movement tests begin with the space key, which puts the camera at its
 * home position, so that later changes have a known start. A push then opens a new event stack,
 * and a following drag or release is measured against the event before it. Events go straight to
 * handle with a counting adapter, so the tests open no window.
 */
#include "core/AttachedManipulator.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "EventSupport.h"
#include "core/EyeManipulator.h"

namespace {

using coretest::CountingAdapter;
using coretest::keyEvent;
using coretest::pointerEvent;
using osgGA::GUIEventAdapter;
using Ev = GUIEventAdapter;

constexpr unsigned kLeft = Ev::LEFT_MOUSE_BUTTON;
constexpr unsigned kMiddle = Ev::MIDDLE_MOUSE_BUTTON;
constexpr unsigned kRight = Ev::RIGHT_MOUSE_BUTTON;

// A follow manipulator at its home position.
osg::ref_ptr<AttachedManipulator> atHome(CountingAdapter& adapter)
{
    osg::ref_ptr<AttachedManipulator> m = new AttachedManipulator(10);
    EXPECT_TRUE(m->handle(*keyEvent(Ev::KEYDOWN, Ev::KEY_Space), adapter));
    return m;
}

void expectSameRotation(const osg::Quat& a, const osg::Quat& b)
{
    // q and -q are one rotation.
    const double dot = std::fabs(a.asVec4() * b.asVec4());
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so a tolerance of 1e-9 still admits about 0.00009 radians.
    EXPECT_NEAR(dot, 1.0, 1e-9);
}

TEST(AttachedManipulator, ConstructionSettings)
{
    osg::ref_ptr<AttachedManipulator> m = new AttachedManipulator(10);
    EXPECT_EQ(m->getTrackerMode(), osgGA::NodeTrackerManipulator::NODE_CENTER);
    EXPECT_EQ(m->getRotationMode(), osgGA::NodeTrackerManipulator::ELEVATION_AZIM);
    // Were it on, OSG would compute a home from the node's bound and replace the eye and centre
    // set at construction.
    EXPECT_FALSE(m->getAutoComputeHomePosition());
    osg::Vec3d eye, centre, up;
    m->getHomePosition(eye, centre, up);
    EXPECT_EQ(eye, osg::Vec3d(0, 10, 30));
    EXPECT_EQ(centre, osg::Vec3d(0, 0, 0));
    EXPECT_EQ(up, osg::Vec3d(0, 0, 1));
}

// The interaction flags the manipulators were built with.
template <class M>
struct FlagsOf : M {
    using M::M;
    // _flags is protected in the OSG base class, so it is read through a derived class.
    int flags() const { return this->_flags; }
};

TEST(Manipulators, InteractionFlagsAreModelSizeAndMouseWheel)
{
    osg::ref_ptr<FlagsOf<AttachedManipulator>> follow = new FlagsOf<AttachedManipulator>(10);
    osg::ref_ptr<FlagsOf<EyeManipulator>> eye = new FlagsOf<EyeManipulator>();
    EXPECT_EQ(follow->flags(), 5);
    EXPECT_EQ(eye->flags(), 5);
    // This ties the literal 5 to the OSG names, whose values are 1 and 4, so a change of those
    // values shows up here.
    EXPECT_EQ(osgGA::StandardManipulator::UPDATE_MODEL_SIZE | osgGA::StandardManipulator::PROCESS_MOUSE_WHEEL, 5);
}

// moved and effect are separate because a movement can be accepted and yet change nothing: a
// middle drag makes computeMovement return true but leaves rotation and distance alone.
struct DragCase {
    const char* name;
    float x0, y0, x1, y1;  // push, then drag
    unsigned buttons;
    bool moved;  // computeMovement after the drag
    enum Effect { kNone, kTurn, kDistance } effect;
};

TEST(AttachedManipulator, PointerDragsTable)
{
    // The limit is on the length of the step between two events: (0.3, 0.4) has length 0.5 and
    // still turns, (0.4, 0.31) has about 0.506 and is dropped.
    const std::vector<DragCase> cases = {
        {"left drag turns", 0, 0, 0.1f, 0.2f, kLeft, true, DragCase::kTurn},
        {"left drag exactly 0.5 still turns", 0, 0, 0.3f, 0.4f, kLeft, true, DragCase::kTurn},
        {"left jump above 0.5 does nothing", 0, 0, 0.4f, 0.31f, kLeft, false, DragCase::kNone},
        {"no movement at all", 0.2f, 0.2f, 0.2f, 0.2f, kLeft, false, DragCase::kNone},
        {"right drag up grows the distance", 0, 0, 0, 0.1f, kRight, true, DragCase::kDistance},
        {"right drag down shrinks it", 0, 0, 0, -0.2f, kRight, true, DragCase::kDistance},
        {"middle: consumed, nothing moves", 0, 0, 0.1f, 0.1f, kMiddle, true, DragCase::kNone},
        {"left and right together: nothing moves", 0, 0, 0.1f, 0.1f, kLeft | kRight, true, DragCase::kNone},
        {"no button: no movement", 0, 0, 0.1f, 0.1f, 0, false, DragCase::kNone},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountingAdapter adapter;
        osg::ref_ptr<AttachedManipulator> m = atHome(adapter);
        const osg::Quat r0 = m->getRotation();
        const double d0 = m->getDistance();

        EXPECT_TRUE(m->handle(*pointerEvent(Ev::PUSH, c.x0, c.y0, c.buttons), adapter));
        EXPECT_FALSE(m->computeMovement());  // a single event
        const int redrawsBefore = adapter.redraws;
        EXPECT_TRUE(m->handle(*pointerEvent(Ev::DRAG, c.x1, c.y1, c.buttons), adapter));
        EXPECT_EQ(adapter.redraws - redrawsBefore, c.moved ? 1 : 0);
        EXPECT_FALSE(adapter.continuous);

        const double dx = c.x1 - c.x0, dy = c.y1 - c.y0;
        if (c.effect == DragCase::kTurn) {
            osg::Matrixd rm;
            rm.makeRotate(r0);
            // Row 0 of the matrix is the camera's sideways axis in the world. The drag turns by dy
            // about it first, then by -dx about the world's Z, as OSG applies quaternion products
            // from left to right; a drag of (0.1, 0.2) is 0.2 and then -0.1 radians.
            osg::Vec3d side(rm(0, 0), rm(0, 1), rm(0, 2));
            side.normalize();
            const osg::Quat expected = r0 * osg::Quat(dy, side) * osg::Quat(-dx, osg::Vec3d(0, 0, 1));
            expectSameRotation(m->getRotation(), expected);
            EXPECT_DOUBLE_EQ(m->getDistance(), d0);
        } else if (c.effect == DragCase::kDistance) {
            // The step scales the distance rather than adding to it: from the home distance of
            // about 31.62, a drag up by 0.1 gives 34.79 and one down by 0.2 gives 25.30.
            EXPECT_NEAR(m->getDistance(), d0 * (1 + dy), 1e-5);  // event positions are floats
            expectSameRotation(m->getRotation(), r0);
        } else {
            expectSameRotation(m->getRotation(), r0);
            EXPECT_DOUBLE_EQ(m->getDistance(), d0);
        }
    }
}

TEST(AttachedManipulator, RightDragDownStopsAtTheMinimumDistance)
{
    CountingAdapter adapter;
    osg::ref_ptr<AttachedManipulator> m = atHome(adapter);
    m->setMinimumDistance(2.0);
    m->handle(*pointerEvent(Ev::PUSH, 0, 0.9f, kRight), adapter);
    float y = 0.9f;
    // A step of 0.45 stays under the 0.5 limit and multiplies the distance by 0.55. From 31.62 the
    // fifth step would reach 1.59, so the minimum of 2 holds from there on.
    for (int i = 0; i < 8; ++i) {
        y -= 0.45f;
        m->handle(*pointerEvent(Ev::DRAG, 0, y, kRight), adapter);
    }
    EXPECT_DOUBLE_EQ(m->getDistance(), 2.0);
}

// The button mask is the older event's: a release (no button held) after a right
// drag still zooms by the last step.
TEST(AttachedManipulator, ReleaseUsesTheOlderEventsButtons)
{
    CountingAdapter adapter;
    osg::ref_ptr<AttachedManipulator> m = atHome(adapter);
    const double d0 = m->getDistance();
    m->handle(*pointerEvent(Ev::PUSH, 0, 0, kRight), adapter);
    EXPECT_TRUE(m->handle(*pointerEvent(Ev::RELEASE, 0, 0.1f, 0), adapter));
    EXPECT_NEAR(m->getDistance(), d0 * 1.1, 1e-5);
    // A push starts a new stack: nothing moves from the old events.
    m->handle(*pointerEvent(Ev::PUSH, 0, 0.3f, kRight), adapter);
    EXPECT_NEAR(m->getDistance(), d0 * 1.1, 1e-5);
}

TEST(AttachedManipulator, SpaceReturnsHomeOtherKeysAndEventsPass)
{
    CountingAdapter adapter;
    osg::ref_ptr<AttachedManipulator> m = atHome(adapter);
    const osg::Quat home = m->getRotation();
    const double d0 = m->getDistance();
    EXPECT_NEAR(d0, std::sqrt(10.0 * 10 + 30 * 30), 1e-9);
    m->handle(*pointerEvent(Ev::PUSH, 0, 0, kLeft), adapter);
    m->handle(*pointerEvent(Ev::DRAG, 0.2f, 0.1f, kLeft), adapter);
    m->handle(*pointerEvent(Ev::PUSH, 0, 0, kRight), adapter);
    m->handle(*pointerEvent(Ev::DRAG, 0, 0.2f, kRight), adapter);
    // Without a real change of distance before the space key, the return home below would prove
    // nothing.
    ASSERT_GT(std::fabs(m->getDistance() - d0), 1e-6);

    const int redraws = adapter.redraws;
    EXPECT_TRUE(m->handle(*keyEvent(Ev::KEYDOWN, Ev::KEY_Space), adapter));
    EXPECT_EQ(adapter.redraws, redraws + 1);
    EXPECT_FALSE(adapter.continuous);
    expectSameRotation(m->getRotation(), home);
    EXPECT_NEAR(m->getDistance(), d0, 1e-9);
    EXPECT_FALSE(m->computeMovement());  // the stack was cleared

    EXPECT_FALSE(m->handle(*keyEvent(Ev::KEYDOWN, 'a'), adapter));
    EXPECT_FALSE(m->handle(*keyEvent(Ev::KEYUP, Ev::KEY_Space), adapter));
    EXPECT_FALSE(m->handle(*pointerEvent(Ev::FRAME, 0, 0, 0), adapter));
    EXPECT_FALSE(m->handle(*pointerEvent(Ev::MOVE, 0.1f, 0, 0), adapter));
}

}  // namespace

namespace {

struct Thrown : AttachedManipulator {
    using AttachedManipulator::AttachedManipulator;
    // Setting the protected flag directly puts the camera in the thrown state without having to
    // time a release.
    bool& thrown() { return _thrown; }
};

// A thrown camera goes on moving by the last step on every frame; push, drag and
// release stop it.
TEST(AttachedManipulator, FramesMoveOnlyAThrownCamera)
{
    CountingAdapter adapter;
    osg::ref_ptr<Thrown> m = new Thrown(10);
    m->handle(*keyEvent(Ev::KEYDOWN, Ev::KEY_Space), adapter);
    m->handle(*pointerEvent(Ev::PUSH, 0, 0, kRight), adapter);
    m->handle(*pointerEvent(Ev::DRAG, 0, 0.1f, kRight), adapter);
    const double d = m->getDistance();
    const int redraws = adapter.redraws;
    EXPECT_FALSE(m->handle(*pointerEvent(Ev::FRAME, 0, 0, 0), adapter));
    EXPECT_EQ(m->getDistance(), d);  // not thrown
    m->thrown() = true;
    // The result is false even though the camera moves. The push and drag are still in the stack,
    // so their step of 0.1 is applied once more.
    EXPECT_FALSE(m->handle(*pointerEvent(Ev::FRAME, 0, 0, 0), adapter));
    EXPECT_NEAR(m->getDistance(), d * 1.1, 1e-5);
    EXPECT_EQ(adapter.redraws, redraws + 1);
    for (auto type : {Ev::PUSH, Ev::DRAG, Ev::RELEASE}) {
        // Set again for each type, as the event before has cleared it.
        m->thrown() = true;
        m->handle(*pointerEvent(type, 0, 0.1f, kRight), adapter);
        EXPECT_FALSE(m->thrown());
    }
}

}  // namespace
