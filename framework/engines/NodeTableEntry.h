#pragma once
// One record of a generated node table: a logic class has one table per node kind,
// ended by the first record whose valid word is 0.
#include <cstddef>
#include <cstdint>

struct NodeTableEntry {
    int32_t valid;
    int32_t id;      // passed to the node factory of the kind
    char name[80];   // the node definition's name
    char group[80];  // the path of the groups holding it; empty at the top level
};
static_assert(sizeof(NodeTableEntry) == 168);
static_assert(offsetof(NodeTableEntry, name) == 8 && offsetof(NodeTableEntry, group) == 88);
