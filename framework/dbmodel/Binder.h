#pragma once
// The binder file of a database (.bdr side file): pairs of named records bound to
// each other. Only the first of the two entry arrays is stored.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

struct BinderEntry {
    int32_t kind1 = 0;
    char name1[80] = {};
    char detail1[180] = {};
    int32_t kind2 = 0;
    char name2[80] = {};
    char detail2[180] = {};
};

class Binder {
public:
    Binder() = default;
    virtual ~Binder() = default;
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    virtual void clear();
    int load(const char* path);
    int save(const char* path);

    DArray<BinderEntry> entries;
    DArray<BinderEntry> spareEntries;
};
