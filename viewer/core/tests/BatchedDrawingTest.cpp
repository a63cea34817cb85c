// Entities and labels drawn through the scene's batches against the same frame drawn
// through each entity's own nodes, in a real window (the tests run under Xvfb): the
// demo database's models with their articulated parts turned, models that share their
// cached nodes, entities the batch leaves to their own nodes (a host with a rider, clue
// spheres, a clue line) and every name label, pixel for pixel within the rasteriser's
// rounding.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <osg/ArgumentParser>
#include <osg/Camera>
#include <osgText/Font>
#include <osgText/Glyph>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "RenderSupport.h"
#include "core/Terrain.h"
#include "core/rtOsg.h"

using namespace coretest;

namespace {

constexpr int kWidth = 320, kHeight = 240;

template <class F>
std::string captured(F&& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// The demo database's models over a board, under a camera looking down from the south,
// with the scene's HUD camera for the labels.
struct DemoScene {
    luDatabase db;
    rtModelCache cache;
    rtOsg scene;
    rtEntityMgr mgr;
    float runTime = 0;
    osg::ref_ptr<ReadBack> readBack = new ReadBack(kWidth, kHeight);
    bool ready = false;

    DemoScene()
    {
        db.setPath(LU_TEST_HOME "/Data/Db/demo.lmb");
        bool loaded = false;
        captured([&] { loaded = db.load() != 0; });
        if (!loaded)
            return;
        // Helicopters share their cached nodes: one rotor turns for all.
        if (luModel* helo = db.models.find("helo"))
            helo->cloneMode = 0;
        luModel* box = db.models.find("box");
        luModel* car = db.models.find("car");
        if (!box || !car)
            return;
        box->showClue = 1;
        car->clueLine = 1;
        db.lan.ghostTime = 0;
        db.dis.ghostTime = 0;
        db.terrains.reference = WCoord(0, 0, 0, 0);

        bindManager(mgr, db, cache, scene, runTime);
        scene.bind(&db);
        int argc = 1;
        char name[] = "core_tests";
        char* argv[] = {name, nullptr};
        osg::ArgumentParser parser(&argc, argv);
        captured([&] {
            scene.buildRoot(&db, parser);
            cache.preload();
        });
        // A dark board: nothing but the labels is white.
        scene.terrainGroup->addChild(
            makeGroundGrid(WCoord(0, 0, 0, 0), 100, 100, {0.3f, 0.3f, 0.3f, 1}, {0.2f, 0.2f, 0.2f, 1}));
        scene.root->addChild(scene.terrainGroup.get());
        scene.root->addChild(scene.entityGroup.get());
        captured([&] { scene.setLights(); });

        scene.hudCamera = new osg::Camera;
        scene.hudCamera->setProjectionMatrix(osg::Matrix::ortho2D(0, kWidth, 0, kHeight));
        scene.hudCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
        scene.hudCamera->setViewMatrix(osg::Matrix::identity());
        scene.hudCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
        scene.hudCamera->setRenderOrder(osg::Camera::POST_RENDER);
        scene.labelGroup = new osg::Switch;
        scene.hudCamera->addChild(scene.labelGroup.get());
        scene.hudCamera->setFinalDrawCallback(readBack.get());
        scene.root->addChild(scene.hudCamera.get());

        osgViewer::Viewer& viewer = *scene.viewer;
        openWindow(viewer, kWidth, kHeight);
        viewer.setSceneData(scene.root.get());
        aimCamera(viewer, kWidth, kHeight, osg::Vec4(0.2f, 0.2f, 0.4f, 1));
        look(osg::Vec3d(0, -45, 28), osg::Vec3d(0, 4, 0));
        {
            DriverCalls driver;
            viewer.realize();
        }
        ready = viewer.isRealized();
    }
    ~DemoScene()
    {
        captured([&] {
            mgr.clear();
            mgr.bindPlacement(nullptr);
        });
    }

    void look(const osg::Vec3d& eye, const osg::Vec3d& centre)
    {
        scene.viewer->getCamera()->setViewMatrixAsLookAt(eye, centre, osg::Vec3d(0, 0, 1));
    }

    rtEntity* add(std::uint16_t number, const char* name, const char* model, float x, float y, float heading)
    {
        captured([&] {
            mgr.createFromLan(LanEntity(number, name, model).msg());
            mgr.updateState(LanState(number, x, y, 0, heading).msg());
            mgr.tick(0);
        });
        return mgr.find(number);
    }

    // The RTC step's move of every entity (labels placed, parts applied), then a frame.
    osg::ref_ptr<osg::Image> frame()
    {
        captured([&] { mgr.tick(0); });
        drawFrame(*scene.viewer);
        return new osg::Image(*readBack->image, osg::CopyOp::DEEP_COPY_ALL);
    }
};

// Each test's own scene, in a window of the X server the tests run under.
class BatchedDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "the render tests need an X server (xvfb-run)";
        scene_ = std::make_unique<DemoScene>();
        ASSERT_TRUE(scene_->ready);
    }
    DemoScene& scene() { return *scene_; }

private:
    std::unique_ptr<DemoScene> scene_;
};

