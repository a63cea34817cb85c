// The displayed entity: scene frame, node tree, moves, docking and release.

#include <cmath>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"

using namespace coretest;

namespace {

// Runs f with standard output redirected and returns what was printed. GoogleTest allows one
// stdout capture at a time, so f must not call this function again, nor placed(), which uses it.
template <class F>
std::string captured(F&& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// A LAN entity of the box model, built and placed at (x, y, z) with that heading.
rtEntity* placed(World& w, std::uint16_t number, const char* name, float x, float y, float z, float heading)
{
    // The create message makes the entity and the state message gives it a pose; the tick of zero
    // seconds then applies both without letting any time pass. The manager's chatter is swallowed
    // here so that it doesn't mix with the output a test compares.
    captured([&] {
        w.mgr.createFromLan(LanEntity(number, name, "box").msg());
        w.mgr.updateState(LanState(number, x, y, z, heading).msg());
        w.mgr.tick(0);
    });
    return w.mgr.find(number);
}

// OSG multiplies a row vector by the matrix on its right, so the zero point comes out as the
// matrix's translation: the entity's origin after every parent transform, a host's included.
osg::Vec3d worldOrigin(const rtEntity* e) { return osg::Vec3d() * e->worldMatrix(); }

TEST(Entity, SceneFrame)
{
    World w;
    rtEntity e;
    e.list = &w.mgr;
    w.db.terrains.reference = WCoord(1000, 2000, 0, 0);
    // Against a flat reference the scene position is a plain difference: 1500 - 1000 = 500 and
    // 2500 - 2000 = 500, with the height kept at 10.
    const WCoord& flat = e.toScene(WCoord(1500, 2500, 10, 0));
    EXPECT_DOUBLE_EQ(flat.x, 500);
    EXPECT_DOUBLE_EQ(flat.y, 500);
    EXPECT_DOUBLE_EQ(flat.z, 10);

    // A reference of type 5 makes the scene a local frame around that point, turned by psio. The
    // expected x and y come from calling toLocal directly with the same origin and angle, and the
    // height is 150 - 100 = 50.
    w.db.terrains.reference = WCoord(45, 5, 100, 5);
    w.db.terrains.psio = 30;
    const WCoord p(45.01, 5.02, 150, 2);
    WCoord expected = p;
    expected.toLocal(Point3d{45, 5, 100}, 30);
    const WCoord local = e.toScene(p);
    EXPECT_EQ(local.ctype, 5);
    EXPECT_DOUBLE_EQ(local.x, expected.x);
    EXPECT_DOUBLE_EQ(local.y, expected.y);
    EXPECT_DOUBLE_EQ(local.z, 50);

    // Geodetic positions against a flat reference are converted first.
    w.db.terrains.reference = WCoord(0, 0, 0, 0);
    WCoord geo(0.5, 0.25, 3, 2);
    WCoord flatGeo = geo;
    flatGeo.convertTo(0);
    EXPECT_DOUBLE_EQ(e.toScene(geo).x, flatGeo.x);
}

TEST(Entity, BuiltTreeShapeAndTransforms)
{
    World w;
    // The settings differ from one another so that a value landing on the wrong axis or the wrong
    // node shows up in the checks below. The scale of 2 matters most, because everything under the
    // model transform inherits it.
    w.box->yaw = 30;
    w.box->pitch = 10;
    w.box->roll = -5;
    w.box->offset[0] = 1;
    w.box->offset[2] = 2;
    w.box->scale = 2;
    w.box->eye[1] = 4;
    w.box->clueSize = 0.4f;
    w.box->clueLookAt = 3;
    w.box->clueLine = 1;
    w.box->showName = 1;
    w.box->lighted = 1;
    rtEntity* e = placed(w, 1, "one", 10, 20, 5, 0.5f);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->switchNode);
    // Building attaches exactly one child to the entity group, the switch node, and one label to
    // the separate label group.
    EXPECT_EQ(w.scene.entities->getNumChildren(), 1u);
    EXPECT_EQ(w.scene.entities->getChild(0), e->switchNode.get());
    EXPECT_EQ(w.scene.labels->getNumChildren(), 1u);

    ASSERT_EQ(e->switchNode->getNumChildren(), 1u);
    EXPECT_EQ(e->switchNode->getChild(0), e->positionTransform.get());
    ASSERT_EQ(e->positionTransform->getNumChildren(), 2u);  // attitude, clue line
    EXPECT_EQ(e->positionTransform->getChild(0), e->attitudeTransform.get());
    EXPECT_NE(dynamic_cast<osg::Geode*>(e->positionTransform->getChild(1)), nullptr);
    ASSERT_EQ(e->attitudeTransform->getNumChildren(), 1u);
    EXPECT_EQ(e->attitudeTransform->getChild(0), e->modelTransform.get());
    ASSERT_EQ(e->modelTransform->getNumChildren(), 4u);
    EXPECT_EQ(e->modelTransform->getChild(0), e->modelNode.get());
    EXPECT_EQ(e->modelTransform->getChild(1), e->trackNode.get());
    EXPECT_EQ(e->modelTransform->getChild(2), e->eyeTransform.get());
    EXPECT_EQ(e->modelTransform->getChild(3), e->lookAtTransform.get());
    EXPECT_EQ(e->eyeTransform->getChild(0), e->eyeClueNode.get());
    EXPECT_EQ(e->lookAtTransform->getChild(0), e->lookAtClueNode.get());

    const double d = rtEntity::kDegToRad;
    // Pitch turns about X and roll about Y with their own signs, but yaw is negated about Z: a
    // model yaw of 30 is clockwise seen from above, while a positive OSG turn about Z is
    // counterclockwise.
    const osg::Quat modelTurn(10 * d, osg::X_AXIS, -5 * d, osg::Y_AXIS, -30 * d, osg::Z_AXIS);
    EXPECT_TRUE(e->modelTransform->getAttitude().asVec4() == modelTurn.asVec4() ||
                (e->modelTransform->getAttitude().asVec4() - modelTurn.asVec4()).length() < 1e-12);
    EXPECT_EQ(e->modelTransform->getPosition(), osg::Vec3d(1, 0, 2));
    EXPECT_EQ(e->modelTransform->getScale(), osg::Vec3d(2, 2, 2));
    // The eye sits at (0, 4, 0), but its transform hangs under the model transform that scales by
    // 2, so the stored position is divided by 2 to give (0, 2, 0). The eye thus stays 4 from the
    // model's origin whatever the scale.
    EXPECT_NEAR((e->eyeTransform->getPosition() - osg::Vec3d(0, 2, 0)).length(), 0, 1e-12);
    EXPECT_NEAR(e->eyeTransform->getScale().x(), 0.4, 1e-6);
    // The look-at point lies 3 from the eye along the model's yaw: x = 3 sin(-30°) = -1.5 and y =
    // 4 + 3 cos(-30°) = 6.598. Halved for the model scale, the node ends at about (-0.75, 3.3, 0).
    const osg::Vec3d lookAt(3 * std::sin(-30 * d), 4 + 3 * std::cos(-30 * d), 0);
    EXPECT_NEAR((e->lookAtTransform->getPosition() - lookAt / 2).length(), 0, 1e-9);
    // The look-at clue gets half the size of the eye clue: 0.2 against 0.4.
    EXPECT_NEAR(e->lookAtTransform->getScale().x(), 0.2, 1e-6);
    // A mode value may carry override or protected bits as well, so only the ON bit is compared.
    EXPECT_EQ(e->modelNode->getStateSet()->getMode(GL_LIGHT1) & osg::StateAttribute::ON, osg::StateAttribute::ON);

    // After the move: position transform at the scene position, attitude pitch X, roll Y, -heading Z.
    EXPECT_EQ(e->positionTransform->getPosition(), osg::Vec3d(10, 20, 5));
    const osg::Quat turn(0, osg::X_AXIS, 0, osg::Y_AXIS, -0.5, osg::Z_AXIS);
    EXPECT_NEAR((e->attitudeTransform->getAttitude().asVec4() - turn.asVec4()).length(), 0, 1e-6);
}

TEST(Entity, ModelWithoutNodeIsNeverBuiltAgain)
{
    World w;
    // A null file gives a model that is known by name but has nothing to load.
    addModel(w.db, "nofile", nullptr);
    const std::string out = captured([&] {
        w.mgr.createFromLan(LanEntity(1, "lonely", "nofile").msg());
        w.mgr.tick(0.1f);
    });
    EXPECT_NE(out.find("Cannot Find 3D model for model lonely\n"), std::string::npos);
    rtEntity* e = w.mgr.find(1);
    ASSERT_TRUE(e->switchNode);
    // The failed build leaves an empty switch node that is not attached to the scene. The entity
    // itself stays in the manager and can still be found by number.
    EXPECT_EQ(e->switchNode->getNumChildren(), 0u);
    EXPECT_EQ(w.scene.entities->getNumChildren(), 0u);
    // A second tick prints nothing, so the failed load is not tried, or reported, on each frame.
    EXPECT_EQ(captured([&] { w.mgr.tick(0.1f); }), "");
}

TEST(Entity, LatestUpdateWinsAndPartsFollowPdusOnly)
{
    World w;
    // The map entry carries the same seven type numbers as the PDUs below; this is how a PDU,
    // which names no model, is given the box.
    addMapEntry(w.db, {1, 1, 225, 1, 1, 3, 0}, w.box);
    for (const char* part : {"turret", "gun"}) {
        auto* p = new luArticulatedPart;
        p->name = strDup(part);
        p->nodeName = strDup(part);
        w.box->parts.add(p, 0);
    }
    captured([&] {
        w.mgr.onEntityState(pdu(4, {1, 1, 225, 1, 1, 3, 0}, "T", 1, 1, 1));
        w.mgr.tick(0);
    });
    rtEntity* e = w.mgr.find(4);
    ASSERT_EQ(e->parts.count, 2);
    DIS::EntityStatePdu p = pdu(4, {1, 1, 225, 1, 1, 3, 0}, "T", 5, 6, 7);
    // Three values for a model with two parts: the first two go to turret and gun in list order,
    // and the third has no part to receive it.
    for (double v : {0.5, -0.25, 0.75}) {
        DIS::ArticulationParameter a;
        a.setParameterValue(v);
        p.getArticulationParameters().push_back(a);
    }
    const std::string out = captured([&] {
        // Two PDUs arrive with no tick between them. The second replaces the first, which is
        // reported as an over-update, and the tick places the entity at x = 5 instead of 2.
        w.mgr.onEntityState(pdu(4, {1, 1, 225, 1, 1, 3, 0}, "T", 2, 3, 4));
        w.mgr.onEntityState(p);
        w.mgr.tick(0);
    });
    EXPECT_EQ(out, "T over-updated!\n");
    EXPECT_EQ(e->scenePosition.x, 5);
    EXPECT_EQ(e->scenePosition.y, 6);
    EXPECT_FLOAT_EQ(e->parts.items[0]->value, 0.5f);
    EXPECT_FLOAT_EQ(e->parts.items[1]->value, -0.25f);
    // A LAN state carries no articulation values here, so the move must leave the turret at 0.5
    // and not reset it.
    w.mgr.updateState(LanState(4, 0, 0, 0).msg());
    w.mgr.tick(0);
    EXPECT_FLOAT_EQ(e->parts.items[0]->value, 0.5f);
}

TEST(Entity, DisDeadReckoningMovesBetweenPdus)
{
    World w;
    addMapEntry(w.db, {1, 1, 225, 1, 1, 3, 0}, w.box);
    DIS::EntityStatePdu p = pdu(4, {1, 1, 225, 1, 1, 3, 0}, "T", 100, 0, 0, 2);
    p.getEntityLinearVelocity().setX(10);
    captured([&] {
        w.mgr.onEntityState(p);
        // Thirty ticks of 1/30 s make one second, so at 10 m/s the entity goes from 100 to 110.
        // The tolerance absorbs the rounding of the summed float steps.
        for (int i = 0; i < 30; ++i)
            w.mgr.tick(1.0f / 30);
    });
    rtEntity* e = w.mgr.find(4);
    ASSERT_TRUE(e->deadReckoning);
    EXPECT_NEAR(e->scenePosition.x, 110, 1e-3);
    // The node has to follow the dead-reckoned position as well, not just the entity's own record
    // of it.
    EXPECT_NEAR(e->positionTransform->getPosition().x(), 110, 1e-3);
}

// Geocentric PDUs over a scene of another frame (the car demo's local one, the globe's
// flat one): a move along the PDU's velocity ends where that point lies in the scene, and
// a level move stays level, whichever way it heads. Taken along the scene's axes, a car
// heading north went west and rose about 7 m a second.
TEST(Entity, GeocentricDeadReckoningMovesAlongTheWorldAxesInTheScene)
{
    struct Scene {
        const char* name;
        WCoord reference;
        bool metric;  // the flat frame's east is stretched by 1 / cos(latitude)
    };
    for (const Scene& scene :
         {Scene{"local", WCoord(43.6045, 1.444, 0, 5), true}, Scene{"flat", WCoord(0, 0, 0, 0), false},
          Scene{"geocentric", WCoord(0, 0, 0, 1), true}}) {
        SCOPED_TRACE(scene.name);
        World w;
        w.db.terrains.reference = scene.reference;
        w.db.dis.coordType = 1;
        addMapEntry(w.db, {1, 1, 225, 1, 1, 3, 0}, w.box);
        // The start is written as a geodetic position and converted to geocentric, because that is
        // the frame of the PDUs in this test.
        WCoord start(43.6045, 1.444, 100, 2);
        start.convertTo(1);
        const double r = std::hypot(start.x, start.y);
        // Turning (x, y) by a quarter turn about the earth's axis and dividing by its length gives
        // a unit vector that points east. Its z is zero, so it is level at the start point.
        const double east[3] = {-start.y / r, start.x / r, 0};  // level at the start
        struct Heading {
            const char* name;
            double v[3];
            bool level;
        };
        // Only the eastward move is level. The three axis moves generally change height, so they
        // are checked for position alone.
        const Heading headings[] = {
            {"east", {10 * east[0], 10 * east[1], 0}, true},
            {"along x", {10, 0, 0}, false},
            {"along y", {0, 10, 0}, false},
            {"along z", {0, 0, 10}, false},
        };
        // Incremented before each use, so the twelve PDUs of a scene create entities 11 to 22 and
        // no run inherits the motion of the one before.
        std::uint16_t number = 10;
        for (const Heading& h : headings) {
            SCOPED_TRACE(h.name);
            // The PDU sets a velocity but no acceleration or rotation, so all three algorithms are
            // held to the same straight line.
            for (int algorithm : {2, 5, 9}) {
                DIS::EntityStatePdu p =
                    pdu(++number, {1, 1, 225, 1, 1, 3, 0}, "T", start.x, start.y, start.z, algorithm);
                p.getEntityLinearVelocity().setX(static_cast<float>(h.v[0]));
                p.getEntityLinearVelocity().setY(static_cast<float>(h.v[1]));
                p.getEntityLinearVelocity().setZ(static_cast<float>(h.v[2]));
                captured([&] {
                    w.mgr.onEntityState(p);
                    for (int i = 0; i < 30; ++i)
                        w.mgr.tick(1.0f / 30);
                });
                rtEntity* e = w.mgr.find(number);
                ASSERT_TRUE(e && e->deadReckoning) << algorithm;
                // The expected point uses the time the entity itself has counted, not an assumed
                // second, so rounding in the ticks does not enter the comparison.
                const double t = e->drTime;
                const WCoord moved(start.x + h.v[0] * t, start.y + h.v[1] * t, start.z + h.v[2] * t, 1);
                // The straight move is worked out in geocentric coordinates first and only then
                // converted. Adding the velocity to an already converted position would move the
                // entity along the scene's axes instead.
                const WCoord there = e->toScene(moved), from = e->toScene(start);
                EXPECT_LT(e->scenePosition.distanceTo(there), 0.01) << algorithm;
                if (h.level) {
                    // In the geocentric scene z is the earth's axis and not the height, but the
                    // check still holds because the east vector has no z part.
                    EXPECT_NEAR(e->scenePosition.z, from.z, 0.02) << algorithm;
                    if (scene.metric) {
                        // About 10 m after one second. The flat scene is left out because its
                        // stretch at 43.6 degrees, 1 / cos = 1.38, would turn the same move into
                        // some 13.8.
                        EXPECT_NEAR(e->scenePosition.distanceTo(from), 10 * t, 0.02) << algorithm;
                    }
                }
            }
        }
    }
}

TEST(Entity, LanUpdateRestartsTheDeadReckoningOfADisEntity)
{
    World w;
    addMapEntry(w.db, {1, 1, 225, 1, 1, 3, 0}, w.box);
    // The PDU sets the entity moving and spinning, so that anything left over from it would show
    // after the LAN state.
    DIS::EntityStatePdu p = pdu(4, {1, 1, 225, 1, 1, 3, 0}, "T", 0, 0, 0, 4);
    p.getEntityLinearVelocity().setX(10);
    p.getDeadReckoningParameters().getEntityAngularVelocity().setZ(0.5f);
    captured([&] {
        w.mgr.onEntityState(p);
        w.mgr.tick(0);
        // The LAN state: 5 m/s east from x = 50; no rotation, no acceleration.
        w.mgr.updateState(LanState(4, 50, 0, 0, static_cast<float>(M_PI / 2), 5).msg());
        for (int i = 0; i < 30; ++i)
            w.mgr.tick(1.0f / 30);
    });
    rtEntity* e = w.mgr.find(4);
    EXPECT_EQ(e->deadReckoning->angularSpeed, 0);
    // Heading π/2 is east, so one second at 5 m/s leads from 50 to 55 with y unchanged. Had the
    // old 10 m/s survived, x would be 60.
    EXPECT_NEAR(e->scenePosition.x, 55, 1e-3);
    EXPECT_NEAR(e->scenePosition.y, 0, 1e-3);
    // With the PDU's turn of 0.5 rad/s still active, the heading would have drifted by half a
    // radian.
    EXPECT_NEAR(e->attitude[0], M_PI / 2, 1e-6);
}

TEST(Entity, GroundedEntityFollowsTheSlope)
{
    World w;
    // A ramp rising 1 m per 10 m eastward, 0 to 100 m.
    osg::ref_ptr<osg::Geometry> ramp = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    // The four corners give a plane with z = x / 10, so the right ground height can be worked out
    // at any x without asking the scene.
    v->push_back(osg::Vec3(0, -50, 0));
    v->push_back(osg::Vec3(100, -50, 10));
    v->push_back(osg::Vec3(100, 50, 10));
    v->push_back(osg::Vec3(0, 50, 0));
    ramp->setVertexArray(v.get());
    ramp->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(ramp.get());
    w.scene.terrain->addChild(geode.get());

    w.box->grounded = 1;
    addMapEntry(w.db, {1, 1, 225, 1, 1, 3, 0}, w.box);
    // The PDU puts the entity at a height of 40 where the ramp is at 0.5. For a grounded model the
    // terrain decides, so the first tick already has to bring it down.
    DIS::EntityStatePdu p = pdu(4, {1, 1, 225, 1, 1, 3, 0}, "G", 5, 0, 40, 2);
    p.getEntityLinearVelocity().setX(10);
    rtEntity* e = nullptr;
    captured([&] {
        w.mgr.onEntityState(p);
        e = w.mgr.find(4);
        for (int i = 0; i < 240; ++i) {
            w.mgr.tick(1.0f / 30);
            // Asked again each time it is more than 1 m from the last question.
            EXPECT_NEAR(e->scenePosition.z, e->scenePosition.x / 10, 0.14) << i;
        }
    });
    // 240 ticks make 8 seconds, so x runs from 5 to 5 + 80 = 85, which stays on the ramp to the
    // end.
    EXPECT_NEAR(e->scenePosition.x, 85, 1e-3);
}

TEST(Entity, DockKeepsTheWorldMatrixAndUndockFollowsTheHost)
{
    World w;
    rtEntity* host = placed(w, 1, "host", 0, 0, 0, 0);
    rtEntity* rider = placed(w, 2, "rider", 10, 5, 2, 0.3f);
    // Taken before docking, since the move to another parent must not show: the rider's new local
    // pose has to cancel out the host's.
    const osg::Matrixd before = rider->worldMatrix();
    EXPECT_EQ(captured([&] { EXPECT_EQ(rider->dock(host), 1); }), "rider docking onto host\n");
    const osg::Matrixd after = rider->worldMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(after(i, j), before(i, j), 1e-6) << i << j;
    // The rider hangs under the host's model transform, so the scene graph carries it along
    // without the manager having to move it.
    EXPECT_EQ(rider->switchNode->getParent(0), host->modelTransform.get());
    EXPECT_EQ(host->docked.count, 1);

    // The host turns 90 degrees clockwise; the rider stays where the host carries it.
    captured([&] {
        w.mgr.updateState(LanState(1, 0, 0, 0, static_cast<float>(M_PI / 2)).msg());
        w.mgr.tick(0);
    });
    // The reference is where the scene graph has carried the rider, read while it is still docked;
    // undocking must give the entity that same place in its own coordinates.
    const osg::Vec3d carried = worldOrigin(rider);
    EXPECT_EQ(captured([&] { EXPECT_EQ(rider->undock(host), 1); }), "rider undocking from host\n");
    EXPECT_EQ(rider->switchNode->getParent(0), w.scene.entities.get());
    // The host turns about the origin, so the rider keeps its distance of √125 = 11.18.
    const double r0 = std::hypot(10.0, 5.0);
    EXPECT_NEAR(std::hypot(rider->scenePosition.x, rider->scenePosition.y), r0, 1e-6);
    // Bearings run clockwise from +y, hence atan2(x, y). The rider starts at 63.4° and ends at
    // 153.4°, which is the point (5, -10).
    const double bearing0 = std::atan2(10.0, 5.0);
    // The product with the comparison takes off a full turn when the sum passes π, to match the
    // range of atan2. Here the sum is 2.68, so nothing is subtracted.
    EXPECT_NEAR(std::atan2(rider->scenePosition.x, rider->scenePosition.y),
                bearing0 + M_PI / 2 - 2 * M_PI * (bearing0 + M_PI / 2 > M_PI), 1e-6);
    EXPECT_NEAR((worldOrigin(rider) - carried).length(), 0, 1e-6);
    // The attitude turned with the host: the rider's rotation is its own then the host's.
    const osg::Quat expected = rtEntity::attitudeRotation(0.3, 0, 0) * rtEntity::attitudeRotation(M_PI / 2, 0, 0);
    EXPECT_NEAR((rider->attitudeTransform->getAttitude().asVec4() - expected.asVec4()).length(), 0, 1e-6);
    EXPECT_NEAR(rider->attitude[0], 0.3 + M_PI / 2, 1e-6);
}

TEST(Entity, DockRefusals)
{
    World w;
    rtEntity* a = placed(w, 1, "a", 0, 0, 0, 0);
    rtEntity* b = placed(w, 2, "b", 5, 0, 0, 0);
    rtEntity* c = placed(w, 3, "c", 0, 5, 0, 0);
    // The order matters: b must be docked onto a before the later calls, because a refuses b only
    // as its own rider, and b refuses c only as an already docked entity.
    captured([&] {
        EXPECT_EQ(a->dock(nullptr), 0);
        EXPECT_EQ(a->dock(a), 0);  // onto itself
        EXPECT_EQ(b->dock(a), 1);
        EXPECT_EQ(a->dock(b), 0);    // onto the entity it carries
        EXPECT_EQ(b->dock(c), 0);    // already docked
        EXPECT_EQ(b->undock(c), 0);  // not its host
        EXPECT_EQ(c->undock(a), 0);  // not docked
    });
    // A refused call must leave the scene graph alone. A second parent would draw b twice.
    EXPECT_EQ(b->switchNode->getNumParents(), 1u);
    // An entity that was never built has no nodes to hang under a host, so docking it is refused.
    rtEntity unbuilt;
    EXPECT_EQ(unbuilt.dock(a), 0);
}

TEST(Entity, ReleasingAHostFreesItsRiders)
{
    World w;
    rtEntity* host = placed(w, 1, "host", 0, 0, 0, 0);
    rtEntity* r1 = placed(w, 2, "r1", 10, 0, 0, 0);
    rtEntity* r2 = placed(w, 3, "r2", 0, -10, 0, 0);
    captured([&] {
        r1->dock(host);
        r2->dock(host);
    });
    // The places are read while the host still exists, as they depend on its matrices.
    const osg::Vec3d p1 = worldOrigin(r1), p2 = worldOrigin(r2);
    const std::string out = captured([&] { w.mgr.remove(host); });
    // Only the text before the first rider's message is compared. It pins down that the count is
    // announced before any rider is let go, and leaves the undocking lines themselves open.
    EXPECT_EQ(out.substr(0, out.find("r1 undocking")), "Deleting entity host\nFreeing 2 docked entities...\n");
    EXPECT_EQ(r1->switchNode->getParent(0), w.scene.entities.get());
    EXPECT_EQ(r2->switchNode->getParent(0), w.scene.entities.get());
    EXPECT_NEAR((worldOrigin(r1) - p1).length(), 0, 1e-6);
    EXPECT_NEAR((worldOrigin(r2) - p2).length(), 0, 1e-6);
    // A cleared record makes the rider free again, which the next step relies on when it docks r1
    // onto another host.
    EXPECT_EQ(r1->dockRecord, nullptr);
    // A released rider leaves its host's list: the host's release no longer reaches it.
    rtEntity* h2 = placed(w, 4, "h2", 0, 0, 0, 0);
    captured([&] {
        r1->dock(h2);
        w.mgr.remove(r1);
    });
    EXPECT_EQ(h2->docked.count, 0);
}

TEST(Entity, SmoothingLanEntityRepositions)
{
    World w;
    // A jump of more than 5 is to be walked over 4 cycles; a shorter one is left to the smoothing.
    w.box->repositionGap = 5;
    w.box->cycles = 4;
    captured([&] {
        w.mgr.createFromLan(LanEntity(1, "s", "box", 1, 0, 1).msg());
        w.mgr.tick(0);
    });
    rtEntity* e = w.mgr.find(1);
    ASSERT_TRUE(e->smoothing);
    EXPECT_EQ(e->smoothing->repositionDistance, 5);
    // Far away: walked there over the cycles (three steps, the fourth lands).
    captured([&] {
        w.mgr.updateState(LanState(1, 40, 0, 0, static_cast<float>(M_PI / 2)).msg());
        w.mgr.tick(1.0f / 30);
    });
    // The new state is 40 away, well beyond the gap of 5, so each of the four cycles covers 40 / 4
    // = 10 and the first tick ends at x = 10.
    EXPECT_NEAR(e->scenePosition.x, 10, 1e-6);
    captured([&] {
        for (int i = 0; i < 3; ++i)
            w.mgr.tick(1.0f / 30);
    });
    EXPECT_NEAR(e->scenePosition.x, 40, 1e-6);
    // Near: keeps moving smoothly, no reposition.
    captured([&] {
        w.mgr.updateState(LanState(1, 42, 0, 0, static_cast<float>(M_PI / 2)).msg());
        w.mgr.tick(1.0f / 30);
    });
    // From 40 to 42 is only 2, within the gap, so no walk is started. The entity does not jump to
    // 42 either: x is still 40 after this tick.
    EXPECT_EQ(e->smoothing->repositioning, 0);
    EXPECT_NEAR(e->scenePosition.x, 40, 1e-6);
}

TEST(Entity, LanEntityWithoutSmoothingFollowsEveryState)
{
    World w;
    rtEntity* e = placed(w, 1, "plain", 1, 2, 3, 0);
    // Without smoothing a state is applied as it stands, however far the jump. The three values
    // are exact in a float, so they can be compared without a tolerance.
    for (float x : {7.0f, -3.0f, 12.5f}) {
        captured([&] {
            w.mgr.updateState(LanState(1, x, 1, 0).msg());
            w.mgr.tick(1.0f / 30);
        });
        EXPECT_EQ(e->scenePosition.x, x);
        EXPECT_EQ(e->positionTransform->getPosition().x(), x);
    }
}

}  // namespace

