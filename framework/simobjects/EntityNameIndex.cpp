#include "simobjects/EntityNameIndex.h"

#include <algorithm>

#include "dbmodel/EntRep.h"
#include "simobjects/Ov_Entity.h"

namespace {

// The name an entity is found by; an entity without a definition has none.
const char* nameOf(const Ov_Entity* e) { return e->definition ? e->definition->getName() : nullptr; }

}  // namespace

void EntityNameIndex::stamp(const KArray<Ov_Entity>& list)
{
    count_ = list.count;
    changes_ = list.changes;
}

void EntityNameIndex::rebuild(const KArray<Ov_Entity>& list)
{
    byName_.clear();
    for (int i = 0; i < list.count; ++i)
        if (const char* n = nameOf(list.items[i]))
            byName_[n].push_back(list.items[i]);
    stale_ = false;
    stamp(list);
}

void EntityNameIndex::added(const KArray<Ov_Entity>& list, Ov_Entity* e)
{
    // Anything but this one append since the last step is a change from outside.
    if (stale_ || count_ + 1 != list.count || changes_ + 1 != list.changes) {
        stale_ = true;
        return;
    }
    const char* n = nameOf(e);
    if (!n) {
        stamp(list);
        return;
    }
    const std::string_view name = n;
    auto it = byName_.find(name);
    if (it == byName_.end())
        it = byName_.emplace(std::string(name), std::vector<Ov_Entity*>{}).first;
    it->second.push_back(e);
    stamp(list);
}

void EntityNameIndex::removed(const KArray<Ov_Entity>& list, Ov_Entity* e)
{
    if (stale_ || count_ != list.count + 1 || changes_ + 1 != list.changes) {
        stale_ = true;
        return;
    }
    const char* n = nameOf(e);
    if (!n) {
        stamp(list);
        return;
    }
    // Listed under another name than it has now: renamed behind the list's back.
    const auto it = byName_.find(std::string_view(n));
    auto at =
        it == byName_.end() ? std::vector<Ov_Entity*>::iterator{} : std::find(it->second.begin(), it->second.end(), e);
    if (it == byName_.end() || at == it->second.end()) {
        stale_ = true;
        return;
    }
    it->second.erase(at);
    if (it->second.empty())
        byName_.erase(it);
    stamp(list);
}

Ov_Entity* EntityNameIndex::find(const KArray<Ov_Entity>& list, const char* name)
{
    if (stale_ || count_ != list.count || changes_ != list.changes)
        rebuild(list);
    auto it = byName_.find(std::string_view(name));
    // A first of that name now named otherwise was renamed behind the list's back.
    if (it != byName_.end() && !it->second.front()->hasName(name)) {
        rebuild(list);
        it = byName_.find(std::string_view(name));
    }
    return it != byName_.end() ? it->second.front() : nullptr;
}
