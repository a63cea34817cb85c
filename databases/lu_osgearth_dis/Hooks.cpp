#include "Hooks.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "Models.h"
#include "common/RuntimeHooks.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbOptions.h"
#include "features/FeatureHooks.h"
#include "features/FeatureSet.h"
#include "features/MapFeatureMgrs.h"
#include "features/SearchPtnMgr.h"
#include "features/TrajMgr.h"
#include "foundation/AngleText.h"
#include "os/ConsoleSignals.h"
#include "rtc/BatchManagerDriver.h"
#include "simobjects/Ov_Batch.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/Ov_Pattern.h"

namespace {

const ScenarioClass kScenarioClasses[] = {{1, kTestDisScenario, "test_dis"}, {0, 0, ""}};
const ClassEntry kDisPduClasses[] = {{1, 955, "rEntityState"}, {1, 958, "sEntityState"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 82, "Sensors"}, {1, 84, "Test"}, {0, 0, ""}};
const ClassEntry kNoClasses[] = {{0, 0, ""}};

FolderSetting gRuntimeDir{"ORVIST_RT_DIR", LU_OSGEARTH_DIS_RT_DIR, {}, nullptr, {}};
FolderSetting gSnapshotDir{"ORVIST_SNAP_DIR", LU_OSGEARTH_DIS_SNAP_DIR, {}, nullptr, {}};

NetworkLink* makeNetwork() { return newNetwork(); }

}  // namespace

const char* getRuntimeDir() { return gRuntimeDir.get(); }
const char* getSnapshotDir() { return gSnapshotDir.get(); }
const char* getDbFolder() { return LU_OSGEARTH_DIS_DB_FOLDER; }
int getEntityPoolSize() { return 500; }

const ScenarioClass* getScenarioClasses() { return kScenarioClasses; }
const ClassEntry* getDisPduClasses() { return kDisPduClasses; }
const ClassEntry* getGraphClasses() { return kGraphClasses; }
const ClassEntry* getBatchClasses() { return kNoClasses; }
const ClassEntry* getCigiPacketClasses() { return kNoClasses; }
const ClassEntry* getMqttClientClasses() { return kNoClasses; }
const ClassEntry* getPatternClasses() { return kNoClasses; }
const ClassEntry* getSocketClasses() { return kNoClasses; }

Ov_Scenario* newScenario(int classId) { return new Scenario(classId); }

Ov_Curves* newCurves(Ov_Graph*, int code)
{
    if (code == 'S')
        return new Ov_Curves(83);
    if (code == 'U')
        return new Ov_Curves(85);
    return nullptr;
}

Ov_Graph* newGraph(int classId) { return new Ov_Graph(classId); }
Ov_Pattern* newPattern(int classId) { return new Ov_Pattern(classId); }

RtHooks databaseHooks()
{
    RtHooks h = commonRtHooks(newDataModel);
    h.getRuntimeDir = getRuntimeDir;
    h.getEntityPoolSize = getEntityPoolSize;
    h.dbName = "lu_osgearth_dis";
    h.scenarioClasses = kScenarioClasses;
    h.newScenario = newScenario;
    h.modelClasses = modelClasses();
    h.newModel = newModel;
    h.getSnapshotDir = getSnapshotDir;
    h.newRoutine = newRoutine;
    h.graphClasses = kGraphClasses;
    h.newGraph = newGraph;
    h.newCurves = newCurves;
    h.getDbFolder = getDbFolder;
    h.newNetwork = makeNetwork;
    return h;
}
