#include "Hooks.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "Models.h"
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
#include "features/ZoneMgr.h"
#include "foundation/AngleText.h"
#include "os/ConsoleSignals.h"
#include "rtc/BatchManagerDriver.h"
#include "simobjects/Ov_Batch.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/Ov_Pattern.h"

namespace {

bool sameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

const ScenarioClass kScenarioClasses[] = {{1, kTestDisScenario, "test_dis"}, {0, 0, ""}};
const ClassEntry kDisPduClasses[] = {{1, 955, "rEntityState"}, {1, 958, "sEntityState"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 82, "Sensors"}, {1, 84, "Test"}, {0, 0, ""}};
const ClassEntry kNoClasses[] = {{0, 0, ""}};

// An environment folder read once: its value when set (empty too), else the fallback.
struct FolderSetting {
    const char* variable;
    const char* fallback;
    std::once_flag once;
    const char* value = nullptr;
    std::string stored;
    const char* get()
    {
        std::call_once(once, [this] {
            if (const char* v = std::getenv(variable)) {
                stored = v;
                value = stored.c_str();
            } else {
                value = fallback;
            }
        });
        return value;
    }
};

FolderSetting gRuntimeDir{"ORVIST_RT_DIR", LU_OSGEARTH_DIS_RT_DIR, {}, nullptr, {}};
FolderSetting gSnapshotDir{"ORVIST_SNAP_DIR", LU_OSGEARTH_DIS_SNAP_DIR, {}, nullptr, {}};

void attachBatches(Ov_RTC& rtc)
{
    // The program's single controller owns the batch manager through the generated code.
    static std::unique_ptr<BatchManagerDriver> driver;
    driver = std::make_unique<BatchManagerDriver>();
    driver->manager.build(rtc.database(), kNoClasses, [](int) -> Ov_Batch* { return nullptr; });
    rtc.batches = driver.get();
}

NetworkLink* makeNetwork() { return newNetwork(); }

}  // namespace

const char* scenarioArgument(int argc, char** argv)
{
    if (argc < 2 || !argv[1] || !argv[1][0])
        return nullptr;
    if (sameNoCase(argv[1], "/s") || sameNoCase(argv[1], "-s"))
        return argc > 2 ? argv[2] : nullptr;
    if (std::isalpha(static_cast<unsigned char>(argv[1][0])))
        return argv[1];
    return nullptr;
}

void startup(Ov_RTC& rtc, int argc, char** argv)
{
    osInstallConsoleSignals(Ov_RTC::consoleHandler);
    const Database* db = rtc.database();
    rtc.rtc().setBatchMode(db && db->batches.count() > 0 ? 1 : 0);
    if (rtc.rtc().batchMode())
        attachBatches(rtc);
    if (const DbOptions* o = rtc.options())
        setDecimalDegrees(o->decimalDegrees);
    if (const char* name = scenarioArgument(argc, argv))
        rtc.selectScenario(name);
}

const char* getRuntimeDir() { return gRuntimeDir.get(); }
const char* getSnapshotDir() { return gSnapshotDir.get(); }
const char* getDbFolder() { return LU_OSGEARTH_DIS_DB_FOLDER; }
int getEntityPoolSize() { return 500; }

int getChannelSizes(const char* name)
{
    if (!name)
        return 0;
    if (std::strcmp(name, "sim") == 0)
        return 50;
    if (std::strcmp(name, "gui") == 0)
        return 10;
    return 0;
}

void setDefaultRate(Ov_RTC& rtc)
{
    rtc.rateChangeAllowed = 1;
    rtc.baseFrequency = 30;
    rtc.rtc().setCyclesLastSecond(30);
    rtc.timeStep = 1.0 / 30.0;
    rtc.threshold = rtc.timeStep / 2.0;
}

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

FeatureMgr* newFeatureMgr(const char* name)
{
    if (!name)
        return nullptr;
    if (FeatureMgr* made = newMapFeatureMgr(name))  // "Points", "Paths"
        return made;
    if (FeatureMgr* made = newTrajectoryMgr(name))
        return made;
    if (FeatureMgr* made = makeZoneMgr(name))
        return made;
    return makeSearchPatternMgr(name);
}

void createFeatureMgrs(FeatureSet* holder)
{
    if (!holder)
        return;
    for (const char* name : {"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"})
        if (!holder->findManagerByName(name))
            holder->addManager(newFeatureMgr(name));
}

RtHooks databaseHooks()
{
    // The feature runtime's hooks are the process's, installed with the controller's.
    FeatureHooks features;
    features.newFeatureMgr = newFeatureMgr;
    features.newDataModel = newDataModel;
    features.createFeatureMgrs = createFeatureMgrs;
    setFeatureHooks(features);
    RtHooks h;
    h.startup = startup;
    h.getRuntimeDir = getRuntimeDir;
    h.getEntityPoolSize = getEntityPoolSize;
    h.getChannelSizes = getChannelSizes;
    h.setDefaultRate = setDefaultRate;
    h.userNotify = [](int) {};
    // The controller's own question and the rings' waits before a write: no wait.
    h.userQuery = [](int) { return 0; };
    h.autoStart = [] { return 1; };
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
