#pragma once
// The hooks through which the controller reaches the database's generated code: the
// shared shell over this database's table, and the class tables it keeps empty.
#include "common/DemoTable.h"

class Ov_Pattern;

const ClassEntry* getDisPduClasses();
const ClassEntry* getBatchClasses();
const ClassEntry* getCigiPacketClasses();
const ClassEntry* getMqttClientClasses();
const ClassEntry* getPatternClasses();
const ClassEntry* getSocketClasses();

Ov_Pattern* newPattern(int classId);
