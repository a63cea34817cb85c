// The SDK's start, frame hooks and end on the recording SDK: call order, the defaults
// handed over, the two start-up failures, the refresh inside the RTC step and the exit.

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osg/Switch>
#include <osgViewer/Viewer>

#include "CharacterTestSupport.h"
#include "DiguyCallbacks.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"
#include "diguy/diguyOsg.h"

using namespace charactertest;

namespace {

using Calls = std::vector<std::string>;

// The scenario pointer is program-wide and outlives the fixture, so TearDown nulls it. Left set,
// it would break the next test's checks that start from "no scenario".
class StartOnRecordingSdk : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.viewer = new osgViewer::Viewer;
        scene.terrainGroup = new osg::Switch;
    }
    void TearDown() override { theDiguyScenario() = nullptr; }
    RecordingSdk sdk;
    rtOsg scene;
};

TEST_F(StartOnRecordingSdk, StartsInItsOrder)
{
    ASSERT_EQ(initCharacterSdk(scene), 1);
    EXPECT_EQ(
        sdk.calls,
        (Calls{"bdi_log_file_enable(3, diguy_log.txt, 1)", "bdi_log_stdout_enable(3)", "diguy_osg_set_viewer(ptr)",
               "diguy_graphics_set_link_create_func(ptr)", "diguy_graphics_set_shape_create_func(ptr)",
               "diguy_graphics_set_mesh_create_func(ptr)", "diguy_graphics_set_state_create_func(ptr)",
               "diguy_graphics_set_material_create_func(ptr)", "diguy_graphics_set_texture_create_func(ptr)",
               "diguy_graphics_set_shader_program_create_func(ptr)",
               "diguy_graphics_set_shader_instance_create_func(ptr)", "diguy_graphics_get_osg_defaults",
               "diguy_graphics_initialize(1, 0, 2, 1024)", "diguy_create_scenario",
               "diguy_osg_attach_scenario(ptr, ptr)", "set_automatic_graphics_lod_switching(1)",
               "set_character_culling_distance(-1)"}));
    // The second 32-bit field of the record, whatever its name, went over as 0; the rest as fetched.
    std::int32_t fields[4];
    // The record is read as four raw 32-bit integers, so the check rests on the layout and not on
    // member names. They match the arguments in the logged call: 1, 0, 2, 1024.
    std::memcpy(fields, &sdk.initialized, sizeof fields);
    const diguyGraphicsDefaults fetched;
    std::int32_t expected[4];
    std::memcpy(expected, &fetched, sizeof expected);
    expected[1] = 0;
    EXPECT_EQ(std::vector<std::int32_t>(fields, fields + 4), std::vector<std::int32_t>(expected, expected + 4));
    EXPECT_EQ(theDiguyScenario(), sdk.scenario);
    EXPECT_EQ(sdk.viewer, scene.viewer.get());
    EXPECT_EQ(sdk.attachParent, scene.terrainGroup.get());
    // The factories handed over are the scene-graph layer's.
    EXPECT_EQ(sdk.factories[0], reinterpret_cast<void (*)()>(&diguy_osg_link_create));
    // Indexes 0 and 7 are the first and last of the eight factories in the order of the calls
    // above. The cast gives their differing function types one common type for comparing.
    EXPECT_EQ(sdk.factories[7], reinterpret_cast<void (*)()>(&diguy_osg_shader_instance_create));
}

