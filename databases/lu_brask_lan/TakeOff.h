#pragma once
// The take-off logic of the aircraft: a flowchart whose actions lift off at take-off
// speed and level off at 2000 m, and whose delays wait for the speed and the altitude.
#include "engines/Ov_Action.h"
#include "engines/Ov_Delay.h"
#include "engines/Ov_Logic.h"
#include "simobjects/ClassTable.h"

inline constexpr int kTakeOffLogic = 33;
inline constexpr int kTakeOffPoint = 39;
// The aircraft's selection of the logic, and the entry point through which it starts.
inline constexpr int kTakeOffSelection = 36;
inline constexpr int kTakeOffSelectionPoint = 37;
inline constexpr int kLiftAction = 35;
inline constexpr int kTakeOffSpeedAction = 38;
inline constexpr int kStabilizeAction = 300;
inline constexpr int kCheckAltitudeDelay = 294;
inline constexpr int kCheckSpeedDelay = 43;
// Take-off speed and the speed at which the aircraft may lift, m/s.
inline constexpr double kTakeOffSpeed = 61.111160000000005;
inline constexpr double kLiftSpeed = 55.555600000000005;

// An action of the logic on its entity's motion model; any other code does nothing.
class TakeOff_Act : public Ov_Action {
public:
    using Ov_Action::Ov_Action;
    int cycle() override;
};

// A delay condition of the logic; any other code is false.
class TakeOff_Dly : public Ov_Delay {
public:
    using Ov_Delay::Ov_Delay;
    int condition() override;
};

class TakeOff_Lgk : public Ov_Logic {
public:
    TakeOff_Lgk() : Ov_Logic(kTakeOffLogic) {}
    const PointEntry* pointTable() override;
    const NodeTableEntry* actionTable() override;
    const NodeTableEntry* delayTable() override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    Ov_Action* newAction(int id) override { return new TakeOff_Act(id); }
    Ov_Delay* newDelay(int id) override { return new TakeOff_Dly(id); }
    void setUserData(UsrInterface* ui) override;
    void getUserData(const char* target) override;
};

const ClassEntry* logicClasses();
// The logic of a class id, null for any other.
Ov_Logic* newLogic(int classId);
