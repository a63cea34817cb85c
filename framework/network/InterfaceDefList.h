#pragma once
// The lists of interface definitions inside the DIS list ("DIS-DEF", PduDefList) and the
// CIGI list ("CIGI-DEF", PktDefList), read and written inline in their owner's body.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/InterfaceDef.h"

class InterfaceDefList : public Root, public BaseList {
public:
    ~InterfaceDefList() override;
    InterfaceDefList(const InterfaceDefList&) = delete;
    InterfaceDefList& operator=(const InterfaceDefList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(defs, wanted); }
    ObjList* items() override { return &defs; }

    // Numbers the definition when it has none, lists it once and sorts by name.
    InterfaceDef* add(InterfaceDef* def);
    InterfaceDef* addNew(int x, int y, const char* name);
    // In the definitions, and for kind 61 in the folders.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    BaseObj* findById(int id) { return objListFindById(defs, id); }
    // 0 when newName is taken; else renames oldName's definition, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Every definition forgets the record, which goes when it is one of them; answers how
    // many were taken out.
    int remove(BaseObj* record);
    void forget(Base* record) { objListForget(defs, record); }
    void link();
    void clear() override { defs.clear(1); }
    void assignIds() { objListAssignIds(defs); }
    void copyTo(InterfaceDefList& other) const;
    void keepValues() { objListKeepValues(defs); }
    void clearVariables() { objListClearValues(defs); }
    int count() const { return defs.count; }
    InterfaceDef* at(int i) const { return static_cast<InterfaceDef*>(defs.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    // The body in a side file of its own in the multi-file form; inline without folder.
    int readFile(FILE* file, int version, const char* folder);
    void writeFile(FILE* file, const char* folder);

    int32_t listWord = 0;
    FolderList folders;
    DArray<BaseObj> defs;

protected:
    // foldersFrom: the first version whose files hold the folder line.
    InterfaceDefList(int kind, const char* name, int foldersFrom, const char* sideFile, int sideKind);
    virtual InterfaceDef* newDef(int x, int y, const char* name) const = 0;

private:
    int foldersFrom;
    const char* sideFile;
    int sideKind;
};

class PduDefList : public InterfaceDefList {
public:
    PduDefList() : InterfaceDefList(87, "DIS-DEF", 0, "disdef.db", PduDef::kKind) {}

protected:
    InterfaceDef* newDef(int x, int y, const char* name) const override { return new PduDef(x, y, name); }
};

class PktDefList : public InterfaceDefList {
public:
    PktDefList() : InterfaceDefList(101, "CIGI-DEF", 525, "cigidef.db", PacketDef::kKind) {}

protected:
    InterfaceDef* newDef(int x, int y, const char* name) const override { return new PacketDef(x, y, name); }
};
