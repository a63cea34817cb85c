// An entity drawn in a real window (the tests run under Xvfb): its box shows where the
// scene's projection puts it, and moves with a state update.

#include <array>
#include <string>

#include <osg/ArgumentParser>
#include <osg/Camera>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "RenderSupport.h"
#include "core/rtOsg.h"

using namespace coretest;

namespace {

// The window, the camera setup and the read-back image share this side length, so a screen point
// can index the image without scaling.
constexpr int kSize = 200;

// The casts drop the fraction: a point at (104.7, 93.2) reads pixel (104, 93).
std::array<int, 3> pixel(const osg::Image& image, const osg::Vec2d& at)
{
    return pixelAt(image, static_cast<int>(at.x()), static_cast<int>(at.y()));
}

// Red must pass 60 and be more than twice green and twice blue, so a shaded red still counts while
// black does not: (90, 40, 40) passes, (90, 50, 40) fails because 90 is not above 100.
bool reddish(const std::array<int, 3>& c) { return c[0] > 60 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; }

TEST(EntityRender, BoxShowsAtItsScreenPointAndMoves)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "the render tests need an X server (xvfb-run)";
    World w;
    rtOsg scene;
    int argc = 1;
    // A writable array, because argv holds plain char pointers; the list ends with a null as a
    // real one does.
    char name[] = "core_tests";
    char* argv[] = {name, nullptr};
    osg::ArgumentParser parser(&argc, argv);
    ASSERT_EQ(scene.buildRoot(&w.db, parser), 1);
    scene.labelGroup = new osg::Switch;
    scene.root->addChild(scene.terrainGroup.get());
    scene.root->addChild(scene.entityGroup.get());
    // Replaces the plain test placement bound by World. It has to come before the entity is
    // created, so that its nodes go into the scene being drawn.
    w.mgr.bindPlacement(&scene);

    osgViewer::Viewer& viewer = *scene.viewer;
    openWindow(viewer, kSize, kSize);
    viewer.setSceneData(scene.root.get());
    osg::Camera* camera = aimCamera(viewer, kSize, kSize, osg::Vec4(0, 0, 0, 1));
    camera->setViewMatrixAsLookAt(osg::Vec3d(0, -60, 40), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 0, 1));
    osg::ref_ptr<ReadBack> readBack = new ReadBack(kSize, kSize);
    camera->setFinalDrawCallback(readBack.get());
    {
        DriverCalls driver;
        viewer.realize();
    }
    ASSERT_TRUE(viewer.isRealized());

    testing::internal::CaptureStdout();
    w.mgr.createFromLan(LanEntity(1, "boxy", "box").msg());
    w.mgr.updateState(LanState(1, 8, 4, 0).msg());
    w.mgr.tick(1.0f / 30);
    testing::internal::GetCapturedStdout();
    camera->setViewMatrixAsLookAt(osg::Vec3d(0, -60, 40), osg::Vec3d(0, 0, 0), osg::Vec3d(0, 0, 1));
    drawFrame(viewer);

    osg::Vec2d first;
    // The point asked for is 1 above the entity's position (8, 4, 0), so the pixel is not taken at
    // the level of its origin.
    ASSERT_TRUE(scene.screenPoint(osg::Vec3d(8, 4, 1), first));
    ASSERT_GT(first.x(), 0);
    ASSERT_LT(first.x(), kSize);
    EXPECT_TRUE(reddish(pixel(*readBack->image, first)))
        << pixel(*readBack->image, first)[0] << "," << pixel(*readBack->image, first)[1];

    testing::internal::CaptureStdout();
    w.mgr.updateState(LanState(1, -12, -6, 0).msg());
    w.mgr.tick(1.0f / 30);
    testing::internal::GetCapturedStdout();
    drawFrame(viewer);
    osg::Vec2d second;
    ASSERT_TRUE(scene.screenPoint(osg::Vec3d(-12, -6, 1), second));
    EXPECT_TRUE(reddish(pixel(*readBack->image, second)));
    // The first point must be back to pure black, which shows that the box left its old place and
    // was not merely drawn a second time.
    EXPECT_EQ(pixel(*readBack->image, first), (std::array<int, 3>{0, 0, 0}));

    testing::internal::CaptureStdout();
    w.mgr.clear();
    // The scene is declared after the World and so is destroyed first. The World's destructor
    // clears the manager again, and by then the manager must no longer point at this scene.
    w.mgr.bindPlacement(nullptr);
    testing::internal::GetCapturedStdout();
}

}  // namespace
