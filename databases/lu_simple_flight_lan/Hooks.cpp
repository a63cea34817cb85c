#include "Hooks.h"

#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Graph.h"

namespace {

const ScenarioClass kScenarioClasses[] = {{1, kSimpleScenario, "Simple"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 2194, "Sensors"}, {1, 2196, "Test"}, {1, 2199, "myGraphs"}, {0, 0, ""}};

FolderSetting gRuntimeDir{"ORVIST_RT_DIR", LU_SIMPLE_FLIGHT_LAN_RT_DIR, {}, nullptr, {}};
FolderSetting gSnapshotDir{"ORVIST_SNAP_DIR", LU_SIMPLE_FLIGHT_LAN_SNAP_DIR, {}, nullptr, {}};

NetworkLink* makeNetwork() { return newNetwork(); }
Ov_Graph* newGraph(int classId) { return new Ov_Graph(classId); }

}  // namespace

const char* getRuntimeDir() { return gRuntimeDir.get(); }
const char* getSnapshotDir() { return gSnapshotDir.get(); }
const char* getDbFolder() { return LU_SIMPLE_FLIGHT_LAN_DB_FOLDER; }
int getEntityPoolSize() { return 500; }

const ScenarioClass* getScenarioClasses() { return kScenarioClasses; }
Ov_Scenario* newScenario(int classId) { return new Scenario(classId); }
const ClassEntry* getGraphClasses() { return kGraphClasses; }

Ov_Curves* newCurves(Ov_Graph*, int code)
{
    return code == 2195 || code == 2197 || code == 2198 ? new Ov_Curves(code) : nullptr;
}

Ov_Chart* newChart(Ov_Graph*, Ov_Entity* owner, int code)
{
    return code == 2200 && owner ? new Ov_Chart(owner->id, code) : nullptr;
}

Ov_Logic* newLogic(int) { return nullptr; }

RtHooks databaseHooks()
{
    RtHooks h = commonRtHooks(newDataModel);
    h.getRuntimeDir = getRuntimeDir;
    h.getEntityPoolSize = getEntityPoolSize;
    h.dbName = "lu_simple_flight_lan";
    h.scenarioClasses = kScenarioClasses;
    h.newScenario = newScenario;
    h.modelClasses = modelClasses();
    h.newModel = newModel;
    h.newLogic = newLogic;
    h.getSnapshotDir = getSnapshotDir;
    h.newRoutine = newRoutine;
    h.graphClasses = kGraphClasses;
    h.newGraph = newGraph;
    h.newCurves = newCurves;
    h.newChart = newChart;
    h.getDbFolder = getDbFolder;
    h.newNetwork = makeNetwork;
    return h;
}
