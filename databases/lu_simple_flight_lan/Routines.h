#pragma once
// The routines of the database's plans: the shared go-to and wait under this
// database's ids.
#include "common/PlanRoutines.h"

inline constexpr int kGoToRoutine = 2208;
inline constexpr int kWaitRoutine = 2209;

// The routine of a class id (2208, 2209) for the entity, null for any other.
Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity);
