// The database's class tables and factories: every class code the hooks make, the
// codes they refuse, and the folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "Entity.h"
#include "Hooks.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "Skt_Entity_Msg.h"
#include "dbmodel/UsrInterface.h"
#include "luEntProxy.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/WingDyn.h"

namespace {

// Each part is asked of its own model rather than of the factory functions, so a wrong row in the
// model table fails here too.
TEST(FlightHooks, ModelsMakeTheirPartsAndNothingElse)
{
    struct Row {
        int model;
        int part;  // 0: the model has no part
        bool component;
        const char* name;
    };
    const Row rows[] = {{kDynamicModel, kLinearDyn, true, "LinearDyn"}, {kDynamicModel, kWingDyn, true, "WingDyn"},
                        {kOthersModel, kLanProxy, true, "luEntProxy"},  {kStateModel, kExport, true, "Export"},
                        {kStateModel, kPtfStatus, false, "PtfStatus"},  {kSensorsModel, 0, true, "Sensors_Mdl"},
                        {kWeaponsModel, 0, true, "Weapons_Mdl"}};
    for (const Row& r : rows) {
        std::unique_ptr<Ov_Model> m(newModel(r.model));
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->id, r.model) << r.name;
        // The two models without parts are only checked for their own code.
        if (!r.part)
            continue;
        if (r.component) {
            std::unique_ptr<Ov_Component> c(m->newComponent(r.part));
            ASSERT_NE(c, nullptr) << r.name;
            EXPECT_EQ(c->id, r.part) << r.name;
        } else {
            // A status is no component, so it comes through the model's other factory.
            std::unique_ptr<Ov_DataModel> d(m->newDataModel(r.part));
            EXPECT_NE(d, nullptr) << r.name;
        }
        // A code far from the real ones has to be refused: for the linear motion model this asks
        // for 3169 instead of 2169. Rows for data models ask the component factory as well.
        EXPECT_EQ(m->newComponent(r.part + 1000), nullptr) << r.name;
    }
    // The wing model is the fixed-wing one, and this build's proxy takes "coords".
    EXPECT_NE(dynamic_cast<WingDyn*>(std::unique_ptr<Ov_Component>(
                                         std::unique_ptr<Ov_Model>(newModel(kDynamicModel))->newComponent(kWingDyn))
                                         .get()),
              nullptr);
    // The model is a temporary that is gone at the end of this statement, so the proxy checked
    // below has outlived the model that made it.
    std::unique_ptr<Ov_Component> proxy(std::unique_ptr<Ov_Model>(newModel(kOthersModel))->newComponent(kLanProxy));
    auto* p = dynamic_cast<luEntProxy*>(proxy.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hasCoords);
    EXPECT_EQ(newModel(46), nullptr);
    EXPECT_NE(std::unique_ptr<Ov_DataModel>(newDataModel(kPtfStatus)), nullptr);
    // The exporter belongs to the same state model but is a component, so the data model factory
    // must not know its code.
    EXPECT_EQ(newDataModel(kExport), nullptr);
}

TEST(FlightHooks, RoutinesSocketsGraphsAndNoLogic)
{
    // Declared first so that it outlives the routines and the chart, which are given its address.
    Entity e(1, kEntityType);
    for (auto [code, group] : {std::pair{kGoToRoutine, "GoTo"}, {kWaitRoutine, "Wait"}}) {
        std::unique_ptr<Ov_PlanPoint> r(newRoutine(code, &e));
        ASSERT_NE(r, nullptr) << code;
        EXPECT_EQ(r->id, code);
        // The interface below holds no groups, and what the routine prints on receiving it has to
        // name its group. That tells the two routines apart by the data they look for, so the
        // capture must start before the call.
        testing::internal::CaptureStdout();
        UsrInterface ui(nullptr, "Rt_ui");
        r->setUserData(&ui);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(group), std::string::npos) << code;
    }
    EXPECT_NE(dynamic_cast<GoTo_Rtn*>(std::unique_ptr<Ov_PlanPoint>(newRoutine(kGoToRoutine, &e)).get()), nullptr);
    // 2210 is the first code after the wait routine's 2209.
    EXPECT_EQ(newRoutine(2210, &e), nullptr);

    // Both sockets have to be made without a network, as null is passed for it.
    std::unique_ptr<Ov_Socket> msg(newSocket(nullptr, kEntityMsgSocket));
    EXPECT_NE(dynamic_cast<Skt_Entity_Msg*>(msg.get()), nullptr);
    std::unique_ptr<Ov_Socket> ctl(newSocket(nullptr, kIgControlSocket));
    EXPECT_NE(dynamic_cast<Skt_IG_Control*>(ctl.get()), nullptr);
    EXPECT_EQ(newSocket(nullptr, 74), nullptr);

    const ClassEntry* graphs = getGraphClasses();
    EXPECT_STREQ(graphs[0].name, "Sensors");
    EXPECT_EQ(graphs[0].code, 2194);
    EXPECT_EQ(graphs[1].code, 2196);
    EXPECT_EQ(graphs[2].code, 2199);
    // The end row is part of the check: a fourth graph class added to the table would fail here.
    EXPECT_EQ(graphs[3].valid, 0);
    Ov_Graph graph(2194);
    // The curves' codes fill the gaps between the graphs' codes, 2194, 2196 and 2199, so a mix-up
    // of the two kinds is easy.
    for (int code : {2195, 2197, 2198}) {
        std::unique_ptr<Ov_Curves> c(newCurves(&graph, code));
        EXPECT_NE(c, nullptr) << code;
    }
    // 2196 is a valid code, but of a graph and not of curves; the chart is refused 2199 below for
    // the same reason.
    EXPECT_EQ(newCurves(&graph, 2196), nullptr);
    std::unique_ptr<Ov_Chart> chart(newChart(&graph, &e, 2200));
    EXPECT_NE(chart, nullptr);
    EXPECT_EQ(newChart(&graph, &e, 2199), nullptr);
    // Even the scenario's own code, 2117, has no logic.
    for (int code : {0, 33, 2117})
        EXPECT_EQ(newLogic(code), nullptr) << code;
}

