// The globe scene without a window: heights from the top, the tile clamp, entities on
// locators with labels, the viewpoint keys, the sky settings and grounded entities.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osg/CoordinateSystemNode>

#include "EarthTestSupport.h"
#include "ViewpointHandler.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/ImageGenerator.h"
#include "shared/LanMessages.h"
#include "core/ModelCache.h"
#include "shared/ModelSection.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"
#include "foundation/StringHelpers.h"
#include "globe/PlaceNode.h"
#include "globe/Terrain.h"
#include "rtGlobe.h"

namespace {

using earthtest::TempDir;

// Runs rtGlobe's scene code without a window: loadGlobe builds the root and reads an earth file,
// and the tests then look at the nodes, heights and flags that result. The tests of heights, clamp
// and sky each use a globe of their own, while GlobeWorld works on the process-wide globe and
// entity manager, so its SetUp and TearDown must bind and clean them around each test. There an
// entity starts as LAN message bytes, gets its position through moveTo and is placed by a tick of
// the manager. WCoord takes latitude first, but a locator's position has longitude in x and
// latitude in y, so expected values swap the two.
osg::Vec3d lonLat(const globe::ObjectLocatorNode* n) { return n->getPosition(); }

// --- heights -----------------------------------------------------------------------

TEST(HeightAt, FirstHitFromTheTopOverPatchesAndZeroOnAMiss)
{
    TempDir dir;
    const std::string patch = earthtest::writePatch(dir, "patch.osgt", 100);
    rtGlobe globe;
    ASSERT_TRUE(earthtest::loadGlobe(globe, nullptr, earthtest::homeEarth()));
    struct Row {
        const char* name;
        double lat, lon, h;
    };
    // The rows take in the 180 degree meridian, southern and western signs, and a height of 0.25
    // m, which the 0.01 tolerance can still tell from a miss's 0.
    for (const Row& r : {Row{"mid", 45, 7, 123.4}, Row{"date_line", -10, 180, 5}, Row{"south", -60, -70, 2500},
                         Row{"low", 0.5, 0.5, 0.25}}) {
        const WCoord at(r.lat, r.lon, r.h, 2);
        // With the last argument false no terrain callback is registered, so loading tiles cannot
        // move the locator away from the row's height.
        osg::ref_ptr<globe::ObjectLocatorNode> locator = globe.loadModelAt(patch.c_str(), at, false);
        EXPECT_EQ(globe.mapNode->getTerrain()->terrainCallbackCount(), 0u) << "clamp off";
        EXPECT_NEAR(lonLat(locator.get()).x(), r.lon, 1e-12) << r.name;
        EXPECT_NEAR(lonLat(locator.get()).y(), r.lat, 1e-12) << r.name;
        // The locator itself is searched here, before it hangs under the globe, so only the patch
        // can be hit.
        EXPECT_NEAR(globe.heightAt(at, locator.get()), r.h, 0.01) << r.name;
        // Over the loaded globe too the patch is the first hit from the top.
        globe.terrainSwitch()->addChild(locator.get());
        // The height passed in is 0, so the expected value, such as 2500 for "south", can only
        // come from the hit. Patches of earlier rows stay on the switch but lie at other
        // coordinates.
        EXPECT_NEAR(globe.heightAt(WCoord(r.lat, r.lon, 0, 2), globe.terrainSwitch()), r.h, 0.01) << r.name;
    }
    // A group with nothing to hit and a null scene both give exactly 0, so a caller cannot tell a
    // miss from ground at height zero.
    osg::ref_ptr<osg::Group> empty = new osg::Group;
    EXPECT_EQ(globe.heightAt(WCoord(45, 7, 0, 2), empty.get()), 0);
    EXPECT_EQ(globe.heightAt(WCoord(45, 7, 0, 2), nullptr), 0);
}

// A model that cannot be read costs only its geometry: the locator, its position and its clamp
// must be the same as for a good file.
TEST(LoadModelAt, UnreadableFileStillGetsItsLocatorAndClampRegisters)
{
    rtGlobe globe;
    ASSERT_TRUE(earthtest::loadGlobe(globe, nullptr, earthtest::homeEarth()));
    osg::ref_ptr<globe::ObjectLocatorNode> locator =
        globe.loadModelAt("/nonexistent/none.osgt", WCoord(1, 2, 3, 2), true);
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(lonLat(locator.get()), osg::Vec3d(2, 1, 3));
    ASSERT_EQ(locator->getNumChildren(), 1u);  // the transform, empty
    auto* transform = dynamic_cast<osg::MatrixTransform*>(locator->getChild(0));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->getNumChildren(), 0u);
    // The clamp was asked for in the call, and it is registered although there is no model to
    // move.
    EXPECT_EQ(globe.mapNode->getTerrain()->terrainCallbackCount(), 1u);
}

