#pragma once
// A state node: active between its entry and exit hooks until a link, its group or
// the logic leaves it; it has no exit arrow and never continues by itself.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_Timer.h"

class StateRep;

inline constexpr int kTypeState = 70;

class Ov_State : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_State(int id) : Ov_Node(id, kTypeState) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    // The engine never calls it.
    int cycle() override { return onEnter(); }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override {}

    // The generated hooks: on every activation, and with the exit code on every end.
    virtual int onEnter() { return 1; }
    virtual int onExit(int) { return 1; }
    // Clocks from "reset" and a new enter; no engine calls it.
    void reset();

    Ov_ClockList clocks;
    StateRep* definition = nullptr;  // not owned
};
