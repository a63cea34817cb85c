/*
 * Gathers this database's name, folders, scenario class, curves and logic makers into one constant
 * table, which demoTable hands out by reference.
 */
#include "Hooks.h"

#include "Scenario.h"
#include "TakeOff.h"

namespace {

// The row of zeros ends the list.
const ScenarioClass kScenarioClasses[] = {{1, kBasicScenario, "Basic"}, {0, 0, ""}};

// No graph classes: the database builds no graph list.
const DemoTable kTable{
    .dbName = "lu_brask_lan",
    .runtimeDir = LU_BRASK_LAN_RT_DIR,
    .snapshotDir = LU_BRASK_LAN_SNAP_DIR,
    .dbFolder = LU_BRASK_LAN_DB_FOLDER,
    .scenarioClasses = kScenarioClasses,
    .curves = {{71, 71}, {73, 73}},
    .logicClasses = logicClasses,
    .newLogic = newLogic,
};

}  // namespace

const DemoTable& demoTable() { return kTable; }
