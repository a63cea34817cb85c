// The scenario's feature runtime over its definition's feature section: the managers it
// adds at activation, the run's start and stop, the GUI's feature commands, the finds
// the plan points and the database's code make.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/ScnRep.h"
#include "features/FeatureSection.h"
#include "features/LocPoint.h"
#include "features/MapFeatureMgrs.h"
#include "foundation/IdCounter.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/GuiPayload.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

using namespace ftest;

namespace {

struct MessageController : ControllerLink {
    void postMessage(const char* title, const char* text) override
    {
        messages.push_back(std::string(title) + ": " + text);
    }
    void postSim(const char*, const void*, int) override {}
    std::vector<std::string> messages;
};

struct PointRoutine : Ov_PlanPoint {
    PointRoutine() : Ov_PlanPoint(5) {}
    int isDone(int) override { return kRoutineRunning; }
    void setUserData(UsrInterface*) override {}
    void resetDefaults() override {}
};

// A scenario whose definition holds a real point manager; the test hooks add the others.
class ScenarioFeatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        before_ = idSetCounter(&db.idCounter);
        runContext().controller = &controller;
        definition = new ScnRep(&db);
        definition->setName("One");
        db.addScenario(definition);
        set().addManager(newMapFeatureMgr("Points"));
        scenario.definition = definition;
        scenario.features.bind(definition->features.get());
    }
    void TearDown() override
    {
        runContext().controller = nullptr;
        idSetCounter(before_);
    }
    FeatureSet& set() { return static_cast<FeatureSection*>(definition->features.get())->set; }
    std::vector<std::string> managerNames()
    {
        std::vector<std::string> out;
        for (int i = 0; i < set().managers->count; ++i)
            out.push_back(set().managers->items[i]->name);
        return out;
    }
    // A feature command's payload: kind at 4, name at 20, the point's position at 228.
    static std::vector<uint8_t> payload(int kind, const char* name, float x, float y)
    {
        FeatureMessage m;
        m.featureKind = kind;
        m.code = FeatureMessage::Changed;
        m.setName(name);
        m.x = x;
        m.y = y;
        std::uint8_t bytes[FeatureMessage::kSize];
        m.encode(bytes);
        return {bytes, bytes + sizeof bytes};
    }
    void command(GuiCommandTargets::Feature c, int kind, const char* name, float x = 0, float y = 0)
    {
        const std::vector<uint8_t> bytes = payload(kind, name, x, y);
        GuiCommandTargets().feature(scenario, c, kind, name, GuiPayload(bytes.data()));
    }
    LocPoint* point(const char* name)
    {
        return dynamic_cast<LocPoint*>(scenario.features.findFeature(FT_LocPoint, name));
    }

    TestHooks hooks;
    MessageController controller;
    Database db;
    ScnRep* definition = nullptr;
    Ov_Scenario scenario{3};
    int* before_ = nullptr;
};

}  // namespace

TEST_F(ScenarioFeatures, ActivationAddsTheMissingStandardManagersOnce)
{
    scenario.features.activate(nullptr, &scenario);
    const std::vector<std::string> all{"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"};
    EXPECT_EQ(managerNames(), all);
    scenario.features.activate(nullptr, &scenario);
    EXPECT_EQ(managerNames(), all);
}

