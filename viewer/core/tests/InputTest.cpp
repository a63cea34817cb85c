// Keys, buttons, motion and resizes through the GLUT callbacks into the embedded viewer
// of the program-wide application (no window needed).

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osg/ArgumentParser>
#include <osgGA/EventQueue>

#include "TestSupport.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"
#include "core/rtApp.h"

namespace {

// Rebuilds the embedded viewer for each test on the one program-wide application. That application
// outlives a test, so SetUp first undoes what an earlier test may have left in it.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        luDatabase& db = theDatabase();
        db.osg.x = 0;
        db.osg.y = 0;
        db.osg.width = 640;
        db.osg.height = 480;
        rtApp& app = theApp();
        // The program-wide application may still hold the entities of a test before this
        // one, and its camera on one of them or in a mode that followed one.
        while (app.entities.entities.count > 0) {
            // Taken from the end of the list until the count is 0. The scene forgets the entity
            // before the list removes it, so the scene is not left following an entity that is
            // gone.
            rtEntity* e = app.entities.entities.items[app.entities.entities.count - 1];
            app.scene.forgetEntity(e);
            app.entities.remove(e);
        }
        // Reset by hand, since the tests below expect mode 0 and no focus as their starting point.
        app.scene.focusEntity = nullptr;
        app.scene.cameraMode = 0;
        app.init(&db);
        int argc = 1;
        char name[] = "input_test";
        char* argv[] = {name, nullptr};
        // The parser works on argc and argv through pointers, so both are locals that last until
        // SetUp ends.
        osg::ArgumentParser arguments(&argc, argv);
        ::testing::internal::CaptureStdout();
        // The order matters: the root is built first, then the viewer is embedded, then the scene
        // is assembled. A failed ASSERT here makes the test body be skipped.
        app.scene.buildRoot(&db, arguments);
        ASSERT_EQ(app.scene.embedViewer(&db), 1);
        ASSERT_EQ(app.scene.assembleScene(&db), 1);
        ::testing::internal::GetCapturedStdout();
        // Drops whatever the set-up queued, so that the tests count just their own events.
        queue()->clear();
    }
    // Reaches through the embedded window, so it may be called only while that window exists.
    static osgGA::EventQueue* queue() { return theApp().scene.window->getEventQueue(); }
    // Copies the queue without emptying it: a second call returns the same events again, and a
    // test that checks several inputs one by one has to clear the queue between them. Events that
    // are not GUI events are left out.
    static std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> events()
    {
        osgGA::EventQueue::Events all;
        queue()->copyEvents(all);
        std::vector<osg::ref_ptr<osgGA::GUIEventAdapter>> out;
        for (auto& e : all)
            if (e->asGUIEventAdapter())
                out.push_back(e->asGUIEventAdapter());
        return out;
    }
};

// EXPECT_EXIT runs the block in a child process, so the exit and the changed LUMBRA_DIR do not
// touch this one; the log file stays on disk for the parent to read. Each key gets its own home,
// made beforehand, so one key's log cannot pass for another's. Codes 3 and 27 are Ctrl-C and
// Escape.
TEST_F(Input, ExitKeysEndWithStatusZeroAndTheClosingLine)
{
    coretest::TempDir dir;
    for (unsigned char key : {3, 27, int('q'), int('Q')}) {
        const std::string home = dir / ("home" + std::to_string(key));
        std::filesystem::create_directories(home);
        EXPECT_EXIT(
            {
                setenv("LUMBRA_DIR", home.c_str(), 1);
                openLog();
                keyboardCallback(key, 0, 0);
            },
            ::testing::ExitedWithCode(0), "")
            << int(key);
        EXPECT_EQ(coretest::readFile(home + "/sim-out.txt"), "Closing down...\n") << int(key);
    }
}

// The old value is copied into a string because setenv may invalidate the pointer getenv returned.
// It is put back at the end; if there was none, the variable simply stays unset.
TEST(Log, InTheViewerHomeEvenWithoutTheVariable)
{
    const char* saved = getenv("LUMBRA_DIR");
    const std::string keep = saved ? saved : "";
    setenv("LUMBRA_DIR", "/some/home", 1);
    EXPECT_EQ(logPath(), "/some/home/sim-out.txt");
    unsetenv("LUMBRA_DIR");
    EXPECT_EQ(logPath(), std::string(viewerDefaultHome()) + "/sim-out.txt");
    if (saved)
        setenv("LUMBRA_DIR", keep.c_str(), 1);
}

// The queue is not cleared between keys, so the one check at the end covers all six, '3' included.
// That key needs no entity and does select the free manipulator.
TEST_F(Input, CameraKeysWithoutEntitiesChangeNothingAndAreNotForwarded)
{
    for (unsigned char key : {'4', ' ', '1', '2', 'r'}) {
        keyboardCallback(key, 0, 0);
        EXPECT_EQ(theApp().scene.cameraMode, 0) << key;
        EXPECT_EQ(theApp().scene.focusEntity, nullptr) << key;
    }
    keyboardCallback('3', 0, 0);
    EXPECT_EQ(theApp().scene.viewer->getCameraManipulator(), theApp().scene.freeManipulator.get());
    EXPECT_TRUE(events().empty());
}

