/*
 * Runs RunPreparation against a host that records what it is asked to do and a database of two
 * scenarios, Alpha and Beta. The host's name field is the choice made in the GUI: a test sets it,
 * calls reset, and then looks at the current scenario, the recorded calls or the controller's
 * slots. The host merely records the selection callback, so a test that goes on to a further run
 * calls select in between to make the controller follow. The run context is global, so two
 * Prepared objects must not be alive at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/Database.h"
#include "environment/EnvironmentSections.h"
#include "os/tests/TestFiles.h"
#include "rtc/RunPreparation.h"
#include "simobjects/tests/EntityDoubles.h"

namespace {

struct FakeHost : RunPreparation::Host {
    // Also clears the global simulation time: the test that sets it to 42 relies on this to find
    // it at 0 after the reset.
    void zeroTiming() override
    {
        calls.push_back("zero");
        runContext().simTime = 0;
    }
    void releaseFocus() override { calls.push_back("unfocus"); }
    void setFocusRequest(int r) override { calls.push_back("focus " + std::to_string(r)); }
    void writeCyclesLastSecond() override {}
    int inBatchMode() override { return batch; }
    void attachMonitor() override { calls.push_back("monitor"); }
    void attachInterface() override { calls.push_back("interface"); }
    void userNotify(int code) override { calls.push_back("user " + std::to_string(code)); }
    void setDefaultRate() override {}
    // A longer name is cut to 79 characters, which with the terminator fill the 80-byte buffer.
    void scenarioName(char out[80]) override { std::snprintf(out, 80, "%s", name.c_str()); }
    void setScenarioName(const char* n) override { name = n; }
    // The cast is right only for a callback that passes a scenario; the tests expect _SelectScn
    // and no other.
    void eventCallback(const char* n, void* o) override
    {
        callbacks.push_back(n);
        selected = static_cast<Ov_Scenario*>(o);
    }
    void logLine(const char* text, int) override { log += text; }
    int noPacingAutoStart() override { return 0; }
    void requestStart() override {}
    void resetChannels() override { calls.push_back("channels"); }
    void clearNeedsReset() override {}
    void selectedScenario(Ov_Scenario*) override {}
    std::vector<std::string> calls, callbacks;
    std::string name, log;
    int batch = 0;
    Ov_Scenario* selected = nullptr;
};

// The ids follow from the scenario's: for 29 the entities are 2901, 2902 and 2903 and the tank is
// 2950. The tank goes into the catalogue and not into the entity list, yet it gets a controller
// slot too, ahead of the entities.
ScnRep* addScenario(Database& db, const char* name, int id, int entities)
{
    auto* s = new ScnRep(&db);
    s->setName(name);
    s->id = id;
    for (int i = 0; i < entities; ++i) {
        auto* e = new EntRep(s, 14, std::string("E").append(std::to_string(i + 1)).c_str());
        e->id = id * 100 + i + 1;
        e->place().setActive(i != 2);  // the third is switched off
        s->entities.add(e);
    }
    auto* tank = new EntRep(s, 14, "Tank");
    tank->id = id * 100 + 50;
    auto* catalogue = new KArray<EntRep>;
    catalogue->add(tank);
    s->useCatalog(catalogue);
    s->scenarioPlayer = std::make_unique<EntRep>(s, 60, "Player");
    s->scenarioPlayer->id = 1000;
    db.scenarios.add(s);
    return s;
}

// Ids and names match the two scenarios that Prepared adds to the database.
const ScenarioClass kClasses[] = {{1, 29, "Alpha"}, {1, 30, "Beta"}, {0, 0, ""}};

struct Prepared {
    Prepared()
    {
        resetRunContext();
        runContext().controller = &ctl;
        addScenario(db, "Alpha", 29, 3);
        addScenario(db, "Beta", 30, 1);
        prep.database = &db;
        prep.classes = kClasses;
        prep.newScenario = [](int id) -> Ov_Scenario* { return new TestScenario(id); };
    }
    // The current scenario is deactivated while the list of scenarios still exists. The global
    // controller pointer is cleared because ctl ends with this object and the pointer would
    // outlive it.
    ~Prepared()
    {
        if (prep.current)
            prep.current->deactivate(2);
        delete prep.scenarios;
        prep.scenarios = nullptr;
        runContext().controller = nullptr;
    }
    void select()
    {
        if (prep.current)
            ctl.currentScenario = prep.current;
    }
    FakeController ctl;
    Database db;
    FakeHost host;
    RunPreparation prep;
};

}  // namespace

TEST(RunPreparation, FirstRunSelectsActivatesAndAnnounces)
{
    Prepared p;
    p.host.name = "Alpha";
    p.prep.reset(p.host, nullptr);
    ASSERT_NE(p.prep.current, nullptr);
    EXPECT_EQ(p.host.log, "Running scenario: Alpha\n");
    EXPECT_EQ(p.host.callbacks, (std::vector<std::string>{"_SelectScn"}));
    EXPECT_EQ(p.host.selected, p.prep.current);
    EXPECT_STREQ(p.prep.startEvent->name, "INIT");
    EXPECT_EQ(p.prep.scenarios->count, 2);
    // The tank comes first, then the entities in the order of the database. The third keeps its
    // slot although it is switched off; only its active flag is 0.
    struct Row {
        int slot, id, active;
    } rows[] = {{0, 2950, 1}, {1, 2901, 1}, {2, 2902, 1}, {3, 2903, 0}};
    for (auto r : rows) {
        EXPECT_EQ(p.ctl.slot(r.slot).id(), r.id) << r.slot;
        EXPECT_EQ(p.ctl.slot(r.slot).spareByte2(), 0) << r.slot;
        EXPECT_EQ(p.ctl.slot(r.slot).active(), r.active) << r.slot;
    }
    EXPECT_EQ(p.host.calls.back(), "channels");
}

TEST(RunPreparation, LaterRunsSwitchToTheScenarioTheGuiNames)
{
    struct Row {
        const char* label;
        const char* written;
        const char* want;
    } rows[] = {{"another scenario", "Beta", "Beta"}, {"unknown name", "Zed", "Alpha"}};
    for (auto& r : rows) {
        // Each row needs three runs. For Beta the names go Beta, Alpha, Beta; for Zed they go
        // Beta, Beta, Zed, where the unknown name falls back to Alpha. Either way the last reset
        // has to leave the scenario that was current before it.
        Prepared p;
        p.host.name = "Beta";
        p.prep.reset(p.host, nullptr);
        p.select();
        // Start from Beta for the unknown-name row so that a switch happens.
        p.host.name = std::strcmp(r.written, "Beta") == 0 ? "Alpha" : "Beta";
        p.prep.reset(p.host, nullptr);
        p.select();
        Ov_Scenario* before = p.prep.current;
        p.host.callbacks.clear();
        p.host.name = r.written;
        runContext().simTime = 42;
        p.prep.reset(p.host, p.prep.startEvent);
        ASSERT_NE(p.prep.current, nullptr) << r.label;
        EXPECT_STREQ(p.prep.current->name(), r.want) << r.label;
        // The old scenario can still be read here: a switch deactivates it but does not delete it
        // at once.
        EXPECT_EQ(before->disabled, 1) << r.label << ": the old scenario is deactivated";
        EXPECT_EQ(p.host.callbacks, (std::vector<std::string>{"_SelectScn"})) << r.label;
        EXPECT_EQ(runContext().simTime, 0) << r.label;
        EXPECT_EQ(p.prep.current->startPending, 1) << r.label;
    }
}

TEST(RunPreparation, UnknownNameAtTheFirstRunFallsBackToTheFirstScenario)
{
    Prepared p;
    p.host.name = "Nowhere";
    p.prep.reset(p.host, nullptr);
    // The name that is really used is written back to the host, so that the GUI's choice and the
    // run agree.
    EXPECT_EQ(p.host.name, "Alpha");
    ASSERT_NE(p.prep.current, nullptr);
    EXPECT_STREQ(p.prep.current->name(), "Alpha");
}

TEST(RunPreparation, BatchModeKeepsTheMonitorDetachedBetweenRuns)
{
    Prepared p;
    p.host.name = "Alpha";
    p.prep.reset(p.host, nullptr);
    p.select();
    // Drops the calls of the first run, which was not in batch mode, so the counts below cover the
    // second run alone.
    p.host.calls.clear();
    p.host.batch = 1;
    p.prep.reset(p.host, nullptr);
    EXPECT_EQ(std::count(p.host.calls.begin(), p.host.calls.end(), "monitor"), 0);
    EXPECT_EQ(std::count(p.host.calls.begin(), p.host.calls.end(), "interface"), 1);
}

TEST(RunPreparation, TheFirstRunCachesTheRoadAltitudesAndLaterRunsReadThem)
{
    orvtest::TempDir dir;
    const std::string cache = dir.file("world.alts");
    // A one-strip road of 2 m; without terrain the samples follow its end points.
    auto withRoad = [&](Prepared& p) {
        ScnRep* alpha = p.db.scenarios.items[0];
        alpha->roads = std::make_unique<RoadSection>();
        RoadMgr& m = *scenarioRoads(alpha);
        auto* a = new RoadPoint(&m, 0, 0);
        auto* b = new RoadPoint(&m, 2, 0);
        // With both ends at height 10 a computed altitude is 10 along the whole strip, so a 42 can
        // come only from the file.
        a->position.z = b->position.z = 10;
        RoadRep* road = m.createRoad("Lane");
        auto* s = new RoadStrip(road);
        s->setEnds(a, b);
        road->strips.add(s);
        m.altitudeMode = 2;
        m.relink();
        // The cache lies beside the database source: world.rt leads to world.alts.
        std::snprintf(p.db.sourcePath, sizeof p.db.sourcePath, "%s", dir.file("world.rt").c_str());
        p.host.name = "Alpha";
        return road;
    };
    auto samples = [](const RoadRep* road) {
        const RoadStrip* s = road->routeStrips.items[0];
        return std::vector<float>(s->altitudes.get(), s->altitudes.get() + s->altitudeCount);
    };
    {
        // The inner scope ends this object before the next one is made, as both hook their
        // controller into the global run context.
        Prepared p;
        const RoadRep* road = withRoad(p);
        p.prep.reset(p.host, nullptr);
        EXPECT_EQ(samples(road), std::vector<float>(3, 10.0f));
        EXPECT_EQ(orvtest::readFile(cache).substr(0, 10), "1\n1\tLane\n3");
    }
    // A later run reads what the file holds.
    const std::string file = orvtest::readFile(cache);
    // Keeps the head of the file up to the first sample and puts three other values in place of
    // the three computed ones.
    orvtest::writeFile(cache, file.substr(0, file.find("10.000000")) + "42\n42\n42\n");
    Prepared p;
    const RoadRep* road = withRoad(p);
    p.prep.reset(p.host, nullptr);
    EXPECT_EQ(samples(road), std::vector<float>(3, 42.0f));
}
