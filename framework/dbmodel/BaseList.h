#pragma once
// Interface part of every list class of the database: the list header, the
// list's own side file and unique names.
#include <cstdint>
#include <cstdio>

#include "dbmodel/ObjList.h"

class BaseList {
public:
    BaseList() = default;
    BaseList(const BaseList&) = delete;
    BaseList& operator=(const BaseList&) = delete;
    virtual ~BaseList();

    virtual BaseObj* find(const char* name) = 0;
    // Lists whose names are unique per owner look the name up in that owner.
    virtual BaseObj* find(const char* name, BaseObj*) { return find(name); }
    virtual ObjList* items() = 0;

    void writeHeader(FILE* file) const;
    // 1 read (nothing to read before 73); 0 when the flag is missing.
    int readHeader(FILE* file, int version);
    // The list file dir/fileName.
    FILE* openFile(const char* mode, const char* dir, const char* fileName);
    void toggleProtection();
    // A scratch name that no record of the list has yet (the name itself when
    // every candidate is taken).
    const char* makeUniqueName(const char* name, BaseObj* context);
    int refreshItems();

    int32_t spare = 0;
    int32_t protection = 0;
    int32_t locked = 0;
    char* filePath = nullptr;  // owned
    BaseObj* owner = nullptr;  // not owned
};
