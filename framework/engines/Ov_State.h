#pragma once
// A state node: active between its entry and exit hooks until a link leaves it. Here
// the parts the logic engine reaches; the node protocol comes with the state nodes.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Timer.h"

class StateRep;

inline constexpr int kTypeState = 70;

class Ov_State : public Ov_Base, public Ov_Timer {
public:
    explicit Ov_State(int id) : Ov_Base(id, kTypeState) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}

    StateRep* definition = nullptr;  // not owned
};
