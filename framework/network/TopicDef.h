#pragma once
// The DDS type definitions ("DDS-DEF", kind 145) inside the DDS list, sorted by name, with
// their folder line; read and written inline in the DDS list's body.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/TopicStruct.h"

class TopicDef : public Root, public BaseList {
public:
    TopicDef();
    ~TopicDef() override;
    TopicDef(const TopicDef&) = delete;
    TopicDef& operator=(const TopicDef&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(defs, wanted); }
    ObjList* items() override { return &defs; }

    // Numbers the definition when it has none, makes the list its owner, checks it, and
    // lists it once sorted by name; a union is refused (null) and stays the caller's.
    TopicStruct* add(TopicStruct* def);
    TopicStruct* addNew(int x, int y, const char* name);
    // In the definitions, and for kind 61 in the folders.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    BaseObj* findById(int id) { return objListFindById(defs, id); }
    // 0 when newName is taken; else renames oldName's definition, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Deletes the record when it is listed; 1 when it was.
    int remove(BaseObj* record);
    void forget(Base* record) { objListForget(defs, record); }
    void link();
    void clear() override { defs.clear(1); }
    void assignIds() { objListAssignIds(defs); }
    void keepValues() { objListKeepValues(defs); }
    void clearVariables() { objListClearValues(defs); }
    // The other list's definitions become plain copies of these.
    void copyTo(TopicDef& other) const;
    int count() const { return defs.count; }
    TopicStruct* at(int i) const { return static_cast<TopicStruct*>(defs.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    // The body in the side file "icd.db" in the multi-file form; inline without folder.
    int readFile(FILE* file, int version, const char* folder);
    void writeFile(FILE* file, const char* folder);

    int32_t listWord = 0;
    FolderList folders;
    DArray<BaseObj> defs;
};
