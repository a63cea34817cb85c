// The terrain runtime of the controller's scenario: its layer messages reach the "sim"
// ring as the GUI reads them, and the scenario's terrain is the definition's.
#include "rtc/tests/ControllerFixture.h"
#include "dbmodel/ScnRep.h"
#include "rtc/ShmField.h"
#include "simobjects/Ov_Scenario.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Has the running scenario's terrain clean its map and load a map and an elevation file, then
// checks the messages this leaves on the "sim" ring. The records are popped in the order they were
// posted and the layer messages among them become plain structs, so their place in the list
// follows the order of the calls.
struct LayerRecord {
    std::string name, target;
    int32_t code, action;
    std::string path;
};

std::vector<LayerRecord> layerRecords(Ov_RTC& r)
{
    std::vector<LayerRecord> out;
    for (const unsigned char* rec; (rec = r.simEvents.pop());) {
        const std::string name(reinterpret_cast<const char*>(rec + RtEvents::kName));
        // Other messages are dropped for good, since popping has already consumed them.
        if (name != "_CleanLayer" && name != "_LoadLayer")
            continue;
        const unsigned char* p = rec + RtEvents::kPayload;
        LayerRecord l{name, reinterpret_cast<const char*>(rec + RtEvents::kTarget), shm::load<int32_t>(p, 0),
                      shm::load<int32_t>(p, 4), ""};
        // Only a load carries a path, at byte 88 of the payload; for a clean it stays empty.
        if (name == "_LoadLayer")
            l.path.assign(reinterpret_cast<const char*>(p + 88));
        out.push_back(l);
    }
    return out;
}

}  // namespace

TEST_F(ControllerTest, TerrainLayerMessagesReachTheSimRing)
{
    Ov_RTC& r = startedInSteps();
    Ov_Scenario* s = r.currentScenario;
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->definition, nullptr);
    ASSERT_NE(s->definition->terrain, nullptr);
    EXPECT_EQ(s->terrain.terrainRecord(), s->definition->terrain);
    // Removes what the start posted, so that the first record found is this test's clean.
    while (r.simEvents.pop()) {
    }
    s->terrain.cleanMap();
    s->terrain.loadMap("/data/maps/missing.png");
    s->terrain.loadElevation("/data/elev/missing.dt0");
    const std::vector<LayerRecord> got = layerRecords(r);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "_CleanLayer");
    EXPECT_EQ(got[0].target, "Raster");
    EXPECT_EQ(got[0].code, 45);
    EXPECT_EQ(got[0].action, 17);
    EXPECT_EQ(got[1].name, "_LoadLayer");
    EXPECT_EQ(got[1].target, "Raster");
    EXPECT_EQ(got[1].code, 45);
    EXPECT_EQ(got[1].action, 17) << "the raster load keeps the clean's code";
    EXPECT_EQ(got[1].path, "/data/maps/missing.png");
    // The elevation load names no target and has its own pair of codes, 50 and 18, where the
    // raster messages have 45 and 17.
    EXPECT_EQ(got[2].target, "");
    EXPECT_EQ(got[2].code, 50);
    EXPECT_EQ(got[2].action, 18);
    EXPECT_EQ(got[2].path, "/data/elev/missing.dt0");
}
