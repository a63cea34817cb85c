#pragma once
// One entry of a class table that the generated code of a database supplies (its
// scenario, graph, pattern, batch and model classes): 88 bytes; an entry whose valid
// word is 0 ends the table.
#include <cstdint>

struct ClassTableEntry {
    int32_t valid = 0;
    int32_t code = 0;
    char name[80] = {};
};
static_assert(sizeof(ClassTableEntry) == 88);
