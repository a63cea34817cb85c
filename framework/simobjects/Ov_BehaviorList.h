#pragma once
// An entity's behaviours (logic 15, knowledge 16 and model 39 references), found by
// kind and name or by kind and id.
#include <cstring>

#include "foundation/Array.h"
#include "simobjects/Ov_Behavior.h"

class Ov_BehaviorList {
public:
    Ov_Behavior* find(int kind, const char* name) const
    {
        for (int i = 0; name && i < behaviors.count; ++i)
            if (behaviors.items[i]->type == kind && std::strcmp(behaviors.items[i]->defName(), name) == 0)
                return behaviors.items[i];
        return nullptr;
    }
    Ov_Behavior* findById(int kind, int id) const
    {
        for (int i = 0; i < behaviors.count; ++i)
            if (behaviors.items[i]->type == kind && behaviors.items[i]->id == id)
                return behaviors.items[i];
        return nullptr;
    }
    Ov_Behavior* findById(int id) const
    {
        for (int i = 0; i < behaviors.count; ++i)
            if (behaviors.items[i]->id == id)
                return behaviors.items[i];
        return nullptr;
    }
    void deactivateAll(int code)
    {
        for (int i = 0; i < behaviors.count; ++i)
            behaviors.items[i]->deactivate(code);
    }

    DArray<Ov_Behavior> behaviors;  // owned
};
