// What the frames enable as their boxes and choices change, and the frames' pages and
// glyph buttons.

#include <gtest/gtest.h>

#include "FrameSupport.h"

using namespace edtest;

namespace {

// Each test gets a fixture object of its own, so it starts from a newly written copy of the
// AllFields database and a new window. Edits pile up inside one test but do not reach the next.
class FrameStates : public FrameTest {};

// The rows form a sequence, not independent cases: releasing the frame stores the edit, and the
// next row of the same node loads it. Moving, adding or dropping a row changes the starting state
// of the later rows for that node.
TEST_F(FrameStates, ControlsFollowTheirBoxesAndChoices)
{
    struct Case {
        const char* node;
        const char* part;     // a part clicked first on the parts page, or none
        const char* control;  // the user's edit, or none for the state after the load
        const char* input;
        // Names that must be enabled and names that must be disabled once the edit is made. A
        // control in neither list is not checked, so an empty list claims nothing.
        std::vector<const char*> on, off;
    };
    // These groups hold controls that are expected to switch together, so a row puts a whole group
    // in one list or the other.
    const std::vector<const char*> baseRate = {"lb_base_hz", "tf_base_hz", "ut_base_hz"};
    const std::vector<const char*> igRate = {"lb_ig_hz", "tf_ig_hz", "ut_ig_hz"};
    const std::vector<const char*> casts = {"cb_model_casts", "cb_terrain_casts"};
    const std::vector<const char*> fog = {"lb_fog_min", "tf_fog_min", "lb_fog_max", "tf_fog_max"};
    const std::vector<const char*> time = {"lb_hour", "tf_hour", "lb_min", "tf_min", "lb_sec", "tf_sec"};
    const std::vector<const char*> smooth = {"lb_repos",  "tf_repos",  "ut_repos", "lb_cycles",
                                             "tf_cycles", "lb_factor", "tf_factor"};
    const std::vector<const char*> clue = {"lb_clue_size", "tf_clue_size", "lb_clue_at", "tf_clue_at", "ut_clue_at"};
    const std::vector<const char*> clone = {"lb_clone", "cb_clone"};
    const std::vector<const char*> yaw = {"lb_yaw_min", "tf_yaw_min", "ut_yaw_min",
                                          "lb_yaw_max", "tf_yaw_max", "ut_yaw_max"};
    const std::vector<const char*> pitch = {"lb_pitch_min", "tf_pitch_min", "ut_pitch_min",
                                            "lb_pitch_max", "tf_pitch_max", "ut_pitch_max"};
    const std::vector<const char*> roll = {"lb_roll_min", "tf_roll_min", "ut_roll_min",
                                           "lb_roll_max", "tf_roll_max", "ut_roll_max"};
    const std::vector<const char*> pivot = {"gb_pivot", "lb_ap_offx", "tf_ap_offx", "ut_ap_offx", "tf_ap_offz"};
    // The first list is taken by value, so the shared groups stay as they are and calls can be
    // nested.
    auto join = [](std::vector<const char*> a, const std::vector<const char*>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the engine rows, the first click frees the IG rate and the second turns the maximum speed
    // on, which disables cb_ig_speed. The third click lands on that disabled box and must do
    // nothing. The fifth row proves it: with the maximum speed off again, igRate is still
    // disabled, whereas a click that had counted would have enabled it. The tank rows work alike:
    // smooth, clue and preload are switched off one after another, then smooth alone comes back.
    // The turret starts with pitch and roll, gains yaw, then loses pitch and roll, so its last two
    // rows expect yaw alone beside the pivot.
    const Case cases[] = {
        // Engine: a constrained fixed rate in the fixture.
        {"Engines", nullptr, nullptr, nullptr, join(join(baseRate, igRate), {"cb_ig_speed"}), {}},
        {"Engines", nullptr, "cb_ig_speed", "[x]", join(baseRate, {"cb_ig_speed"}), igRate},
        {"Engines", nullptr, "cb_max_speed", "[x]", {"cb_max_speed"}, join(join(baseRate, igRate), {"cb_ig_speed"})},
        {"Engines", nullptr, "cb_ig_speed", "[x]", {}, join(join(baseRate, igRate), {"cb_ig_speed"})},
        {"Engines", nullptr, "cb_max_speed", "[x]", join(baseRate, {"cb_ig_speed"}), igRate},
        // Scene-graph window: standard shadows and fog in the fixture.
        {"OSG", nullptr, nullptr, nullptr, join(casts, fog), {"cb_view_enabled"}},
        {"OSG", nullptr, "cb_shadow", "#0", {}, casts},
        {"OSG", nullptr, "cb_shadow", "#1", casts, {}},
        {"OSG", nullptr, "cb_fog", "#0", {"cb_fog"}, fog},
        {"OSG", nullptr, "cb_fog", "#1", fog, {}},
        // Globe: a user time in the fixture.
        {"OsgEarth", nullptr, nullptr, nullptr, time, {"cb_view_enabled"}},
        {"OsgEarth", nullptr, "cb_usertime", "[x]", {"cb_usertime"}, time},
        {"OsgEarth", nullptr, "cb_usertime", "[x]", time, {}},
        // Models: tank smooths, shows its clue and preloads; helo does not smooth.
        {"tank", nullptr, nullptr, nullptr, join(join(smooth, clue), clone), {}},
        {"helo", nullptr, nullptr, nullptr, join(clue, clone), smooth},
        {"tank", nullptr, "cb_smooth", "[x]", join(clue, clone), smooth},
        {"tank", nullptr, "cb_show_clue", "[x]", clone, join(smooth, clue)},
        {"tank", nullptr, "cb_preload", "[x]", {}, join(join(smooth, clue), clone)},
        {"tank", nullptr, "cb_smooth", "[x]", smooth, join(clue, clone)},
        // Parts: turret turns in pitch and roll on its own DOF node; gun pitches about a pivot.
        {"tank", "turret", nullptr, nullptr, join(pitch, roll), join(yaw, pivot)},
        {"tank", "gun", nullptr, nullptr, join(pitch, pivot), join(yaw, roll)},
        {"tank", "turret", "cb_ap_yaw", "[x]", join(join(yaw, pitch), roll), pivot},
        {"tank", "turret", "cb_ap_pitch", "[x]", join(yaw, roll), join(pitch, pivot)},
        {"tank", "turret", "cb_ap_roll", "[x]", yaw, join(join(pitch, roll), pivot)},
        {"tank", "turret", "cb_nodeType", "#0", join(yaw, pivot), join(pitch, roll)},
        {"tank", "turret", "cb_nodeType", "#1", yaw, pivot},
        // LAN: the fixture's link is disabled.
        {"LAN", nullptr, nullptr, nullptr, {"cb_LanDisabled"}, {"cb_conn_type", "tf_ip_addr", "bt_ip", "tf_in_port"}},
        {"LAN",
         nullptr,
         "cb_LanDisabled",
         "[x]",
         {"cb_conn_type", "tf_ip_addr", "bt_ip", "tf_in_port", "lb_out_port"},
         {}},
    };
    for (const Case& c : cases) {
        dock(c.node);
        // Every row docks the frame afresh, so the part has to be picked again, and before the
        // edit, which is meant for that part's controls.
        if (c.part) {
            showPage("PageControl1", 1);
            clickLine(get<QListWidget>("lb_artparts"), c.part);
        }
        if (c.control)
            apply(c.control, c.input);
        // Names the row in a failure, such as "tank turret cb_ap_yaw [x]" for an edit or "tank
        // turret load" for a row without one.
        const std::string row = std::string(c.node) + (c.part ? std::string(" ") + c.part : "") + " " +
                                (c.control ? c.control : "load") + (c.input ? std::string(" ") + c.input : "");
        // Qt reports a widget as enabled only if its ancestors are too, so this also fails when a
        // surrounding box is disabled. Being on a page that is not in front makes no difference.
        for (const char* name : c.on)
            EXPECT_TRUE(get<QWidget>(name)->isEnabled()) << row << ": " << name;
        for (const char* name : c.off)
            EXPECT_FALSE(get<QWidget>(name)->isEnabled()) << row << ": " << name;
        // This comes after the checks because get searches the docked frame, and the node clicked
        // here docks none.
        release();
    }
}

// Relies on the fixture's link being disabled, so the single click enables it.
TEST_F(FrameStates, LanDisabledHidesTheOptions)
{
    dock("LAN");
    // isHidden tells whether the box itself was hidden, whatever the state of its ancestors, so
    // the result does not depend on which page is in front.
    EXPECT_TRUE(get<QGroupBox>("gb_options")->isHidden());
    apply("cb_LanDisabled", "[x]");
    EXPECT_FALSE(get<QGroupBox>("gb_options")->isHidden());
    release();
    // Read after the release, since that is when the frame's Save runs.
    EXPECT_EQ(db().lan.disabled, 0);
}

TEST_F(FrameStates, PagesAndGlyphButtons)
{
    struct Case {
        const char* node;
        const char* pages;  // the frame's page control
        QStringList captions;
        std::vector<const char*> glyphs;
    };
    const Case cases[] = {
        {"Scene", "PageControl", {"Scene"}, {}},
        {"LAN", "PageControl", {"LAN Settings"}, {"bt_ip"}},
        {"OsgEarth", "PageControl", {"General", "Sky", "Ocean"}, {}},
        {"Terrains", "PageControl", {"Terrain List"}, {"bt_up", "bt_down", "bt_del", "bt_new_terrain"}},
        {"ground", "PageControl", {"Terrain", "Dimensions"}, {"bt_file_terrain"}},
        {"Models", "PageControl", {"Model List"}, {"bt_up", "bt_down", "bt_del", "bt_new_model"}},
        {"tank", "PageControl1", {"General", "Articulated Parts"}, {"bt_file_terrain", "bt_del_ap", "bt_new_ap"}},
    };
    // No release is needed between rows: nothing is edited, and docking the next node leaves the
    // current frame.
    for (const Case& c : cases) {
        dock(c.node);
        auto* pages = get<QTabWidget>(c.pages);
        // Stops the whole test, including the scene check at the end, because the pointer is used
        // just below.
        ASSERT_NE(pages, nullptr) << c.node;
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        // Compares the number of pages and their order as well as the captions.
        EXPECT_EQ(captions, c.captions) << c.node;
        for (const char* name : c.glyphs) {
            auto* glyph = get<QToolButton>(name);
            // A quarter larger than the 24-pixel glyph, both ways.
            EXPECT_EQ(glyph->size(), QSize(30, 30)) << c.node << " " << name;
        }
    }
    // The scene's page holds nothing.
    dock("Scene");
    // The scene has to be docked again because the last row left the tank's frame in place.
    // findChildren searches all depths, so a widget nested inside another would be found as well.
    EXPECT_TRUE(get<QTabWidget>("PageControl")->widget(0)->findChildren<QWidget*>().isEmpty());
}

}  // namespace
