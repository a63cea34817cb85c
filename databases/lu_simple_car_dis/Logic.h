#pragma once
// The cars' logic "Lgk" under this database's codes: an entry point that sets a speed of
// 3 to 6, and three tasks that keep changing the car's pitch, roll and heading.
#include "common/CarLogic.h"
#include "simobjects/ClassTable.h"

inline constexpr int kCarLogic = 2163;
inline constexpr int kSetSpeedPoint = 4098;
inline constexpr int kSetSpeedAction = 4091;
inline constexpr int kElevTask = 2165;
inline constexpr int kRollTask = 2168;
inline constexpr int kTurnTask = 2171;
// Each task starts from its own entry point, the id after its own.
inline constexpr int kElevEntry = 2166;
inline constexpr int kRollEntry = 2169;
inline constexpr int kTurnEntry = 2172;
// The speed unit the action sets its speed in.
inline constexpr int kSetSpeedUnit = kCarSpeedUnit;
inline constexpr CarLogicCodes kCarLogicCodes{
    kCarLogic, kSetSpeedPoint, kSetSpeedAction, kElevTask,  kRollTask, kTurnTask, 3,
    4,         "SetSpeed",     kElevEntry,      kRollEntry, kTurnEntry};

class Lgk_ActDef : public CarSpeedAction {
public:
    explicit Lgk_ActDef(int id) : CarSpeedAction(id, kCarLogicCodes) {}
};
using Lgk_AlternatingTask = CarAlternatingTask;
class Lgk_Tsk_elev : public CarElevTask {
public:
    Lgk_Tsk_elev() : CarElevTask(kElevTask) {}
};
class Lgk_Tsk_roll : public CarRollTask {
public:
    Lgk_Tsk_roll() : CarRollTask(kRollTask) {}
};
class Lgk_Tsk_turn : public CarTurnTask {
public:
    Lgk_Tsk_turn() : CarTurnTask(kTurnTask) {}
};
class Lgk_Lgk : public CarLogic {
public:
    Lgk_Lgk() : CarLogic(kCarLogicCodes) {}
};

const ClassEntry* logicClasses();
// The logic of a class id, null for any other.
Ov_Logic* newLogic(int classId);
