#pragma once
// The hooks through which the controller reaches the database's generated code: the
// start-up, the folders, the pool and channel sizes, the rate, the class tables and
// the factories, gathered into the controller's hook table.
#include "common/RuntimeHooks.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_ScenarioList.h"

class Database;
class FeatureMgr;
class FeatureSet;
class Ov_Network;
class Ov_DataModel;
class Ov_Graph;
class Ov_Curves;
class Ov_Pattern;

// The folders: ORVIST_RT_DIR and ORVIST_SNAP_DIR when set (read once, empty honoured),
// else the build's folders.
const char* getRuntimeDir();
const char* getSnapshotDir();
const char* getDbFolder();
int getEntityPoolSize();

// Class tables.
const ScenarioClass* getScenarioClasses();
const ClassEntry* getDisPduClasses();
const ClassEntry* getGraphClasses();
const ClassEntry* getBatchClasses();
const ClassEntry* getCigiPacketClasses();
const ClassEntry* getMqttClientClasses();
const ClassEntry* getPatternClasses();
const ClassEntry* getSocketClasses();

// Factories.
Ov_Scenario* newScenario(int classId);
Ov_Curves* newCurves(Ov_Graph* graph, int code);
Ov_Graph* newGraph(int classId);
Ov_Pattern* newPattern(int classId);

// The controller's hook table of this database; installs the feature runtime's hooks.
RtHooks databaseHooks();
