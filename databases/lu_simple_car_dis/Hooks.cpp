/*
 * Gathers the class lists, folders and logic functions of this database into one constant table,
 * which demoTable() hands to the shared shell. The DIS handler list has an accessor of its own.
 */
#include "Hooks.h"

#include "Logic.h"
#include "Entity.h"

namespace {

const ScenarioClass kScenarioClasses[] = {
    {1, kManyCarsScenario, "Many_Cars"}, {1, kSimpleScenario, "Simple"}, {0, 0, ""}};
// A zero row ends each list, so new entries go before it.
const ClassEntry kGraphClasses[] = {{1, 2207, "Sensors"}, {1, 2209, "Test"}, {1, 2212, "myGraphs"}, {0, 0, ""}};
const ClassEntry kDisPduClasses[] = {{1, 4427, "sEntityState"}, {0, 0, ""}};

const DemoTable kTable{
    .dbName = "lu_simple_car_dis",
    .runtimeDir = LU_SIMPLE_CAR_DIS_RT_DIR,
    .snapshotDir = LU_SIMPLE_CAR_DIS_SNAP_DIR,
    .dbFolder = LU_SIMPLE_CAR_DIS_DB_FOLDER,
    .scenarioClasses = kScenarioClasses,
    .graphClasses = kGraphClasses,
    .curves = {{2208, 2208}, {2210, 2210}, {2211, 2211}},
    .chartCode = 2213,
    .logicClasses = logicClasses,
    .newLogic = newLogic,
};

}  // namespace

const DemoTable& demoTable() { return kTable; }
const ClassEntry* getDisPduClasses() { return kDisPduClasses; }
