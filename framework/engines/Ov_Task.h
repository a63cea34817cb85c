#pragma once
// A task node: user code run at its cycle rate until it answers an exit code. Here the
// parts the logic engine reaches; the node protocol comes with the task nodes.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class TaskRep;

inline constexpr int kTypeTask = 5;

class Ov_Task : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Task(int id) : Ov_Base(id, kTypeTask) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    // The generated user code: an exit code, 0 to keep running.
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // The logic's reset of its enabled tasks.
    virtual void reset() {}

    TaskRep* definition = nullptr;  // not owned
};
