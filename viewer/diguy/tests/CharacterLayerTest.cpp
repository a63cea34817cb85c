// The character SDK's own back end on the scene library: attachment under a group,
// figures built through the factories, paths walked at the set speed, the log.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <osg/AlphaFunc>
#include <osg/Switch>

#include "diguy/diguy.h"
#include "diguy/diguyOsg.h"

namespace {

// The SDK initialised with the scene-graph layer's factories, shaders off.
class OwnSdk : public ::testing::Test {
protected:
    void SetUp() override
    {
        diguy_graphics_set_link_create_func(diguy_osg_link_create);
        diguy_graphics_set_shape_create_func(diguy_osg_shape_create);
        diguy_graphics_set_mesh_create_func(diguy_osg_mesh_create);
        diguy_graphics_set_state_create_func(diguy_osg_state_create);
        diguy_graphics_set_material_create_func(diguy_osg_material_create);
        diguy_graphics_set_texture_create_func(diguy_osg_texture_create);
        diguy_graphics_set_shader_program_create_func(diguy_osg_shader_program_create);
        diguy_graphics_set_shader_instance_create_func(diguy_osg_shader_instance_create);
        diguyGraphicsDefaults defaults;
        diguy_graphics_get_osg_defaults(&defaults);
        defaults.use_shader_programs = 0;
        ASSERT_EQ(diguy_graphics_initialize(&defaults), 0);
        scenario = diguy_create_scenario();
        ASSERT_NE(scenario, nullptr);
    }
    void TearDown() override
    {
        diguy_destroy_scenario(scenario);
        diguy_deinitialize();
    }
    // A path from where the character stands to (x, y, z), walked at that speed.
    void walk(diguyCharacter* c, float x, float y, float z, float speed, const char* name)
    {
        double px, py, pz;
        c->get_position_double(&px, &py, &pz);
        diguyWaypoint* a = scenario->create_waypoint(float(px), float(py), float(pz), 0, 0, 0, -16384, -16384);
        diguyWaypoint* b = scenario->create_waypoint(x, y, z, 0, 0, 0, -16384, -16384);
        ASSERT_NE(c->create_simple_path(name, a, b, nullptr, "walk", "stand"), nullptr);
        c->set_speed(speed);
        c->force_path(name, 0.5f);
        // The path keeps copies: the waypoints may go at once.
        scenario->destroy_waypoint(a);
        scenario->destroy_waypoint(b);
    }
    diguyScenario* scenario = nullptr;
};

TEST_F(OwnSdk, AttachAddsTheRootAndANeverCulledInstanceRootAndTheAlphaTest)
{
    osg::ref_ptr<osg::Switch> terrain = new osg::Switch;
    diguy_osg_attach_scenario(scenario, terrain.get());
    ASSERT_EQ(terrain->getNumChildren(), 2u);
    EXPECT_EQ(terrain->getChild(0)->getName(), "diguyRootNode");
    EXPECT_FALSE(terrain->getChild(1)->getCullingActive());
    auto* alpha = dynamic_cast<osg::AlphaFunc*>(terrain->getStateSet()->getAttribute(osg::StateAttribute::ALPHAFUNC));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getFunction(), osg::AlphaFunc::GREATER);
    EXPECT_FLOAT_EQ(alpha->getReferenceValue(), 0.1f);
    EXPECT_EQ(terrain->getStateSet()->getMode(GL_ALPHA_TEST) & osg::StateAttribute::ON, osg::StateAttribute::ON);

    // A character placed far away: the attach group's bound follows it.
    diguyCharacter* c = scenario->create_character("guy-1", "soldier", nullptr, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    c->set_position_double(500, 200, 0);
    terrain->getChild(0)->dirtyBound();
    const osg::BoundingSphere bound = terrain->getChild(0)->getBound();
    EXPECT_TRUE(bound.valid());
    EXPECT_NEAR(bound.center().x(), 500, 2);
    EXPECT_NEAR(bound.center().y(), 200, 2);
    // Destroying the character takes its figure out of the scene.
    EXPECT_EQ(terrain->getChild(1)->asGroup()->getNumChildren(), 1u);
    scenario->destroy_character(c);
    EXPECT_EQ(terrain->getChild(1)->asGroup()->getNumChildren(), 0u);
}

TEST_F(OwnSdk, UnknownTypesAreRefusedAndInitialiseNeedsEveryFactory)
{
    EXPECT_EQ(scenario->create_character("guy-1", "dragon", nullptr, nullptr, nullptr), nullptr);
    EXPECT_NE(scenario->create_character("guy-2", "CIVILIAN", nullptr, nullptr, nullptr), nullptr);
    diguy_graphics_set_texture_create_func(nullptr);
    diguyGraphicsDefaults defaults;
    EXPECT_EQ(diguy_graphics_initialize(&defaults), 1);
    EXPECT_EQ(diguy_create_scenario(), nullptr);
}

TEST_F(OwnSdk, PathsAreWalkedAtTheSpeedAndEndStanding)
{
    diguyCharacter* c = scenario->create_character("guy-1", "soldier", nullptr, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    c->set_position_double(0, 0, 2);
    walk(c, 0, 10, 2, 2.0f, "1");  // north, 10 m at 2 m/s: 5 s
    for (int i = 0; i < 4; ++i)
        scenario->update(1.0f);
    double x, y, z;
    c->get_position_double(&x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 8, 1e-6);
    EXPECT_EQ(z, 2);
    float yaw, pitch, roll;
    c->get_orientation(&yaw, &pitch, &roll);
    EXPECT_NEAR(yaw, 90, 1e-4);  // facing +y: counted from +x counter-clockwise
    EXPECT_EQ(c->get_speed(), 2.0f);
    scenario->update(1.5f);
    c->get_position_double(&x, &y, &z);
    EXPECT_NEAR(y, 10, 1e-9);
    EXPECT_EQ(c->get_speed(), 0.0f);  // the end action "stand"

    // Leaving a path stops it where the character is.
    walk(c, 10, 10, 2, 1.0f, "2");
    scenario->update(2.0f);
    c->leave_path();
    scenario->update(5.0f);
    c->get_position_double(&x, &y, &z);
    EXPECT_NEAR(x, 2, 1e-6);
}

TEST_F(OwnSdk, LogWritesLevelsUpToTheEnabledOne)
{
    const std::string path = ::testing::TempDir() + "diguy_log_" + std::to_string(getpid()) + ".txt";
    bdi_log_file_enable(3, path.c_str(), 1);
    bdi_log_printf(2, "DI-Guy failed to %s.\n", "initialize");
    bdi_log_printf(4, "too fine\n");
    bdi_log_file_enable(-1, nullptr, 1);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "DI-Guy failed to initialize.\n");
    std::remove(path.c_str());
}

}  // namespace
