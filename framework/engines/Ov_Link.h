#pragma once
// A link node: a transition armed while its source runs. When its trigger is met it
// ends its source with 3 and starts its target; a link from a node to itself only sends
// its reaction and arms itself again.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class LinkRep;

inline constexpr int kTypeLink = 8;

class Ov_Link : public Ov_Node, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Link(int id) : Ov_Node(id, kTypeLink) { Ov_Timer::owner = this; }

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // Arming by its source: joins the lists of its trigger, with no trace and no clock.
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void addOutLink(int) override {}
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override {}
    // The trigger names (a comma list), "" without definition.
    const char* triggerNames() const;
    // The generated tests and hook.
    virtual int accepts(Ov_Event*) { return 1; }
    virtual int condition() { return 0; }
    virtual void onFire() {}
    // The trigger is met: onFire, the reaction, the source's end and the target's start.
    // The caller ends the link with the answer.
    virtual int fire();
    // The definition's rate again, enter, and no clocks.
    void reset();
    int isSelfLink() const { return sourceNode && sourceNode == targetNode; }

    Ov_ClockList clocks;
    LinkRep* definition = nullptr;  // not owned
    // The nodes at the ends of the definition, resolved when the logic is built.
    Ov_Base* sourceNode = nullptr;  // not owned
    Ov_Base* targetNode = nullptr;  // not owned
};
