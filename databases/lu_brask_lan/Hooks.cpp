#include "Hooks.h"

#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "TakeOff.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Graph.h"

namespace {

const ScenarioClass kScenarioClasses[] = {{1, kBasicScenario, "Basic"}, {0, 0, ""}};

FolderSetting gRuntimeDir{"ORVIST_RT_DIR", LU_BRASK_LAN_RT_DIR, {}, nullptr, {}};
FolderSetting gSnapshotDir{"ORVIST_SNAP_DIR", LU_BRASK_LAN_SNAP_DIR, {}, nullptr, {}};

NetworkLink* makeNetwork() { return newNetwork(); }
Ov_Graph* newGraph(int classId) { return new Ov_Graph(classId); }

}  // namespace

const char* getRuntimeDir() { return gRuntimeDir.get(); }
const char* getSnapshotDir() { return gSnapshotDir.get(); }
const char* getDbFolder() { return LU_BRASK_LAN_DB_FOLDER; }
int getEntityPoolSize() { return 500; }

const ScenarioClass* getScenarioClasses() { return kScenarioClasses; }
Ov_Scenario* newScenario(int classId) { return new Scenario(classId); }

Ov_Curves* newCurves(Ov_Graph*, int code) { return code == 71 || code == 73 ? new Ov_Curves(code) : nullptr; }

RtHooks databaseHooks()
{
    RtHooks h = commonRtHooks(newDataModel);
    h.getRuntimeDir = getRuntimeDir;
    h.getEntityPoolSize = getEntityPoolSize;
    h.dbName = "lu_brask_lan";
    h.scenarioClasses = kScenarioClasses;
    h.newScenario = newScenario;
    h.modelClasses = modelClasses();
    h.newModel = newModel;
    h.getLogicClasses = logicClasses;
    h.newLogic = newLogic;
    h.getSnapshotDir = getSnapshotDir;
    h.newRoutine = newRoutine;
    h.newGraph = newGraph;
    h.newCurves = newCurves;
    h.getDbFolder = getDbFolder;
    h.newNetwork = makeNetwork;
    return h;
}