TEST(FlightHooks, ScenarioPlayerAndEntityClasses)
{
    const ScenarioClass* scenarios = getScenarioClasses();
    EXPECT_EQ(scenarios[0].classId, kSimpleScenario);
    EXPECT_STREQ(scenarios[0].name, "Simple");
    EXPECT_EQ(scenarios[1].valid, 0);
    std::unique_ptr<Ov_Scenario> made(newScenario(kSimpleScenario));
    EXPECT_EQ(made->id, kSimpleScenario);

    Scenario scn(kSimpleScenario);
    // "Entity2" differs from "Entity" only at the seventh byte, where the terminator should be,
    // and "entity" at the first, so these names catch a shorter comparison and one that ignores
    // case.
    for (auto [name, wanted] : {std::pair{"Entity", true}, {"Entity2", false}, {"entity", false}}) {
        std::unique_ptr<Ov_Entity> e(scn.newEntity(name, kEntityType, 3));
        EXPECT_EQ(e != nullptr, wanted) << name;
    }
    // The player is asked for by the scenario's code, 2117, but carries its own class, 2139.
    std::unique_ptr<Ov_Entity> player(scn.newPlayer(kSimpleScenario));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->id, kPlayerClass);
    EXPECT_EQ(player->type, kPlayerType);
    EXPECT_EQ(scn.newPlayer(11), nullptr);

    Entity e(1, kEntityType);
    // The entity was made with id 1, yet both classes are answered: the table depends on the
    // argument and not on the entity asked.
    for (int c : {kLinearAircraftClass, kWingAircraftClass}) {
        ASSERT_NE(e.getPointTable(c), nullptr) << c;
        EXPECT_EQ(e.getPointTable(c)[0].valid, 0) << c;
    }
    EXPECT_EQ(e.getPointTable(12), nullptr);
    Player p(kPlayerClass, kPlayerType);
    ASSERT_NE(p.getPointTable(kPlayerClass), nullptr);
    EXPECT_EQ(p.getPointTable(kPlayerClass)[0].valid, 0);
}

TEST(FlightHooks, RuntimeFolderIsReadOnceAndTheDatabaseFolderIsBuiltIn)
{
    // The first call settles the folder for the whole process, so the variable has to be cleared
    // before it for the built-in folder to be the answer.
    unsetenv("ORVIST_RT_DIR");
    // Kept as a copy, so that the second call is compared by its text and not by a pointer that
    // may be the same.
    const std::string first = getRuntimeDir();
    EXPECT_EQ(first, LU_SIMPLE_FLIGHT_LAN_RT_DIR);
    setenv("ORVIST_RT_DIR", "/elsewhere", 1);
    EXPECT_EQ(std::string(getRuntimeDir()), first);
    // The environment belongs to the process, so the made-up folder is taken out again for
    // whatever runs next.
    unsetenv("ORVIST_RT_DIR");
    EXPECT_STREQ(getDbFolder(), LU_SIMPLE_FLIGHT_LAN_DB_FOLDER);
    // The database's own table sets no pool size, so a change of this number comes from the shared
    // code.
    EXPECT_EQ(getEntityPoolSize(), 500);
}

}  // namespace