// Pixels whose colour differs by more than the rounding of a rasteriser (or `by`) in
// any channel.
int differing(const osg::Image& a, const osg::Image& b, int by = 24)
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > by) {
                    ++n;
                    break;
                }
        }
    return n;
}

int countWhere(const osg::Image& image, bool (*test)(const std::array<int, 3>&))
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            n += test(pixelAt(image, x, y)) ? 1 : 0;
    return n;
}

bool tankGreen(const std::array<int, 3>& c) { return c[1] > 40 && c[1] > c[0] + 15 && c[1] > c[2] + 15; }
bool labelWhite(const std::array<int, 3>& c) { return c[0] > 160 && c[1] > 160 && c[2] > 160; }

void setParts(rtEntity* e, std::vector<float> values)
{
    for (int k = 0; k < e->parts.count && k < static_cast<int>(values.size()); ++k)
        e->parts.items[k]->value = values[static_cast<std::size_t>(k)];
}

TEST_F(BatchedDrawing, FrameMatchesEachEntityDrawnThroughItsOwnNodes)
{
    DemoScene& s = scene();

    struct Row {
        const char* name;
        const char* model;
        float x, y, heading;
        std::vector<float> parts;  // tank: turret, antenna, gun, hatch; helicopter: rotor
    } rows[] = {
        {"alpha", "tank", -12, 0, 0.3f, {0.8f, 0.5f, 0.25f, 0.9f}},
        {"bravo", "tank", 0, 2, -1.2f, {-1.5f, 0, 0.1f, 0}},
        {"charlie", "tank", 12, 0, 2.5f, {2.2f, -0.7f, 0.3f, 0.6f}},
        {"host", "tank", -6, 14, 0, {0.4f, 0, 0, 0}},
        {"h1", "helo", -10, 22, 0.7f, {0.9f}},
        {"h2", "helo", 8, 20, -0.4f, {0.9f}},
        {"car", "car", 14, 14, 1.0f, {}},
        {"rider", "box", -6, 18, 0, {}},
    };
    std::vector<rtEntity*> made;
    std::uint16_t number = 1;
    for (const Row& r : rows) {
        rtEntity* e = s.add(number++, r.name, r.model, r.x, r.y, r.heading);
        ASSERT_NE(e, nullptr) << r.name;
        setParts(e, r.parts);
        made.push_back(e);
    }
    // The rider goes onto the host: the host is drawn through its own nodes.
    captured([&] { ASSERT_EQ(made[7]->dock(made[3]), 1); });

    osg::ref_ptr<osg::Image> batched = s.frame();
    EXPECT_EQ(s.scene.entityBatch->batchedCount(), 5);  // three tanks, two helicopters
    EXPECT_EQ(s.scene.entityBatch->ownTreeCount(), 2);  // the host and the car
    ASSERT_TRUE(s.scene.labelBatch);
    EXPECT_EQ(s.scene.labelBatch->shownCount(), 8);

    s.scene.setBatchedDrawing(false);
    osg::ref_ptr<osg::Image> own = s.frame();
    EXPECT_EQ(s.scene.entityBatch->batchedCount(), 0);
    EXPECT_EQ(s.scene.labelBatch->count(), 0);
    EXPECT_EQ(s.scene.labelGroup->getNumChildren(), 9u);  // the batch and eight labels

    // Something to compare: the tanks' green and the labels' white are there.
    EXPECT_GT(countWhere(*own, tankGreen), 600);
    EXPECT_GT(countWhere(*own, labelWhite), 40);
    EXPECT_LE(differing(*batched, *own), 40);

    EXPECT_NEAR(countWhere(*batched, labelWhite), countWhere(*own, labelWhite), 4);

    // The parts turned in the frame: with every part back at rest the models differ.
    for (rtEntity* e : made)
        setParts(e, std::vector<float>(4, 0.0f));
    s.scene.setBatchedDrawing(true);
    osg::ref_ptr<osg::Image> atRest = s.frame();
    EXPECT_GT(differing(*atRest, *batched), 150);
    s.scene.setBatchedDrawing(false);
    EXPECT_LE(differing(*s.frame(), *atRest), 40);
}

