#pragma once
// An entity's behaviour-tree holder: it owns the roots it ticks once per cycle (after
// the logics, knowledge bases and models) and the leaves, and passes the entity's
// events, facts and its start, pause, resume and stop on to the roots. No tree is
// attached at run time, so in a delivered program the holder stays empty.
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/EntityWork.h"
#include "simobjects/Ov_BhvNode.h"

class Ov_Entity;

class Ov_BehaviorTree {
public:
    Ov_BehaviorTree() = default;
    Ov_BehaviorTree(const Ov_BehaviorTree&) = delete;
    Ov_BehaviorTree& operator=(const Ov_BehaviorTree&) = delete;
    ~Ov_BehaviorTree();

    // Builds nothing: the framework attaches no tree.
    void attach(Ov_Entity*) {}
    // Takes the root over; 1 when appended.
    int addRoot(Ov_BhvNode* root)
    {
        work.raise();
        receivers.changed();
        return roots.add(root);
    }
    void clear() {}
    // Ticks every root that is neither paused nor disabled; a root answering 2 is
    // ended with 2. Answers 0.
    int tick(int cycleNumber) { return roots.count ? tickRoots(cycleNumber) : 0; }
    void resetAll();
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    // Each enabled root takes the event or fact in its own reception, with the scope.
    void dispatchEvent(Ov_Event* event, int scope);
    void dispatchFact(Ov_Fact* fact, int scope);
    // raiseEvent on every enabled node of a list.
    static void raiseEventAll(const Array<Ov_BhvNode>& list, Ov_Event* event);
    // The root of that id, else a root's child of that id.
    Ov_BhvNode* findById(int id) const;
    // The root whose definition has the name.
    Ov_BhvNode* find(const char* name) const;
    // A root of the holder paused or resumed; nothing for other objects.
    void pause(Ov_Base* root);
    void resume(Ov_Base* root);
    int isPaused(Ov_Base* root) const;
    void endAll(int code);
    void print(FILE* file);

    DArray<Ov_BhvNode> roots;
    DArray<Ov_BhvNode> leaves;
    KArray<Ov_Base> cycleList;  // the run list of the nodes; printed as the Cycle Wait List
    Root* attached = nullptr;   // never set: no tree is attached
    WorkBit work;
    ReceiversHook receivers;

private:
    int tickRoots(int cycleNumber);
    Ov_BhvNode* rootOf(const Ov_Base* object) const;
};
