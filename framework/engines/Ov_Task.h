#pragma once
// A task node: user code run at its cycle rate, from the Cycle Wait List, until it
// answers an exit code; it then leaves through its exit arrow to its successor.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class TaskRep;

inline constexpr int kTypeTask = 5;

class Ov_Task : public Ov_Node, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Task(int id) : Ov_Node(id, kTypeTask) { Ov_Timer::owner = this; }

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    // The generated user code: an exit code, 0 to keep running.
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }
    ArrowRep* exitArrow() override;

    // The rate of the definition again, the first run, the clocks from "reset".
    virtual void reset();

    Ov_ClockList clocks;            // "reset", "activate", "start", "deactivate"
    TaskRep* definition = nullptr;  // not owned
};