// The labels' glyphs are sampled without the anisotropy a font gives its textures: the
// labels lie flat to the window, where it changes no more than the rounding of a few
// glyph edges.
TEST_F(BatchedDrawing, LabelsSampledPlainlyLookAsSampledAnisotropically)
{
    DemoScene& s = scene();
    const char* names[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliet"};
    std::uint16_t number = 1;
    for (int i = 0; i < 10; ++i)  // at other fractions of a pixel each
        ASSERT_NE(s.add(number++, names[i], "car", -15 + 3.3f * float(i), 4 + 1.7f * float(i), 0), nullptr);
    osg::ref_ptr<osg::Image> plain = s.frame();
    ASSERT_TRUE(s.scene.labelBatch);
    ASSERT_EQ(s.scene.labelBatch->shownCount(), 10);

    osgText::Font* font = s.scene.labelBatch->label(0)->getFont();
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(font->getGlyphTextureList().empty());
    const float fontDefault = osg::ref_ptr<osgText::Font>(new osgText::Font)->getMaxAnisotropy();
    ASSERT_GT(fontDefault, 1.0f);
    for (const osg::ref_ptr<osgText::GlyphTexture>& texture : font->getGlyphTextureList()) {
        EXPECT_EQ(texture->getMaxAnisotropy(), 1.0f);
        texture->setMaxAnisotropy(fontDefault);
    }
    osg::ref_ptr<osg::Image> anisotropic = s.frame();

    const int white = countWhere(*anisotropic, labelWhite);
    EXPECT_GT(white, 400);
    EXPECT_NEAR(countWhere(*plain, labelWhite), white, white / 20);
    EXPECT_LE(differing(*plain, *anisotropic, 48), 10);
    EXPECT_EQ(differing(*plain, *anisotropic, 80), 0);
}

// A label is drawn only for an entity in front of the camera and over the window: an
// entity behind the camera would project, mirrored, onto the window.
TEST_F(BatchedDrawing, LabelsBehindTheCameraOrOffTheWindowAreLeftOut)
{
    DemoScene& s = scene();
    struct Row {
        const char* name;
        float x, y;
        bool shown;
    } rows[] = {
        {"ahead", 0, 4, true},
        {"behind", 0, -90, false},  // mirrored through the camera, it would land near the middle
        {"wide", 400, 4, false},
    };
    std::uint16_t number = 1;
    for (const Row& r : rows)
        ASSERT_NE(s.add(number++, r.name, "car", r.x, r.y, 0), nullptr);
    s.frame();
    ASSERT_TRUE(s.scene.labelBatch);
    EXPECT_EQ(s.scene.labelBatch->count(), 3);
    EXPECT_EQ(s.scene.labelBatch->shownCount(), 1);
    for (int i = 0; i < s.scene.labelBatch->count(); ++i) {
        const rtLabelText* label = s.scene.labelBatch->label(i);
        const std::string text = label->getText().createUTF8EncodedString();
        for (const Row& r : rows) {
            if (text == r.name && std::string(r.name) != "wide") {
                EXPECT_EQ(label->inFront, r.shown) << r.name;
            }
        }
    }
}

}  // namespace
