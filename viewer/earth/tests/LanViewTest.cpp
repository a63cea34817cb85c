// The program's core in-process, in a network namespace and on an X server of the
// test's own: an entity of the box model created over the LAN fills the centre of the
// view after space; LAN camera commands are read and change nothing.

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <osg/Camera>
#include <osg/Image>

#include "EarthMain.h"
#include "EarthTestSupport.h"
#include "core/Entity.h"
#include "core/ImageGenerator.h"
#include "shared/LanMessages.h"
#include "core/rtApp.h"
#include "core/tests/SteppingClock.h"
#include "net/NetNamespace.h"
#include "net/UdpSocket.h"
#include "rtGlobe.h"

namespace {

using earthtest::OwnXServer;
using earthtest::TempDir;

// Reads the pixel at the centre of the window and one near its left edge after each draw.
struct PixelProbe : osg::Camera::DrawCallback {
    int width = 0, height = 0;
    mutable osg::Vec3 centre, edge;
    void operator()(osg::RenderInfo&) const override
    {
        osg::ref_ptr<osg::Image> image = new osg::Image;
        image->readPixels(width / 2, height / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE);
        centre.set(image->data()[0], image->data()[1], image->data()[2]);
        image->readPixels(40, height / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE);
        edge.set(image->data()[0], image->data()[1], image->data()[2]);
    }
};

TEST(LanView, BoxEntityFillsTheCentreAfterSpaceAndCommandsChangeNothing)
{
    const std::string ns = NetNamespace::enterPrivate();
    ASSERT_TRUE(ns.empty()) << "no private network namespace: " << ns;
    OwnXServer x;
    ASSERT_TRUE(x.ok()) << x.failure();
    TempDir home;
    const std::string built = LU_TEST_HOME;
    std::filesystem::create_directory_symlink(built + "/Data", home / "Data");
    std::filesystem::create_directory_symlink(built + "/fonts", home / "fonts");
    setenv("LUMBRA_DIR", home.str().c_str(), 1);

    // The loop's time goes by the step, not the wall: on a loaded machine a few slow frames
    // would otherwise age the LAN entity out before the camera follows it.
    static viewertest::SteppingClock clock;
    theApp().setClock(&clock);
    std::array<std::string, 3> texts{"lu_osgearth", "-f", "demo"};
    std::array<char*, 4> argv{texts[0].data(), texts[1].data(), texts[2].data(), nullptr};
    ASSERT_EQ(earthStart(3, argv.data()), 0);
    rtApp& app = theApp();
    ASSERT_EQ(app.start(), 1);
    // Nothing over the scene: no HUD was built, the view has no slave camera.
    EXPECT_EQ(app.hudText, nullptr);
    EXPECT_EQ(earthViewer()->getView(0)->getNumSlaves(), 0u);
    rtGlobe& globe = theGlobe();
    ASSERT_NE(globe.earthManipulator, nullptr);

    osgViewer::View* view = earthViewer()->getView(0);
    osg::ref_ptr<PixelProbe> probe = new PixelProbe;
    probe->width = rtGlobe::kWindowWidth;
    probe->height = rtGlobe::kWindowHeight;
    view->getCamera()->setFinalDrawCallback(probe.get());

    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    std::array<std::uint8_t, LanEntityMsg::kSize> create{};
    LanEntityMsgWriter c(create);
    c.setEntity(7);
    c.setName("box7");
    c.setModelName("box");
    c.setAction(1);
    ASSERT_EQ(sender.sendTo("127.0.0.1", 2000, create.data(), create.size()), static_cast<int>(create.size()));
    std::array<std::uint8_t, LanStateMsg::kSize> state{};
    LanStateMsgWriter s(state);
    s.setEntity(7);
    s.setPosition(20.5f, -40.5f, 0.0f);  // mid-Atlantic on the demo's Earth
    s.setCoordSystem(1);                 // latitude, longitude, altitude
    ASSERT_EQ(sender.sendTo("127.0.0.1", 2000, state.data(), state.size()), static_cast<int>(state.size()));

    rtEntity* e = nullptr;
    for (int i = 0; i < 200 && !(e && e->switchNode && globe.locatorOf(e)); ++i) {
        ASSERT_TRUE(earthStep());
        e = app.entities.find(7);
    }
    ASSERT_TRUE(e && globe.locatorOf(e)) << "the LAN entity was not built";

    view->getEventQueue()->keyPress(' ');
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(earthStep());
    ASSERT_TRUE(globe.earthManipulator->isFollowing());
    // The box is red; the sea around it is blue.
    EXPECT_GT(probe->centre.x(), probe->centre.y() + 40) << "centre " << probe->centre.x() << " " << probe->centre.y();
    EXPECT_GT(probe->centre.x(), probe->centre.z() + 40);
    EXPECT_GT(probe->edge.z(), probe->edge.x()) << "edge " << probe->edge.x() << " " << probe->edge.z();

    // Camera commands (free, attach, eye) are read and do nothing to the view.
    osg::Vec3d eye0, centre0, up0;
    view->getCamera()->getViewMatrixAsLookAt(eye0, centre0, up0);
    for (std::uint16_t command : {0, 1, 2}) {
        std::array<std::uint8_t, LanCommandMsg::kSize> bytes{};
        LanCommandMsgWriter w(bytes);
        w.setCommand(command);
        w.setEntity(7);
        ASSERT_EQ(sender.sendTo("127.0.0.1", 2001, bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
    }
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(earthStep());
    osg::Vec3d eye1, centre1, up1;
    view->getCamera()->getViewMatrixAsLookAt(eye1, centre1, up1);
    EXPECT_NEAR((eye1 - eye0).length(), 0, 1e-3);
    EXPECT_TRUE(globe.earthManipulator->isFollowing());
    EXPECT_GT(probe->centre.x(), probe->centre.y() + 40);

    view->getCamera()->setFinalDrawCallback(nullptr);
    earthStop();
}

}  // namespace
