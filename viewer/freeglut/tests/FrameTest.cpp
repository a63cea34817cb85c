// A frame of the freeglut window read back in-process: with no terrain layer the
// default ground is a 15 by 15 board of light and dark squares.

#include <string>
#include <vector>

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <osg/ArgumentParser>

#include "ProgramRun.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "core/Terrain.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Brightness (0..765) of the pixel under a world point of the last frame.
int brightnessAt(rtOsg& scene, const osg::Vec3d& world)
{
    osg::Vec2d s;
    scene.worldToScreen(world, s);
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(int(s.x()), int(s.y()), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0] + rgb[1] + rgb[2];
}

TEST(Frame, DefaultGroundShowsTheBoard)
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
    app.init(&db);
    int argc = 1;
    char name[] = "frame_test";
    char* argv[] = {name, nullptr};
    osg::ArgumentParser arguments(&argc, argv);
    app.scene.buildRoot(&db, arguments);
    ASSERT_EQ(app.scene.setupWindow(&db, arguments), 1);
    app.scene.viewer->addSlave(app.scene.hudCamera.get(), false);
    ASSERT_EQ(app.start(), 1);
    registerCallbacks();
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();  // the window is mapped
    app.scene.viewer->frame();
    glFinish();

    // Cell centres of the board (cell i, j spans 100/15 m); the camera looks from the
    // south at the middle, so the middle cells fill the window.
    const double cell = 100.0 / 15;
    int compared = 0;
    for (int i = 5; i <= 9; ++i)
        for (int j = 5; j <= 9; ++j) {
            const osg::Vec3d centre(-50 + (j + 0.5) * cell, -50 + (i + 0.5) * cell, 0);
            const osg::Vec3d east(centre.x() + cell, centre.y(), 0);
            const int here = brightnessAt(app.scene, centre), next = brightnessAt(app.scene, east);
            if ((i + j) % 2 == 0)
                EXPECT_GT(here, next + 60) << "light cell " << i << "," << j;
            else
                EXPECT_LT(here + 60, next) << "dark cell " << i << "," << j;
            ++compared;
            EXPECT_FLOAT_EQ(groundPoint(app.scene.terrainGroup.get(), centre.x(), centre.y()).z(), 0);
        }
    EXPECT_EQ(compared, 25);
}

}  // namespace