namespace {

TEST(Entity, EyePointAndLookAtClue)
{
    World w;
    w.box->offset[0] = 1;
    w.box->eye[1] = 2;
    w.box->eye[2] = 1;
    w.box->scale = 2;
    w.box->yaw = 90;
    w.box->clueLookAt = 4;
    rtEntity* e = placed(w, 1, "eye", 10, 0, 0, static_cast<float>(M_PI / 2));
    // The eye turns with the model (yaw 90: to (2, 0, 1), then the offset) and the entity
    // (heading east), and is not scaled.
    EXPECT_NEAR((e->eyeWorldPosition() - osg::Vec3d(10, -3, 1)).length(), 0, 1e-5);

    struct Row {
        double yaw, pitch;
        osg::Vec3d at;  // in the model's unscaled frame
    };
    const double d = 4;
    // Angles are given relative to the entity, but positions in the model's frame, which is yawed
    // by 90. Looking straight ahead is therefore -x here, from the eye at (0, 2, 1) to (-4, 2, 1);
    // a yaw of π/2 looks along +y, and a pitch of π/4 raises the point by 2.83.
    for (const Row& r : std::vector<Row>{{0, 0, {-d, 2, 1}},
                                         {M_PI / 2, 0, {0, 2 + d, 1}},
                                         {0, M_PI / 4, {-d * std::cos(M_PI / 4), 2, 1 + d * std::sin(M_PI / 4)}}}) {
        e->aimEyeClue(r.yaw, r.pitch);
        // The node sits under the model's scale of 2, so the first row is stored as (-2, 1, 0.5).
        EXPECT_NEAR((e->lookAtTransform->getPosition() - r.at / 2).length(), 0, 1e-9) << r.yaw << " " << r.pitch;
    }
    rtEntity bare;
    bare.aimEyeClue(1, 1);  // nothing built: nothing happens
    // Without a built tree the eye position is the zero vector.
    EXPECT_EQ(bare.eyeWorldPosition(), osg::Vec3d());
}

}  // namespace
