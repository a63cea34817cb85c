#pragma once
// A delay node: waits on a time, a count of cycles, an event, a fact or a condition,
// then leaves through its exit arrow. Here the parts the logic engine and an action
// that owns the delay reach: its start marks the owner's delay running, its end marks
// it done; the waiting itself comes with the delay nodes.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class DelayRep;
class Ov_Action;

inline constexpr int kTypeDelay = 13;

class Ov_Delay : public Ov_Node, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Delay(int id) : Ov_Node(id, kTypeDelay) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    const char* triggerNames() const;
    virtual int accepts(Ov_Event*) { return 1; }
    virtual int condition() { return 0; }
    virtual int fire() { return 1; }

    DelayRep* definition = nullptr;    // not owned
    Ov_Action* ownerAction = nullptr;  // not owned: the action the delay is attached to
};
