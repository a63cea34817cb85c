// The scene assembled around an embedded viewer (no window needed): groups, HUD
// camera, light, fog, shadows, terrain layers, home and projection.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osg/ArgumentParser>
#include <osg/Fog>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Light>
#include <osgDB/WriteFile>
#include <osgText/Text>

#include "TestSupport.h"
#include <osgGA/StateSetManipulator>
#include <osgViewer/ViewerEventHandlers>

#include "core/KeyboardEventHandler.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"
#include "core/rtOsg.h"
#include "foundation/StringHelpers.h"

namespace {

// Builds the scene from a database without opening a window and checks the node graph, the render
// state and the printed text that come out. BuiltScene runs the steps in their required order,
// bind, buildRoot, embedViewer, assembleScene, after a callback has had the chance to change the
// database. The tests then read the scene's members and the database, into which the terrain
// results are written back. The window size set here is also the base of the expected projection,
// screen and HUD numbers. The HUD items are tested on an rtApp of their own.
constexpr int kWidth = 800, kHeight = 600;

// A scene built from a database, stdout captured.
struct BuiltScene {
    // Declared before the scene, which is bound to it, so it is destroyed after the scene.
    luDatabase database;
    rtOsg scene;
    std::string out;

    // The callback is a plain function pointer, so a lambda passed here cannot capture. Tests that
    // need a value inside it go through a static variable.
    explicit BuiltScene(void (*configure)(luDatabase&) = nullptr)
    {
        database.osg.x = 0;
        database.osg.y = 0;
        database.osg.width = kWidth;
        database.osg.height = kHeight;
        database.osg.fullScreen = 0;
        // Runs after the defaults, so it can override them, and before the scene sees the
        // database.
        if (configure)
            configure(database);
        scene.bind(&database);
        // Just the program name, which means no command line options.
        int argc = 1;
        char name[] = "scene_test";
        char* argv[] = {name, nullptr};
        osg::ArgumentParser arguments(&argc, argv);
        ::testing::internal::CaptureStdout();
        scene.buildRoot(&database, arguments);
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed step is
        // recorded and the building goes on.
        EXPECT_EQ(scene.embedViewer(&database), 1);
        EXPECT_EQ(scene.assembleScene(&database), 1);
        out = ::testing::internal::GetCapturedStdout();
    }
};

// Adds one terrain layer; a null file gives a layer that names no file.
void addLayer(luDatabase& db, const char* file, int disabled = 0)
{
    luTerrain* layer = new luTerrain;
    layer->file = file ? strDup(file) : nullptr;
    layer->disabled = int16_t(disabled);
    db.terrains.terrains.add(layer);
}

TEST(Scene, GroupsHangWhereTheViewerExpectsThem)
{
    BuiltScene s;
    rtOsg& o = s.scene;
    // The count is asserted first, as the lines below index the children.
    ASSERT_EQ(o.root->getNumChildren(), 5u);
    EXPECT_EQ(o.root->getChild(0), o.shadowedScene.get());
    EXPECT_EQ(o.root->getChild(1), o.groupA.get());
    EXPECT_EQ(o.root->getChild(2), o.groupB.get());
    EXPECT_EQ(o.root->getChild(3), o.groupC.get());
    EXPECT_EQ(o.root->getChild(4), o.lightTransform.get());
    ASSERT_EQ(o.shadowedScene->getNumChildren(), 3u);
    EXPECT_EQ(o.shadowedScene->getChild(0), o.terrainGroup.get());
    // groupA has two parents: it hangs under the root and under the shadowed scene as well.
    EXPECT_EQ(o.shadowedScene->getChild(1), o.groupA.get());
    EXPECT_EQ(o.shadowedScene->getChild(2), o.entityGroup.get());
    ASSERT_EQ(o.hudCamera->getNumChildren(), 2u);
    EXPECT_EQ(o.hudCamera->getChild(0), o.hudGroup.get());
    EXPECT_EQ(o.hudCamera->getChild(1), o.labelGroup.get());
    EXPECT_EQ(o.viewer->getSceneData(), o.root.get());

    // The HUD camera: 2D over the window, after the main camera, depth cleared only.
    EXPECT_EQ(o.hudCamera->getRenderOrder(), osg::Camera::POST_RENDER);
    EXPECT_EQ(o.hudCamera->getReferenceFrame(), osg::Transform::ABSOLUTE_RF);
    // Clearing the colour too would wipe the scene already drawn underneath.
    EXPECT_EQ(o.hudCamera->getClearMask(), GLbitfield(GL_DEPTH_BUFFER_BIT));
    EXPECT_FALSE(o.hudCamera->getAllowEventFocus());
    // One unit is one pixel, with the origin at the bottom left of the window.
    EXPECT_EQ(o.hudCamera->getProjectionMatrix(), osg::Matrix::ortho2D(0, kWidth, 0, kHeight));
    EXPECT_EQ(o.hudCamera->getGraphicsContext(), o.window.get());

    // Free camera first, the manipulators with their settings.
    EXPECT_EQ(o.cameraMode, 0);
    EXPECT_EQ(o.viewer->getCameraManipulator(), o.freeManipulator.get());
    EXPECT_EQ(o.followManipulator->followDistance, 10);
    EXPECT_EQ(o.eyeManipulator->entity(), nullptr);

    // Event handlers in their order: statistics first, then the scene's own chain.
    const osgViewer::View::EventHandlers& handlers = o.viewer->getEventHandlers();
    ASSERT_EQ(handlers.size(), 7u);
    auto it = handlers.begin();
    // Each line tests one handler and moves on to the next. The cast gives null for another type,
    // so both the kind and the place of the handler are checked.
    EXPECT_TRUE(dynamic_cast<osgViewer::StatsHandler*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<osgGA::StateSetManipulator*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<KeyboardEventHandler*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<osgViewer::ThreadingHandler*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<osgViewer::WindowSizeHandler*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<osgViewer::LODScaleHandler*>(it++->get()));
    EXPECT_TRUE(dynamic_cast<osgViewer::ScreenCaptureHandler*>(it++->get()));

    // The radius is cut short on purpose of the match: 50 times the root of 2 prints as 70.710 and
    // further digits, which are left open.
    const std::vector<std::string> lines = {"\nFull Terrain: center(0.000000, 0.000000, 0.000000) radius 70.710",
                                            "Building Root Scene\n", "Setting up ligths\n", "No Shadows\n", "No fog\n"};
    size_t at = 0;
    // Each search starts where the last line was found, so the lines must come in this order,
    // while other output may stand between them.
    for (const std::string& line : lines) {
        const size_t found = s.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << s.out;
        at = found;
    }
}

TEST(Scene, DefaultGroundGivesHomeAndFarPlane)
{
    BuiltScene s;
    rtOsg& o = s.scene;
    ASSERT_EQ(o.terrainGroup->getNumChildren(), 1u);  // the checkerboard
    const double r = s.database.terrains.fullRadius;
    // About 70.711, the half diagonal of a square with sides of 100.
    EXPECT_NEAR(r, 50 * std::sqrt(2.0), 1e-3);
    osg::Vec3d eye, centre, up;
    o.freeManipulator->getHomePosition(eye, centre, up);
    // The eye stands one radius back along y and half a radius up, at about (0, -70.711, 35.355),
    // looking at the origin.
    EXPECT_EQ(eye, osg::Vec3d(0, -r, r / 2));
    EXPECT_EQ(centre, osg::Vec3d(0, 0, 0));
    EXPECT_EQ(up, osg::Vec3d(0, 0, 1));
    // Left on, OSG would work out a home from the scene's bounds and replace this one.
    EXPECT_FALSE(o.freeManipulator->getAutoComputeHomePosition());
    double fovy, aspect, zNear, zFar;
    ASSERT_TRUE(o.viewer->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar));
    EXPECT_NEAR(fovy, 45, 1e-6);
    EXPECT_NEAR(aspect, double(kWidth) / kHeight, 1e-9);
    EXPECT_NEAR(zNear, 0.5, 1e-6);
    // Three radii, about 212.13.
    EXPECT_NEAR(zFar, 3 * r, 1e-3);
    // Otherwise OSG would compute the planes anew from the visible bounds while culling, and the
    // values above would not hold.
    EXPECT_EQ(o.viewer->getCamera()->getComputeNearFarMode(), osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
}

TEST(Scene, AllLayersFailingKeepAValidHomeAndFarPlane)
{
    // One layer fails to load and the other is disabled, so the terrain group stays empty.
    BuiltScene s([](luDatabase& db) {
        addLayer(db, "/nonexistent/terrain.osgt");
        addLayer(db, "/nonexistent/other.osgt", 1);
    });
    rtOsg& o = s.scene;
    EXPECT_EQ(o.terrainGroup->getNumChildren(), 0u);
    EXPECT_NE(s.out.find("Cannot load terrain </nonexistent/terrain.osgt>!\n"), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("other.osgt"), std::string::npos) << "a disabled layer is not loaded";
    const double r = s.database.terrains.fullRadius;
    // The radius is the same as with the default ground. A radius of 0 would put the eye on the
    // centre and the far plane at 0, in front of the near plane at 0.5.
    EXPECT_NEAR(r, 50 * std::sqrt(2.0), 1e-3);
    osg::Vec3d eye, centre, up;
    o.freeManipulator->getHomePosition(eye, centre, up);
    EXPECT_EQ(eye, osg::Vec3d(0, -r, r / 2));
    double fovy, aspect, zNear, zFar;
    o.viewer->getCamera()->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
    EXPECT_NEAR(zFar, 3 * r, 1e-3);
}

TEST(Scene, LayersStoreTheirSpheresAndTheFullTerrain)
{
    coretest::TempDir dir;
    // A 20 m tile centred at (30, 40, 5).
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    // The corners span x from 20 to 40 and y from 30 to 50, so the half diagonal is the root of
    // 10² + 10², about 14.142.
    v->push_back({20, 30, 5});
    v->push_back({40, 30, 5});
    v->push_back({40, 50, 5});
    v->push_back({20, 50, 5});
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(v);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    const std::string file = dir / "tile.osgt";
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, file));
    // Static, so that the lambda below can use it without a capture.
    static std::string path;
    path = file;
    BuiltScene s([](luDatabase& db) {
        // A layer without a file comes first. It keeps its place in the list, so the tile has
        // index 1 and is printed as layer 2.
        addLayer(db, nullptr);
        addLayer(db, path.c_str());
    });
    luTerrain* layer = s.database.terrains.terrains.items[1];
    EXPECT_NEAR(layer->center.x, 30, 1e-4);
    EXPECT_NEAR(layer->center.y, 40, 1e-4);
    EXPECT_NEAR(layer->radius, std::sqrt(200.0), 1e-3);
    EXPECT_NE(s.out.find("Terrain Layer 2: tile.osgt\nCenter: (30.000000, 40.000000, 5.000000) Radius: 14.142"),
              std::string::npos)
        << s.out;
    // The tile alone makes up the full terrain; the layer without a file does not pull the centre
    // towards the origin.
    EXPECT_NEAR(s.database.terrains.fullCenter.x, 30, 1e-4);
    osg::Vec3d eye, centre, up;
    s.scene.freeManipulator->getHomePosition(eye, centre, up);
    // The home follows the terrain: 40 - 14.142 is about 25.858.
    EXPECT_NEAR(eye.y(), 40 - std::sqrt(200.0), 1e-3);
}

