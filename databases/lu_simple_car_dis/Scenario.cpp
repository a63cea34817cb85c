/*
 * Creates the shared scenario class for the given class id.
 */
#include "Scenario.h"

Ov_Scenario* newScenario(int classId) { return new Scenario(classId); }
