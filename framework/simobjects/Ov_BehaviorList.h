#pragma once
// An entity's behaviours in creation order, found by selection kind and name, kind and
// id, selection id or engine; groups are relinked and the behaviours retraced together.
#include "foundation/Array.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/EntityWork.h"

class Ov_BehaviorList {
public:
    // Takes the behaviour over; 1 when appended.
    int add(Ov_Behavior* b)
    {
        work.raise();
        return behaviors.add(b);
    }
    Ov_Behavior* find(int kind, const char* name) const;
    Ov_Behavior* findById(int kind, int id) const;
    Ov_Behavior* findBySelectionId(int id) const;
    Ov_Behavior* findById(int id) const { return findBySelectionId(id); }
    Ov_Behavior* findByEngine(const Ov_Base* engine) const;
    // relink of every behaviour with members.
    void relinkGroups();
    // The trace of every behaviour without members: its trace mode while active, else -1.
    void retrace();
    void deactivateAll(int code);

    DArray<Ov_Behavior> behaviors;  // owned
    WorkBit work;
};
