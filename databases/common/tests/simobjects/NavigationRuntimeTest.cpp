/*
 * Checks what a running scenario asks of its navigation section, and in which order. The section
 * is replaced by a double that writes each request into a journal of strings, and a terrain double
 * writes its layer updates into the same journal, so one comparison covers the order across both.
 * The first test starts a scenario normally and then in batch mode. The second works on the layer
 * operations and compares the journal with the messages the fake controller collected for the GUI,
 * whose payloads are read as raw bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simobjects/tests/EntityDoubles.h"
#include "dbmodel/NavigationLink.h"
#include "display/GlWindowView.h"
#include "environment/tests/EnvTestSupport.h"

using Strings = std::vector<std::string>;

namespace {

// A navigation section that tells what the runtime asked of it.
struct NavigationDouble : DbSection, NavigationLink {
    NavigationDouble() : DbSection("Navigation") {}
    int read(FILE*, int, const char*) override { return 1; }
    void write(FILE*, const char*) override {}
    DbSection* clone() const override { return new NavigationDouble; }

    void projectTerrain(TerrainLink* t) override
    {
        projectedOn = t;
        calls.push_back("project");
    }
    void updateOrbits(double jd) override
    {
        julian = jd;
        calls.push_back("orbits");
    }
    // A null view is journalled under its own text, so the test can tell attaching nothing from
    // attaching a view.
    void setView(GlView* v) override { calls.push_back(v ? "view" : "no view"); }
    void setRadioNavFile(const char* p) override { calls.push_back(std::string("file ") + p); }
    void clearRadioNav() override { calls.push_back("clear"); }
    void onFlightPlanCommand(const unsigned char*) override {}
    void onRadioNavCommand(const unsigned char*) override {}

    Strings calls;
    TerrainLink* projectedOn = nullptr;
    double julian = -1;
};

// A terrain that tells the same journal of its layer updates.
struct LayerCountingTerrain : envtest::TestTerrain {
    // Holds a reference to the journal of another object, which must outlive this terrain; the
    // test therefore declares the navigation double first.
    explicit LayerCountingTerrain(Strings& into) : calls(into) {}
    void updateLayers(int code) override { calls.push_back("layers " + std::to_string(code)); }
    Strings& calls;
};

// Reads four bytes in the machine's own byte order. The copy avoids an unaligned access; the
// caller checks that at + 4 lies within the payload.
int32_t word(const std::vector<uint8_t>& p, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, p.data() + at, sizeof v);
    return v;
}

}  // namespace

TEST(NavigationRuntime, StartUpdatesTheLayersProjectsAndMovesOrbitsToTheStartDateOutsideBatchMode)
{
    World w;
    NavigationDouble nav;
    LayerCountingTerrain ground(nav.calls);
    w.scenario.terrain.bind(&ground);
    w.scenario.navigation.bind(&nav);
    ScnDate& date = w.def.scn.date;
    date.useDate = 1;
    date.year = 2024;
    date.month = 3;
    date.day = 1;
    // Taken from the definition before the run, as the day the orbits are expected to be moved to.
    const double startDay = w.def.scn.startTime(nullptr);
    w.scenario.activate(nullptr, nullptr);
    w.scenario.start();
    // The order matters here: the layers are updated before the navigation data is projected on
    // the ground, and the orbits come last.
    EXPECT_EQ(nav.calls, (Strings{"layers 1116", "project", "orbits"}));
    EXPECT_EQ(nav.projectedOn, &ground);
    EXPECT_DOUBLE_EQ(nav.julian, startDay);
    w.scenario.stop();

    // A batch of runs draws nothing and tracks no orbit.
    nav.calls.clear();
    w.ctl.batchMode = 1;
    w.scenario.start();
    EXPECT_TRUE(nav.calls.empty());
    w.scenario.stop();
    // The ground is destroyed before the World, so the scenario lets go of it first.
    w.scenario.terrain.bind(nullptr);
}

TEST(NavigationRuntime, LayerOperationsTellTheGuiFirstThenActOnTheData)
{
    World w;
    NavigationDouble nav;
    ScnRNav& rnav = w.scenario.navigation;
    rnav.cleanLayer();  // unbound: only the message
    rnav.bind(&nav);
    rnav.cleanLayer();
    rnav.loadLayer("maps/north.rnav");
    rnav.attachView();  // the program installed no default view
    GlWindowView map("map");
    runContext().defaultView = &map;
    rnav.attachView();
    runContext().defaultView = nullptr;
    EXPECT_EQ(nav.calls, (Strings{"clear", "file maps/north.rnav", "no view", "view"}));

    // Five calls that reach a layer or a view leave three messages: both cleanLayer calls and
    // loadLayer post one, attachView posts none. The journal holds a single "clear" because the
    // first cleanLayer had no section to act on.
    ASSERT_EQ(w.ctl.sims.size(), 3u);
    struct Row {
        const char* name;
        int action;
        const char* path;
    } rows[] = {{"_CleanLayer", 17, ""}, {"_CleanLayer", 17, ""}, {"_LoadLayer", 18, "maps/north.rnav"}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& s = w.ctl.sims[i];
        EXPECT_EQ(s.name, rows[i].name) << i;
        // The size is asserted before the fixed offsets 0, 4 and 88 are read, so a shorter payload
        // ends the test instead of being read past its end.
        ASSERT_EQ(s.payload.size(), 264u);
        EXPECT_EQ(word(s.payload, 0), 115) << i;
        EXPECT_EQ(word(s.payload, 4), rows[i].action) << i;
        EXPECT_STREQ(reinterpret_cast<const char*>(s.payload.data() + 88), rows[i].path) << i;
    }

    // A path longer than the payload is cut inside it, NUL kept.
    const std::string longPath(400, 'p');
    rnav.loadLayer(longPath.c_str());
    const auto& last = w.ctl.sims.back().payload;
    // 264 bytes less the 88 before the path leave 176, so 175 of the 400 characters and the NUL
    // fit.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(last.data() + 88)), 264u - 88u - 1u);
}
