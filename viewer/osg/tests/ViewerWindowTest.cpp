/*
 * Checks setupViewerWindow on real X servers of 800 x 600: the size a window ends up with, how
 * often it is realized, and what is left when none can be made. Each case builds a Window, which
 * holds a database and a scene with its root built, and passes both to the set-up. The results are
 * then read from the context's traits, from the settings written back into the database and from
 * the scene's pointers.
 */
#include "ViewerWindow.h"

#include <osg/ArgumentParser>
#include <osgViewer/ViewerEventHandlers>

#include <gtest/gtest.h>

#include "OsgTestSupport.h"
#include "shared/ViewerDatabase.h"
#include "core/rtOsg.h"

namespace {

using osgtest::OwnXServer;

// What setupViewerWindow needs, with the window at (0, 0). The order of the members matters:
// arguments points at argc and argv, argv at name, and the scene is bound to db, so db is declared
// first and destroyed last.
struct Window {
    luDatabase db;
    rtOsg scene;
    int argc = 1;
    char name[16] = "osg_tests";
    char* argv[2] = {name, nullptr};
    osg::ArgumentParser arguments{&argc, argv};

    // The settings are 16-bit, so 32767 is the largest size that fits.
    Window(int width, int height)
    {
        db.osg.fullScreen = 0;
        db.osg.x = 0;
        db.osg.y = 0;
        db.osg.width = static_cast<int16_t>(width);
        db.osg.height = static_cast<int16_t>(height);
        scene.bind(&db);
        scene.buildRoot(&db, arguments);
    }
};

TEST(ViewerWindow, LargerThanTheScreenOpensWithTheConfiguredSize)
{
    // Declared before the Window, so the server is still running when the scene and its context
    // are destroyed.
    OwnXServer x(800, 600);
    ASSERT_TRUE(x.ok());
    x.use();
    Window w(1024, 768);
    testing::internal::CaptureStdout();
    const int result = setupViewerWindow(w.scene, &w.db, w.arguments);
    fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Current screen resolution (800 x 600) cannot accept: 1024 x 768\n"), std::string::npos) << out;
    ASSERT_EQ(result, 1) << out;

    osg::GraphicsContext* context = w.scene.viewer->getCamera()->getGraphicsContext();
    ASSERT_NE(dynamic_cast<osgViewer::GraphicsWindow*>(context), nullptr);
    // 1024 is past the screen's 800, so a first context is made to learn the GL's limit, closed,
    // and made again. A size within that limit must come through unchanged.
    EXPECT_EQ(context->getTraits()->width, 1024);
    EXPECT_EQ(context->getTraits()->height, 768);
    EXPECT_TRUE(context->getTraits()->windowDecoration);
    EXPECT_TRUE(context->getTraits()->doubleBuffer);
    EXPECT_EQ(w.db.osg.width, 1024);
    EXPECT_EQ(w.db.osg.height, 768);
    EXPECT_EQ(w.scene.viewer->getThreadingModel(), osgViewer::ViewerBase::CullDrawThreadPerContext);
    EXPECT_EQ(static_cast<int>(w.scene.viewer->getThreadingModel()), 1);
    EXPECT_EQ(w.scene.hudCamera->getGraphicsContext(), context);
    const osg::Viewport* vp = w.scene.viewer->getCamera()->getViewport();
    EXPECT_EQ(vp->width(), 1024);
    EXPECT_EQ(vp->height(), 768);
    for (const auto& handler : w.scene.viewer->getEventHandlers()) {
        EXPECT_EQ(dynamic_cast<osgViewer::StatsHandler*>(handler.get()), nullptr) << "no statistics handler";
    }
    EXPECT_EQ(w.scene.viewer->getCameraManipulator(), w.scene.freeManipulator.get());
    EXPECT_EQ(w.scene.cameraMode, 0);
}

// The largest window the database holds, off the screen's corner, is made within what its
// GL draws, and draws: at its full size the software driver crashed on the first frame.
TEST(ViewerWindow, PastWhatTheGlDrawsOpensWithinIt)
{
    OwnXServer x(800, 600);
    ASSERT_TRUE(x.ok());
    x.use();
    Window w(32767, 32767);
    // Overrides the constructor's 0; the place is read only in the set-up. -32768 is the smallest
    // 16-bit value.
    w.db.osg.x = -32768;
    w.db.osg.y = -32768;
    ASSERT_EQ(setupViewerWindow(w.scene, &w.db, w.arguments), 1);
    osg::GraphicsContext* context = w.scene.viewer->getCamera()->getGraphicsContext();
    ASSERT_NE(dynamic_cast<osgViewer::GraphicsWindow*>(context), nullptr);
    const int width = context->getTraits()->width;
    EXPECT_GT(width, 800) << "larger than the screen, as configured";
    // An assertion, not an expectation: the test must not go on to draw a frame at the full size.
    ASSERT_LT(width, 32767);
    EXPECT_EQ(context->getTraits()->height, width);
    EXPECT_EQ(w.db.osg.width, width);
    EXPECT_EQ(w.db.osg.height, width);
    EXPECT_EQ(w.scene.viewer->getCamera()->getViewport()->width(), width);
    // Nothing is checked after this; the process surviving its first frame is the result.
    w.scene.viewer->frame();
}

// The viewer realizes its window itself: one made and realized ahead, to learn what the GL
// draws, would be realized twice, and the scene library says so on the console.
TEST(ViewerWindow, NoWindowIsRealizedTwice)
{
    OwnXServer x(800, 600);
    ASSERT_TRUE(x.ok());
    x.use();
    // The rows take different paths on the 800 x 600 screen: 640 x 480 makes one context, 1024 x
    // 768 makes a second of the same size, and 32767 x 32767 makes a second, smaller one.
    const struct {
        const char* name;
        int width, height;
    } rows[] = {{"within the screen", 640, 480}, {"past the screen", 1024, 768}, {"past the GL", 32767, 32767}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(r.width, r.height);
        testing::internal::CaptureStdout();
        const int result = setupViewerWindow(w.scene, &w.db, w.arguments);
        fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(result, 1) << out;
        EXPECT_EQ(out.find("Already realized"), std::string::npos) << out;
        // No frame has been drawn here, so the set-up itself must have realized the window.
        EXPECT_TRUE(w.scene.viewer->getCamera()->getGraphicsContext()->isRealized());
    }
}

// A context that is not a window (none at all, or an off-screen buffer) stops the
// set-up before manipulators, HUD camera and HUD group exist.
TEST(ViewerWindow, ContextThatIsNoWindowStopsTheSetUp)
{
    OwnXServer x(800, 600);
    ASSERT_TRUE(x.ok());
    x.use();
    const struct {
        const char* name;
        ContextFactory factory;
    } rows[] = {
        {"no context", [](osg::GraphicsContext::Traits*) -> osg::GraphicsContext* { return nullptr; }},
        {"off-screen buffer",
         [](osg::GraphicsContext::Traits* traits) {
             // Gives a context that exists but is no GraphicsWindow, so the cast in the set-up
             // yields null as it does for no context.
             traits->pbuffer = true;
             return osg::GraphicsContext::createGraphicsContext(traits);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Within the screen, so the factory is called just once.
        Window w(320, 240);
        EXPECT_EQ(setupViewerWindow(w.scene, &w.db, w.arguments, r.factory), 0);
        EXPECT_FALSE(w.scene.freeManipulator.valid());
        EXPECT_FALSE(w.scene.followManipulator.valid());
        EXPECT_FALSE(w.scene.eyeManipulator.valid());
        EXPECT_FALSE(w.scene.hudCamera.valid());
        EXPECT_FALSE(w.scene.hudGroup.valid());
        // The viewer's camera gets its context only after the window check, so a refused buffer
        // must not stay attached.
        EXPECT_EQ(w.scene.viewer->getCamera()->getGraphicsContext(), nullptr);
    }
}

TEST(ViewerWindow, NoDisplayNoWindow)
{
    Window w(320, 240);
    setenv("DISPLAY", ":9999", 1);  // no server there
    // The screen check and the making of the context both end in 0, so the test does not depend on
    // which one gives up.
    EXPECT_EQ(setupViewerWindow(w.scene, &w.db, w.arguments), 0);
    EXPECT_FALSE(w.scene.hudCamera.valid());
}

}  // namespace
