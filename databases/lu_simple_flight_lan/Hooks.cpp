/*
 * Fills the table through which the shared hooks reach this database: its folders, scenario and
 * graph classes, curves, chart and logic factory.
 */
#include "Hooks.h"

#include "Scenario.h"

namespace {

// The lists carry no count: a row starting with 0 ends them, so a new class goes before it.
const ScenarioClass kScenarioClasses[] = {{1, kSimpleScenario, "Simple"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 2194, "Sensors"}, {1, 2196, "Test"}, {1, 2199, "myGraphs"}, {0, 0, ""}};

const DemoTable kTable{
    .dbName = "lu_simple_flight_lan",
    .runtimeDir = LU_SIMPLE_FLIGHT_LAN_RT_DIR,
    .snapshotDir = LU_SIMPLE_FLIGHT_LAN_SNAP_DIR,
    .dbFolder = LU_SIMPLE_FLIGHT_LAN_DB_FOLDER,
    .scenarioClasses = kScenarioClasses,
    .graphClasses = kGraphClasses,
    .curves = {{2195, 2195}, {2197, 2197}, {2198, 2198}},
    .chartCode = 2200,
    .newLogic = newLogic,
};

}  // namespace

const DemoTable& demoTable() { return kTable; }

Ov_Logic* newLogic(int) { return nullptr; }
