#pragma once
// The hooks through which the controller reaches the database's generated code,
// gathered into the controller's hook table.
#include "common/RuntimeHooks.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_ScenarioList.h"

class Ov_Chart;
class Ov_Curves;
class Ov_Entity;
class Ov_Graph;
class Ov_Logic;

// ORVIST_RT_DIR and ORVIST_SNAP_DIR when set (read once, empty honoured), else the
// build's folders.
const char* getRuntimeDir();
const char* getSnapshotDir();
const char* getDbFolder();
int getEntityPoolSize();

const ScenarioClass* getScenarioClasses();
Ov_Scenario* newScenario(int classId);
const ClassEntry* getGraphClasses();
// 2195, 2197 and 2198 give a curve set of that code; null otherwise.
Ov_Curves* newCurves(Ov_Graph* graph, int code);
// 2200 gives a chart of the owner; null otherwise.
Ov_Chart* newChart(Ov_Graph* graph, Ov_Entity* owner, int code);
// The database has no logic: null for every code.
Ov_Logic* newLogic(int classId);

RtHooks databaseHooks();
