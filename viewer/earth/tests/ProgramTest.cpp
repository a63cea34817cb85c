// Start-up of lu_osgearth: the scene library's arguments, the window and scene of
// setupViewer on an X server of the test's own, and the built program's run until the
// viewer's Escape key.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <osg/LightSource>
#include <osgViewer/CompositeViewer>

#include "EarthMain.h"
#include "net/NetNamespace.h"
#include "EarthTestSupport.h"
#include "ViewpointHandler.h"
#include "core/tests/RateLine.h"
#include "freeglut/tests/FirstLook.h"
#include "os/tests/TestProgram.h"
#include "rtGlobe.h"
#include "shared/ViewerDatabase.h"

namespace {

using earthtest::OwnXServer;
using earthtest::TempDir;

TEST(StartUp, SceneArgumentsAndEarthPath)
{
    EXPECT_EQ(earthFilePath("/h", "default.earth"), "/h/Data/OsgEarth/Config/default.earth");
    struct Row {
        const char* name;
        std::vector<std::string> argv;
        std::vector<std::string> expected;
    };
    const std::string earth = "/h/Data/OsgEarth/Config/default.earth";
    for (const Row& r : {Row{"none", {"lu_osgearth"}, {"lu_osgearth", earth}},
                         Row{"named", {"lu_osgearth", "-f", "demo"}, {"lu_osgearth", earth, "demo"}},
                         Row{"one", {"lu_osgearth", "x"}, {"lu_osgearth", earth}},
                         Row{"more", {"lu_osgearth", "-f", "demo", "--x"}, {"lu_osgearth", earth, "demo", "--x"}}}) {
        std::vector<char*> argv;
        for (const std::string& a : r.argv)
            argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(sceneArguments(static_cast<int>(argv.size()), argv.data(), earth), r.expected) << r.name;
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The window of setupViewer and the scene it builds.
TEST(SetupViewer, FixedWindowRootLightCameraAndHandlers)
{
    OwnXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    luDatabase db;
    db.earth.x = 100;  // the window settings of the globe section are not used
    db.earth.width = 640;
    rtGlobe globe;
    globe.bind(&db);
    globe.buildRoot(&db);
    std::vector<std::string> texts{"lu_osgearth", earthtest::homeEarth()};
    std::vector<char*> argv{texts[0].data(), texts[1].data(), nullptr};
    int argc = 2;
    osg::ArgumentParser parser(&argc, argv.data());
    osg::ref_ptr<osgViewer::CompositeViewer> viewer = new osgViewer::CompositeViewer(parser);
    osg::ArgumentParser copy(parser);
    globe.setupViewer(&db, viewer.get(), copy);

    ASSERT_TRUE(viewer->isRealized());
    EXPECT_EQ(viewer->getThreadingModel(), osgViewer::ViewerBase::SingleThreaded);
    ASSERT_EQ(viewer->getNumViews(), 1u);
    osgViewer::View* view = viewer->getView(0);
    osgViewer::ViewerBase::Windows windows;
    viewer->getWindows(windows);
    ASSERT_EQ(windows.size(), 1u);
    const osg::GraphicsContext::Traits* traits = windows[0]->getTraits();
    EXPECT_EQ(traits->x, 0);
    // The scene library moves its own record of y after mapping; the server's is the
    // window's real place.
    const std::string listing = xtest::xtool({XWININFO_PATH, "-root", "-tree"}, x.display()).out;
    EXPECT_NE(listing.find("2000x850+0+30"), std::string::npos) << listing;
    EXPECT_EQ(traits->width, 2000);
    EXPECT_EQ(traits->height, 850);
    EXPECT_EQ(traits->screenNum, 0);

    ASSERT_NE(globe.mapNode, nullptr);
    ASSERT_EQ(globe.root->getNumChildren(), 2u);
    EXPECT_EQ(globe.root->getChild(0), globe.terrainSwitch());
    EXPECT_EQ(globe.root->getChild(1), globe.lightGroup.get());
    ASSERT_EQ(globe.lightGroup->getNumChildren(), 6u);
    auto* source = dynamic_cast<osg::LightSource*>(globe.lightGroup->getChild(0));
    ASSERT_NE(source, nullptr);
    const osg::Light* light = source->getLight();
    EXPECT_EQ(light->getLightNum(), 1);
    EXPECT_EQ(light->getAmbient(), osg::Vec4(1, 1, 1, 1));
    EXPECT_EQ(light->getDiffuse(), osg::Vec4(1, 1, 1, 1));
    EXPECT_EQ(light->getSpecular(), osg::Vec4(1, 1, 1, 1));
    EXPECT_EQ(light->getPosition(), osg::Vec4(1, -1, 1, 0));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(globe.lightGroup->getChild(i), globe.switches[i].get());
    EXPECT_NE(globe::MapNode::findMapNode(globe.switches[0]->getChild(0)), nullptr);

    EXPECT_EQ(view->getCameraManipulator(), globe.earthManipulator.get());
    EXPECT_DOUBLE_EQ(view->getCamera()->getNearFarRatio(), 0.000001);
    EXPECT_FLOAT_EQ(view->getCamera()->getSmallFeatureCullingPixelSize(), -1.0f);
    bool viewpointKeys = false;
    for (auto& h : view->getEventHandlers())
        viewpointKeys |= dynamic_cast<ViewpointHandler*>(h.get()) != nullptr;
    EXPECT_TRUE(viewpointKeys);
    EXPECT_NE(globe.skyNode, nullptr);
    EXPECT_EQ(globe.skyNode->getMinimumAmbient(), osg::Vec4(0.4f, 0.4f, 0.4f, 1));

    // Frames draw and split tiles under the camera.
    for (int i = 0; i < 3; ++i)
        viewer->frame();
    EXPECT_GE(globe.mapNode->getTerrain()->tileCount(), 2u);
}

TEST(SetupViewer, MissingEarthFileStopsAfterTheViewAndTheLoopRunsEmpty)
{
    OwnXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    luDatabase db;
    rtGlobe globe;
    globe.bind(&db);
    globe.buildRoot(&db);
    std::vector<std::string> texts{"lu_osgearth", "/nonexistent/Data/OsgEarth/Config/default.earth"};
    std::vector<char*> argv{texts[0].data(), texts[1].data(), nullptr};
    int argc = 2;
    osg::ArgumentParser parser(&argc, argv.data());
    osg::ref_ptr<osgViewer::CompositeViewer> viewer = new osgViewer::CompositeViewer(parser);
    osg::ArgumentParser copy(parser);
    testing::internal::CaptureStderr();
    globe.setupViewer(&db, viewer.get(), copy);
    EXPECT_EQ(viewer->getNumViews(), 1u);
    EXPECT_EQ(globe.mapNode, nullptr);
    EXPECT_EQ(globe.earthManipulator, nullptr);
    EXPECT_EQ(globe.root->getNumChildren(), 0u);
    EXPECT_FALSE(globe.canBuild());
    for (int i = 0; i < 3; ++i)
        viewer->frame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("No earth file loaded"), err.rfind("No earth file loaded")) << "one message, not one per frame";
}

// The built program in a private network namespace: it opens its DIS and LAN sockets,
// which must stay off the host's interfaces.
proctest::Options programOptions(const std::vector<std::pair<std::string, std::string>>& env)
{
    const std::string nsError = NetNamespace::enterPrivate();
    if (!nsError.empty())
        ADD_FAILURE() << "no private network namespace: " << nsError;
    proctest::Options options;
    options.set = env;
    return options;
}

// Each way of naming no loadable database ends with -1 and a line that says why.
TEST(Program, DatabaseThatDoesNotLoadGivesMinusOne)
{
    struct Row {
        const char* name;
        bool fileNamed;  // "-f <home>/none.lmb"; otherwise no argument and an empty default.db
        const char* said;
    };
    for (const Row& row : {Row{"a file that is not there", true, "Cannot load database: "},
                           Row{"an empty default.db", false, "/default.db names none: stopping.\n"}}) {
        TempDir home;
        std::ofstream(home / "default.db").close();
        std::vector<std::string> args;
        if (row.fileNamed)
            args = {"-f", home / "none.lmb"};
        proctest::TestProgram run(ORV_PROGRAM_PATH, args, programOptions({{"LUMBRA_DIR", home.str()}}));
        EXPECT_EQ(run.finish(), 255) << row.name << "\n" << run.report();
        EXPECT_NE(run.out().find(row.said), std::string::npos) << row.name << "\n" << run.out();
        EXPECT_EQ(run.out().find("Running..."), std::string::npos) << row.name;
    }
}

// Without a window to open, no display at the name DISPLAY gives or no name at all, the
// program ends with a line naming the display and status 1, before "Running...".
TEST(Program, NoWindowEndsNamingTheDisplayBeforeRunning)
{
    // A display number that no server holds: neither its socket nor its lock exists.
    std::string unserved;
    for (int n = 9099; n > 9000 && unserved.empty(); --n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            unserved = ":" + std::to_string(n);
    ASSERT_FALSE(unserved.empty());
    struct Case {
        const char* name;
        bool named;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a display nobody serves", true, "Cannot open the image generator's window on display " + unserved + ":"},
        {"no display named", false, "Cannot open the image generator's window: no display is named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        const std::string built = LU_TEST_HOME;
        std::filesystem::create_directory_symlink(built + "/Data", home / "Data");
        std::filesystem::create_directory_symlink(built + "/fonts", home / "fonts");
        std::filesystem::copy_file(built + "/default.db", home / "default.db");
        proctest::Options options = programOptions({{"LUMBRA_DIR", home.str()}, {"OSG_FILE_PATH", built}});
        if (c.named)
            options.set.emplace_back("DISPLAY", unserved);
        else
            options.unset.push_back("DISPLAY");
        proctest::TestProgram run(ORV_PROGRAM_PATH, {}, options);
        EXPECT_EQ(run.finish(), 1) << run.report();
        EXPECT_NE(run.out().find(c.said), std::string::npos) << run.report();
        EXPECT_EQ(run.out().find("Running..."), std::string::npos) << run.report();
    }
}

// Without arguments: default.db names the demo database, whose globe section names the
// demo earth file; the rate line goes to stdout; Escape ends the run with 0.
TEST(Program, RunsWithoutArgumentsUntilEscape)
{
    OwnXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir home;
    const std::string built = LU_TEST_HOME;
    std::filesystem::create_directory_symlink(built + "/Data", home / "Data");
    std::filesystem::create_directory_symlink(built + "/fonts", home / "fonts");
    std::filesystem::copy_file(built + "/default.db", home / "default.db");
    proctest::TestProgram run(
        ORV_PROGRAM_PATH, {},
        programOptions({{"LUMBRA_DIR", home.str()}, {"OSG_FILE_PATH", built}, {"DISPLAY", x.display()}}));
    ASSERT_TRUE(run.waitUntil([&] { return viewertest::rateLineAfterRunning(run.out(), ""); }, "for the rate line"))
        << run.report();
    EXPECT_EQ(run.err().find("No earth file loaded"), std::string::npos) << run.err();
    EXPECT_EQ(run.err().find("Cannot read earth file"), std::string::npos) << run.err();
    EXPECT_EQ(run.finishAfter([&] { return xtest::typeIntoVisible("Escape", x.display()); }), 0) << run.report();
    const size_t loading = run.out().find("Loading database: ");
    ASSERT_NE(loading, std::string::npos) << run.out();
    const std::string line = run.out().substr(loading, run.out().find('\n', loading) - loading);
    EXPECT_TRUE(line.ends_with("/Data/Db/demo.lmb")) << line;
    EXPECT_EQ(readFile(home / "sim-out.txt").find("Closing down..."), std::string::npos);
}

// The demo globe as a user first sees it: the whole-Earth image, land and sea, where a
// plain globe would show one blue.
TEST(Program, DemoGlobeShowsTheEarth)
{
    OwnXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir home;
    const std::string built = LU_TEST_HOME;
    std::filesystem::create_directory_symlink(built + "/Data", home / "Data");
    std::filesystem::create_directory_symlink(built + "/fonts", home / "fonts");
    std::filesystem::copy_file(built + "/default.db", home / "default.db");
    proctest::TestProgram run(
        ORV_PROGRAM_PATH, {},
        programOptions({{"LUMBRA_DIR", home.str()}, {"OSG_FILE_PATH", built}, {"DISPLAY", x.display()}}));
    // Two rate lines: a second of frames, the tiles under the camera split.
    auto rateLines = [](const std::string& out) {
        int n = 0;
        for (size_t at = out.find("] RTC/IG: "); at != std::string::npos; at = out.find("] RTC/IG: ", at + 1))
            ++n;
        return n;
    };
    ASSERT_TRUE(run.waitUntil([&] { return rateLines(run.out()) >= 2; }, "for two rate lines")) << run.report();
    firstlook::Frame frame;
    const std::string png = firstlook::framePath("globe");
    ASSERT_EQ(firstlook::capture(x.display(), png, 2048, 1024, frame), "");
    // The view's window: 2000 x 850 at (0, 30).
    const int window = 2000 * 850;
    const int land = firstlook::paintedPixels(frame, firstlook::land, 0, 30, 2000, 850);
    const int sea = firstlook::paintedPixels(frame, firstlook::sea, 0, 30, 2000, 850);
    EXPECT_GT(land, window / 20) << "land (green and brown) pixels in " << png;
    EXPECT_GT(sea, window / 20) << "sea (dark blue) pixels in " << png;
    EXPECT_EQ(run.err().find("Cannot read image layer"), std::string::npos) << run.err();
}

}  // namespace
