#pragma once
// What the plan and orbit lists of the navigation section do alike to their records.
#include <cstdio>

#include "dbmodel/BaseList.h"

// Lets every record's purge hook run, then deletes the records marked for removal.
template <class T>
void purgeMarked(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        static_cast<T*>(list.items[i])->purgeHook();
    for (int i = 0; i < list.count;) {
        if (static_cast<T*>(list.items[i])->removeMark)
            list.removeAt(i, 1);  // the next record moves into this place
        else
            ++i;
    }
}

// A new array (the caller deletes it) of every record of the list.
inline KArray<BaseObj>* copyOfList(const ObjList& list)
{
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < list.count; ++i)
        all->add(list.items[i]);
    return all;
}

// The record's own name when it is not empty and no record of the list has it; else the
// list's numbered name; else numbered (a "%d" format) with the record's id; else
// "<name>_<id>". A static text that the next call overwrites.
inline const char* uniqueListName(BaseList& list, BaseObj* record, const char* numbered)
{
    if (!record)
        return nullptr;
    if (record->name && *record->name && !list.find(record->name))
        return record->name;
    static char candidate[80];
    const char* made = list.makeUniqueName(record->name, record);
    std::snprintf(candidate, sizeof candidate, "%s", made ? made : "");
    if (*candidate && !list.find(candidate))
        return candidate;
    std::snprintf(candidate, sizeof candidate, numbered, record->id);
    if (!list.find(candidate))
        return candidate;
    std::snprintf(candidate, sizeof candidate, "%s_%d", record->name ? record->name : "", record->id);
    return candidate;
}
