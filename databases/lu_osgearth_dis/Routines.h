#pragma once
// The routine classes of the database's plans under this database's class ids.
#include "common/PlanRoutines.h"

inline constexpr int kWaitRoutine = 99;
inline constexpr int kSensorOnRoutine = 100;
inline constexpr int kSensorOffRoutine = 101;
inline constexpr int kGoToRoutine = 102;

// The routine of a class id (99-102) for the entity, null for any other.
Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity);