TEST(Scene, LightOneLightsTheRoot)
{
    BuiltScene s;
    rtOsg& o = s.scene;
    const osg::Light* light = o.lightSource->getLight();
    // Light number 1 is the one switched by GL_LIGHT1 below.
    EXPECT_EQ(light->getLightNum(), 1);
    EXPECT_EQ(light->getAmbient(), osg::Vec4(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(light->getDiffuse(), osg::Vec4(0.8f, 0.8f, 0.8f, 1));
    // The last component is 0, which in OpenGL makes the light directional: it shines from the
    // direction (1, 1, 1), not from a point.
    EXPECT_EQ(light->getPosition(), osg::Vec4(1, 1, 1, 0));
    EXPECT_EQ(light->getDirection(), osg::Vec3(1, 1, -1));
    EXPECT_EQ(o.lightTransform->getPosition(), osg::Vec3d(0, 0, 500));
    const osg::StateSet* state = o.root->getStateSet();
    EXPECT_EQ(state->getMode(GL_NORMALIZE), osg::StateAttribute::ON);
    EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::ON);
    // Light 0 is the one osg::View uses for its own light; with it on, the scene would be lit
    // twice.
    EXPECT_EQ(state->getMode(GL_LIGHT0), osg::StateAttribute::OFF);
    EXPECT_EQ(state->getMode(GL_LIGHT1), osg::StateAttribute::ON);
    EXPECT_EQ(o.viewer->getLightingMode(), osg::View::SKY_LIGHT);
}

TEST(Scene, FogJoinsTheLighting)
{
    BuiltScene s([](luDatabase& db) {
        db.osg.fogMode = 1;
        db.osg.fogStart = 50;
        db.osg.fogEnd = 700;
    });
    EXPECT_NE(s.out.find("Set the Fog (50.000000 - 700.000000)\n"), std::string::npos) << s.out;
    const osg::StateSet* state = s.scene.root->getStateSet();
    // The cast gives null if no fog is set, and the assertion stops before it is used.
    const auto* fog = dynamic_cast<const osg::Fog*>(state->getAttribute(osg::StateAttribute::FOG));
    ASSERT_TRUE(fog);
    EXPECT_EQ(fog->getMode(), osg::Fog::LINEAR);
    EXPECT_EQ(fog->getStart(), 50);
    EXPECT_EQ(fog->getEnd(), 700);
    EXPECT_EQ(fog->getColor(), osg::Vec4(0.8f, 0.8f, 0.8f, 0));
    EXPECT_EQ(state->getMode(GL_FOG), osg::StateAttribute::ON);
    // The lighting of the light set-up stays.
    EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::ON);
    EXPECT_EQ(state->getMode(GL_LIGHT1), osg::StateAttribute::ON);
    EXPECT_EQ(state->getMode(GL_NORMALIZE), osg::StateAttribute::ON);
}

