#pragma once
// One context of a knowledge base at run time: the rule set its entry point starts,
// which runs its generated per-cycle code at the definition's rate while it is on the
// knowledge base's Cycle Wait List, keeps the rule reactions it scheduled until their
// due second has passed, and ends through its exit point, its code or the rules.
#include <cstdint>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/Ov_Timer.h"

class CntxtRep;
class Ov_Knowledge;

inline constexpr int kTypeContext = 29;
inline constexpr int kTypeRule = 30;
// The code of a pending reaction that resets the context, and of "every rule" in schedule.
inline constexpr int kReactionAll = 1112;

// A rule reaction waiting for its second.
struct PendingReaction {
    int32_t due;   // whole seconds of simulation time
    int32_t code;  // a rule index from 0, or kReactionAll
};

class Ov_Context : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Context(int id);
    ~Ov_Context() override;

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    // Always answers 1.
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return userCycle(); }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;
    Ov_FactBase* getFactBase() override { return &facts; }

    // ---- Generated hooks ----
    // 0 keeps the context running; any other code ends it with that code.
    virtual int userCycle() { return 0; }
    // The reaction of one rule.
    virtual void onReaction(int) {}
    // Called before schedule gives every rule the same delay.
    virtual void onScheduleAll(int, int) {}

    // Rate from the definition (always enabled), 111 once, clocks, enter.
    void reset();
    // Schedules the reaction of a rule (or of every rule with kReactionAll) at the
    // whole second of now plus the delay.
    void schedule(int code, int delay);
    // Moves a scheduled reaction; 1 when one of that code existed.
    int reschedule(int code, int delay);
    // Expires the facts, fires the reactions that are due, stamps "activate".
    void runPending();
    // Fires the reactions that are due.
    void firePending();
    // A monitor record of a rule while the GUI watches the entity.
    void traceRule(const char* text, int value);

    Ov_Knowledge* owner() const;

    Ov_FactBase facts;
    Ov_ClockList clocks;
    CntxtRep* definition = nullptr;  // not owned
    int16_t ended = 0;
    DArray<PendingReaction> pending;
    Ov_Base* entryNode = nullptr;  // not owned: the knowledge base's entry point into it
    Ov_Base* exitNode = nullptr;   // not owned

private:
    PendingReaction* findPending(int code) const;
    void setPending(int code, int due);
    void fireDue(int now);
    void dropPending();
};

// Resets every context of a list.
void resetContexts(const Array<Ov_Context>& list);
