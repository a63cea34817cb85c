#include "simobjects/ClassTable.h"

#include <cstring>

const ClassEntry* findClass(const ClassEntry* table, const char* name)
{
    if (!table || !name)
        return nullptr;
    for (const ClassEntry* e = table; e->valid; ++e)
        if (std::strncmp(e->name, name, sizeof e->name) == 0)
            return e;
    return nullptr;
}
