#pragma once
// An entity's knowledge bases as its events, commands and cycle reach them. The
// decision engines fill in the rules; until then a base runs nothing.
#include <cstring>

#include "foundation/Array.h"
#include "simobjects/Ov_Knowledge.h"

class UsrInterface;

class Ov_KnowledgeList {
public:
    Ov_Knowledge* find(const char* name) const
    {
        for (int i = 0; name && i < bases.count; ++i)
            if (std::strcmp(bases.items[i]->defName(), name) == 0)
                return bases.items[i];
        return nullptr;
    }
    void dispatchEvent(Ov_Event* event, int target)
    {
        for (int i = 0; i < bases.count; ++i)
            if (!bases.items[i]->disabled)
                bases.items[i]->dispatchEvent(event, target);
    }
    // The bases' fact wait lists come with the rule engine.
    void dispatchFact(Ov_Fact*, int) {}
    void setUserData(UsrInterface* ui)
    {
        for (int i = 0; i < bases.count; ++i)
            bases.items[i]->setUserData(ui);
    }
    void endAll(int code)
    {
        for (int i = 0; i < bases.count; ++i)
            bases.items[i]->deactivate(code);
    }
    int cycle(int) { return 0; }

    KArray<Ov_Knowledge> bases;  // not owned until the engines own them
};
