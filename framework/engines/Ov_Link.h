#pragma once
// A link node: a transition that waits on its trigger while its source runs. Here the
// parts the logic engine reaches; the node protocol comes with the link nodes.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class LinkRep;

inline constexpr int kTypeLink = 8;

class Ov_Link : public Ov_Node, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_Link(int id) : Ov_Node(id, kTypeLink) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // The trigger names (a comma list), "" without definition.
    const char* triggerNames() const;
    // The generated tests and the transition itself.
    virtual int accepts(Ov_Event*) { return 1; }
    virtual int condition() { return 0; }
    virtual int fire() { return 3; }

    LinkRep* definition = nullptr;  // not owned
    // The nodes at the ends of the definition, resolved when the logic is built.
    Ov_Base* sourceNode = nullptr;  // not owned
    Ov_Base* targetNode = nullptr;  // not owned
};
