#pragma once
// The database's DDS list ("DDS", kind 145) in its empty form: the DDS settings' code is
// kept; a list that holds topics or type definitions, or a body of another version than
// 687, is refused with a message naming the list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"

// The DDS settings: one block of user code.
struct DdsDef {
    CodeBlock code;
};

// The type definitions ("DDS-DEF") in their empty form.
class TopicDef : public Root, public BaseList {
public:
    TopicDef();
    BaseObj* find(const char* wanted) override { return objListFind(defs, wanted); }
    ObjList* items() override { return &defs; }
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t listWord = 0;
    FolderList folders;
    DArray<BaseObj> defs;
};

class DdsList : public Root, public DdsDef, public BaseList {
public:
    static constexpr int kKind = 145;

    DdsList();
    ~DdsList() override;

    BaseObj* find(const char* wanted) override { return objListFind(topics, wanted); }
    ObjList* items() override { return &topics; }

    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void link();
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    int count() const { return topics.count; }
    // This form keeps no topics: none is taken.
    BaseObj* add(BaseObj*) { return nullptr; }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    TopicDef definitions;
    DArray<BaseObj> topics;
};
