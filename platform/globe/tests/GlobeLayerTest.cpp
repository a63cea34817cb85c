// The globe layer on its own: earth files, the ellipsoid against GeographicLib's
// CartConvert, tiles and their callbacks, locators, labels, the sky and the manipulator.

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/Viewer>
#include <osgViewer/ViewerEventHandlers>

#include "globe/EarthFile.h"
#include "globe/EarthManipulator.h"
#include "globe/MapNode.h"
#include "globe/MapNodeHelper.h"
#include "globe/ObjectLocatorNode.h"
#include "globe/PlaceNode.h"
#include "globe/SkyNode.h"
#include "globe/SpatialReference.h"
#include "globe/Terrain.h"

namespace {

// ORV_FIXTURES_DIR is a macro this file does not define, so the build has to supply it.
std::string fixture(const char* name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

// Builds a map from the earth file without a sky. The read is checked with EXPECT because gtest's
// ASSERT macros return void and cannot be used in a function that returns a value. Callers must
// keep the returned reference for as long as they use raw pointers taken from the map, such as its
// terrain.
osg::ref_ptr<globe::MapNode> demoMap()
{
    globe::EarthFile file;
    EXPECT_TRUE(file.read(fixture("nosky.earth")));
    return new globe::MapNode(new globe::Map(file));
}

// --- earth files -----------------------------------------------------------------

struct EarthCase {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits and
    // underscores, as gtest demands.
    const char* name;
    const char* file;
    // When false, the fields after it are not looked at, because the test returns straight after
    // the failed read.
    bool loads;
    const char* mapName;
    size_t images;
    bool sky;
};

class EarthFileTable : public ::testing::TestWithParam<EarthCase> {};

// Runs once per row. The load result and the image count are asserted, so a row that goes wrong
// there stops before its later checks.
TEST_P(EarthFileTable, ReadsMapLayersAndSky)
{
    const EarthCase& c = GetParam();
    globe::EarthFile file;
    ASSERT_EQ(file.read(fixture(c.file)), c.loads);
    if (!c.loads)
        return;
    EXPECT_EQ(file.name, c.mapName);
    EXPECT_EQ(file.type, "geocentric");
    ASSERT_EQ(file.images.size(), c.images);
    // The expected url is the full fixture path, so the layer's image must come out located in the
    // fixtures directory.
    for (const auto& layer : file.images)
        EXPECT_EQ(layer.url, fixture("graticule.png"));
    EXPECT_EQ(file.sky.present, c.sky);
}

// The last three rows cover a file that is absent, one that is not well formed, and one listed as
// not a map; for each of them read must return false.
INSTANTIATE_TEST_SUITE_P(Files, EarthFileTable,
                         ::testing::Values(EarthCase{"demo", "demo.earth", true, "demo", 1, true},
                                           EarthCase{"url_attribute", "nosky.earth", true, "plain", 1, false},
                                           EarthCase{"others_skipped", "mixed.earth", true, "mixed", 1, false},
                                           EarthCase{"missing", "none.earth", false, "", 0, false},
                                           EarthCase{"malformed", "broken.earth", false, "", 0, false},
                                           EarthCase{"not_a_map", "notamap.earth", false, "", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarthFile, OtherLayersAndDriversAreReportedOnce)
{
    // Capturing has to start before the read, since the messages under test are written to stderr
    // while the file is parsed.
    testing::internal::CaptureStderr();
    globe::EarthFile file;
    ASSERT_TRUE(file.read(fixture("mixed.earth")));
    const std::string err = testing::internal::GetCapturedStderr();
    // Counts occurrences by restarting the search one character after each hit, so overlapping
    // matches would count too. An exact count of 1 catches both a missing message and a repeated
    // one.
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t at = err.find(s); at != std::string::npos; at = err.find(s, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("elevation layer skipped"), 1u) << err;
    EXPECT_EQ(count("image driver tms skipped"), 1u) << err;
    EXPECT_EQ(count("option"), 0u) << err;
    // The table above expects this same file to have no sky, yet its hour must still read 12.
    EXPECT_EQ(file.sky.hours, 12);
}

TEST(EarthFile, XmlEntitiesNestingAndErrors)
{
    globe::XmlElement root;
    std::string error;
    // One string covers an entity in an attribute, an entity in text, a comment between elements
    // and a self-closing element. The comment must not count as a child, which leaves the two b
    // elements.
    ASSERT_TRUE(globe::parseXml("<a x='1 &amp; 2'><b>t&lt;u</b><!-- c --><b/></a>", root, error)) << error;
    EXPECT_EQ(root.attributes["x"], "1 & 2");
    ASSERT_EQ(root.children.size(), 2u);
    // Two children are called b; value must give the text of the first, with its entity decoded.
    EXPECT_EQ(root.value("b"), "t<u");
    // Among these are an unclosed element, a mismatched end tag, an unquoted attribute, a second
    // root and an attribute value whose quote is not closed.
    for (const char* bad : {"<a>", "<a></b>", "<a x=1/>", "<a/><b/>", "", "<a x='1/>"})
        EXPECT_FALSE(globe::parseXml(bad, root, error)) << bad;
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    EXPECT_FALSE(globe::parseXml(deep, root, error));
}

// --- the ellipsoid against CartConvert -------------------------------------------

struct GeoRow {
    const char* name;
    // Degrees, latitude first. The vectors passed to geodeticToWorld and returned by
    // worldToGeodetic go the other way round: longitude, latitude, height.
    double lat, lon;
};

class SurfacePointTable : public ::testing::TestWithParam<GeoRow> {};

// Compares surfacePoint with an independent program for the position and with the closed formula
// for the up vector, then converts the point back. An error shared by both directions of the
// conversion would pass the round trip but not the outside comparison.
TEST_P(SurfacePointTable, MatchesCartConvertAndTheGeodeticNormal)
{
    const GeoRow& r = GetParam();
    char command[256];
    // CartConvert takes latitude, longitude and height and prints geocentric x, y, z in metres,
    // here with six decimals. Twelve decimals of a degree is about a tenth of a micrometre on the
    // ground, far below the millimetre tolerance used later.
    std::snprintf(command, sizeof command, "echo '%.12f %.12f 0' | %s -p 6", r.lat, r.lon, CARTCONVERT_PATH);
    FILE* pipe = popen(command, "r");
    ASSERT_NE(pipe, nullptr);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::fscanf(pipe, "%lf %lf %lf", &x, &y, &z), 3) << "CartConvert did not answer";
    // pclose gives the command's exit status, so a tool that printed numbers but ended with an
    // error still fails the test.
    ASSERT_EQ(pclose(pipe), 0);

    osg::ref_ptr<globe::SpatialReference> geo = globe::SpatialReference::create("wgs84");
    osg::Vec3d p, u;
    geo->surfacePoint(r.lat, r.lon, p, u);
    EXPECT_NEAR(p.x(), x, 1e-3);
    EXPECT_NEAR(p.y(), y, 1e-3);
    EXPECT_NEAR(p.z(), z, 1e-3);
    // Geodetic latitude is by definition the angle between the ellipsoid's normal and the
    // equatorial plane, so the normal follows from the two angles alone, without the ellipsoid's
    // axes. It differs from the direction to the Earth's centre except at the equator and the
    // poles.
    const double la = osg::DegreesToRadians(r.lat), lo = osg::DegreesToRadians(r.lon);
    const osg::Vec3d normal(std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la));
    EXPECT_NEAR((u - normal).length(), 0, 1e-9);
    // And back: the point is at height 0 where it was asked.
    const osg::Vec3d back = geo->worldToGeodetic(p);
    EXPECT_NEAR(back.z(), 0, 1e-3);
    // At a pole every longitude names the same point, so the longitude that comes back cannot be
    // checked. The row at 89.9 still is.
    if (std::fabs(r.lat) < 89.999) {
        // The remainder drops whole turns: asked for -180 and given 180, the difference of 360
        // becomes 0.
        EXPECT_NEAR(std::remainder(back.x() - r.lon, 360.0), 0, 1e-9);
    }
    EXPECT_NEAR(back.y(), r.lat, 1e-9);
}

// The rows aim at the places where such formulas tend to break: both poles, both sides of the date
// line, and a point close to a pole, with ordinary points in each hemisphere beside them.
INSTANTIATE_TEST_SUITE_P(Rows, SurfacePointTable,
                         ::testing::Values(GeoRow{"origin", 0, 0}, GeoRow{"north_pole", 90, 0},
                                           GeoRow{"south_pole", -90, 45}, GeoRow{"date_line_east", 10, 180},
                                           GeoRow{"date_line_west", -10, -180}, GeoRow{"mid_north", 45.5, 7.25},
                                           GeoRow{"mid_south", -33.9, 151.2}, GeoRow{"near_pole", 89.9, -120}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- tiles and callbacks ---------------------------------------------------------

struct Seen : globe::TerrainCallback {
    // The three lists run in parallel: entry i of each comes from the same call, which lets the
    // tests match a key with its extent.
    std::vector<std::tuple<unsigned, unsigned, unsigned>> keys;
    std::vector<globe::GeoExtent> extents;
    // Plain pointers that hold no reference; the tests only compare them for identity.
    std::vector<osg::Node*> nodes;
    void onTileAdded(const globe::TileKey& key, osg::Node* tile, globe::TerrainCallbackContext&) override
    {
        keys.emplace_back(key.getLOD(), key.getTileX(), key.getTileY());
        extents.push_back(key.getExtent());
        nodes.push_back(tile);
    }
};

// Brings the camera down over one point and checks what the callbacks heard, the tiles' extents
// and the tile lookup, then that removal silences a callback and that a repeated update changes
// nothing.
TEST(Tiles, TwoAtLevelZeroThenSplitAsTheCameraComesDown)
{
    // The terrain below is a plain pointer into this map, so this reference has to last for the
    // whole test.
    osg::ref_ptr<globe::MapNode> map = demoMap();
    globe::Terrain* terrain = map->getTerrain();
    EXPECT_EQ(terrain->tileCount(), 2u);
    EXPECT_EQ(terrain->deepestLevel(), 0u);
    osg::ref_ptr<Seen> a = new Seen, b = new Seen;
    terrain->addTerrainCallback(a.get());
    terrain->addTerrainCallback(b.get());
    // If a second registration counted, a would hear each tile twice; both the comparison with b
    // and the check for repeated keys would then fail.
    terrain->addTerrainCallback(a.get());  // once is enough

    osg::ref_ptr<globe::SpatialReference> geo = globe::SpatialReference::create("wgs84");
    unsigned previous = 0;
    // From 30,000 km down to 50 km. The order matters: the deepest level is required not to drop
    // from one height to the next.
    for (double height : {3e7, 5e6, 5e5, 5e4}) {
        terrain->setEye(geo->geodeticToWorld({10, 45, height}));
        terrain->updateTiles();
        EXPECT_GE(terrain->deepestLevel(), previous) << height;
        previous = terrain->deepestLevel();
    }
    // A tile of level 6 is 180 / 64 = 2.8125 degrees wide.
    EXPECT_GE(previous, 6u);
    ASSERT_FALSE(a->keys.empty());
    EXPECT_EQ(a->keys, b->keys);
    // A set drops duplicates, so equal sizes mean that no key was reported twice.
    EXPECT_EQ(std::set(a->keys.begin(), a->keys.end()).size(), a->keys.size()) << "a tile came twice";
    EXPECT_EQ(std::set(a->nodes.begin(), a->nodes.end()).size(), a->nodes.size());
    for (size_t i = 0; i < a->keys.size(); ++i) {
        const auto [level, x, y] = a->keys[i];
        // For example level 2, column 3, row 1 has size 45, west -180 + 135 = -45 and north 90 -
        // 45 = 45.
        const double size = 180.0 / (1u << level);
        EXPECT_DOUBLE_EQ(a->extents[i].west, -180 + x * size);
        EXPECT_DOUBLE_EQ(a->extents[i].north, 90 - y * size);
        EXPECT_DOUBLE_EQ(a->extents[i].east - a->extents[i].west, size);
        EXPECT_DOUBLE_EQ(a->extents[i].north - a->extents[i].south, size);
    }
    // The finest tile lies under the camera.
    globe::TileNode* under = terrain->tileAt(10, 45);
    ASSERT_NE(under, nullptr);
    // After the loop, previous holds the deepest level reached at the lowest height.
    EXPECT_EQ(under->key().getLOD(), previous);
    EXPECT_TRUE(under->key().getExtent().contains(10, 45));
    EXPECT_FALSE(under->isSplit());
    // Longitude 200 lies beyond the tiling's range of -180 to 180 and must not be wrapped round to
    // -160.
    EXPECT_EQ(terrain->tileAt(200, 0), nullptr);

    // A removed callback hears no more; nothing splits again for the same eye.
    terrain->removeTerrainCallback(b.get());
    // Until now a and b heard the same tiles, so this count serves as the starting point for both:
    // b has to stay at it while a goes past it.
    const size_t heard = b->keys.size(), tiles = terrain->tileCount();
    terrain->setEye(geo->geodeticToWorld({10, 45, 5e3}));
    terrain->updateTiles();
    EXPECT_EQ(b->keys.size(), heard);
    EXPECT_GT(a->keys.size(), heard);
    EXPECT_GT(terrain->tileCount(), tiles);
    const size_t now = a->keys.size();
    // The eye has not moved, so a second update must add nothing. One call therefore has to split
    // as far as the eye asks for, not one level at a time.
    terrain->updateTiles();
    EXPECT_EQ(a->keys.size(), now);
}

TEST(Tiles, SplitsStopAtTheMaximumLevelAndSplitInTheUpdateTraversalOnly)
{
    osg::ref_ptr<globe::MapNode> map = demoMap();
    globe::Terrain* terrain = map->getTerrain();
    terrain->setMaxLevel(3);
    osg::ref_ptr<globe::SpatialReference> geo = globe::SpatialReference::create("wgs84");
    // Ten metres above the ground calls for far finer tiles than level 3, so only the limit can
    // stop the splitting there.
    terrain->setEye(geo->geodeticToWorld({0.5, 0.5, 10}));
    terrain->updateTiles();
    EXPECT_EQ(terrain->deepestLevel(), 3u);

    // A new map is needed because the first has already split and is capped at level 3; this one
    // keeps the default maximum of 16.
    osg::ref_ptr<globe::MapNode> fresh = demoMap();
    osgViewer::Viewer viewer;
    viewer.setSceneData(fresh.get());
    fresh->getTerrain()->setEye(geo->geodeticToWorld({0.5, 0.5, 1e4}));
    // A cull would only note the eye; the update traversal splits.
    viewer.getCamera()->setViewport(0, 0, 8, 8);
    // The segment is under two metres long and starts at the Earth's centre, so it is not meant to
    // hit anything. What counts is that a traversal other than update passes through the terrain
    // with an eye already set and still leaves the two starting tiles.
    osgUtil::IntersectionVisitor iv(new osgUtil::LineSegmentIntersector(osg::Vec3d(), osg::Vec3d(1, 1, 1)));
    fresh->accept(iv);
    EXPECT_EQ(fresh->getTerrain()->tileCount(), 2u);
    // Only the update step runs, with no window and no cull, so the eye must be the one set by
    // hand above.
    viewer.updateTraversal();
    EXPECT_GT(fresh->getTerrain()->deepestLevel(), 5u);
}

TEST(Tiles, SurfaceLiesOnTheEllipsoidAtTheGridPoints)
{
    osg::ref_ptr<globe::MapNode> map = demoMap();
    osg::ref_ptr<globe::SpatialReference> geo = globe::SpatialReference::create("wgs84");
    // A grid point of a level-0 tile (every 180/16 degrees): the hit is on the ellipsoid.
    osg::Vec3d p, u;
    // Latitude 45 is 90 - 4 x 11.25 and longitude 33.75 is 3 x 11.25, so both fall on grid lines.
    // Halfway between two such lines a flat facet would lie about 30 km below the ellipsoid, far
    // outside the one metre allowed.
    geo->surfacePoint(45, 11.25 * 3, p, u);
    // The segment runs from 100 km above the point to 100 km below it, too short to reach the far
    // side of the globe.
    osg::ref_ptr<osgUtil::LineSegmentIntersector> hit = new osgUtil::LineSegmentIntersector(p + u * 1e5, p - u * 1e5);
    osgUtil::IntersectionVisitor iv(hit.get());
    map->accept(iv);
    ASSERT_TRUE(hit->containsIntersections());
    EXPECT_NEAR((hit->getFirstIntersection().getWorldIntersectPoint() - p).length(), 0, 1.0);
}

// --- locators, labels ------------------------------------------------------------

TEST(Locator, MatrixIsTheEllipsoidsLocalFrame)
{
    osg::ref_ptr<globe::MapNode> map = demoMap();
    // OSG's own ellipsoid model, WGS 84 by default, serves as the independent reference for the
    // frame.
    osg::ref_ptr<osg::EllipsoidModel> em = new osg::EllipsoidModel;
    // The points cover the origin, a place near the date line with a positive height, and one
    // close to the south pole below the ellipsoid.
    for (const osg::Vec3d& llh : {osg::Vec3d(0, 0, 0), osg::Vec3d(-179.5, 60, 120), osg::Vec3d(33, -89, -20)}) {
        osg::ref_ptr<globe::ObjectLocatorNode> locator = new globe::ObjectLocatorNode(map.get());
        locator->setPosition(llh);
        osg::Matrixd expected;
        // OSG wants latitude before longitude, both in radians, whereas the position holds
        // longitude first, in degrees.
        em->computeLocalToWorldTransformFromLatLongHeight(osg::DegreesToRadians(llh.y()),
                                                          osg::DegreesToRadians(llh.x()), llh.z(), expected);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(locator->getMatrix()(i, j), expected(i, j), 1e-6);
        // Compared exactly, so the position must be handed back as it was set, not recomputed from
        // the matrix with rounding.
        EXPECT_EQ(locator->getPosition(), llh);
    }
}

TEST(Label, StyledTextFacesTheScreen)
{
    osg::ref_ptr<globe::MapNode> map = demoMap();
    globe::Style style;
    globe::TextSymbol* text = style.getOrCreateTextSymbol();
    text->fill = osg::Vec4(1, 1, 0, 1);
    ASSERT_TRUE(globe::TextSymbol::parseColour("#000000", text->halo));
    // Given as a plain number; the last check on the text expects it to arrive as CENTER_BOTTOM.
    text->alignment = 5;
    text->font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    osg::ref_ptr<globe::PlaceNode> place = new globe::PlaceNode(map.get(), globe::GeoPoint(), "tank1", style);
    // With a default point the label adds no offset of its own, so it appears wherever its parent
    // node puts it.
    EXPECT_TRUE(place->getMatrix().isIdentity());
    osgText::Text* t = place->text();
    EXPECT_EQ(t->getText().createUTF8EncodedString(), "tank1");
    EXPECT_EQ(t->getColor(), osg::Vec4(1, 1, 0, 1));
    EXPECT_EQ(t->getBackdropType(), osgText::Text::OUTLINE);
    // The halo was written with six digits, so this also checks that a colour without an alpha
    // part becomes opaque.
    EXPECT_EQ(t->getBackdropColor(), osg::Vec4(0, 0, 0, 1));
    EXPECT_EQ(t->getAxisAlignment(), osgText::Text::SCREEN);
    EXPECT_EQ(t->getAlignment(), osgText::Text::CENTER_BOTTOM);

    osg::Vec4 c;
    for (const char* bad : {"000000", "#00000", "#gg0000", ""})
        EXPECT_FALSE(globe::TextSymbol::parseColour(bad, c));
    // Eight digits are red, green, blue and alpha: hex 80 is 128 and hex 40 is 64, each divided by
    // 255.
    ASSERT_TRUE(globe::TextSymbol::parseColour("#ff800040", c));
    EXPECT_NEAR(c.g(), 128 / 255.0, 1e-6);
    EXPECT_NEAR(c.a(), 64 / 255.0, 1e-6);
}

// --- loading into a view, the sky ------------------------------------------------

TEST(Helper, LoadsTheFirstEarthArgumentWithItsSky)
{
    struct Row {
        const char* file;
        bool loads, sky;
    };
    for (const Row& r : {Row{"demo.earth", true, true}, Row{"nosky.earth", true, false},
                         Row{"none.earth", false, false}, Row{"broken.earth", false, false}}) {
        const std::string path = fixture(r.file);
        // Mimics the argv of main, with its closing null that argc leaves out. The parser works on
        // this array in place, and the entries point into path, so both must outlive it.
        std::vector<char*> argv = {const_cast<char*>("prog"), const_cast<char*>(path.c_str()), nullptr};
        int argc = 2;
        osg::ArgumentParser parser(&argc, argv.data());
        osg::ref_ptr<osgViewer::View> view = new osgViewer::View;
        // The rows that fail may print errors; the capture keeps them out of the test's output and
        // the text is thrown away.
        testing::internal::CaptureStderr();
        osg::ref_ptr<osg::Node> node = globe::MapNodeHelper().load(parser, view.get());
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(node != nullptr, r.loads) << r.file;
        if (!r.loads)
            continue;
        // Looked up from the returned node, so the test holds whether that node is the map itself
        // or a parent of it.
        globe::MapNode* map = globe::MapNode::findMapNode(node.get());
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->getMapSRS()->isGeocentric());
        EXPECT_EQ(map->getMap()->imageLayers().size(), 1u);
        globe::SkyNode* sky = globe::SkyNode::find(node.get());
        EXPECT_EQ(sky != nullptr, r.sky) << r.file;
        if (sky) {
            // Half past two in the afternoon. An exact comparison works because 14.5 has an exact
            // binary form.
            EXPECT_EQ(sky->getDateTime().hours, 14.5);
        }
    }
    EXPECT_EQ(globe::MapNode::findMapNode(nullptr), nullptr);
}

TEST(Helper, ConfigureViewAddsTheStandardHandlers)
{
    osg::ref_ptr<osgViewer::View> view = new osgViewer::View;
    globe::MapNodeHelper().configureView(view.get());
    bool stats = false, size = false;
    // Extra handlers and their order do not matter; the test only needs one of each kind somewhere
    // in the list.
    for (auto& h : view->getEventHandlers()) {
        stats |= dynamic_cast<osgViewer::StatsHandler*>(h.get()) != nullptr;
        size |= dynamic_cast<osgViewer::WindowSizeHandler*>(h.get()) != nullptr;
    }
    EXPECT_TRUE(stats);
    EXPECT_TRUE(size);
}

TEST(Sky, FlagsShowAndHideEachPartAndAmbientReachesTheLight)
{
    osg::ref_ptr<globe::SkyNode> sky = new globe::SkyNode;
    // The 16 masks are the on and off combinations of four flags: mask 5, for instance, shows the
    // atmosphere and the moon and hides the stars and the sun. The getters are read after all four
    // setters, so a setter that disturbed another flag would show up.
    for (int mask = 0; mask < 16; ++mask) {
        sky->setAtmosphereVisible(mask & 1);
        sky->setStarsVisible(mask & 2);
        sky->setMoonVisible(mask & 4);
        sky->setSunVisible(mask & 8);
        EXPECT_EQ(sky->getAtmosphereVisible(), bool(mask & 1));
        EXPECT_EQ(sky->getStarsVisible(), bool(mask & 2));
        EXPECT_EQ(sky->getMoonVisible(), bool(mask & 4));
        EXPECT_EQ(sky->getSunVisible(), bool(mask & 8));
    }
    sky->setMinimumAmbient(osg::Vec4(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(sky->sunLight()->getAmbient(), osg::Vec4(0.4f, 0.4f, 0.4f, 1));
    // Noon on the prime meridian at an equinox: the sun stands over (0, 0).
    globe::DateTime noon;
    noon.month = 3;
    noon.day = 20;
    noon.hours = 12;
    sky->setDateTime(noon);
    const osg::Vec4 pos = sky->sunLight()->getPosition();
    // The tolerance lets the sun stand up to about 2.5 degrees off the equator, since the cosine
    // of that angle is 0.999.
    EXPECT_NEAR(pos.x(), 1, 1e-3);
    // Much stricter than x: noon must put the sun right on the prime meridian. Applying the
    // equation of time, some seven minutes in late March, would move it by nearly two degrees and
    // fail here.
    EXPECT_NEAR(pos.y(), 0, 1e-9);
    // In OpenGL a w of 0 makes the light directional, so the position is a direction and not a
    // place.
    EXPECT_EQ(pos.w(), 0);
}

// --- the manipulator -------------------------------------------------------------

TEST(Manipulator, ViewpointFollowsItsNodeUntilCleared)
{
    osg::ref_ptr<globe::MapNode> map = demoMap();
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(map.get());
    osg::ref_ptr<globe::ObjectLocatorNode> locator = new globe::ObjectLocatorNode(map.get());
    locator->setPosition(osg::Vec3d(5, 50, 100));
    root->addChild(locator.get());
    osg::ref_ptr<globe::EarthManipulator> manipulator = new globe::EarthManipulator;
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    // Updates the camera before reading the eye back from the view matrix, so each call sees where
    // the node is at that moment.
    auto eye = [&] {
        osg::Vec3d e, c, u;
        manipulator->updateCamera(*camera);
        camera->getViewMatrix().getLookAt(e, c, u);
        return e;
    };
    // At home the whole globe is in view.
    EXPECT_GT(eye().length(), 2 * osg::WGS_84_RADIUS_EQUATOR);

    globe::Viewpoint vp;
    vp.node = locator.get();
    vp.range = 200;
    // A duration of 0 has to put the camera in place at once, as the next line already measures
    // the distance.
    manipulator->setViewpoint(vp, 0);
    EXPECT_NEAR((eye() - locator->getMatrix().getTrans()).length(), 200, 1e-3);
    // Above the ground, looking down.
    EXPECT_GT(eye().length(), locator->getMatrix().getTrans().length());

    // A hundredth of a degree of longitude at latitude 50 is roughly 700 m, more than the range of
    // 200, so an eye that stayed behind could not pass the next check.
    locator->setPosition(osg::Vec3d(5.01, 50, 100));
    EXPECT_NEAR((eye() - locator->getMatrix().getTrans()).length(), 200, 1e-3);

    manipulator->clearViewpoint();
    EXPECT_FALSE(manipulator->isFollowing());
    // Taken after the clearing, so the node's next move of almost a degree is the only thing that
    // could shift the eye.
    const osg::Vec3d stay = eye();
    locator->setPosition(osg::Vec3d(6, 50, 100));
    EXPECT_NEAR((eye() - stay).length(), 0, 1e-6);
}

TEST(Manipulator, StartsAtTheEarthFilesFirstViewpoint)
{
    globe::EarthFile file;
    ASSERT_TRUE(file.read(fixture("viewpoints.earth")));
    ASSERT_EQ(file.viewpoints.size(), 2u);
    EXPECT_EQ(file.viewpoints[0].name, "first");
    EXPECT_EQ(file.viewpoints[0].range, 2000);
    // Keys left out keep their defaults.
    EXPECT_EQ(file.viewpoints[1].pitch, -45);
    // This viewpoint leaves out its range, so 1000 is the default, as -45 is for the pitch.
    EXPECT_EQ(file.viewpoints[1].range, 1000);

    osg::ref_ptr<osg::Group> root = new osg::Group;
    // The map sits below a plain group, so the manipulator has to search the scene it is given to
    // find the viewpoints.
    root->addChild(new globe::MapNode(new globe::Map(file)));
    osg::ref_ptr<globe::EarthManipulator> manipulator = new globe::EarthManipulator;
    manipulator->setNode(root.get());
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    // Nothing sets a viewpoint explicitly: setting the node and updating the camera must be enough
    // to start at the first one.
    manipulator->updateCamera(*camera);
    osg::Vec3d eye, centre, up;
    camera->getViewMatrix().getLookAt(eye, centre, up);
    osg::ref_ptr<globe::SpatialReference> geographic = globe::SpatialReference::create("wgs84");
    // Repeats the first viewpoint's longitude, latitude and height from the fixture, so a change
    // to that file must be made here too.
    const osg::Vec3d target = geographic->geodeticToWorld({1.5, 43.5, 100});
    EXPECT_NEAR((eye - target).length(), 2000, 1e-3);
    // 30 degrees above the point's horizon, due south of it.
    const osg::Vec3d at = geographic->worldToGeodetic(eye);
    // The eye stands 2000 x sin 30 = 1000 m above the target. Over the 1732 m of horizontal
    // distance the Earth's curve adds about a quarter of a metre, which the tolerance of 1 m takes
    // in.
    EXPECT_NEAR(at.z() - 100, 1000, 1);
    EXPECT_NEAR(at.x(), 1.5, 1e-6);
    EXPECT_LT(at.y(), 43.5);

    // A map without viewpoints leaves the whole globe in view.
    osg::ref_ptr<osg::Group> plain = new osg::Group;
    // The temporary reference from demoMap ends with this statement; the group's own reference
    // keeps the map alive.
    plain->addChild(demoMap().get());
    osg::ref_ptr<globe::EarthManipulator> whole = new globe::EarthManipulator;
    whole->setNode(plain.get());
    whole->updateCamera(*camera);
    camera->getViewMatrix().getLookAt(eye, centre, up);
    EXPECT_GT(eye.length(), 2 * osg::WGS_84_RADIUS_EQUATOR);
}

}  // namespace