// One callback call queues both events; no separate key-up call is made.
TEST_F(Input, OtherKeysArriveAsPressThenRelease)
{
    keyboardCallback('a', 0, 0);
    const auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->getEventType(), osgGA::GUIEventAdapter::KEYDOWN);
    EXPECT_EQ(e[0]->getKey(), 'a');
    EXPECT_EQ(e[1]->getEventType(), osgGA::GUIEventAdapter::KEYUP);
    EXPECT_EQ(e[1]->getKey(), 'a');
}

// GLUT numbers the left button 0, the middle 1 and the right 2, and state 0 is down. Left and
// right swap on the way: button 0 arrives as RIGHT_MOUSE_BUTTON, 2 as LEFT_MOUSE_BUTTON.
TEST_F(Input, GlutButtonsMapToTheSceneLibrarys)
{
    struct Row {
        int glutButton, state;
        osgGA::GUIEventAdapter::EventType type;
        unsigned mask;
    };
    const std::vector<Row> rows = {
        {0, 0, osgGA::GUIEventAdapter::PUSH, osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON},
        {2, 0, osgGA::GUIEventAdapter::PUSH, osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON},
        {1, 0, osgGA::GUIEventAdapter::PUSH, osgGA::GUIEventAdapter::MIDDLE_MOUSE_BUTTON},
        {0, 1, osgGA::GUIEventAdapter::RELEASE, osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON},
    };
    for (const Row& r : rows) {
        queue()->clear();
        mouseCallback(r.glutButton, r.state, 100, 50);
        const auto e = events();
        ASSERT_EQ(e.size(), 1u) << r.glutButton;
        EXPECT_EQ(e[0]->getEventType(), r.type) << r.glutButton;
        EXPECT_EQ(unsigned(e[0]->getButton()), r.mask) << r.glutButton;
        EXPECT_EQ(e[0]->getX(), 100) << r.glutButton;
    }
    queue()->clear();
    motionCallback(30, 40);
    const auto e = events();
    ASSERT_EQ(e.size(), 1u);
    // The scene library tells DRAG from MOVE by the buttons it believes held, which the rows above
    // influence, so either type will do.
    EXPECT_TRUE(e[0]->getEventType() == osgGA::GUIEventAdapter::DRAG ||
                e[0]->getEventType() == osgGA::GUIEventAdapter::MOVE);
}

TEST_F(Input, ReshapeSetsViewportAndProjection)
{
    struct Row {
        int width, height;
        double aspect;
    };
    // 400 by 200 gives aspect 2. Height 0 cannot be divided by, and the aspect is then 1, while
    // the viewport still takes the height 0 as given.
    for (const Row& r : {Row{400, 200, 2.0}, Row{300, 0, 1.0}}) {
        reshapeCallback(r.width, r.height);
        const osg::Viewport* vp = theApp().scene.viewer->getCamera()->getViewport();
        EXPECT_EQ(vp->width(), r.width);
        EXPECT_EQ(vp->height(), r.height);
        double fovy, aspect, zNear, zFar;
        // Returns false if the matrix is not a perspective one, in which case the four values
        // would mean nothing. They are worked back out of the matrix, hence the tolerances.
        ASSERT_TRUE(theApp().scene.viewer->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar));
        EXPECT_NEAR(fovy, 45, 1e-6) << r.height;
        EXPECT_NEAR(aspect, r.aspect, 1e-9) << r.height;
        EXPECT_NEAR(zNear, 0.5, 1e-6) << r.height;
        EXPECT_NEAR(zFar, 4000, 1e-3) << r.height;
    }
}

TEST_F(Input, NothingReachesAViewerWhoseWindowIsGone)
{
    rtOsg& scene = theApp().scene;
    // This reference keeps the queue alive after its window is gone, so the test can still look
    // into it.
    osg::ref_ptr<osgGA::EventQueue> q = queue();
    q->clear();
    scene.viewer = nullptr;     // the viewer, the HUD camera drawing into its window,
    scene.hudCamera = nullptr;  // and so the embedded window are released
    // Shows that scene.window does not own the window. The callbacks below have to cope with it
    // being gone, along with the viewer.
    EXPECT_FALSE(scene.window.valid());
    keyboardCallback('a', 0, 0);
    mouseCallback(0, 0, 1, 1);
    motionCallback(1, 1);
    reshapeCallback(10, 10);
    osgGA::EventQueue::Events left;
    q->copyEvents(left);
    EXPECT_TRUE(left.empty());
}

}  // namespace