// --- the clamp ---------------------------------------------------------------------

globe::TileKey keyAt(unsigned level, double lon, double lat, const globe::SpatialReference* geo)
{
    // Level 0 has two tiles of 180 degrees side by side, and each level halves the size; rows
    // count from the north. At level 3 the size is 22.5, so longitude 10 gives column 190 / 22.5 =
    // 8 and latitude 45 gives row 45 / 22.5 = 2. Longitude 180 or latitude -90 would give an index
    // one past the last tile.
    const double size = 180.0 / (1u << level);
    return globe::TileKey(level, static_cast<unsigned>((lon + 180) / size), static_cast<unsigned>((90 - lat) / size),
                          geo);
}

// One clamp and one locator go through all rows, so each row starts from the level and height that
// the row before it left.
TEST(Clamp, OnlyFinerTilesUnderTheLocatorMoveIt)
{
    TempDir dir;
    const std::string patch = earthtest::writePatch(dir, "patch.osgt", 1000);
    rtGlobe globe;
    ASSERT_TRUE(earthtest::loadGlobe(globe, nullptr, earthtest::homeEarth()));
    const globe::SpatialReference* geo = globe.geographic.get();
    osg::ref_ptr<globe::ObjectLocatorNode> locator = new globe::ObjectLocatorNode(globe.mapNode.get());
    locator->setPosition(osg::Vec3d(10, 45, 0));
    osg::ref_ptr<ClampObjectLocatorCallback> clamp = new ClampObjectLocatorCallback(locator.get());
    globe::TerrainCallbackContext context;
    // Each tile is the patch set at height h under the locator's own point, so a clamp that
    // accepts the tile must end at h. The ref_ptr keeps the node alive after the lambda returns.
    auto tileAt = [&](double h) {
        return osg::ref_ptr<osg::Node>(globe.loadModelAt(patch.c_str(), WCoord(45, 10, h, 2), false));
    };

    struct Row {
        const char* name;
        globe::TileKey key;
        double tileHeight;
        int level;
        double height;
    };
    // The order of the rows matters. Level 3 lifts the locator to 10 and level 5 to 20; after that
    // level 4 is coarser and the second level 5 is no finer, so their 30 and 40 are ignored. In
    // "extent_without_locator" the patch does lie under the locator, so only the key's extent can
    // rule it out. Latitude 45 is exactly the northern edge of the tiles at levels 3 to 5, so an
    // edge has to count as inside.
    const std::vector<Row> rows = {
        {"level_0_not_above_minimum", keyAt(0, 10, 45, geo), 7, -1, 0},
        {"extent_without_locator", keyAt(3, -100, -45, geo), 7, -1, 0},
        {"level_3", keyAt(3, 10, 45, geo), 10, 3, 10},
        {"level_5", keyAt(5, 10, 45, geo), 20, 5, 20},
        {"level_4_coarser", keyAt(4, 10, 45, geo), 30, 5, 20},
        {"level_5_again", keyAt(5, 10, 45, geo), 40, 5, 20},
    };
    for (const Row& r : rows) {
        osg::ref_ptr<osg::Node> tile = tileAt(r.tileHeight);
        clamp->onTileAdded(r.key, tile.get(), context);
        EXPECT_EQ(clamp->lastLevel, r.level) << r.name;
        EXPECT_NEAR(locator->getPosition().z(), r.height, 0.01) << r.name;
        // Exact equality, because the clamp may change the height only.
        EXPECT_EQ(locator->getPosition().x(), 10) << r.name;
        EXPECT_EQ(locator->getPosition().y(), 45) << r.name;
    }
    // A tile that is missed changes nothing either.
    osg::ref_ptr<osg::Group> nothing = new osg::Group;
    // Level 6 is finer and covers the locator, so only the missing hit holds it back. The level
    // must stay 5: had it become 6, a later level 6 tile with real ground would be refused.
    clamp->onTileAdded(keyAt(6, 10, 45, geo), nothing.get(), context);
    EXPECT_EQ(clamp->lastLevel, 5);
}

