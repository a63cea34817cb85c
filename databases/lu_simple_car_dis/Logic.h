#pragma once
// The cars' logic "Lgk": an entry point that sets a random speed, and three tasks that
// keep changing the car's pitch, roll and heading at their own cycle rates.
#include "engines/Ov_Action.h"
#include "engines/Ov_Logic.h"
#include "engines/Ov_Task.h"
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
inline constexpr int kSetSpeedUnit = 9;

// "SetSpeed" sets 3 + (random % 4); any other code is done at once.
class Lgk_ActDef : public Ov_Action {
public:
    using Ov_Action::Ov_Action;
    int cycle() override;
};

// A task that commands a positive and then a negative value, turn about; a phase other
// than 0 or 1 commands nothing.
class Lgk_AlternatingTask : public Ov_Task {
public:
    Lgk_AlternatingTask(int id, double value) : Ov_Task(id), value_(value) {}
    void notify(int code, Ov_Value*) override;
    int cycle() override;

    int phase = 0;

protected:
    virtual void command(double value) = 0;

private:
    double value_;
};

class Lgk_Tsk_elev : public Lgk_AlternatingTask {
public:
    Lgk_Tsk_elev() : Lgk_AlternatingTask(kElevTask, 0.7853981633974483) {}

protected:
    void command(double value) override;
};

class Lgk_Tsk_roll : public Lgk_AlternatingTask {
public:
    Lgk_Tsk_roll() : Lgk_AlternatingTask(kRollTask, 1.5707963267948966) {}

protected:
    void command(double value) override;
};

// A quarter turn clockwise from the current heading, kept within [-pi, pi].
class Lgk_Tsk_turn : public Ov_Task {
public:
    Lgk_Tsk_turn() : Ov_Task(kTurnTask) {}
    int cycle() override;
};

class Lgk_Lgk : public Ov_Logic {
public:
    Lgk_Lgk() : Ov_Logic(kCarLogic) {}
    const PointEntry* pointTable() override;
    const NodeTableEntry* taskTable() override;
    const NodeTableEntry* actionTable() override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    Ov_Task* newTask(int id) override;
    Ov_Action* newAction(int id) override { return new Lgk_ActDef(id); }
    void setUserData(UsrInterface* ui) override;
    void getUserData(const char* target) override;
};

const ClassEntry* logicClasses();
// The logic of a class id, null for any other.
Ov_Logic* newLogic(int classId);
