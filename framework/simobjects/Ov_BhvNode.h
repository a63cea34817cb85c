#pragma once
// A node of a behaviour tree as its entity's holder reaches it: the run list it joins
// when activated, its child and its definition, and the operations the holder calls on
// its roots (reset, the start, pause, resume and stop hooks, pause and resume, the
// tick). The decision engines' leaf and composite classes implement them; generated
// node classes derive from those.
#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"

class BhvTreeNode;

inline constexpr int kTypeBhvNode = 140;
// The kind of behaviour-tree nodes in monitor records and the scope of their events.
inline constexpr int kScopeBhvTree = 25;

class Ov_BhvNode : public Ov_Base {
public:
    Ov_BhvNode(int id, KArray<Ov_Base>* runList_) : Ov_Base(id, kTypeBhvNode), runList(runList_) {}

    Root* getDef() override;

    virtual void reset() = 0;
    virtual void onStart() = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;
    virtual void onStop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual int isPaused() = 0;
    // 2 ends the root that answered it.
    virtual int tick(int cycleNumber) = 0;

    KArray<Ov_Base>* runList = nullptr;  // not owned
    Ov_BhvNode* child = nullptr;         // not owned; set by generated code
    BhvTreeNode* definition = nullptr;   // not owned
};
