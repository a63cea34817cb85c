#pragma once
// The hooks through which the controller reaches the database's generated code: the
// shared shell over this database's table.
#include "common/DemoTable.h"

const ClassEntry* getDisPduClasses();
