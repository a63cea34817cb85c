// The build's viewer home: the fallback sphere and the demo database.

#include <cmath>
#include <cstdlib>
#include <string>

#include <osgDB/FileUtils>
#include <osgDB/ReadFile>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Articulation.h"
#include "core/ModelCache.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"

using coretest::TempDir;

// These tests run against the viewer home that the build provides, and check that its contents fit
// together. The fallback sphere is read, converted by the external osgconv program and read again
// to compare sizes. The demo database is then found through the environment, loaded, and followed
// from its type mappings to models, model files and the nodes that articulated parts bind to.
TEST(ViewerHome, FallbackSphereReadsAndConverts)
{
    TempDir tmp;
    const std::string sphere = fallbackModelPath();
    EXPECT_EQ(sphere, std::string(LU_TEST_HOME) + "/Data/OpenFlt/Models/sphere.flt");
    osg::ref_ptr<osg::Node> node = readFallbackModel();
    ASSERT_NE(node, nullptr);
    // A unit sphere: its bound is the sphere of its bounding box.
    EXPECT_NEAR(node->getBound().radius(), std::sqrt(3.0f), 1e-3f);

    const std::string out = tmp / "sphere.osgt";
    // The quotes keep paths with spaces whole for the shell. Both output streams go to a log,
    // which is shown if the command fails.
    const std::string cmd = "osgconv '" + sphere + "' '" + out + "' > '" + (tmp / "osgconv.log") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << coretest::readFile(tmp / "osgconv.log");
    osg::ref_ptr<osg::Node> converted = osgDB::readRefNodeFile(out);
    ASSERT_NE(converted, nullptr);
    EXPECT_FLOAT_EQ(converted->getBound().radius(), node->getBound().radius());
}

TEST(ViewerHome, DemoDatabaseLoads)
{
    // The variable must be set before the test program starts. Null is ruled out first, and the
    // comparison then makes sure that no other home is being tested.
    const char* home = getenv("LUMBRA_DIR");
    ASSERT_NE(home, nullptr);
    ASSERT_STREQ(home, LU_TEST_HOME);
    luDatabase db;
    db.readDefault();
    ASSERT_NE(db.path, nullptr);
    EXPECT_EQ(std::string(db.path), std::string(LU_TEST_HOME) + "/Data/Db/demo.lmb");
    testing::internal::CaptureStdout();
    // The streamed text is evaluated only when the assertion fails, so the capture ends once
    // either way: here on failure, on the next line on success.
    ASSERT_EQ(db.load(), 1) << testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStdout();

    // The DIS test sender's positions are flat metres around the origin, on the board.
    EXPECT_EQ(db.dis.disabled, 0);
    EXPECT_STREQ(db.dis.ip, "239.1.2.3");
    EXPECT_EQ(db.dis.port, 62040);
    EXPECT_EQ(db.dis.coordType, 0);
    EXPECT_EQ(db.terrains.reference.ctype, 0);
    EXPECT_DOUBLE_EQ(db.terrains.reference.x, 0);
    EXPECT_DOUBLE_EQ(db.terrains.reference.y, 0);
    EXPECT_DOUBLE_EQ(db.terrains.reference.z, 0);
    ASSERT_EQ(db.terrains.terrains.count, 1);
    // The lookup returns an empty string for a file it cannot find.
    EXPECT_FALSE(osgDB::findDataFile(db.terrains.terrains.items[0]->file).empty());

    // The dis_tester types are mapped, the tank with its parts.
    auto mapped = [&](int kind, int domain, int country, int category, int sub, int spec, int extra) -> luModel* {
        // Returns the model of the first entry that equals all seven numbers. There are no
        // wildcards, and null means that no entry matched.
        for (int i = 0; i < db.dis.map.count; ++i) {
            const EntityType* e = db.dis.map.items[i];
            if (e->kind == kind && e->domain == domain && e->country == country && e->category == category &&
                e->subcategory == sub && e->specific == spec && e->extra == extra)
                return e->model;
        }
        return nullptr;
    };
    luModel* helo = mapped(1, 2, 225, 20, 2, 10, 0);
    luModel* tank = mapped(1, 1, 222, 1, 2, 2, 0);
    ASSERT_NE(helo, nullptr);
    ASSERT_NE(tank, nullptr);
    EXPECT_NE(mapped(1, 1, 225, 1, 1, 0, 0), nullptr);
    EXPECT_STREQ(tank->name, "tank");
    EXPECT_EQ(tank->parts.count, 4);

    // Every model file is there, named relative to the home.
    for (int i = 0; i < db.models.models.count; ++i) {
        const luModel* m = db.models.models.items[i];
        EXPECT_FALSE(osgDB::findDataFile(m->file).empty()) << m->file;
    }

    // The tank's parts bind on its model.
    rtModelCache cache;
    cache.bind(&db.models);
    testing::internal::CaptureStdout();
    cache.preload();
    testing::internal::GetCapturedStdout();
    // The node is asked for after bind and preload, and the parts below are looked for inside it.
    osg::ref_ptr<osg::Node> node = cache.entityNode(tank);
    ASSERT_NE(node, nullptr);
    for (int i = 0; i < tank->parts.count; ++i) {
        rtArticulation a(tank->parts.items[i]);
        // Every part must bind, and a failure names the node that was sought.
        EXPECT_EQ(a.bind(node.get()), 1) << tank->parts.items[i]->nodeName;
    }
}