TEST_F(StartOnRecordingSdk, FailuresAreLoggedAtLevelTwo)
{
    // Each row makes one start-up stage fail and names the last two calls expected. A result of 1
    // from initialise is a failure, so the scenario is not attempted; with 0 the start goes on and
    // the refused scenario ends it.
    struct Row {
        const char* name;
        int initializeResult;
        bool scenarioRefused;
        std::string lastCalls[2];
    } rows[] = {
        {"initialise fails",
         1,
         false,
         {"diguy_graphics_initialize(1, 0, 2, 1024)", "bdi_log_printf(2, DI-Guy failed to initialize.\n)"}},
        {"no scenario", 0, true, {"diguy_create_scenario", "bdi_log_printf(2, DI-Guy failed to create a scenario.\n)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both rows share one recorder, so the calls of the row before must go first.
        sdk.calls.clear();
        sdk.initializeResult = r.initializeResult;
        sdk.scenarioRefused = r.scenarioRefused;
        EXPECT_EQ(initCharacterSdk(scene), 0);
        // Stops the test before size() - 2 could wrap around on a list that is too short.
        ASSERT_GE(sdk.calls.size(), 2u);
        EXPECT_EQ(sdk.calls[sdk.calls.size() - 2], r.lastCalls[0]);
        EXPECT_EQ(sdk.calls.back(), r.lastCalls[1]);
        EXPECT_EQ(theDiguyScenario(), nullptr);
    }
}

// The loop's steps, recorded in the SDK's record between its calls.
class RecordedSteps : public DiguyFrameSteps {
public:
    explicit RecordedSteps(RecordingSdk& sdk) : sdk_(sdk) {}
    void clear() override { sdk_.record("clear"); }
    void draw() override { sdk_.record("frame"); }
    void swap() override { sdk_.record("swap"); }
    void tick() override { sdk_.record("tick"); }
    void pad() override { sdk_.record("pad"); }
    void eyeStep() override { sdk_.record("eye"); }
    // Named apart from draw's "frame", so that the list tells the two steps from each other.
    void frame() override { sdk_.record("frame(pass)"); }
    // A fixed 0.04 s, which must come back as the argument of the recorded "update(0.04)".
    float passTime() override { return 0.04f; }
    void redisplay() override { sdk_.record("redisplay"); }

private:
    RecordingSdk& sdk_;
};

TEST_F(StartOnRecordingSdk, DisplayWrapsTheFrameAndIdleUpdatesAfterIt)
{
    RecordedSteps steps(sdk);
    // No scenario exists yet, so these two passes must record the loop's own steps and no SDK
    // call. This half has to run before initCharacterSdk sets the scenario.
    diguyDisplayPass(steps);
    diguyIdlePass(steps);
    EXPECT_EQ(sdk.calls, (Calls{"clear", "frame", "swap", "tick", "pad", "eye", "frame(pass)", "redisplay"}));

    ASSERT_EQ(initCharacterSdk(scene), 1);
    // Drops the start-up calls, so the list compared below holds the two passes alone.
    sdk.calls.clear();
    diguyDisplayPass(steps);
    diguyIdlePass(steps);
    // The reset comes directly before the draw and the save directly after it, ahead of the swap.
    // The update follows the frame pass and precedes the redisplay request.
    EXPECT_EQ(sdk.calls, (Calls{"clear", "pre_draw_cull_state_reset", "frame", "post_draw_cull_state_save", "swap",
                                "tick", "pad", "eye", "frame(pass)", "update(0.04)", "redisplay"}));
}

// Time stands still unless a test changes now. At a frequency of 1,000,000 the counter is in
// microseconds, so adding 600000 means 0.6 s; sleeping and exiting do nothing.
class FakeClock : public rtClock {
public:
    std::int64_t now = 1000000;
    bool frequency(std::int64_t& f) override
    {
        f = 1000000;
        return true;
    }
    std::int64_t counter() override { return now; }
    void sleepMs(std::uint32_t) override {}
    void exitProgram(int) override {}
};

// Keeps each polled link with its elapsed time in order of arrival, so a test can check sequence
// and step time together.
class Probe : public rtStepProbe {
public:
    std::vector<std::pair<Link, float>> polls;
    void polled(Link link, float elapsed) override { polls.emplace_back(link, elapsed); }
};

TEST(CharacterStep, RefreshComesBetweenTheDataLinkAndTheEntitiesWithTheStepTime)
{
    RecordingSdk sdk;
    // The scenario is put in place by hand, since this test does not go through initCharacterSdk.
    theDiguyScenario() = sdk.createScenario();
    luDatabase database;
    database.maxFrequency = 1;
    FakeClock clock;
    Probe probe;
    rtApp app;
    app.setClock(&clock);
    app.setProbe(&probe);
    app.setCharacters(std::make_unique<rtCharacterMgr>(&app.entities));
    app.init(&database);
    ::testing::internal::CaptureStdout();
    app.start();
    // Hands the message straight to the manager, so the character exists without a socket. The
    // cast is needed because the app holds the manager by its base type.
    static_cast<rtCharacterMgr&>(*app.characters).onMessage(LanCharacterMsg(textMsg(7, 1, "soldier")));
    // Forgets the calls made by the creation, leaving those of the two ticks.
    sdk.calls.clear();
    app.tick();
    clock.now += 600000;  // 0.6 s: one step, and enough for a copy-back
    app.tick();
    ::testing::internal::GetCapturedStdout();
    const rtStepProbe::Link order[] = {rtStepProbe::kDis, rtStepProbe::kCommand, rtStepProbe::kData,
                                       rtStepProbe::kCharacters, rtStepProbe::kEntities};
    // Five polls over both ticks mean that just one step ran. The assertion also guards the
    // indexing below.
    ASSERT_EQ(probe.polls.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(probe.polls[std::size_t(i)].first, order[i]) << i;
    // Index 3 is the characters' link, which must get the whole 0.6 s moved on the clock.
    EXPECT_FLOAT_EQ(probe.polls[3].second, 0.6f);
    // The copy-back reads place, orientation and speed once each and calls nothing else in the
    // SDK.
    EXPECT_EQ(sdk.calls, (Calls{"get_position_double", "get_orientation", "get_speed"}));
    // There is no fixture here to reset the program-wide pointer.
    theDiguyScenario() = nullptr;
}

// Exit: the closing line is in the log before the scenario goes, then the SDK ends.
RecordingSdk* exitSdk = nullptr;
std::string exitLogPath;
// Runs as the exit hook in the child process of the test below. It writes to stderr because that
// is the stream EXPECT_EXIT matches.
void checkAtExit()
{
    // Reading through a second stream shows only what has already reached the file, so the closing
    // line must be written out before the hook runs.
    std::ifstream in(exitLogPath);
    std::stringstream log;
    log << in.rdbuf();
    fprintf(stderr, "log before the SDK ends: [%s]\n", log.str().c_str());
    shutdownCharacterSdk();
    // The list was cleared after the scenario was created, so it now holds the shutdown calls
    // alone.
    for (const std::string& call : exitSdk->calls)
        fprintf(stderr, "%s\n", call.c_str());
}

// The body runs in a child process, so the globals it sets do not change in the parent. The local
// recorder is still alive when the hook uses it, as the hook runs inside exitViewer.
TEST(CharacterExit, ClosingLineThenScenarioThenDeinitialise)
{
    EXPECT_EXIT(
        {
            RecordingSdk sdk;
            exitSdk = &sdk;
            theDiguyScenario() = sdk.createScenario();
            sdk.calls.clear();
            exitLogPath = ::testing::TempDir() + "diguy_exit_" + std::to_string(getpid()) + ".txt";
            theLog() = fopen(exitLogPath.c_str(), "w");
            theApp().exitHook = checkAtExit;
            exitViewer();
        },
        ::testing::ExitedWithCode(0),
        "log before the SDK ends: \\[Closing down...\n\\]\ndiguy_destroy_scenario\\(ptr\\)\ndiguy_deinitialize\n");
}

}  // namespace
