#pragma once
// The generated class tables: entries {valid, class code, name}, ended by an entry
// whose valid word is 0.
#include <cstdint>

struct ClassEntry {
    int32_t valid;
    int32_t code;
    char name[80];
};
static_assert(sizeof(ClassEntry) == 88);

// The entry of that name, or null (also for a null table).
const ClassEntry* findClass(const ClassEntry* table, const char* name);
