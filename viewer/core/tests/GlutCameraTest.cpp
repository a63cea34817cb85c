// The freeglut program's camera keys and idle pass on the program-wide application with
// an embedded viewer (no window): "2" looks from the next entity's eye, and every idle
// pass in eye mode turns the view by the game pad, as the scene-graph viewer does.

#include <memory>

#include <gtest/gtest.h>
#include <osg/ArgumentParser>

#include "EntityTestSupport.h"
#include "FakeJoystick.h"
#include "core/Entity.h"
#include "core/GamePad.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"

namespace {

TEST(GlutCamera, IdlePassesTurnTheEyeViewByThePad)
{
    luDatabase& db = theDatabase();
    db.osg.x = 0;
    db.osg.y = 0;
    db.osg.width = 320;
    db.osg.height = 240;
    db.terrains.reference = WCoord(0, 0, 0, 0);
    coretest::addModel(db, "box", coretest::homeFile("Data/Models/box.osgt").c_str());
    rtApp& app = theApp();
    app.init(&db);
    int argc = 1;
    char name[] = "glut_camera_test";
    char* argv[] = {name, nullptr};
    osg::ArgumentParser arguments(&argc, argv);
    ::testing::internal::CaptureStdout();
    app.scene.buildRoot(&db, arguments);
    ASSERT_EQ(app.scene.embedViewer(&db), 1);
    ASSERT_EQ(app.scene.assembleScene(&db), 1);
    rtEntity* e = app.entities.createFromLan(coretest::LanEntity(4, "seer", "box").msg());
    app.entities.tick(1.0f / 30);
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->eyeClueNode.valid());

    coretest::FakeJoystick::Shared raw;
    raw.position.x = 65534;  // held right
    GamePad pad(std::make_unique<coretest::FakeJoystick>(raw));
    gGamePad = &pad;
    keyboardCallback('2', 0, 0);
    ASSERT_EQ(app.scene.cameraMode, 2);
    ASSERT_EQ(app.scene.eyeManipulator->entity(), e);
    float yaw = app.scene.eyeManipulator->yawOffset;
    for (int pass = 0; pass < 3; ++pass) {
        idleCallback();
        EXPECT_NEAR(app.scene.eyeManipulator->yawOffset, yaw + 0.005f, 1e-6) << pass;
        yaw = app.scene.eyeManipulator->yawOffset;
    }
    keyboardCallback('3', 0, 0);  // free: passes leave the offsets alone
    idleCallback();
    EXPECT_EQ(app.scene.eyeManipulator->yawOffset, yaw);
    gGamePad = nullptr;
    // The entity leaves the program-wide application as a removal takes it (a clear only
    // takes it out of the scene), so that the tests after this one find none.
    app.scene.forgetEntity(e);
    app.entities.remove(e);
}

}  // namespace
