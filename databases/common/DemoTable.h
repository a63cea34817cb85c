#pragma once
// The generated shell every demo database shares: the folders, the pool size, the
// scenario and graph class tables and the controller's hook table, written once over
// the table each database keeps of its class codes and names. The shell's source is
// built into each database's program, which defines demoTable() and the factories
// declared below.
#include "common/RuntimeHooks.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_ScenarioList.h"

class Ov_Chart;
class Ov_Curves;
class Ov_DataModel;
class Ov_Entity;
class Ov_Graph;
class Ov_Logic;
class Ov_Model;
class Ov_Network;
class Ov_PlanPoint;

// A curve set a graph asks for by its code, and the class code it is made with.
struct CurveClass {
    int asked = 0;  // 0 ends the list
    int made = 0;
};

struct DemoTable {
    const char* dbName = "";
    // The build's folders, under ORVIST_RT_DIR and ORVIST_SNAP_DIR; the chart data's.
    const char* runtimeDir = "";
    const char* snapshotDir = "";
    const char* dbFolder = "";
    const ScenarioClass* scenarioClasses = nullptr;
    // Null: the database builds no graph list.
    const ClassEntry* graphClasses = nullptr;
    CurveClass curves[3] = {};
    int chartCode = 0;  // 0: no charts
    // Null: no logic classes; a database may still name a logic factory.
    const ClassEntry* (*logicClasses)() = nullptr;
    Ov_Logic* (*newLogic)(int classId) = nullptr;
};

// What the database the program is built with defines: its table, its model classes,
// its scenario class, its plans' routines and its network.
const DemoTable& demoTable();
const ClassEntry* modelClasses();
Ov_Model* newModel(int classId);
Ov_DataModel* newDataModel(int classId);
Ov_Scenario* newScenario(int classId);
Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity);
Ov_Network* newNetwork();

// ORVIST_RT_DIR and ORVIST_SNAP_DIR when set (read once, empty honoured), else the
// build's folders.
const char* getRuntimeDir();
const char* getSnapshotDir();
const char* getDbFolder();
int getEntityPoolSize();

const ScenarioClass* getScenarioClasses();
const ClassEntry* getGraphClasses();
Ov_Graph* newGraph(int classId);
// The curve set of a code the table lists, null otherwise.
Ov_Curves* newCurves(Ov_Graph* graph, int code);
// The table's chart code gives a chart of the owner; null otherwise.
Ov_Chart* newChart(Ov_Graph* graph, Ov_Entity* owner, int code);

// The controller's hook table of the database; installs the feature runtime's hooks.
RtHooks databaseHooks();