// One row of settings with the results expected from them. The two masks are the node masks of the
// terrain and entity groups.
struct ShadowCase {
    const char* name;
    int technique;
    int terrainsCast, modelsCast;
    const char* technic;  // class name of the technique installed, null for none
    unsigned terrainMask, entityMask;
    bool sized;  // 4096 map with the scene's light
};
// GoogleTest finds this by its name and prints the row's name in messages instead of the raw
// bytes.
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowTable : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowTable, TechniqueMasksAndMap)
{
    const ShadowCase& c = GetParam();
    // The lambda cannot capture, so the row is passed through this static, which is set again for
    // each run before the scene is built.
    static ShadowCase current;
    current = c;
    BuiltScene s([](luDatabase& db) {
        db.osg.shadowTechnique = current.technique;
        db.osg.terrainsCast = int16_t(current.terrainsCast);
        db.osg.modelsCast = int16_t(current.modelsCast);
    });
    rtOsg& o = s.scene;
    osgShadow::ShadowTechnique* t = o.shadowedScene->getShadowTechnique();
    if (c.technic) {
        ASSERT_TRUE(t);
        EXPECT_STREQ(t->className(), c.technic);
    } else {
        EXPECT_FALSE(t);
    }
    // Bit 1 receives shadows and bit 2 casts them, as the settings further down confirm. The
    // terrain receives in either case, so it has 1, or 3 when it casts. Entities have 2 when they
    // cast; otherwise they have 4, which is in neither shadow mask.
    EXPECT_EQ(o.terrainGroup->getNodeMask(), c.terrainMask);
    EXPECT_EQ(o.entityGroup->getNodeMask(), c.entityMask);
    // Without shadows the masks keep their default of all bits, even though this row asks both
    // groups to cast.
    if (c.technique == 0) {
        EXPECT_NE(s.out.find("No Shadows\n"), std::string::npos);
        EXPECT_EQ(s.out.find("Prepare Masks"), std::string::npos);
        EXPECT_EQ(s.out.find("Building ShadowMap"), std::string::npos);
        return;
    }
    // The map line comes after the fog line. It is printed for techniques 1 and 4 too, although no
    // map of that size is installed for them.
    const std::vector<std::string> lines = {"Use Shadow Technic: " + std::to_string(c.technique) + "\n",
                                            "Prepare Masks\n",
                                            "Apply Shadow Technic\n",
                                            "Apply Masks on terrain\n",
                                            "Apply Masks on models\n",
                                            "No fog\n",
                                            "Building ShadowMap of 4096\n"};
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = s.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << s.out;
        at = found;
    }
    EXPECT_EQ(o.shadowedScene->getShadowSettings()->getReceivesShadowTraversalMask(), 1u);
    EXPECT_EQ(o.shadowedScene->getShadowSettings()->getCastsShadowTraversalMask(), 2u);
    // SoftShadowMap derives from ShadowMap, so techniques 2 and 3 both come through here.
    // MinimalShadowMap does not.
    if (auto* map = dynamic_cast<osgShadow::ShadowMap*>(t)) {
        EXPECT_TRUE(c.sized);
        EXPECT_EQ(map->getTextureSize(), osg::Vec2s(4096, 4096));
    } else {
        EXPECT_FALSE(c.sized);
    }
    if (o.minimalShadowMap) {
        // The minimal map keeps a size of its own, whatever the printed line says.
        EXPECT_NE(o.minimalShadowMap->getTextureSize(), osg::Vec2s(4096, 4096));
    }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits. Technique 4 is the case of an unknown number: nothing is installed, yet the masks are
