// Frames of the character image generator read back in-process with the SDK's own
// back end: a character shows at its place, and after a goto at the target once
// distance / speed seconds of updates have gone by.

#include <string>

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <osg/ArgumentParser>

#include "CharacterSdk.h"
#include "CharacterTestSupport.h"
#include "DiguyCallbacks.h"
#include "DiguyMain.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"
#include "diguy/diguy.h"
#include "freeglut/tests/ProgramRun.h"
#include "net/NetNamespace.h"

using namespace charactertest;

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(rtOsg& scene, const osg::Vec3d& world)
{
    osg::Vec2d s;
    scene.worldToScreen(world, s);
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(int(s.x()), int(s.y()), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// The board is grey; a soldier's figure is green well above blue.
bool figureAt(rtOsg& scene, const osg::Vec3d& world)
{
    const Rgb p = pixelAt(scene, world);
    return p.g - p.b > 25;
}

// One display pass without the swap, so the frame stays readable.
class NoSwap : public DiguyFrameSteps {
public:
    void swap() override { glFinish(); }
};

TEST(DiguyFrame, CharacterShowsAtItsPlaceAndAtItsTargetAfterTheWalk)
{
    fgtest::DisplayHold hold;
    ASSERT_TRUE(hold.ready());
    luDatabase& db = theDatabase();
    db.osg.x = 0;
    db.osg.y = 0;
    db.osg.width = kWidth;
    db.osg.height = kHeight;
    db.osg.fullScreen = 0;
    rtApp& app = theApp();
    app.setCharacters(std::make_unique<rtCharacterMgr>(&app.entities));
    app.scene.windowTitle = kDiguyWindowTitle;
    app.init(&db);
    int argc = 1;
    char name[] = "diguy_frame_test";
    char* argv[] = {name, nullptr};
    osg::ArgumentParser arguments(&argc, argv);
    app.scene.buildRoot(&db, arguments);
    ASSERT_EQ(app.scene.setupWindow(&db, arguments), 1);
    app.scene.viewer->addSlave(app.scene.hudCamera.get(), false);
    testing::internal::CaptureStdout();
    ASSERT_EQ(app.start(), 1);
    ASSERT_EQ(initCharacterSdk(app.scene), 1);
    registerCallbacks(diguyIdleCallback, diguyDisplayCallback);
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();  // the window is mapped
    NoSwap steps;

    const osg::Vec3d place(0, -40, 1.15), target(10, -40, 1.15);  // chest height
    diguyDisplayPass(steps);
    EXPECT_FALSE(figureAt(app.scene, place));

    rtCharacterLink& characters = *app.characters;
    characters.onMessage(LanCharacterMsg(textMsg(7, 1, "soldier")));
    characters.onMessage(LanCharacterMsg(vectorMsg(7, 3, 0, -40, 0)));
    theDiguyScenario()->update(0);
    diguyDisplayPass(steps);
    EXPECT_TRUE(figureAt(app.scene, place));
    EXPECT_FALSE(figureAt(app.scene, target));

    characters.onMessage(LanCharacterMsg(textMsg(7, 9, "walk:10,-40", 2.0f)));
    for (int i = 0; i < 4; ++i)
        theDiguyScenario()->update(1.0f);  // 8 of the 10 m
    diguyDisplayPass(steps);
    EXPECT_FALSE(figureAt(app.scene, target));
    theDiguyScenario()->update(1.0f);  // 10 m / 2 m/s
    diguyDisplayPass(steps);
    EXPECT_TRUE(figureAt(app.scene, target));
    EXPECT_FALSE(figureAt(app.scene, place));
    testing::internal::GetCapturedStdout();
}

}  // namespace

namespace {

TEST(DiguyStart, AnSdkThatDoesNotStartEndsWithOneAfterRunning)
{
    // The demo database's links open: on ports of this test's own network.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    fgtest::DisplayHold hold;
    ASSERT_TRUE(hold.ready());
    RecordingSdk sdk;
    sdk.initializeResult = 1;
    char program[] = "lu_osgsim_diguy", flag[] = "-f", demo[] = "demo";
    char* argv[] = {program, flag, demo, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(diguyStart(3, argv), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Running...\n"), std::string::npos) << out;
    EXPECT_EQ(sdk.calls.back(), "bdi_log_printf(2, DI-Guy failed to initialize.\n)");
    EXPECT_EQ(theDiguyScenario(), nullptr);
}

}  // namespace
