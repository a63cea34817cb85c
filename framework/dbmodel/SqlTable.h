#pragma once
// The description of one table of an SQL database record: a diagram box with the
// table's name and its columns, each with its SQL type, flags and a reference to
// another table of the same database.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/SimpleObj.h"

class TableList;
class TableRep;

struct TableColumn {
    explicit TableColumn(TableRep* owner) : table(owner) {}
    ~TableColumn();
    TableColumn(const TableColumn&) = delete;
    TableColumn& operator=(const TableColumn&) = delete;

    void copyFrom(const TableColumn& source);

    char name[80] = {};
    char sqlType[16] = {};
    char* sizeText = nullptr;  // owned
    char columnText1[56] = {};
    char* columnText2 = nullptr;  // owned
    int16_t selected = 1;
    int16_t hasReference = 0;
    int16_t flags[7] = {};  // flag1 to flag7
    int32_t word1 = 1;
    int32_t word2 = 1;
    char* reference = nullptr;    // owned; name of another table
    char* columnText3 = nullptr;  // owned
    void* referenceLink = nullptr;
    TableRep* table = nullptr;  // not owned
};

class TableRep : public SimpleObj {
public:
    TableRep(int x, int y, const char* name, TableList* list);
    TableRep(int x, int y, TableList* list);
    explicit TableRep(TableRep* source);
    ~TableRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override { return Base::rename(text, checkUnique); }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new TableRep(this); }
    void getAnchor(int number, Point2i* out) override;
    Base* isSelected() override { return nullptr; }
    void relink() override;
    int check() override;
    int isEnabled() override { return off == 0 ? 1 : 0; }
    int isDisabled() override { return off; }
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    void copyTo(BaseObj* target) override;

    int isActive() const { return off == 0 ? 1 : 0; }
    int isOff() const { return off; }
    void layout(float scale);
    int addColumn(TableColumn* column);
    void removeColumn(TableColumn* column);
    void selectColumn(TableColumn* column);
    TableColumn* newColumn();
    void resolveReferences();
    void resolveReference(TableColumn* column);

    float tableReal = 100.0f;
    int32_t off = 0;
    int32_t tableWord1 = 0;
    int32_t tableWord2 = 1;
    int32_t tableWord3 = 0;
    DArray<TableColumn> columns;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    TableList* list = nullptr;  // not owned; resolves column references

private:
    void deselectAll();
};

class TableList : public BaseList {
public:
    TableList() = default;
    ~TableList() override;

    BaseObj* find(const char* name) override { return objListFind(tables, name); }
    ObjList* items() override { return &tables; }

    TableRep* add(TableRep* record);
    TableRep* addNew(BaseObj* parent, int x, int y, const char* name);
    int rename(const char* oldName, const char* newName);
    void setParent(BaseObj* parent);
    void read(FILE* file, int version);
    void write(FILE* file);
    void deleteAll() { tables.clear(1); }
    void copyTo(TableList* target) const;
    // A new array (the caller deletes it, not the tables) for kind 103, else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> tables;
};

// Texts for code that works with a described table (scratch strings).
const char* columnDeclaration(const TableColumn& column);
const char* columnValueFormat(const TableColumn& column);
const char* columnAssignment(const char* sqlType, const char* target, const char* source);
