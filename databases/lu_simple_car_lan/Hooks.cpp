/*
 * Gathers the database's name, folders, class tables and logic maker into one constant table that
 * demoTable hands out by reference; the class lists end with a zero row, which must stay last.
 */
#include "Hooks.h"

#include "Entity.h"
#include "Logic.h"

namespace {

const ScenarioClass kScenarioClasses[] = {
    {1, kManyCarsScenario, "Many_Cars"}, {1, kSimpleScenario, "Simple"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 2193, "Sensors"}, {1, 2195, "Test"}, {1, 2198, "myGraphs"}, {0, 0, ""}};

const DemoTable kTable{
    .dbName = "lu_simple_car_lan",
    .runtimeDir = LU_SIMPLE_CAR_LAN_RT_DIR,
    .snapshotDir = LU_SIMPLE_CAR_LAN_SNAP_DIR,
    .dbFolder = LU_SIMPLE_CAR_LAN_DB_FOLDER,
    .scenarioClasses = kScenarioClasses,
    .graphClasses = kGraphClasses,
    .curves = {{2194, 2194}, {2196, 2196}, {2197, 2197}},
    .chartCode = 2199,
    .logicClasses = logicClasses,
    .newLogic = newLogic,
};

}  // namespace

const DemoTable& demoTable() { return kTable; }
