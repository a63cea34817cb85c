#pragma once
// The base of the generated routine classes: one step of an entity's plan. The plan
// creates a routine for the point it is on, runs its done-test on the cycles the
// routine's rate selects and moves on when the test says done. Routines steer the
// entity toward the point's target through the move-to family.
#include <cstdint>

#include "foundation/WCoord.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class PlanPoint;
class UsrInterface;

inline constexpr int kTypePlanPoint = 93;

// Done-test results.
inline constexpr int kRoutineRunning = 0;
inline constexpr int kRoutineDone = 1;
inline constexpr int kRoutineGiveUp = 5;

class Ov_PlanPoint : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_PlanPoint(int id);
    // Virtual through Ov_Base: the plan deletes routines through this part, and a
    // routine may own resources of its own.
    ~Ov_PlanPoint() override;

    // Code 0 is the routine reset; any other code is a life-cycle code for the
    // routine (onNotify), so the codes the reset itself sends never reset again.
    void notify(int code, Ov_Value* value) final;
    int step() override { return 0; }
    // The done-test when not suspended; counts the run and clears `updated`.
    int cycle() override;
    Root* getDef() override { return nullptr; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;

    // The generated routine: its done-test (0 running, 1 done, 5 give up the plan;
    // other values count as running), its parameters and their defaults.
    virtual int isDone(int runCount) = 0;
    void setUserData(UsrInterface* ui) override = 0;
    virtual void resetDefaults() = 0;
    virtual void getUserData(char*) {}
    // Life-cycle codes (111 first run, 114 enter, 118-120 snapshot ...).
    virtual void onNotify(int, Ov_Value*) {}

    // The routine reset: rate from the definition, 111 on the first run, clocks
    // restarted at "reset", 114 with the current event, counters back to 0.
    void reset();
    // Binds the routine to its plan point and starts it (the plan calls it once).
    void activateOn(PlanPoint* point);
    // The point's rate (every cycle without a routine definition).
    void applyDefinitionRate();

    // The move-to family: toward `target` at a speed (above -1; else the speed is left
    // alone); reached when the radius exceeds the dynamics' time to reach the target
    // horizontally.
    int steerToAlt(float speed, float radius) { return moveToward(speed, radius, true, true); }
    int steerTo(float speed, float radius) { return moveToward(speed, radius, true, false); }
    int moveToAlt(float speed, float radius) { return moveToward(speed, radius, false, true); }
    int moveTo(float speed, float radius) { return moveToward(speed, radius, false, false); }

    // User data from the GUI: one message of the interface ring, applied at once.
    void applyGuiUserData();
    // The report of the routine's parameters to the GUI: owner entity (14), the
    // routine's code (93) and id, the block (82), one record per value (84), end (0).
    void beginUserData(const char* block);
    void putUserData(const char* key, const char* value);
    int endUserData();
    int sendUserData(int code, const char* text);
    void reportUserData(const char* block, const char* value, const char* key);

    Ov_ClockList clocks;
    void* feature = nullptr;  // the targeted map feature (not owned)
    int32_t updated = 0;
    int32_t reached = 0;
    WCoord target;
    PlanPoint* definition = nullptr;  // not owned (an element of the plan's copy)
    int32_t runCount = 0;
    int32_t suspended = 0;
    int32_t reportOpen = 0;
    int32_t hasTarget = 1;

private:
    // The point's target feature in the scenario's feature runtime, or none.
    void findFeature();
    int moveToward(float speed, float radius, bool steer, bool withAltitude);
    void pushReportHeader(const char* block);
};
