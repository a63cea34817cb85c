/*
 * Answers the controller's questions about a database from the table demoTable() returns, so the
 * same code serves any database that defines that table and the factories. databaseHooks gathers
 * the getters, table entries and factories into one hook structure.
 */
#include "common/DemoTable.h"

#include "network/Ov_Network.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Graph.h"

namespace {

NetworkLink* makeNetwork() { return newNetwork(); }

}  // namespace

const char* getRuntimeDir()
{
    // Being static, the setting takes its default folder from the table on the first call only.
    static FolderSetting folder{"ORVIST_RT_DIR", demoTable().runtimeDir, {}, nullptr, {}};
    return folder.get();
}

const char* getSnapshotDir()
{
    static FolderSetting folder{"ORVIST_SNAP_DIR", demoTable().snapshotDir, {}, nullptr, {}};
    return folder.get();
}

const char* getDbFolder() { return demoTable().dbFolder; }
int getEntityPoolSize() { return 500; }

const ScenarioClass* getScenarioClasses() { return demoTable().scenarioClasses; }
const ClassEntry* getGraphClasses() { return demoTable().graphClasses; }
Ov_Graph* newGraph(int classId) { return new Ov_Graph(classId); }

Ov_Curves* newCurves(Ov_Graph*, int code)
{
    // Unused places in the list have asked 0; testing it first keeps a request for code 0 from
    // matching them.
    for (const CurveClass& c : demoTable().curves)
        if (c.asked && c.asked == code)
            return new Ov_Curves(c.made);
    return nullptr;
}

Ov_Chart* newChart(Ov_Graph*, Ov_Entity* owner, int code)
{
    // A chart code of 0 means no charts, so a request for code 0 must not pass as a match.
    const int chart = demoTable().chartCode;
    return chart && code == chart && owner ? new Ov_Chart(owner->id, code) : nullptr;
}

RtHooks databaseHooks()
{
    const DemoTable& t = demoTable();
    // The common hooks come first, so that the assignments below have the last word.
    RtHooks h = commonRtHooks(newDataModel);
    h.getRuntimeDir = getRuntimeDir;
    h.getEntityPoolSize = getEntityPoolSize;
    h.dbName = t.dbName;
    h.scenarioClasses = t.scenarioClasses;
    h.newScenario = newScenario;
    h.modelClasses = modelClasses();
    h.newModel = newModel;
    h.getLogicClasses = t.logicClasses;
    h.newLogic = t.newLogic;
    h.getSnapshotDir = getSnapshotDir;
    h.newRoutine = newRoutine;
    h.graphClasses = t.graphClasses;
    h.newGraph = newGraph;
    h.newCurves = newCurves;
    // Without charts the hook keeps what commonRtHooks gave it.
    if (t.chartCode)
        h.newChart = newChart;
    h.getDbFolder = getDbFolder;
    h.newNetwork = makeNetwork;
    return h;
}
