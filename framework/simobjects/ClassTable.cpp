/*
 * Looks classes up by exact name in tables ended by an entry whose valid word is 0.
 */
#include "simobjects/ClassTable.h"

#include <cstring>

int classNameIs(const ClassEntry& entry, const char* name)
{
    if (!name)
        return 0;
    // strnlen stops at the field's 80 bytes when no terminator is there; comparing lengths first
    // keeps memcmp inside both texts.
    const size_t length = strnlen(entry.name, sizeof entry.name);
    return std::strlen(name) == length && std::memcmp(entry.name, name, length) == 0 ? 1 : 0;
}

const ClassEntry* findClass(const ClassEntry* table, const char* name)
{
    if (!table || !name)
        return nullptr;
    for (const ClassEntry* e = table; e->valid; ++e)
        if (classNameIs(*e, name))
            return e;
    return nullptr;
}

const ClassEntry* findLastClass(const ClassEntry* table, const char* name)
{
    const ClassEntry* found = nullptr;
    for (const ClassEntry* e = table; e && name && e->valid; ++e)
        if (classNameIs(*e, name))
            found = e;
    return found;
}
