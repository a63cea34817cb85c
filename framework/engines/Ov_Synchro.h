#pragma once
// A synchro node: joins branches. Every arrival of a predecessor is counted by the user
// hook; once the user condition holds, the synchro fires after an optional delay of
// whole seconds and leaves through its exit arrow.
#include <cstdint>

#include "engines/Ov_Node.h"
#include "simobjects/Ov_Timer.h"

class SyncRep;

inline constexpr int kTypeSynchro = 10;

class Ov_Synchro : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_Synchro(int id) : Ov_Node(id, kTypeSynchro) { Ov_Timer::owner = this; }

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // An arrival: waits on the condition from the next cycle, counts it, sends the
    // arrival reaction and arms the exit point.
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    ArrowRep* exitArrow() override;

    // The generated hooks: called at every arrival, and whether the synchro fires.
    virtual int arrival() { return 1; }
    virtual int condition() { return 0; }
    // The exit arrow's reaction, the successor or the end of the branch, and the end;
    // answers the end's result (2 ends the logic).
    virtual int fire();
    // Whole seconds between the condition holding and the firing; 0 fires at once.
    virtual int delaySeconds() const;

    SyncRep* definition = nullptr;  // not owned
    int32_t arrivalType = 0;        // the object type of the node that arrived last
    int32_t arrivalId = 0;          // and its id
};
