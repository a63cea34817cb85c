/*
 * Holds the constant tables that describe this database and hands them out as static data, so a
 * caller has nothing to free but the pattern that newPattern makes.
 */
#include "Hooks.h"

#include "Scenario.h"
#include "simobjects/Ov_Pattern.h"

namespace {

const ScenarioClass kScenarioClasses[] = {{1, kTestDisScenario, "test_dis"}, {0, 0, ""}};
// The ids are written out here, while the table of the same name in Net.cpp takes them from the
// handler classes, so a changed id must be changed in both.
const ClassEntry kDisPduClasses[] = {{1, 955, "rEntityState"}, {1, 958, "sEntityState"}, {0, 0, ""}};
const ClassEntry kGraphClasses[] = {{1, 82, "Sensors"}, {1, 84, "Test"}, {0, 0, ""}};
const ClassEntry kNoClasses[] = {{0, 0, ""}};

// The graphs ask for their curve sets by letter; no charts, no logic.
const DemoTable kTable{
    .dbName = "lu_osgearth_dis",
    .runtimeDir = LU_OSGEARTH_DIS_RT_DIR,
    .snapshotDir = LU_OSGEARTH_DIS_SNAP_DIR,
    .dbFolder = LU_OSGEARTH_DIS_DB_FOLDER,
    .scenarioClasses = kScenarioClasses,
    .graphClasses = kGraphClasses,
    .curves = {{'S', 83}, {'U', 85}},
};

}  // namespace

const DemoTable& demoTable() { return kTable; }

const ClassEntry* getDisPduClasses() { return kDisPduClasses; }
const ClassEntry* getBatchClasses() { return kNoClasses; }
const ClassEntry* getCigiPacketClasses() { return kNoClasses; }
const ClassEntry* getMqttClientClasses() { return kNoClasses; }
const ClassEntry* getPatternClasses() { return kNoClasses; }
const ClassEntry* getSocketClasses() { return kNoClasses; }

Ov_Pattern* newPattern(int classId) { return new Ov_Pattern(classId); }