// --- entities on the globe -----------------------------------------------------------

struct LanEntity {
    // Zeroed first, so fields that the writer does not set go out as zero.
    std::array<std::uint8_t, LanEntityMsg::kSize> bytes{};
    LanEntity(std::uint16_t number, const char* name, const char* model)
    {
        LanEntityMsgWriter w(bytes);
        w.setEntity(number);
        w.setName(name);
        w.setModelName(model);
        w.setAction(1);
    }
};

// Entities of the home's box model over the home's globe; geodetic positions.
class GlobeWorld : public ::testing::Test {
protected:
    luDatabase db;
    rtModelCache cache;
    // The manager and the globe outlive the fixture, while the database, cache and clock bound to
    // them in SetUp are its members.
    rtEntityMgr& mgr = theApp().entities;
    rtGlobe& globe = theGlobe();
    // Kept so that a test can change the model, such as setting grounded, before it creates
    // entities from it.
    luModel* box = nullptr;
    float runTime = 0;

    void SetUp() override
    {
        box = new luModel;
        box->name = strDup("box");
        box->file = strDup((std::string(LU_TEST_HOME) + "/Data/Models/box.osgt").c_str());
        box->showName = 1;
        db.models.models.add(box, 0);
        db.terrains.reference = WCoord(0, 0, 0, 2);
        cache.bind(&db.models);
        mgr.bind(&db.models);
        mgr.bindDatabase(&db);
        mgr.bindCache(&cache);
        mgr.bindPlacement(&globe);
        mgr.bindClock(&runTime);
        // A failure here skips the test's body, but TearDown still runs and undoes the bindings.
        ASSERT_TRUE(earthtest::loadGlobe(globe, &db, earthtest::homeEarth()));
    }
    void TearDown() override
    {
        // Entities go first, while the placement, cache and database are still bound, since
        // releasing an entity also takes its locator out of the globe.
        mgr.clear();
        mgr.entities.clear(1);
        mgr.bindPlacement(nullptr);
        mgr.bindCache(nullptr);
        mgr.bindDatabase(nullptr);
        // The cursor belongs to the shared manager, so it is put back and not carried into the
        // next test.
        mgr.cameraCursor = -1;
    }
    // Takes the path of a real LAN entity: message, received position, then one tick of 1/30 s.
    // That tick builds and places the nodes, so callers can ask for the locator straight away.
    // Gives null if the manager creates no entity.
    rtEntity* create(std::uint16_t number, const char* name, double lat, double lon, double alt,
                     const double attitude[3] = nullptr)
    {
        LanEntity msg(number, name, "box");
        rtEntity* e = mgr.createFromLan(LanEntityMsg(msg.bytes));
        if (!e)
            return nullptr;
        moveTo(*e, lat, lon, alt, attitude);
        mgr.tick(1.0f / 30);
        return e;
    }
    // Writes the fields a received state would fill, without sending one; nothing moves until the
    // next tick. The attitude is heading, pitch and roll in radians, and null means all zero.
    void moveTo(rtEntity& e, double lat, double lon, double alt, const double attitude[3] = nullptr)
    {
        e.receivedPosition[0] = lat;
        e.receivedPosition[1] = lon;
        e.receivedPosition[2] = alt;
        e.receivedPositionType = 2;
        for (int i = 0; i < 3; ++i)
            e.receivedOrientation[i] = attitude ? attitude[i] : 0;
        e.updateState = 3;
    }
};

