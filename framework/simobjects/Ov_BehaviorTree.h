#pragma once
// An entity's behaviour-tree roots as its events, commands and cycle reach them: find
// by name, pause and resume, event delivery and the tick. The decision engines fill in
// the nodes; until then a root runs nothing.
#include <cstring>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"

class Ov_BehaviorTree {
public:
    Ov_Base* find(const char* name) const
    {
        for (int i = 0; name && i < roots.count; ++i)
            if (std::strcmp(roots.items[i]->defName(), name) == 0)
                return roots.items[i];
        return nullptr;
    }
    Ov_Base* findById(int id) const
    {
        for (int i = 0; i < roots.count; ++i)
            if (roots.items[i]->id == id)
                return roots.items[i];
        return nullptr;
    }
    void pause(Ov_Base* root) { paused.add(root, 1); }
    void resume(Ov_Base* root) { paused.remove(root, 0); }
    int isPaused(Ov_Base* root) const { return paused.contains(root); }
    void dispatchEvent(Ov_Event*, int) {}
    void dispatchFact(Ov_Fact*, int) {}
    void endAll(int code)
    {
        for (int i = 0; i < roots.count; ++i)
            roots.items[i]->deactivate(code);
    }
    int tick(int) { return 0; }

    KArray<Ov_Base> roots;  // not owned until the engines own them
    KArray<Ov_Base> paused;
};
