#pragma once
// What every node of a logic flowchart does the same way: it finds its entry point,
// exit point and successor when it is bound, arms the links that leave it while it
// runs, re-arms a repeating entry point when it ends, sends the reaction of the arrow
// it leaves through, ends its branch, and traces itself while the GUI watches its
// logic. The node classes build their activation and end from these steps.
#include <cstdint>

#include "simobjects/Ov_Base.h"

class ArrowRep;
class BaseObj;
class Ov_Link;
class Ov_Logic;
class Ov_Point;

// The whole second of simulation time a trace of the object is sent in, stored as its
// last; -1 for a retrace (mode 2) in the second of the last trace, which is dropped.
int traceSecond(Ov_Base& object, int mode);

class Ov_Node : public Ov_Base {
public:
    Ov_Node(int id, int type) : Ov_Base(id, type) {}

    void addOutLink(int n) override { outLinks += n; }
    // The monitor record of the node while the GUI watches its logic; a retrace (2) at
    // most once per whole second.
    void trace(int mode) override;
    // The same record with its own detail text in place of the description.
    void traceWith(int mode, const char* detail);

    // The logic the node belongs to, or null.
    Ov_Logic* ownerLogic() const;
    // The definition as a record of its logic: name, description, points and arrow.
    BaseObj* definitionRecord();
    // The arrow the node leaves through; null for the classes without one.
    virtual ArrowRep* exitArrow() { return nullptr; }

    // ---- the steps of the protocol ----
    // The logic's entry point whose owner is this node, or null.
    Ov_Point* findEntryPoint() const;
    // The logic's point of the definition's exit point, or null.
    Ov_Point* findExitPoint();
    // The node at the target of the arrow, or null.
    Ov_Base* findSuccessor(const ArrowRep* arrow) const;
    // Every link of the logic that leaves this node's definition, activated or taken
    // out of the wait lists.
    void armOutLinks();
    void disarmOutLinks();
    // A repeating entry point waits again after an end with the code, or is disabled
    // after an abort (2) or a kill (5).
    void rearmEntryPoint(int code);
    // The arrow's reaction: events of its names (kind 34) or a fact with its validity.
    void sendReaction(ArrowRep* arrow);
    // The branch ends: the enclosing group ends with 1 (answers 1), or at the top level
    // the logic is to end (answers 2).
    int endBranch();
    // The firing of a node that leaves through its exit arrow: the arrow's reaction, the
    // trace, the successor or the end of the branch, then the node's end with the result,
    // which it answers (2 ends the logic).
    int fireThrough(ArrowRep* arrow);
    // Leaves through the arrow to the next node: queued on the Immediate List when the
    // arrow says so, else activated with the current event.
    void handOver(const ArrowRep* arrow, Ov_Base* next);

private:
    // f(logic, link) for every link of the logic that leaves this node.
    template <class F>
    void eachOutLink(F f);

public:
    Ov_Point* entryPoint = nullptr;  // not owned: bound
    Ov_Point* exitPoint = nullptr;   // not owned: bound
    Ov_Base* successor = nullptr;    // not owned: bound
    int32_t outLinks = 0;            // links whose source is this node
    // Kept by the logic while the node's own timer is in its Time Wait List and while the
    // node is on its active list, so that joining and leaving them need not search them.
    int8_t timeListed = 0;
    int8_t activeListed = 0;
};
