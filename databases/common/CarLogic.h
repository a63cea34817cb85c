#pragma once
// The simple cars' logic "Lgk" as both car databases build it under their own codes: an
// entry point whose action sets a random speed, and three tasks that keep changing the
// car's pitch, roll and heading at their own cycle rates.
#include <vector>

#include "engines/NodeTableEntry.h"
#include "engines/Ov_Action.h"
#include "engines/Ov_Logic.h"
#include "engines/Ov_Task.h"
#include "simobjects/Ov_Point.h"

// The class codes of one database's logic and nodes, and the speeds its action draws:
// base + (random % spread). The action and each task start from their own entry point.
struct CarLogicCodes {
    int logic;
    int point;
    int action;
    int elev;
    int roll;
    int turn;
    int speedBase;
    int speedSpread;
    const char* actionName;
    int elevEntry;
    int rollEntry;
    int turnEntry;
};

// A car class runs the logic through its own selection, which starts from its own entry.
inline int carLogicSelection(int classId) { return classId + 1; }
inline int carLogicEntry(int classId) { return classId + 2; }

// The one-row point tables of the car classes, each naming its class's selection of "Lgk".
class CarPointTables {
public:
    explicit CarPointTables(std::vector<int> classIds);
    // Null for a class outside the list.
    const PointEntry* of(int classId) const;

private:
    struct Rows {
        PointEntry rows[2];
    };
    std::vector<int> ids_;  // sorted
    std::vector<Rows> tables_;
};

// The speed unit the action sets its speed in: the motion model's own.
inline constexpr int kCarSpeedUnit = 9;

// The set-speed action; any other code is done at once.
class CarSpeedAction : public Ov_Action {
public:
    CarSpeedAction(int id, const CarLogicCodes& codes) : Ov_Action(id), codes_(codes) {}
    int cycle() override;

private:
    const CarLogicCodes& codes_;
};

// A task that commands a positive and then a negative value, turn about; a phase other
// than 0 or 1 commands nothing.
class CarAlternatingTask : public Ov_Task {
public:
    CarAlternatingTask(int id, double value) : Ov_Task(id), value_(value) {}
    void notify(int code, Ov_Value*) override;
    int cycle() override;

    int phase = 0;

protected:
    virtual void command(double value) = 0;

private:
    double value_;
};

// Pitch +45 and -45 degrees.
class CarElevTask : public CarAlternatingTask {
public:
    explicit CarElevTask(int id) : CarAlternatingTask(id, 0.7853981633974483) {}

protected:
    void command(double value) override;
};

// Roll +90 and -90 degrees.
class CarRollTask : public CarAlternatingTask {
public:
    explicit CarRollTask(int id) : CarAlternatingTask(id, 1.5707963267948966) {}

protected:
    void command(double value) override;
};

// A quarter turn clockwise from the current heading, kept within [-pi, pi].
class CarTurnTask : public Ov_Task {
public:
    explicit CarTurnTask(int id) : Ov_Task(id) {}
    int cycle() override;
};

class CarLogic : public Ov_Logic {
public:
    explicit CarLogic(const CarLogicCodes& codes);
    // The logic starts at once: the speed is set and the three tasks run side by side.
    const PointEntry* pointTable() override { return points_; }
    const NodeTableEntry* taskTable() override { return tasks_; }
    const NodeTableEntry* actionTable() override { return actions_; }
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    Ov_Task* newTask(int id) override;
    Ov_Action* newAction(int id) override { return new CarSpeedAction(id, codes_); }
    void setUserData(UsrInterface* ui) override;
    void getUserData(const char* target) override;

private:
    const CarLogicCodes& codes_;
    PointEntry points_[5]{};
    NodeTableEntry tasks_[4]{};
    NodeTableEntry actions_[2]{};
};
