#pragma once
// The cars' logic "Lgk" under this database's codes: an entry point that sets a speed of
// 2 to 6, and three tasks that keep changing the car's pitch, roll and heading.
#include "common/CarLogic.h"
#include "simobjects/ClassTable.h"

inline constexpr int kCarLogic = 2149;
inline constexpr int kSetSpeedPoint = 2390;
inline constexpr int kSetSpeedAction = 2387;
inline constexpr int kElevTask = 2151;
inline constexpr int kRollTask = 2154;
inline constexpr int kTurnTask = 2157;
// Each task starts from its own entry point, the id after its own.
inline constexpr int kElevEntry = 2152;
inline constexpr int kRollEntry = 2155;
inline constexpr int kTurnEntry = 2158;
inline constexpr CarLogicCodes kCarLogicCodes{
    kCarLogic, kSetSpeedPoint, kSetSpeedAction, kElevTask,  kRollTask, kTurnTask, 2,
    5,         "setSpeed",     kElevEntry,      kRollEntry, kTurnEntry};

class Lgk_ActDef : public CarSpeedAction {
public:
    explicit Lgk_ActDef(int id) : CarSpeedAction(id, kCarLogicCodes) {}
};
class Lgk_Lgk : public CarLogic {
public:
    Lgk_Lgk() : CarLogic(kCarLogicCodes) {}
};

const ClassEntry* logicClasses();
// The logic of a class id, null for any other.
Ov_Logic* newLogic(int classId);
