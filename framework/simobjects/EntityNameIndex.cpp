#include "simobjects/EntityNameIndex.h"

#include <algorithm>

#include "dbmodel/EntRep.h"
#include "simobjects/Ov_Entity.h"

namespace {

// The name an entity is found by; an entity without a definition has none.
const char* nameOf(const Ov_Entity* e) { return e->definition ? e->definition->getName() : nullptr; }

}  // namespace

void EntityNameIndex::rebuild(const KArray<Ov_Entity>& list)
{
    byName_.clear();
    for (int i = 0; i < list.count; ++i)
        if (const char* n = nameOf(list.items[i]))
            byName_[n].push_back(list.items[i]);
    step_.stamp(list);
}

void EntityNameIndex::added(const KArray<Ov_Entity>& list, Ov_Entity* e)
{
    if (!step_.follows(list, 1))
        return;
    if (const char* n = nameOf(e)) {
        auto it = byName_.find(std::string_view(n));
        if (it == byName_.end())
            it = byName_.emplace(std::string(n), std::vector<Ov_Entity*>{}).first;
        it->second.push_back(e);
    }
    step_.stamp(list);
}

void EntityNameIndex::removed(const KArray<Ov_Entity>& list, Ov_Entity* e)
{
    if (!step_.follows(list, -1))
        return;
    if (const char* n = nameOf(e)) {
        const auto it = byName_.find(std::string_view(n));
        std::vector<Ov_Entity*>* same = it == byName_.end() ? nullptr : &it->second;
        const auto at = same ? std::find(same->begin(), same->end(), e) : std::vector<Ov_Entity*>::iterator{};
        // Listed under another name than it has now: renamed behind the list's back.
        if (!same || at == same->end()) {
            step_.invalidate();
            return;
        }
        same->erase(at);
        if (same->empty())
            byName_.erase(it);
    }
    step_.stamp(list);
}

Ov_Entity* EntityNameIndex::find(const KArray<Ov_Entity>& list, const char* name)
{
    if (!step_.inStep(list))
        rebuild(list);
    auto it = byName_.find(std::string_view(name));
    // A first of that name now named otherwise was renamed behind the list's back.
    if (it != byName_.end() && !it->second.front()->hasName(name)) {
        rebuild(list);
        it = byName_.find(std::string_view(name));
    }
    return it != byName_.end() ? it->second.front() : nullptr;
}