TEST_F(GlobeWorld, LocatorIsTheEllipsoidFrameAndTheAttitudeTurnsInIt)
{
    // Three different values, one of them negative, so that a swapped axis or a lost sign shows.
    const double attitude[3] = {0.5, 0.2, -0.1};
    rtEntity* e = create(1, "tank1", 45, 10, 100, attitude);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->switchNode);
    globe::ObjectLocatorNode* locator = globe.locatorOf(e);
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(locator->getParent(0), globe.entitySwitch());
    EXPECT_EQ(e->switchNode->getParent(0), locator);

    // The expected frame comes from OSG's own ellipsoid, not from the globe library under test. It
    // takes latitude before longitude, in radians.
    osg::ref_ptr<osg::EllipsoidModel> em = new osg::EllipsoidModel;
    osg::Matrixd expected;
    em->computeLocalToWorldTransformFromLatLongHeight(osg::DegreesToRadians(45.0), osg::DegreesToRadians(10.0), 100,
                                                      expected);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(locator->getMatrix()(i, j), expected(i, j), 1e-6);

    // pitch about X, then roll about Y, then minus heading about Z, in east-north-up.
    const osg::Quat q(attitude[1], osg::X_AXIS, attitude[2], osg::Y_AXIS, -attitude[0], osg::Z_AXIS);
    const osg::Quat got = e->attitudeTransform->getAttitude();
    // A quaternion and its negative are the same rotation, so the absolute value of their dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(got.asVec4() * q.asVec4()), 1.0, 1e-9);
    // The whole position is in the locator; an offset here as well would be added on top of it in
    // the world matrix.
    EXPECT_EQ(e->positionTransform->getPosition(), osg::Vec3d(0, 0, 0));
    const osg::Matrixd world = e->worldMatrix();
    EXPECT_NEAR((world.getTrans() - expected.getTrans()).length(), 0, 1e-3);
}

TEST_F(GlobeWorld, LabelIsYellowOnBlackFiftyMetresAboveAndGoesWithTheLocator)
{
    rtEntity* e = create(1, "tank1", 45, 10, 0);
    ASSERT_NE(e, nullptr);
    globe::ObjectLocatorNode* locator = globe.locatorOf(e);
    ASSERT_NE(locator, nullptr);
    ASSERT_EQ(locator->getNumChildren(), 2u);
    auto* labelTransform = dynamic_cast<osg::MatrixTransform*>(locator->getChild(1));
    ASSERT_NE(labelTransform, nullptr);
    // The offset is in the locator's frame, whose z axis points up, so the label stays above the
    // entity wherever that is on the globe.
    EXPECT_EQ(labelTransform->getMatrix().getTrans(), osg::Vec3d(0, 0, 50));
    auto* place = dynamic_cast<globe::PlaceNode*>(labelTransform->getChild(0));
    ASSERT_NE(place, nullptr);
    osgText::Text* text = place->text();
    EXPECT_EQ(text->getText().createUTF8EncodedString(), "tank1");
    EXPECT_EQ(text->getColor(), osg::Vec4(1, 1, 0, 1));
    EXPECT_EQ(text->getBackdropType(), osgText::Text::OUTLINE);
    EXPECT_EQ(text->getBackdropColor(), osg::Vec4(0, 0, 0, 1));
    EXPECT_EQ(text->getAxisAlignment(), osgText::Text::SCREEN);
    // The entity builds no label of its own, or the name would appear twice.
    EXPECT_FALSE(e->labelGeode);
}