TEST_F(ScenarioFeatures, GuiCommandsMakeUpdateSelectAndDeleteFeatures)
{
    scenario.features.activate(nullptr, &scenario);
    scenario.features.start();
    EXPECT_EQ(set().findManager(FT_LocPoint)->running, 1);

    // An update of a name the manager lacks makes the feature, current, from the payload.
    command(GuiCommandTargets::kUpdate, FT_LocPoint, "Mast", 100, 200);
    LocPoint* mast = point("Mast");
    ASSERT_NE(mast, nullptr);
    EXPECT_EQ(scenario.features.currentFeature(), mast);
    EXPECT_EQ(mast->position.x, 100.0);
    EXPECT_EQ(mast->position.y, 200.0);

    // A second update moves the same feature.
    command(GuiCommandTargets::kUpdate, FT_LocPoint, "Mast", 5, 6);
    EXPECT_EQ(set().findManager(FT_LocPoint)->features.count, 1);
    EXPECT_EQ(mast->position.x, 5.0);
    command(GuiCommandTargets::kRemove, FT_LocPoint, "Mast", 7, 8);
    EXPECT_EQ(mast->position.x, 7.0);

    // Remove and select of an unknown name make nothing and keep the current feature.
    command(GuiCommandTargets::kRemove, FT_LocPoint, "Ghost");
    command(GuiCommandTargets::kSelect, FT_LocPoint, "Ghost");
    EXPECT_EQ(point("Ghost"), nullptr);
    EXPECT_EQ(scenario.features.currentFeature(), mast);

    Root* other = scenario.features.newFeature(FT_LocPoint, "Buoy");
    EXPECT_EQ(scenario.features.currentFeature(), other);
    command(GuiCommandTargets::kSelect, FT_LocPoint, "Mast");
    EXPECT_EQ(scenario.features.currentFeature(), mast);
    EXPECT_EQ(scenario.features.findByName("Buoy"), other);
    EXPECT_EQ(scenario.features.findById(mast->id), mast);
    ASSERT_NE(scenario.features.featureList(FT_LocPoint), nullptr);
    EXPECT_EQ(scenario.features.featureList(FT_LocPoint)->count, 2);

    command(GuiCommandTargets::kDelete, FT_LocPoint, "Mast");
    EXPECT_EQ(point("Mast"), nullptr);
    EXPECT_EQ(scenario.features.currentFeature(), nullptr);

    // Features made during the run are temporary: the stop takes them away.
    scenario.features.stop();
    EXPECT_EQ(set().findManager(FT_LocPoint)->running, 0);
    EXPECT_EQ(point("Buoy"), nullptr);
    EXPECT_TRUE(controller.messages.empty());
}

TEST_F(ScenarioFeatures, AnUnknownKindAnswersNoneAndReportsOncePerRun)
{
    scenario.features.activate(nullptr, &scenario);
    const int unknown = 999;
    EXPECT_EQ(scenario.features.newFeature(unknown, "X"), nullptr);
    command(GuiCommandTargets::kUpdate, unknown, "Y");
    EXPECT_EQ(scenario.features.findFeature(unknown, "X"), nullptr);
    EXPECT_EQ(scenario.features.featureList(unknown), nullptr);
    scenario.features.removeFeature(unknown, "X");
    scenario.features.removeAllOfKind(unknown);
    const std::string error = "Feature Error: Feature Manager Unknown.\nUncheck DbOptions::CodeGen::FeatureOptimize";
    EXPECT_EQ(controller.messages, std::vector<std::string>{error});

    // The next run reports it again.
    scenario.features.activate(nullptr, &scenario);
    scenario.features.newFeature(unknown, "X");
    EXPECT_EQ(controller.messages.size(), 2u);

    // An unbound runtime answers none and reports nothing more.
    ScnFeatures unbound;
    EXPECT_EQ(unbound.findByName("X"), nullptr);
    EXPECT_EQ(unbound.getFeature(FT_LocPoint, 1), nullptr);
    unbound.start();
    unbound.stop();
}

TEST_F(ScenarioFeatures, APlanPointFindsItsFeatureByKindAndId)
{
    scenario.features.activate(nullptr, &scenario);
    scenario.features.newFeature(FT_LocPoint, "Start");
    Root* goal = scenario.features.newFeature(FT_LocPoint, "Goal");
    scenario.features.newFeature(FT_Path, "Road");

    PlanPoint target("P1");
    target.featureManager = FT_LocPoint;
    target.featureId = goal->id;
    PointRoutine routine;
    routine.scenario = &scenario;
    routine.definition = &target;
    routine.relink();
    EXPECT_EQ(routine.feature, goal);

    // A kind the set has no manager of falls back on the search over all managers.
    EXPECT_EQ(scenario.features.getFeature(12345, goal->id), nullptr);
    target.featureId = 77;
    routine.relink();
    EXPECT_EQ(routine.feature, nullptr);

    scenario.features.removeAllOfKind(FT_Path);
    EXPECT_EQ(scenario.features.findByName("Road"), nullptr);
    scenario.features.removeAll();
    EXPECT_EQ(scenario.features.findByName("Goal"), nullptr);
}
