#pragma once
// Descriptions of the SQL databases the database's code uses, each with its tables,
// and the list of them with the shared connection settings. Nothing here connects:
// the password is only kept in the file format and is never printed.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/SqlTable.h"

class SqlDbRep : public BaseObj {
public:
    explicit SqlDbRep(const char* name);
    explicit SqlDbRep(SqlDbRep* source);
    ~SqlDbRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new SqlDbRep(this); }
    void getAnchor(int, Point2i* out) override;
    Base* getSelected(int kind) override;
    Base* isSelected() override { return nullptr; }
    void relink() override;
    int isEnabled() override { return off == 0 ? 1 : 0; }
    int isDisabled() override { return off; }
    BaseObj* findByName(int kind, const char* name) override;
    BaseObj* findByKindId(int kind, int id) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int isActive() const { return off == 0 ? 1 : 0; }
    int isOff() const { return off; }
    // Shared arrays, refilled by each call.
    KArray<BaseObj>* getObjList();
    KArray<BaseObj>* getObjList(int kind);
    void clearLists() { tables.tables.removeAll(); }
    int count() const { return tables.tables.count; }
    int countKind(int) const { return 0; }
    BaseObj* createChild(int kind, int x, int y, const char* name);
    void addChild(BaseObj* record);
    void removeChild(BaseObj* record);

    TableList tables;
    int32_t iconX = 100;
    int32_t iconY = 100;
    int32_t off = 0;
    int32_t sqlOption = 0;

private:
    void linkTables();
};

class SqlDbList : public BaseList {
public:
    SqlDbList();
    ~SqlDbList() override;

    BaseObj* find(const char* name) override { return objListFind(records, name); }
    ObjList* items() override { return &records; }

    BaseObj* findByName(int kind, const char* name) const { return objListFindByName(records, kind, name); }
    BaseObj* findByKindId(int kind, int id) const { return objListFindByKindId(records, kind, id); }
    BaseObj* findById(int id) const { return objListFindById(records, id); }
    SqlDbRep* add(SqlDbRep* record);
    SqlDbRep* addNew(const char* name);
    int rename(const char* oldName, const char* newName);
    void read(FILE* file, int version, const char* dir);
    void write(FILE* file, const char* dir);
    void link();
    void deleteAll() { records.clear(1); }
    int countActive() const;
    // Null for kind 102; else a new empty array that the caller deletes.
    KArray<BaseObj>* getAll(int kind) const;

    char host[80] = {};
    char user[80] = {};
    char password[80] = {};  // kept for the file format only; never printed
    int32_t disabled = 0;
    DArray<BaseObj> records;
};
