// The front-end started in this process on an X server of the test's own: the HUD in a
// frame read back from the window, the loop step with a fake game pad, and the end of
// the start-up when no window can be made. Each test starts the program's objects
// once, so each runs in a process of its own (as ctest runs them).

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <osg/Image>
#include <osgViewer/Viewer>

#include <gtest/gtest.h>

#include "OsgsimMain.h"
#include "OsgTestSupport.h"
#include "core/Entity.h"
#include "core/GamePad.h"
#include "core/ImageGenerator.h"
#include "shared/LanMessages.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"
#include "core/tests/SteppingClock.h"
#include "joystick/JoystickSource.h"

namespace {

using osgtest::OwnXServer;
using osgtest::TempDir;

using viewertest::SteppingClock;

// A joystick with the first stick held fully right.
class StickRight : public JoystickSource {
public:
    bool readPosition(JoystickPosition& out) override
    {
        out.x = 65534;
        return true;
    }
    bool readCaps(JoystickCaps& out) override
    {
        out.hasZ = true;
        return true;
    }
};

// Reads the whole window back after the HUD camera, the last to draw, is done.
struct ReadBack : osg::Camera::DrawCallback {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    int width, height;
    ReadBack(int w, int h) : width(w), height(h) {}
    void operator()(osg::RenderInfo&) const override
    {
        image->readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE);
    }
};

// A viewer home of the test: the build home's data and fonts, its own log and database.
struct Home {
    TempDir dir;
    std::string database;
    Home(int width, int height)
    {
        std::filesystem::create_directory_symlink(std::string(LU_TEST_HOME) + "/Data", dir / "Data");
        database = dir / "test.lmb";
        osgtest::writeDatabase(database, width, height);
        setenv("LUMBRA_DIR", dir.str().c_str(), 1);
    }
};

// The program's objects live until the process exits and keep their window till then:
// their X server must outlive them, so it lives as long as the process.
const OwnXServer& processServer()
{
    static const OwnXServer* server = new OwnXServer(800, 600);
    return *server;
}

int start(const std::string& database, const ContextFactory& factory = {})
{
    static char name[] = "lu_osgsim", f[] = "-f";
    std::vector<char> path(database.begin(), database.end());
    path.push_back('\0');
    char* argv[] = {name, f, path.data(), nullptr};
    return osgsimStart(3, argv, factory);
}

struct Rgb {
    int r, g, b;
};
Rgb pixel(const osg::Image& image, int x, int y)
{  // y from the bottom
    const unsigned char* p = image.data(x, y);
    return {p[0], p[1], p[2]};
}
bool black(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }
bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// Text is smoothed: its strokes are light grey as often as white.
bool light(Rgb c) { return c.r > 100 && c.g > 100 && c.b > 100; }

TEST(FrameLoop, HudSitsAtTheTopOfTheWindow)
{
    const OwnXServer& x = processServer();
    ASSERT_TRUE(x.ok());
    x.use();
    Home home(640, 480);
    SteppingClock clock;
    theApp().setClock(&clock);
    ASSERT_EQ(start(home.database), 0);
    rtApp& app = theApp();
    const int w = theDatabase().osg.width, h = theDatabase().osg.height;
    ASSERT_EQ(h, 480);
    osg::ref_ptr<ReadBack> readBack = new ReadBack(w, h);
    app.scene.hudCamera->setFinalDrawCallback(readBack.get());
    testing::internal::CaptureStdout();
    for (int i = 0; i < 15; ++i)
        osgsimStep(app);  // 1.5 s of the stepping clock: one rate line
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[1] RTC/IG: "), std::string::npos) << out;
    const osg::Image& image = *readBack->image;
    ASSERT_EQ(image.s(), w);

    // Top 20 rows, x < 430: the black panel with white text in it.
    int blackCount = 0, whiteCount = 0, total = 0;
    for (int y = h - 20; y < h; ++y) {
        for (int px = 0; px < 430; ++px, ++total) {
            const Rgb c = pixel(image, px, y);
            blackCount += black(c);
            whiteCount += light(c);
        }
    }
    EXPECT_GT(blackCount, total * 7 / 10);
    EXPECT_GT(whiteCount, 20) << "the rate text";
    // Right of the panel the scene shows.
    EXPECT_FALSE(black(pixel(image, 500, h - 10)));
    // The logo under the panel: its white ring and cross, over the scene.
    int logoWhite = 0;
    for (int y = h - 62; y < h - 20; ++y)
        for (int px = 0; px < 82; ++px)
            logoWhite += white(pixel(image, px, y));
    EXPECT_GT(logoWhite, 20);
    // Below the logo and right of it: the scene, not the panel.
    EXPECT_FALSE(black(pixel(image, 200, h - 40)));
    EXPECT_FALSE(black(pixel(image, 40, h - 80)));
}

