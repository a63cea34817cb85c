#pragma once
// A delay node: waits on a time, a count of cycles, an event, a fact or a condition,
// then leaves through its exit arrow. Here the parts the logic engine reaches; the node
// protocol comes with the delay nodes.
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class DelayRep;

inline constexpr int kTypeDelay = 13;

class Ov_Delay : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Delay(int id) : Ov_Base(id, kTypeDelay) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    const char* triggerNames() const;
    virtual int accepts(Ov_Event*) { return 1; }
    virtual int condition() { return 0; }
    virtual int fire() { return 1; }

    DelayRep* definition = nullptr;  // not owned
};
