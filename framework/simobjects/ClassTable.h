#pragma once
// One entry of a class table that the generated code of a database supplies (its
// scenario, graph, pattern, batch, model and logic classes): {valid, class code, name},
// 88 bytes; an entry whose valid word is 0 ends the table.
#include <cstddef>
#include <cstdint>

struct ClassEntry {
    int32_t valid = 0;
    int32_t code = 0;
    char name[80] = {};  // not always terminated: a name may fill the field
};
static_assert(sizeof(ClassEntry) == 88);
static_assert(offsetof(ClassEntry, code) == 4 && offsetof(ClassEntry, name) == 8);

// 1 when the entry's name is exactly the text.
int classNameIs(const ClassEntry& entry, const char* name);
// The first entry of that name, or null (also for a null table).
const ClassEntry* findClass(const ClassEntry* table, const char* name);
// The last entry of that name, or null: a later entry overrides an earlier one.
const ClassEntry* findLastClass(const ClassEntry* table, const char* name);