TEST(FrameLoop, LoopStepTurnsTheEyeViewUntilTheLimit)
{
    const OwnXServer& x = processServer();
    ASSERT_TRUE(x.ok());
    x.use();
    Home home(320, 240);
    SteppingClock clock;
    theApp().setClock(&clock);
    GamePad pad(std::make_unique<StickRight>());
    // The program's own pad, which an earlier start of this process made, comes back after.
    GamePad* const programPad = gGamePad;
    gGamePad = &pad;
    ASSERT_EQ(start(home.database), 0);
    rtApp& app = theApp();

    std::array<std::uint8_t, LanEntityMsg::kSize> bytes{};
    LanEntityMsgWriter writer(bytes);
    writer.setEntity(1);
    writer.setName("viewer");
    writer.setModelName("box");
    writer.setAction(1);
    rtEntity* e = app.entities.createFromLan(LanEntityMsg(bytes));
    ASSERT_NE(e, nullptr);
    app.entities.tick(1.0f / 30);  // built
    ASSERT_TRUE(e->eyeClueNode.valid());
    ASSERT_TRUE(app.scene.eyeCamera(e));
    EyeManipulator& eye = *app.scene.eyeManipulator;

    osgsimStep(app);
    float yaw = eye.yawOffset;
    osg::Matrixd view = app.scene.viewer->getCamera()->getViewMatrix();
    int frames = 0;
    while (yaw < EyeManipulator::kMaxYawOffset && frames < 1000) {
        osgsimStep(app);
        ++frames;
        const osg::Matrixd now = app.scene.viewer->getCamera()->getViewMatrix();
        ASSERT_GT(eye.yawOffset, yaw) << "frame " << frames;
        ASSERT_NE(now, view) << "the view turns on every frame, frame " << frames;
        yaw = eye.yawOffset;
        view = now;
    }
    EXPECT_FLOAT_EQ(yaw, EyeManipulator::kMaxYawOffset);
    EXPECT_NEAR(frames, 313, 2);  // pi/2 in steps of 0.005
    osgsimStep(app);
    osgsimStep(app);
    EXPECT_EQ(eye.yawOffset, yaw);
    EXPECT_EQ(app.scene.viewer->getCamera()->getViewMatrix(), view);
    app.entities.clear();
    gGamePad = programPad;
}

TEST(FrameLoop, NoWindowEndsTheStartUp)
{
    const OwnXServer& x = processServer();
    ASSERT_TRUE(x.ok());
    x.use();
    Home home(320, 240);
    // The program-wide application may hold the scene of a test before this one: the
    // start that finds no window must build nothing of its own.
    const osg::Camera* hudCamera = theApp().scene.hudCamera.get();
    const void* followManipulator = theApp().scene.followManipulator.get();
    const void* hudText = theApp().hudText;
    testing::internal::CaptureStdout();
    const int result =
        start(home.database, [](osg::GraphicsContext::Traits*) -> osg::GraphicsContext* { return nullptr; });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    const std::string line =
        std::string("Cannot open the image generator's window on display ") + std::getenv("DISPLAY") + ": stopping.\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(theApp().scene.hudCamera.get(), hudCamera);
    EXPECT_EQ(theApp().scene.followManipulator.get(), followManipulator);
    EXPECT_EQ(theApp().hudText, hudText);
}

TEST(FrameLoop, DatabaseThatDoesNotLoad)
{
    TempDir dir;
    setenv("LUMBRA_DIR", dir.str().c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(start(dir / "missing.lmb"), -1);
    testing::internal::GetCapturedStdout();
}

}  // namespace