TEST_F(GlobeWorld, ReleasedEntityLeavesSwitchTwoAndTheTerrainCallbacks)
{
    // Set before the entities are created, as grounded entities are the ones expected to register
    // a terrain callback, one each.
    box->grounded = 1;
    rtEntity* a = create(1, "a", 45, 10, 0);
    rtEntity* b = create(2, "b", 46, 11, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(globe.entitySwitch()->getNumChildren(), 2u);
    EXPECT_EQ(globe.mapNode->getTerrain()->terrainCallbackCount(), 2u);
    // Release drops the nodes and the callback, but the entity object remains, so it can still be
    // asked about below.
    a->release();
    EXPECT_EQ(globe.entitySwitch()->getNumChildren(), 1u);
    EXPECT_EQ(globe.mapNode->getTerrain()->terrainCallbackCount(), 1u);
    EXPECT_EQ(globe.locatorOf(a), nullptr);
    EXPECT_FALSE(a->switchNode);
    EXPECT_NE(globe.locatorOf(b), nullptr);
}

TEST_F(GlobeWorld, DockedEntitysLocatorHangsUnderTheHostsModelTransform)
{
    rtEntity* host = create(1, "ship", 45, 10, 0);
    // About 11 m north of the host and 10 m up: 0.0001 degrees of latitude is roughly 11 m.
    rtEntity* guest = create(2, "heli", 45.0001, 10, 10);
    ASSERT_TRUE(host && guest);
    ASSERT_EQ(guest->dock(host), 1);
    globe::ObjectLocatorNode* locator = globe.locatorOf(guest);
    // Exactly one parent shows that docking moved the locator; if it also stayed under the entity
    // switch, the guest would be drawn twice.
    ASSERT_EQ(locator->getNumParents(), 1u);
    EXPECT_EQ(locator->getParent(0), host->modelTransform.get());
    ASSERT_EQ(guest->undock(host), 1);
    EXPECT_EQ(locator->getParent(0), globe.entitySwitch());
}

// The handler's interface asks for an adapter, and there is no viewer here to provide one.
struct NoAction : osgGA::GUIActionAdapter {
    void requestRedraw() override {}
    void requestContinuousUpdate(bool) override {}
    void requestWarpPointer(float, float) override {}
};

TEST_F(GlobeWorld, ViewpointKeys)
{
    // No viewer is set up in this test, so the globe is given its manipulator by hand.
    globe.earthManipulator = new globe::EarthManipulator;
    osg::ref_ptr<ViewpointHandler> handler = new ViewpointHandler;
    NoAction action;
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    auto key = [&](int k) {
        osg::ref_ptr<osgGA::GUIEventAdapter> ev = new osgGA::GUIEventAdapter;
        ev->setEventType(osgGA::GUIEventAdapter::KEYDOWN);
        ev->setKey(k);
        return handler->handle(*ev, action);
    };
    // The manipulator has to write the camera's view matrix first; read without that, the eye
    // would be the one of the previous call.
    auto eye = [&] {
        globe.earthManipulator->updateCamera(*camera);
        osg::Vec3d e, c, u;
        camera->getViewMatrix().getLookAt(e, c, u);
        return e;
    };
    // No entity: handled, the view stays.
    const osg::Vec3d home = eye();
    EXPECT_TRUE(key(' '));
    EXPECT_FALSE(globe.earthManipulator->isFollowing());
    EXPECT_NEAR((eye() - home).length(), 0, 1e-6);

    rtEntity* a = create(1, "a", 45, 10, 0);
    rtEntity* b = create(2, "b", -20, 170, 500);
    ASSERT_TRUE(a && b);
    // Space steps to the next entity and wraps round after the last, so the third press comes back
    // to a.
    for (rtEntity* expected : {a, b, a}) {
        EXPECT_TRUE(key(' '));
        EXPECT_TRUE(globe.earthManipulator->isFollowing());
        const osg::Vec3d target = globe.locatorOf(expected)->getMatrix().getTrans();
        EXPECT_NEAR((eye() - target).length(), ViewpointHandler::kViewDistance, 1e-3) << expected->name;
    }
    const osg::Vec3d before = eye();
    // The x key leaves both the following and the eye as they are, while c ends the following.
    EXPECT_TRUE(key('x'));
    EXPECT_TRUE(globe.earthManipulator->isFollowing());
    EXPECT_NEAR((eye() - before).length(), 0, 1e-6);
    EXPECT_TRUE(key('c'));
    EXPECT_FALSE(globe.earthManipulator->isFollowing());

    // Only key presses are taken. A mouse push and the release of space return false, which leaves
    // them to other handlers.
    osg::ref_ptr<osgGA::GUIEventAdapter> push = new osgGA::GUIEventAdapter;
    push->setEventType(osgGA::GUIEventAdapter::PUSH);
    EXPECT_FALSE(handler->handle(*push, action));
    osg::ref_ptr<osgGA::GUIEventAdapter> up = new osgGA::GUIEventAdapter;
    up->setEventType(osgGA::GUIEventAdapter::KEYUP);
    up->setKey(' ');
    EXPECT_FALSE(handler->handle(*up, action));
}

TEST_F(GlobeWorld, GroundedEntityCreepingOverAPatchStaysOnIt)
{
    TempDir dir;
    const std::string patch = earthtest::writePatch(dir, "patch.osgt", 100);
    // Unclamped, so the patch stays at 50 m whatever tiles load beneath it.
    globe.terrainSwitch()->addChild(globe.loadModelAt(patch.c_str(), WCoord(45, 10, 50, 2), false));
    box->grounded = 1;
    rtEntity* e = create(1, "crawler", 45, 10, 0);
    ASSERT_NE(e, nullptr);
    // Length of one degree of longitude at latitude 45, about 78.8 km. Each step adds 1/30 m,
    // which is 1 m/s at 30 ticks a second, so 90 steps cover 3 m and stay well inside the patch's
    // 50 m half width.
    const double metrePerDegree = osg::DegreesToRadians(1.0) * 6388838.0 * std::cos(osg::DegreesToRadians(45.0));
    for (int step = 1; step <= 90; ++step) {
        // The received height is 0 at every step, so the 50 m has to be found on the patch each
        // time and is not carried by the message.
        moveTo(*e, 45, 10 + step / 30.0 / metrePerDegree, 0);
        mgr.tick(1.0f / 30);
        ASSERT_NEAR(globe.locatorOf(e)->getPosition().z(), 50, 0.01) << "step " << step;
    }
}

TEST_F(GlobeWorld, StillGroundedEntityRisesAsFinerTilesLoad)
{
    box->grounded = 1;
    rtEntity* e = create(1, "still", 40.3, 12.7, 0);
    ASSERT_NE(e, nullptr);
    // Flat facets between points on the ellipsoid cut below its surface, and wide ones cut
    // deepest, so the ground rises towards 0 as tiles split.
    const double coarse = globe.locatorOf(e)->getPosition().z();
    EXPECT_LT(coarse, -100) << "a level-0 tile lies well below the ellipsoid";
    globe::Terrain* terrain = globe.mapNode->getTerrain();
    double previous = coarse;
    // The eye comes down over the entity from 5000 km to 5 km, and each updateTiles call splits
    // tiles further beneath it. The entity itself receives no new position.
    for (double eyeHeight : {5e6, 5e5, 5e4, 5e3}) {
        terrain->setEye(globe.geographic->geodeticToWorld({12.7, 40.3, eyeHeight}));
        terrain->updateTiles();
        mgr.tick(1.0f / 30);  // the move keeps the clamp's height
        const double now = globe.locatorOf(e)->getPosition().z();
        // Finer tiles may only raise the entity; the margin allows for rounding.
        EXPECT_GE(now, previous - 1e-6) << eyeHeight;
        previous = now;
    }
    EXPECT_GT(previous, coarse + 100);
    EXPECT_NEAR(previous, 0, 1.0);
    // Shows that the height came from fine tiles reaching the clamp: a level 9 tile is 180 / 512,
    // or about 0.35 degrees, wide.
    EXPECT_GT(globe.placedOf(e)->clamp->lastLevel, 8);
}

TEST_F(GlobeWorld, WithoutAMapEntitiesWaitUnbuilt)
{
    testing::internal::CaptureStderr();
    // Loads over the globe that SetUp made, so the failed load must also leave the root empty of
    // the earlier scene.
    EXPECT_FALSE(earthtest::loadGlobe(globe, &db, "/nonexistent/none.earth"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(globe.canBuild());
    EXPECT_EQ(globe.root->getNumChildren(), 0u);
    // The entity is still created and kept by the manager; only its nodes are held back, through
    // the tick in create and the five below.
    rtEntity* e = create(1, "waiting", 45, 10, 0);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 5; ++i)
        mgr.tick(1.0f / 30);
    EXPECT_FALSE(e->switchNode);
    EXPECT_EQ(globe.locatorOf(e), nullptr);
}

TEST_F(GlobeWorld, EnabledTerrainFilesJoinSwitchOneOnClampedLocators)
{
    TempDir dir;
    const std::string patch = earthtest::writePatch(dir, "hill.osgt", 100);
    auto* on = new luTerrain;
    on->file = strDup(patch.c_str());
    on->offset = WCoord(45, 10, 30, 2);
    auto* off = new luTerrain;
    off->file = strDup(patch.c_str());
    // Names the same readable file as the first entry, so only the flag can keep it out.
    off->disabled = 1;
    auto* unreadable = new luTerrain;
    unreadable->file = strDup("/nonexistent/gone.osgt");
    unreadable->offset = WCoord(46, 11, 0, 2);
    db.terrains.terrains.add(on, 0);
    db.terrains.terrains.add(off, 0);
    db.terrains.terrains.add(unreadable, 0);
    testing::internal::CaptureStdout();
    // SetUp loaded the globe before these terrains were in the database, so it is loaded again.
    ASSERT_TRUE(earthtest::loadGlobe(globe, &db, earthtest::homeEarth()));
    const std::string out = testing::internal::GetCapturedStdout();
    // The lines give the file's name without its folder. The disabled entry prints nothing, and
    // the unreadable one still says "done".
    EXPECT_EQ(out, "Loading Terrain file (hill.osgt)...done\nLoading Terrain file (gone.osgt)...done\n");
    ASSERT_EQ(globe.terrainSwitch()->getNumChildren(), 3u);  // the earth, then two locators
    auto* first = dynamic_cast<globe::ObjectLocatorNode*>(globe.terrainSwitch()->getChild(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), osg::Vec3d(10, 45, 30));
    // The unreadable terrain's locator is clamped too, so both locators count.
    EXPECT_EQ(globe.mapNode->getTerrain()->terrainCallbackCount(), 2u);
    EXPECT_NEAR(globe.heightAt(WCoord(45, 10, 0, 2), globe.terrainSwitch()), 30, 0.01);
}

// --- the sky -------------------------------------------------------------------------

TEST(Sky, UserTimeFlagsAndAmbient)
{
    rtGlobe globe;
    ASSERT_TRUE(earthtest::loadGlobe(globe, nullptr, earthtest::homeEarth()));
    ASSERT_NE(globe.skyNode, nullptr);
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 5;
    when.tm_mday = 21;
    when.tm_hour = 9;
    when.tm_min = 15;
    when.tm_sec = 36;
    // Lets mktime work out daylight saving, so that 09:15:36 is local time wherever the test runs.
    when.tm_isdst = -1;
    const std::time_t now = std::mktime(&when);
    struct Row {
        const char* name;
        int16_t userTime, hour, minute, second;
        int16_t atmosphere, stars, moon, sun;
        double hours;
    };
    // Hours are decimal: the clock's 09:15:36 is 9 + 15/60 + 36/3600 = 9.26, and the user's
    // 03:04:36 is 3.0767. The "clock" row also sets 3, 4 and 5 to show that they are ignored while
    // userTime is 0.
    for (const Row& r :
         {Row{"clock", 0, 3, 4, 5, 1, 0, 0, 1, 9.26}, Row{"user_time", 1, 3, 4, 36, 0, 1, 1, 0, 3.0767},
          Row{"all_on", 1, 23, 59, 0, 1, 1, 1, 1, 23.9833}, Row{"all_off", 0, 0, 0, 0, 0, 0, 0, 0, 9.26}}) {
        luEarth settings;
        settings.userTime = r.userTime;
        settings.hour = r.hour;
        settings.minute = r.minute;
        settings.second = r.second;
        settings.atmosphere = r.atmosphere;
        settings.stars = r.stars;
        settings.moon = r.moon;
        settings.sun = r.sun;
        // The same sky node is set up four times, so flags left on by one row must be switched off
        // by a later one.
        globe.setupSky(settings, now);
        const globe::SkyNode& sky = *globe.skyNode;
        EXPECT_NEAR(sky.getDateTime().hours, r.hours, 1e-3) << r.name;
        // The date comes from the given time even when the user sets the hour; tm_mon counts from
        // 0, so 5 becomes month 6.
        EXPECT_EQ(sky.getDateTime().year, 2026) << r.name;
        EXPECT_EQ(sky.getDateTime().month, 6) << r.name;
        EXPECT_EQ(sky.getDateTime().day, 21) << r.name;
        EXPECT_EQ(sky.getAtmosphereVisible(), r.atmosphere != 0) << r.name;
        EXPECT_EQ(sky.getStarsVisible(), r.stars != 0) << r.name;
        EXPECT_EQ(sky.getMoonVisible(), r.moon != 0) << r.name;
        EXPECT_EQ(sky.getSunVisible(), r.sun != 0) << r.name;
        EXPECT_EQ(sky.getMinimumAmbient(), osg::Vec4(0.4f, 0.4f, 0.4f, 1)) << r.name;
    }
}

TEST(Sky, EarthFileWithoutSkyGivesNoSkyNode)
{
    TempDir dir;
    const std::string path = dir / "nosky.earth";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // A map with one image layer and no sky element, which must still load as a complete globe.
    fprintf(
        f,
        "<map name=\"plain\" type=\"geocentric\"><image name=\"g\"><url>%s/Data/OsgEarth/Config/graticule.png</url></image></map>\n",
        LU_TEST_HOME);
    // Closed before loading, as the text may still be in the stream's buffer until then.
    fclose(f);
    rtGlobe globe;
    ASSERT_TRUE(earthtest::loadGlobe(globe, nullptr, path));
    EXPECT_NE(globe.mapNode, nullptr);
    EXPECT_EQ(globe.skyNode, nullptr);
    luEarth settings;
    globe.setupSky(settings, 0);  // nothing to set
}

}  // namespace