// applied as for the others.
INSTANTIATE_TEST_SUITE_P(Rows, ShadowTable,
                         ::testing::Values(ShadowCase{"None", 0, 1, 1, nullptr, 0xffffffffu, 0xffffffffu, false},
                                           ShadowCase{"MinimalReceivingTerrain", 1, 0, 0, "MinimalShadowMap", 1, 4,
                                                      false},
                                           ShadowCase{"StandardCasting", 2, 1, 1, "ShadowMap", 3, 2, true},
                                           ShadowCase{"Soft", 3, 1, 0, "SoftShadowMap", 3, 4, true},
                                           ShadowCase{"UnknownInstallsNone", 4, 0, 1, nullptr, 1, 2, false}),
                         [](const ::testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.name); });

TEST(Scene, HudItemsAtTheirPlacesForTheWindowHeight)
{
    BuiltScene s;
    rtApp app;
    // This scene is not built or assembled; buildHud gets just the switch it hangs its items on.
    app.scene.hudGroup = new osg::Switch;
    app.buildHud(kHeight);
    osg::Switch* hud = app.scene.hudGroup.get();
    ASSERT_EQ(hud->getNumChildren(), 3u);
    const int h = kHeight;
    // Copies an item's vertices in their stored order, so the comparisons below fix the order of
    // the corners as well as their places.
    auto corners = [](osg::Node* node) {
        const osg::Geometry* g = node->asGeode()->getDrawable(0)->asGeometry();
        const auto* v = static_cast<const osg::Vec3Array*>(g->getVertexArray());
        return std::vector<osg::Vec3>(v->begin(), v->end());
    };
    // For a height of 600 the bar runs from y 355 down to 335 and is 430 wide.
    EXPECT_EQ(corners(hud->getChild(0)),
              (std::vector<osg::Vec3>{
                  {0, float(h - 245), 0}, {430, float(h - 245), 0}, {430, float(h - 265), 0}, {0, float(h - 265), 0}}));
    // The logo starts where the bar ends, from y 335 down to 293. Its 82 by 42 pixels equal the
    // size of the image checked at the end, so it is drawn unscaled.
    EXPECT_EQ(corners(hud->getChild(2)),
              (std::vector<osg::Vec3>{
                  {0, float(h - 265), 0}, {82, float(h - 265), 0}, {82, float(h - 307), 0}, {0, float(h - 307), 0}}));
    for (unsigned i = 0; i < 3; ++i) {
        const osg::StateSet* state = hud->getChild(i)->getStateSet();
        ASSERT_TRUE(state) << i;
        // The items are laid over the finished picture, so neither the scene's light nor its depth
        // may affect them.
        EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::OFF) << i;
        EXPECT_EQ(state->getMode(GL_DEPTH_TEST), osg::StateAttribute::OFF) << i;
    }
    const auto* text = dynamic_cast<const osgText::Text*>(hud->getChild(1)->asGeode()->getDrawable(0));
    ASSERT_TRUE(text);
    // The application keeps a pointer to the very drawable that hangs in the switch, so a change
    // made through it shows on screen.
    EXPECT_EQ(text, app.hudText);
    // 600 - 259 is 341, inside the bar.
    EXPECT_EQ(text->getPosition(), osg::Vec3(10, float(h - 259), 0));
    EXPECT_EQ(text->getCharacterHeight(), 12);
    EXPECT_EQ(text->getColor(), osg::Vec4(1, 1, 1, 1));
    ASSERT_TRUE(text->getFont());
    // The home's link to the monospaced system font (the scene library reports the target).
    const std::string font = text->getFont()->getFileName();
    EXPECT_TRUE(font.find("courrier.ttf") != std::string::npos || font.find("DejaVuSansMono.ttf") != std::string::npos)
        << font;

    const osg::Geometry* logo = hud->getChild(2)->asGeode()->getDrawable(0)->asGeometry();
    const auto* uv = static_cast<const osg::Vec2Array*>(logo->getTexCoordArray(0));
    // The first two corners are the top edge and get 1 in the second coordinate. OSG images have
    // their first row at the bottom, so the logo stands upright.
    EXPECT_EQ(std::vector<osg::Vec2>(uv->begin(), uv->end()), (std::vector<osg::Vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    const osg::StateSet* logoState = hud->getChild(2)->getStateSet();
    EXPECT_EQ(logoState->getMode(GL_BLEND), osg::StateAttribute::ON);
    // Items in this bin are drawn after the opaque ones, which blending needs.
    EXPECT_EQ(logoState->getRenderingHint(), int(osg::StateSet::TRANSPARENT_BIN));
    const auto* texture =
        dynamic_cast<const osg::Texture2D*>(logoState->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
    ASSERT_TRUE(texture) << "the home's logo is read";
    EXPECT_EQ(texture->getImage()->s(), 82);
    EXPECT_EQ(texture->getImage()->t(), 42);
}

TEST(Scene, WorldToScreenPutsTheViewCentreAtTheViewportCentre)
{
    BuiltScene s;
    rtOsg& o = s.scene;
    const osg::Vec3d eye(10, -200, 80), centre(5, 7, 2);
    // The point looked at lies on the camera's axis, so it must land in the middle of the
    // viewport, at (400, 300).
    o.viewer->getCamera()->setViewMatrixAsLookAt(eye, centre, osg::Vec3d(0, 0, 1));
    osg::Vec2d screen;
    double distance = 0;
    o.worldToScreen(centre, screen, &distance);
    EXPECT_NEAR(screen.x(), kWidth / 2.0, 1e-6);
    EXPECT_NEAR(screen.y(), kHeight / 2.0, 1e-6);
    // Above the centre on screen means a larger y (origin bottom left).
    osg::Vec2d above;
    // The distance argument is optional and is left out here.
    o.worldToScreen(centre + osg::Vec3d(0, 0, 10), above);
    EXPECT_GT(above.y(), screen.y());
}

TEST(Scene, QuadGeodeFilledOrOutlined)
{
    for (bool filled : {true, false}) {
        osg::ref_ptr<osg::Geode> q = makeQuadGeode({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0, 1}, filled);
        const osg::Geometry* g = q->getDrawable(0)->asGeometry();
        // A line loop closes itself, so the outline needs four vertices, the same as the filled
        // polygon.
        EXPECT_EQ(g->getPrimitiveSet(0)->getMode(), GLenum(filled ? GL_POLYGON : GL_LINE_LOOP));
        EXPECT_EQ(g->getPrimitiveSet(0)->getNumIndices(), 4u);
        // One colour serves the whole quad instead of one for each vertex.
        EXPECT_EQ(g->getColorArray()->getBinding(), osg::Array::BIND_OVERALL);
    }
}

}  // namespace
