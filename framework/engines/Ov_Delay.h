#pragma once
// A delay node: waits on a time, a random time, a count of cycles, an event, a fact or
// a condition (several at once; the first met fires it), then leaves through its exit
// arrow. Attached to an action, it holds the action until it ends.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class DelayRep;
class Ov_Action;

inline constexpr int kTypeDelay = 13;
// The trace mode an action sends for its attached delay.
inline constexpr int kTraceAttachedDelay = 9;

class Ov_Delay : public Ov_Node, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Delay(int id) : Ov_Node(id, kTypeDelay) { Ov_Timer::owner = this; }

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    void clear() override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override {}
    ArrowRep* exitArrow() override;

    const char* triggerNames() const;
    // The generated tests: an offered event is taken while accepts answers non-zero.
    virtual int accepts(Ov_Event*) { return 1; }
    virtual int condition() { return 0; }
    // The trigger is met: the arrow's reaction, the successor or the end of the branch,
    // and the delay's end; answers the end's result (2 ends the logic).
    virtual int fire();
    // The definition's rate again, the clocks from "reset", and enter.
    void reset();

    Ov_ClockList clocks;               // "reset", "activate", "start", "deactivate"
    DelayRep* definition = nullptr;    // not owned
    Ov_Action* ownerAction = nullptr;  // not owned: the action the delay is attached to
};
