#pragma once
// The routine classes of the database's plans under this database's class codes.
#include "common/PlanRoutines.h"

inline constexpr int kGoToRoutine = 2207;
inline constexpr int kWaitRoutine = 2208;

// The routine of a class code (2207, 2208) for the entity, null for any other.
Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity);
