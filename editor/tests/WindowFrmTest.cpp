// The scene-graph window and globe frames: their fields against the window and globe
// sections.

#include <gtest/gtest.h>

#include "FrameSupport.h"

using namespace edtest;

namespace {

// Adds nothing to FrameTest; it only gives these tests a suite name of their own.
class WindowFrames : public FrameTest {};

TEST_F(WindowFrames, OsgEditsReachTheirFields)
{
    luOsg& osg = db().osg;
    // Positions are kept in 16 signed bits: 70000 wraps to 70000 - 65536 = 4464, while -5 stays as
    // it is. The rows for cb_shadow and tf_fog_max come in pairs so that the 0 of the second row
    // replaces a value known to be otherwise. The getters are lambdas because the value must be
    // read after the edit, when a longer text may have moved to new storage.
    runEdits("OSG", {
                        {"tf_pos_x", "70000", [&] { return num(osg.x); }, "4464"},
                        {"tf_pos_y", "-5", [&] { return num(osg.y); }, "-5"},
                        {"tf_width", "1024", [&] { return num(osg.width); }, "1024"},
                        {"tf_height", "abc", [&] { return num(osg.height); }, "0"},
                        {"cb_fullscreen", "[x]", [&] { return num(osg.fullScreen); }, "1"},
                        {"cb_borderless", "[x]", [&] { return num(osg.borderless); }, "1"},
                        {"cb_view_enabled", "[x]", [&] { return num(osg.enabled); }, "0"},
                        {"cb_model_casts", "[x]", [&] { return num(osg.modelsCast); }, "0"},
                        {"cb_terrain_casts", "[x]", [&] { return num(osg.terrainsCast); }, "0"},
                        {"cb_shadow", "#3", [&] { return num(osg.shadowTechnique); }, "3"},
                        {"cb_shadow", "#0", [&] { return num(osg.shadowTechnique); }, "0"},
                        {"tf_fog_min", "12.5", [&] { return num(osg.fogStart); }, "12.5"},
                        {"tf_fog_max", "2e3", [&] { return num(osg.fogEnd); }, "2000"},
                        {"tf_fog_max", "abc", [&] { return num(osg.fogEnd); }, "0"},
                        {"cb_fog", "#0", [&] { return num(osg.fogMode); }, "0"},
                        {"tf_exe", "lu_osgsim_with_a_much_longer_name", [&] { return std::string(osg.executable); },
                         "lu_osgsim_with_a_much_longer_name"},
                    });
    EXPECT_STREQ(osg.title, "My View") << "the title is not edited";
}

TEST_F(WindowFrames, OsgShowsRealsWithTheirPoint)
{
    luOsg& osg = db().osg;
    // The values are set before docking, because docking is what fills the fields. Whole numbers
    // keep a bare point, so 100 is shown as "100." with no digits after it.
    osg.fogStart = 100;
    osg.fogEnd = 1000;
    dock("OSG");
    EXPECT_EQ(get<QLineEdit>("tf_fog_min")->text(), "100.");
    EXPECT_EQ(get<QLineEdit>("tf_fog_max")->text(), "1000.");
    EXPECT_EQ(get<QComboBox>("cb_shadow")->currentText(), "Standard");
    EXPECT_EQ(get<QComboBox>("cb_fog")->currentText(), "Enabled");
    EXPECT_EQ(get<QLineEdit>("tf_exe")->text(), "lu_osgsim_x");
    auto* enabled = get<QCheckBox>("cb_view_enabled");
    EXPECT_FALSE(enabled->isChecked()) << "shows the stored flag";
    // The box is only a display of the flag, which is why the "[x]" row for cb_view_enabled in the
    // edit test above still expects 0.
    EXPECT_FALSE(enabled->isEnabled()) << "never changed by the user";
    EXPECT_EQ(get<QGroupBox>("gb_lightning")->title(), "Lightning");
    // The group box is checked to be an empty frame: a widget added to it later has to be matched
    // by a change here.
    EXPECT_TRUE(get<QGroupBox>("gb_lightning")->findChildren<QWidget*>().isEmpty());
}

TEST_F(WindowFrames, EarthEditsReachTheirFields)
{
    luEarth& earth = db().earth;
    // The wrap works on the negative side too: -70000 + 65536 = -4464. A leading zero is accepted,
    // so "07" is stored as 7, and "xyz" gives second 0. Flags are flipped from what the record
    // held, so "[x]" ends in 1 for some and in 0 for others.
    runEdits("OsgEarth",
             {
                 {"tf_pos_x", "-70000", [&] { return num(earth.x); }, "-4464"},
                 {"tf_pos_y", "31", [&] { return num(earth.y); }, "31"},
                 {"tf_width", "abc", [&] { return num(earth.width); }, "0"},
                 {"tf_height", "720", [&] { return num(earth.height); }, "720"},
                 {"cb_fullscreen", "[x]", [&] { return num(earth.fullScreen); }, "1"},
                 {"cb_borderless", "[x]", [&] { return num(earth.borderless); }, "1"},
                 {"cb_view_enabled", "[x]", [&] { return num(earth.enabled); }, "0"},
                 {"tf_hour", "23", [&] { return num(earth.hour); }, "23"},
                 {"tf_min", "07", [&] { return num(earth.minute); }, "7"},
                 {"tf_sec", "xyz", [&] { return num(earth.second); }, "0"},
                 {"cb_usertime", "[x]", [&] { return num(earth.userTime); }, "0"},
                 {"cb_atmos", "[x]", [&] { return num(earth.atmosphere); }, "1"},
                 {"cb_sun", "[x]", [&] { return num(earth.sun); }, "1"},
                 {"cb_moon", "[x]", [&] { return num(earth.moon); }, "0"},
                 {"cb_stars", "[x]", [&] { return num(earth.stars); }, "0"},
                 {"tf_exe", "lu_osgearth_with_a_longer_name", [&] { return std::string(earth.executable); },
                  "lu_osgearth_with_a_longer_name"},
                 {"tf_file", "/data/earth files/a much longer world.earth",
                  [&] { return std::string(earth.earthFile); }, "/data/earth files/a much longer world.earth"},
             });
    EXPECT_STREQ(earth.viewName, "Main View") << "the view is not edited";
}

TEST_F(WindowFrames, EarthPages)
{
    dock("OsgEarth");
    auto* pages = get<QTabWidget>("PageControl");
    // A fatal check, since the pages are reached by index below and widget(2) would be null with
    // fewer pages.
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(1), "Sky");
    EXPECT_EQ(pages->tabText(2), "Ocean");
    EXPECT_TRUE(pages->widget(2)->findChildren<QWidget*>().isEmpty());
    // The label is compared letter for letter, so its spelling here and in the frame must change
    // together.
    EXPECT_EQ(get<QCheckBox>("cb_atmos")->text(), "Athmosphere");
    // The check box must be a direct child of the Sky page; putting it into a group box on that
    // page would fail this.
    EXPECT_EQ(get<QCheckBox>("cb_atmos")->parentWidget(), pages->widget(1));
    EXPECT_EQ(get<QLineEdit>("tf_file")->text(), "world.earth");
}

}  // namespace
