#pragma once
// An entity's logics as its events, commands and cycle reach them: find by name,
// event delivery, user data, ending and the cycle. The decision engines fill in the
// flowcharts; until then a logic takes what it is given and runs nothing.
#include <cstring>

#include "foundation/Array.h"
#include "simobjects/Ov_Logic.h"

class UsrInterface;

class Ov_LogicList {
public:
    Ov_Logic* find(const char* name) const
    {
        for (int i = 0; name && i < logics.count; ++i)
            if (std::strcmp(logics.items[i]->defName(), name) == 0)
                return logics.items[i];
        return nullptr;
    }
    void dispatchEvent(Ov_Event* event, int target)
    {
        for (int i = 0; i < logics.count; ++i)
            if (!logics.items[i]->disabled)
                logics.items[i]->dispatchEvent(event, target, nullptr);
    }
    // The logics' fact wait lists come with the flowcharts.
    void dispatchFact(Ov_Fact*, int) {}
    void setUserData(UsrInterface* ui)
    {
        for (int i = 0; i < logics.count; ++i)
            logics.items[i]->setUserData(ui);
    }
    void endAll(int code)
    {
        for (int i = 0; i < logics.count; ++i)
            logics.items[i]->deactivate(code);
    }
    int cycle(int) { return 0; }

    KArray<Ov_Logic> logics;  // not owned until the engines own them
};
