/*
 * Searches and drives an entity's behaviours with plain scans in creation order, so the first
 * match wins. A search that finds nothing, or gets a null name or engine, answers null.
 */
#include "simobjects/Ov_BehaviorList.h"

#include <cstring>

#include "dbmodel/BhvRep.h"

Ov_Behavior* Ov_BehaviorList::find(int kind, const char* name) const
{
    for (int i = 0; name && i < behaviors.count; ++i)
        if (behaviors.items[i]->type == kind && std::strcmp(behaviors.items[i]->defName(), name) == 0)
            return behaviors.items[i];
    return nullptr;
}

Ov_Behavior* Ov_BehaviorList::findById(int kind, int id) const
{
    for (int i = 0; i < behaviors.count; ++i)
        if (behaviors.items[i]->type == kind && behaviors.items[i]->id == id)
            return behaviors.items[i];
    return nullptr;
}

Ov_Behavior* Ov_BehaviorList::findBySelectionId(int id) const
{
    for (int i = 0; i < behaviors.count; ++i)
        if (behaviors.items[i]->id == id)
            return behaviors.items[i];
    return nullptr;
}

Ov_Behavior* Ov_BehaviorList::findByEngine(const Ov_Base* engine) const
{
    for (int i = 0; engine && i < behaviors.count; ++i)
        if (behaviors.items[i]->engine == engine)
            return behaviors.items[i];
    return nullptr;
}

void Ov_BehaviorList::relinkGroups()
{
    // A group's relink looks its members up by selection id among the entity's behaviours, so
    // these must be added first.
    for (int i = 0; i < behaviors.count; ++i)
        if (behaviors.items[i]->isGroup())
            behaviors.items[i]->relink();
}

void Ov_BehaviorList::retrace()
{
    for (int i = 0; i < behaviors.count; ++i) {
        Ov_Behavior* b = behaviors.items[i];
        if (!b->isGroup())
            b->trace(b->active ? b->traceMode : -1);
    }
}

void Ov_BehaviorList::deactivateAll(int code)
{
    // A group ends its members itself; when the loop reaches a member ended that way, its disabled
    // flag makes the second call return at once.
    for (int i = 0; i < behaviors.count; ++i)
        behaviors.items[i]->deactivate(code);
}
