#pragma once
// An action node: user code run once, from the Cycle Wait List or the Immediate List.
// Here the parts the logic engine reaches; the node protocol comes with the action nodes.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Timer.h"

class ActnRep;

inline constexpr int kTypeAction = 6;

class Ov_Action : public Ov_Base, public Ov_Timer {
public:
    explicit Ov_Action(int id) : Ov_Base(id, kTypeAction) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    // The generated user code.
    int cycle() override { return 1; }
    Root* getDef() override;
    void relink() override {}
    // One run; its caller ends the action with the answer.
    virtual int run() { return cycle(); }

    ActnRep* definition = nullptr;  // not owned
};
