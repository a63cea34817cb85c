#pragma once
// The hooks through which the controller reaches the database's generated code: the
// shared shell over this database's table.
#include "common/DemoTable.h"

class Ov_Logic;

// The database has no logic: null for every code.
Ov_Logic* newLogic(int classId);
